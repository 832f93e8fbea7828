#pragma once
// The lock that every program of ours holds while it writes the game
// executable (Save Menu, File > Apply Patch, quillmark-patch apply), from
// its check that the file is as it expects to the read-back of what it
// wrote, so that no two of them write it at once; and, once it is held, the
// removal of the temporary copies that an earlier writer of ours left
// behind when it was killed mid-way.

#include "files/FileSystem.h"

#include <chrono>
#include <memory>
#include <string>

namespace qm {

// How long a writer waits while another one holds the lock: applying a
// patch to the game executable takes a fraction of a second.
constexpr std::chrono::milliseconds kWaitForWriters{10000};

// Takes the writers' lock of the executable at exePath
// (FileSystem::LockWriters, waiting up to wait), then removes what only a
// writer that held it can have made and no live writer holds now: beside
// the file that exePath leads to, the temporary copies of that file
// (".gta-vc.exe.XXXXXX.tmp"), and beside exePath those of its backup copy
// (".gta-vc.exe.bak.XXXXXX.tmp"), where they are regular files, not links.
// Nothing else is touched. Throws FileError when the lock cannot be had.
[[nodiscard]] std::unique_ptr<WriterLock> LockExecutable(FileSystem& fs, const std::string& exePath,
                                                         std::chrono::milliseconds wait = kWaitForWriters);

} // namespace qm
