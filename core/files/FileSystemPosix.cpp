// File access on POSIX systems (Linux, macOS): file descriptors, advisory
// locks (flock) for "others may read, not write" and for the writers' lock
// of a folder, and rename for the steps of a replacement. What every system
// shares is in NativeFileSystem.cpp.

#ifndef _WIN32

#include "files/FileMessages.h"
#include "files/FilePath.h"
#include "files/NativeFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace qm {
namespace {

// The largest count handed to one read or write call.
constexpr std::size_t kMaxTransfer = std::size_t{1} << 30;

// strerror as the end of a sentence.
std::string Reason(int error)
{
    return AsSentenceEnd(std::strerror(error));
}

constexpr std::uint64_t kMaxOffset = static_cast<std::uint64_t>(std::numeric_limits<off_t>::max());

// A file descriptor closed on destruction.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : fd_(other.Release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other) {
            Reset();
            fd_ = other.Release();
        }
        return *this;
    }

    [[nodiscard]] int Get() const { return fd_; }
    // Gives up ownership without closing.
    [[nodiscard]] int Release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    [[nodiscard]] bool Valid() const { return fd_ >= 0; }
    void Reset()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    // Closes and reports the result; a failed close can mean lost data.
    [[nodiscard]] int Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

int OpenRetrying(const char* path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Writes all bytes at position; returns 0 or the errno of the failure.
int WriteAll(int fd, std::uint64_t position, const char* data, std::size_t count)
{
    while (count > 0) {
        const ssize_t done = ::pwrite(fd, data, std::min(count, kMaxTransfer), static_cast<off_t>(position));
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (done == 0)
            return ENOSPC; // the device takes nothing more
        data += done;
        count -= static_cast<std::size_t>(done);
        position += static_cast<std::uint64_t>(done);
    }
    return 0;
}

// Reads up to count bytes at position; returns the count, or -errno.
std::int64_t ReadSome(int fd, std::uint64_t position, char* buffer, std::size_t count)
{
    std::size_t total = 0;
    while (total < count) {
        const ssize_t done =
            ::pread(fd, buffer + total, std::min(count - total, kMaxTransfer), static_cast<off_t>(position + total));
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return -static_cast<std::int64_t>(errno);
        }
        if (done == 0)
            break;
        total += static_cast<std::size_t>(done);
    }
    return static_cast<std::int64_t>(total);
}

