/*
 * Writes the saved differences between the original and the open executable as a patch file. Both
 * tables are read and the patch is built before a target is asked for; the target is then compared
 * with the files in use, and only after that is anything written. Edits still on screen stay out
 * of the patch, and a note about them is carried along to the closing message.
 */
#include "editor/ChangesExport.h"

#include "base/IntegerConversion.h"
#include "executable/ExecutableBackup.h"
#include "export/ExportTarget.h"
#include "files/FileMessages.h"
#include "files/FilePath.h"
#include "patches/MenuPatch.h"
#include "patches/MenuPatchWriter.h"

#include <optional>
#include <string>
#include <vector>

namespace qm {

void ChangesExport::ExportChangesCommand()
{
    // Without open files or an executable the command ends with no message.
    if (!session_.FilesOpen() || !session_.HasExecutable())
        return;
    const std::string original = comparison_.OriginalPath();
    // ReadOriginal says that there is no original yet, or why it does not fit.
    const MenuTableBytes originalTable = comparison_.ReadOriginal();
    const MenuTableBytes fileTable = session_.ReadTable();
    const MenuPatch patch = MakeMenuPatch(session_.ExecutableSize(), session_.MenuOffset(), originalTable, fileTable);

    const int current = screen_.CurrentMenu();
    std::string unsavedNote;
    // The screen's record is encoded first so that it is compared byte for byte with the file's:
    // an edit that was typed and then undone does not count as unsaved.
    if (screen_.RecordOnScreen().Encode() != fileTable[static_cast<std::size_t>(current)]) {
        unsavedNote = " The unsaved changes of menu " + ToDecimal(current) +
                      " are not in it: Save Menu writes them into the executable, then export again.";
    }
    if (patch.blocks.empty()) {
        // unsavedNote serves only as a flag here; its own words speak of a patch that was written,
        // so this message has a sentence of its own.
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
    // No target chosen ends the command with nothing written.
    if (!target)
        return;
    // The names are worded to follow "it is" in the error below, as in "it is the GXT file in
    // use".
    const std::vector<ExportSource> sources = {
        {exePath, "the open executable", std::nullopt, false},
        {original, "the original " + Quoted(original), std::nullopt, false},
        {BackupPath(exePath), "the name of the executable's backup copy", std::nullopt, true},
        {session_.TextFilePath(), "the GXT file in use", std::nullopt, false},
    };
    // Must come before WriteExportFile: a patch written over the executable or the original would
    // replace the very data it was made from.
    if (const ExportSource* source = SourceAt(session_.Files(), *target, sources)) {
        throw FileError("Cannot write the patch to " + Quoted(*target) + ": it is " + source->name +
                        ". Nothing was written. Choose another file name.");
    }

    const KeyText textOf = session_.TextsForChangeLines();
    WriteExportFile(session_.Files(), *target, MenuPatchText(patch, textOf), "the patch");
    // The counts are taken from the patch itself, so they match what was written and leave out
    // unsaved edits; unsavedNote is empty when the screen agrees with the file.
    controls_.ShowMessage("Wrote " + Quoted(*target) + ": " +
                          CountOfChanges(PatchChanges(patch).size(), patch.blocks.size()) + "." + unsavedNote);
}

} // namespace qm
