#include "framework/ids/sid_list.h"

#include <algorithm>

#include "framework/core/list_edit.h"

namespace Vesper {

void SIdList::remove_at(int index) { detail::list_remove_at(items, index); }

void SIdList::copy_from(const SIdList& other) {
    if (&other == this) return;
    items.assign(other.items.begin(), other.items.end());
}

void SIdList::move_item(int old_index, int new_index) { detail::list_move_item(items, old_index, new_index); }

int SIdList::id_to_item_index(uint32_t id) const {
    auto it = std::find(items.begin(), items.end(), id);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

}  // namespace Vesper
