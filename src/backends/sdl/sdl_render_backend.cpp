#include "backends/sdl/sdl_render_backend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "backends/sdl/sdl_atlas_pages.h"
#include "backends/sdl/sdl_libraries.h"
#include "backends/sdl/sdl_text_setter.h"
#include "backends/sdl/sdl_web.h"
#include "engine/core/background.h"
#include "engine/core/log.h"
#include "engine/render/draw_batches.h"
#include "engine/render/draw_list.h"
#include "engine/render/shapes_page.h"
#include "engine/render/sprite_catalogue.h"

namespace backends {

namespace {

// Frames a text texture may go unused before it is freed.
constexpr int64_t TEXT_KEEP_FRAMES = 120;

// An empty texture for a page of `width` x `height` pixels; nullptr when the renderer refuses it.
SDL_Texture* page_texture(SDL_Renderer* renderer, int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

SDL_Texture* shapes_texture(SDL_Renderer* renderer) {
    std::vector<uint8_t> pixels = engine::shapes_page_pixels();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), engine::SHAPES_PAGE_WIDTH, engine::SHAPES_PAGE_HEIGHT, 32,
                                           engine::SHAPES_PAGE_WIDTH * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// An axis-aligned quad as tiles of at most TILE_SIDE pixels a side: SDL's software renderer fails on
// textured quads that cover most of a large output in one piece.
constexpr float TILE_SIDE = 256.0f;

// Appends `q` to `vertices` and `indices` as two triangles per tile.
void add_tiles(const std::array<SDL_Vertex, 4>& q, std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    const auto add = [&](const std::array<SDL_Vertex, 4>& tile) {
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), tile.begin(), tile.end());
        for (const int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    };
    const float x0 = q[0].position.x, x1 = q[2].position.x, y0 = q[1].position.y, y1 = q[0].position.y;
    const bool aligned =
        std::fabs(q[0].position.x - q[1].position.x) < 0.01f && std::fabs(q[1].position.y - q[2].position.y) < 0.01f;
    const int columns = static_cast<int>(std::ceil(std::fabs(x1 - x0) / TILE_SIDE));
    const int rows = static_cast<int>(std::ceil(std::fabs(y1 - y0) / TILE_SIDE));
    if (!aligned || (columns <= 1 && rows <= 1)) {
        add(q);
        return;
    }
    const float u0 = q[0].tex_coord.x, u1 = q[2].tex_coord.x, v0 = q[1].tex_coord.y, v1 = q[0].tex_coord.y;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const float a = static_cast<float>(c) / static_cast<float>(columns);
            const float b = static_cast<float>(c + 1) / static_cast<float>(columns);
            const float t = static_cast<float>(r) / static_cast<float>(rows);
            const float e = static_cast<float>(r + 1) / static_cast<float>(rows);
            const float xa = x0 + (x1 - x0) * a, xb = x0 + (x1 - x0) * b;
            const float yt = y0 + (y1 - y0) * t, ye = y0 + (y1 - y0) * e;
            const float ua = u0 + (u1 - u0) * a, ub = u0 + (u1 - u0) * b;
            const float vt = v0 + (v1 - v0) * t, ve = v0 + (v1 - v0) * e;
            const SDL_Color color = q[0].color;
            add({SDL_Vertex{{xa, ye}, color, {ua, ve}}, SDL_Vertex{{xa, yt}, color, {ua, vt}},
                 SDL_Vertex{{xb, yt}, color, {ub, vt}}, SDL_Vertex{{xb, ye}, color, {ub, ve}}});
        }
}

}  // namespace

struct SdlRenderBackend::Batch {
    engine::DrawBatches plan;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<int> clip_indices;  // those of a cut quad's triangles that reach into one clip
};

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, engine::SpriteCatalogue& catalogue,
                                   std::filesystem::path font_file, bool present)
    : _renderer(renderer),
      _catalogue(catalogue),
      _text_setter(std::make_unique<SdlTextSetter>(std::move(font_file))),
      _present(present),
      _atlas(std::make_unique<SdlAtlasPages>(catalogue.pages())),
      _batch(std::make_unique<Batch>()) {
    _pages.assign(_catalogue.pages().size() + 1, nullptr);
    _page_tried.assign(_pages.size(), false);
    _last_drawn.assign(_pages.size(), 0);
    _pages.front() = shapes_texture(_renderer);
    check_page_files();
}

