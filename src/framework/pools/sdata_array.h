#pragma once
// SDataArray<T>: a plain serializable list. JSON: {"items": [ ... ]}.
#include <tuple>
#include <vector>

#include "engine/core/record.h"
#include "framework/core/list_edit.h"

namespace Vesper {

template <class T>
class SDataArray {
public:
    std::vector<T> items;

    static constexpr auto fields() { return std::tuple{engine::field("items", &SDataArray::items)}; }

    int length() const { return static_cast<int>(items.size()); }
    void add(T metadata) { items.push_back(std::move(metadata)); }
    // A bad index throws std::out_of_range and changes nothing.
    void remove_at(int index) { detail::list_remove_at(items, index); }
    // Empties this list, then appends every item of `other` in order.
    void copy_from(const SDataArray& other) {
        if (&other != this) items.assign(other.items.begin(), other.items.end());
    }
    // Removes the item at `old_index` and inserts it at `new_index`, counted after the removal.
    void move_item(int old_index, int new_index) { detail::list_move_item(items, old_index, new_index); }
};

}  // namespace Vesper
