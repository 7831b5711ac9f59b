#pragma once
// An interface text label. With rich text on, the text may carry size markup ("<size=23>x</size>"),
// which the drawing side interprets. Text too large for the label's rectangle is set smaller, down to the
// label's floor size, and broken into lines at spaces where the label wraps (see text_layout.h).
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

// Where text sits inside its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    const std::string& text() const { return _text; }
    void set_text(std::string text) { _text = std::move(text); }
    // The font's name in the packaged art; empty uses the default font.
    const std::string& font() const { return _font; }
    void set_font(std::string font) { _font = std::move(font); }
    int font_size() const { return _font_size; }
    void set_font_size(int size) { _font_size = size; }
    // The smallest size the text may shrink to; 0 (or anything above the font size): it keeps its size.
    int min_font_size() const { return _min_font_size; }
    void set_min_font_size(int size) { _min_font_size = size; }
    // Whether the text may break into lines at its spaces; without, it breaks only at its own line breaks.
    bool wrap() const { return _wrap; }
    void set_wrap(bool wrap) { _wrap = wrap; }
    TextAnchor alignment() const { return _alignment; }
    void set_alignment(TextAnchor anchor) { _alignment = anchor; }
    bool rich_text() const { return _rich_text; }
    void set_rich_text(bool rich) { _rich_text = rich; }

private:
    std::string _text;
    std::string _font;
    int _font_size = 14;
    int _min_font_size = 0;
    bool _wrap = true;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _rich_text = true;
};

}  // namespace engine
