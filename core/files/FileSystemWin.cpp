// File access on Windows. Paths arrive as UTF-8 and are handed to the wide
// API functions, long ones with the \\?\ prefix that lifts the old length
// limit of 260 characters. "Others may read, not write" is the share
// mode FILE_SHARE_READ: a second handle asking for write access is refused.
// The writers' lock of a file is a file beside it that is open for no one
// else and removed when it is closed. What every system shares is in
// NativeFileSystem.cpp.

#ifdef _WIN32

#include "files/FileMessages.h"
#include "files/FilePath.h"
#include "files/NativeFileSystem.h"
#include "files/TemporaryName.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>

#include "files/WindowsApi.h"

namespace qm {
namespace {

constexpr DWORD kMaxTransfer = DWORD{1} << 30;
// File positions are signed 64-bit numbers.
constexpr std::uint64_t kMaxOffset = static_cast<std::uint64_t>(std::numeric_limits<LONGLONG>::max());
// Paths from this length on get the \\?\ prefix. The limit of the old API
// is MAX_PATH (260) with the terminating zero, and 248 for a folder, which
// must leave room for a file name of 8.3 characters.
constexpr std::size_t kLongPath = 248;

// The system's text for an error code as the end of a sentence, without its
// own full stop and line end. The common failures read as they do on the
// other systems; the rest in the system's English text where it has one.
std::string Reason(DWORD error)
{
    switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "the file is in use by another program";
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return "no such file or directory";
    case ERROR_ACCESS_DENIED:
        return "permission denied";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "no space left on device";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return "file exists";
    case ERROR_FILENAME_EXCED_RANGE:
        return "file name too long";
    default:
        break;
    }
    const auto text = [error](DWORD language) {
        wchar_t* buffer = nullptr;
        const DWORD length = ::FormatMessageW(
            FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
            language, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
        std::string result = length > 0 ? Utf8FromWide(buffer, static_cast<int>(length)) : std::string();
        ::LocalFree(buffer);
        return result;
    };
    std::string result = text(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    if (result.empty())
        result = text(0);
    if (result.empty())
        result = "error " + std::to_string(error);
    return AsSentenceEnd(std::move(result));
}

// Throws SystemError: what, then the reason of the system's error code.
[[noreturn]] void Fail(const std::string& what, DWORD error)
{
    throw SystemError(what, Reason(error));
}

// UTF-8 to UTF-16; throws FileError for bytes that are no UTF-8.
std::wstring Wide(const std::string& path)
{
    if (path.empty())
        throw FileError("No file name given.");
    std::optional<std::wstring> wide = WideFromUtf8(path);
    if (!wide)
        throw FileError("Cannot open " + Quoted(path) + ": the name is not valid text.");
    return std::move(*wide);
}

// The full name the system makes of name: resolved against the current
// folder, / turned into \, "." and ".." removed, and a device name such as
// NUL or COM1, also inside a folder, turned into \\.\NUL. Empty when the
// system cannot make one.
std::wstring FullPath(const std::wstring& name)
{
    std::wstring full(name.size() + MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0)
            return {};
        const bool fits = length < full.size();
        full.resize(length); // too short: length is the size needed, closing zero included
        if (fits)
            return full;
    }
}

// Whether a name is in the device namespace (\\.\): a device, a pipe, or a
// file named through its volume.
bool InDeviceNamespace(const std::wstring& name)
{
    return name.rfind(L"\\\\.\\", 0) == 0;
}

// The path as the wide API functions take it: a long one made absolute and
// given the \\?\ prefix (\\?\UNC\ for a network path), which turns off the
// length limit. Such a path is no longer tidied by the system, so it is made
// whole first: GetFullPathNameW resolves a relative path against the
// current folder, turns / into \ and removes "." and "..".
std::wstring SystemPath(std::wstring name)
{
    const auto verbatim = [](const std::wstring& text) {
        return text.rfind(L"\\\\?\\", 0) == 0 || InDeviceNamespace(text);
    };
    if (verbatim(name))
        return name;
    const std::wstring full = FullPath(name);
    if (full.empty())
        return name; // the call that uses it reports the error
    if (full.size() < kLongPath || verbatim(full))
        return name;
    if (full.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

std::wstring SystemPath(const std::string& path)
{
    return SystemPath(Wide(path));
}

// A path inside folder; the wide twin of JoinPath.
std::wstring InFolder(std::wstring folder, const std::wstring& name)
{
    if (folder.back() != L'\\' && folder.back() != L'/' && folder.back() != L':')
        folder += L'\\';
    return SystemPath(folder + name);
}

// A path inside folder (the current folder when empty).
std::wstring InFolder(const std::string& folder, const std::wstring& name)
{
    return InFolder(Wide(folder.empty() ? std::string(".") : folder), name);
}

class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~Handle() { Reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle(Handle&& other) noexcept : handle_(other.Release()) {}
    Handle& operator=(Handle&& other) noexcept
    {
        if (this != &other) {
            Reset();
            handle_ = other.Release();
        }
        return *this;
    }

    [[nodiscard]] HANDLE Get() const { return handle_; }
    [[nodiscard]] bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    void Reset()
    {
        if (Valid())
            ::CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }
    [[nodiscard]] HANDLE Release()
    {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle;
    }

private:
    HANDLE handle_;
};

OVERLAPPED At(std::uint64_t position)
{
    OVERLAPPED overlapped{};
    overlapped.Offset = static_cast<DWORD>(position & 0xFFFFFFFFu);
    overlapped.OffsetHigh = static_cast<DWORD>(position >> 32);
    return overlapped;
}

// Returns 0 or the error code.
DWORD WriteAll(HANDLE handle, std::uint64_t position, const char* data, std::size_t count)
{
    while (count > 0) {
        OVERLAPPED overlapped = At(position);
        DWORD done = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count, kMaxTransfer));
        if (!::WriteFile(handle, data, chunk, &done, &overlapped))
            return ::GetLastError();
        if (done == 0)
            return ERROR_DISK_FULL;
        data += done;
        count -= done;
        position += done;
    }
    return 0;
}

// Returns the count read; error receives 0 or the error code.
std::size_t ReadSome(HANDLE handle, std::uint64_t position, char* buffer, std::size_t count, DWORD& error)
{
    error = 0;
    std::size_t total = 0;
    while (total < count) {
        OVERLAPPED overlapped = At(position + total);
        DWORD done = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count - total, kMaxTransfer));
        if (!::ReadFile(handle, buffer + total, chunk, &done, &overlapped)) {
            const DWORD code = ::GetLastError();
            if (code != ERROR_HANDLE_EOF)
                error = code;
            break;
        }
        if (done == 0)
            break;
        total += done;
    }
    return total;
}

