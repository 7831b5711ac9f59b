#include "bench/window/bare_replay.h"

#include <SDL2/SDL.h>

#include <map>
#include <string>
#include <vector>

#include "backends/sdl/sdl_libraries.h"
#include "engine/render/qoi.h"
#include "engine/render/shapes_page.h"
#include "engine/render/sprite_catalogue.h"

namespace bench {

struct BareReplay::Data {
    SDL_Renderer* renderer = nullptr;
    std::map<int, SDL_Texture*> pages;
    std::map<int, std::vector<SDL_Vertex>> vertices;
    std::map<int, std::vector<int>> indices;
    struct Text {
        SDL_Texture* texture;
        SDL_FRect at;
    };
    std::vector<Text> texts;
    SDL_Color background{};
    TTF_Font* font = nullptr;
    const backends::TextLibrary* text = nullptr;
};

namespace {

SDL_Texture* texture_of(SDL_Renderer* renderer, int width, int height, const uint8_t* rgba) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (t) SDL_UpdateTexture(t, nullptr, rgba, width * 4);
    return t;
}

}  // namespace

BareReplay::BareReplay(SDL_Renderer* renderer, const engine::SpriteCatalogue& catalogue, const std::string& font_file)
    : _data(std::make_unique<Data>()) {
    Data& d = *_data;
    d.renderer = renderer;
    const std::vector<uint8_t> shapes = engine::shapes_page_pixels();
    d.pages[0] = texture_of(renderer, engine::SHAPES_PAGE_WIDTH, engine::SHAPES_PAGE_HEIGHT, shapes.data());
    for (size_t i = 0; i < catalogue.pages().size(); ++i) {
        engine::QoiReader reader = engine::QoiReader::from_file(catalogue.pages()[i].file);
        if (!reader.ok()) continue;
        std::vector<uint8_t> rgba(static_cast<size_t>(reader.width()) * static_cast<size_t>(reader.height()) * 4);
        if (reader.read_rows(reader.height(), rgba.data()))
            d.pages[static_cast<int>(i) + 1] = texture_of(renderer, reader.width(), reader.height(), rgba.data());
    }
    for (auto& [page, texture] : d.pages)
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    std::string error;
    d.text = backends::text_library(error);
    d.font = d.text ? d.text->TTF_OpenFont(font_file.c_str(), 32) : nullptr;
}

BareReplay::~BareReplay() {
    for (auto& [page, texture] : _data->pages)
        if (texture) SDL_DestroyTexture(texture);
    for (auto& t : _data->texts) SDL_DestroyTexture(t.texture);
    if (_data->font) _data->text->TTF_CloseFont(_data->font);
}

void BareReplay::replay(const engine::DrawList& list) {
    Data& d = *_data;
    d.background = {list.background.r, list.background.g, list.background.b, 255};
    for (auto& [page, v] : d.vertices) v.clear();
    for (auto& [page, i] : d.indices) i.clear();
    for (auto& t : d.texts) SDL_DestroyTexture(t.texture);
    d.texts.clear();
    for (const engine::DrawItem& item : list.items) {
        if (item.kind == engine::DrawItem::Kind::Text) {
            if (!d.font) continue;
            const engine::TextRun& run = list.texts[static_cast<size_t>(item.text)];
            SDL_Surface* t =
                d.text->TTF_RenderUTF8_Blended_Wrapped(d.font, run.text.c_str(), {255, 255, 255, 255},
                                                       static_cast<Uint32>(item.corners[3].x - item.corners[1].x));
            if (!t) continue;
            d.texts.push_back(
                {SDL_CreateTextureFromSurface(d.renderer, t),
                 {item.corners[1].x, item.corners[1].y, static_cast<float>(t->w), static_cast<float>(t->h)}});
            SDL_FreeSurface(t);
            continue;
        }
        auto& v = d.vertices[item.page];
        const int base = static_cast<int>(v.size());
        const engine::Rect uv = item.uv;
        const float us[4] = {uv.x, uv.x, uv.x + uv.width, uv.x + uv.width};
        const float vs[4] = {uv.y + uv.height, uv.y, uv.y, uv.y + uv.height};
        const SDL_Color c{item.color.r, item.color.g, item.color.b, item.color.a};
        for (size_t i = 0; i < 4; ++i) v.push_back({{item.corners[i].x, item.corners[i].y}, c, {us[i], vs[i]}});
        for (const int i : {0, 1, 2, 0, 2, 3}) d.indices[item.page].push_back(base + i);
    }
}

int BareReplay::draw() {
    Data& d = *_data;
    int calls = 0;
    SDL_SetRenderDrawColor(d.renderer, d.background.r, d.background.g, d.background.b, 255);
    SDL_RenderClear(d.renderer);
    for (auto& [page, v] : d.vertices) {
        const auto& i = d.indices[page];
        if (i.empty() || !d.pages[page]) continue;
        SDL_RenderGeometry(d.renderer, d.pages[page], v.data(), static_cast<int>(v.size()), i.data(),
                           static_cast<int>(i.size()));
        ++calls;
    }
    for (const auto& t : d.texts) {
        SDL_RenderCopyF(d.renderer, t.texture, nullptr, &t.at);
        ++calls;
    }
    SDL_RenderPresent(d.renderer);
    return calls;
}

}  // namespace bench
