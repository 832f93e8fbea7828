/*
 * Reads menu records from the open executable and writes one back under the writers' lock.
 * WriteRecordChecked runs in a fixed order: lock, check of the file at the path, comparison with
 * the expected bytes, backup, write, read-back. Failures before the write leave the record alone
 * and are plain FileErrors; from the write on they become RecordWriteError, which carries what the
 * record holds now, if it can be read.
 */
#include "executable/MenuTableFile.h"

#include "base/IntegerConversion.h"
#include "executable/ExecutableBackup.h"
#include "executable/ExecutableLock.h"
#include "files/FileMessages.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace qm {
namespace {

// Called before a position is computed from n, so that a number outside the table does not lead to
// bytes that belong to something else.
void RequireMenuNumber(int n)
{
    if (n < 0 || n > kLastMenu)
        throw FileError("There is no menu " + ToDecimal(n) + ": the table holds menus 0 to " + ToDecimal(kLastMenu) +
                        ".");
}

// Throws FileError unless the file at exe's path is still exe and still holds the whole table.
void CheckExecutableInPlace(FileSystem& fs, BinaryFile& exe, std::uint32_t menuOffset, int n)
{
    const std::string& path = exe.Path();
    const std::string notSaved = "Menu " + ToDecimal(n) + " was not saved: ";
    const std::string nothingWritten =
        " Nothing was written. To edit the file as it is now, open it again with "
        "File > Open.";
    const FileStatus atPath = fs.Status(path);
    if (atPath.kind == FileKind::Missing) {
        throw FileError(notSaved + Quoted(path) +
                        " is gone: another program has deleted, moved or renamed it "
                        "since it was opened." +
                        nothingWritten);
    }
    // The open handle can outlive its name: if another file now lies at the path, a write through
    // exe would miss the file the user sees there.
    if (atPath.kind != FileKind::Regular || atPath.id != exe.Identity()) {
        throw FileError(notSaved + Quoted(path) +
                        " is no longer the file that was opened: another program "
                        "has replaced it." +
                        nothingWritten);
    }
    // Also for root: a file without any write permission bit was marked read-only by its owner.
    if (!atPath.writable)
        throw FileError(notSaved + Quoted(path) + " is read-only: it may not be written." + nothingWritten);
    // The size is asked for again, as the file may have shrunk since it was opened.
    const std::uint64_t size = exe.Size();
    const std::uint64_t tableEnd = RecordPosition(menuOffset, kMenuCount);
    if (size < tableEnd) {
        throw FileError(notSaved + "another program has shortened " + Quoted(path) + " to " + ToDecimal(size) +
                        " bytes since it was opened, and the menu table at offset " +
                        ToDecimal(std::uint64_t{menuOffset}) + " needs " + ToDecimal(tableEnd) + " bytes." +
                        nothingWritten);
    }
}

// What the record holds after a failed write, or nullopt when it cannot be read.
std::optional<RecordBytes> LeftAfterFailure(BinaryFile& exe, std::uint32_t menuOffset, int n)
{
    // Runs while a write error is being handled, so a failed read becomes nullopt and does not
    // take the place of the first error.
    try {
        return ReadRecordBytes(exe, menuOffset, n);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

} // namespace

// The end of the table is the position one past the last record. The size is returned so that a
// caller need not ask for it again; ReadMenuTable uses the check alone.
std::uint64_t RequireWholeTable(BinaryFile& exe, std::uint32_t menuOffset)
{
    const std::uint64_t size = exe.Size();
    const std::uint64_t tableEnd = RecordPosition(menuOffset, kMenuCount);
    if (tableEnd > size) {
        throw FileError("The menu table at offset " + ToDecimal(std::uint64_t{menuOffset}) + " ends at byte " +
                        ToDecimal(tableEnd) + ", beyond the end of " + Quoted(exe.Path()) + " (" + ToDecimal(size) +
                        " bytes).");
    }
    return size;
}

MenuTableBytes ReadMenuTable(BinaryFile& exe, std::uint32_t menuOffset)
{
    (void)RequireWholeTable(exe, menuOffset);
    // One read fetches the whole table, which is then cut into records: menu 2 starts at 2 *
    // kRecordSize in this buffer.
    std::vector<std::uint8_t> bytes(kTableSize);
    ReadExactAt(exe, RecordPosition(menuOffset, 0), bytes.data(), bytes.size());
    MenuTableBytes table{};
    for (std::size_t n = 0; n < table.size(); ++n) {
        const auto* record = bytes.data() + n * kRecordSize;
        std::copy(record, record + kRecordSize, table[n].begin());
    }
    return table;
}

RecordBytes ReadRecordBytes(BinaryFile& exe, std::uint32_t menuOffset, int n)
{
    RequireMenuNumber(n);
    RecordBytes bytes{};
    ReadExactAt(exe, RecordPosition(menuOffset, n), bytes.data(), bytes.size());
    return bytes;
}

RecordWriteResult WriteRecordChecked(FileSystem& fs, BinaryFile& exe, std::uint32_t menuOffset, int n,
                                     const std::optional<RecordBytes>& expected, const RecordBytes& bytes)
{
    // Checked before the lock is taken, so a wrong number neither waits for another writer nor
    // touches the folder.
    RequireMenuNumber(n);
    // No other writer of ours works on the file from the checks to the read-back.
    std::unique_ptr<WriterLock> lock;
    try {
        // Held until the function returns or throws. EnsureBackup below requires it as well.
        lock = LockExecutable(fs, exe.Path());
    } catch (const FileError& error) {
        throw FileError("Menu " + ToDecimal(n) + " was not saved. " + error.what() + " Nothing was written.");
    }
    CheckExecutableInPlace(fs, exe, menuOffset, n);
    const RecordBytes onDisk = ReadRecordBytes(exe, menuOffset, n);
    // A difference is returned, not thrown, together with the bytes found, and no backup has been
    // made at this point. Without expected bytes the comparison is skipped and the record is
    // overwritten whatever it holds.
    if (expected && onDisk != *expected)
        return RecordWriteResult{RecordWriteOutcome::ChangedOnDisk, onDisk};
    try {
        (void)EnsureBackup(fs, exe, exe.Path());
    } catch (const FileError& error) {
        throw FileError("Menu " + ToDecimal(n) + " was not saved: nothing is written into " + Quoted(exe.Path()) +
                        " before a backup copy of it has been made. " + error.what());
    }

    // Write in place, push to the disk and read back: a write is reported as
    // done only when the file holds exactly these bytes.
    const std::uint64_t position = RecordPosition(menuOffset, n);
    RecordBytes check{};
    try {
        exe.WriteAt(position, bytes.data(), bytes.size());
        exe.Sync();
        ReadExactAt(exe, position, check.data(), check.size());
    } catch (const FileError& error) {
        // The write may have got part of the way, so the record is read again and may hold old
        // bytes, new ones or a mixture.
        throw RecordWriteError(error.what(), LeftAfterFailure(exe, menuOffset, n));
    }
    // No call failed here, yet the bytes differ; check already holds what the file gave back, so
    // it is passed on without another read.
    if (check != bytes) {
        throw RecordWriteError("Menu " + ToDecimal(n) + " was written to " + Quoted(exe.Path()) +
                                   ", but the file does not read back what was written.",
                               check);
    }
    return RecordWriteResult{RecordWriteOutcome::Written, check};
}

} // namespace qm
