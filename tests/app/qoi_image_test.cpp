// The atlas pages' image encoding: whatever the pixels, decoding the bytes gives them back exactly. The
// decoder here is the format's, written out plainly; the game decodes the same bytes through SDL_image.
#include "app/atlas/qoi_image.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace {

std::vector<unsigned char> decode(const std::vector<unsigned char>& bytes, int& width, int& height) {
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

TEST(QoiImageTest, DecodingGivesThePixelsBack) {
    std::mt19937 random(3);
    std::uniform_int_distribution<int> byte(0, 255), small(-3, 3), kind(0, 5);
    // Runs (past the longest one op holds), repeats of earlier colours, small and larger steps with and
    // without wrapping, and alpha changes, on an image wider than it is high.
    const int width = 97, height = 31;
    std::vector<unsigned char> rgba;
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

    const std::vector<unsigned char> bytes = app::encode_qoi(width, height, rgba);
    ASSERT_GE(bytes.size(), 22u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "qoif");
    EXPECT_EQ(std::vector<unsigned char>(bytes.end() - 8, bytes.end()),
              (std::vector<unsigned char>{0, 0, 0, 0, 0, 0, 0, 1}));
    int w = 0, h = 0;
    EXPECT_EQ(decode(bytes, w, h), rgba);
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
}

}  // namespace
