// File access on Windows. Paths arrive as UTF-8 and are handed to the wide
// API functions. "Others may read, not write" is the share mode
// FILE_SHARE_READ: a second handle asking for write access is refused.

#ifdef _WIN32

#include "FileSystem.h"

#include "FileMessages.h"
#include "FilePath.h"

#include <algorithm>
#include <random>
#include <string>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace qm {
namespace {

constexpr DWORD kMaxTransfer = DWORD{1} << 30;

std::string ToUtf8(const wchar_t* text, int length)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(std::max(size, 0)), '\0');
    if (size > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, text, length, result.data(), size, nullptr, nullptr);
    return result;
}

// The system's text for an error code as the end of a sentence, without its
// own full stop and line end.
std::string Reason(DWORD error)
{
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
        return "the file is in use by another program";
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                              | FORMAT_MESSAGE_IGNORE_INSERTS,
                                          nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string result = length > 0 ? ToUtf8(text, static_cast<int>(length)) : "error " + std::to_string(error);
    ::LocalFree(text);
    return AsSentenceEnd(std::move(result));
}

// UTF-8 to UTF-16; throws FileError for bytes that are no UTF-8.
std::wstring Wide(const std::string& path)
{
    if (path.empty())
        throw FileError("No file name given.");
    const int size = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(),
                                           static_cast<int>(path.size()), nullptr, 0);
    if (size <= 0)
        throw FileError("Cannot open " + Quoted(path) + ": the name is not valid text.");
    std::wstring result(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), static_cast<int>(path.size()),
                          result.data(), size);
    return result;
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
    const std::wstring name = Wide(path);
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

