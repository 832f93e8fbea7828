#include "editor/ChangesExport.h"

#include "base/IntegerConversion.h"
#include "executable/ExecutableBackup.h"
#include "files/FileMessages.h"
#include "files/FilePath.h"
#include "patches/MenuPatch.h"
#include "patches/MenuPatchWriter.h"

#include <optional>
#include <string>

namespace qm {

void ChangesExport::ExportChangesCommand()
{
    if (!session_.FilesOpen() || !session_.HasExecutable())
        return;
    const std::string original = comparison_.OriginalPath();
    // ReadOriginal says that there is no original yet, or why it does not fit.
    const MenuTableBytes originalTable = comparison_.ReadOriginal();
    const MenuTableBytes fileTable = session_.ReadTable();
    const MenuPatch patch = MakeMenuPatch(session_.ExecutableSize(), session_.MenuOffset(), originalTable, fileTable);

    const int current = screen_.CurrentMenu();
    std::string unsavedNote;
    if (screen_.RecordOnScreen().Encode() != fileTable[static_cast<std::size_t>(current)]) {
        unsavedNote = " The unsaved changes of menu " + ToDecimal(current) +
                      " are not in it: Save Menu writes them into the executable, then export again.";
    }
    if (patch.blocks.empty()) {
        controls_.ShowMessage(
            "There are no changes to export: the menu table of the executable is the same as that of "
            "the original " +
            Quoted(original) + ". Nothing was written." +
            (unsavedNote.empty()
                 ? std::string()
                 : " Menu " + ToDecimal(current) + " has unsaved changes: Save Menu writes them, then export."));
        return;
    }

    const std::string& exePath = session_.ExePath();
    const std::optional<std::string> target = choosers_.ChooseExportPatch(FolderPart(exePath));
    if (!target)
        return;
    FileSystem& fs = session_.Files();
    const auto refuse = [&target](const std::string& what) {
        return FileError("Cannot write the patch to " + Quoted(*target) + ": it is " + what +
                         ". Nothing was written. Choose another file name.");
    };
    if (SameFile(fs, *target, exePath))
        throw refuse("the open executable");
    if (SameFile(fs, *target, original))
        throw refuse("the original " + Quoted(original));
    if (*target == BackupPath(exePath) || SameFile(fs, *target, BackupPath(exePath)))
        throw refuse("the name of the executable's backup copy");
    if (SameFile(fs, *target, session_.TextFilePath()))
        throw refuse("the GXT file in use");

    const KeyText textOf = [this](const TextKey& key) { return session_.ChangeLineText(key); };
    const std::string text = MenuPatchText(patch, textOf);
    fs.ReplaceFile(*target, text);
    if (fs.ReadAll(*target) != text)
        throw FileError(Quoted(*target) + " does not read back the patch that was written to it.");
    controls_.ShowMessage("Wrote " + Quoted(*target) + ": " +
                          CountOfChanges(PatchChanges(patch).size(), patch.blocks.size()) + "." + unsavedNote);
}

} // namespace qm
