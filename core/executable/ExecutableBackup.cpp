/*
 * Makes the backup once: the status of the backup's name decides whether to refuse, to keep what
 * is there or to copy. A copy is written and verified under a temporary name and renamed last, so
 * the backup's name does not lead to a half-written file.
 */
#include "executable/ExecutableBackup.h"

#include "files/FileMessages.h"
#include "files/VerifiedCopy.h"

#include <memory>

namespace qm {

std::string BackupPath(const std::string& exePath)
{
    return exePath + ".bak";
}

BackupOutcome EnsureBackup(FileSystem& fs, BinaryFile& exe, const std::string& exePath)
{
    const std::string backup = BackupPath(exePath);
    const FileStatus there = fs.Status(backup);
    // This test comes first because a second name of the executable is also a regular file and
    // would pass for a backup below.
    if (there.kind == FileKind::Regular && there.id == exe.Identity())
        throw FileError("Cannot make the backup copy " + Quoted(backup) +
                        ": that name leads to the executable itself, not to a copy of it.");
    if (there.kind == FileKind::Regular)
        return BackupOutcome::AlreadyThere;
    // A link whose target is missing still occupies the name.
    if (there.kind != FileKind::Missing || there.link)
        throw FileError("Cannot make the backup copy " + Quoted(backup) +
                        ": something that is not a file has that name.");

    std::unique_ptr<BinaryFile> copy;
    std::string temporary;
    try {
        // Made with the executable's permissions (and, where allowed, its owner), as `cp -p` makes a copy.
        copy = fs.CreateTemporary(backup, exePath);
        temporary = copy->Path();
        CopyAndVerify(exe, *copy);
        copy.reset(); // closed before it is renamed
        fs.RenameNoReplace(temporary, backup);
    } catch (const FileError& error) {
        copy.reset();
        // An empty name means that CreateTemporary itself failed and there is no file to remove.
        if (!temporary.empty())
            fs.RemoveFile(temporary);
        throw FileError("Cannot make the backup copy " + Quoted(backup) + ". " + error.what());
    }
    return BackupOutcome::Made;
}

} // namespace qm
