#include "editor/PatchCommand.h"

#include "base/IntegerConversion.h"
#include "base/Windows1252Utf8.h"
#include "executable/ExecutableBackup.h"
#include "executable/ExecutableLock.h"
#include "executable/ExecutableTable.h"
#include "files/FileMessages.h"
#include "files/FilePath.h"
#include "patches/MenuPatch.h"
#include "patches/MenuPatchReader.h"
#include "patches/PatchApply.h"
#include "patches/PatchReport.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {
namespace {

constexpr const char* kNothingWritten = " Nothing was written.";
constexpr const char* kThePatch = "The patch";

// The lines of the report (Windows-1252, as the editor's texts) as UTF-8 for the window.
[[nodiscard]] std::vector<std::string> Utf8Lines(const std::vector<std::string>& windows1252)
{
    std::vector<std::string> lines;
    lines.reserve(windows1252.size());
    for (const std::string& line : windows1252)
        lines.push_back(Utf8FromWindows1252(line));
    return lines;
}

} // namespace

void PatchCommand::ApplyPatchCommand()
{
    if (!session_.FilesOpen() || !session_.HasExecutable()) {
        controls_.ShowMessage("Open the executable first: a menu patch is applied to the file open in the editor.");
        return;
    }
    if (session_.ReadOnly()) {
        controls_.ShowMessage("No patch can be applied: " + session_.OpenedReadOnly());
        return;
    }
    const std::string exePath = session_.ExePath();
    const std::optional<std::string> patchPath = questions_.ChoosePatchFile(FolderPart(exePath));
    if (!patchPath)
        return;

    FileSystem& fs = session_.Files();
    MenuPatch patch;
    try {
        patch = ReadMenuPatch(fs, *patchPath);
    } catch (const PatchFormatError& error) {
        controls_.ShowMessage(Quoted(*patchPath) + " is not a menu patch that can be used: " + error.what() +
                              kNothingWritten);
        return;
    }
    // The window applies a patch only where it was made for: the same size
    // and the table where the editor reads it. quillmark-patch --offset can
    // carry one to another version.
    const std::uint64_t size = session_.Executable().Size();
    const std::uint32_t offset = session_.MenuOffset();
    if (patch.executableSize != size) {
        controls_.ShowMessage("The patch " + Quoted(*patchPath) + " was made for " + MadeFor(patch.executableSize) +
                              "; " + Quoted(exePath) + " has " + ToDecimal(size) + " bytes." + kNothingWritten);
        return;
    }
    if (patch.tableOffset != offset) {
        controls_.ShowMessage("The patch " + Quoted(*patchPath) + " was made for the menu table at offset " +
                              ToDecimal(patch.tableOffset) + "; the editor reads it at offset " + ToDecimal(offset) +
                              " (Options > Change Offset...)." + kNothingWritten);
        return;
    }

    // What the user has not saved is offered for saving first, as when another menu is chosen.
    if (!screen_.OfferToSave())
        return;

    const PatchCheck check = CheckPatch(fs, exePath, patch);
    const KeyText textOf = session_.TextsForChangeLines();
    const PatchReport report = ReportPatch(check.merge, textOf);
    if (check.merge.HasConflicts()) {
        questions_.ShowPatchConflicts(ConflictSentence(kThePatch, exePath, report), Utf8Lines(report.conflicts));
        return;
    }
    if (check.merge.AlreadyApplied()) {
        controls_.ShowMessage(AlreadyAppliedSentence(kThePatch, exePath));
        return;
    }
    std::string summary = AppliesSentence(kThePatch, exePath, report) + ".";
    if (!check.warning.empty())
        summary += "\n\n" + check.warning;
    if (!questions_.AskApplyPatch(summary + "\n\nWrite these changes into the file?", Utf8Lines(report.changes)))
        return;

    // No other writer of ours may come in between the editor's letting go of
    // the file and the apply; when one is at work now, the files stay open
    // as they are. The lock goes before the files are opened again, which
    // may show a message.
    std::unique_ptr<WriterLock> lock;
    try {
        lock = LockExecutable(fs, exePath);
    } catch (const FileError& error) {
        controls_.ShowMessage(error.what() + std::string(kNothingWritten));
        return;
    }
    // The patched file takes the place of the open one, which must be let go
    // first (on Windows a file held open cannot be replaced); it is a new
    // file afterwards, so both files are opened again.
    // Nothing written, the user keeps the menu on screen as it was, edits and history included.
    const KeptMenu kept = screen_.Keep();
    const std::string original = comparison_.ChosenOriginal(); // the same file after all: the choice stays
    files_.DropFiles();
    std::string problems;
    std::optional<ApplyResult> result;
    try {
        result = ApplyCheckedPatch(fs, *lock, check);
    } catch (const std::exception& error) { // FileError, WrongExecutableError
        problems = error.what();
    }
    lock.reset();
    try {
        files_.OpenFiles();
    } catch (const std::exception& error) {
        problems += (problems.empty() ? "" : "\n\n") + std::string(error.what());
    }
    if (session_.FilesOpen()) {
        comparison_.KeepChosenOriginal(original);
        if (result)
            screen_.ShowMenu(kept.menu, false);
        else
            screen_.PutBack(kept);
    } else {
        files_.AbandonOpen();
    }
    if (!problems.empty())
        throw FileError(problems);
    if (result && result->backup == BackupOutcome::Made)
        controls_.ShowMessage("The patch is applied. The backup copy " + Quoted(BackupPath(exePath)) +
                              " was made first.");
}

} // namespace qm
