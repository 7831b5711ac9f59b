#pragma once
// Records to and from their stored JSON text.
#include <string>
#include <string_view>

#include "engine/core/record.h"

namespace Vesper {

class SAux {
public:
    // Records written without an explicit choice are indented JSON while this is set.
    static inline bool pretty_print = true;

    // The record JSON of `obj`: its fields in declaration order, base fields first; indented when
    // pretty_print is set.
    template <engine::Record T>
    static std::string to_json(const T& obj) {
        return to_json(obj, pretty_print);
    }
    template <engine::Record T>
    static std::string to_json(const T& obj, bool pretty) {
        return engine::record_to_json(obj, pretty);
    }
    // Overwrites only the fields whose members `json` holds; empty text changes nothing.
    template <engine::Record T>
    static void from_json_overwrite(std::string_view json, T& obj) {
        engine::record_from_json(json, obj);
    }
};

}  // namespace Vesper
