// The atlas pages' image format: whatever the pixels, the encoding decodes to them exactly, both by the
// format's decoder written out plainly here and by the game's reader a few rows at a time; the reader
// refuses bad headers and fails, without reading past its bytes, on data cut short or corrupt.
#include "engine/render/qoi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace {

std::vector<uint8_t> decode(const std::vector<uint8_t>& bytes, int& width, int& height) {
    const auto u32 = [&](size_t at) {
        return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 |
               uint32_t{bytes[at + 3]};
    };
    width = static_cast<int>(u32(4));
    height = static_cast<int>(u32(8));
    std::vector<unsigned char> out;
    std::array<std::array<unsigned char, 4>, 64> seen{};
    std::array<unsigned char, 4> p{0, 0, 0, 255};
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    size_t at = 14;
    int run = 0;
    while (out.size() < count * 4 && at < bytes.size()) {
        if (run > 0) {
            --run;
        } else {
            const unsigned char op = bytes[at++];
            if (op == 0xfe) {
                p = {bytes[at], bytes[at + 1], bytes[at + 2], p[3]}, at += 3;
            } else if (op == 0xff) {
                p = {bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]}, at += 4;
            } else if ((op & 0xc0) == 0x00) {
                p = seen[op];
            } else if ((op & 0xc0) == 0x40) {
                p[0] = static_cast<unsigned char>(p[0] + ((op >> 4) & 3) - 2);
                p[1] = static_cast<unsigned char>(p[1] + ((op >> 2) & 3) - 2);
                p[2] = static_cast<unsigned char>(p[2] + (op & 3) - 2);
            } else if ((op & 0xc0) == 0x80) {
                const int dg = (op & 0x3f) - 32, next = bytes[at++];
                p[0] = static_cast<unsigned char>(p[0] + dg - 8 + ((next >> 4) & 0x0f));
                p[1] = static_cast<unsigned char>(p[1] + dg);
                p[2] = static_cast<unsigned char>(p[2] + dg - 8 + (next & 0x0f));
            } else {
                run = op & 0x3f;
            }
            seen[(p[0] * 3u + p[1] * 5u + p[2] * 7u + p[3] * 11u) % 64u] = p;
        }
        out.insert(out.end(), p.begin(), p.end());
    }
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
    EXPECT_EQ(decode(bytes, w, h), rgba);
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    // The reader in bands of any height, runs and all carried across their edges.
    for (const int rows : {1, 4, 7, 31}) EXPECT_EQ(read_all(bytes, rows), rgba) << rows << " rows at a time";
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
