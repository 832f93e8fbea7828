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

// Converts in two passes: the first call only measures, the second fills a string of exactly that
// size. The length is passed in, so the text needs no terminator and the result counts none. A
// failed measurement gives an empty string.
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
    // With ALLOCATE_BUFFER the system allocates the text and stores its address through the
    // pointer argument, hence the cast; LocalFree releases it below. IGNORE_INSERTS leaves
    // placeholders such as %1 alone, because no arguments are supplied for them.
    const DWORD length = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                              | FORMAT_MESSAGE_IGNORE_INSERTS,
                                          nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // A code without a system text still yields a usable reason: 1234 becomes "error 1234".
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
    // MB_ERR_INVALID_CHARS makes the measuring call return 0 for malformed UTF-8; without it the
    // bad bytes would be replaced and another name might be opened.
    if (size <= 0)
        throw FileError("Cannot open " + Quoted(path) + ": the name is not valid text.");
    std::wstring result(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), static_cast<int>(path.size()),
                          result.data(), size);
    return result;
}

// Sole owner of a Win32 handle, closed on scope exit, so the throwing paths below leak nothing.
// INVALID_HANDLE_VALUE means empty; it is also what CreateFileW returns on failure, so its result
// can be wrapped first and tested with Valid() afterwards.
class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~Handle() { Reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle(Handle&& other) noexcept : handle_(other.Release()) {}
    Handle& operator=(Handle&& other) noexcept
    {
        // Without this test a self-move would close the handle and keep nothing.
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
        // An empty Handle makes no system call here, so destroying or reassigning one leaves
        // GetLastError untouched. ReplaceFile relies on that when it reads the error after a move
        // assignment.
        if (Valid())
            ::CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }
    // Gives up ownership without closing; the caller must close the returned handle or hand it to
    // another owner.
    [[nodiscard]] HANDLE Release()
    {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle;
    }

private:
    HANDLE handle_;
};

