#pragma once
// The JSON codecs behind records: one JsonCodec per value kind (numbers, text, lists, optionals, shared
// records, nested records, vectors and colours) and the definition of RecordJson. Include it only in the
// .cpp that instantiates a record's RecordJson, or that reads JSON values of its own.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/record.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

// Converts one value to and from JSON. Specialise it for a type that is neither a record nor built in.
template <class T, class Enable = void>
struct JsonCodec;

template <class T>
Json to_json_value(const T& value) {
    return JsonCodec<T>::write(value);
}

// Overwrites `value` from `json` when the JSON has a usable form; returns false (value unchanged) when not.
template <class T>
bool from_json_value(const Json& json, T& value) {
    return JsonCodec<T>::read(json, value);
}

namespace detail {
// A float written in its shortest form (6.71, not 6.710000038146973).
Json float_to_json(float value);
// One error line for a number that does not fit the field it was read for; the field keeps its value.
void log_number_out_of_range(const Json& number, std::string_view type);

// Whether `d`, truncated as a cast does, lies within T.
template <class T>
bool truncates_into(double d) {
    // Both bounds are powers of two (or 0), so exact as doubles; NaN fails both tests.
    const double low = static_cast<double>(std::numeric_limits<T>::min());
    const double high = std::ldexp(1.0, std::numeric_limits<T>::digits);
    const double whole = std::trunc(d);
    return whole >= low && whole < high;
}
}  // namespace detail

template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_same_v<T, bool>>> {
    static Json write(bool v) { return v; }
    static bool read(const Json& j, bool& v) {
        if (j.is_boolean())
            v = j.get<bool>();
        else if (j.is_number())
            v = j.get<double>() != 0.0;
        else
            return false;
        return true;
    }
};

template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static Json write(T v) { return v; }
    // A number outside T is refused (logged), never wrapped or cast out of range.
    static bool read(const Json& j, T& v) {
        if (j.is_boolean()) {
            v = j.get<bool>() ? 1 : 0;
            return true;
        }
        if (!j.is_number()) return false;
        const bool fits = j.is_number_unsigned()  ? std::in_range<T>(j.get<uint64_t>())
                          : j.is_number_integer() ? std::in_range<T>(j.get<int64_t>())
                                                  : detail::truncates_into<T>(j.get<double>());
        if (!fits) {
            detail::log_number_out_of_range(
                j, std::to_string(8 * sizeof(T)) +
                       (std::is_signed_v<T> ? "-bit signed integer" : "-bit unsigned integer"));
            return false;
        }
        if (j.is_number_unsigned())
            v = static_cast<T>(j.get<uint64_t>());
        else if (j.is_number_integer())
            v = static_cast<T>(j.get<int64_t>());
        else
            v = static_cast<T>(j.get<double>());
        return true;
    }
};

template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;
    static Json write(T v) { return static_cast<U>(v); }
    static bool read(const Json& j, T& v) {
        U raw{};
        if (!JsonCodec<U>::read(j, raw)) return false;
        v = static_cast<T>(raw);
        return true;
    }
};

template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static Json write(T v) {
        if constexpr (std::is_same_v<T, float>)
            return detail::float_to_json(v);
        else
            return v;
    }
    static bool read(const Json& j, T& v) {
        if (!j.is_number()) return false;
        const double d = j.get<double>();
        if (std::isfinite(d) && std::abs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
            detail::log_number_out_of_range(j, std::to_string(8 * sizeof(T)) + "-bit float");
            return false;
        }
        v = static_cast<T>(d);
        return true;
    }
};

template <>
struct JsonCodec<std::string> {
    static Json write(const std::string& v) { return v; }
    static bool read(const Json& j, std::string& v) {
        if (!j.is_string()) return false;
        v = j.get<std::string>();
        return true;
    }
};

template <class E>
struct JsonCodec<std::vector<E>> {
    static Json write(const std::vector<E>& v) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(to_json_value(e));
        return a;
    }
    static bool read(const Json& j, std::vector<E>& v) {
        if (!j.is_array()) return false;
        std::vector<E> out(j.size());
        for (size_t i = 0; i < j.size(); ++i) from_json_value(j[i], out[i]);
        v = std::move(out);
        return true;
    }
};

template <class E>
struct JsonCodec<std::optional<E>> {
    static Json write(const std::optional<E>& v) { return v ? to_json_value(*v) : Json(nullptr); }
    static bool read(const Json& j, std::optional<E>& v) {
        if (j.is_null()) {
            v.reset();
            return true;
        }
        E e = v.value_or(E{});
        if (!from_json_value(j, e)) return false;
        v = std::move(e);
        return true;
    }
};

