#pragma once
// The file dialogs of the editor's commands; nullopt on Cancel. Each
// remembers its last choice. Paths are UTF-8.

#include <optional>
#include <string>

namespace qm {

class FileChoosers {
public:
    virtual ~FileChoosers() = default;

    [[nodiscard]] virtual std::optional<std::string> ChooseExecutable() = 0; // open
    [[nodiscard]] virtual std::optional<std::string> ChooseExportFile() = 0; // save
    // open2; preset is the file to preselect, or empty to keep the last choice.
    [[nodiscard]] virtual std::optional<std::string> ChooseTextFile(const std::string& preset) = 0;
    // The dialogs of files that go with the open executable open in folder,
    // its folder (or where the user chose last for it).
    // The original to compare with (File > Compare With...), an open dialog.
    [[nodiscard]] virtual std::optional<std::string> ChooseOriginal(const std::string& folder) = 0;
    // The menu patch to write (File > Export Changes...), a save dialog.
    [[nodiscard]] virtual std::optional<std::string> ChooseExportPatch(const std::string& folder) = 0;
};

} // namespace qm
