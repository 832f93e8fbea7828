#pragma once
// Signs, found when the executable is opened, that the table offset does not
// fit it: the file has the size of a known version whose table lies at
// another offset, or the 33 records there do not look like menu records.
// Whatever lies at the offset is still taken as the table; these only warn.

#include "format/MenuFormat.h"

#include <array>
#include <cstdint>
#include <string>

namespace qm {

struct ExecutableVersion {
    const char* name; // as the Change Offset prompt names it
    std::uint32_t menuOffset;
    std::uint64_t fileSize;
};

// Ver. 1.0 Orig, Ver. 1.0 Crack and Ver. 1.1 Orig.
[[nodiscard]] const std::array<ExecutableVersion, 3>& KnownVersions();

// Whether key holds text as a menu table's keys do: up to 8 printable ASCII
// characters, then nothing but NUL bytes. A key of 8 NUL bytes holds none.
[[nodiscard]] bool IsKeyText(const TextKey& key);

// What makes record unlike a menu record, as the end of a sentence ("its
// parent menu is 117"), or empty when it looks like one: its title key must
// be text or empty, its parent menu -1 to 33 (the game's own values: -1 for
// no way back, 33 for "no page"), and the key of each item the editor lists
// must be text. Nothing else is looked at: modders store values the game
// does not.
[[nodiscard]] std::string RecordOddity(const MenuScreenRecord& record);

// The warning to show after the open of a file of fileSize bytes whose table
// was read at menuOffset, or empty when nothing speaks against the offset.
[[nodiscard]] std::string OffsetWarning(std::uint64_t fileSize, std::uint32_t menuOffset,
                                        const MenuTableRecords& table);

} // namespace qm
