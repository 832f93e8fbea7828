#pragma once
// A menu patch checked against an executable on disk, and then applied to
// it all or nothing: the patched executable is written as a complete copy
// beside it, pushed to the disk, read back, and renamed over it, so that
// whatever happens the path holds either the old file or the whole patched
// one. The check writes nothing; the apply writes what the check found, and
// nothing when the file is no longer the one that was checked. A window
// shows the check (its changes and conflicts) and asks before it applies.

#include "executable/ExecutableBackup.h"
#include "executable/ExecutableTable.h"
#include "files/FileSystem.h"
#include "patches/MenuPatch.h"
#include "patches/PatchMerge.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qm {

struct PatchCheck {
    std::string exePath;
    ExecutableTable table; // as the check read it
    PatchMerge merge;      // the patch put into table.records
    std::string warning;   // TableWarning(table): the table at the offset does not look like one
};

// Reads the table of the executable at exePath and merges patch into it;
// writes nothing. The file must have the patch's executable-size and the
// table is taken at its table-offset; or, with offset given, the table is
// taken there instead and must lie wholly inside the file, whatever its
// size. Throws FileError when the file cannot be read, WrongExecutableError
// when it is not the file the patch was made for ("... is the wrong file
// for this patch: the patch was made for Ver. 1.0 Orig, 4103635 bytes;
// this file has 4517331 bytes.").
[[nodiscard]] PatchCheck CheckPatch(FileSystem& fs, const std::string& exePath, const MenuPatch& patch,
                                    std::optional<std::uint32_t> offset = std::nullopt);

enum class ApplyOutcome {
    Written,        // the changes of the check are in the file
    AlreadyApplied, // every field was already as the patch makes it; nothing written
    Conflicts,      // the check found conflicts; nothing written
};

struct ApplyResult {
    ApplyOutcome outcome = ApplyOutcome::Conflicts;
    BackupOutcome backup = BackupOutcome::AlreadyThere; // when Written: made now, or kept from before
};

// Writes the result of check into its executable, unless the check found a
// conflict or nothing to change. The caller holds the writers' lock of the
// executable (LockExecutable) from before the check, or at least from
// before this call, to after it; it is not let go in between, so that no
// other writer of ours can slip in between the checks, the rename and the
// read-back. Before anything is written the file at the
// path must pass CheckReplaceable and still be the file that was checked,
// with the same size and table; then the backup copy is made as before a
// Save Menu (EnsureBackup), the patched copy is written beside the file
// that the path leads to (through symbolic links), and just before it is
// renamed over it, the path must still lead to the file that was read. The
// file's permissions are kept, and the table is read back afterwards. The
// caller must not hold the executable open (on Windows a file held open
// cannot be replaced). Throws FileError, with the executable as it was,
// when any of this fails (WrongExecutableError when the file has become too
// short for the table); a failure of the read-back is reported the same way,
// with the file already replaced.
[[nodiscard]] ApplyResult ApplyCheckedPatch(FileSystem& fs, const WriterLock& lock, const PatchCheck& check);

} // namespace qm
