#pragma once
// The operating system's file system, as the POSIX and the Windows side
// implement it. What both do alike is written once in NativeFileSystem.cpp over a
// few small steps that each side takes in its own way: opening a file,
// creating a new one under a name nobody has, and moving a written file over another. Only the file access itself
// uses this header.

#include "files/FileSystem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace qm {

// A failed system call on a file: what() names the file and the call, as
// every FileError does; Reason() is the system's reason alone, as the end of
// a sentence ("no space left on device"), for a caller that names the file
// in its own words.
class SystemError : public FileError {
public:
    SystemError(const std::string& what, std::string reason)
        : FileError(what + reason + "."), reason_(std::move(reason))
    {}

    [[nodiscard]] const std::string& Reason() const { return reason_; }

private:
    std::string reason_;
};

// A file opened by the system itself. Every failure of the system throws SystemError.
class NativeFile : public BinaryFile {
public:
    // Cuts or lengthens the file to size bytes.
    virtual void SetLength(std::uint64_t size) = 0;
    // Claims the disk space for size bytes where the system can, so that a
    // full disk fails before a byte changes; does nothing where it cannot.
    virtual void Reserve(std::uint64_t size) = 0;
    // Closes the file now and reports a failure, which can mean lost data.
    // Nothing but the destructor may be called afterwards.
    virtual void Close() = 0;
};

class NativeFileSystem : public FileSystem {
public:
    [[nodiscard]] std::unique_ptr<BinaryFile> Open(const std::string& path, OpenMode mode) final
    {
        return OpenNative(path, mode);
    }
    void ReplaceFile(const std::string& path, std::string_view content) final;
    void RewriteFile(const std::string& path, std::string_view content) final;
    [[nodiscard]] std::unique_ptr<BinaryFile> CreateTemporary(const std::string& path, const std::string& model) final;
    void RenameReplacing(const std::string& from, const std::string& to) final { MoveOver(from, to); }

protected:
    // --- the steps each system takes in its own way ---------------------------------
    // Open as the interface describes it; an existing regular file only,
    // never created. Throws FileError ("Cannot open "path": ...").
    [[nodiscard]] virtual std::unique_ptr<NativeFile> OpenNative(const std::string& path, OpenMode mode) = 0;
    // A new, empty file at exactly path, open for reading and writing and for
    // no one else; nullptr when something has that name already. With a
    // model, it has the marks of the file at model from the start (as
    // CreateTemporary describes them); without one, those of any new file.
    [[nodiscard]] virtual std::unique_ptr<NativeFile> CreateNew(const std::string& path, const std::string& model) = 0;
    // Puts the closed file at temporary in the place of target in one step,
    // the new name made durable. The file keeps the marks it was made with
    // (CreateNew with target as its model gives it target's). On failure
    // target is as it was.
    virtual void MoveOver(const std::string& temporary, const std::string& target) = 0;

private:
    // CreateTemporary with SystemError for a failure of the system.
    [[nodiscard]] std::unique_ptr<NativeFile> CreateTemporaryNative(const std::string& path, const std::string& model);
};

} // namespace qm
