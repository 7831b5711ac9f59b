#pragma once
// SIdList: an ordered, serializable list of ids. JSON: {"items": [ ... ]}.
#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/core/record.h"

namespace Vesper {

class SIdList {
public:
    std::vector<uint32_t> items;

    static constexpr auto fields() { return std::tuple{engine::field("items", &SIdList::items)}; }

    int count() const { return static_cast<int>(items.size()); }
    // Appends; duplicates are allowed.
    void add(uint32_t id) { items.push_back(id); }
    // Removes the item at `index`; later items move up. A bad index throws std::out_of_range.
    void remove_at(int index);
    // Empties this list, then appends every item of `other` in order.
    void copy_from(const SIdList& other);
    // Removes the item at `old_index` and inserts it at `new_index`, counted after the removal. Bad indexes
    // throw std::out_of_range before anything changes.
    void move_item(int old_index, int new_index);
    // Index of the first item equal to `id`, or -1.
    int id_to_item_index(uint32_t id) const;
};

}  // namespace Vesper
