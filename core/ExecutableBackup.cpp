/*
 * Sets a copy of the open executable beside it, under the same name with .bak added, unless a
 * regular file already has that name; such a file is taken as it is, without a comparison. The
 * copy goes to a temporary file, is synced, read back and compared, and gets its final name as the
 * last step, so a half-written copy does not appear under the backup name. A FileError on the way
 * removes the temporary file and is thrown again with the backup's path in front.
 */
#include "ExecutableBackup.h"

#include "FileMessages.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace qm {
namespace {

// Copies all of source into copy, pushes it to the disk and compares what
// copy reads back with source, block by block.
void CopyAndVerify(BinaryFile& source, BinaryFile& copy)
{
    // The size is taken once and bounds both passes. For an empty source the block size is 0 and
    // neither loop runs.
    const std::uint64_t size = source.Size();
    const std::size_t blockSize = static_cast<std::size_t>(std::min<std::uint64_t>(size, kBackupBlockSize));
    std::vector<char> block(blockSize);
    for (std::uint64_t position = 0; position < size;) {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(blockSize, size - position));
        ReadExactAt(source, position, block.data(), count);
        copy.WriteAt(position, block.data(), count);
        position += count;
    }
    copy.Sync();

    const std::uint64_t copied = copy.Size();
    if (copied != size)
        throw FileError("The copy holds " + std::to_string(copied) + " bytes instead of " + std::to_string(size) + ".");
    std::vector<char> check(blockSize);
    for (std::uint64_t position = 0; position < size;) {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(blockSize, size - position));
        ReadExactAt(source, position, block.data(), count);
        ReadExactAt(copy, position, check.data(), count);
        if (std::memcmp(block.data(), check.data(), count) != 0)
            throw FileError("The copy does not read back what was written, from position " + std::to_string(position) +
                            " on.");
        position += count;
    }
}

} // namespace

std::string BackupPath(const std::string& exePath)
{
    return exePath + ".bak";
}

BackupOutcome EnsureBackup(FileSystem& fs, BinaryFile& exe, const std::string& exePath)
{
    const std::string backup = BackupPath(exePath);
    const FileStatus there = fs.Status(backup);
    // A hard link or a symbolic link under the backup name can lead back to the executable. This
    // test must come before the next one, which would otherwise accept the executable as its own
    // backup.
    if (there.kind == FileKind::Regular && there.id == exe.Identity())
        throw FileError("Cannot make the backup copy " + Quoted(backup) +
                        ": that name leads to the executable itself, not to a copy of it.");
    if (there.kind == FileKind::Regular)
        return BackupOutcome::AlreadyThere;
    // A symbolic link that leads nowhere is reported as Missing with link set, so the kind alone
    // would let it through.
    if (there.kind != FileKind::Missing || there.link)
        throw FileError("Cannot make the backup copy " + Quoted(backup) +
                        ": something that is not a file has that name.");

    std::unique_ptr<BinaryFile> copy;
    std::string temporary;
    try {
        copy = fs.CreateTemporary(backup);
        temporary = copy->Path();
        CopyAndVerify(exe, *copy);
        copy.reset(); // closed before it is renamed
        // Renaming without replacing keeps a backup that another program made since the status was
        // read; this call then fails instead.
        fs.RenameNoReplace(temporary, backup);
    } catch (const FileError& error) {
        // The copy is closed before its file is removed. temporary is still empty when
        // CreateTemporary itself failed, and then there is nothing to remove.
        copy.reset();
        if (!temporary.empty())
            fs.RemoveFile(temporary);
        throw FileError("Cannot make the backup copy " + Quoted(backup) + ". " + error.what());
    }
    return BackupOutcome::Made;
}

} // namespace qm
