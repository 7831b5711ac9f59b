#include "engine/ui/text_layout.h"

#include <algorithm>

namespace engine {

namespace {

TextLayout set_at(std::string_view text, int pixel_size, bool wrap, int box_width, int box_height,
                  TextMeasure& measure) {
    TextLayout layout;
    layout.pixel_size = pixel_size;
    layout.lines = break_lines(text, box_width, pixel_size, wrap, measure);
    for (const std::string& line : layout.lines)
        layout.width = std::max(layout.width, measure.line_width(line, pixel_size));
    layout.height = measure.lines_height(static_cast<int>(layout.lines.size()), pixel_size);
    layout.fits = layout.width <= box_width && layout.height <= box_height;
    return layout;
}

}  // namespace

std::vector<std::string> break_lines(std::string_view text, int max_width, int pixel_size, bool wrap,
                                     TextMeasure& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        const std::string_view paragraph = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!wrap) {
            lines.emplace_back(paragraph);
        } else {
            std::string line;
            bool first = true;
            size_t word_start = 0;
            while (word_start <= paragraph.size()) {
                const size_t space = std::min(paragraph.find(' ', word_start), paragraph.size());
                const std::string_view word = paragraph.substr(word_start, space - word_start);
                word_start = space + 1;
                if (word.empty() && !first) continue;  // runs of spaces break as one
                if (first) {
                    line = word;
                    first = false;
                    continue;
                }
                std::string longer = line + " ";
                longer += word;
                if (measure.line_width(longer, pixel_size) <= max_width) {
                    line = std::move(longer);
                } else {
                    lines.push_back(std::move(line));
                    line = word;
                }
            }
            lines.push_back(std::move(line));
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

TextLayout fit_text(std::string_view text, int pixel_size, int min_pixel_size, bool wrap, int box_width, int box_height,
                    TextMeasure& measure) {
    const int high = std::max(1, pixel_size);
    const int low = min_pixel_size > 0 ? std::min(min_pixel_size, high) : high;
    TextLayout best = set_at(text, high, wrap, box_width, box_height, measure);
    if (best.fits || low == high) return best;
    TextLayout floor = set_at(text, low, wrap, box_width, box_height, measure);
    if (!floor.fits) return floor;
    // Fits at `lo`, not at `hi`: the largest size that fits lies in between.
    int lo = low, hi = high;
    best = std::move(floor);
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        TextLayout at_mid = set_at(text, mid, wrap, box_width, box_height, measure);
        if (at_mid.fits) {
            lo = mid;
            best = std::move(at_mid);
        } else {
            hi = mid;
        }
    }
    return best;
}

}  // namespace engine
