#pragma once
// The backup copy of the game executable that the editor makes before it
// first writes into it: the executable's own file name with ".bak" added,
// in the same folder ("gta-vc.exe" gets "gta-vc.exe.bak").

#include "files/FileSystem.h"
#include "files/VerifiedCopy.h"

#include <cstddef>
#include <string>

namespace qm {

[[nodiscard]] std::string BackupPath(const std::string& exePath);

// The most bytes the copy reads or writes at once: memory stays bounded
// whatever the size of the executable.
constexpr std::size_t kBackupBlockSize = kCopyBlockSize;

enum class BackupOutcome { AlreadyThere, Made };

// Makes sure that a backup copy of the executable lies at BackupPath(exePath).
// A regular file already there is the backup and is left as it is, whatever
// it holds, unless it is the executable itself under a second name. Otherwise every byte of exe, the open executable,
// is copied in blocks into a new temporary file beside the backup's place, pushed to the disk, read back and compared
// with exe, and only then given the backup's name, which never replaces anything. The copy has the marks of the
// executable from the start (FileSystem::CreateTemporary): its permissions, and as root its owner and group. Throws
// FileError, leaving nothing behind, when the copy cannot be made or something other than a file has the backup's
// name. The caller holds the writers' lock of the executable (LockExecutable).
BackupOutcome EnsureBackup(FileSystem& fs, BinaryFile& exe, const std::string& exePath);

} // namespace qm
