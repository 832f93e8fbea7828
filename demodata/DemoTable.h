#pragma once
// The demo's menu table: 33 invented but plausible front-end menus, with the
// size and table offset of the executable that holds them. Every key here was
// made up for this project.

#include "format/MenuFormat.h"

#include <cstdint>

namespace qm::demo {

// The size of the "Ver. 1.0 Orig" executable, with the table at its offset.
constexpr std::uint64_t kDemoExeSize = 4103635;
constexpr std::uint32_t kDemoMenuOffset = kDefaultMenuOffset;

// The 33 menus. Their parents form one tree rooted at menu 0.
[[nodiscard]] MenuTableRecords DemoTable();

} // namespace qm::demo