// Splits a 64-bit position into the two halves the API wants: 0x100000010 becomes Offset 0x10 and
// OffsetHigh 1. The handles here are opened without FILE_FLAG_OVERLAPPED, so calls still block and
// the structure only carries the position.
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
        // A successful call that wrote nothing would repeat forever, so it is reported as a full
        // disk.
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
    // Continues after partial reads until count is reached, the file ends or an error occurs. A
    // result below count with error 0 therefore means the end of the file, which ReadAll uses to
    // stop.
    while (total < count) {
        OVERLAPPED overlapped = At(position + total);
        DWORD done = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count - total, kMaxTransfer));
        if (!::ReadFile(handle, buffer + total, chunk, &done, &overlapped)) {
            const DWORD code = ::GetLastError();
            // A positioned read starting at or past the end fails with ERROR_HANDLE_EOF; that is a
            // normal end, not an error. The zero-byte success below is treated the same way.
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

// Shared by Open, ReadAll and RewriteFile. Returns a raw open handle that the caller must wrap in
// a Handle at once. Since only reading is shared, the open also fails while another handle has
// write access, even one held by this program.
HANDLE OpenExisting(const std::string& path, DWORD access)
{
    const std::wstring name = Wide(path);
    // CreateFileW would refuse a folder with a mere access error; checking first gives a clearer
    // message. A failed query is ignored here, as the open below reports the reason.
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        throw FileError("Cannot open " + Quoted(path) + ": it is a folder, not a file.");
    Handle handle(::CreateFileW(name.c_str(), access, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.Valid())
        throw FileError("Cannot open " + Quoted(path) + ": " + Reason(::GetLastError()) + ".");
    // Device names such as NUL and pipes open successfully but have no positions or size to work
    // with, so only disk files pass.
    if (::GetFileType(handle.Get()) != FILE_TYPE_DISK)
        throw FileError("Cannot open " + Quoted(path) + ": it is not a regular file.");
    return handle.Release();
}

// Each read and write carries its own position, so callers need not seek or keep calls in order.
// The object owns its handle and closes it when destroyed.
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
        // Bytes read before an error are not reported: the call throws, and the buffer may be
        // partly filled.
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

private:
    std::string path_;
    Handle handle_;
};

// Builds a dot, up to 64 characters of the name, six random characters and .tmp: "notes.bin" may
// give ".notes.bin.k3x9qa.tmp". The bounds 0 to 35 are inclusive and cover the 36 letters and
// digits, not the terminating null.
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
        Handle handle(OpenExisting(path, access));
        // Ownership passes in two steps. If make_unique throws, the local Handle still closes the
        // file; once it succeeds, Release must follow directly, or the handle would be closed
        // twice.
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
            // An empty name or one that is not UTF-8 counts as a file that does not exist.
            return false;
        }
    }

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
                // Checked before appending, so content never exceeds the limit. A file of exactly
                // 64 MiB passes: 1024 full buffers, then a read of 0 bytes that ends the loop.
                if (content.size() + done > kMaxReadAllSize)
                    return std::nullopt; // too large, or grown past the limit while being read
                content.append(buffer, done);
                if (done < sizeof buffer)
                    return content;
            }
        } catch (const std::exception&) {
            // Catches more than FileError, so running out of memory also ends in nullopt.
            return std::nullopt;
        }
    }

    void ReplaceFile(const std::string& path, std::string_view content) override
    {
        const std::wstring target = Wide(path);
        const std::wstring folder = Wide(FolderPart(path).empty() ? std::string(".") : FolderPart(path));
        const std::wstring name = Wide(FileNamePart(path));
        const auto fail = [&path](DWORD error) {
            return FileError("Cannot write " + Quoted(path) + ": " + Reason(error) + ".");
        };

        std::wstring temporary;
        Handle handle;
        // CREATE_NEW never opens an existing file, so a name collision only leads to another
        // random name, up to 100 tries. Any other error ends the loop at once.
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
        // The temporary file was opened with no sharing, so it must be closed before it can be
        // moved or deleted.
        handle.Reset();
        // Source and target share a folder, so the move is a rename and needs no copying. It runs
        // only after the content is written and flushed; until then the target is untouched.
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
            // DELETE_ON_CLOSE removes the probe when the Handle leaves scope, so a successful test
            // leaves no file behind.
            Handle handle(::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
            return handle.Valid();
        } catch (const FileError&) {
            return false;
        }
    }

    void RewriteFile(const std::string& path, std::string_view content) override
    {
        Handle handle(OpenExisting(path, GENERIC_READ | GENERIC_WRITE));
        const auto fail = [&path](DWORD error) {
            return FileError("Cannot write " + Quoted(path) + ": " + Reason(error) + ".");
        };
        LARGE_INTEGER size{};
        if (!::GetFileSizeEx(handle.Get(), &size))
            throw fail(::GetLastError());
        std::string old(static_cast<std::size_t>(size.QuadPart), '\0');
        DWORD error = 0;
        // The old content must be in memory before the first write, as it is the only copy to
        // restore from. The string is trimmed to what was actually read.
        old.resize(ReadSome(handle.Get(), 0, old.data(), old.size(), error));
        if (error != 0)
            throw fail(error);

        // SetEndOfFile cuts or extends at the file pointer, so the pointer is set first. Writing
        // 40 bytes over a file of 100 leaves 60 old bytes behind until this cuts them off.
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
            // The old length is restored only after all old bytes are back. If 200 new bytes went
            // over a file of 100, the first 100 are rewritten and the rest cut off. Failures here
            // are ignored, so the exception reports the original error.
            if (WriteAll(handle.Get(), 0, old.data(), old.size()) == 0)
                (void)cut(old.size());
            (void)::FlushFileBuffers(handle.Get());
            throw fail(error);
        }
    }
};

} // namespace

// The instance is created on the first call and lives until the program ends; callers get a
// reference and must not delete it.
FileSystem& FileSystem::Native()
{
    static WinFileSystem instance;
    return instance;
}

} // namespace qm

#endif // _WIN32
