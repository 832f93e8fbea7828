#pragma once
// A menu laid out as the game draws it on its screen of 640 x 448 units:
// the title at the top right, the paragraph of a Label in slot 1, each row
// at its place (RowPlaces.h) in the heading font, save-slot rows in the
// standard font, the values and sliders beside the option rows, and the
// logo over everything. Menus 21 and 30 are drawn by screens of their own
// and are not laid out. The texts come from a lookup; nothing here measures
// with a font of the system.

#include "format/MenuFormat.h"
#include "layout/DrawnShape.h"
#include "layout/LayoutTexts.h"
#include "layout/RowPlaces.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// Menus 21 (player setup) and 30 (key bindings).
[[nodiscard]] bool HasScreenOfItsOwn(int menu);

// What the game draws for a slot.
enum class RowDrawing {
    Empty,         // a slot the editor does not list: nothing
    Drawn,         // its text, at its place
    Paragraph,     // a Label in slot 1: the menu's paragraph
    HiddenLabel,   // a Label in another slot: nothing
    NoText,        // the text file lacks its key: nothing, where a text was meant
    NothingToDraw, // its text has no character to draw (or a save slot's text is missing)
    OwnScreen,     // a row of menu 21 or 30: not at its X and Y
};

struct RowLayout {
    TextKey key; // the row's own key
    RowPlace place;
    RowDrawing drawing = RowDrawing::Empty;
    bool saveSlot = false; // Function Parameter 2..9: the save slot's text in the standard font
};

struct MenuLayout {
    int menu = 0;
    bool ownScreen = false;
    bool paragraph = false; // slot 1 holds a Label
    // Everything drawn, in the order the game draws it: the title, the
    // paragraph, the rows in slot order each with its value or slider, the logo.
    std::vector<DrawnShape> shapes;
    // For a row the game draws nothing for though it is meant to show
    // (NoText, NothingToDraw): its key in brackets, set where its text would
    // stand, so that the preview can show and take it. Not drawn by the game.
    std::vector<DrawnShape> standIns;
    std::array<RowLayout, kItemSlots> rows{};
};

// Menu number menu with this record, its texts from texts.
[[nodiscard]] MenuLayout LayOutMenu(int menu, const MenuScreenRecord& record, const LayoutTexts& texts);

// The box that holds every shape of the part of slot (its lines), or of the
// stand-in of slot; an empty box when there is none.
[[nodiscard]] LayoutBox PartBox(const std::vector<DrawnShape>& shapes, ShapePart part, int slot);

// What the value of an option row shows for the function: a stand-in text
// (for the screen mode and the audio hardware) or the key of its text. On
// and off options take the wider of their two texts. Nothing for a function
// that shows no value.
[[nodiscard]] std::optional<std::string> ValueText(std::uint16_t function, const LayoutTexts& texts);

// The fixed top of the slider of the function, or nothing for a function without one.
[[nodiscard]] std::optional<double> SliderTop(std::uint16_t function);

} // namespace qm
