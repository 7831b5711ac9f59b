#include "app/atlas/qoi_image.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <fstream>

namespace app {

namespace {

struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};

constexpr uint8_t OP_INDEX = 0x00;
constexpr uint8_t OP_DIFF = 0x40;
constexpr uint8_t OP_LUMA = 0x80;
constexpr uint8_t OP_RUN = 0xc0;
constexpr uint8_t OP_RGB = 0xfe;
constexpr uint8_t OP_RGBA = 0xff;
constexpr int MAX_RUN = 62;

size_t slot_of(const Pixel& p) { return (p.r * 3u + p.g * 5u + p.b * 7u + p.a * 11u) % 64u; }

void put_u32(std::vector<unsigned char>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

}  // namespace

std::vector<unsigned char> encode_qoi(int width, int height, const std::vector<unsigned char>& rgba) {
    assert(width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4 &&
           "encode_qoi needs width x height RGBA pixels");
    std::vector<unsigned char> out = {'q', 'o', 'i', 'f'};
    put_u32(out, static_cast<uint32_t>(width));
    put_u32(out, static_cast<uint32_t>(height));
    out.push_back(4);  // channels
    out.push_back(0);  // sRGB with linear alpha
    std::array<Pixel, 64> seen{};
    Pixel previous{0, 0, 0, 255};
    int run = 0;
    const size_t count = rgba.size() / 4;
    for (size_t i = 0; i < count; ++i) {
        const Pixel p{rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]};
        if (p == previous) {
            if (++run == MAX_RUN || i + 1 == count) {
                out.push_back(static_cast<unsigned char>(OP_RUN | (run - 1)));
                run = 0;
            }
            continue;
        }
        if (run > 0) {
            out.push_back(static_cast<unsigned char>(OP_RUN | (run - 1)));
            run = 0;
        }
        const size_t slot = slot_of(p);
        if (seen[slot] == p) {
            out.push_back(static_cast<unsigned char>(OP_INDEX | slot));
        } else {
            seen[slot] = p;
            if (p.a == previous.a) {
                // Differences wrap around like the bytes do.
                const auto dr = static_cast<int8_t>(p.r - previous.r);
                const auto dg = static_cast<int8_t>(p.g - previous.g);
                const auto db = static_cast<int8_t>(p.b - previous.b);
                const int dr_dg = dr - dg, db_dg = db - dg;
                if (dr >= -2 && dr <= 1 && dg >= -2 && dg <= 1 && db >= -2 && db <= 1) {
                    out.push_back(static_cast<unsigned char>(OP_DIFF | (dr + 2) << 4 | (dg + 2) << 2 | (db + 2)));
                } else if (dg >= -32 && dg <= 31 && dr_dg >= -8 && dr_dg <= 7 && db_dg >= -8 && db_dg <= 7) {
                    out.push_back(static_cast<unsigned char>(OP_LUMA | (dg + 32)));
                    out.push_back(static_cast<unsigned char>((dr_dg + 8) << 4 | (db_dg + 8)));
                } else {
                    out.insert(out.end(), {OP_RGB, p.r, p.g, p.b});
                }
            } else {
                out.insert(out.end(), {OP_RGBA, p.r, p.g, p.b, p.a});
            }
        }
        previous = p;
    }
    out.insert(out.end(), {0, 0, 0, 0, 0, 0, 0, 1});
    return out;
}

bool write_qoi(const std::filesystem::path& file, int width, int height, const std::vector<unsigned char>& rgba) {
    const std::vector<unsigned char> bytes = encode_qoi(width, height, rgba);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace app
