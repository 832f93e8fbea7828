/*
 * Keeps an export off its own sources and confirms that its text arrived; callers must ask
 * SourceAt first, since WriteExportFile knows nothing of the sources.
 */
#include "export/ExportTarget.h"

#include "files/FileMessages.h"

namespace qm {

const ExportSource* SourceAt(FileSystem& fs, const std::string& target, const std::vector<ExportSource>& sources)
{
    const FileStatus status = fs.Status(target);
    for (const ExportSource& source : sources) {
        if (source.nameTaken && target == source.path)
            return &source;
        // A missing target has only a default id, so its kind is tested before the ids are
        // compared.
        if (status.kind != FileKind::Missing && source.id && status.id == *source.id)
            return &source;
        if (!source.path.empty() && SameFile(fs, target, source.path))
            return &source;
    }
    return nullptr;
}

void WriteExportFile(FileSystem& fs, const std::string& target, std::string_view text, const std::string& what)
{
    fs.ReplaceFile(target, text);
    // An unreadable file gives nullopt, which also differs from text.
    if (fs.ReadAll(target) != text)
        throw FileError(Quoted(target) + " does not read back " + what + " that was written to it.");
}

} // namespace qm
