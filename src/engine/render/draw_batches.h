#pragma once
// A frame's draw list grouped into draw calls: runs of quads on one texture page, and text runs one
// each. An item moves into an earlier batch of its page only past items it does not overlap, so what is
// drawn on top of what never changes; the list itself keeps its sort order.
#include <cstddef>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

struct DrawBatch {
    DrawItem::Kind kind = DrawItem::Kind::Quad;
    int page = 0;  // quads: the page they sample
    // The batch's items are DrawBatches::order[first, first + count), indices into DrawList::items.
    size_t first = 0;
    size_t count = 0;
};

struct DrawBatches {
    std::vector<DrawBatch> batches;
    std::vector<size_t> order;
};

// Fills `out` (its storage is reused from frame to frame) with `list`'s items in drawing order.
void batch_draw_list(const DrawList& list, DrawBatches& out);

}  // namespace engine
