#pragma once
// Counting that stops at the largest value instead of wrapping to a negative one.
#include <limits>
#include <type_traits>

namespace engine {

template <class T>
requires std::is_integral_v<T>
constexpr T plus_one_saturated(T value) {
    return value < std::numeric_limits<T>::max() ? static_cast<T>(value + 1) : value;
}

}  // namespace engine
