#pragma once
// File access: the one place that talks to the operating system about files.
// Everything else goes through FileSystem, so tests can put a failing or
// instrumented file system in its place.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// An I/O failure: a file that cannot be opened, created, read or written.
// what() is a complete sentence naming the file and the reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What identifies a file: device and inode on POSIX systems, volume serial
// number and file index on Windows.
struct FileId {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;
};
[[nodiscard]] inline bool operator==(const FileId& a, const FileId& b)
{
    return a.volume == b.volume && a.file == b.file;
}
[[nodiscard]] inline bool operator!=(const FileId& a, const FileId& b)
{
    return !(a == b);
}

enum class FileKind { Missing, Regular, Folder, Other };

// What is at a path at this moment.
struct FileStatus {
    FileKind kind = FileKind::Missing; // of the file a symbolic link leads to
    bool link = false;                 // the path itself is a symbolic link (kind Missing: it dangles)
    FileId id;                         // set unless kind is Missing
    std::uint64_t size = 0;            // Regular files only
    bool writable = false;             // this process may open it for writing (Regular files)
    // When it was last written, in the system's own units (nanoseconds on
    // POSIX systems, 100 nanoseconds on Windows); 0 where not known.
    std::int64_t modified = 0;
};

// Whether two statuses of one path tell of the same file as it was: the same
// identity, size and time of the last write. A file replaced, or written
// since, differs.
[[nodiscard]] inline bool SameFileState(const FileStatus& a, const FileStatus& b)
{
    return a.kind == b.kind && a.id == b.id && a.size == b.size && a.modified == b.modified;
}

// An open file read and written at explicit positions. Short reads are
// reported through the count; every other failure throws FileError.
class BinaryFile {
public:
    virtual ~BinaryFile() = default;
    BinaryFile() = default;
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;

    [[nodiscard]] virtual const std::string& Path() const = 0;
    [[nodiscard]] virtual std::uint64_t Size() = 0;
    // Reads up to count bytes at position; returns how many were read (fewer at the end of the file).
    [[nodiscard]] virtual std::size_t ReadAt(std::uint64_t position, void* buffer, std::size_t count) = 0;
    // Writes all count bytes at position, or throws.
    virtual void WriteAt(std::uint64_t position, const void* data, std::size_t count) = 0;
    // Pushes written bytes to the disk, or throws.
    virtual void Sync() = 0;
    // What identifies the open file; it stays with the file when its path is renamed, replaced or deleted.
    [[nodiscard]] virtual FileId Identity() = 0;
};

// Reads exactly count bytes or throws FileError naming the file, position and shortfall.
void ReadExactAt(BinaryFile& file, std::uint64_t position, void* buffer, std::size_t count);

// The most bytes that FileSystem::ReadAll reads: 64 MiB.
constexpr std::uint64_t kMaxReadAllSize = std::uint64_t{64} << 20;

// The most entries of a folder that FileSystem::FileNamesInFolder looks at.
constexpr std::size_t kMaxFolderEntries = 65536;

enum class OpenMode {
    // Read only; other programs may read the file but not write it.
    ReadShared,
    // Read and write in place, never truncated; other programs may read the
    // file but not write it (a second editor cannot open it for writing).
    ReadWriteDenyWrite,
    // Read only, beside a program that holds the file open for writing (the
    // exporter reading an executable that the editor has open). Writers are
    // not kept out.
    ReadBesideWriters,
};

// The lock that the writers of a file hold, from their check that the file
// is as they expect it to the read-back of what they wrote, so that no two
// of them work on it at once (FileSystem::LockWriters). Released when the
// object goes away, and by the system when the process ends in any way.
class WriterLock {
public:
    virtual ~WriterLock() = default;
    WriterLock() = default;
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Throws FileError when the file cannot be opened (missing, refused, locked).
    [[nodiscard]] virtual std::unique_ptr<BinaryFile> Open(const std::string& path, OpenMode mode) = 0;
    // A fresh test each time.
    [[nodiscard]] virtual bool Exists(const std::string& path) = 0;
    // What is at path now, following symbolic links. Never throws.
    [[nodiscard]] virtual FileStatus Status(const std::string& path) = 0;
    // Whole file content; nullopt when the file is missing or unreadable, and
    // when it holds more than kMaxReadAllSize bytes (a file that grows while
    // it is read included), so that no file can take unbounded time or memory.
    [[nodiscard]] virtual std::optional<std::string> ReadAll(const std::string& path) = 0;
    // Writes content to a temporary file beside path, flushes it and moves it
    // over path. On any failure the temporary file is removed, an existing
    // file at path is left untouched, and FileError is thrown. What is at
    // path must pass CheckReplaceable; through a symbolic link the file it
    // leads to is replaced and the link stays. The new file keeps the marks
    // of the one it replaces: on POSIX systems its permission bits (and its
    // owner where the system allows it), on Windows its hidden and system marks.
    virtual void ReplaceFile(const std::string& path, std::string_view content) = 0;
    // Whether a new file can be created in the folder.
    [[nodiscard]] virtual bool IsFolderWritable(const std::string& folder) = 0;
    // The names of the regular files in folder (through symbolic links too),
    // in no particular order; empty when the folder cannot be read. At most
    // kMaxFolderEntries entries of the folder are looked at, so that no
    // folder can take unbounded time or memory.
    [[nodiscard]] virtual std::vector<std::string> FileNamesInFolder(const std::string& folder);
    // Overwrites the existing file at path with content in place (written,
    // cut to its length, flushed), for a file whose folder does not allow a
    // new file beside it. The file is never created; when the write fails,
    // its old content is put back as far as possible, and FileError is
    // thrown. What is at path must pass CheckReplaceable. This default
    // replaces the file with ReplaceFile.
    virtual void RewriteFile(const std::string& path, std::string_view content);

