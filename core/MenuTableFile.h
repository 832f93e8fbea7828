#pragma once
// The menu table as it lies in an open executable file.

#include "FileSystem.h"
#include "MenuFormat.h"

#include <cstdint>

namespace qm {

// Throws FileError unless all 33 records at menuOffset lie inside the file;
// returns the file's size.
std::uint64_t RequireWholeTable(BinaryFile& exe, std::uint32_t menuOffset);

// Record n as it lies in the file; throws FileError when it cannot be read whole.
[[nodiscard]] MenuScreenRecord ReadMenuRecord(BinaryFile& exe, std::uint32_t menuOffset, int n);

} // namespace qm
