#include "patches/PatchApply.h"

#include "base/IntegerConversion.h"
#include "executable/OffsetCheck.h"
#include "files/FileMessages.h"
#include "files/VerifiedCopy.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace qm {
namespace {

// The sentence that refuses a file of the wrong size.
[[nodiscard]] std::string WrongSize(const std::string& exePath, const MenuPatch& patch, std::uint64_t size)
{
    std::string sentence = Quoted(exePath) + " is the wrong file for this patch: the patch was made for " +
                           MadeFor(patch.executableSize) + "; this file has " + ToDecimal(size) + " bytes";
    for (const ExecutableVersion& version : KnownVersions()) {
        if (version.fileSize == size)
            sentence += ", the size of " + std::string(version.name);
    }
    return sentence + ".";
}

// The table's bytes back to back, as the file holds them.
[[nodiscard]] std::vector<std::uint8_t> FlatTable(const MenuTableBytes& table)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(kTableSize));
    for (const RecordBytes& record : table)
        bytes.insert(bytes.end(), record.begin(), record.end());
    return bytes;
}

// Writes a copy of exe with table at offset beside target, and renames it over
// target once the path of the checked file is known to lead to exe still.
// exe is closed before the rename.
void ReplaceWithPatchedCopy(FileSystem& fs, std::unique_ptr<BinaryFile>& exe, const PatchCheck& check,
                            const std::string& target)
{
    const std::vector<std::uint8_t> table = FlatTable(check.merge.result);
    const std::uint64_t tableStart = check.table.tableOffset;
    const std::uint64_t tableEnd = tableStart + table.size();
    const BlockEdit putTable = [&](std::uint64_t position, std::uint8_t* bytes, std::size_t count) {
        const std::uint64_t from = std::max(position, tableStart);
        const std::uint64_t to = std::min(position + count, tableEnd);
        if (from < to)
            std::memcpy(bytes + (from - position), table.data() + (from - tableStart),
                        static_cast<std::size_t>(to - from));
    };

    std::unique_ptr<BinaryFile> copy;
    std::string temporary;
    try {
        copy = fs.CreateTemporary(target, target); // with the permissions (and owner) of the file it replaces
        temporary = copy->Path();
        CopyAndVerify(*exe, *copy, putTable);
        copy.reset(); // closed before it is renamed
        const FileStatus atPath = fs.Status(check.exePath);
        if (atPath.kind != FileKind::Regular || atPath.id != check.table.identity ||
            atPath.size != check.table.fileSize)
            throw FileError("Another program replaced or changed the file meanwhile.");
        exe.reset(); // on Windows a file held open cannot be replaced
        fs.RenameReplacing(temporary, target);
    } catch (const FileError& error) {
        copy.reset();
        if (!temporary.empty())
            fs.RemoveFile(temporary);
        throw FileError("Cannot write the patched " + Quoted(check.exePath) + "; it was left as it was. " +
                        error.what());
    }
}

} // namespace

PatchCheck CheckPatch(FileSystem& fs, const std::string& exePath, const MenuPatch& patch,
                      std::optional<std::uint32_t> offset)
{
    // Only read, and beside an editor that holds the file: the apply opens it again.
    const std::unique_ptr<BinaryFile> exe = fs.Open(exePath, OpenMode::ReadBesideWriters);
    const std::uint64_t size = exe->Size();
    if (!offset && size != patch.executableSize)
        throw WrongExecutableError(WrongSize(exePath, patch, size));
    PatchCheck check;
    check.exePath = exePath;
    check.table = ReadExecutableTable(*exe, offset.value_or(patch.tableOffset));
    check.merge = MergePatch(patch, check.table.records);
    check.warning = TableWarning(check.table);
    return check;
}

ApplyResult ApplyCheckedPatch(FileSystem& fs, [[maybe_unused]] const WriterLock& lock, const PatchCheck& check)
{
    ApplyResult result;
    if (check.merge.HasConflicts())
        return result;
    if (check.merge.AlreadyApplied()) {
        result.outcome = ApplyOutcome::AlreadyApplied;
        return result;
    }

    const std::string& path = check.exePath;
    CheckReplaceable(fs, path);
    // Others may read it meanwhile, but neither the editor nor (on Windows) any other program may write it.
    std::unique_ptr<BinaryFile> exe = fs.Open(path, OpenMode::ReadShared);
    const ExecutableTable now = ReadExecutableTable(*exe, check.table.tableOffset);
    if (now.identity != check.table.identity || now.fileSize != check.table.fileSize ||
        now.records != check.table.records)
        throw FileError(Quoted(path) +
                        " has changed since the patch was checked against it; nothing was written. Check the "
                        "patch again.");

    result.backup = EnsureBackup(fs, *exe, path);
    ReplaceWithPatchedCopy(fs, exe, check, fs.LinkTarget(path));
    result.outcome = ApplyOutcome::Written;

    const std::unique_ptr<BinaryFile> written = fs.Open(path, OpenMode::ReadShared);
    if (ReadExecutableTable(*written, check.table.tableOffset).records != check.merge.result)
        throw FileError(Quoted(path) + " does not read back the patched table after it was written. The backup " +
                        Quoted(BackupPath(path)) + " holds the file as it was before its first change.");
    return result;
}

} // namespace qm
