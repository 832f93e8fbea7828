/*
 * Builds a MenuState from a menu record and compares two states, by header alone or as a whole.
 */
#include "editor/MenuState.h"

#include "base/IntegerConversion.h"

namespace qm {

MenuState MenuState::FromRecord(const MenuScreenRecord& record)
{
    MenuState state;
    // titleKeyLine stays at -1, so PutOnScreen looks the line up by key.
    state.titleKey = record.header.textKey;
    state.parentMenuText = ToDecimal(int{record.header.parentMenu});
    state.unknownText = ToDecimal(int{record.header.unknownByte});
    state.items = record.items;
    state.selectedItem = 0;
    return state;
}

bool MenuState::SameHeaderAs(const MenuState& other) const
{
    // Texts are compared as shown: "07" and "7" differ, though both mean seven.
    return titleKey == other.titleKey && parentMenuText == other.parentMenuText && unknownText == other.unknownText;
}

bool operator==(const MenuState& a, const MenuState& b)
{
    return a.SameHeaderAs(b) && a.titleKeyLine == b.titleKeyLine && a.items == b.items &&
           a.selectedItem == b.selectedItem;
}

} // namespace qm
