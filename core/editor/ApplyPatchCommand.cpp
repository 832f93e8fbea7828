// File > Apply Patch...: a menu patch put into the open executable, with the
// same checks, words and all-or-nothing write as quillmark-patch apply.

#include "base/IntegerConversion.h"
#include "base/Windows1252Utf8.h"
#include "editor/EditorState.h"
#include "executable/ExecutableTable.h"
#include "files/FileMessages.h"
#include "files/FilePath.h"
#include "patches/MenuPatch.h"
#include "patches/MenuPatchReader.h"
#include "patches/PatchApply.h"
#include "patches/PatchMerge.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace qm {

namespace {

constexpr const char* kNothingWritten = " Nothing was written.";

// The lines of the merge (Windows-1252, as the editor's texts) as UTF-8 for the window.
[[nodiscard]] std::vector<std::string> Utf8Lines(const std::vector<std::string>& windows1252)
{
    std::vector<std::string> lines;
    lines.reserve(windows1252.size());
    for (const std::string& line : windows1252)
        lines.push_back(Utf8FromWindows1252(line));
    return lines;
}

} // namespace

void EditorState::ApplyPatchCommand()
{
    if (!filesOpen_ || !exe_) {
        view_.ShowMessage("Open the executable first: a menu patch is applied to the file open in the editor.");
        return;
    }
    const std::optional<std::string> patchPath = view_.ChoosePatchFile(FolderPart(exePath_));
    if (!patchPath)
        return;

    MenuPatch patch;
    try {
        patch = ReadMenuPatch(fs_, *patchPath);
    } catch (const PatchFormatError& error) {
        view_.ShowMessage(Quoted(*patchPath) + " is not a menu patch that can be used: " + error.what() +
                          kNothingWritten);
        return;
    }
    // The window applies a patch only where it was made for: the same size
    // and the table where the editor reads it. quillmark-patch --offset can
    // carry one to another version.
    const std::uint64_t size = exe_->Size();
    if (patch.executableSize != size) {
        view_.ShowMessage("The patch " + Quoted(*patchPath) + " was made for " + MadeFor(patch.executableSize) + "; " +
                          Quoted(exePath_) + " has " + ToDecimal(size) + " bytes." + kNothingWritten);
        return;
    }
    if (patch.tableOffset != settings_.menuOffset) {
        view_.ShowMessage("The patch " + Quoted(*patchPath) + " was made for the menu table at offset " +
                          ToDecimal(patch.tableOffset) + "; the editor reads it at offset " +
                          ToDecimal(settings_.menuOffset) + " (Options > Change Offset...)." + kNothingWritten);
        return;
    }

    // What the user has not saved is offered for saving first, as when another menu is chosen.
    if (!OfferToSave())
        return;

    const PatchCheck check = CheckPatch(fs_, exePath_, patch);
    const PatchMerge& merge = check.merge;
    const KeyText textOf = TextsForChangeLines();
    const std::string where = Quoted(exePath_);
    if (merge.HasConflicts()) {
        std::vector<std::string> conflicts;
        for (const FieldChange& conflict : merge.conflicts)
            conflicts.push_back(DescribeConflict(merge, conflict, textOf));
        view_.ShowPatchConflicts("The patch conflicts with " + where + " in " + ToDecimal(conflicts.size()) +
                                     (conflicts.size() == 1 ? " field" : " fields") + ";" + kNothingWritten,
                                 Utf8Lines(conflicts));
        return;
    }
    if (merge.AlreadyApplied()) {
        view_.ShowMessage("The patch is already applied to " + where + "; nothing was written.");
        return;
    }

    std::vector<std::string> changes;
    for (const FieldChange& change : merge.changes)
        changes.push_back(DescribeMergeChange(merge, change, textOf));
    const std::string already = merge.already.empty()
                                    ? std::string()
                                    : " (" + ToDecimal(merge.already.size()) +
                                          (merge.already.size() == 1 ? " field is" : " fields are") + " already so)";
    std::string summary = "The patch applies to " + where + ": " +
                          CountOfChanges(merge.changes.size(), merge.ChangedMenus()) + already + ".";
    if (!check.warning.empty())
        summary += "\n\n" + check.warning;
    if (!view_.AskApplyPatch(summary + "\n\nWrite these changes into the file?", Utf8Lines(changes)))
        return;

    // The patched file takes the place of the open one, which must be let go
    // first (on Windows a file held open cannot be replaced); it is a new
    // file afterwards, so both files are opened again.
    const int menu = currentMenu_;
    const std::string original = chosenOriginal_; // the same file after all: the choice stays
    DropFiles();
    std::string problems;
    std::optional<ApplyResult> result;
    try {
        result = ApplyCheckedPatch(fs_, check);
    } catch (const std::exception& error) { // FileError, WrongExecutableError
        problems = error.what();
    }
    try {
        OpenFiles();
    } catch (const std::exception& error) {
        problems += (problems.empty() ? "" : "\n\n") + std::string(error.what());
    }
    if (filesOpen_) {
        chosenOriginal_ = original;
        ShowMenu(menu, false);
    } else {
        AbandonOpen();
    }
    if (!problems.empty())
        throw FileError(problems);
    if (result && result->backup == BackupOutcome::Made)
        view_.ShowMessage("The patch is applied. The backup copy " + Quoted(BackupPath(exePath_)) + " was made first.");
}

} // namespace qm
