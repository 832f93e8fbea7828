#pragma once
// The file dialogs of the editor: the chosen file's full path, or nullopt
// on Cancel. Each remembers its last choice (path and filter) after OK only.

#include <QString>

#include <optional>

class QWidget;

namespace qm {

class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    [[nodiscard]] virtual std::optional<QString> chooseExecutable(QWidget* parent) = 0;
    [[nodiscard]] virtual std::optional<QString> chooseExportFile(QWidget* parent) = 0;
    // preset, when not empty, becomes the dialog's preset file name.
    [[nodiscard]] virtual std::optional<QString> chooseTextFile(QWidget* parent, const QString& preset) = 0;

    // The dialogs of files that go with the open executable open in folder,
    // its folder, unless the last choice was made for the same folder: then
    // where that choice was made.
    // The open dialog for a menu patch (*.qmpatch).
    [[nodiscard]] virtual std::optional<QString> choosePatchFile(QWidget* parent, const QString& folder) = 0;
    // The original to compare the open executable with: an open dialog.
    [[nodiscard]] virtual std::optional<QString> chooseOriginal(QWidget* parent, const QString& folder) = 0;
    // The menu patch file to write: a save dialog for *.qmpatch.
    [[nodiscard]] virtual std::optional<QString> chooseExportPatch(QWidget* parent, const QString& folder) = 0;
};

} // namespace qm
