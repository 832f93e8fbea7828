// File access: what every file system shares. The system's own is in
// NativeFileSystem.cpp, over the steps of FileSystemPosix.cpp (Linux, macOS)
// and FileSystemWin.cpp.

#include "files/FileSystem.h"

#include "files/FileMessages.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace qm {

// Turns a short read, which ReadAt reports only through its count, into an exception. The buffer
// may already hold part of the data by then.
void ReadExactAt(BinaryFile& file, std::uint64_t position, void* buffer, std::size_t count)
{
    const std::size_t got = file.ReadAt(position, buffer, count);
    if (got == count)
        return;
    std::string reason;
    // Asking for the size can fail too. That error is caught so that the message still tells of
    // the failed read.
    try {
        reason = "the file ends at " + std::to_string(file.Size()) + ".";
    } catch (const FileError&) {
        reason = "only " + std::to_string(got) + " of them could be read.";
    }
    throw FileError("Cannot read " + Bytes(count) + " at " + PositionOf(position, file.Path()) + ": " + reason);
}

void FileSystem::RewriteFile(const std::string& path, std::string_view content)
{
    ReplaceFile(path, content);
}

std::vector<std::string> FileSystem::FileNamesInFolder(const std::string& folder)
{
    namespace stdfs = std::filesystem;
    std::vector<std::string> names;
    std::error_code error;
    // With an error code the constructor does not throw: a folder that cannot be opened leaves
    // error set, and the loop does not run. An empty name stands for the current folder.
    stdfs::directory_iterator entry(stdfs::u8path(folder.empty() ? std::string(".") : folder), error);
    // Counts entries of every kind, so a folder full of subfolders reaches the limit as well.
    for (std::size_t seen = 0; !error && entry != stdfs::directory_iterator() && seen < kMaxFolderEntries; ++seen) {
        // Kept apart from error, so an entry whose type cannot be read is skipped without ending
        // the loop.
        std::error_code typeError;
        if (entry->is_regular_file(typeError) && !typeError)
            names.push_back(entry->path().filename().u8string());
        entry.increment(error);
    }
    return names;
}

bool SameFile(FileSystem& fs, const std::string& a, const std::string& b)
{
    const FileStatus first = fs.Status(a);
    // An all-zero id counts as no identity; otherwise two files without a known one would pass as
    // the same.
    if (first.kind == FileKind::Missing || first.id == FileId{})
        return false;
    const FileStatus second = fs.Status(b);
    return second.kind != FileKind::Missing && second.id == first.id;
}

// The answer holds only for this moment, so the write that follows must still handle its own
// failure.
void CheckReplaceable(FileSystem& fs, const std::string& path)
{
    if (path.empty())
        throw FileError("No file name given.");
    const FileStatus status = fs.Status(path);
    const std::string what = "Cannot write " + Quoted(path) + ": ";
    switch (status.kind) {
    case FileKind::Missing:
        // Missing covers two cases: a free name, which may be created, and a dangling link, which
        // already occupies the name.
        if (status.link)
            throw FileError(what + "it is a symbolic link to a file that does not exist.");
        return;
    case FileKind::Folder:
        throw FileError(what + "it is a folder, not a file.");
    case FileKind::Other:
        throw FileError(what + "it is not a regular file but a device, a pipe or a socket.");
    case FileKind::Regular:
        if (!status.writable)
            throw FileError(what + "permission denied; the file is read-only.");
        return;
    }
}

} // namespace qm
