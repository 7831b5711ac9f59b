#pragma once
// Floating-point std::to_chars (the shortest text that reads back as the same value, plain format) and
// std::from_chars (general format): the standard library's where it has them, a small stand-in where it
// does not (the browser build's library has only the integer ones).
#include <charconv>
#include <concepts>

namespace engine {

namespace detail {
std::to_chars_result shortest_to_chars(char* first, char* last, double value, bool single);
std::from_chars_result general_from_chars(const char* first, const char* last, double& value);
std::from_chars_result general_from_chars(const char* first, const char* last, float& value);
}  // namespace detail

template <std::floating_point F>
std::to_chars_result to_chars(char* first, char* last, F value) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value);
#else
    return detail::shortest_to_chars(first, last, static_cast<double>(value), sizeof(F) == sizeof(float));
#endif
}

template <std::floating_point F>
std::from_chars_result from_chars(const char* first, const char* last, F& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    return detail::general_from_chars(first, last, value);
#endif
}

}  // namespace engine