FileId IdentityOf(HANDLE handle, const std::string& path)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info))
        throw FileError("Cannot get the identity of " + Quoted(path) + ": " + Reason(::GetLastError()) + ".");
    return FileId{info.dwVolumeSerialNumber,
                  (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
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
        name = Wide(path);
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
    status.id = FileId{info.dwVolumeSerialNumber,
                       (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        status.kind = FileKind::Folder;
        return status;
    }
    status.kind = FileKind::Regular;
    status.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    status.writable = !(info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) && MayOpenForWriting(name);
    return status;
}

// Where a replacement of path goes: the folder, file name and full name of
// the file itself, or, through a symbolic link, of the file it leads to.
struct ReplaceTarget {
    std::wstring folder;
    std::wstring name;
    std::wstring path;
};

ReplaceTarget TargetOf(const std::string& path)
{
    ReplaceTarget target;
    target.path = Wide(path);
    target.folder = Wide(FolderPart(path).empty() ? std::string(".") : FolderPart(path));
    target.name = Wide(FileNamePart(path));
    if (!IsLinkName(target.path))
        return target;
    Handle handle(OpenForInspection(target.path));
    if (!handle.Valid())
        throw FileError("Cannot write " + Quoted(path) + ": " + Reason(::GetLastError()) + ".");
    std::wstring resolved(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(handle.Get(), resolved.data(),
                                                         static_cast<DWORD>(resolved.size()),
                                                         FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0)
            throw FileError("Cannot write " + Quoted(path) + ": " + Reason(::GetLastError()) + ".");
        if (length < resolved.size()) {
            resolved.resize(length);
            break;
        }
        resolved.resize(length); // too short: length is the size needed, closing zero included
    }
    const std::size_t cut = resolved.find_last_of(L"\\/");
    target.path = resolved;
    target.folder = cut == std::wstring::npos ? std::wstring(L".") : resolved.substr(0, cut);
    target.name = cut == std::wstring::npos ? resolved : resolved.substr(cut + 1);
    return target;
}

class WinFile final : public BinaryFile {
public:
    WinFile(std::string path, HANDLE handle) : path_(std::move(path)), handle_(handle) {}

    [[nodiscard]] const std::string& Path() const override { return path_; }

    [[nodiscard]] std::uint64_t Size() override
    {
        LARGE_INTEGER size{};
        if (!::GetFileSizeEx(handle_.Get(), &size))
            throw FileError("Cannot get the size of " + Quoted(path_) + ": " + Reason(::GetLastError()) + ".");
        return static_cast<std::uint64_t>(size.QuadPart);
    }

    [[nodiscard]] std::size_t ReadAt(std::uint64_t position, void* buffer, std::size_t count) override
    {
        DWORD error = 0;
        const std::size_t done = ReadSome(handle_.Get(), position, static_cast<char*>(buffer), count, error);
        if (error != 0)
            throw FileError("Cannot read " + Bytes(count) + " at position " + std::to_string(position)
                            + " of " + Quoted(path_) + ": " + Reason(error) + ".");
        return done;
    }

    void WriteAt(std::uint64_t position, const void* data, std::size_t count) override
    {
        const DWORD error = WriteAll(handle_.Get(), position, static_cast<const char*>(data), count);
        if (error != 0)
            throw FileError("Cannot write " + Bytes(count) + " at position " + std::to_string(position)
                            + " of " + Quoted(path_) + ": " + Reason(error) + ".");
    }

    void Sync() override
    {
        if (!::FlushFileBuffers(handle_.Get()))
            throw FileError("Cannot write " + Quoted(path_) + " to the disk: " + Reason(::GetLastError()) + ".");
    }

    [[nodiscard]] FileId Identity() override { return IdentityOf(handle_.Get(), path_); }

private:
    std::string path_;
    Handle handle_;
};

std::wstring TemporaryName(const std::wstring& name)
{
    static std::mt19937_64 generator{std::random_device{}() ^ ::GetCurrentProcessId()};
    static constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, 35);
    std::wstring result = L"." + name.substr(0, 64) + L".";
    for (int i = 0; i < 6; ++i)
        result += kLetters[pick(generator)];
    return result + L".tmp";
}

class WinFileSystem final : public FileSystem {
public:
    [[nodiscard]] std::unique_ptr<BinaryFile> Open(const std::string& path, OpenMode mode) override
    {
        const DWORD access = mode == OpenMode::ReadWriteDenyWrite ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
        // A reader beside a writer must share write access, or the writer's handle refuses it.
        const DWORD share = mode == OpenMode::ReadBesideWriters ? FILE_SHARE_READ | FILE_SHARE_WRITE : FILE_SHARE_READ;
        Handle handle(OpenExisting(path, access, share));
        auto file = std::make_unique<WinFile>(path, handle.Get());
        (void)handle.Release();
        return file;
    }

    [[nodiscard]] bool Exists(const std::string& path) override
    {
        try {
            const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
            return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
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
                content.append(buffer, done);
                if (done < sizeof buffer)
                    return content;
            }
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

    void ReplaceFile(const std::string& path, std::string_view content) override
    {
        CheckReplaceable(*this, path);
        const ReplaceTarget where = TargetOf(path);
        const std::wstring& target = where.path;
        const std::wstring& folder = where.folder;
        const std::wstring& name = where.name;
        const auto fail = [&path](DWORD error) {
            return FileError("Cannot write " + Quoted(path) + ": " + Reason(error) + ".");
        };

        std::wstring temporary;
        Handle handle;
        for (int attempt = 0; attempt < 100 && !handle.Valid(); ++attempt) {
            temporary = folder + L"\\" + TemporaryName(name);
            handle = Handle(::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
            if (!handle.Valid() && ::GetLastError() != ERROR_FILE_EXISTS)
                throw fail(::GetLastError());
        }
        if (!handle.Valid())
            throw fail(ERROR_FILE_EXISTS);

        DWORD error = WriteAll(handle.Get(), 0, content.data(), content.size());
        if (error == 0 && !::FlushFileBuffers(handle.Get()))
            error = ::GetLastError();
        handle.Reset();
        if (error == 0
            && !::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            error = ::GetLastError();
        if (error != 0) {
            ::DeleteFileW(temporary.c_str());
            throw fail(error);
        }
    }

    [[nodiscard]] bool IsFolderWritable(const std::string& folder) override
    {
        // Windows has no simple permission test: try to create a file there.
        try {
            const std::wstring probe = Wide(folder.empty() ? std::string(".") : folder) + L"\\"
                                     + TemporaryName(L"probe");
            Handle handle(::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
            return handle.Valid();
        } catch (const FileError&) {
            return false;
        }
    }

    void RewriteFile(const std::string& path, std::string_view content) override
    {
        CheckReplaceable(*this, path);
        Handle handle(OpenExisting(path, GENERIC_READ | GENERIC_WRITE));
        const auto fail = [&path](DWORD error) {
            return FileError("Cannot write " + Quoted(path) + ": " + Reason(error) + ".");
        };
        LARGE_INTEGER size{};
        if (!::GetFileSizeEx(handle.Get(), &size))
            throw fail(::GetLastError());
        std::string old(static_cast<std::size_t>(size.QuadPart), '\0');
        DWORD error = 0;
        old.resize(ReadSome(handle.Get(), 0, old.data(), old.size(), error));
        if (error != 0)
            throw fail(error);

        const auto cut = [&handle](std::size_t length) {
            LARGE_INTEGER end{};
            end.QuadPart = static_cast<LONGLONG>(length);
            return ::SetFilePointerEx(handle.Get(), end, nullptr, FILE_BEGIN) && ::SetEndOfFile(handle.Get());
        };
        error = WriteAll(handle.Get(), 0, content.data(), content.size());
        if (error == 0 && !cut(content.size()))
            error = ::GetLastError();
        if (error == 0 && !::FlushFileBuffers(handle.Get()))
            error = ::GetLastError();
        if (error != 0) {
            if (WriteAll(handle.Get(), 0, old.data(), old.size()) == 0)
                (void)cut(old.size());
            (void)::FlushFileBuffers(handle.Get());
            throw fail(error);
        }
    }

    [[nodiscard]] std::unique_ptr<BinaryFile> CreateTemporary(const std::string& path) override
    {
        const std::wstring folder = Wide(FolderPart(path).empty() ? std::string(".") : FolderPart(path));
        const std::wstring name = Wide(FileNamePart(path));
        DWORD error = ERROR_FILE_EXISTS;
        for (int attempt = 0; attempt < 100 && error == ERROR_FILE_EXISTS; ++attempt) {
            const std::wstring temporary = folder + L"\\" + TemporaryName(name);
            Handle handle(::CreateFileW(temporary.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
            if (handle.Valid()) {
                auto file = std::make_unique<WinFile>(ToUtf8(temporary.c_str(), static_cast<int>(temporary.size())),
                                                      handle.Get());
                (void)handle.Release();
                return file;
            }
            error = ::GetLastError();
        }
        throw FileError("Cannot create a new file beside " + Quoted(path) + ": " + Reason(error) + ".");
    }

    void RenameNoReplace(const std::string& from, const std::string& to) override
    {
        // Without MOVEFILE_REPLACE_EXISTING the move fails when the name is taken.
        if (::MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_WRITE_THROUGH))
            return;
        const DWORD error = ::GetLastError();
        if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
            throw FileError("Cannot give " + Quoted(from) + " the name " + Quoted(to)
                            + ": something of that name is already there.");
        throw FileError("Cannot give " + Quoted(from) + " the name " + Quoted(to) + ": " + Reason(error) + ".");
    }

    void RemoveFile(const std::string& path) override
    {
        try {
            (void)::DeleteFileW(Wide(path).c_str());
        } catch (const FileError&) {
            // No name, nothing to remove.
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
