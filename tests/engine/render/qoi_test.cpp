// The atlas pages' image format, checked against the format's reference codec: whatever the pixels, the
// encoding is the reference's byte for byte and decodes to them exactly, by the reference decoder and by
// the game's reader a few rows at a time; the reader reads what the reference encoder writes, refuses bad
// headers and fails, without reading past its bytes, on data cut short or corrupt.
#include "engine/render/qoi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#define QOI_IMPLEMENTATION
#define QOI_NO_STDIO
#include <qoi.h>

namespace {

// The format's reference codec (libqoi-dev), as the cross-check of both directions.
std::vector<uint8_t> reference_decode(const std::vector<uint8_t>& bytes, int& width, int& height) {
    qoi_desc desc{};
    void* pixels = qoi_decode(bytes.data(), static_cast<int>(bytes.size()), &desc, 4);
    if (!pixels) return {};
    width = static_cast<int>(desc.width);
    height = static_cast<int>(desc.height);
    const auto* begin = static_cast<const uint8_t*>(pixels);
    std::vector<uint8_t> out(begin, begin + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    std::free(pixels);
    return out;
}

std::vector<uint8_t> reference_encode(const std::vector<uint8_t>& pixels, int width, int height, int channels) {
    const qoi_desc desc{static_cast<unsigned>(width), static_cast<unsigned>(height),
                        static_cast<unsigned char>(channels), QOI_SRGB};
    int size = 0;
    void* bytes = qoi_encode(pixels.data(), &desc, &size);
    if (!bytes) return {};
    const auto* begin = static_cast<const uint8_t*>(bytes);
    std::vector<uint8_t> out(begin, begin + size);
    std::free(bytes);
    return out;
}

// Runs (past the longest one op holds), repeats of earlier colours, small and larger steps with and
// without wrapping, and alpha changes.
std::vector<uint8_t> varied_pixels(int width, int height) {
    std::mt19937 random(3);
    std::uniform_int_distribution<int> byte(0, 255), small(-3, 3), kind(0, 5);
    std::vector<uint8_t> rgba;
    std::array<unsigned char, 4> p{0, 0, 0, 255};
    const std::array<std::array<unsigned char, 4>, 3> palette{{{255, 0, 0, 255}, {0, 0, 0, 0}, {12, 200, 7, 128}}};
    while (rgba.size() < static_cast<size_t>(width * height * 4)) {
        switch (kind(random)) {
            case 0:
                for (int i = 0; i < 70; ++i) rgba.insert(rgba.end(), p.begin(), p.end());
                continue;
            case 1:
                p = palette[static_cast<size_t>(byte(random)) % palette.size()];
                break;
            case 2:
                for (size_t c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>(p[c] + small(random));
                break;
            case 3:
                for (size_t c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>(p[c] + 9 * small(random));
                break;
            case 4:
                p[3] = static_cast<unsigned char>(byte(random));
                break;
            default:
                for (size_t c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>(byte(random));
        }
        rgba.insert(rgba.end(), p.begin(), p.end());
    }
    rgba.resize(static_cast<size_t>(width * height * 4));
    return rgba;
}

std::string as_text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Reads every row of `bytes` in bands of `rows`; empty when the reader fails.
std::vector<uint8_t> read_all(const std::vector<uint8_t>& bytes, int rows) {
    engine::QoiReader reader(as_text(bytes));
    if (!reader.ok()) return {};
    std::vector<uint8_t> out(static_cast<size_t>(reader.width()) * static_cast<size_t>(reader.height()) * 4);
    while (reader.rows_read() < reader.height()) {
        const int n = std::min(rows, reader.height() - reader.rows_read());
        if (!reader.read_rows(n, out.data() + static_cast<size_t>(reader.rows_read()) * reader.width() * 4)) return {};
    }
    return out;
}

TEST(QoiTest, DecodingGivesThePixelsBack) {
    // On an image wider than it is high.
    const int width = 97, height = 31;
    const std::vector<uint8_t> rgba = varied_pixels(width, height);
    const std::vector<uint8_t> bytes = engine::encode_qoi(width, height, rgba);
    ASSERT_GE(bytes.size(), 22u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "qoif");
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 8, bytes.end()), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 1}));
    int w = 0, h = 0;
    EXPECT_EQ(reference_decode(bytes, w, h), rgba);
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    // The encoder makes the reference's choice at every pixel.
    EXPECT_EQ(bytes, reference_encode(rgba, width, height, 4));
    // The reader in bands of any height, runs and all carried across their edges.
    for (const int rows : {1, 4, 7, 31}) EXPECT_EQ(read_all(bytes, rows), rgba) << rows << " rows at a time";
}

TEST(QoiTest, TheReaderDecodesWhatTheReferenceEncoderWrites) {
    // Four channels and three (the reader fills in opaque alpha), tall and one pixel wide or high.
    struct Case {
        int width, height, channels;
    };
    for (const Case c : {Case{23, 57, 4}, Case{23, 57, 3}, Case{1, 300, 4}, Case{300, 1, 3}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "x" + std::to_string(c.channels));
        std::vector<uint8_t> rgba = varied_pixels(c.width, c.height);
        std::vector<uint8_t> pixels;
        for (size_t i = 0; i < rgba.size(); i += 4) {
            pixels.insert(pixels.end(), rgba.begin() + static_cast<std::ptrdiff_t>(i),
                          rgba.begin() + static_cast<std::ptrdiff_t>(i) + c.channels);
            if (c.channels == 3) rgba[i + 3] = 255;
        }
        const std::vector<uint8_t> bytes = reference_encode(pixels, c.width, c.height, c.channels);
        ASSERT_FALSE(bytes.empty());
        for (const int rows : {1, 5}) EXPECT_EQ(read_all(bytes, rows), rgba) << rows << " rows at a time";
    }
}

TEST(QoiTest, TheReaderRefusesBadHeadersAndFailsOnDataCutShortOrCorrupt) {
    const std::vector<uint8_t> bytes = engine::encode_qoi(40, 9, varied_pixels(40, 9));
    const auto with = [&](size_t at, std::vector<uint8_t> values) {
        std::vector<uint8_t> b = bytes;
        std::copy(values.begin(), values.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        return b;
    };
    const std::vector<std::vector<uint8_t>> bad_headers = {
        {},
        with(0, {'q', 'o', 'i', 'x'}),
        with(4, {0, 0, 0, 0}),                                    // no width
        with(8, {0, 1, 0, 0}),                                    // 65536 rows
        with(12, {5}),                                            // five channels
        std::vector<uint8_t>(bytes.begin(), bytes.begin() + 20),  // a header and no room for data
    };
    for (size_t i = 0; i < bad_headers.size(); ++i) EXPECT_FALSE(engine::QoiReader(as_text(bad_headers[i])).ok()) << i;

    // Every cut leaves the reader failing (not reading past its bytes, which the sanitizer would catch),
    // except cuts inside the end marker, which it does not need.
    for (size_t size = 22; size + 8 < bytes.size(); ++size)
        EXPECT_TRUE(
            read_all(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)), 5).empty())
            << "cut to " << size << " bytes";

    // One pixel whose data is a run of 62: it runs past the image's end.
    std::vector<uint8_t> run = {'q', 'o', 'i', 'f', 0, 0, 0, 1, 0, 0, 0, 1, 4, 0, 0xc0 | 61};
    run.insert(run.end(), {0, 0, 0, 0, 0, 0, 0, 1});
    engine::QoiReader reader(as_text(run));
    ASSERT_TRUE(reader.ok());
    uint8_t pixel[4] = {};
    EXPECT_FALSE(reader.read_rows(1, pixel));
    EXPECT_FALSE(reader.error().empty());
    EXPECT_FALSE(engine::QoiReader::from_file("/nonexistent/page.qoi").ok());
}

}  // namespace
