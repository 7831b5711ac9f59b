#pragma once
// A frame's draw list grouped into draw calls: runs of quads on one texture page, opaque or not (see
// DrawItem::opaque), and text runs one each. An item moves into an earlier batch of its page only past
// items it does not overlap, so what is drawn on top of what never changes; the list itself keeps its sort
// order. An item wholly under an opaque upright quad (or the opaque middle of a quad, DrawItem::core)
// drawn after it is left out (a room's backdrop hides the hallway behind it): the picture is the same.
//
// A quad with an opaque middle, or one a later quad's opaque part hides a large share of, is a batch of
// its own cut into clips: upright rectangles of whole pixels that together hold every pixel of it that can
// show, each drawn without blending where all of it is the quad's opaque middle. A backend draws the
// batch's whole quad once per clip, drawing only inside the clip (a scissor), so each pixel it draws
// comes out exactly as drawing the quad whole would make it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

// Target pixels [x0, x1) x [y0, y1) from the top-left.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int64_t pixels() const { return empty() ? 0 : static_cast<int64_t>(x1 - x0) * (y1 - y0); }
    constexpr bool operator==(const PixelRect&) const = default;
};

struct DrawClip {
    PixelRect rect;
    bool opaque = false;  // every pixel of the quad inside `rect` is opaque
};

struct DrawBatch {
    DrawItem::Kind kind = DrawItem::Kind::Quad;
    int page = 0;         // quads: the page they sample
    bool opaque = false;  // quads: every one of them is opaque
    // The batch's items are DrawBatches::order[first, first + count), indices into DrawList::items.
    size_t first = 0;
    size_t count = 0;
    // A quad cut into clips: DrawBatches::clips[clip_first, clip_first + clip_count); none when 0.
    size_t clip_first = 0;
    size_t clip_count = 0;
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
    std::vector<DrawClip> clips;  // its one quad's clips, if cut
};

struct Occluder {
    size_t item;
    PixelRect rect;  // pixels it draws opaque
};

}  // namespace detail

struct DrawBatches {
    std::vector<DrawBatch> batches;
    std::vector<size_t> order;
    std::vector<DrawClip> clips;

    // Working storage of batch_draw_list, kept from frame to frame so a warm frame allocates nothing.
    struct Scratch {
        std::vector<detail::ItemBounds> item_bounds;
        std::vector<detail::Occluder> occluders;  // the quads' opaque parts, by item ascending
        std::vector<PixelRect> pieces, cut;       // an item's pixels left showing
        std::vector<detail::OpenBatch> open;      // the first `open_count` are in use
        size_t open_count = 0;
    } scratch;
};

// Fills `out` (its storage is reused from frame to frame) with `list`'s items in drawing order.
void batch_draw_list(const DrawList& list, DrawBatches& out);

}  // namespace engine