HANDLE OpenExisting(const std::string& path, DWORD access, DWORD share = FILE_SHARE_READ)
{
    const std::wstring name = SystemPath(path);
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        throw FileError("Cannot open " + Quoted(path) + ": it is a folder, not a file.");
    Handle handle(::CreateFileW(name.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.Valid())
        throw FileError("Cannot open " + Quoted(path) + ": " + Reason(::GetLastError()) + ".");
    if (::GetFileType(handle.Get()) != FILE_TYPE_DISK)
        throw FileError("Cannot open " + Quoted(path) + ": it is not a regular file.");
    return handle.Release();
}

// --- Identity, status, temporary files and renames that never replace ---------

// The volume serial number and file index of the information, as a FileId.
FileId IdentityIn(const BY_HANDLE_FILE_INFORMATION& info)
{
    return FileId{info.dwVolumeSerialNumber,
                  (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

FileId IdentityOf(HANDLE handle, const std::string& path)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info))
        throw FileError("Cannot get the identity of " + Quoted(path) + ": " + Reason(::GetLastError()) + ".");
    return IdentityIn(info);
}

// Whether the name itself is a symbolic link (or a junction), not what it leads to.
bool IsLinkName(const std::wstring& name)
{
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return false;
    WIN32_FIND_DATAW data{};
    const HANDLE find = ::FindFirstFileW(name.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    ::FindClose(find);
    return data.dwReserved0 == IO_REPARSE_TAG_SYMLINK || data.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT;
}

// Opens what the name leads to (through links) for a look at it only: no
// access to the content is asked, so a file in use by others opens too.
HANDLE OpenForInspection(const std::wstring& name)
{
    return ::CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Whether the access rights let this process open the file for writing; a
// file that is only in use by another program counts as writable.
bool MayOpenForWriting(const std::wstring& name)
{
    Handle handle(::CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return handle.Valid() || ::GetLastError() == ERROR_SHARING_VIOLATION;
}

FileStatus StatusOf(const std::string& path)
{
    FileStatus status;
    std::wstring name;
    try {
        name = SystemPath(path);
    } catch (const FileError&) {
        return status;
    }
    status.link = IsLinkName(name);
    Handle handle(OpenForInspection(name));
    if (!handle.Valid()) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME)
            return status; // nothing there, or a link that leads nowhere
        // Something is there that cannot be looked at.
        const DWORD attributes = ::GetFileAttributesW(name.c_str());
        status.kind = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)
                          ? FileKind::Folder
                          : FileKind::Other;
        return status;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(handle.Get()) != FILE_TYPE_DISK || !::GetFileInformationByHandle(handle.Get(), &info)) {
        status.kind = FileKind::Other; // a device such as NUL or COM1, a pipe
        return status;
    }
    status.id = IdentityIn(info);
    status.modified = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime);
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        status.kind = FileKind::Folder;
        return status;
    }
    status.kind = FileKind::Regular;
    status.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    status.writable = !(info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) && MayOpenForWriting(name);
    return status;
}

