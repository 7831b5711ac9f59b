#pragma once
// The atlas pages' image format, QOI: lossless like PNG and about as small for flat art, but decoded
// several times faster, which is most of what loading the art costs at start-up. The art build writes
// pages with encode_qoi; the game reads them with QoiReader, straight into the buffer that goes to the
// texture (rows may also be read a band at a time).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The QOI encoding of `rgba` (width x height pixels, 4 bytes each, rows from the top).
std::vector<uint8_t> encode_qoi(int width, int height, const std::vector<uint8_t>& rgba);

class QoiReader {
public:
    // The largest side a reader accepts; larger images are refused as corrupt.
    static constexpr int MAX_SIDE = 16384;

    // Reads the header of `bytes`; ok() is false when it is not a QOI image of 3 or 4 channels and sides
    // from 1 to MAX_SIDE.
    explicit QoiReader(std::string bytes);
    // The same from a file; ok() is false when it cannot be read.
    static QoiReader from_file(const std::filesystem::path& file);

    bool ok() const { return _error.empty(); }
    // Why the image cannot be read (empty while it can).
    const std::string& error() const { return _error; }
    int width() const { return _width; }
    int height() const { return _height; }
    int rows_read() const { return _rows_read; }

    // Decodes the next `rows` rows as RGBA (4 bytes a pixel, whatever the file's channels) into `out`,
    // which has room for rows x width() pixels; `rows` may not pass the last row. False, with error(),
    // when the data ends early or holds a run past the image's end.
    bool read_rows(int rows, uint8_t* out);

private:
    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;  // in this order in memory: one pixel of RGBA output
    };
    bool fail(std::string why);

    std::string _bytes;
    std::string _error;
    int _width = 0;
    int _height = 0;
    int _rows_read = 0;
    size_t _at = 0;              // the next byte of the data
    Pixel _pixel{0, 0, 0, 255};  // the previous pixel
    Pixel _seen[64] = {};        // the colours seen, by their hash
    int _run = 0;                // repeats of _pixel still owed
};

}  // namespace engine
