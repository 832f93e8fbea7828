#pragma once
// File access: the one place that talks to the operating system about files.
// Everything else goes through FileSystem, so tests can put a failing or
// instrumented file system in its place.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qm {

// An I/O failure: a file that cannot be opened, created, read or written.
// what() is a complete sentence naming the file and the reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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
};

// Reads exactly count bytes or throws FileError naming the file, position and shortfall.
void ReadExactAt(BinaryFile& file, std::uint64_t position, void* buffer, std::size_t count);

// The most bytes that FileSystem::ReadAll reads: 64 MiB.
constexpr std::uint64_t kMaxReadAllSize = std::uint64_t{64} << 20;

enum class OpenMode {
    // Read only; other programs may read the file but not write it.
    ReadShared,
    // Read and write in place, never truncated; other programs may read the
    // file but not write it (a second editor cannot open it for writing).
    ReadWriteDenyWrite,
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Throws FileError when the file cannot be opened (missing, refused, locked).
    [[nodiscard]] virtual std::unique_ptr<BinaryFile> Open(const std::string& path, OpenMode mode) = 0;
    // A fresh test each time.
    [[nodiscard]] virtual bool Exists(const std::string& path) = 0;
    // Whole file content; nullopt when the file is missing or unreadable, and
    // when it holds more than kMaxReadAllSize bytes (a file that grows while
    // it is read included), so that no file can take unbounded time or memory.
    [[nodiscard]] virtual std::optional<std::string> ReadAll(const std::string& path) = 0;
    // Writes content to a temporary file beside path, flushes it and moves it
    // over path. On any failure the temporary file is removed, an existing
    // file at path is left untouched, and FileError is thrown.
    virtual void ReplaceFile(const std::string& path, std::string_view content) = 0;
    // Whether a new file can be created in the folder.
    [[nodiscard]] virtual bool IsFolderWritable(const std::string& folder) = 0;
    // Overwrites the existing file at path with content in place (written,
    // cut to its length, flushed), for a file whose folder does not allow a
    // new file beside it. The file is never created; when the write fails,
    // its old content is put back as far as possible, and FileError is
    // thrown. This default replaces the file with ReplaceFile.
    virtual void RewriteFile(const std::string& path, std::string_view content);

    // The operating system's file system.
    [[nodiscard]] static FileSystem& Native();
};

} // namespace qm
