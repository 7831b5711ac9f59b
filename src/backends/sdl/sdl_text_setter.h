#pragma once
// SdlTextSetter: text runs set in the packaged font through SDL_ttf. It picks the size a run fits its
// rectangle at (engine/ui/text_layout.h), breaks the run into lines there, and renders those lines; it
// also tells whether the font has a glyph for every character of a text. Fonts open once per pixel size.
// A font library or font file that cannot be opened is logged once; nothing is set after that.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include <SDL2/SDL_ttf.h>

#include "engine/render/draw_list.h"
#include "engine/ui/text_layout.h"

namespace backends {

class SdlTextSetter final : private engine::TextMeasure {
public:
    explicit SdlTextSetter(std::filesystem::path font_file);
    ~SdlTextSetter() override;
    SdlTextSetter(const SdlTextSetter&) = delete;
    SdlTextSetter& operator=(const SdlTextSetter&) = delete;

    // Whether the font opens (at `pixel_size`).
    bool usable(int pixel_size = 16);
    // `run` set in a box of `box_width` x `box_height` pixels; an empty layout when the font is missing.
    engine::TextLayout layout(const engine::TextRun& run, int box_width, int box_height);
    // The lines of `layout`, one under another and centred, white on transparent (the caller frees the
    // surface); nullptr when the font is missing.
    SDL_Surface* render(const engine::TextLayout& layout);
    // The first character of the UTF-8 `text` the font has no glyph for (U+FFFD for bytes that are not
    // UTF-8); 0 when it has them all. Line breaks need none.
    char32_t missing_glyph(std::string_view text);

private:
    int line_width(std::string_view line, int pixel_size) override;
    int lines_height(int lines, int pixel_size) override;
    TTF_Font* font(int pixel_size);

    std::filesystem::path _font_file;
    std::map<int, TTF_Font*> _fonts;
    bool _failed = false;
};

}  // namespace backends