class WinFile final : public NativeFile {
public:
    WinFile(std::string path, HANDLE handle, bool writable)
        : path_(std::move(path)), handle_(handle), writable_(writable)
    {}

    [[nodiscard]] const std::string& Path() const override { return path_; }

    [[nodiscard]] FileId Identity() override { return IdentityOf(handle_.Get(), path_); }

    [[nodiscard]] std::uint64_t Size() override
    {
        LARGE_INTEGER size{};
        if (!::GetFileSizeEx(handle_.Get(), &size))
            Fail("Cannot get the size of " + Quoted(path_) + ": ", ::GetLastError());
        return static_cast<std::uint64_t>(size.QuadPart);
    }

    [[nodiscard]] std::size_t ReadAt(std::uint64_t position, void* buffer, std::size_t count) override
    {
        if (count == 0)
            return 0;
        if (position > kMaxOffset)
            throw SystemError("Cannot read at " + PositionOf(position, path_) + ": ", kBeyondAddressable);
        // Nothing can lie beyond the largest position, so a longer read is just short.
        count = static_cast<std::size_t>(std::min<std::uint64_t>(count, kMaxOffset - position));
        DWORD error = 0;
        const std::size_t done = ReadSome(handle_.Get(), position, static_cast<char*>(buffer), count, error);
        if (error != 0)
            Fail("Cannot read " + Bytes(count) + " at " + PositionOf(position, path_) + ": ", error);
        return done;
    }

    void WriteAt(std::uint64_t position, const void* data, std::size_t count) override
    {
        if (count == 0)
            return;
        const std::string what = "Cannot write " + Bytes(count) + " at " + PositionOf(position, path_) + ": ";
        if (position > kMaxOffset || count > kMaxOffset - position)
            throw SystemError(what, kBeyondAddressable);
        if (!writable_)
            throw SystemError(what, "the file is open for reading only");
        const DWORD error = WriteAll(handle_.Get(), position, static_cast<const char*>(data), count);
        if (error != 0)
            Fail(what, error);
    }

    void Sync() override
    {
        // A handle without write access has nothing to push, and the system refuses it the flush.
        if (!writable_)
            return;
        if (!::FlushFileBuffers(handle_.Get()))
            Fail("Cannot write " + Quoted(path_) + " to the disk: ", ::GetLastError());
    }

    void SetLength(std::uint64_t size) override
    {
        if (size > kMaxOffset)
            throw SystemError("Cannot set the length of " + Quoted(path_) + ": ", kBeyondAddressable);
        LARGE_INTEGER end{};
        end.QuadPart = static_cast<LONGLONG>(size);
        if (!::SetFilePointerEx(handle_.Get(), end, nullptr, FILE_BEGIN) || !::SetEndOfFile(handle_.Get()))
            Fail("Cannot set the length of " + Quoted(path_) + ": ", ::GetLastError());
    }

    // Windows claims no space ahead for a file; a full disk shows in the write.
    void Reserve(std::uint64_t) override {}

    void Close() override
    {
        if (!::CloseHandle(handle_.Release()))
            Fail("Cannot close " + Quoted(path_) + ": ", ::GetLastError());
    }

private:
    std::string path_;
    Handle handle_;
    bool writable_;
};

