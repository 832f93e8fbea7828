#pragma once
// The original to compare the open executable with: a copy of the game as
// it was before the edits. By default that is the backup the first save
// made beside the executable; the user may pick any other copy. The
// original is only ever read.

#include "files/FileSystem.h"
#include "format/MenuFormat.h"

#include <cstdint>
#include <string>

namespace qm {

// Reads the menu table at menuOffset of the file at path as an original of
// an executable of exeSize bytes. Throws FileError, with a sentence that
// names the file and says why, when the file cannot be read, when its size
// is not exeSize, or when the 33 records at menuOffset do not look like a
// menu table (RecordOddity, or not one title key in all of them). Reads the
// file's size and the table's 7458 bytes, nothing else.
[[nodiscard]] MenuTableBytes ReadOriginalTable(FileSystem& fs, const std::string& path, std::uint64_t exeSize,
                                               std::uint32_t menuOffset);

} // namespace qm
