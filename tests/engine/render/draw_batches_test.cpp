#include "engine/render/draw_batches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// A quad (page >= 0) or a text run (page < 0) over the pixels [x, x + w) x [y, y + h).
struct ItemShape {
    int page;
    float x, y, w, h;
    bool opaque = false;
};

DrawList list_of(const std::vector<ItemShape>& shapes) {
    DrawList list;
    for (const ItemShape& s : shapes) {
        DrawItem item;
        item.kind = s.page < 0 ? DrawItem::Kind::Text : DrawItem::Kind::Quad;
        item.page = std::max(s.page, 0);
        item.opaque = s.opaque && s.page >= 0;
        item.corners = {Vec2{s.x, s.y + s.h}, Vec2{s.x, s.y}, Vec2{s.x + s.w, s.y}, Vec2{s.x + s.w, s.y + s.h}};
        if (s.page < 0) {
            item.text = static_cast<int>(list.texts.size());
            list.texts.push_back({});
        }
        list.items.push_back(item);
    }
    return list;
}

// The batches as item indices, one group per batch: "01|2".
std::string drawn(const DrawBatches& b) {
    std::string out;
    for (const DrawBatch& batch : b.batches) {
        if (!out.empty()) out += '|';
        for (size_t n = batch.first; n < batch.first + batch.count; ++n) out += std::to_string(b.order[n]);
    }
    return out;
}

bool overlap(const DrawItem& a, const DrawItem& b) {
    return a.corners[1].x < b.corners[3].x && b.corners[1].x < a.corners[3].x && a.corners[1].y < b.corners[3].y &&
           b.corners[1].y < a.corners[3].y;
}

TEST(DrawBatchesTest, QuadsJoinTheirPagesBatchOnlyPastWhatTheyDoNotOverlap) {
    const struct {
        const char* what;
        std::vector<ItemShape> items;
        const char* expected;
    } cases[] = {
        {"apart: the later page-1 quad joins the first",
         {{1, 0, 0, 10, 10}, {2, 20, 0, 10, 10}, {1, 40, 0, 10, 10}},
         "02|1"},
        {"over the page-2 quad: it stays after it",
         {{1, 0, 0, 10, 10}, {2, 20, 0, 10, 10}, {1, 25, 5, 10, 10}},
         "0|1|2"},
        {"over its own page's quad only: still joins, drawn after it",
         {{1, 0, 0, 10, 10}, {2, 20, 0, 10, 10}, {1, 5, 5, 10, 10}},
         "02|1"},
        {"a shared edge is no overlap", {{1, 0, 0, 10, 10}, {2, 10, 0, 10, 10}, {1, 20, 0, 10, 10}}, "02|1"},
        {"between two quads of a wide batch, not under either",
         {{1, 40, 0, 10, 10}, {2, 0, 0, 10, 10}, {2, 80, 0, 10, 10}, {1, 40, 20, 10, 10}},
         "03|12"},
        {"joins the newest reachable batch of its page",
         {{1, 0, 0, 10, 10}, {2, 0, 0, 10, 10}, {1, 0, 0, 10, 10}, {3, 50, 0, 10, 10}, {1, 0, 0, 10, 10}},
         "0|1|24|3"},
        {"past a text run it does not overlap", {{1, 0, 0, 10, 10}, {-1, 20, 0, 10, 10}, {1, 40, 0, 10, 10}}, "02|1"},
        {"under a text run: after it", {{1, 0, 0, 10, 10}, {-1, 20, 0, 10, 10}, {1, 20, 0, 5, 5}}, "0|1|2"},
        {"text runs are one call each", {{-1, 0, 0, 10, 10}, {-1, 20, 0, 10, 10}}, "0|1"},
        {"page 0 and page 1 differ", {{0, 0, 0, 10, 10}, {1, 0, 0, 10, 10}}, "0|1"},
        {"opaque and blended quads of one page are two calls", {{1, 0, 0, 10, 10, true}, {1, 20, 0, 10, 10}}, "0|1"},
        {"an opaque quad joins the opaque batch past a blended one beside it",
         {{1, 0, 0, 10, 10, true}, {1, 20, 0, 10, 10}, {1, 40, 0, 10, 10, true}},
         "02|1"},
        {"an opaque quad over a blended one stays after it",
         {{1, 0, 0, 10, 10, true}, {1, 20, 0, 10, 10}, {1, 25, 0, 10, 10, true}},
         "0|1|2"},
        {"wholly under a later opaque quad: left out",
         {{2, 5, 5, 10, 10}, {-1, 2, 2, 5, 5}, {1, 0, 0, 20, 20, true}},
         "2"},
        {"reaching into a pixel it does not fill whole: kept", {{2, 4.5f, 10, 10, 10}, {1, 5, 5, 20, 20, true}}, "0|1"},
        {"a quad a later opaque one hides much of is cut around it, alone",
         {{1, 0, 0, 300, 300}, {2, 20, 20, 200, 200, true}, {1, 400, 0, 10, 10}},
         "0|1|2"},
        {"under a blended quad, or an opaque one drawn before it: kept",
         {{1, 0, 0, 20, 20, true}, {2, 5, 5, 10, 10}, {3, 0, 0, 20, 20}},
         "0|1|2"},
    };
    for (const auto& c : cases) {
        DrawBatches batches;
        batch_draw_list(list_of(c.items), batches);
        EXPECT_EQ(drawn(batches), c.expected) << c.what;
    }
}

