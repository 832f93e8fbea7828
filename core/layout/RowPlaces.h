#pragma once
// Where the game puts each row of a menu. Most rows of the game's own menus
// are stored at X 0, Y 0: such a row stands 29 units below the row before,
// at its X; the first row (or the second, when the first is a Label, whose
// paragraph has a place of its own) starts at 320, 100 instead; a slot 1
// whose function is Label counts so whether or not it has a key. The rule
// chains down the slots in slot order, through slots that are not drawn.
// A row with only one of X and Y at 0 stands where its fields say.

#include "format/MenuFormat.h"

#include <array>

namespace qm {

// The place where the chain starts, and the step down from the row before.
constexpr int kStartPlaceX = 320;
constexpr int kStartPlaceY = 100;
constexpr int kRowStep = 29;

// The function of a Label: its text is a paragraph in slot 1, nothing elsewhere.
constexpr std::uint16_t kLabelFunction = 1;

struct RowPlace {
    enum class Rule {
        Stored,          // at its own X and Y
        StartPlace,      // X 0, Y 0 in the first row: 320, 100
        BelowItemBefore, // X 0, Y 0: 29 below the row before
    };

    int x = 0;
    int y = 0; // the top of its text
    Rule rule = Rule::Stored;
};

using ItemSlots = std::array<MenuItemRecord, kItemSlots>;

// Whether slot 1 holds a Label, drawn as the menu's paragraph.
[[nodiscard]] bool HasParagraph(const ItemSlots& items);

// The place of every slot, in slot order.
[[nodiscard]] std::array<RowPlace, kItemSlots> PlaceRows(const ItemSlots& items);

} // namespace qm
