#pragma once
// The bytes of a stand-in for the game executable: a file of a given size
// filled with a deterministic byte pattern, with the menu table at an offset.

#include "format/MenuFormat.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qm::demo {

// The filler byte at a file position outside the table.
[[nodiscard]] std::uint8_t StandInFillerByte(std::uint64_t position);

// The 33 records as they lie in the file, 7458 bytes.
[[nodiscard]] std::string TableBytes(const MenuTableRecords& table);

// fileSize bytes of filler with table written at menuOffset; table bytes
// that would lie beyond fileSize are left out. An empty table leaves the
// whole file filler.
[[nodiscard]] std::string StandInExeBytes(std::uint64_t fileSize, std::uint32_t menuOffset, std::string_view table);

} // namespace qm::demo
