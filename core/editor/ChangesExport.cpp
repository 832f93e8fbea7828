// File > Export Changes...: the changes from the original as a menu patch.

#include "editor/EditorState.h"

#include "base/IntegerConversion.h"
#include "executable/ExecutableBackup.h"
#include "files/FileMessages.h"
#include "files/FilePath.h"
#include "patches/MenuPatch.h"
#include "patches/MenuPatchWriter.h"

namespace qm {

void EditorState::ExportChangesCommand()
{
    if (!filesOpen_ || !exe_)
        return;
    const std::string original = OriginalPath();
    // ReadOriginal says that there is no original yet, or why it does not fit.
    const MenuTableBytes originalTable = ReadOriginal();
    const MenuTableBytes fileTable = ReadExecutable();
    const MenuPatch patch = MakeMenuPatch(ExecutableSize(), settings_.menuOffset, originalTable, fileTable);

    std::string unsavedNote;
    if (RecordOnScreen().Encode() != fileTable[static_cast<std::size_t>(currentMenu_)]) {
        unsavedNote = " The unsaved changes of menu " + ToDecimal(currentMenu_) +
                      " are not in it: Save Menu writes them into the executable, then export again.";
    }
    if (patch.blocks.empty()) {
        view_.ShowMessage(
            "There are no changes to export: the menu table of the executable is the same as that of "
            "the original " +
            Quoted(original) + ". Nothing was written." +
            (unsavedNote.empty()
                 ? std::string()
                 : " Menu " + ToDecimal(currentMenu_) + " has unsaved changes: Save Menu writes them, then export."));
        return;
    }

    const std::optional<std::string> target = view_.ChooseExportPatch(FolderPart(exePath_));
    if (!target)
        return;
    const auto refuse = [&target](const std::string& what) {
        return FileError("Cannot write the patch to " + Quoted(*target) + ": it is " + what +
                         ". Nothing was written. Choose another file name.");
    };
    if (SameFile(fs_, *target, exePath_))
        throw refuse("the open executable");
    if (SameFile(fs_, *target, original))
        throw refuse("the original " + Quoted(original));
    if (*target == BackupPath(exePath_) || SameFile(fs_, *target, BackupPath(exePath_)))
        throw refuse("the name of the executable's backup copy");
    if (SameFile(fs_, *target, settings_.gxtPath))
        throw refuse("the GXT file in use");

    const KeyText textOf = TextsForChangeLines();
    const std::string text = MenuPatchText(patch, textOf);
    fs_.ReplaceFile(*target, text);
    if (fs_.ReadAll(*target) != text)
        throw FileError(Quoted(*target) + " does not read back the patch that was written to it.");
    view_.ShowMessage("Wrote " + Quoted(*target) + ": " +
                      CountOfChanges(PatchChanges(patch).size(), patch.blocks.size()) + "." + unsavedNote);
}

} // namespace qm
