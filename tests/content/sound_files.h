#pragma once
// File helpers of the sound tests: a file's bytes, an Ogg Vorbis file's channels, rate and length,
// its decoded samples, and the measures the tests judge them by.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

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

// The file's samples as floats in [-1, 1], decoded by sox (mono); empty when sox cannot read it.
inline std::vector<float> decode_samples(const std::filesystem::path& file) {
    const std::string command = "sox '" + file.string() + "' -t f32 -c 1 - 2>/dev/null";
    std::vector<float> samples;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return samples;
    float buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, sizeof(float), 4096, pipe)) > 0)
        samples.insert(samples.end(), buffer, buffer + read);
    pclose(pipe);
    return samples;
}

inline double decibels(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-10)); }

inline double peak_db(const std::vector<float>& samples) {
    double peak = 0.0;
    for (float s : samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return decibels(peak);
}

inline double rms_db(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return decibels(std::sqrt(sum / static_cast<double>(std::max<std::size_t>(samples.size(), 1))));
}

// How a looped clip's seam compares with the clip's own motion: the step from its last sample to its
// first, over the RMS of the steps between neighbouring samples inside it. A seamless loop's seam is
// one more ordinary step (about 1); a click is many times that.
inline double seam_ratio(const std::vector<float>& samples) {
    if (samples.size() < 3) return INFINITY;
    double sum = 0.0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const double step = static_cast<double>(samples[i]) - samples[i - 1];
        sum += step * step;
    }
    const double typical = std::sqrt(sum / static_cast<double>(samples.size() - 1));
    const double seam = std::fabs(static_cast<double>(samples.front()) - samples.back());
    return typical > 0.0 ? seam / typical : (seam > 0.0 ? INFINITY : 0.0);
}

}  // namespace testing_support
