/*
 * Folds the draw list into one JSON object per drawn thing, then writes the objects out one to a
 * line. Pieces marked as continuing the item before them only widen its rectangle; the other
 * fields come from the first piece.
 */
#include "engine/render/draw_list_json.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/render/sorting_layers.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Goes by source, not by Kind, because sprites, particles and fills can all be plain quads.
const char* kind_name(DrawItem::Source source) {
    switch (source) {
        case DrawItem::Source::Sprite:
            return "sprite";
        case DrawItem::Source::Particle:
            return "particle";
        case DrawItem::Source::Text:
            return "text";
        case DrawItem::Source::Shine:
            return "shine";
        case DrawItem::Source::Fill:
            break;
    }
    return "fill";
}

// With scale 10, 12.34 becomes 12.3, and -0.04 rounds to negative zero, which equals 0.0 and so
// comes out as plain 0.
double rounded(double value, double scale) {
    const double r = std::round(value * scale) / scale;
    return r == 0.0 ? 0.0 : r;  // no "-0"
}

struct Bounds {
    float x0, y0, x1, y1;
    void add(const DrawItem& item) {
        for (const Vec2& p : item.corners) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    }
};

}  // namespace

std::string draw_list_json(const DrawList& list) {
    Json items = Json::array();
    for (size_t i = 0; i < list.items.size();) {
        const DrawItem& first = list.items[i];
        // Starts from a real corner, as zeroed bounds would stretch every rectangle to the
        // screen's origin.
        Bounds b{first.corners[0].x, first.corners[0].y, first.corners[0].x, first.corners[0].y};
        b.add(first);
        size_t next = i + 1;
        // Leaves `next` on the first item of the following thing: a full nine-slice at items 4 to
        // 12 gives 13, where the outer loop resumes.
        for (; next < list.items.size() && list.items[next].continues; ++next) b.add(list.items[next]);
        const bool world = first.layer_id != DrawItem::NO_LAYER;
        Json item = Json::object();
        item["kind"] = kind_name(first.source);
        item["sprite"] = std::string(first.sprite);
        item["layer"] = world ? SortingLayers::name_of(first.layer_id) : std::string();
        item["order"] = first.key.order;
        item["rect"] = Json::array(
            {rounded(b.x0, 10.0), rounded(b.y0, 10.0), rounded(b.x1 - b.x0, 10.0), rounded(b.y1 - b.y0, 10.0)});
        // An alpha byte of 128 gives 0.502.
        item["alpha"] = rounded(first.color.a / 255.0, 1000.0);
        items.push_back(std::move(item));
        i = next;
    }
    // The outer object is put together by hand because dump() without an indent writes everything
    // on one line. An empty list closes its bracket at once, without a line break inside.
    std::string out = "{\"screen\": " + Json::array({list.width, list.height}).dump() + ",\n \"items\": [";
    for (size_t i = 0; i < items.size(); ++i) out += (i ? ",\n  " : "\n  ") + items[i].dump();
    out += items.empty() ? "]}\n" : "\n ]}\n";
    return out;
}

}  // namespace engine
