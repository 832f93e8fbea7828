#pragma once
// The lines of the tools' --help that name table offsets, written from the
// core's table of known versions and its default offset, so that the help
// never tells another offset than the editor uses.

#include <cstddef>
#include <string>

namespace qm::cli {

// "file offset of menu 0 (default 2975600)".
[[nodiscard]] std::string OffsetOptionText();

// The known versions, one a line, each line indented by indent spaces:
//   Known offsets: 2975600 (Ver. 1.0 Orig, 4103635 bytes),
//   2975088 (Ver. 1.0 Crack, 3088896 bytes),
//   2975560 (Ver. 1.1 Orig, 4517331 bytes).
[[nodiscard]] std::string KnownOffsetLines(std::size_t indent);

} // namespace qm::cli
