#pragma once
// One thing the game draws on a menu's screen: a line of the title, of the
// Label's paragraph or of a row, a row's value or slider, or the logo. Each
// has its box on the screen and, for a text, every character drawn.

#include "base/TextKey.h"
#include "layout/GameFont.h"
#include "layout/ScreenGeometry.h"
#include "layout/TextLines.h"

#include <string>
#include <vector>

namespace qm {

enum class ShapePart {
    Title,  // a line of the menu's title
    Label,  // a line of the paragraph of the Label in slot 1
    Item,   // a line of a row's text
    Value,  // the current value beside an option row
    Slider, // the slider of a volume or distance row
    Logo,   // the game's logo, over everything on every page
};

struct DrawnShape {
    ShapePart part = ShapePart::Item;
    int slot = -1; // the row's slot (0-based); -1 for the title and the logo
    int line = 0;  // the line of a text (1-based); 0 for a slider and the logo
    TextKey key;   // the key of the title or of the row it belongs to; none for the logo
    GameFace face = GameFace::Heading;
    LayoutBox box;                           // without the shadow
    std::string text;                        // what is drawn, Windows-1252; empty for a slider and the logo
    std::vector<PlacedCharacter> characters; // with their places
    // Where the dark copy drawn under it lies, relative to it; 0, 0 for none.
    double shadowX = 0.0;
    double shadowY = 0.0;

    [[nodiscard]] bool IsText() const { return part != ShapePart::Slider && part != ShapePart::Logo; }
};

} // namespace qm
