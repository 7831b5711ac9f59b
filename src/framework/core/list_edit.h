#pragma once
// Index-checked edits shared by the serializable lists (SIdList, SDataArray). A bad index throws
// std::out_of_range and leaves the list as it was.
#include <stdexcept>
#include <string>
#include <vector>

namespace Vesper::detail {

inline void check_index(const char* what, int index, size_t size) {
    if (index < 0 || static_cast<size_t>(index) >= size)
        throw std::out_of_range(std::string(what) + ": index " + std::to_string(index) + " outside a list of " +
                                std::to_string(size));
}

template <class T>
void list_remove_at(std::vector<T>& items, int index) {
    check_index("remove_at", index, items.size());
    items.erase(items.begin() + index);
}

// Removes the item at `old_index`, then inserts it at `new_index`, counted in the list after the removal.
template <class T>
void list_move_item(std::vector<T>& items, int old_index, int new_index) {
    check_index("move_item", old_index, items.size());
    // After the removal there are size - 1 items, so size - 1 is the last valid insert position.
    if (new_index < 0 || static_cast<size_t>(new_index) >= items.size())
        throw std::out_of_range("move_item: new index " + std::to_string(new_index) + " outside a list of " +
                                std::to_string(items.size() - 1) + " after the removal");
    T item = std::move(items[static_cast<size_t>(old_index)]);
    items.erase(items.begin() + old_index);
    items.insert(items.begin() + new_index, std::move(item));
}

}  // namespace Vesper::detail
