#pragma once
// A text set on the screen as the game sets it: measured with the widths of
// its font at a scale, broken at spaces into lines when it does not fit the
// width of a line, every line but the last stretched to that width, and
// each line placed at x by its anchor. What comes out is every character
// drawn with its place, so that whoever paints needs no font metrics.

#include "layout/GameFont.h"
#include "layout/ScreenGeometry.h"

#include <string>
#include <vector>

namespace qm {

// A face at a scale: across multiplies the widths, down the heights.
struct TextStyle {
    GameFace face = GameFace::Heading;
    double across = 1.0;
    double down = 1.0;

    [[nodiscard]] double LineHeight() const { return kFaceLineHeight * down; }
    [[nodiscard]] double LineSpacing() const { return kFaceLineSpacing * down; }
};

// How the lines sit at x: starting at it, ending at it, or centred on it.
enum class TextAnchor { Start, End, Centre };

// One character as drawn: the character itself (its capital in the heading
// font), from left across width units.
struct PlacedCharacter {
    char character = ' ';
    double left = 0.0;
    double width = 0.0;
};

struct TextLine {
    std::string text;                        // the characters drawn, spaces included
    LayoutBox box;                           // from the line's top, one line tall, as wide as the line is set
    std::vector<PlacedCharacter> characters; // without the spaces
};

// The width of text on one line at the style's scale across, tokens left out.
[[nodiscard]] double TextWidth(const std::string& text, const TextStyle& style);

// The lines of text, the first one's top at top, each lineWidth wide at
// most where a space allows a break, placed at x by anchor. A word wider
// than lineWidth stands on a line of its own. Lines without a character
// to draw are left out; an empty text has none.
[[nodiscard]] std::vector<TextLine> SetText(const std::string& text, const TextStyle& style, double x, double top,
                                            TextAnchor anchor, double lineWidth);

} // namespace qm
