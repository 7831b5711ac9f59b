#pragma once
// The text of a value for log lines and joined lists: strings as they are, numbers in their shortest
// form, vectors as "(x, y, z)", and "null" for anything missing (null pointer, empty optional, empty
// reference, empty std::any).
#include <any>
#include <charconv>
#include <concepts>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/float_chars.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"

namespace utils_detail {

inline constexpr std::string_view NULL_TEXT = "null";

// Shortest text that reads back as the same number: 0.5 -> "0.5", 2.0 -> "2".
template <std::floating_point F>
std::string number_text(F value) {
    char buffer[64];
    const auto result = engine::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string any_text(const std::any& value);

template <class T>
std::string text_of(const T& value);

template <class T>
std::string pointer_text(const T* value) {
    if (!value) return std::string(NULL_TEXT);
    if constexpr (std::is_base_of_v<engine::GameObject, T> || std::is_base_of_v<engine::Component, T>)
        return value->name();
    else
        return text_of(*value);
}

template <class T>
concept Streamable = requires(std::ostream& out, const T& value) {
    out << value;
};

template <class T>
std::string text_of(const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, std::string>)
        return value;
    else if constexpr (std::is_same_v<V, std::string_view> ||
                       (std::is_array_v<V> && std::is_same_v<std::remove_cv_t<std::remove_extent_t<V>>, char>))
        return std::string(value);
    else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>)
        return value ? std::string(value) : std::string(NULL_TEXT);
    else if constexpr (std::is_same_v<V, std::nullptr_t>)
        return std::string(NULL_TEXT);
    else if constexpr (std::is_same_v<V, bool>)
        return value ? "true" : "false";
    else if constexpr (std::is_same_v<V, char>)
        return std::string(1, value);
    else if constexpr (std::is_integral_v<V>)
        return std::to_string(value);
    else if constexpr (std::is_floating_point_v<V>)
        return number_text(value);
    else if constexpr (std::is_enum_v<V>)
        return std::to_string(static_cast<std::underlying_type_t<V>>(value));
    else if constexpr (std::is_same_v<V, std::any>)
        return any_text(value);
    else if constexpr (std::is_same_v<V, engine::Vec2>)
        return "(" + number_text(value.x) + ", " + number_text(value.y) + ")";
    else if constexpr (std::is_same_v<V, engine::Vec3>)
        return "(" + number_text(value.x) + ", " + number_text(value.y) + ", " + number_text(value.z) + ")";
    else if constexpr (std::is_same_v<V, engine::Vec4> || std::is_same_v<V, engine::Quat>)
        return "(" + number_text(value.x) + ", " + number_text(value.y) + ", " + number_text(value.z) + ", " +
               number_text(value.w) + ")";
    else if constexpr (std::is_same_v<V, engine::Color>)
        return "RGBA(" + number_text(value.r) + ", " + number_text(value.g) + ", " + number_text(value.b) + ", " +
               number_text(value.a) + ")";
    else if constexpr (std::is_same_v<V, engine::Color32>)
        return "RGBA(" + std::to_string(value.r) + ", " + std::to_string(value.g) + ", " + std::to_string(value.b) +
               ", " + std::to_string(value.a) + ")";
    else if constexpr (std::is_pointer_v<V>)
        return pointer_text(value);
    // Smart pointers, and the engine's object handles (a get() beside the handle()).
    else if constexpr (
        requires {
            typename V::element_type;
            value.get();
        } ||
        requires {
            value.get();
            value.handle();
        })
        return pointer_text(value.get());
    else if constexpr (requires {
                           value.has_value();
                           *value;
                       })
        return value.has_value() ? text_of(*value) : std::string(NULL_TEXT);
    else if constexpr (Streamable<V>) {
        std::ostringstream out;
        out << value;
        return out.str();
    } else
        static_assert(sizeof(V) == 0, "no text form for this type");
}

}  // namespace utils_detail
