#include "app/atlas/atlas_builder.h"

#include "engine/render/qoi.h"

#include <stb_image.h>
#include <stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

struct Sprite {
    std::string name;
    json entry;  // the source entry (size, pivot, pixels_per_unit, border)
    fs::path svg;
    Pixels pixels;
    bool start = false;  // drawn by the game's first frame
    std::string apart;   // the longest "apart" prefix of its name, if any: its group
    int page = 0;
    int x = 0, y = 0;  // where the image starts on its page
};

bool positive_size(const json& size) {
    return size.is_array() && size.size() == 2 && size[0].is_number_integer() && size[1].is_number_integer() &&
           size[0].get<int64_t>() > 0 && size[1].get<int64_t>() > 0 && size[0].get<int64_t>() < 1 << 16 &&
           size[1].get<int64_t>() < 1 << 16;
}

bool load_png(const fs::path& file, Pixels& out) {
    int channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data(
        stbi_load(file.string().c_str(), &out.width, &out.height, &channels, 4), stbi_image_free);
    if (!data) return false;
    out.rgba.assign(data.get(), data.get() + static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    return true;
}

// Copies a sprite onto its page and repeats its edge pixels one pixel outwards, so filtering at the
// sprite's border never picks up a neighbour.
void blit(std::vector<unsigned char>& page, int page_width, int page_height, const Sprite& s) {
    const Pixels& p = s.pixels;
    for (int y = -1; y <= p.height; ++y) {
        const int ty = s.y + y;
        if (ty < 0 || ty >= page_height) continue;
        const int sy = std::clamp(y, 0, p.height - 1);
        for (int x = -1; x <= p.width; ++x) {
            const int tx = s.x + x;
            if (tx < 0 || tx >= page_width) continue;
            const int sx = std::clamp(x, 0, p.width - 1);
            const size_t from = (static_cast<size_t>(sy) * static_cast<size_t>(p.width) + static_cast<size_t>(sx)) * 4;
            const size_t to = (static_cast<size_t>(ty) * static_cast<size_t>(page_width) + static_cast<size_t>(tx)) * 4;
            std::copy_n(p.rgba.begin() + static_cast<std::ptrdiff_t>(from), 4,
                        page.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
}

// A core smaller than this a side, or than this share of its sprite, saves too little to draw apart.
constexpr int CORE_MIN_SIDE = 48;
constexpr int64_t CORE_SHARE = 4;

struct Area {
    int x = 0, y = 0, width = 0, height = 0;
    int64_t pixels() const { return static_cast<int64_t>(width) * height; }
};

// The largest rectangle of the image none of whose pixels is transparent at all (rows from the top): each
// row's runs of opaque pixels upwards as bars, the largest rectangle under them found with a stack.
Area opaque_core(const Pixels& p) {
    Area best;
    std::vector<int> up(static_cast<size_t>(p.width) + 1, 0);  // the last entry stays 0 and empties the stack
    std::vector<int> stack;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const size_t alpha =
                (static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4 + 3;
            up[static_cast<size_t>(x)] = p.rgba[alpha] == 255 ? up[static_cast<size_t>(x)] + 1 : 0;
        }
        stack.clear();
        for (int x = 0; x <= p.width; ++x) {
            while (!stack.empty() && up[static_cast<size_t>(stack.back())] >= up[static_cast<size_t>(x)]) {
                const int h = up[static_cast<size_t>(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const Area a{left, y - h + 1, x - left, h};
                if (a.pixels() > best.pixels()) best = a;
            }
            stack.push_back(x);
        }
    }
    return best;
}

// A backdrop: a sprite the first frame does not draw of more than `pixels` pixels. Scenes draw one of
// several such (an office's room, each design its own), so each has a page of its own: a page is a
// texture only while something on it is drawn, and one holding two backdrops would keep the memory of both
// for a scene that shows one.
bool backdrop(const Sprite& s, int64_t pixels) {
    return !s.start && static_cast<int64_t>(s.pixels.width) * s.pixels.height > pixels;
}

// Whether the sprite's group has pages of its own.
bool alone(const Sprite& s, int64_t backdrop_pixels) { return backdrop(s, backdrop_pixels) || !s.apart.empty(); }

// The sprites drawn together: those the first frame draws (one group), each backdrop alone, those under
// an "apart" prefix by the longest such prefix, and the others by the top folder of their names ("UI",
// "Characters", ...).
std::string_view group_of(const Sprite& s, int64_t backdrop_pixels) {
    if (backdrop(s, backdrop_pixels)) return s.name;
    if (!s.apart.empty()) return s.apart;
    if (s.start) return {};
    const size_t slash = s.name.find('/');
    return slash == std::string::npos ? std::string_view(s.name) : std::string_view(s.name).substr(0, slash);
}

// Packs `sprites` from scratch onto one page of `side` x `height` (`side` when 0) with one of the
// packer's two rules for where a sprite goes, placing those that fit; returns how many. Sprites wider
// than half the page can share no row with each other: each takes a shelf of its own across the top, and
// the packer fills the rows beneath (left to it, the tallest sprites would take the bottom first and push
// a wide one above the gaps beside them).
size_t pack_page(const std::vector<Sprite*>& sprites, int side, int padding, int page, int height = 0,
                 int heuristic = STBRP_HEURISTIC_Skyline_default) {
    const int page_height = height > 0 ? height : side;
    size_t placed = 0;
    int top = 0;  // rows taken by the shelves
    std::vector<Sprite*> rest;
    for (Sprite* s : sprites) {
        const int w = s->pixels.width + padding, h = s->pixels.height + padding;
        if (w * 2 <= side) {
            rest.push_back(s);
            continue;
        }
        s->page = 0;
        if (w > side || top + h > page_height) continue;
        s->page = page;
        s->x = padding / 2;
        s->y = top + padding / 2;
        top += h;
        ++placed;
    }
    if (rest.empty()) return placed;
    for (Sprite* s : rest) s->page = 0;
    if (top >= page_height) return placed;
    std::vector<stbrp_node> nodes(static_cast<size_t>(side));
    stbrp_context context;
    stbrp_init_target(&context, side, page_height - top, nodes.data(), static_cast<int>(nodes.size()));
    stbrp_setup_heuristic(&context, heuristic);
    std::vector<stbrp_rect> rects(rest.size());
    for (size_t i = 0; i < rest.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = rest[i]->pixels.width + padding;
        rects[i].h = rest[i]->pixels.height + padding;
    }
    stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));
    for (const stbrp_rect& r : rects) {
        if (!r.was_packed) continue;
        Sprite* s = rest[static_cast<size_t>(r.id)];
        s->page = page;
        s->x = r.x + padding / 2;
        s->y = top + r.y + padding / 2;
        ++placed;
    }
    return placed;
}

// Packs every sprite onto pages of at most `side` x `side`; false with `error` for a sprite that fits on
// none. A group of sprites drawn together goes onto one page where it fits whole (sharing the page with
// earlier groups while there is room), so drawing it takes one call: a group joins the open page only if
// everything already there still fits beside it, else it starts a page of its own; a group too large for
// any page fills pages in turn. The first frame's sprites come first (the caller sorts them so) and share
// their pages with no others, so the game decodes only those pages before its first frame; so does each
// backdrop.
bool pack(std::vector<Sprite*>& sprites, int side, int padding, int64_t backdrop_pixels, int& page_count,
          std::string& error) {
    std::vector<std::vector<Sprite*>> groups;
    for (Sprite* s : sprites) {
        const Sprite* last = groups.empty() ? nullptr : groups.back().front();
        if (!last || last->start != s->start || group_of(*last, backdrop_pixels) != group_of(*s, backdrop_pixels))
            groups.emplace_back();
        groups.back().push_back(s);
    }
    page_count = 0;
    std::vector<Sprite*> open;  // the sprites on page `page_count`
    for (std::vector<Sprite*>& group : groups) {
        if (!open.empty() && open.front()->start == group.front()->start && !alone(*open.front(), backdrop_pixels) &&
            !alone(*group.front(), backdrop_pixels)) {
            std::vector<Sprite*> both = open;
            both.insert(both.end(), group.begin(), group.end());
            if (pack_page(both, side, padding, page_count) == both.size()) {
                open = std::move(both);
                continue;
            }
            pack_page(open, side, padding, page_count);
        }
        std::vector<Sprite*> left = group;
        for (;;) {
            ++page_count;
            const size_t placed = pack_page(left, side, padding, page_count);
            if (placed == 0) {
                error = left.front()->svg.string() + ": " + std::to_string(left.front()->pixels.width) + "x" +
                        std::to_string(left.front()->pixels.height) + " does not fit on a " + std::to_string(side) +
                        " pixel atlas page";
                return false;
            }
            if (placed == left.size()) break;
            std::vector<Sprite*> next;
            for (Sprite* s : left)
                if (s->page == 0) next.push_back(s);
            left = std::move(next);
        }
        open = std::move(left);
    }
    // Each page as low as its sprites allow: a page costs its whole area in memory, used or not.
    for (int page = 1; page <= page_count; ++page) {
        std::vector<Sprite*> on_page;
        for (Sprite* s : sprites)
            if (s->page == page) on_page.push_back(s);
        int best_height = side + 1, best_heuristic = STBRP_HEURISTIC_Skyline_default;
        for (const int heuristic : {STBRP_HEURISTIC_Skyline_BL_sortHeight, STBRP_HEURISTIC_Skyline_BF_sortHeight}) {
            int low = 1, high = side;  // `high` rows hold them all
            while (low < high) {
                const int mid = (low + high) / 2;
                if (pack_page(on_page, side, padding, page, mid, heuristic) == on_page.size())
                    high = mid;
                else
                    low = mid + 1;
            }
            if (high < best_height && pack_page(on_page, side, padding, page, high, heuristic) == on_page.size()) {
                best_height = high;
                best_heuristic = heuristic;
            }
        }
        pack_page(on_page, side, padding, page, std::min(best_height, side), best_heuristic);
    }
    return true;
}

}  // namespace

AtlasBuildResult build_atlas(const AtlasBuildOptions& options) {
    AtlasBuildResult result;
    std::ifstream in(options.catalogue, std::ios::binary);
    if (!in) {
        result.error = options.catalogue.string() + ": cannot read the sprite catalogue";
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const json source = json::parse(text.str(), nullptr, false);
    if (!source.is_object() || !source.value("sprites", json()).is_object()) {
        result.error = options.catalogue.string() + ": not a catalogue of \"sprites\"";
        return result;
    }
    const fs::path art_dir = options.catalogue.parent_path();
    // "start": the name prefixes of the sprites the game's first frame draws.
    std::vector<std::string> start_prefixes;
    for (const json& prefix : source.value("start", json::array())) {
        if (!prefix.is_string()) {
            result.error = options.catalogue.string() + ": \"start\" lists sprite name prefixes";
            return result;
        }
        start_prefixes.push_back(prefix.get<std::string>());
    }
    // "apart": name prefixes of groups with pages of their own (a sprite's longest one is its group).
    std::vector<std::string> apart_prefixes;
    for (const json& prefix : source.value("apart", json::array())) {
        if (!prefix.is_string() || prefix.get<std::string>().empty()) {
            result.error = options.catalogue.string() + ": \"apart\" lists sprite name prefixes";
            return result;
        }
        apart_prefixes.push_back(prefix.get<std::string>());
    }

    std::vector<Sprite> sprites;
    for (const auto& [name, entry] : source["sprites"].items()) {
        if (!entry.is_object() || !positive_size(entry.value("size", json()))) {
            result.error = options.catalogue.string() + ": sprite \"" + name + "\" needs a size of two whole numbers";
            return result;
        }
        Sprite s{name, entry, {}, {}, false, {}, 0, 0, 0};
        for (const std::string& prefix : start_prefixes) s.start = s.start || name.starts_with(prefix);
        for (const std::string& prefix : apart_prefixes)
            if (name.starts_with(prefix) && prefix.size() > s.apart.size()) s.apart = prefix;
        if (entry.contains("svg")) {
            if (!entry["svg"].is_string()) {
                result.error = options.catalogue.string() + ": sprite \"" + name + "\": svg must be a file name";
                return result;
            }
            s.svg = art_dir / entry["svg"].get<std::string>();
            if (!fs::exists(s.svg)) {
                result.error = s.svg.string() + ": missing (the source of sprite \"" + name + "\")";
                return result;
            }
            const fs::path png = (options.png_dir / entry["svg"].get<std::string>()).replace_extension(".png");
            if (!load_png(png, s.pixels)) {
                result.error = s.svg.string() + ": no usable image was rasterised from it (" + png.string() + ")";
                return result;
            }
            const int w = entry["size"][0].get<int>(), h = entry["size"][1].get<int>();
            if (s.pixels.width != w || s.pixels.height != h) {
                result.error = s.svg.string() + ": is " + std::to_string(s.pixels.width) + "x" +
                               std::to_string(s.pixels.height) + " pixels, the catalogue says " + std::to_string(w) +
                               "x" + std::to_string(h);
                return result;
            }
        }
        sprites.push_back(std::move(s));
    }

    std::vector<Sprite*> with_art;
    for (Sprite& s : sprites)
        if (!s.svg.empty()) with_art.push_back(&s);
    // The first frame's sprites first, those with pages of their own last and side by side with their
    // group, so every group is one run of sprites.
    const int64_t backdrop_pixels = options.backdrop_pixels;
    const auto in_groups = [&](auto first, auto last) {
        const auto apart =
            std::stable_partition(first, last, [&](const Sprite* s) { return !alone(*s, backdrop_pixels); });
        std::stable_sort(apart, last, [&](const Sprite* a, const Sprite* b) {
            return group_of(*a, backdrop_pixels) < group_of(*b, backdrop_pixels);
        });
    };
    const auto rest = std::stable_partition(with_art.begin(), with_art.end(), [](const Sprite* s) { return s->start; });
    in_groups(with_art.begin(), rest);
    in_groups(rest, with_art.end());
    if (!pack(with_art, options.page_size, options.padding, options.backdrop_pixels, result.pages, result.error))
        return result;

    std::error_code ec;
    fs::create_directories(options.out_dir, ec);
    json index = json::object();
    index["pages"] = json::array();
    for (int page = 1; page <= result.pages; ++page) {
        int width = 1, height = 1;
        bool start = false;
        for (const Sprite* s : with_art)
            if (s->page == page) {
                start = start || s->start;
                width = std::max(width, s->x + s->pixels.width + options.padding / 2);
                height = std::max(height, s->y + s->pixels.height + options.padding / 2);
            }
        std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
        for (const Sprite* s : with_art)
            if (s->page == page) blit(pixels, width, height, *s);
        const std::string file = "atlas_" + std::to_string(page) + ".qoi";
        const fs::path path = options.out_dir / file;
        const std::vector<uint8_t> bytes = engine::encode_qoi(width, height, pixels);
        std::ofstream page_out(path, std::ios::binary | std::ios::trunc);
        page_out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!page_out) {
            result.error = path.string() + ": cannot write the atlas page";
            return result;
        }
        json entry = {{"file", file}, {"size", {width, height}}};
        if (start) entry["start"] = true;
        index["pages"].push_back(entry);
    }

    json& out = index["sprites"] = json::object();
    for (const Sprite& s : sprites) {
        json e = json::object();
        if (!s.svg.empty()) {
            e["page"] = s.page;
            e["rect"] = {s.x, s.y, s.pixels.width, s.pixels.height};
            // No pixel lets what is behind show through: the game may draw it without blending.
            const std::vector<unsigned char>& rgba = s.pixels.rgba;
            bool opaque = true;
            for (size_t i = 3; i < rgba.size() && opaque; i += 4) opaque = rgba[i] == 255;
            if (opaque) e["opaque"] = true;
            // A large sprite with transparent edges: its opaque middle, which the game may draw without
            // blending where it shows whole.
            const Area core = opaque ? Area{} : opaque_core(s.pixels);
            if (core.width >= CORE_MIN_SIDE && core.height >= CORE_MIN_SIDE &&
                core.pixels() * CORE_SHARE >= s.pixels.width * static_cast<int64_t>(s.pixels.height))
                e["core"] = {core.x, core.y, core.width, core.height};
            ++result.packed;
        } else {
            e["size"] = s.entry["size"];
            ++result.flat;
        }
        for (const char* key : {"pivot", "pixels_per_unit", "border"})
            if (s.entry.contains(key)) e[key] = s.entry[key];
        out[s.name] = e;
    }
    const fs::path index_file = options.out_dir / "atlas.json";
    std::ofstream index_out(index_file, std::ios::binary | std::ios::trunc);
    index_out << index.dump(1) << '\n';
    if (!index_out) {
        result.error = index_file.string() + ": cannot write the atlas index";
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace app
