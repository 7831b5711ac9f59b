#include "engine/render/draw_batches.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using detail::ItemBounds;
using detail::Occluder;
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
           batch.opaque == item.opaque && batch.clips.empty();
}

bool upright(const DrawItem& item) {
    const auto& c = item.corners;
    constexpr float E = 0.01f;
    return std::fabs(c[0].x - c[1].x) < E && std::fabs(c[1].y - c[2].y) < E && std::fabs(c[2].x - c[3].x) < E &&
           std::fabs(c[3].y - c[0].y) < E;
}

// The pixels an item may touch (every one its bounds reach into), within the target.
PixelRect touched(const ItemBounds& b, const PixelRect& target) {
    return {std::max(target.x0, static_cast<int>(std::floor(std::max(b.x0, -1e8f)))),
            std::max(target.y0, static_cast<int>(std::floor(std::max(b.y0, -1e8f)))),
            std::min(target.x1, static_cast<int>(std::ceil(std::min(b.x1, 1e8f)))),
            std::min(target.y1, static_cast<int>(std::ceil(std::min(b.y1, 1e8f))))};
}

// The pixels an opaque upright quad fills: those wholly inside it, whatever point of a pixel a renderer
// samples coverage at.
PixelRect filled(const ItemBounds& b, const PixelRect& target) {
    return {std::max(target.x0, static_cast<int>(std::ceil(std::max(b.x0, -1e8f)))),
            std::max(target.y0, static_cast<int>(std::ceil(std::max(b.y0, -1e8f)))),
            std::min(target.x1, static_cast<int>(std::floor(std::min(b.x1, 1e8f)))),
            std::min(target.y1, static_cast<int>(std::floor(std::min(b.y1, 1e8f))))};
}

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Appends the parts of `a` outside `b`: at most four rectangles (above, below, left and right of it).
void subtract(const PixelRect& a, const PixelRect& b, std::vector<PixelRect>& out) {
    const PixelRect in = intersection(a, b);
    if (in.empty()) {
        out.push_back(a);
        return;
    }
    for (const PixelRect& r : {PixelRect{a.x0, a.y0, a.x1, in.y0}, PixelRect{a.x0, in.y1, a.x1, a.y1},
                               PixelRect{a.x0, in.y0, in.x0, in.y1}, PixelRect{in.x1, in.y0, a.x1, in.y1}})
        if (!r.empty()) out.push_back(r);
}

// An item cut into more pieces than this, or losing fewer pixels than MIN_HIDDEN to an opaque part drawn
// after it, costs more draw calls than it saves.
constexpr size_t MAX_PIECES = 6;
constexpr int64_t MIN_HIDDEN = 128 * 128;
// A quad's opaque middle of fewer pixels than this goes blended with the rest: drawing it apart takes
// more draw calls than it saves.
constexpr int64_t MIN_CORE = 128 * 128;

// The pixels of a quad's opaque middle worth drawing apart, within the target; empty where none is.
PixelRect core_of(const DrawItem& item, const PixelRect& target) {
    if (item.opaque || item.core.width <= 0.0f) return {};
    const PixelRect core = intersection(
        target, {static_cast<int>(item.core.x), static_cast<int>(item.core.y),
                 static_cast<int>(item.core.x + item.core.width), static_cast<int>(item.core.y + item.core.height)});
    return core.pixels() >= MIN_CORE ? core : PixelRect{};
}

// An item's pixels that no later opaque part hides, as at most MAX_PIECES rectangles, into `pieces` (none
// when one hides it wholly); returns whether any opaque part was taken away.
bool showing(const PixelRect& item, std::vector<Occluder>::const_iterator later,
             std::vector<Occluder>::const_iterator end, std::vector<PixelRect>& pieces, std::vector<PixelRect>& cut) {
    pieces.assign(1, item);
    bool taken = false;
    for (; later != end && !pieces.empty(); ++later) {
        const PixelRect in = intersection(item, later->rect);
        if (in.empty()) continue;
        const bool whole = in == item;
        if (!whole && in.pixels() < MIN_HIDDEN) continue;
        cut.clear();
        for (const PixelRect& p : pieces) subtract(p, later->rect, cut);
        if (!whole && cut.size() > MAX_PIECES) continue;
        pieces.swap(cut);
        taken = true;
    }
    return taken;
}

