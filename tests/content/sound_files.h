#pragma once
// File helpers of the sound tests: a file's bytes, and an Ogg Vorbis file's channels, rate and length.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace testing_support {

// The whole file, or an empty text when it cannot be read.
inline std::string read_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::string data(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    return data;
}

struct OggInfo {
    int channels = 0;
    std::uint32_t sample_rate = 0;
    double seconds = 0.0;  // the last page's granule position (samples) over the sample rate
};

// The stream's facts, or nothing when the file is not a well-formed Ogg stream that starts with a
// Vorbis identification header.
inline std::optional<OggInfo> read_ogg_info(const std::filesystem::path& file) {
    const std::string data = read_bytes(file);
    const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(data[at]); };
    const auto little_endian = [&](std::size_t at, int bytes) {
        std::uint64_t value = 0;
        for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | byte(at + static_cast<std::size_t>(i));
        return value;
    };

    OggInfo info;
    std::uint64_t last_granule = 0;
    std::size_t page = 0;
    while (page < data.size()) {
        // A page: "OggS", version, flags, granule (8), serial (4), sequence (4), CRC (4), segment count,
        // the segment table, then the segments.
        if (page + 27 > data.size() || data.compare(page, 4, "OggS") != 0) return std::nullopt;
        const std::size_t segments = byte(page + 26);
        const std::size_t body = page + 27 + segments;
        if (body > data.size()) return std::nullopt;
        std::size_t body_size = 0;
        for (std::size_t i = 0; i < segments; ++i) body_size += byte(page + 27 + i);
        if (body + body_size > data.size()) return std::nullopt;
        if (page == 0) {
            // The identification packet: type 1, "vorbis", version (4), channels (1), rate (4).
            if (body_size < 16 || byte(body) != 1 || data.compare(body + 1, 6, "vorbis") != 0) return std::nullopt;
            info.channels = byte(body + 11);
            info.sample_rate = static_cast<std::uint32_t>(little_endian(body + 12, 4));
        }
        last_granule = little_endian(page + 6, 8);
        page = body + body_size;
    }
    if (info.sample_rate == 0) return std::nullopt;
    info.seconds = static_cast<double>(last_granule) / info.sample_rate;
    return info;
}

}  // namespace testing_support
