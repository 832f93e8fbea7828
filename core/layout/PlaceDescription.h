#pragma once
// What the preview says of where a row stands: its name, its place on the
// screen and its alignment, and how the game came to put it there.

#include "format/MenuFormat.h"
#include "layout/MenuLayout.h"

#include <string>

namespace qm {

// For the row of slot, drawn with item's fields (its typed place) and laid
// out as row:
//   "Item 3 (QOPTS) at 320, 228, Auto, centred"
//   "X 0, Y 0: placed 29 below item 2"            (on a line of its own)
// A Label in slot 1 is named as the menu's paragraph; a save-slot row says
// which text it shows.
[[nodiscard]] std::string DescribePlace(int slot, const MenuItemRecord& item, const RowLayout& row);

} // namespace qm