bool covers(const OpenBatch& batch, const ItemBounds& b, const std::vector<ItemBounds>& item_bounds) {
    if (!overlaps(batch.bounds, b)) return false;
    return std::any_of(batch.members.begin(), batch.members.end(),
                       [&](size_t m) { return overlaps(item_bounds[m], b); });
}

// A new batch for `item`, empty: reuses one (and its members' and clips' storage) from an earlier frame
// where there is one.
OpenBatch& open_batch(std::vector<OpenBatch>& open, size_t& count, const DrawItem& item, const ItemBounds& bounds) {
    if (count == open.size()) open.emplace_back();
    OpenBatch& batch = open[count++];
    batch.kind = item.kind;
    batch.page = item.page;
    batch.opaque = item.opaque;
    batch.bounds = bounds;
    batch.members.clear();
    batch.clips.clear();
    return batch;
}

}  // namespace

void batch_draw_list(const DrawList& list, DrawBatches& out) {
    out.batches.clear();
    out.order.clear();
    out.clips.clear();
    std::vector<ItemBounds>& item_bounds = out.scratch.item_bounds;
    std::vector<OpenBatch>& open = out.scratch.open;
    size_t& count = out.scratch.open_count;
    std::vector<Occluder>& occluders = out.scratch.occluders;
    item_bounds.clear();
    occluders.clear();
    count = 0;
    // A list without a size has no edges to reach.
    constexpr int NO_EDGE = 1 << 24;
    const PixelRect target{list.width > 0 ? 0 : -NO_EDGE, list.height > 0 ? 0 : -NO_EDGE,
                           list.width > 0 ? list.width : NO_EDGE, list.height > 0 ? list.height : NO_EDGE};
    for (size_t i = 0; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        item_bounds.push_back(bounds_of(item));
        if (item.kind != DrawItem::Kind::Quad) continue;
        PixelRect opaque;
        if (item.opaque && upright(item))
            opaque = filled(item_bounds.back(), target);
        else
            opaque = core_of(item, target);
        if (!opaque.empty()) occluders.push_back({i, opaque});
    }
    std::vector<PixelRect>& pieces = out.scratch.pieces;
    std::vector<PixelRect>& cut = out.scratch.cut;
    for (size_t i = 0; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        const ItemBounds b = item_bounds[i];
        // What opaque parts drawn after the item leave of it; an item they hide wholly is left out.
        const auto later = std::upper_bound(occluders.begin(), occluders.end(), i,
                                            [](size_t n, const Occluder& o) { return n < o.item; });
        const PixelRect pixels = touched(b, target);
        // (An item of no area has no pixels to test; it stays, as it draws nothing.)
        const bool taken = !pixels.empty() && showing(pixels, later, occluders.end(), pieces, cut);
        if (!pixels.empty() && pieces.empty()) continue;
        const bool quad = item.kind == DrawItem::Kind::Quad;
        const PixelRect middle = quad && !pixels.empty() ? core_of(item, target) : PixelRect{};
        const bool core = !middle.empty();
        if (quad && (taken || core)) {
            // A batch of its own, cut into clips; the pixels of its own opaque middle go without blending.
            OpenBatch& alone = open_batch(open, count, item, b);
            alone.members.push_back(i);
            for (const PixelRect& p : pieces) {
                if (!core) {
                    alone.clips.push_back({p, item.opaque});
                    continue;
                }
                const PixelRect in = intersection(p, middle);
                if (!in.empty()) alone.clips.push_back({in, true});
                cut.clear();
                subtract(p, middle, cut);
                for (const PixelRect& rim : cut) alone.clips.push_back({rim, false});
            }
            continue;
        }
        // Walk back from the newest batch: the item may join a batch of its page as long as nothing drawn
        // after that batch lies under it.
        size_t target_batch = count;
        for (size_t j = count; j-- > 0;) {
            if (joins(open[j], item)) {
                target_batch = j;
                break;
            }
            if (covers(open[j], b, item_bounds)) break;
        }
        if (target_batch == count) open_batch(open, count, item, b);
        add(open[target_batch].bounds, b);
        open[target_batch].members.push_back(i);
    }
    for (size_t j = 0; j < count; ++j) {
        const OpenBatch& batch = open[j];
        out.batches.push_back({batch.kind, batch.page, batch.opaque, out.order.size(), batch.members.size(),
                               out.clips.size(), batch.clips.size()});
        out.order.insert(out.order.end(), batch.members.begin(), batch.members.end());
        out.clips.insert(out.clips.end(), batch.clips.begin(), batch.clips.end());
    }
}

}  // namespace engine