// A record nested in a record: written as an object, read member by member.
template <Record T>
struct JsonCodec<T> {
    static Json write(const T& record) {
        Json o = Json::object();
        std::apply([&](const auto&... f) { ((o[f.name] = to_json_value(record.*(f.member))), ...); }, T::fields());
        return o;
    }
    static bool read(const Json& j, T& record) {
        if (!j.is_object()) return false;
        std::apply(
            [&](const auto&... f) {
                (
                    [&] {
                        auto it = j.find(f.name);
                        if (it != j.end()) from_json_value(*it, record.*(f.member));
                    }(),
                    ...);
            },
            T::fields());
        return true;
    }
};

// Vectors, quaternions and colours are objects with one float member per component, named by
// `Components<T>::list`.
template <class T>
struct Components;
template <>
struct Components<Vec2> {
    static constexpr std::array<std::pair<const char*, float Vec2::*>, 2> list{{{"x", &Vec2::x}, {"y", &Vec2::y}}};
};
template <>
struct Components<Vec3> {
    static constexpr std::array<std::pair<const char*, float Vec3::*>, 3> list{
        {{"x", &Vec3::x}, {"y", &Vec3::y}, {"z", &Vec3::z}}};
};
template <>
struct Components<Vec4> {
    static constexpr std::array<std::pair<const char*, float Vec4::*>, 4> list{
        {{"x", &Vec4::x}, {"y", &Vec4::y}, {"z", &Vec4::z}, {"w", &Vec4::w}}};
};
template <>
struct Components<Quat> {
    static constexpr std::array<std::pair<const char*, float Quat::*>, 4> list{
        {{"x", &Quat::x}, {"y", &Quat::y}, {"z", &Quat::z}, {"w", &Quat::w}}};
};
template <>
struct Components<Color> {
    static constexpr std::array<std::pair<const char*, float Color::*>, 4> list{
        {{"r", &Color::r}, {"g", &Color::g}, {"b", &Color::b}, {"a", &Color::a}}};
};

template <class T>
struct ComponentCodec {
    static Json write(const T& v) {
        Json o = Json::object();
        for (const auto& [name, member] : Components<T>::list) o[name] = detail::float_to_json(v.*member);
        return o;
    }
    static bool read(const Json& j, T& v) {
        if (!j.is_object()) return false;
        for (const auto& [name, member] : Components<T>::list)
            if (auto it = j.find(name); it != j.end()) JsonCodec<float>::read(*it, v.*member);
        return true;
    }
};

template <>
struct JsonCodec<Vec2> : ComponentCodec<Vec2> {};
template <>
struct JsonCodec<Vec3> : ComponentCodec<Vec3> {};
template <>
struct JsonCodec<Vec4> : ComponentCodec<Vec4> {};
template <>
struct JsonCodec<Quat> : ComponentCodec<Quat> {};
template <>
struct JsonCodec<Color> : ComponentCodec<Color> {};

// A shared record is written as the record itself; reading fills a fresh one.
template <Record T>
struct JsonCodec<std::shared_ptr<T>> {
    static Json write(const std::shared_ptr<T>& v) { return v ? to_json_value(*v) : Json(nullptr); }
    static bool read(const Json& j, std::shared_ptr<T>& v) {
        auto fresh = std::make_shared<T>();
        if (!from_json_value(j, *fresh)) return false;
        v = std::move(fresh);
        return true;
    }
};

namespace detail {
// The text formatted and parsed in one place (record.cpp), so no record's instantiation carries the
// serializer or the parser. `parse_record_object` fills `out` and returns true when `text` is a JSON
// object; otherwise it logs one error and returns false.
std::string dump_record(const Json& json, bool pretty);
bool parse_record_object(std::string_view text, Json& out);
// The same, reading a number too large for a double as null and listing it in `overflowed`.
bool parse_record_object_tolerating_overflow(std::string_view text, Json& out, std::vector<std::string>& overflowed);
}  // namespace detail

template <Record T>
std::string RecordJson<T>::write(const T& record, bool pretty) {
    return detail::dump_record(to_json_value(record), pretty);
}

template <Record T>
bool RecordJson<T>::read(std::string_view text, T& record) {
    if (text.empty()) return false;
    Json j;
    if (!detail::parse_record_object(text, j)) return false;
    JsonCodec<T>::read(j, record);
    return true;
}

template <Record T>
bool RecordJson<T>::read_fields(std::string_view text, T& record, std::vector<std::string>& refused) {
    Json j;
    std::vector<std::string> overflowed;
    if (!detail::parse_record_object_tolerating_overflow(text, j, overflowed)) return false;
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    auto it = j.find(f.name);
                    if (it != j.end() && !from_json_value(*it, record.*(f.member))) refused.emplace_back(f.name);
                }(),
                ...);
        },
        T::fields());
    // A number too large under a name the record does not know is lost all the same when it is saved.
    if (refused.empty() && !overflowed.empty()) refused.push_back(overflowed.front());
    return true;
}

template <Record T>
bool RecordJson<T>::read_value(const Json& json, T& record) {
    return JsonCodec<T>::read(json, record);
}

}  // namespace engine