void SdlRenderBackend::check_page_files() {
    for (size_t i = 0; i < _catalogue.pages().size(); ++i) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(_catalogue.pages()[i].file, ec)) continue;
        // The catalogue logs the page by name and turns its sprites flat.
        _catalogue.set_page_missing(static_cast<int>(i) + 1);
        _page_tried[i + 1] = true;
    }
}

bool SdlRenderBackend::page_made(int page) const {
    return page > 0 && page < static_cast<int>(_pages.size()) && _pages[static_cast<size_t>(page)] != nullptr;
}

void SdlRenderBackend::make_drawn_pages() {
    _new_pages.clear();
    for (const engine::DrawBatch& batch : _batch->plan.batches) {
        if (batch.kind != engine::DrawItem::Kind::Quad || batch.page <= 0 ||
            batch.page >= static_cast<int>(_pages.size()))
            continue;
        const auto page = static_cast<size_t>(batch.page);
        _last_drawn[page] = _frame;
        if (!_page_tried[page] && std::find(_new_pages.begin(), _new_pages.end(), batch.page) == _new_pages.end())
            _new_pages.push_back(batch.page);
    }
    // A frame that brings new pages has changed scenes: the old scene's pages go first, so the two scenes'
    // textures are not held at once.
    if (!_new_pages.empty()) let_go_of_unused_pages(PAGE_KEEP_AT_NEW_FRAMES);
    // Each page's file is read while the one before it is decoded into its texture.
    if (!_new_pages.empty()) _atlas->prefetch(static_cast<size_t>(_new_pages.front()) - 1);
    for (size_t i = 0; i < _new_pages.size(); ++i) {
        if (i + 1 < _new_pages.size()) _atlas->prefetch(static_cast<size_t>(_new_pages[i + 1]) - 1);
        make_page(_new_pages[i]);
    }
}

void SdlRenderBackend::let_go_of_unused_pages(int64_t keep_frames) {
    bool freed = false;
    for (size_t page = 1; page < _pages.size(); ++page) {
        if (!_pages[page] || _frame - _last_drawn[page] <= keep_frames) continue;
        SDL_DestroyTexture(_pages[page]);
        _pages[page] = nullptr;
        _page_tried[page] = false;
        freed = true;
    }
    if (freed) _atlas->trim_heap();
}

void SdlRenderBackend::make_page(int page) {
    // The texture first (a software driver takes milliseconds to clear it), while the pixels may still be
    // decoding; the catalogue has the page's size, which the decoder checks the file against.
    const engine::AtlasPage& info = _catalogue.pages()[static_cast<size_t>(page) - 1];
    fill_page(page, page_texture(_renderer, info.width, info.height));
}

void SdlRenderBackend::fill_page(int page, SDL_Texture* texture) {
    const auto index = static_cast<size_t>(page);
    _page_tried[index] = true;
    // Up to the first frame a start page's pixels are freed beside it; after it, at once.
    if (!_atlas->fill(index - 1, texture, _frame <= 1)) {
        if (texture) SDL_DestroyTexture(texture);
        texture = nullptr;
        // The catalogue logs the page by name and turns its sprites flat from the next frame on.
        _catalogue.set_page_missing(page);
    }
    _pages[index] = texture;
}

SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [key, t] : _texts) SDL_DestroyTexture(t.texture);
    for (SDL_Texture* t : _pages)
        if (t) SDL_DestroyTexture(t);
}

void SdlRenderBackend::render(const engine::DrawList& list) {
    ++_frame;
    _draw_calls = 0;
    _texts_rendered = 0;
    SDL_SetRenderDrawColor(_renderer, list.background.r, list.background.g, list.background.b, 255);
    SDL_RenderClear(_renderer);
    engine::batch_draw_list(list, _batch->plan);
    make_drawn_pages();
    for (const engine::DrawBatch& batch : _batch->plan.batches) {
        for (size_t n = batch.first; n < batch.first + batch.count; ++n) {
            const engine::DrawItem& item = list.items[_batch->plan.order[n]];
            if (batch.kind == engine::DrawItem::Kind::Text)
                draw_text(list, item);
            else if (batch.kind == engine::DrawItem::Kind::Shine)
                add_shine(item);
            else
                add_quad(item);
        }
        if (batch.clip_count > 0) {
            flush_clipped(batch);
            continue;
        }
        flush(batch.page, batch.kind == engine::DrawItem::Kind::Shine ? Blend::Add
                          : batch.opaque                              ? Blend::Replace
                                                                      : Blend::Blend);
    }
    drop_unused_texts();
    if (_present) SDL_RenderPresent(_renderer);
    if (_frame == 1 && !web::in_browser())
        // The font library opens beside the next frames, so the first text drawn need not wait for it.
        _text_opening = engine::run_in_background(std::launch::async, [] {
            std::string unused;
            text_library(unused);
        });
    let_go_of_unused_pages(PAGE_KEEP_FRAMES);
}

