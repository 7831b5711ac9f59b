#pragma once
// sdebug: log lines made of items of any kind, through the engine's log.
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "presentation/utils/detail/text_of.h"

class sdebug {
public:
    // The items' texts joined with ", " (no trailing separator); a missing item (null pointer, empty
    // optional or std::any, nullptr) reads "null".
    template <class... Items>
    static std::string prepare_output(const Items&... items);

    // Logs the items as an information line.
    template <class... Items>
    static void print(const Items&... items) {
        engine::log::info(prepare_output(items...));
    }
    // Logs the items as an error line.
    template <class... Items>
    static void error(const Items&... items) {
        engine::log::error(prepare_output(items...));
    }
    // Throws std::runtime_error with the items as its message.
    template <class... Items>
    [[noreturn]] static void throw_error(const Items&... items) {
        throw std::runtime_error(prepare_output(items...));
    }
    // Logs "print_random" and a uniform random value in [0, 1].
    static void print_random();
};

template <class... Items>
std::string sdebug::prepare_output(const Items&... items) {
    std::string out;
    [[maybe_unused]] bool first = true;
    (
        [&] {
            if (!first) out += ", ";
            first = false;
            out += utils_detail::text_of(items);
        }(),
        ...);
    return out;
}
