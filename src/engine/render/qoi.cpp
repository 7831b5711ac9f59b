#include "engine/render/qoi.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>

#include "engine/core/atomic_file.h"

namespace engine {

namespace {

struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};

constexpr size_t HEADER_SIZE = 14;
constexpr size_t END_MARKER_SIZE = 8;

constexpr uint8_t OP_INDEX = 0x00;
constexpr uint8_t OP_DIFF = 0x40;
constexpr uint8_t OP_LUMA = 0x80;
constexpr uint8_t OP_RUN = 0xc0;
constexpr uint8_t OP_RGB = 0xfe;
constexpr uint8_t OP_RGBA = 0xff;
constexpr int MAX_RUN = 62;

template <class P>
size_t slot_of(const P& p) {
    return (p.r * 3u + p.g * 5u + p.b * 7u + p.a * 11u) % 64u;
}

uint32_t get_u32(const std::string& in, size_t at) {
    const auto byte = [&](size_t i) { return uint32_t{static_cast<uint8_t>(in[at + i])}; };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

}  // namespace

std::vector<uint8_t> encode_qoi(int width, int height, const std::vector<uint8_t>& rgba) {
    assert(width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4 &&
           "encode_qoi needs width x height RGBA pixels");
    std::vector<uint8_t> out = {'q', 'o', 'i', 'f'};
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
                out.push_back(static_cast<uint8_t>(OP_RUN | (run - 1)));
                run = 0;
            }
            continue;
        }
        if (run > 0) {
            out.push_back(static_cast<uint8_t>(OP_RUN | (run - 1)));
            run = 0;
        }
        const size_t slot = slot_of(p);
        if (seen[slot] == p) {
            out.push_back(static_cast<uint8_t>(OP_INDEX | slot));
        } else {
            seen[slot] = p;
            if (p.a == previous.a) {
                // Differences wrap around like the bytes do.
                const auto dr = static_cast<int8_t>(p.r - previous.r);
                const auto dg = static_cast<int8_t>(p.g - previous.g);
                const auto db = static_cast<int8_t>(p.b - previous.b);
                const int dr_dg = dr - dg, db_dg = db - dg;
                if (dr >= -2 && dr <= 1 && dg >= -2 && dg <= 1 && db >= -2 && db <= 1) {
                    out.push_back(static_cast<uint8_t>(OP_DIFF | (dr + 2) << 4 | (dg + 2) << 2 | (db + 2)));
                } else if (dg >= -32 && dg <= 31 && dr_dg >= -8 && dr_dg <= 7 && db_dg >= -8 && db_dg <= 7) {
                    out.push_back(static_cast<uint8_t>(OP_LUMA | (dg + 32)));
                    out.push_back(static_cast<uint8_t>((dr_dg + 8) << 4 | (db_dg + 8)));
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

QoiReader::QoiReader(std::string bytes) : _bytes(std::move(bytes)) {
    if (_bytes.size() < HEADER_SIZE + END_MARKER_SIZE || _bytes[0] != 'q' || _bytes[1] != 'o' || _bytes[2] != 'i' ||
        _bytes[3] != 'f') {
        fail("not a QOI image");
        return;
    }
    const uint32_t width = get_u32(_bytes, 4), height = get_u32(_bytes, 8);
    const auto channels = static_cast<uint8_t>(_bytes[12]);
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE || (channels != 3 && channels != 4)) {
        fail("a QOI header of " + std::to_string(width) + "x" + std::to_string(height) + " pixels and " +
             std::to_string(channels) + " channels");
        return;
    }
    _width = static_cast<int>(width);
    _height = static_cast<int>(height);
    _at = HEADER_SIZE;
}

QoiReader QoiReader::from_file(const std::filesystem::path& file) {
    std::string bytes, error;
    if (!read_whole_file(file, bytes, error)) {
        QoiReader reader({});
        reader._error = "cannot be read: " + error;
        return reader;
    }
    return QoiReader(std::move(bytes));
}

bool QoiReader::fail(std::string why) {
    if (_error.empty()) _error = std::move(why);
    return false;
}

bool QoiReader::read_rows(int rows, uint8_t* out) {
    assert(rows >= 0 && rows <= _height - _rows_read && "QoiReader::read_rows past the last row");
    if (!ok()) return false;
    // The data ends where the end marker starts: no operation may read into it.
    const size_t end = _bytes.size() - END_MARKER_SIZE;
    static_assert(sizeof(Pixel) == 4);
    const auto* bytes = reinterpret_cast<const uint8_t*>(_bytes.data());
    uint8_t* at = out;
    uint8_t* const last = out + static_cast<size_t>(rows) * static_cast<size_t>(_width) * 4;
    Pixel p = _pixel;
    while (at < last) {
        if (_run > 0) {
            // Flat art is mostly runs: a run's pixels are written in one go.
            const auto n = std::min(static_cast<size_t>(_run), static_cast<size_t>(last - at) / 4);
            for (size_t i = 0; i < n; ++i) std::memcpy(at + i * 4, &p, 4);
            at += n * 4;
            _run -= static_cast<int>(n);
            continue;
        }
        if (_at >= end) return fail("the data ends early");
        const uint8_t op = bytes[_at++];
        if (op == OP_RGB || op == OP_RGBA) {
            const size_t size = op == OP_RGB ? 3 : 4;
            if (end - _at < size) return fail("the data ends early");
            p.r = bytes[_at];
            p.g = bytes[_at + 1];
            p.b = bytes[_at + 2];
            if (op == OP_RGBA) p.a = bytes[_at + 3];
            _at += size;
        } else if ((op & 0xc0) == OP_INDEX) {
            p = _seen[op];
        } else if ((op & 0xc0) == OP_DIFF) {
            p.r = static_cast<uint8_t>(p.r + ((op >> 4) & 3) - 2);
            p.g = static_cast<uint8_t>(p.g + ((op >> 2) & 3) - 2);
            p.b = static_cast<uint8_t>(p.b + (op & 3) - 2);
        } else if ((op & 0xc0) == OP_LUMA) {
            if (_at >= end) return fail("the data ends early");
            const int dg = (op & 0x3f) - 32, next = bytes[_at++];
            p.r = static_cast<uint8_t>(p.r + dg - 8 + ((next >> 4) & 0x0f));
            p.g = static_cast<uint8_t>(p.g + dg);
            p.b = static_cast<uint8_t>(p.b + dg - 8 + (next & 0x0f));
        } else {
            // A run repeats the previous pixel: this one and (op & 0x3f) more.
            _run = (op & 0x3f) + 1;
        }
        _seen[slot_of(p)] = p;
        if (_run > 0) continue;
        std::memcpy(at, &p, 4);
        at += 4;
    }
    _pixel = p;
    _rows_read += rows;
    // A run may not carry past the last pixel.
    if (_rows_read == _height && _run > 0) return fail("a run passes the end of the image");
    return true;
}

}  // namespace engine
