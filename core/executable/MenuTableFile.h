#pragma once
// The menu table as it lies in an open executable file. Every read of the
// table or of one of its records, and every write of a record, goes through
// these calls: the reads check that the bytes are there, the write checks
// that the file is still the one that was opened and still holds what the
// caller expects, makes the backup copy, and reads back what it wrote.

#include "files/FileSystem.h"
#include "format/MenuFormat.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qm {

// Throws FileError unless all 33 records at menuOffset lie inside the file;
// returns the file's size.
std::uint64_t RequireWholeTable(BinaryFile& exe, std::uint32_t menuOffset);

// The 33 records at menuOffset, read at once. Throws FileError when the
// table does not lie wholly inside the file or cannot be read.
[[nodiscard]] MenuTableBytes ReadMenuTable(BinaryFile& exe, std::uint32_t menuOffset);

// Record n (0 to 32) at menuOffset. Only this record has to be in the file;
// throws FileError when it cannot be read whole.
[[nodiscard]] RecordBytes ReadRecordBytes(BinaryFile& exe, std::uint32_t menuOffset, int n);

enum class RecordWriteOutcome {
    Written,       // the record holds the new bytes, read back after they were pushed to the disk
    ChangedOnDisk, // the record did not hold the expected bytes: nothing was written
};

struct RecordWriteResult {
    RecordWriteOutcome outcome = RecordWriteOutcome::Written;
    // What the record holds now: the new bytes after Written, the bytes
    // found there after ChangedOnDisk.
    RecordBytes onDisk{};
};

// A write of a record that failed once it had begun: writing, pushing to the
// disk, or reading back. The record may hold some of the new bytes.
class RecordWriteError : public FileError {
public:
    RecordWriteError(const std::string& message, const std::optional<RecordBytes>& left)
        : FileError(message), left_(left)
    {}

    // What the record holds after the failed attempt, read back; nullopt
    // when that could not be read either.
    [[nodiscard]] const std::optional<RecordBytes>& Left() const { return left_; }

private:
    std::optional<RecordBytes> left_;
};

// Writes bytes into record n of exe, the executable opened for writing from
// the path exe.Path(), with the table at menuOffset. In this order, and each
// step only when the one before succeeded:
//
// 1. The writers' lock of the file is taken (LockExecutable), and held to
//    the end. The file at exe.Path() must still be exe (not deleted, renamed
//    away or replaced by another file), may be written (not read-only, also
//    for root), and still hold the whole table; otherwise FileError ("Menu n
//    was not saved: ... Nothing was written. ...").
// 2. The record must hold expected; otherwise nothing is written and the
//    result is ChangedOnDisk with the bytes found there. To write over them,
//    the caller calls again with those bytes as expected, so a change made
//    meanwhile is caught again. Without expected, whatever the record holds
//    is written over.
// 3. A backup copy of the file must be there or be made (EnsureBackup);
//    otherwise FileError and nothing is written.
// 4. The record is written, pushed to the disk and read back. When one of
//    these fails, or the record does not read back as written,
//    RecordWriteError tells what the record holds after the attempt: the
//    caller's next call expects that, since it is this write's doing and not
//    another program's.
//
// Nothing but the 226 bytes of record n is ever written into exe.
[[nodiscard]] RecordWriteResult WriteRecordChecked(FileSystem& fs, BinaryFile& exe, std::uint32_t menuOffset, int n,
                                                   const std::optional<RecordBytes>& expected,
                                                   const RecordBytes& bytes);

} // namespace qm
