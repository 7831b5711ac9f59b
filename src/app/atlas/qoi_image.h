#pragma once
// Atlas pages are written as QOI images: lossless like PNG and about as small for flat art, but decoded
// several times faster, which is most of what loading the art costs at start-up. SDL_image reads them.
#include <filesystem>
#include <vector>

namespace app {

// The QOI encoding of `rgba` (width x height pixels, 4 bytes each, rows from the top).
std::vector<unsigned char> encode_qoi(int width, int height, const std::vector<unsigned char>& rgba);

// Writes encode_qoi's bytes to `file`; false when the file cannot be written.
bool write_qoi(const std::filesystem::path& file, int width, int height, const std::vector<unsigned char>& rgba);

}  // namespace app
