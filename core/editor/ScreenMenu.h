#pragma once
// The menu on screen as one value that the editor owns and the window only
// shows: the title key chosen, the Parent Menu and Unknown texts exactly as
// typed (a text that is no number yet included), the item slots of the
// editor's copy, the selected item, and the item fields with the edits that
// Apply has not stored. The window reports every change the user makes to a
// control (EditorState::ControlEdited), and the editor puts every change of
// its own on screen; Save Menu, Undo, the comparison with the original and
// the leave question read this value alone, through the one parse below.

#include "base/TextKey.h"
#include "editor/MenuState.h"
#include "format/MenuFormat.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qm {

// The fields of the selected item as the window shows them.
struct ItemFields {
    TextKey key;       // the key of keyLine
    int keyLine = -1;  // the line chosen in the item key list; -1 for none
    int function = -1; // the line chosen in the function list; -1 for none
    std::string parameter;
    std::string targetMenu;
    std::string x;
    std::string y;
    int alignment = -1; // the line chosen in the alignment list; -1 for none

    // The fields that show slot: its key on keyLine (-1 when the key index
    // lacks it), numbers in decimal, a code the lists cannot show as -1.
    [[nodiscard]] static ItemFields Of(const MenuItemRecord& slot, int keyLine);

    friend bool operator==(const ItemFields& a, const ItemFields& b);
    friend bool operator!=(const ItemFields& a, const ItemFields& b) { return !(a == b); }
};

struct ScreenMenu {
    // The title key, the header texts, the slots and the selection: what an
    // undo step puts back.
    MenuState menu;
    ItemFields fields;
    // The slot whose fields were put on screen last (the item list may have
    // no selection).
    int fieldsSlot = 0;
    // The item fields hold edits that Apply has not stored (Apply is enabled).
    bool fieldsEdited = false;
};

// The header on screen as a record takes it: each field that holds what the
// record stores, nullopt where it does not (no title key chosen, a text that
// is no number). Save Menu needs all three; the comparison takes the others
// from the header copy.
struct HeaderOnScreen {
    std::optional<TextKey> titleKey;
    std::optional<std::int8_t> parentMenu;
    std::optional<std::int8_t> unknownByte;

    // The header with what is on screen where it holds it, and fallback's field elsewhere.
    [[nodiscard]] MenuHeader Or(const MenuHeader& fallback) const;
};

[[nodiscard]] HeaderOnScreen ParseHeader(const MenuState& menu);

// Stores the item fields into target one after the other, in the order of
// the window, and returns false at the first field that cannot be taken
// (no key chosen, a text that is no number), leaving the fields before it
// stored. A list without a selection keeps fallback's value for its field,
// so that a code the lists cannot show is not changed behind the user's back.
[[nodiscard]] bool StoreItemFields(const ItemFields& fields, MenuItemRecord& target, const MenuItemRecord& fallback);

} // namespace qm
