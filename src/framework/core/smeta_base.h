#pragma once
// SMetaBase: a named metadata record (table "meta"); the session's player record is one.
#include <string>
#include <tuple>

#include "engine/core/record.h"

namespace Vesper {

class SMetaBase {
public:
    virtual ~SMetaBase() = default;

    std::string name;

    static constexpr auto fields() { return std::tuple{engine::field("name", &SMetaBase::name)}; }
};

}  // namespace Vesper
