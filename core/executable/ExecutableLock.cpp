#include "executable/ExecutableLock.h"

#include "executable/ExecutableBackup.h"
#include "files/FilePath.h"
#include "files/TemporaryName.h"

namespace qm {
namespace {

// Removes the temporary copies of the file called name in folder.
void RemoveTemporaryCopies(FileSystem& fs, const std::string& folder, const std::string& name)
{
    for (const std::string& entry : fs.FileNamesInFolder(folder)) {
        if (!IsTemporaryNameOf(entry, name))
            continue;
        const std::string path = JoinPath(folder, entry);
        const FileStatus status = fs.Status(path);
        if (status.kind == FileKind::Regular && !status.link)
            fs.RemoveFile(path);
    }
}

} // namespace

std::unique_ptr<WriterLock> LockExecutable(FileSystem& fs, const std::string& exePath, std::chrono::milliseconds wait)
{
    std::unique_ptr<WriterLock> lock = fs.LockWriters(exePath, wait);
    // The patched copies lie beside the file itself, the backup's copies beside the name it is opened by.
    std::string target;
    try {
        target = fs.LinkTarget(exePath);
    } catch (const FileError&) {
        target = exePath; // a link that leads nowhere: no copies of it beside anything
    }
    RemoveTemporaryCopies(fs, FolderPart(target), FileNamePart(target));
    RemoveTemporaryCopies(fs, FolderPart(exePath), FileNamePart(BackupPath(exePath)));
    return lock;
}

} // namespace qm