    // A new, empty file in the folder of path, under a name of its own that
    // no other file has (TemporaryName), open for reading and writing. It is
    // meant to be given its final name with RenameNoReplace or
    // RenameReplacing, or removed with RemoveFile. It has the marks of the
    // file at model from the start, before a byte is in it, as `cp -p` gives
    // a copy: on POSIX systems its permission bits and its owner and group
    // (the owner where the system allows it, as for root; the set-user-ID
    // and set-group-ID bits only with them), on Windows its hidden and
    // system marks; with model empty, those of any new file. Throws
    // FileError naming path, also when model cannot be looked at.
    [[nodiscard]] virtual std::unique_ptr<BinaryFile> CreateTemporary(const std::string& path,
                                                                      const std::string& model) = 0;
    // Gives the closed file at from the name to, in the same folder, and never
    // replaces what is there: when anything has the name to (a dangling link
    // too), FileError is thrown and from is left as it was. The new name is
    // made durable.
    virtual void RenameNoReplace(const std::string& from, const std::string& to) = 0;
    // Gives the closed file at from the name to, in the same folder, in one
    // step: a file that has the name to is replaced. The new file keeps the
    // marks it was made with: made by CreateTemporary with the replaced file
    // as its model, that file's permissions (on Windows its hidden and system
    // marks) and, where allowed, its owner. to is taken as it is, a symbolic
    // link too (LinkTarget gives the file it leads to); callers check it with
    // CheckReplaceable first. The new name is made durable. Throws FileError,
    // leaving both names as they were, when the rename fails.
    virtual void RenameReplacing(const std::string& from, const std::string& to) = 0;
    // The path of the file that path leads to through symbolic links; path
    // itself when it is no link. Throws FileError for a link that cannot be
    // followed (one that leads nowhere or into a loop).
    [[nodiscard]] virtual std::string LinkTarget(const std::string& path) = 0;
    // Removes the file at path, for a temporary file that is not wanted.
    // Never throws; a missing file is no failure.
    virtual void RemoveFile(const std::string& path) = 0;

    // Takes the lock of the writers of the file that path leads to (through
    // symbolic links), which every program of ours that writes the game
    // executable holds while it writes: on POSIX systems an advisory lock
    // (flock) of the folder that holds the file, so that it keeps out the
    // writers of every file of that folder; on Windows a file
    // ".name.lock" beside it, open for no one else and removed when it is
    // closed. While another holder has it, waits up to wait for it, then
    // throws FileError ("Cannot write "path": another program is writing
    // it ..."); throws FileError when it cannot be taken at all. Another
    // lock of the same file taken by this process waits as well. A file
    // system that has no locks is let through unlocked, as the editor's
    // hold of the executable is; so, on Windows, is a folder that takes no
    // new file, where no writer of this process could replace the file.
    [[nodiscard]] virtual std::unique_ptr<WriterLock> LockWriters(const std::string& path,
                                                                  std::chrono::milliseconds wait) = 0;

    // The operating system's file system.
    [[nodiscard]] static FileSystem& Native();
};

// Whether both paths lead to one existing file, through symbolic links and
// other spellings of the path too.
[[nodiscard]] bool SameFile(FileSystem& fs, const std::string& a, const std::string& b);

// Throws FileError ("Cannot write "path": ...") unless a file at path may be
// replaced or rewritten: either nothing is there, or a regular file that this
// process may write (on POSIX systems, one with a write permission bit set
// that the system lets this process write; on Windows, one without the
// read-only attribute that may be opened for writing), directly or through
// symbolic links. Refused: a folder, a device, pipe or socket, a read-only
// file ("permission denied") and a symbolic link that leads nowhere.
void CheckReplaceable(FileSystem& fs, const std::string& path);

} // namespace qm
