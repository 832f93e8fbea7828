#pragma once
// Reads the text form of a menu patch, strictly: whatever is not the format
// is refused with the number of its line and what was expected there, and
// nothing of it is used. The format:
//
//   Quillmark menu patch 1
//   executable-size 4103635
//   table-offset 2975600
//   # Menu 07 QCONTROL, item 3 (QFRRET): Target Menu 12 -> 15
//   menu 7
//   - <the 226 bytes of record 7 before, as 452 hexadecimal digits>
//   + <the 226 bytes of record 7 after>
//
// UTF-8 text; lines end in LF, or CR LF; the last line may lack its line
// end. After the first line, a line that begins with '#' and an empty line
// are comments, wherever they stand. The keywords, '-' and '+' are followed
// by exactly one space and nothing trails the value. Numbers are decimal
// digits without sign or leading zero; hexadecimal digits may be of either
// case. The table at table-offset must lie inside executable-size bytes.
// The blocks come in increasing menu order (0 to 32), each menu at most
// once, at least one and at most 33, and a block's two records differ.
// Refused too: a byte order mark, bytes that are not UTF-8, a line of more
// than kMaxPatchLine bytes and a file of more than kMaxPatchSize bytes.

#include "files/FileSystem.h"
#include "patches/MenuPatch.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qm {

// A patch that breaks the format. what() is "line N: " and what is wrong
// there, as a sentence; without the line number for a file that is too large.
class PatchFormatError : public std::runtime_error {
public:
    PatchFormatError(std::size_t line, const std::string& message);
    // The line, counted from 1; 0 when the file as a whole is refused.
    [[nodiscard]] std::size_t Line() const { return line_; }

private:
    std::size_t line_;
};

// The patch that text holds. Throws PatchFormatError.
[[nodiscard]] MenuPatch ParseMenuPatch(std::string_view text);

// The patch in the file at path, read whole only when it is at most
// kMaxPatchSize bytes. Throws FileError when the file cannot be read,
// PatchFormatError when it is too large or malformed.
[[nodiscard]] MenuPatch ReadMenuPatch(FileSystem& fs, const std::string& path);

} // namespace qm
