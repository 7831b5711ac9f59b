#include "backends/sdl/sdl_text_setter.h"

#include <SDL2/SDL.h>

#include "backends/sdl/sdl_libraries.h"
#include "engine/core/log.h"

namespace backends {

namespace {

constexpr char32_t NOT_UTF8 = 0xFFFD;

// The code point starting at text[i], advancing i past it; NOT_UTF8 for bytes that start none.
char32_t next_code_point(std::string_view text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07;
    } else {
        ++i;
        return NOT_UTF8;
    }
    if (i + extra >= text.size()) {
        i = text.size();
        return NOT_UTF8;
    }
    for (size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return NOT_UTF8;
        }
        c = (c << 6) | (next & 0x3F);
    }
    i += extra + 1;
    return c;
}

}  // namespace

SdlTextSetter::SdlTextSetter(std::filesystem::path font_file) : _font_file(std::move(font_file)) {}

SdlTextSetter::~SdlTextSetter() {
    std::string unused;
    if (const TextLibrary* text = _fonts.empty() ? nullptr : text_library(unused))
        for (auto& [size, f] : _fonts) text->TTF_CloseFont(f);
}

bool SdlTextSetter::usable(int pixel_size) { return font(pixel_size) != nullptr; }

engine::TextLayout SdlTextSetter::layout(const engine::TextRun& run, int box_width, int box_height) {
    if (!font(run.pixel_size)) return {};
    return engine::fit_text(run.text, run.pixel_size, run.min_pixel_size, run.wrap, box_width, box_height, *this);
}

SDL_Surface* SdlTextSetter::render(const engine::TextLayout& layout) {
    TTF_Font* f = layout.lines.empty() ? nullptr : font(layout.pixel_size);
    if (!f) return nullptr;
    std::string joined;
    for (size_t n = 0; n < layout.lines.size(); ++n) {
        if (n > 0) joined += '\n';
        joined += layout.lines[n];
    }
    std::string unused;
    const TextLibrary& text = *text_library(unused);  // there is a font
    text.TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
    // A wrap length of 0 breaks only at the line breaks the layout put in.
    return text.TTF_RenderUTF8_Blended_Wrapped(f, joined.c_str(), SDL_Color{255, 255, 255, 255}, 0);
}

char32_t SdlTextSetter::missing_glyph(std::string_view text) {
    TTF_Font* f = font(16);
    if (!f) return NOT_UTF8;
    std::string unused;
    const TextLibrary& library = *text_library(unused);
    for (size_t i = 0; i < text.size();) {
        const char32_t c = next_code_point(text, i);
        if (c == NOT_UTF8) return c;
        if (c != '\n' && !library.TTF_GlyphIsProvided32(f, static_cast<Uint32>(c))) return c;
    }
    return 0;
}

int SdlTextSetter::line_width(std::string_view line, int pixel_size) {
    TTF_Font* f = font(pixel_size);
    int width = 0, height = 0;
    std::string unused;
    if (!f || line.empty()) return 0;
    const std::string text(line);
    if (text_library(unused)->TTF_SizeUTF8(f, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

int SdlTextSetter::lines_height(int lines, int pixel_size) {
    TTF_Font* f = font(pixel_size);
    if (!f || lines <= 0) return 0;
    std::string unused;
    const TextLibrary& text = *text_library(unused);
    // As SDL_ttf stacks wrapped lines: a line skip apart, the last one a whole font high.
    return (lines - 1) * text.TTF_FontLineSkip(f) + text.TTF_FontHeight(f);
}

TTF_Font* SdlTextSetter::font(int pixel_size) {
    if (auto it = _fonts.find(pixel_size); it != _fonts.end()) return it->second;
    if (_failed) return nullptr;
    std::string error;
    const TextLibrary* text = text_library(error);
    if (!text) {
        engine::log::error("text: " + error + "; no text is drawn");
        _failed = true;
        return nullptr;
    }
    TTF_Font* f = text->TTF_OpenFont(_font_file.string().c_str(), pixel_size);
    if (!f) {
        engine::log::error("font " + _font_file.string() + ": " + SDL_GetError() + "; no text is drawn");
        _failed = true;
        return nullptr;
    }
    return _fonts.emplace(pixel_size, f).first->second;
}

}  // namespace backends
