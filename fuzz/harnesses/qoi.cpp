// The atlas pages' reader on any bytes, a row at a time as the game may read a page: a refused header or
// a failed row carries its reason, and nothing is read or written out of bounds (the sanitizers). An image
// it reads whole must agree with the format's reference codec: the reference encoding of its pixels reads
// back to them, and the game's own encoding of them is the reference's byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/qoi.h"
#include "support/fuzz_support.h"

#define QOI_IMPLEMENTATION
#define QOI_NO_STDIO
#include <qoi.h>

namespace {

// Images up to this many pixels are decoded whole and cross-checked; larger ones only row by row (a
// header may claim 16384 x 16384 pixels from a few bytes).
constexpr size_t CHECKED_PIXELS = 1 << 16;

std::vector<uint8_t> read_rows_of(engine::QoiReader& reader, size_t keep_up_to) {
    const size_t row_bytes = static_cast<size_t>(reader.width()) * 4;
    std::vector<uint8_t> row(row_bytes);
    std::vector<uint8_t> all;
    const bool keep = static_cast<size_t>(reader.width()) * static_cast<size_t>(reader.height()) <= keep_up_to;
    while (reader.rows_read() < reader.height()) {
        if (!reader.read_rows(1, row.data())) {
            if (reader.error().empty()) fuzz_support::fail("a row failed without a reason");
            return {};
        }
        if (keep) all.insert(all.end(), row.begin(), row.end());
    }
    if (!reader.error().empty()) fuzz_support::fail("a reader that read every row has an error");
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::QoiReader reader(std::string(reinterpret_cast<const char*>(data), size));
    if (!reader.ok()) {
        if (reader.error().empty()) fuzz_support::fail("a refused header without a reason");
        return 0;
    }
    if (reader.width() < 1 || reader.height() < 1 || reader.width() > engine::QoiReader::MAX_SIDE ||
        reader.height() > engine::QoiReader::MAX_SIDE)
        fuzz_support::fail("a header accepted with sides out of range");
    const int width = reader.width(), height = reader.height();
    const std::vector<uint8_t> pixels = read_rows_of(reader, CHECKED_PIXELS);
    if (pixels.empty()) return 0;

    const qoi_desc desc{static_cast<unsigned>(width), static_cast<unsigned>(height), 4, QOI_SRGB};
    int encoded_size = 0;
    void* encoded = qoi_encode(pixels.data(), &desc, &encoded_size);
    if (!encoded) fuzz_support::fail("the reference encoder refused pixels the reader gave");
    const auto* begin = static_cast<const uint8_t*>(encoded);
    const std::vector<uint8_t> reference(begin, begin + encoded_size);
    std::free(encoded);
    engine::QoiReader again(std::string(reference.begin(), reference.end()));
    if (!again.ok() || read_rows_of(again, CHECKED_PIXELS) != pixels)
        fuzz_support::fail("the reference encoding of the pixels does not read back to them");
    if (engine::encode_qoi(width, height, pixels) != reference)
        fuzz_support::fail("the game's encoding differs from the reference's");
    return 0;
}
