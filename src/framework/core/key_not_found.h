#pragma once
// KeyNotFound: a lookup by id found nothing. The registry's typed lookups raise it, and the data layer
// catches exactly this type to decide that a record must be loaded from its database.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Vesper {

class KeyNotFound : public std::out_of_range {
public:
    explicit KeyNotFound(const std::string& what) : std::out_of_range(what) {}
    // "<where>: no entry for id <id>".
    KeyNotFound(const char* where, uint32_t id)
        : std::out_of_range(std::string(where) + ": no entry for id " + std::to_string(id)) {}
};

}  // namespace Vesper