// Puts the written temporary file in the place of target in one step;
// returns 0 or the error code, and then target is as it was. The temporary
// file has the old file's hidden and system marks from its making
// (MarksOf); a read-only file is refused, as Windows refuses to replace one
// (Wine would not). ReplaceFileW would keep more of the old file, but Wine
// emulates it with two renames, so that a failure there can lose the old
// file or leave a stray file behind.
DWORD MoveOverTarget(const std::wstring& temporary, const std::wstring& target)
{
    const DWORD old = ::GetFileAttributesW(target.c_str());
    if (old != INVALID_FILE_ATTRIBUTES && (old & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)))
        return ERROR_ACCESS_DENIED;
    if (::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    const DWORD error = ::GetLastError();
    if (error != ERROR_ACCESS_DENIED || old == INVALID_FILE_ATTRIBUTES)
        return error;
    // A file that another program holds open without letting it be deleted
    // cannot be replaced either, but the system only says "access denied".
    const HANDLE probe = ::CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        ::CloseHandle(probe);
        return error;
    }
    return ::GetLastError() == ERROR_SHARING_VIOLATION ? ERROR_SHARING_VIOLATION : error;
}

// The attributes a new file is created with: the hidden and system marks of
// the file at model, as a copy of it takes them, or none without a model.
DWORD MarksOf(const std::string& model)
{
    if (model.empty())
        return FILE_ATTRIBUTE_NORMAL;
    const DWORD attributes = ::GetFileAttributesW(SystemPath(model).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        Fail("Cannot look at " + Quoted(model) + ": ", ::GetLastError());
    const DWORD marks = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    return marks != 0 ? marks : FILE_ATTRIBUTE_NORMAL;
}

// The writers' lock: the lock file held open.
class LockFile final : public WriterLock {
public:
    explicit LockFile(Handle file) : file_(std::move(file)) {}

private:
    Handle file_;
};

class WinFileSystem final : public NativeFileSystem {
public:
    [[nodiscard]] std::unique_ptr<NativeFile> OpenNative(const std::string& path, OpenMode mode) override
    {
        const bool write = mode == OpenMode::ReadWriteDenyWrite;
        // A reader beside a writer must share write access, or the writer's handle refuses it.
        const DWORD share = mode == OpenMode::ReadBesideWriters ? FILE_SHARE_READ | FILE_SHARE_WRITE : FILE_SHARE_READ;
        Handle handle(OpenExisting(path, write ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ, share));
        auto file = std::make_unique<WinFile>(path, handle.Get(), write);
        (void)handle.Release();
        return file;
    }

    [[nodiscard]] bool Exists(const std::string& path) override
    {
        try {
            const std::wstring name = SystemPath(path);
            const DWORD attributes = ::GetFileAttributesW(name.c_str());
            if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
                return false;
            // Devices such as NUL have attributes too, but are no files.
            if (!InDeviceNamespace(FullPath(name)))
                return true;
            const Handle handle(OpenForInspection(name));
            return handle.Valid() && ::GetFileType(handle.Get()) == FILE_TYPE_DISK;
        } catch (const FileError&) {
            return false;
        }
    }

    [[nodiscard]] FileStatus Status(const std::string& path) override { return StatusOf(path); }

    [[nodiscard]] std::optional<std::string> ReadAll(const std::string& path) override
    {
        try {
            Handle handle(OpenExisting(path, GENERIC_READ));
            std::string content;
            char buffer[65536];
            for (;;) {
                DWORD error = 0;
                const std::size_t done = ReadSome(handle.Get(), content.size(), buffer, sizeof buffer, error);
                if (error != 0)
                    return std::nullopt;
                if (content.size() + done > kMaxReadAllSize)
                    return std::nullopt; // too large, or grown past the limit while being read
                content.append(buffer, done);
                if (done < sizeof buffer)
                    return content;
            }
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

    [[nodiscard]] bool IsFolderWritable(const std::string& folder) override
    {
        // Windows has no simple permission test: try to create a file there.
        try {
            const std::wstring probe = InFolder(folder, Wide(TemporaryName("probe")));
            Handle handle(::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
            return handle.Valid();
        } catch (const FileError&) {
            return false;
        }
    }

    [[nodiscard]] std::unique_ptr<NativeFile> CreateNew(const std::string& path, const std::string& model) override
    {
        Handle handle(::CreateFileW(SystemPath(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    MarksOf(model), nullptr));
        if (!handle.Valid()) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
                return nullptr;
            Fail("Cannot create " + Quoted(path) + ": ", error);
        }
        auto file = std::make_unique<WinFile>(path, handle.Get(), true);
        (void)handle.Release();
        return file;
    }

    [[nodiscard]] std::string LinkTarget(const std::string& path) override
    {
        const std::wstring name = SystemPath(path);
        if (!IsLinkName(name))
            return path;
        const Handle handle(OpenForInspection(name));
        if (!handle.Valid())
            Fail("Cannot follow the link " + Quoted(path) + ": ", ::GetLastError());
        std::wstring resolved(MAX_PATH, L'\0');
        for (;;) {
            const DWORD length =
                ::GetFinalPathNameByHandleW(handle.Get(), resolved.data(), static_cast<DWORD>(resolved.size()),
                                            FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
            if (length == 0)
                Fail("Cannot follow the link " + Quoted(path) + ": ", ::GetLastError());
            const bool fits = length < resolved.size();
            resolved.resize(length); // too short: length is the size needed, closing zero included
            if (fits)
                break;
        }
        // The name comes as \\?\C:\... or \\?\UNC\server\...: back to the plain
        // form, which SystemPath gives the prefix again where it is needed.
        if (resolved.rfind(L"\\\\?\\UNC\\", 0) == 0)
            resolved = L"\\\\" + resolved.substr(8);
        else if (resolved.rfind(L"\\\\?\\", 0) == 0)
            resolved = resolved.substr(4);
        return Utf8FromWide(resolved);
    }

    void MoveOver(const std::string& temporary, const std::string& target) override
    {
        const DWORD error = MoveOverTarget(SystemPath(temporary), SystemPath(target));
        if (error != 0)
            Fail("Cannot give " + Quoted(temporary) + " the name " + Quoted(target) + ": ", error);
    }

    void RenameNoReplace(const std::string& from, const std::string& to) override
    {
        // Without MOVEFILE_REPLACE_EXISTING the move fails when the name is taken.
        if (::MoveFileExW(SystemPath(from).c_str(), SystemPath(to).c_str(), MOVEFILE_WRITE_THROUGH))
            return;
        const DWORD error = ::GetLastError();
        if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
            throw FileError("Cannot give " + Quoted(from) + " the name " + Quoted(to) +
                            ": something of that name is already there.");
        throw FileError("Cannot give " + Quoted(from) + " the name " + Quoted(to) + ": " + Reason(error) + ".");
    }

    void RemoveFile(const std::string& path) override
    {
        try {
            (void)::DeleteFileW(SystemPath(path).c_str());
        } catch (const FileError&) {
            // No name, nothing to remove.
        }
    }

    [[nodiscard]] std::unique_ptr<WriterLock> LockWriters(const std::string& path,
                                                          std::chrono::milliseconds wait) override
    {
        const std::string what = "Cannot write " + Quoted(path) + ": ";
        std::string target;
        try {
            target = LinkTarget(path);
        } catch (const SystemError& error) {
            throw FileError(what + "the symbolic link cannot be followed: " + error.Reason() + ".");
        }
        const std::wstring name = InFolder(FolderPart(target), Wide("." + FileNamePart(target) + ".lock"));
        const auto deadline = std::chrono::steady_clock::now() + wait;
        int deniedWithoutLockFile = 0;
        for (;;) {
            // Shared with no one, so that a second holder is refused; removed
            // by the system when it is closed, also when the program is killed.
            Handle file(::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
            if (file.Valid())
                return std::make_unique<LockFile>(std::move(file));
            const DWORD error = ::GetLastError();
            const bool lockFileThere = ::GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES;
            // A folder that takes no new file from this process lets it through
            // unlocked: no writer of its own can replace the file there (that
            // takes a new file beside it), and while it holds the file open no
            // one else can replace or write it. A lock file that is being
            // removed refuses access too, and may be gone by the time it is
            // looked for: only a refusal that lasts tells of the folder.
            if (error == ERROR_ACCESS_DENIED && !lockFileThere) {
                if (++deniedWithoutLockFile >= 3)
                    return std::make_unique<LockFile>(Handle());
            } else {
                deniedWithoutLockFile = 0;
            }
            const bool held = error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED;
            if (!held)
                throw FileError(what + "cannot make its lock file: " + Reason(error) + ".");
            if (std::chrono::steady_clock::now() >= deadline)
                throw FileError(WrittenByAnother(path, wait));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
};

} // namespace

FileSystem& FileSystem::Native()
{
    static WinFileSystem instance;
    return instance;
}

} // namespace qm

#endif // _WIN32
