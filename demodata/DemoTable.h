#pragma once
// The demo's menu table: 33 invented menus built the way the game's own
// table is (core/layout follows the game's drawing): the start menu at 29,
// the options at 27 and the pause menu at 32; most rows stored at X 0, Y 0
// below a first row; seven pages with Parent Menu 33, "no page", whose back
// goes to the start or the pause menu; Unknown values that name the row of
// the parent menu to select on the way back; question pages with a Label in
// slot 1; load, delete and save pages of save-slot rows; option pages with
// values and sliders; menus 21 and 30 drawn by screens of their own. Every
// key here was made up for this project.

#include "format/MenuFormat.h"

#include <cstdint>

namespace qm::demo {

// The size of the "Ver. 1.0 Orig" executable, with the table at its offset.
constexpr std::uint64_t kDemoExeSize = 4103635;
constexpr std::uint32_t kDemoMenuOffset = kDefaultMenuOffset;

// The 33 menus.
[[nodiscard]] MenuTableRecords DemoTable();

} // namespace qm::demo
