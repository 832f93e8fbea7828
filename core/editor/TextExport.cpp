#include "editor/TextExport.h"

#include "export/MenuExport.h"
#include "files/FileMessages.h"

#include <optional>
#include <string>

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

    const FileStatus status = fs.Status(*target);
    if (status.kind != FileKind::Missing) {
        // The file read is named when the target names it otherwise (a link, another spelling).
        const auto refuse = [&target](const std::string& what, const std::string& path) {
            return FileError("Cannot write the text to " + Quoted(*target) + ": it is " + what +
                             (path == *target ? std::string() : " " + Quoted(path)) +
                             "; the export would replace it. Nothing was written. Choose another file name.");
        };
        const std::string& exePath = session_.ExePath();
        if (status.id == session_.Executable().Identity() || SameFile(fs, *target, exePath))
            throw refuse("the open executable", exePath);
        const std::optional<FileId>& gxtId = session_.ShownTextFileId();
        if ((gxtId && status.id == *gxtId) || SameFile(fs, *target, session_.TextFilePath()))
            throw refuse("the GXT file in use",
                         session_.ShownTextFilePath().empty() ? session_.TextFilePath() : session_.ShownTextFilePath());
    }

    ExportInput input;
    input.exePath = session_.ExePath();
    input.gxtPath = session_.TextFilePath();
    input.menuOffset = session_.MenuOffset();
    input.textOf = [this](const TextKey& key) { return session_.LookupTextByKey(key).text; };
    fs.ReplaceFile(*target, BuildMenuExport(session_.Executable(), input));
}

} // namespace qm
