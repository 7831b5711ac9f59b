#include "backends/sdl/sdl_bare_replay.h"

#include <SDL2/SDL.h>

#include <map>
#include <string>

#include "backends/sdl/sdl_libraries.h"
#include "engine/render/shapes_page.h"
#include "engine/render/sprite_catalogue.h"

namespace backends {

struct SdlBareReplay::Data {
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
};

SdlBareReplay::SdlBareReplay(SDL_Renderer* renderer, const engine::SpriteCatalogue& catalogue,
                             const engine::DrawList& list, const std::string& font_file)
    : _data(std::make_unique<Data>()) {
    Data& d = *_data;
    d.renderer = renderer;
    d.background = {list.background.r, list.background.g, list.background.b, 255};
    std::vector<uint8_t> shapes = engine::shapes_page_pixels();
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(shapes.data(), engine::SHAPES_PAGE_WIDTH, engine::SHAPES_PAGE_HEIGHT, 32,
                                           engine::SHAPES_PAGE_WIDTH * 4, SDL_PIXELFORMAT_RGBA32);
    d.pages[0] = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    std::string error;
    if (const ImageLibrary* image = image_library(error))
        for (size_t i = 0; i < catalogue.pages().size(); ++i)
            d.pages[static_cast<int>(i) + 1] =
                image->IMG_LoadTexture(renderer, catalogue.pages()[i].file.string().c_str());
    for (auto& [page, texture] : d.pages)
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const TextLibrary* text = text_library(error);
    TTF_Font* font = text ? text->TTF_OpenFont(font_file.c_str(), 32) : nullptr;
    for (const engine::DrawItem& item : list.items) {
        if (item.kind == engine::DrawItem::Kind::Text) {
            if (!font) continue;
            const engine::TextRun& run = list.texts[static_cast<size_t>(item.text)];
            SDL_Surface* t =
                text->TTF_RenderUTF8_Blended_Wrapped(font, run.text.c_str(), {255, 255, 255, 255},
                                                     static_cast<Uint32>(item.corners[3].x - item.corners[1].x));
            if (!t) continue;
            d.texts.push_back(
                {SDL_CreateTextureFromSurface(renderer, t),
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
    if (font) text->TTF_CloseFont(font);
}

SdlBareReplay::~SdlBareReplay() {
    for (auto& [page, texture] : _data->pages)
        if (texture) SDL_DestroyTexture(texture);
    for (auto& t : _data->texts) SDL_DestroyTexture(t.texture);
}

int SdlBareReplay::draw() {
    Data& d = *_data;
    int calls = 0;
    SDL_SetRenderDrawColor(d.renderer, d.background.r, d.background.g, d.background.b, 255);
    SDL_RenderClear(d.renderer);
    for (auto& [page, v] : d.vertices) {
        const auto& i = d.indices[page];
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

}  // namespace backends
