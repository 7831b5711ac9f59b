#include "presentation/utils/num_utils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/math/smooth_damp.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// A whole number kept in 32-bit range: out-of-range values saturate and NaN reads as 0, instead of the
// undefined float-to-int conversion.
float whole_number(double value) {
    if (std::isnan(value)) return 0.0f;
    const double clamped = std::clamp(value, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                      static_cast<double>(std::numeric_limits<int32_t>::max()));
    return static_cast<float>(static_cast<int32_t>(clamped));
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string without(std::string text, std::string_view part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
    return text;
}

}  // namespace

bool NumUtils::is_0(float p) { return std::fabs(p) < std::max(1e-6f * std::fabs(p), 8.0f * EPSILON); }

Vec3 NumUtils::invert(Vec3 v) { return {is_0(v.x) ? 1.0f : 0.0f, is_0(v.y) ? 1.0f : 0.0f, is_0(v.z) ? 1.0f : 0.0f}; }

int NumUtils::get_sign(float v) { return v >= 0.0f ? 1 : -1; }

int NumUtils::random_sign() { return engine::random().value() < 0.5f ? 1 : -1; }

bool NumUtils::is_likely(float p) { return engine::random().value() < p; }

Vec3 NumUtils::abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

Vec3 NumUtils::modulo(Vec3 v, int n) {
    const auto d = static_cast<float>(n);
    return {std::fmod(v.x, d), std::fmod(v.y, d), std::fmod(v.z, d)};
}

Vec3 NumUtils::modulo(Vec3 v, Vec3 n) { return {std::fmod(v.x, n.x), std::fmod(v.y, n.y), std::fmod(v.z, n.z)}; }

Vec2 NumUtils::mult(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec3 NumUtils::mult(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
Vec2 NumUtils::div(Vec2 a, Vec2 b) { return {a.x / b.x, a.y / b.y}; }
Vec3 NumUtils::div(Vec3 a, Vec3 b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }

Vec3 NumUtils::round(Vec3 v) {
    // In double, so that c + 0.5 is exact (0.49999997 must not round up).
    auto r = [](float c) { return whole_number(std::floor(static_cast<double>(c) + 0.5)); };
    return {r(v.x), r(v.y), r(v.z)};
}

Vec3 NumUtils::floor_to_int(Vec3 v) {
    auto f = [](float c) { return whole_number(std::floor(static_cast<double>(c))); };
    return {f(v.x), f(v.y), f(v.z)};
}

std::string NumUtils::color_to_hex(engine::Color32 color) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string out;
    for (uint8_t byte : {color.r, color.g, color.b}) {
        out.push_back(DIGITS[byte >> 4]);
        out.push_back(DIGITS[byte & 0x0F]);
    }
    return out;
}

engine::Color NumUtils::hex_to_color(std::string_view hex) {
    const std::string clean = without(without(std::string(hex), "0x"), "#");
    auto byte_at = [&](size_t at) {
        const int high = at + 1 < clean.size() ? hex_digit(clean[at]) : -1;
        const int low = at + 1 < clean.size() ? hex_digit(clean[at + 1]) : -1;
        if (high < 0 || low < 0) throw std::invalid_argument("not a hexadecimal colour: \"" + std::string(hex) + "\"");
        return static_cast<float>(high * 16 + low) / 255.0f;
    };
    const float r = byte_at(0);
    const float g = byte_at(2);
    const float b = byte_at(4);
    const float a = clean.size() == 8 ? byte_at(6) : 1.0f;
    return {r, g, b, a};
}

Vec3 NumUtils::move_towards(Vec3 current, Vec3 target, float max_delta) {
    auto step = [max_delta](float c, float t) {
        const float d = t - c;
        if (std::fabs(d) <= max_delta) return t;
        return c + (d >= 0.0f ? 1.0f : -1.0f) * max_delta;
    };
    return {step(current.x, target.x), step(current.y, target.y), step(current.z, target.z)};
}

bool NumUtils::line_segments_intersection(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4, Vec2& intersection) {
    intersection = {0.0f, 0.0f};
    const Vec2 d = p2 - p1;
    const Vec2 e = p4 - p3;
    const float den = d.x * e.y - d.y * e.x;
    if (std::fabs(den) < EPSILON) return false;
    const float u = (d.y * (p3.x - p1.x) - d.x * (p3.y - p1.y)) / den;
    if (u > 1.0f || u < 0.0f) return false;
    const float t = ((p3.x - p1.x) * e.y - (p3.y - p1.y) * e.x) / den;
    if (t < 0.0f || t > 1.0f) return false;
    intersection = p1 + d * t;
    return true;
}

engine::Quat NumUtils::smooth_dump(engine::Quat rot, engine::Quat target, engine::Quat& deriv, float time) {
    const float dt = engine::clock().delta_time();
    // With no time passed there is no step to take, and the rate below would divide by zero and poison
    // every later frame with NaN.
    if (!(dt > 0.0f)) return rot;
    if (engine::Quat::dot(rot, target) <= 0.0f) target = {-target.x, -target.y, -target.z, -target.w};

    // The damping's own velocity output is not kept: the rate is measured from the normalised result.
    float vx = deriv.x, vy = deriv.y, vz = deriv.z, vw = deriv.w;
    engine::Quat out{
        engine::smooth_damp(rot.x, target.x, vx, time, dt), engine::smooth_damp(rot.y, target.y, vy, time, dt),
        engine::smooth_damp(rot.z, target.z, vz, time, dt), engine::smooth_damp(rot.w, target.w, vw, time, dt)};
    const float length = std::sqrt(engine::Quat::dot(out, out));
    if (length > 0.00001f)
        out = {out.x / length, out.y / length, out.z / length, out.w / length};
    else
        out = {0.0f, 0.0f, 0.0f, 0.0f};

    deriv = {(out.x - rot.x) / dt, (out.y - rot.y) / dt, (out.z - rot.z) / dt, (out.w - rot.w) / dt};
    return out;
}