// Over many random lists: every item is drawn once unless a later opaque quad covers it, batches hold one
// page and one opacity each, and any two items drawn in the other order than the list's do not overlap, so
// the picture is the list's.
TEST(DrawBatchesTest, ReorderingNeverChangesWhatIsOnTopOfWhat) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> page(-1, 3), at(0, 90), size(1, 30), count(0, 40), opaque(0, 1);
    DrawBatches batches;  // reused, as a backend does
    for (int round = 0; round < 300; ++round) {
        std::vector<ItemShape> shapes(static_cast<size_t>(count(random)));
        for (ItemShape& s : shapes)
            s = {page(random),
                 static_cast<float>(at(random)),
                 static_cast<float>(at(random)),
                 static_cast<float>(size(random)),
                 static_cast<float>(size(random)),
                 opaque(random) == 1};
        const DrawList list = list_of(shapes);
        batch_draw_list(list, batches);

        std::vector<size_t> position(list.items.size(), list.items.size());
        for (size_t n = 0; n < batches.order.size(); ++n) position[batches.order[n]] = n;
        for (const DrawBatch& batch : batches.batches) {
            if (batch.kind == DrawItem::Kind::Text) {
                EXPECT_EQ(batch.count, 1u);
            }
            for (size_t n = batch.first; n < batch.first + batch.count; ++n) {
                const DrawItem& item = list.items[batches.order[n]];
                EXPECT_EQ(item.kind, batch.kind);
                if (item.kind == DrawItem::Kind::Quad) {
                    EXPECT_EQ(item.page, batch.page);
                    EXPECT_EQ(item.opaque, batch.opaque);
                }
            }
        }
        for (size_t a = 0; a < list.items.size(); ++a) {
            if (position[a] == list.items.size()) {
                // Left out: some opaque quad drawn after it covers it.
                const bool hidden = std::any_of(list.items.begin() + static_cast<std::ptrdiff_t>(a) + 1,
                                                list.items.end(), [&](const DrawItem& o) {
                                                    return o.opaque && o.corners[1].x <= list.items[a].corners[1].x &&
                                                           o.corners[1].y <= list.items[a].corners[1].y &&
                                                           o.corners[3].x >= list.items[a].corners[3].x &&
                                                           o.corners[3].y >= list.items[a].corners[3].y;
                                                });
                EXPECT_TRUE(hidden) << "round " << round << ": item " << a << " is not drawn";
                continue;
            }
            for (size_t b = a + 1; b < list.items.size(); ++b)
                if (position[b] < position[a] && position[b] < list.items.size()) {
                    EXPECT_FALSE(overlap(list.items[a], list.items[b])) << "round " << round << ": " << a << ", " << b;
                }
        }
    }
}

// What a pixel is drawn with, in order: which item, and whether it is drawn without blending.
using Strokes = std::vector<std::pair<size_t, bool>>;

// The strokes from the last one that replaces what is under it (all of them if none does): everything
// before it cannot show.
Strokes showing_part(const Strokes& strokes) {
    size_t from = 0;
    for (size_t n = 0; n < strokes.size(); ++n)
        if (strokes[n].second) from = n;
    return {strokes.begin() + static_cast<std::ptrdiff_t>(from), strokes.end()};
}

