#include "engine/render/draw_batches.h"

#include <algorithm>

namespace engine {

namespace {

struct Bounds {
    float x0, y0, x1, y1;

    static Bounds of(const DrawItem& item) {
        Bounds b{item.corners[0].x, item.corners[0].y, item.corners[0].x, item.corners[0].y};
        for (const Vec2& p : item.corners) b.add({p.x, p.y, p.x, p.y});
        return b;
    }
    void add(const Bounds& o) {
        x0 = std::min(x0, o.x0), y0 = std::min(y0, o.y0);
        x1 = std::max(x1, o.x1), y1 = std::max(y1, o.y1);
    }
    // Shared edges do not count: no pixel is covered by both sides of an edge.
    bool overlaps(const Bounds& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

struct Open {
    DrawItem::Kind kind;
    int page;
    Bounds bounds;                // of all its items, a quick test before the items' own
    std::vector<size_t> members;  // into the list's items, ascending
};

bool joins(const Open& batch, const DrawItem& item) {
    return item.kind == DrawItem::Kind::Quad && batch.kind == DrawItem::Kind::Quad && batch.page == item.page;
}

bool covers(const Open& batch, const Bounds& b, const std::vector<Bounds>& item_bounds) {
    if (!batch.bounds.overlaps(b)) return false;
    return std::any_of(batch.members.begin(), batch.members.end(),
                       [&](size_t m) { return item_bounds[m].overlaps(b); });
}

}  // namespace

void batch_draw_list(const DrawList& list, DrawBatches& out) {
    out.batches.clear();
    out.order.clear();
    std::vector<Bounds> item_bounds;
    item_bounds.reserve(list.items.size());
    std::vector<Open> open;
    for (size_t i = 0; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        const Bounds b = Bounds::of(item);
        item_bounds.push_back(b);
        // Walk back from the newest batch: the item may join a batch of its page as long as nothing drawn
        // after that batch lies under it.
        size_t target = open.size();
        for (size_t j = open.size(); j-- > 0;) {
            if (joins(open[j], item)) {
                target = j;
                break;
            }
            if (covers(open[j], b, item_bounds)) break;
        }
        if (target == open.size()) open.push_back({item.kind, item.page, b, {}});
        open[target].bounds.add(b);
        open[target].members.push_back(i);
    }
    for (const Open& batch : open) {
        out.batches.push_back({batch.kind, batch.page, out.order.size(), batch.members.size()});
        out.order.insert(out.order.end(), batch.members.begin(), batch.members.end());
    }
}

}  // namespace engine
