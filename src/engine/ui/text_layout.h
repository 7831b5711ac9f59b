#pragma once
// Setting a label's text in its rectangle: the largest font size, from the label's own down to its floor,
// at which the text (broken into lines at spaces where the label wraps) fits the rectangle. The font is
// behind TextMeasure, so the rule is the same whatever draws the glyphs.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A font's metrics at a pixel size.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // The width in pixels of one line of UTF-8 text.
    virtual int line_width(std::string_view line, int pixel_size) = 0;
    // The height in pixels of `lines` lines set one under another.
    virtual int lines_height(int lines, int pixel_size) = 0;
};

struct TextLayout {
    int pixel_size = 0;
    std::vector<std::string> lines;
    int width = 0;   // the widest line
    int height = 0;  // all the lines
    bool fits = false;
};

// `text` in lines no wider than `max_width` where it can be: broken at spaces (a word wider than that keeps
// a line of its own) and at its own line breaks; with `wrap` false, only at its own line breaks.
std::vector<std::string> break_lines(std::string_view text, int max_width, int pixel_size, bool wrap,
                                     TextMeasure& measure);

// `text` set in a box of `box_width` x `box_height` pixels at the largest size from `pixel_size` down to
// `min_pixel_size` at which it fits; at `min_pixel_size`, with `fits` false, when it fits at none. A floor
// of 0, or one above the size, keeps the text at its size.
TextLayout fit_text(std::string_view text, int pixel_size, int min_pixel_size, bool wrap, int box_width, int box_height,
                    TextMeasure& measure);

}  // namespace engine