bool inside(int x, int y, float x0, float y0, float x1, float y1) { return x >= x0 && x < x1 && y >= y0 && y < y1; }

// Over many random lists of whole-pixel quads, some opaque and some with an opaque core, large enough to
// be cut: at every pixel, the batches and their clips draw the items the list draws there in the list's
// order from the last one that hides what is under it, drawing a pixel without blending only where the
// item's pixel there is opaque, and each item at most once.
TEST(DrawBatchesTest, ClipsDrawEveryPixelThatShowsAsTheListDoes) {
    // Every edge falls on a multiple of CELL pixels, so one pixel of each cell stands for all of it.
    constexpr int CELL = 4, SIDE = 96 * CELL;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> page(0, 2), at(-3, 86), size(1, 80), count(1, 14), kind(0, 3);
    DrawBatches batches;
    int cut = 0;
    for (int round = 0; round < 80; ++round) {
        DrawList list;
        list.width = SIDE;
        list.height = SIDE;
        const int n = count(random);
        for (int i = 0; i < n; ++i) {
            DrawItem item;
            item.page = page(random);
            const float x = static_cast<float>(at(random) * CELL), y = static_cast<float>(at(random) * CELL);
            const float w = static_cast<float>(size(random) * CELL), h = static_cast<float>(size(random) * CELL);
            item.corners = {Vec2{x, y + h}, Vec2{x, y}, Vec2{x + w, y}, Vec2{x + w, y + h}};
            const int k = kind(random);
            item.opaque = k == 1;
            if (k == 2 && w > 2 * CELL && h > 2 * CELL) item.core = {x + CELL, y + CELL, w - 2 * CELL, h - 2 * CELL};
            list.items.push_back(item);
        }
        batch_draw_list(list, batches);
        for (const DrawBatch& batch : batches.batches) cut += batch.clip_count > 0 ? 1 : 0;
        for (int y = 1; y < SIDE; y += CELL)
            for (int x = 2; x < SIDE; x += CELL) {
                Strokes listed, drawn;
                for (size_t i = 0; i < list.items.size(); ++i) {
                    const DrawItem& it = list.items[i];
                    if (!inside(x, y, it.corners[1].x, it.corners[1].y, it.corners[3].x, it.corners[3].y)) continue;
                    const Rect c = it.core;
                    listed.emplace_back(
                        i, it.opaque || (c.width > 0 && inside(x, y, c.x, c.y, c.x + c.width, c.y + c.height)));
                }
                for (const DrawBatch& batch : batches.batches)
                    for (size_t m = batch.first; m < batch.first + batch.count; ++m) {
                        const size_t i = batches.order[m];
                        const DrawItem& it = list.items[i];
                        if (!inside(x, y, it.corners[1].x, it.corners[1].y, it.corners[3].x, it.corners[3].y)) continue;
                        if (batch.clip_count == 0) {
                            drawn.emplace_back(i, batch.opaque);
                            continue;
                        }
                        for (size_t k = batch.clip_first; k < batch.clip_first + batch.clip_count; ++k) {
                            const PixelRect& r = batches.clips[k].rect;
                            if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1)
                                drawn.emplace_back(i, batches.clips[k].opaque);
                        }
                    }
                // Blending an opaque pixel replaces what is under it just the same.
                for (auto& [i, replaces] : drawn) {
                    const auto item = i;  // the browser build's clang (14) cannot capture a structured binding
                    const auto listed_as =
                        std::find_if(listed.begin(), listed.end(), [&](const auto& s) { return s.first == item; });
                    ASSERT_NE(listed_as, listed.end()) << "round " << round << " at " << x << ", " << y;
                    EXPECT_TRUE(!replaces || listed_as->second) << "round " << round << ": item " << i << " at " << x
                                                                << ", " << y << " replaces a see-through pixel";
                    replaces = listed_as->second;
                }
                EXPECT_EQ(showing_part(drawn), showing_part(listed)) << "round " << round << " at " << x << ", " << y;
                if (HasFailure()) return;
            }
    }
    EXPECT_GT(cut, 40) << "the lists cut quads often";
}

}  // namespace
