#include "engine/render/draw_batches.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

using detail::ItemBounds;
using detail::OpenBatch;

ItemBounds bounds_of(const DrawItem& item) {
    ItemBounds b{item.corners[0].x, item.corners[0].y, item.corners[0].x, item.corners[0].y};
    for (const Vec2& p : item.corners) {
        b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

void add(ItemBounds& to, const ItemBounds& o) {
    to.x0 = std::min(to.x0, o.x0), to.y0 = std::min(to.y0, o.y0);
    to.x1 = std::max(to.x1, o.x1), to.y1 = std::max(to.y1, o.y1);
}

// Shared edges do not count: no pixel is covered by both sides of an edge.
bool overlaps(const ItemBounds& a, const ItemBounds& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

bool joins(const OpenBatch& batch, const DrawItem& item) {
    return item.kind == DrawItem::Kind::Quad && batch.kind == DrawItem::Kind::Quad && batch.page == item.page &&
           batch.opaque == item.opaque;
}

bool upright(const DrawItem& item) {
    const auto& c = item.corners;
    constexpr float E = 0.01f;
    return std::fabs(c[0].x - c[1].x) < E && std::fabs(c[1].y - c[2].y) < E && std::fabs(c[2].x - c[3].x) < E &&
           std::fabs(c[3].y - c[0].y) < E;
}

// Whether every pixel `inner` may touch is one the opaque upright quad `outer` fills: inside it by a pixel
// on each side, or on a side where `outer` reaches the target's edge (nothing is drawn past it).
bool hides(const ItemBounds& outer, const ItemBounds& inner, float width, float height) {
    return (outer.x0 <= 0.0f || inner.x0 >= outer.x0 + 1.0f) && (outer.x1 >= width || inner.x1 <= outer.x1 - 1.0f) &&
           (outer.y0 <= 0.0f || inner.y0 >= outer.y0 + 1.0f) && (outer.y1 >= height || inner.y1 <= outer.y1 - 1.0f);
}

bool covers(const OpenBatch& batch, const ItemBounds& b, const std::vector<ItemBounds>& item_bounds) {
    if (!overlaps(batch.bounds, b)) return false;
    return std::any_of(batch.members.begin(), batch.members.end(),
                       [&](size_t m) { return overlaps(item_bounds[m], b); });
}

}  // namespace

void batch_draw_list(const DrawList& list, DrawBatches& out) {
    out.batches.clear();
    out.order.clear();
    std::vector<ItemBounds>& item_bounds = out.scratch.item_bounds;
    std::vector<OpenBatch>& open = out.scratch.open;
    size_t& count = out.scratch.open_count;
    std::vector<size_t>& occluders = out.scratch.occluders;
    item_bounds.clear();
    occluders.clear();
    count = 0;
    for (size_t i = 0; i < list.items.size(); ++i) {
        item_bounds.push_back(bounds_of(list.items[i]));
        if (list.items[i].kind == DrawItem::Kind::Quad && list.items[i].opaque && upright(list.items[i]))
            occluders.push_back(i);
    }
    // A list without a size has no edges to reach.
    constexpr float NO_EDGE = std::numeric_limits<float>::infinity();
    const float width = list.width > 0 ? static_cast<float>(list.width) : NO_EDGE;
    const float height = list.height > 0 ? static_cast<float>(list.height) : NO_EDGE;
    for (size_t i = 0; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        const ItemBounds b = item_bounds[i];
        // An item an opaque quad drawn after it hides wholly never shows: it is left out.
        const auto later = std::upper_bound(occluders.begin(), occluders.end(), i);
        if (std::any_of(later, occluders.end(), [&](size_t o) { return hides(item_bounds[o], b, width, height); }))
            continue;
        // Walk back from the newest batch: the item may join a batch of its page as long as nothing drawn
        // after that batch lies under it.
        size_t target = count;
        for (size_t j = count; j-- > 0;) {
            if (joins(open[j], item)) {
                target = j;
                break;
            }
            if (covers(open[j], b, item_bounds)) break;
        }
        if (target == count) {
            // Reuse a batch (and its members' storage) from an earlier frame where there is one.
            if (count == open.size()) open.emplace_back();
            OpenBatch& fresh = open[count++];
            fresh.kind = item.kind;
            fresh.page = item.page;
            fresh.opaque = item.opaque;
            fresh.bounds = b;
            fresh.members.clear();
        }
        add(open[target].bounds, b);
        open[target].members.push_back(i);
    }
    for (size_t j = 0; j < count; ++j) {
        const OpenBatch& batch = open[j];
        out.batches.push_back({batch.kind, batch.page, batch.opaque, out.order.size(), batch.members.size()});
        out.order.insert(out.order.end(), batch.members.begin(), batch.members.end());
    }
}

}  // namespace engine
