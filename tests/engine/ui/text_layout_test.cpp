// Setting a text in its rectangle with a font of fixed-width letters: it shrinks to the largest size that
// fits, breaks at spaces where the label wraps (and only at its own line breaks where it does not), and
// says so when even the floor does not fit.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/text_layout.h"

namespace {

// Every character half the pixel size wide; lines the pixel size high.
class HalfWidthLetters final : public engine::TextMeasure {
public:
    int line_width(std::string_view line, int pixel_size) override {
        return static_cast<int>(line.size()) * pixel_size / 2;
    }
    int lines_height(int lines, int pixel_size) override { return lines * pixel_size; }
};

TEST(TextLayoutTest, ATextShrinksToTheLargestSizeThatFitsAndWrapsAtSpaces) {
    HalfWidthLetters font;
    struct Case {
        const char* what;
        std::string text;
        int size, floor;
        bool wrap;
        int box_width, box_height;
        int expected_size;
        std::vector<std::string> lines;
        bool fits;
    };
    const std::vector<Case> cases{
        {"fits as it is", "Accept", 20, 12, true, 100, 30, 20, {"Accept"}, true},
        {"wraps before it shrinks", "Leave now please", 20, 12, true, 100, 60, 20, {"Leave now", "please"}, true},
        // At 20 the word takes 200 of 100 pixels; it would fit at 10, below the floor.
        {"a long word at the floor",
         "Datenschutzerklarung",
         20,
         12,
         true,
         100,
         60,
         12,
         {"Datenschutzerklarung"},
         false},
        {"a long word shrinks", "Nutzungsbedingungen", 20, 8, true, 100, 60, 10, {"Nutzungsbedingungen"}, true},
        // Two lines are too high for 25 pixels above size 12; at 12 the one line is 96 wide.
        {"too high to wrap: shrinks", "Terms of use now", 20, 10, true, 100, 25, 12, {"Terms of use now"}, true},
        {"no wrapping: shrinks on one line", "Leave now please", 20, 8, false, 100, 60, 12, {"Leave now please"}, true},
        {"its own line breaks stay", "Yes\nNo", 20, 10, false, 100, 60, 20, {"Yes", "No"}, true},
        {"no floor: keeps its size", "Leave now please", 20, 0, false, 100, 60, 20, {"Leave now please"}, false},
        {"runs of spaces break as one", "a  b", 20, 20, true, 10, 60, 20, {"a", "b"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::TextLayout layout =
            engine::fit_text(c.text, c.size, c.floor, c.wrap, c.box_width, c.box_height, font);
        EXPECT_EQ(layout.pixel_size, c.expected_size);
        EXPECT_EQ(layout.lines, c.lines);
        EXPECT_EQ(layout.fits, c.fits);
        if (layout.fits) {
            EXPECT_LE(layout.width, c.box_width);
            EXPECT_LE(layout.height, c.box_height);
        }
    }
}

}  // namespace
