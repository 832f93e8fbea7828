#pragma once
// The font of every control: "MS Sans Serif" 8 pt where the system has it,
// otherwise a sans-serif of similar width with characters 11 pixels high.

#include <QFont>

namespace qm {

[[nodiscard]] QFont WindowFont();

// The font of the menu list and of the two key lists, which are too narrow
// for an eight-letter key in capitals (after a two-digit number in the menu
// list) set in the wider stand-ins: the window font, narrowed unless it is
// "MS Sans Serif" itself.
[[nodiscard]] QFont MenuListFont(const QFont& windowFont);

} // namespace qm
