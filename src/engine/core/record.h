#pragma once
// Records as JSON. A record declares its fields once, base-class fields first:
//
//   struct VesperSession {
//       uint32_t player_id = 0;
//       uint32_t world_id = 0;
//       static constexpr auto fields() {
//           return std::tuple{field("player_id", &VesperSession::player_id),
//                             field("world_id", &VesperSession::world_id)};
//       }
//   };
//   struct Derived : Base {
//       int extra = 0;
//       static constexpr auto fields() {
//           return std::tuple_cat(Base::fields(), std::tuple{field("extra", &Derived::extra)});
//       }
//   };
//
// Writing emits the fields in that order; reading overwrites only the members present.
//
// This header is light (the JSON library only forward-declared): record headers include it. The codecs
// live in engine/core/record_codec.h, and each record's reading and writing is compiled once, in its
// layer's records_json.cpp (framework/core/, world/), which names the record:
//
//   template struct engine::RecordJson<VesperSession>;
//
// A record used without such a line fails to link; a test's own record includes record_codec.h instead.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

using Json = nlohmann::ordered_json;

template <class C, class M>
struct Field {
    const char* name;
    M C::*member;
};

template <class C, class M>
constexpr Field<C, M> field(const char* name, M C::*member) {
    return {name, member};
}

template <class T>
concept Record = requires {
    T::fields();
};

// Reading and writing one record type as JSON text; defined in record_codec.h.
template <Record T>
struct RecordJson {
    static std::string write(const T& record, bool pretty);
    static bool read(std::string_view text, T& record);
    static bool read_value(const Json& json, T& record);
    // Field by field: overwrites each field `text` holds in a usable form and adds the name of every other
    // one it holds (a value of the wrong kind, or a number the field cannot hold, even one too large for
    // any number such as 1e309) to `refused`; those keep their value. False, with nothing read, when the
    // text is not a JSON object.
    static bool read_fields(std::string_view text, T& record, std::vector<std::string>& refused);
};

// The record's JSON text: pretty-printed with four spaces, or compact.
template <Record T>
std::string record_to_json(const T& record, bool pretty) {
    return RecordJson<T>::write(record, pretty);
}

// Overwrites the fields of `record` whose members `text` holds. Empty text changes nothing; text that is
// not a JSON object changes nothing and logs one error. Returns whether the text was an object.
template <Record T>
bool record_from_json(std::string_view text, T& record) {
    return RecordJson<T>::read(text, record);
}

// The same from JSON already parsed: overwrites the fields `json` holds; false (record unchanged) when it
// is not an object.
template <Record T>
bool record_from_json_value(const Json& json, T& record) {
    return RecordJson<T>::read_value(json, record);
}

}  // namespace engine
