#include "app/atlas/atlas_builder.h"

#include "app/atlas/qoi_image.h"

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

// The sprites drawn together: those under one top folder of their names ("UI", "Characters", ...).
std::string_view group_of(const std::string& name) {
    const size_t slash = name.find('/');
    return slash == std::string::npos ? std::string_view(name) : std::string_view(name).substr(0, slash);
}

// Packs `sprites` from scratch onto one page of `side` x `side`, placing those that fit; returns how many.
size_t pack_page(const std::vector<Sprite*>& sprites, int side, int padding, int page) {
    std::vector<stbrp_node> nodes(static_cast<size_t>(side));
    stbrp_context context;
    stbrp_init_target(&context, side, side, nodes.data(), static_cast<int>(nodes.size()));
    std::vector<stbrp_rect> rects(sprites.size());
    for (size_t i = 0; i < sprites.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = sprites[i]->pixels.width + padding;
        rects[i].h = sprites[i]->pixels.height + padding;
    }
    stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));
    size_t placed = 0;
    for (const stbrp_rect& r : rects) {
        Sprite* s = sprites[static_cast<size_t>(r.id)];
        if (!r.was_packed) {
            s->page = 0;
            continue;
        }
        s->page = page;
        s->x = r.x + padding / 2;
        s->y = r.y + padding / 2;
        ++placed;
    }
    return placed;
}

// Packs every sprite onto pages of at most `side` x `side`; false with `error` for a sprite that fits on
// none. A group of sprites drawn together goes onto one page where it fits whole (sharing the page with
// earlier groups while there is room), so drawing it takes one call: a group joins the open page only if
// everything already there still fits beside it, else it starts a page of its own; a group too large for
// any page fills pages in turn.
bool pack(std::vector<Sprite*>& sprites, int side, int padding, int& page_count, std::string& error) {
    std::vector<std::vector<Sprite*>> groups;
    for (Sprite* s : sprites) {
        if (groups.empty() || group_of(groups.back().front()->name) != group_of(s->name)) groups.emplace_back();
        groups.back().push_back(s);
    }
    page_count = 0;
    std::vector<Sprite*> open;  // the sprites on page `page_count`
    for (std::vector<Sprite*>& group : groups) {
        if (!open.empty()) {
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

    std::vector<Sprite> sprites;
    for (const auto& [name, entry] : source["sprites"].items()) {
        if (!entry.is_object() || !positive_size(entry.value("size", json()))) {
            result.error = options.catalogue.string() + ": sprite \"" + name + "\" needs a size of two whole numbers";
            return result;
        }
        Sprite s{name, entry, {}, {}, 0, 0, 0};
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
    if (!pack(with_art, options.page_size, options.padding, result.pages, result.error)) return result;

    std::error_code ec;
    fs::create_directories(options.out_dir, ec);
    json index = json::object();
    index["pages"] = json::array();
    for (int page = 1; page <= result.pages; ++page) {
        int width = 1, height = 1;
        for (const Sprite* s : with_art)
            if (s->page == page) {
                width = std::max(width, s->x + s->pixels.width + options.padding / 2);
                height = std::max(height, s->y + s->pixels.height + options.padding / 2);
            }
        std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
        for (const Sprite* s : with_art)
            if (s->page == page) blit(pixels, width, height, *s);
        const std::string file = "atlas_" + std::to_string(page) + ".qoi";
        const fs::path path = options.out_dir / file;
        if (!write_qoi(path, width, height, pixels)) {
            result.error = path.string() + ": cannot write the atlas page";
            return result;
        }
        index["pages"].push_back({{"file", file}, {"size", {width, height}}});
    }

    json& out = index["sprites"] = json::object();
    for (const Sprite& s : sprites) {
        json e = json::object();
        if (!s.svg.empty()) {
            e["page"] = s.page;
            e["rect"] = {s.x, s.y, s.pixels.width, s.pixels.height};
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
