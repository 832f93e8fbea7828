/*
 * Asks for a target file, compares it with the paths that must not be overwritten, and only then
 * builds the text from the open executable and writes it. A session that is not ready and a
 * cancelled dialog both end quietly, while a refused target throws.
 */
#include "editor/TextExport.h"

#include "executable/ExecutableBackup.h"
#include "export/ExportTarget.h"
#include "export/MenuExport.h"
#include "files/FileMessages.h"

#include <optional>
#include <string>
#include <vector>

namespace qm {

void TextExport::ExportText()
{
    FileSystem& fs = session_.Files();
    if (!session_.TextTableReady() || !fs.Exists(session_.ExePath()) || !session_.FilesOpen() ||
        !session_.HasExecutable())
        return;
    const std::optional<std::string> target = choosers_.ChooseExportFile();
    if (!target)
        return;

    const std::vector<ExportSource> sources = {
        {session_.ExePath(), "the open executable", session_.Executable().Identity(), false},
        {session_.TextFilePath(), "the GXT file in use", session_.ShownTextFileId(), false},
        // Save Menu takes whatever lies under this name for the backup copy and never replaces it.
        {BackupPath(session_.ExePath()), "the name of the executable's backup copy", std::nullopt, true},
    };
    // The result points into sources, which is why comparing it with the address of the second
    // entry tells whether the GXT file was hit.
    if (const ExportSource* source = SourceAt(fs, *target, sources)) {
        // The file read is named when the target names it otherwise (a link, another spelling).
        const bool gxt = source == &sources[1];
        const std::string& read =
            gxt && !session_.ShownTextFilePath().empty() ? session_.ShownTextFilePath() : source->path;
        // The path is added only when it differs from the target, so the message does not name the
        // same path twice.
        throw FileError("Cannot write the text to " + Quoted(*target) + ": it is " + source->name +
                        (read == *target ? std::string() : " " + Quoted(read)) +
                        "; the export would replace it. Nothing was written. Choose another file name.");
    }

    ExportInput input;
    input.exePath = session_.ExePath();
    input.gxtPath = session_.TextFilePath();
    input.menuOffset = session_.MenuOffset();
    input.textOf = [this](const TextKey& key) { return session_.LookupTextByKey(key).text; };
    // The whole text is built before WriteExportFile is entered, so a failure while building
    // leaves the target untouched.
    WriteExportFile(fs, *target, BuildMenuExport(session_.Executable(), input), "the text");
}

} // namespace qm
