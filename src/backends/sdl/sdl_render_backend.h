#pragma once
// Draws the engine's draw list with an SDL renderer in the engine's batches (see draw_batches.h): each
// batch of quads on one texture page goes out as one SDL_RenderGeometry call, without blending when its
// quads are opaque (a quad cut into clips, once per clip under a clip rectangle, without blending in its
// opaque middle); each text run is one copy of its cached texture (set to fit its rectangle by
// SdlTextSetter, rendered once per distinct text, sizes and rectangle, and dropped after a while unused).
//
// Atlas pages are decoded by SdlAtlasPages: the start pages from the backend's making on, any other when a
// frame first draws it, in bands straight into its texture. Each page becomes a texture the first time a
// frame draws it, so the first frame waits only for the pages it shows (the game's first frame is its
// loading cover: one page), and is let go once PAGE_KEEP_FRAMES frames have gone by without drawing it, or
// PAGE_KEEP_AT_NEW_FRAMES when a frame brings new pages (the scene changed): only the pages in use take
// memory, and a page drawn again is read again. A page whose file is missing is logged by name when the
// backend is made and its sprites are drawn flat; one that turns out unreadable when first drawn is logged
// the same way, that frame leaves its quads out and later frames draw them flat. A missing font is logged
// once and text is not drawn.
#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/render_backend.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class SpriteCatalogue;
struct DrawBatch;
struct DrawItem;
struct TextRun;
}  // namespace engine

namespace backends {

class SdlAtlasPages;
class SdlTextSetter;

class SdlRenderBackend final : public engine::RenderBackend {
public:
    // `renderer` must outlive the backend. `present` false leaves presenting to the caller (a surface).
    // The catalogue's start pages begin decoding at once.
    SdlRenderBackend(SDL_Renderer* renderer, engine::SpriteCatalogue& catalogue, std::filesystem::path font_file,
                     bool present = true);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    // Frames a page's texture is kept without being drawn: longer than a scene change's loading screen,
    // so a page is let go only when the scene it belongs to has gone.
    static constexpr int64_t PAGE_KEEP_FRAMES = 180;
    // The same when a frame draws pages that are no textures: it has changed scenes, and a scene change
    // shows a loading screen for a frame or more, so what the frame before it left undrawn belongs to the
    // old one. Letting it go before the new
    // pages are made keeps the two scenes' textures from being held at once.
    static constexpr int64_t PAGE_KEEP_AT_NEW_FRAMES = 1;

    void render(const engine::DrawList& list) override;

    // Figures of the last frame.
    int draw_calls() const { return _draw_calls; }
    int cached_texts() const { return static_cast<int>(_texts.size()); }
    int texts_rendered() const { return _texts_rendered; }
    // Atlas pages (by page number) that are textures by now.
    bool page_made(int page) const;

private:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int64_t last_used = 0;
    };
    // Text, font, pixel size and floor, wrapping, the rectangle's width and height.
    using TextKey = std::tuple<std::string, std::string, int, int, bool, int, int>;

    void check_page_files();
    // Makes the textures of the pages the planned frame draws.
    void make_drawn_pages();
    void make_page(int page);
    // Gives `texture` (nullptr: none could be made) page `page`'s pixels, once they are decoded; the page
    // is flat from the next frame on when either is missing.
    void fill_page(int page, SDL_Texture* texture);
    // Destroys the textures of the pages not drawn for more than `keep_frames`.
    void let_go_of_unused_pages(int64_t keep_frames);
    void add_quad(const engine::DrawItem& item);
    // A shine: the sprite's quad once more, added (not blended) over it, lit along a band (see add_shine).
    void add_shine(const engine::DrawItem& item);
    // How a batch's pixels meet what is drawn: blended, replacing it (opaque quads), or added (a shine).
    enum class Blend : uint8_t { Blend, Replace, Add };
    SDL_Texture* batch_texture(int page) const;
    void draw_batch(SDL_Texture* texture, Blend blend);
    void flush(int page, Blend blend);
    // A batch cut into clips (see draw_batches.h): its quad once per clip, drawn only inside it.
    void flush_clipped(const engine::DrawBatch& batch);
    void draw_text(const engine::DrawList& list, const engine::DrawItem& item);
    TextTexture* text_texture(const engine::TextRun& run, const TextKey& key);
    void drop_unused_texts();

    SDL_Renderer* _renderer;
    engine::SpriteCatalogue& _catalogue;
    std::unique_ptr<SdlTextSetter> _text_setter;
    bool _present;
    std::unique_ptr<SdlAtlasPages> _atlas;
    std::vector<SDL_Texture*> _pages;  // by page number; 0 is the shapes page; null until made
    std::vector<bool> _page_tried;     // by page number: made, or found missing
    std::vector<int64_t> _last_drawn;  // by page number: the frame that last drew it
    std::vector<int> _new_pages;       // the pages the frame being drawn makes
    std::future<void> _text_opening;   // SDL_ttf, opened in the background after the first frame
    std::map<TextKey, TextTexture> _texts;
    struct Batch;
    std::unique_ptr<Batch> _batch;
    int64_t _frame = 0;
    int _draw_calls = 0;
    int _texts_rendered = 0;
};

}  // namespace backends