void SdlRenderBackend::add_quad(const engine::DrawItem& item) {
    const engine::Rect uv = item.uv;
    const float us[4] = {uv.x, uv.x, uv.x + uv.width, uv.x + uv.width};
    const float vs[4] = {uv.y + uv.height, uv.y, uv.y, uv.y + uv.height};
    const SDL_Color color{item.color.r, item.color.g, item.color.b, item.color.a};
    std::array<SDL_Vertex, 4> quad;
    for (size_t i = 0; i < 4; ++i) quad[i] = {{item.corners[i].x, item.corners[i].y}, color, {us[i], vs[i]}};
    add_tiles(quad, _batch->vertices, _batch->indices);
}

void SdlRenderBackend::add_shine(const engine::DrawItem& item) {
    // Two grids over the quad, each vertex lit by how near it is to the band: the colours between vertices
    // blend linearly, so the band's edges stay soft. The light is the sprite's own pixels added over it
    // (so it stays inside the sprite's outline): the first grid lights the whole sprite a little and the
    // band fully, the second the band once more, which turns its colours nearly white.
    constexpr int COLUMNS = 24, ROWS = 4;
    constexpr float GLOW = 0.3f, HALF_WIDTH = 0.2f;
    const float centre = item.shine - 0.25f;
    const engine::Rect uv = item.uv;
    const float alpha = item.color.a / 255.0f;
    for (const float glow : {GLOW, 0.0f}) {
        const int base = static_cast<int>(_batch->vertices.size());
        for (int r = 0; r <= ROWS; ++r)
            for (int c = 0; c <= COLUMNS; ++c) {
                const float a = static_cast<float>(c) / COLUMNS, b = static_cast<float>(r) / ROWS;  // b: up
                const engine::Vec2 bottom = item.corners[0] + (item.corners[3] - item.corners[0]) * a;
                const engine::Vec2 top = item.corners[1] + (item.corners[2] - item.corners[1]) * a;
                const engine::Vec2 p = bottom + (top - bottom) * b;
                // Along the slanted width: 0 at the top-left corner, 1 at the bottom-right one.
                const float along = (a + 0.5f * (1.0f - b)) / 1.5f;
                const float band = std::max(0.0f, 1.0f - std::fabs(along - centre) / HALF_WIDTH);
                const float light = glow + (1.0f - glow) * band;
                const auto value = static_cast<Uint8>(std::lround(255.0f * light * alpha));
                _batch->vertices.push_back({{p.x, p.y},
                                            SDL_Color{255, 255, 255, value},
                                            {uv.x + uv.width * a, uv.y + uv.height * (1.0f - b)}});
            }
        for (int r = 0; r < ROWS; ++r)
            for (int c = 0; c < COLUMNS; ++c) {
                const int i = base + r * (COLUMNS + 1) + c, up = i + COLUMNS + 1;
                for (const int v : {i, up, up + 1, i, up + 1, i + 1}) _batch->indices.push_back(v);
            }
    }
}

SDL_Texture* SdlRenderBackend::batch_texture(int page) const {
    return page > 0 && page < static_cast<int>(_pages.size()) ? _pages[static_cast<size_t>(page)] : _pages.front();
}

