// File access. The parts shared by every platform come first; the POSIX
// implementation (Linux, macOS) follows. The Windows implementation lives in
// FileSystemWin.cpp.

#include "FileSystem.h"

#include "FileMessages.h"
#include "FilePath.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace qm {

// ReadAt may return fewer bytes than asked for at the end of the file; here that is an error. The
// message gives the file's size as the reason, or the count that was read if the size cannot be
// had either.
void ReadExactAt(BinaryFile& file, std::uint64_t position, void* buffer, std::size_t count)
{
    const std::size_t got = file.ReadAt(position, buffer, count);
    if (got == count)
        return;
    std::string reason;
    try {
        reason = "the file ends at " + std::to_string(file.Size()) + ".";
    } catch (const FileError&) {
        reason = "only " + std::to_string(got) + " of them could be read.";
    }
    throw FileError("Cannot read " + Bytes(count) + " at " + PositionOf(position, file.Path()) + ": " + reason);
}

void FileSystem::RewriteFile(const std::string& path, std::string_view content)
{
    // The base version hands over to ReplaceFile. PosixFileSystem overrides it to write into the
    // existing file instead.
    ReplaceFile(path, content);
}

// Does not report errors: a folder that cannot be opened gives an empty list, and one that fails
// half-way gives the names found so far. An empty folder name stands for the current folder.
std::vector<std::string> FileSystem::FileNamesInFolder(const std::string& folder)
{
    namespace stdfs = std::filesystem;
    std::vector<std::string> names;
    std::error_code error;
    stdfs::directory_iterator entry(stdfs::u8path(folder.empty() ? std::string(".") : folder), error);
    // seen counts entries of every kind, not the names kept, so a huge folder of subfolders ends
    // the loop too. The step is increment(error) in the body because ++ on the iterator would
    // throw.
    for (std::size_t seen = 0; !error && entry != stdfs::directory_iterator() && seen < kMaxFolderEntries; ++seen) {
        // A separate error code, so that an entry whose type cannot be read is skipped without
        // ending the loop.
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
    // A default FileId means that no identity is known. Without this test two files without one
    // would compare equal and pass for the same file.
    if (first.kind == FileKind::Missing || first.id == FileId{})
        return false;
    const FileStatus second = fs.Status(b);
    return second.kind != FileKind::Missing && second.id == first.id;
}

// Returns quietly when path can be written: nothing has the name yet, or a writable regular file
// does, possibly reached through a link. Everything else throws with the reason.
void CheckReplaceable(FileSystem& fs, const std::string& path)
{
    if (path.empty())
        throw FileError("No file name given.");
    const FileStatus status = fs.Status(path);
    const std::string what = "Cannot write " + Quoted(path) + ": ";
    switch (status.kind) {
    case FileKind::Missing:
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

#ifndef _WIN32

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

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

// Positions are unsigned 64-bit numbers but off_t is signed, so a larger position would turn
// negative in the cast. PosixFile checks against this limit before casting.
constexpr std::uint64_t kMaxOffset = static_cast<std::uint64_t>(std::numeric_limits<off_t>::max());

// A file descriptor closed on destruction.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : fd_(other.Release()) {}
    // The descriptor held so far is closed first. Without the self check, an object assigned to
    // itself would close the descriptor it is meant to keep.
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
        // The member is cleared before the close, so the destructor cannot close the same number
        // again, even after a failure; by then it may belong to another open file.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// On failure the result is -1 and errno is still that of open, which callers read straight away.
// The mode matters only together with O_CREAT.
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
        // pwrite may take fewer bytes than offered, so the loop moves on by what was taken. With
        // the limit of 2^30 bytes, a count of 2^31 + 5 needs at least three calls: 2^30, 2^30 and
        // 5. The position is passed with each call, so the descriptor's own file offset plays no
        // part.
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
            // An error drops the bytes read before it; the caller gets either a count or an error,
            // not both.
            return -static_cast<std::int64_t>(errno);
        }
        // Zero means the end of the file. It is the one way to a count smaller than asked for,
        // which ReadAll relies on to find the end.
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
    // LOCK_NB makes flock return at once instead of waiting. The lock belongs to the open file and
    // goes when its descriptor is closed, so it lasts as long as the Descriptor or PosixFile that
    // holds it.
    while (::flock(fd, operation | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EINTR)
            continue;
        if (error == ENOLCK || error == EINVAL || error == EOPNOTSUPP || error == ENOTSUP)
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
        // open reports EISDIR when a folder is opened for writing. Opened for reading, a folder
        // succeeds and is caught by the S_ISDIR test below.
        if (error == EISDIR)
            throw FileError("Cannot open " + Quoted(path) + ": it is a folder, not a file.");
        throw FileError("Cannot open " + Quoted(path) + ": " + Reason(error) + ".");
    }
    struct stat info {};
    // The type is asked of the descriptor, not of the path, so the answer is about the file that
    // was opened even if the name has changed hands since.
    if (::fstat(fd.Get(), &info) != 0)
        throw FileError("Cannot open " + Quoted(path) + ": " + Reason(errno) + ".");
    if (S_ISDIR(info.st_mode))
        throw FileError("Cannot open " + Quoted(path) + ": it is a folder, not a file.");
    if (!S_ISREG(info.st_mode))
        throw FileError("Cannot open " + Quoted(path) + ": it is not a regular file.");
    // O_NONBLOCK was needed for the open alone; now that the file is known to be regular, normal
    // blocking reads and writes are restored.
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

class PosixFile final : public BinaryFile {
public:
    // Takes ownership of fd, which its Descriptor closes on destruction. The path serves Path()
    // and the messages and is not opened again.
    PosixFile(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}

    [[nodiscard]] const std::string& Path() const override { return path_; }

    [[nodiscard]] std::uint64_t Size() override
    {
        struct stat info {};
        if (::fstat(fd_.Get(), &info) != 0)
            throw FileError("Cannot get the size of " + Quoted(path_) + ": " + Reason(errno) + ".");
        return static_cast<std::uint64_t>(info.st_size);
    }

    [[nodiscard]] std::size_t ReadAt(std::uint64_t position, void* buffer, std::size_t count) override
    {
        if (count == 0)
            return 0;
        if (position > kMaxOffset)
            throw FileError("Cannot read at " + PositionOf(position, path_) + ": " + kBeyondAddressable);
        // Nothing can lie beyond the largest offset, so a longer read is just short.
        count = static_cast<std::size_t>(std::min<std::uint64_t>(count, kMaxOffset - position));
        const std::int64_t done = ReadSome(fd_.Get(), position, static_cast<char*>(buffer), count);
        if (done < 0)
            throw FileError("Cannot read " + Bytes(count) + " at " + PositionOf(position, path_) + ": " +
                            Reason(static_cast<int>(-done)) + ".");
        return static_cast<std::size_t>(done);
    }

    void WriteAt(std::uint64_t position, const void* data, std::size_t count) override
    {
        if (count == 0)
            return;
        const std::string what = "Cannot write " + Bytes(count) + " at " + PositionOf(position, path_) + ": ";
        // The second test subtracts instead of adding position and count, whose sum could wrap
        // around. If the limit were 100, position 98 and count 5 would be refused because 5 is
        // more than 2.
        if (position > kMaxOffset || count > kMaxOffset - position)
            throw FileError(what + kBeyondAddressable);
        const int error = WriteAll(fd_.Get(), position, static_cast<const char*>(data), count);
        // A descriptor opened with O_RDONLY makes pwrite fail with EBADF, hence the clearer
        // message.
        if (error == EBADF)
            throw FileError(what + "the file is open for reading only.");
        if (error != 0)
            throw FileError(what + Reason(error) + ".");
    }

    void Sync() override
    {
        const int error = SyncRetrying(fd_.Get());
        if (error != 0)
            throw FileError("Cannot write " + Quoted(path_) + " to the disk: " + Reason(error) + ".");
    }

    // Device and inode number of the open file itself. They stay the same when the file is
    // renamed, and a new file put under the old name has others.
    [[nodiscard]] FileId Identity() override
    {
        struct stat info {};
        if (::fstat(fd_.Get(), &info) != 0)
            throw FileError("Cannot get the identity of " + Quoted(path_) + ": " + Reason(errno) + ".");
        return FileId{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
    }

private:
    std::string path_;
    Descriptor fd_;
};

// A name for a temporary file beside the target: ".name.XXXXXX.tmp".
std::string TemporaryName(const std::string& name)
{
    static std::mt19937_64 generator{std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())};
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // The bounds are inclusive. kLetters holds 62 characters and the closing zero, so sizeof is 63
    // and the last index picked is 61, the digit 9.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    // At most 64 bytes of the name are used, which keeps the result to 76 bytes: 1 + 64 + 1 for
    // the dots and the name, 6 letters and 4 for ".tmp". A target whose name is near the system's
    // length limit can thus still have a temporary file.
    std::string result = "." + name.substr(0, 64) + ".";
    for (int i = 0; i < 6; ++i)
        result += kLetters[pick(generator)];
    return result + ".tmp";
}

class PosixFileSystem final : public FileSystem {
public:
    [[nodiscard]] std::unique_ptr<BinaryFile> Open(const std::string& path, OpenMode mode) override
    {
        // Writers lock exclusively and shared readers lock shared, so several such readers can be
        // open together while a writer is refused beside any of them. The locks are advisory: they
        // bind programs that ask for them with flock.
        const bool write = mode == OpenMode::ReadWriteDenyWrite;
        // A reader beside writers takes no lock: the writer's exclusive lock would refuse it.
        const int lock = write ? LOCK_EX : mode == OpenMode::ReadShared ? LOCK_SH : 0;
        Descriptor fd = OpenRegular(path, write ? O_RDWR : O_RDONLY, lock);
        // fd gives up the descriptor after the file has been made. If make_unique throws, fd still
        // owns it and closes it.
        auto file = std::make_unique<PosixFile>(path, fd.Get());
        (void)fd.Release(); // the file owns the descriptor now
        return file;
    }

    [[nodiscard]] bool Exists(const std::string& path) override
    {
        struct stat info {};
        // stat follows symbolic links, so a link to a regular file counts as existing, while a
        // folder, a device or a broken link does not.
        return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    }

    [[nodiscard]] FileStatus Status(const std::string& path) override
    {
        FileStatus status;
        struct stat info {};
        if (path.empty() || ::lstat(path.c_str(), &info) != 0)
            return status;
        // link records what the name itself is. The second stat then overwrites info, so for a
        // link the identity, kind and size below are those of the file it leads to.
        status.link = S_ISLNK(info.st_mode);
        // A link that leads nowhere (or into a loop) stays Missing.
        if (status.link && ::stat(path.c_str(), &info) != 0)
            return status;
        status.id = FileId{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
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
            // The size is checked before reserve, so an oversized file costs no memory. The check
            // in the loop covers a file that grows afterwards.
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
                // A short block means the end of the file. A file of exactly 65536 bytes fills the
                // first block and needs a second round, which reads 0 bytes and returns.
                if (static_cast<std::size_t>(done) < sizeof buffer)
                    return content;
            }
        } catch (const FileError&) {
            return std::nullopt;
        } catch (const std::bad_alloc&) {
            return std::nullopt;
        }
    }

    // Replaces the file in one step: the content goes to a temporary file in the same folder, is
    // synced and then renamed over the target. Other programs see the old content or the new, not
    // a mixture. The target becomes a new file with another identity, so descriptors opened
    // earlier still refer to the old one.
    void ReplaceFile(const std::string& path, std::string_view content) override
    {
        // rename needs write permission for the folder, not for the file it replaces, so without
        // this check a read-only file would be replaced.
        CheckReplaceable(*this, path);
        // Through a symbolic link, the file it names is replaced, not the link.
        std::string target = path;
        struct stat info {};
        // The temporary file has to lie beside the real target, because rename does not work
        // across file systems and a link may lead to another one.
        if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
            if (char* resolved = ::realpath(path.c_str(), nullptr)) {
                target = resolved;
                std::free(resolved);
            }
        }
        // After this call info describes the target itself; its mode and owner are copied to the
        // new file further down.
        const bool existed = ::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode);

        const std::string folder = FolderPart(target);
        const std::string name = FileNamePart(target);
        const auto fail = [&path](int error) {
            return FileError("Cannot write " + Quoted(path) + ": " + Reason(error) + ".");
        };

        std::string temporary;
        Descriptor fd;
        // O_EXCL refuses a name that is already taken, and then another random name is tried, up
        // to 100 times. Any other error ends the attempts at once.
        for (int attempt = 0; attempt < 100 && !fd.Valid(); ++attempt) {
            temporary = JoinPath(folder, TemporaryName(name));
            fd = Descriptor(OpenRetrying(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
            // errno is still that of the failed open here: fd was empty before the assignment, so
            // the assignment closed nothing.
            if (!fd.Valid() && errno != EEXIST)
                throw fail(errno);
        }
        if (!fd.Valid())
            throw fail(EEXIST);

        // From here on, error keeps the first failure and the later steps are skipped, so that
        // each failure reaches the one place that removes the temporary file.
        int error = WriteAll(fd.Get(), 0, content.data(), content.size());
        if (error == 0 && existed) {
            // Keep the old file's permissions, and its owner where allowed.
            if (::fchmod(fd.Get(), info.st_mode & 07777) != 0)
                error = errno;
            (void)!::fchown(fd.Get(), info.st_uid, info.st_gid);
        }
        // The data must be on the disk before the rename. Otherwise a crash could leave the new
        // name with incomplete content and the old file gone.
        if (error == 0)
            error = SyncRetrying(fd.Get());
        // The descriptor is closed even after a failure, but the result of the close counts only
        // when nothing failed earlier.
        const int closeError = fd.Close();
        if (error == 0)
            error = closeError;
        if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0)
            error = errno;
        if (error != 0) {
            ::unlink(temporary.c_str());
            throw fail(error);
        }
        SyncFolder(folder);
    }

    [[nodiscard]] bool IsFolderWritable(const std::string& folder) override
    {
        const char* name = folder.empty() ? "." : folder.c_str();
        struct stat info {};
        // Making or renaming an entry in a folder takes the search permission (X_OK) as well as
        // the write permission.
        return ::stat(name, &info) == 0 && S_ISDIR(info.st_mode) && ::access(name, W_OK | X_OK) == 0;
    }

    // Writes into the existing file, so its identity, hard links, owner and permissions stay,
    // unlike with ReplaceFile. The file must exist, since the open does not create one. As the old
    // bytes are overwritten in place, they are held in memory and written back if a step fails.
    void RewriteFile(const std::string& path, std::string_view content) override
    {
        const auto fail = [&path](int error) {
            return FileError("Cannot write " + Quoted(path) + ": " + Reason(error) + ".");
        };
        CheckReplaceable(*this, path);
        // The exclusive lock is held until fd is closed; a file that another program has locked is
        // refused before anything is read or written.
        Descriptor fd = OpenRegular(path, O_RDWR, LOCK_EX);

        std::string old;
        struct stat info {};
        if (::fstat(fd.Get(), &info) != 0)
            throw fail(errno);
        old.resize(static_cast<std::size_t>(info.st_size));
        const std::int64_t got = ReadSome(fd.Get(), 0, old.data(), old.size());
        if (got < 0)
            throw fail(static_cast<int>(-got));
        // The file may have shrunk since its size was taken; old then holds just the bytes that
        // were read.
        old.resize(static_cast<std::size_t>(got));

#ifdef __linux__
        // Claim the space first, so that a full disk fails before a byte changes.
        if (content.size() > old.size()) {
            // posix_fallocate returns its error and does not set errno. EOPNOTSUPP and EINVAL are
            // let through, as a file system that cannot reserve space may still take the write.
            const int error = ::posix_fallocate(fd.Get(), 0, static_cast<off_t>(content.size()));
            if (error != 0 && error != EOPNOTSUPP && error != EINVAL)
                throw fail(error);
        }
#endif
        int error = WriteAll(fd.Get(), 0, content.data(), content.size());
        // Cuts off what is left of longer old content: with 10 old bytes and 4 new ones, the write
        // covers 0 to 3 and this removes 4 to 9.
        if (error == 0 && ::ftruncate(fd.Get(), static_cast<off_t>(content.size())) != 0)
            error = errno;
        if (error == 0)
            error = SyncRetrying(fd.Get());
        if (error != 0) {
            // Put the old content back as far as the disk allows.
            if (WriteAll(fd.Get(), 0, old.data(), old.size()) == 0)
                (void)::ftruncate(fd.Get(), static_cast<off_t>(old.size()));
            (void)SyncRetrying(fd.Get());
            // error still holds the first failure; the results of putting the old content back do
            // not replace it.
            throw fail(error);
        }
        error = fd.Close();
        if (error != 0)
            throw fail(error);
    }

    // Creates an empty file beside path, open for reading too, so that EnsureBackup can compare
    // what it wrote. Destroying the returned object closes the file but does not delete it: the
    // caller has to rename or remove it.
    [[nodiscard]] std::unique_ptr<BinaryFile> CreateTemporary(const std::string& path) override
    {
        if (path.empty())
            throw FileError("No file name given.");
        const std::string folder = FolderPart(path);
        const std::string name = FileNamePart(path);
        // Starting with EEXIST lets the loop run. A taken name leaves that value and leads to
        // another try, any other errno ends the loop, and the last one goes into the message.
        int error = EEXIST;
        for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
            std::string temporary = JoinPath(folder, TemporaryName(name));
            Descriptor fd(OpenRetrying(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
            if (fd.Valid()) {
                auto file = std::make_unique<PosixFile>(std::move(temporary), fd.Get());
                (void)fd.Release(); // the file owns the descriptor now
                return file;
            }
            error = errno;
        }
        throw FileError("Cannot create a new file beside " + Quoted(path) + ": " + Reason(error) + ".");
    }

    void RenameNoReplace(const std::string& from, const std::string& to) override
    {
        int error = RenameExclusive(from, to);
        if (error == EEXIST)
            throw FileError("Cannot give " + Quoted(from) + " the name " + Quoted(to) +
                            ": something of that name is already there.");
        if (error != 0)
            throw FileError("Cannot give " + Quoted(from) + " the name " + Quoted(to) + ": " + Reason(error) + ".");
        // Syncing the folder makes the new name itself last through a crash; syncing the file
        // covers its content.
        SyncFolder(FolderPart(to));
    }

    void RemoveFile(const std::string& path) override
    {
        // A failure is ignored. EnsureBackup calls this while it is already reporting another
        // error, which must not be lost.
        if (!path.empty())
            (void)::unlink(path.c_str());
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
        // These errors mean that the system or the file system does not know the flag, and the
        // link below is tried. Others, EEXIST among them, are final answers.
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP && errno != EOPNOTSUPP)
            return errno;
#endif
        // link fails with EEXIST when the new name is taken, so nothing is replaced here either.
        // For a moment the file has both names; if the first cannot be removed, the call still
        // succeeds, as the new name is in place.
        if (::link(from.c_str(), to.c_str()) != 0)
            return errno;
        (void)::unlink(from.c_str());
        return 0;
    }
};

} // namespace

FileSystem& FileSystem::Native()
{
    // Made at the first call and shared by all callers, who get a reference and must not delete
    // it.
    static PosixFileSystem instance;
    return instance;
}

} // namespace qm

#endif // _WIN32
