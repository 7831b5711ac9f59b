#pragma once
// JsonHelper: arrays as record JSON, wrapped in an object with the single member "Items".
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/record.h"
#include "framework/core/saux.h"

namespace Vesper {

class JsonHelper {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> Items;

        static constexpr auto fields() { return std::tuple{engine::field("Items", &Wrapper::Items)}; }
    };

    // {"Items": [...]}, indented when SAux::pretty_print is set.
    template <class T>
    static std::string ToJson(const std::vector<T>& array) {
        return SAux::to_json(Wrapper<T>{array});
    }
    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint) {
        return SAux::to_json(Wrapper<T>{array}, prettyPrint);
    }
    // The "Items" of such an object; empty when the text has none.
    template <class T>
    static std::vector<T> FromJson(std::string_view json) {
        Wrapper<T> wrapper;
        SAux::from_json_overwrite(json, wrapper);
        return wrapper.Items;
    }
};

}  // namespace Vesper