void SdlRenderBackend::draw_batch(SDL_Texture* texture, Blend blend) {
    // Opaque quads come out the same without blending, and a software rasteriser fills them faster. The
    // mode is taken with the call, so the texture's own may change from call to call.
    SDL_SetTextureBlendMode(texture, blend == Blend::Add       ? SDL_BLENDMODE_ADD
                                     : blend == Blend::Replace ? SDL_BLENDMODE_NONE
                                                               : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(_renderer, texture, _batch->vertices.data(), static_cast<int>(_batch->vertices.size()),
                       _batch->indices.data(), static_cast<int>(_batch->indices.size()));
    ++_draw_calls;
}

void SdlRenderBackend::flush(int page, Blend blend) {
    SDL_Texture* texture = batch_texture(page);
    // The quads of a page that could not be read when this frame first drew it: their corners of the
    // page are not on the shapes page, so they are left out (from the next frame they are flat).
    if (texture && !_batch->indices.empty()) draw_batch(texture, blend);
    _batch->vertices.clear();
    _batch->indices.clear();
}

void SdlRenderBackend::flush_clipped(const engine::DrawBatch& batch) {
    SDL_Texture* texture = batch_texture(batch.page);
    if (texture && !_batch->indices.empty()) {
        // The quad's own triangles each time, so each pixel takes the page coordinates drawing the quad
        // whole gives it (the clips share no pixel); only those that reach into the clip go out with it.
        std::vector<int>& all = _batch->indices;
        std::vector<int>& some = _batch->clip_indices;
        for (size_t n = batch.clip_first; n < batch.clip_first + batch.clip_count; ++n) {
            const engine::DrawClip& clip = _batch->plan.clips[n];
            some.clear();
            for (size_t t = 0; t + 2 < all.size(); t += 3) {
                float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
                for (size_t k = t; k < t + 3; ++k) {
                    const SDL_FPoint p = _batch->vertices[static_cast<size_t>(all[k])].position;
                    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
                }
                // A pixel past the triangle's bounds either way, for any rounding of its edges.
                if (x1 + 1.0f < static_cast<float>(clip.rect.x0) || x0 - 1.0f > static_cast<float>(clip.rect.x1) ||
                    y1 + 1.0f < static_cast<float>(clip.rect.y0) || y0 - 1.0f > static_cast<float>(clip.rect.y1))
                    continue;
                some.insert(some.end(), all.begin() + static_cast<std::ptrdiff_t>(t),
                            all.begin() + static_cast<std::ptrdiff_t>(t + 3));
            }
            if (some.empty()) continue;
            const SDL_Rect rect{clip.rect.x0, clip.rect.y0, clip.rect.x1 - clip.rect.x0, clip.rect.y1 - clip.rect.y0};
            SDL_RenderSetClipRect(_renderer, &rect);
            all.swap(some);
            draw_batch(texture, clip.opaque ? Blend::Replace : Blend::Blend);
            all.swap(some);
        }
        SDL_RenderSetClipRect(_renderer, nullptr);
    }
    _batch->vertices.clear();
    _batch->indices.clear();
}

void SdlRenderBackend::draw_text(const engine::DrawList& list, const engine::DrawItem& item) {
    if (item.text < 0 || item.text >= static_cast<int>(list.texts.size())) return;
    const engine::TextRun& run = list.texts[static_cast<size_t>(item.text)];
    float min_x = item.corners[0].x, max_x = min_x, min_y = item.corners[0].y, max_y = min_y;
    for (const engine::Vec2& p : item.corners) {
        min_x = std::min(min_x, p.x), max_x = std::max(max_x, p.x);
        min_y = std::min(min_y, p.y), max_y = std::max(max_y, p.y);
    }
    const int box_width = std::max(1, static_cast<int>(std::lround(max_x - min_x)));
    const int box_height = std::max(1, static_cast<int>(std::lround(max_y - min_y)));
    TextTexture* t =
        text_texture(run, {run.text, run.font, run.pixel_size, run.min_pixel_size, run.wrap, box_width, box_height});
    if (!t) return;
    SDL_SetTextureColorMod(t->texture, item.color.r, item.color.g, item.color.b);
    SDL_SetTextureAlphaMod(t->texture, item.color.a);
    const auto place = [](engine::TextRun::Align a, float lo, float hi, float size) {
        switch (a) {
            case engine::TextRun::Align::Start:
                return lo;
            case engine::TextRun::Align::Center:
                return std::round((lo + hi - size) * 0.5f);
            default:
                return hi - size;
        }
    };
    const auto w = static_cast<float>(t->width), h = static_cast<float>(t->height);
    const SDL_FRect target{place(run.horizontal, min_x, max_x, w), place(run.vertical, min_y, max_y, h), w, h};
    SDL_RenderCopyF(_renderer, t->texture, nullptr, &target);
    ++_draw_calls;
}

SdlRenderBackend::TextTexture* SdlRenderBackend::text_texture(const engine::TextRun& run, const TextKey& key) {
    if (auto it = _texts.find(key); it != _texts.end()) {
        it->second.last_used = _frame;
        return &it->second;
    }
    const engine::TextLayout layout = _text_setter->layout(run, std::get<5>(key), std::get<6>(key));
    SDL_Surface* surface = _text_setter->render(layout);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    TextTexture t{texture, surface->w, surface->h, _frame};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++_texts_rendered;
    return &_texts.emplace(key, t).first->second;
}

void SdlRenderBackend::drop_unused_texts() {
    for (auto it = _texts.begin(); it != _texts.end();) {
        if (_frame - it->second.last_used > TEXT_KEEP_FRAMES) {
            SDL_DestroyTexture(it->second.texture);
            it = _texts.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace backends