int SyncRetrying(int fd)
{
    while (::fsync(fd) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

// Makes a new or changed name in the folder durable; a folder that refuses is no failure.
void SyncFolder(const std::string& folder)
{
    Descriptor folderFd(OpenRetrying(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC | O_DIRECTORY));
    if (folderFd.Valid())
        (void)SyncRetrying(folderFd.Get());
}

// Takes an advisory lock without waiting. Returns 0, EWOULDBLOCK when another
// open file holds a conflicting lock, or another errno. File systems without
// locks are let through unlocked.
int Lock(int fd, int operation)
{
    while (::flock(fd, operation | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EINTR)
            continue;
        // EBADF: a network file system that emulates flock with byte-range
        // locks, which it takes only on files open for writing.
        if (error == ENOLCK || error == EINVAL || error == EOPNOTSUPP || error == ENOTSUP || error == EBADF)
            return 0;
        return error;
    }
    return 0;
}

// Opens an existing regular file without blocking on a FIFO or a device.
// Throws FileError on failure; lockOperation 0 takes no lock.
Descriptor OpenRegular(const std::string& path, int accessFlags, int lockOperation)
{
    if (path.empty())
        throw FileError("No file name given.");
    Descriptor fd(OpenRetrying(path.c_str(), accessFlags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.Valid()) {
        const int error = errno;
        if (error == EISDIR)
            throw FileError("Cannot open " + Quoted(path) + ": it is a folder, not a file.");
        throw FileError("Cannot open " + Quoted(path) + ": " + Reason(error) + ".");
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0)
        throw FileError("Cannot open " + Quoted(path) + ": " + Reason(errno) + ".");
    if (S_ISDIR(info.st_mode))
        throw FileError("Cannot open " + Quoted(path) + ": it is a folder, not a file.");
    if (!S_ISREG(info.st_mode))
        throw FileError("Cannot open " + Quoted(path) + ": it is not a regular file.");
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags >= 0)
        (void)::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK);
    if (lockOperation != 0) {
        const int error = Lock(fd.Get(), lockOperation);
        if (error == EWOULDBLOCK || error == EAGAIN)
            throw FileError("Cannot open " + Quoted(path) + ": the file is in use by another program.");
        if (error != 0)
            throw FileError("Cannot open " + Quoted(path) + ": " + Reason(error) + ".");
    }
    return fd;
}

// Gives the open file the owner, group and permission bits of model, as
// `cp -p` does: the owner and group where the system lets this process set
// them (root may; others only a group of their own), then the permission
// bits, the set-user-ID and set-group-ID bits only along with the owner and
// group. Returns 0 or the errno of the failed change of the permissions.
int TakeMarks(int fd, const struct stat& model)
{
    mode_t mode = model.st_mode & 07777;
    if (::fchown(fd, model.st_uid, model.st_gid) != 0) {
        (void)!::fchown(fd, static_cast<uid_t>(-1), model.st_gid);
        mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
    }
    return ::fchmod(fd, mode) == 0 ? 0 : errno;
}

// The writers' lock: a folder held open with an exclusive flock.
class FolderLock final : public WriterLock {
public:
    explicit FolderLock(Descriptor folder) : folder_(std::move(folder)) {}

private:
    Descriptor folder_;
};

// Throws SystemError: what, then the reason of the system's error code.
[[noreturn]] void Fail(const std::string& what, int error)
{
    throw SystemError(what, Reason(error));
}

class PosixFile final : public NativeFile {
public:
    PosixFile(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}

    [[nodiscard]] const std::string& Path() const override { return path_; }

    [[nodiscard]] std::uint64_t Size() override
    {
        struct stat info {};
        if (::fstat(fd_.Get(), &info) != 0)
            Fail("Cannot get the size of " + Quoted(path_) + ": ", errno);
        return static_cast<std::uint64_t>(info.st_size);
    }

    [[nodiscard]] std::size_t ReadAt(std::uint64_t position, void* buffer, std::size_t count) override
    {
        if (count == 0)
            return 0;
        if (position > kMaxOffset)
            throw SystemError("Cannot read at " + PositionOf(position, path_) + ": ", kBeyondAddressable);
        // Nothing can lie beyond the largest offset, so a longer read is just short.
        count = static_cast<std::size_t>(std::min<std::uint64_t>(count, kMaxOffset - position));
        const std::int64_t done = ReadSome(fd_.Get(), position, static_cast<char*>(buffer), count);
        if (done < 0)
            Fail("Cannot read " + Bytes(count) + " at " + PositionOf(position, path_) + ": ", static_cast<int>(-done));
        return static_cast<std::size_t>(done);
    }

    void WriteAt(std::uint64_t position, const void* data, std::size_t count) override
    {
        if (count == 0)
            return;
        const std::string what = "Cannot write " + Bytes(count) + " at " + PositionOf(position, path_) + ": ";
        if (position > kMaxOffset || count > kMaxOffset - position)
            throw SystemError(what, kBeyondAddressable);
        const int error = WriteAll(fd_.Get(), position, static_cast<const char*>(data), count);
        if (error == EBADF)
            throw SystemError(what, "the file is open for reading only");
        if (error != 0)
            Fail(what, error);
    }

    void Sync() override
    {
        const int error = SyncRetrying(fd_.Get());
        if (error != 0)
            Fail("Cannot write " + Quoted(path_) + " to the disk: ", error);
    }

    [[nodiscard]] FileId Identity() override
    {
        struct stat info {};
        if (::fstat(fd_.Get(), &info) != 0)
            Fail("Cannot get the identity of " + Quoted(path_) + ": ", errno);
        return FileId{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
    }

    void SetLength(std::uint64_t size) override
    {
        if (size > kMaxOffset)
            throw SystemError("Cannot set the length of " + Quoted(path_) + ": ", kBeyondAddressable);
        if (::ftruncate(fd_.Get(), static_cast<off_t>(size)) != 0)
            Fail("Cannot set the length of " + Quoted(path_) + ": ", errno);
    }

    void Reserve([[maybe_unused]] std::uint64_t size) override
    {
#ifdef __linux__
        if (size > kMaxOffset)
            throw SystemError("Cannot claim the space for " + Quoted(path_) + ": ", kBeyondAddressable);
        const int error = ::posix_fallocate(fd_.Get(), 0, static_cast<off_t>(size));
        // A file system that cannot claim space ahead is no failure.
        if (error != 0 && error != EOPNOTSUPP && error != EINVAL)
            Fail("Cannot claim the space for " + Quoted(path_) + ": ", error);
#endif
    }

    void Close() override
    {
        const int error = fd_.Close();
        if (error != 0)
            Fail("Cannot close " + Quoted(path_) + ": ", error);
    }

private:
    std::string path_;
    Descriptor fd_;
};

class PosixFileSystem final : public NativeFileSystem {
public:
    [[nodiscard]] std::unique_ptr<NativeFile> OpenNative(const std::string& path, OpenMode mode) override
    {
        const bool write = mode == OpenMode::ReadWriteDenyWrite;
        // A reader beside writers takes no lock: the writer's exclusive lock would refuse it.
        const int lock = write ? LOCK_EX : mode == OpenMode::ReadShared ? LOCK_SH : 0;
        Descriptor fd = OpenRegular(path, write ? O_RDWR : O_RDONLY, lock);
        auto file = std::make_unique<PosixFile>(path, fd.Get());
        (void)fd.Release(); // the file owns the descriptor now
        return file;
    }

    [[nodiscard]] bool Exists(const std::string& path) override
    {
        struct stat info {};
        return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    }

    [[nodiscard]] FileStatus Status(const std::string& path) override
    {
        FileStatus status;
        struct stat info {};
        if (path.empty() || ::lstat(path.c_str(), &info) != 0)
            return status;
        status.link = S_ISLNK(info.st_mode);
        // A link that leads nowhere (or into a loop) stays Missing.
        if (status.link && ::stat(path.c_str(), &info) != 0)
            return status;
        status.id = FileId{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
#ifdef __APPLE__
        const struct timespec& written = info.st_mtimespec;
#else
        const struct timespec& written = info.st_mtim;
#endif
        status.modified = static_cast<std::int64_t>(written.tv_sec) * 1000000000 + written.tv_nsec;
        if (S_ISREG(info.st_mode)) {
            status.kind = FileKind::Regular;
            status.size = static_cast<std::uint64_t>(info.st_size);
            // A file without any write permission bit counts as read-only for root too, as it does
            // for everyone on Windows: its owner marked it so.
            status.writable = (info.st_mode & 0222) != 0 && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
        } else if (S_ISDIR(info.st_mode)) {
            status.kind = FileKind::Folder;
        } else {
            status.kind = FileKind::Other;
        }
        return status;
    }

    [[nodiscard]] std::optional<std::string> ReadAll(const std::string& path) override
    {
        try {
            Descriptor fd = OpenRegular(path, O_RDONLY, 0);
            struct stat info {};
            if (::fstat(fd.Get(), &info) != 0 || static_cast<std::uint64_t>(info.st_size) > kMaxReadAllSize)
                return std::nullopt;
            std::string content;
            content.reserve(static_cast<std::size_t>(info.st_size));
            char buffer[65536];
            for (;;) {
                const std::int64_t done = ReadSome(fd.Get(), content.size(), buffer, sizeof buffer);
                if (done < 0)
                    return std::nullopt;
                if (content.size() + static_cast<std::size_t>(done) > kMaxReadAllSize)
                    return std::nullopt; // grown past the limit while being read
                content.append(buffer, static_cast<std::size_t>(done));
                if (static_cast<std::size_t>(done) < sizeof buffer)
                    return content;
            }
        } catch (const FileError&) {
            return std::nullopt;
        } catch (const std::bad_alloc&) {
            return std::nullopt;
        }
    }

    [[nodiscard]] bool IsFolderWritable(const std::string& folder) override
    {
        const char* name = folder.empty() ? "." : folder.c_str();
        struct stat info {};
        return ::stat(name, &info) == 0 && S_ISDIR(info.st_mode) && ::access(name, W_OK | X_OK) == 0;
    }

    [[nodiscard]] std::unique_ptr<NativeFile> CreateNew(const std::string& path, const std::string& model) override
    {
        struct stat marks {};
        if (!model.empty() && ::stat(model.c_str(), &marks) != 0)
            Fail("Cannot look at " + Quoted(model) + ": ", errno);
        // With a model, no one else may open the file until it has the model's marks.
        Descriptor fd(
            OpenRetrying(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, model.empty() ? 0666 : 0600));
        if (!fd.Valid()) {
            if (errno == EEXIST)
                return nullptr;
            Fail("Cannot create " + Quoted(path) + ": ", errno);
        }
        if (!model.empty()) {
            const int error = TakeMarks(fd.Get(), marks);
            if (error != 0) {
                (void)::unlink(path.c_str());
                Fail("Cannot give " + Quoted(path) + " the permissions of " + Quoted(model) + ": ", error);
            }
        }
        auto file = std::make_unique<PosixFile>(path, fd.Get());
        (void)fd.Release(); // the file owns the descriptor now
        return file;
    }

    [[nodiscard]] std::string LinkTarget(const std::string& path) override
    {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (resolved == nullptr)
            Fail("Cannot follow the link " + Quoted(path) + ": ", errno);
        std::string target = resolved;
        std::free(resolved);
        return target;
    }

    void MoveOver(const std::string& temporary, const std::string& target) override
    {
        if (::rename(temporary.c_str(), target.c_str()) != 0)
            Fail("Cannot give " + Quoted(temporary) + " the name " + Quoted(target) + ": ", errno);
        SyncFolder(FolderPart(target));
    }

    void RenameNoReplace(const std::string& from, const std::string& to) override
    {
        int error = RenameExclusive(from, to);
        if (error == EEXIST)
            throw FileError("Cannot give " + Quoted(from) + " the name " + Quoted(to) +
                            ": something of that name is already there.");
        if (error != 0)
            throw FileError("Cannot give " + Quoted(from) + " the name " + Quoted(to) + ": " + Reason(error) + ".");
        SyncFolder(FolderPart(to));
    }

    void RemoveFile(const std::string& path) override
    {
        if (!path.empty())
            (void)::unlink(path.c_str());
    }

    [[nodiscard]] std::unique_ptr<WriterLock> LockWriters(const std::string& path,
                                                          std::chrono::milliseconds wait) override
    {
        if (path.empty())
            throw FileError("No file name given.");
        const std::string what = "Cannot write " + Quoted(path) + ": ";
        std::string folder;
        try {
            folder = FolderPart(LinkTarget(path));
        } catch (const SystemError& error) {
            throw FileError(what + "the symbolic link cannot be followed: " + error.Reason() + ".");
        }
        Descriptor fd(OpenRetrying(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC | O_DIRECTORY));
        if (!fd.Valid())
            throw FileError(what + "cannot lock its folder: " + Reason(errno) + ".");
        const auto deadline = std::chrono::steady_clock::now() + wait;
        for (;;) {
            const int error = Lock(fd.Get(), LOCK_EX);
            if (error == 0)
                return std::make_unique<FolderLock>(std::move(fd));
            if (error != EWOULDBLOCK && error != EAGAIN)
                throw FileError(what + "cannot lock its folder: " + Reason(error) + ".");
            if (std::chrono::steady_clock::now() >= deadline)
                throw FileError(WrittenByAnother(path, wait));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

private:
    // Renames from to to unless to exists; returns 0 or the errno. Where the
    // folder's file system cannot rename that way, a second name made with
    // link() (which never replaces) and the removal of the first one do it.
    static int RenameExclusive(const std::string& from, const std::string& to)
    {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
            return 0;
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP && errno != EOPNOTSUPP)
            return errno;
#endif
        if (::link(from.c_str(), to.c_str()) != 0)
            return errno;
        (void)::unlink(from.c_str());
        return 0;
    }
};

} // namespace

FileSystem& FileSystem::Native()
{
    static PosixFileSystem instance;
    return instance;
}

} // namespace qm

#endif // _WIN32
