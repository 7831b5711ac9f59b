#pragma once
// A frame's draw list grouped into draw calls: runs of quads on one texture page, opaque or not (see
// DrawItem::opaque), and text runs one each. An item moves into an earlier batch of its page only past
// items it does not overlap, so what is drawn on top of what never changes; the list itself keeps its sort
// order. An item wholly under an opaque upright quad drawn after it is left out (a room's backdrop hides
// the hallway behind it): the picture is the same.
#include <cstddef>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

struct DrawBatch {
    DrawItem::Kind kind = DrawItem::Kind::Quad;
    int page = 0;         // quads: the page they sample
    bool opaque = false;  // quads: every one of them is opaque
    // The batch's items are DrawBatches::order[first, first + count), indices into DrawList::items.
    size_t first = 0;
    size_t count = 0;
};

namespace detail {

struct ItemBounds {
    float x0, y0, x1, y1;
};

struct OpenBatch {
    DrawItem::Kind kind = DrawItem::Kind::Quad;
    int page = 0;
    bool opaque = false;
    ItemBounds bounds{};          // of all its items, a quick test before the items' own
    std::vector<size_t> members;  // into the list's items, ascending
};

}  // namespace detail

struct DrawBatches {
    std::vector<DrawBatch> batches;
    std::vector<size_t> order;

    // Working storage of batch_draw_list, kept from frame to frame so a warm frame allocates nothing.
    struct Scratch {
        std::vector<detail::ItemBounds> item_bounds;
        std::vector<size_t> occluders;        // the opaque upright quads, ascending
        std::vector<detail::OpenBatch> open;  // the first `open_count` are in use
        size_t open_count = 0;
    } scratch;
};

// Fills `out` (its storage is reused from frame to frame) with `list`'s items in drawing order.
void batch_draw_list(const DrawList& list, DrawBatches& out);

}  // namespace engine
