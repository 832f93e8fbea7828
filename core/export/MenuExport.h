#pragma once
// The menu table as a readable text file, CR LF line ends. One function for
// the window's File > Save as Text and the command-line exporter.

#include "base/TextKey.h"
#include "files/FileSystem.h"
#include "format/MenuFormat.h"

#include <cstdint>
#include <functional>
#include <string>

namespace qm {

struct ExportInput {
    std::string exePath; // written after "Menu of "
    std::string gxtPath; // only its file name part is written
    std::uint32_t menuOffset = 0;
    std::function<std::string(const TextKey&)> textOf; // the text shown for a key
};

// The whole export text of a table read with ReadMenuTable.
[[nodiscard]] std::string BuildMenuExport(const MenuTableBytes& table, const ExportInput& input);
// Reads the table from exe (ReadMenuTable) and returns the whole export
// text. A table that does not lie wholly inside the file throws FileError.
[[nodiscard]] std::string BuildMenuExport(BinaryFile& exe, const ExportInput& input);

} // namespace qm
