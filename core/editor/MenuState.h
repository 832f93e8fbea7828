#pragma once
// The menu on screen as the window shows it, as one value: what an undo step
// puts back. The title key choice and the Parent Menu and Unknown texts live
// in the window's controls until Save Menu takes them, so they are held as
// shown (a Parent Menu text that is no number yet included); the item slots
// are the editor's copy.

#include "base/TextKey.h"
#include "format/MenuFormat.h"

#include <array>
#include <string>

namespace qm {

struct MenuState {
    // The title key shown: the key of the line chosen in the menu key list,
    // or the header's key when no line is chosen (a key the GXT file lacks).
    TextKey titleKey;
    // The line of the menu key list that shows titleKey; -1 lets the editor
    // take the first line that holds it (none when the key index lacks it).
    int titleKeyLine = -1;
    std::string parentMenuText;
    std::string unknownText;
    std::array<MenuItemRecord, kItemSlots> items{};
    // The position selected in the item list; -1 for none.
    int selectedItem = 0;

    // The record as the editor shows it when it reads it from the file:
    // numbers in decimal, the first item selected.
    [[nodiscard]] static MenuState FromRecord(const MenuScreenRecord& record);

    // The title key, Parent Menu and Unknown are the same: no header edit
    // lies between the two states. The title key's line is no part of the
    // header: it is where the key index in use holds the key, and another
    // language's index holds it elsewhere.
    [[nodiscard]] bool SameHeaderAs(const MenuState& other) const;

    friend bool operator==(const MenuState& a, const MenuState& b);
    friend bool operator!=(const MenuState& a, const MenuState& b) { return !(a == b); }
};

} // namespace qm
