// The Windows side of the file access, run through the system's own calls:
// what other programs may do with a file the editor holds open, replacing a
// file, names beyond 260 characters, and devices that are no files. The
// behaviour shared with the other systems is tested in tst_FileSystem.cpp.

#ifdef _WIN32

#include "EditorFixture.h"
#include "FilePath.h"
#include "FileSystem.h"

#include "FileBytes.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#undef ReplaceFile

using qm::FileError;
using qm::FileSystem;
using qm::OpenMode;
using qm::fixtures::ReadBytes;
using qm::fixtures::TempDir;
using qm::fixtures::WriteBytes;

namespace {

std::wstring Wide(const std::string& text)
{
    std::wstring wide(text.size(), L'\0');
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                           static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(std::max(size, 0)));
    return wide;
}

// The path with the \\?\ prefix, for the system calls of the tests themselves.
std::wstring Verbatim(const std::string& absolute) { return L"\\\\?\\" + Wide(absolute); }

// Runs body and returns the FileError's text; fails the test when nothing is thrown.
template <typename Body>
std::string ErrorOf(Body&& body)
{
    try {
        body();
    } catch (const FileError& error) {
        return error.what();
    }
    ADD_FAILURE() << "no FileError thrown";
    return {};
}

std::set<std::string> FolderEntries(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::u8path(folder)))
        names.insert(entry.path().filename().u8string());
    return names;
}

// What another program might do with a file: open it with some access and
// share mode, delete it or rename it. Returns 0 or the system's error code.
enum class Action { Open, Delete, Rename };

struct OtherProgram {
    const char* name;
    Action action;
    DWORD access;
    DWORD share;
};

DWORD Try(const OtherProgram& other, const std::string& path)
{
    const std::wstring name = Wide(path);
    switch (other.action) {
    case Action::Open: {
        const HANDLE handle =
            ::CreateFileW(name.c_str(), other.access, other.share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE)
            return ::GetLastError();
        ::CloseHandle(handle);
        return 0;
    }
    case Action::Delete:
        return ::DeleteFileW(name.c_str()) ? 0 : ::GetLastError();
    case Action::Rename: {
        const std::wstring moved = name + L".moved";
        if (!::MoveFileExW(name.c_str(), moved.c_str(), 0))
            return ::GetLastError();
        ::MoveFileExW(moved.c_str(), name.c_str(), 0); // put it back
        return 0;
    }
    }
    return ERROR_INVALID_FUNCTION;
}

// The volume and file index: what tells one file from another, as the inode does elsewhere.
std::pair<std::uint64_t, std::uint64_t> FileId(const std::string& path)
{
    const HANDLE handle = ::CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ok = handle != INVALID_HANDLE_VALUE && ::GetFileInformationByHandle(handle, &info);
    if (handle != INVALID_HANDLE_VALUE)
        ::CloseHandle(handle);
    EXPECT_TRUE(ok) << path;
    return {info.dwVolumeSerialNumber, (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

class WindowsFileTest : public ::testing::Test {
protected:
    void SetUp() override { WriteBytes(path_, "0123456789"); }

    FileSystem& fs_ = FileSystem::Native();
    TempDir dir_;
    std::string path_ = dir_.Path("gta-vc.exe");
};

// --- What others may do while the file is open ---------------------------------------

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

struct ShareCase {
    OtherProgram other;
    bool whileRead;    // let in while the file is open with ReadShared (the GXT file)
    bool whileWritten; // let in while it is open with ReadWriteDenyWrite (the executable)
};

void PrintTo(const ShareCase& c, std::ostream* os) { *os << c.other.name; }

class ShareModeTest : public WindowsFileTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(ShareModeTest, OthersMayReadButNotWrite)
{
    const ShareCase& c = GetParam();
    for (const OpenMode mode : {OpenMode::ReadShared, OpenMode::ReadWriteDenyWrite}) {
        const bool write = mode == OpenMode::ReadWriteDenyWrite;
        SCOPED_TRACE(write ? "open for writing" : "open for reading");
        WriteBytes(path_, "0123456789");
        {
            const auto file = fs_.Open(path_, mode);
            const DWORD error = Try(c.other, path_);
            if (write ? c.whileWritten : c.whileRead) {
                EXPECT_EQ(error, 0u);
            } else {
                EXPECT_EQ(error, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
            }
        }
        EXPECT_EQ(ReadBytes(path_), "0123456789");
        // Closed, the file is free for everything again.
        EXPECT_EQ(Try(c.other, path_), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Others, ShareModeTest,
    ::testing::Values(
        // A reader that lets others write, as viewers and hex editors open files, is let in.
        ShareCase{{"ReaderSharingWrite", Action::Open, GENERIC_READ, kShareAll}, true, true},
        // A reader that itself forbids writing cannot join a writer.
        ShareCase{{"ReaderDenyingWrite", Action::Open, GENERIC_READ, FILE_SHARE_READ}, true, false},
        ShareCase{{"Writer", Action::Open, GENERIC_WRITE, kShareAll}, false, false},
        ShareCase{{"ReaderWriter", Action::Open, GENERIC_READ | GENERIC_WRITE, kShareAll}, false, false},
        ShareCase{{"Delete", Action::Delete, 0, 0}, false, false},
        ShareCase{{"Rename", Action::Rename, 0, 0}, false, false}),
    [](const auto& row) { return std::string(row.param.other.name); });

TEST_F(WindowsFileTest, AFileAnotherProgramWritesCannotBeOpened)
{
    const HANDLE other = ::CreateFileW(Wide(path_).c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    for (const OpenMode mode : {OpenMode::ReadShared, OpenMode::ReadWriteDenyWrite}) {
        EXPECT_EQ(ErrorOf([&] { (void)fs_.Open(path_, mode); }),
                  "Cannot open \"" + path_ + "\": the file is in use by another program.");
    }
    ::CloseHandle(other);
    EXPECT_NO_THROW((void)fs_.Open(path_, OpenMode::ReadWriteDenyWrite));
}

// The editor with both files open: other programs can read them, never
// change, cut, delete or rename them (tests elsewhere do that on Linux).
class EditorFilesTest : public EditorFixture {};

TEST_F(EditorFilesTest, OpenFilesAreSafeFromOtherPrograms)
{
    Open();
    ASSERT_TRUE(state.filesOpen());
    const OtherProgram reader{"reader", Action::Open, GENERIC_READ, kShareAll};
    for (const std::string& path : {exePath, gxtPath}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Try(reader, path), 0u);
        for (const OtherProgram& change : {OtherProgram{"writer", Action::Open, GENERIC_WRITE, kShareAll},
                                           OtherProgram{"delete", Action::Delete, 0, 0},
                                           OtherProgram{"rename", Action::Rename, 0, 0}})
            EXPECT_EQ(Try(change, path), static_cast<DWORD>(ERROR_SHARING_VIOLATION)) << change.name;
        std::error_code error;
        std::filesystem::resize_file(std::filesystem::u8path(path), 10, error);
        EXPECT_TRUE(error) << "cut short while open";
    }
    state.CloseFiles();
    EXPECT_EQ(Try(OtherProgram{"delete", Action::Delete, 0, 0}, gxtPath), 0u);
}

// --- Replacing and rewriting ------------------------------------------------------------

TEST_F(WindowsFileTest, ReplaceFileKeepsTheHiddenMark)
{
    ASSERT_TRUE(::SetFileAttributesW(Wide(path_).c_str(), FILE_ATTRIBUTE_HIDDEN));
    fs_.ReplaceFile(path_, "new content");
    EXPECT_EQ(ReadBytes(path_), "new content");
    EXPECT_NE(::GetFileAttributesW(Wide(path_).c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);

    const std::string fresh = dir_.Path("menu.txt");
    fs_.ReplaceFile(fresh, "text");
    EXPECT_EQ(::GetFileAttributesW(Wide(fresh).c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(FolderEntries(dir_.Root()), (std::set<std::string>{"gta-vc.exe", "menu.txt"}));
}

// Targets the system will not replace: each failure names the target and
// leaves it and the folder as they were.
struct RefusedCase {
    const char* name;
    const char* reason;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class ReplaceRefusedTest : public WindowsFileTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ReplaceRefusedTest, LeavesTheTargetAndNoTemporaryFile)
{
    std::unique_ptr<qm::BinaryFile> holder;
    if (std::string(GetParam().name) == "ReadOnly")
        ASSERT_TRUE(::SetFileAttributesW(Wide(path_).c_str(), FILE_ATTRIBUTE_READONLY));
    else
        holder = fs_.Open(path_, OpenMode::ReadWriteDenyWrite);

    EXPECT_EQ(ErrorOf([&] { fs_.ReplaceFile(path_, "new content"); }),
              "Cannot write \"" + path_ + "\": " + GetParam().reason + ".");
    holder.reset();
    ::SetFileAttributesW(Wide(path_).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadBytes(path_), "0123456789");
    EXPECT_EQ(FolderEntries(dir_.Root()), std::set<std::string>{"gta-vc.exe"});
}

INSTANTIATE_TEST_SUITE_P(Targets, ReplaceRefusedTest,
                         ::testing::Values(RefusedCase{"ReadOnly", "permission denied; the file is read-only"},
                                           RefusedCase{"HeldOpenByTheEditor", "the file is in use by another program"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(WindowsFileTest, RewriteFileWritesInPlaceAndCutsToLength)
{
    const auto before = FileId(path_);
    fs_.RewriteFile(path_, "a longer content than before");
    EXPECT_EQ(ReadBytes(path_), "a longer content than before");
    fs_.RewriteFile(path_, "short");
    EXPECT_EQ(ReadBytes(path_), "short");
    EXPECT_EQ(FileId(path_), before); // the same file, not a replacement
    EXPECT_EQ(FolderEntries(dir_.Root()), std::set<std::string>{"gta-vc.exe"});
}

// --- Long names ------------------------------------------------------------------------------

// A file whose full name is far beyond the 260 characters of the old API
// limit, reached in the forms a user may give it.
TEST_F(WindowsFileTest, PathsBeyond260CharactersWork)
{
    std::string folder = dir_.Root();
    for (char letter = 'a'; folder.size() < 300; ++letter) {
        folder = qm::JoinPath(folder, std::string(50, letter));
        ASSERT_TRUE(::CreateDirectoryW(Verbatim(folder).c_str(), nullptr)) << ::GetLastError();
    }
    const std::string path = qm::JoinPath(folder, "gta-vc.exe");
    ASSERT_GT(path.size(), 300u);

    fs_.ReplaceFile(path, "0123456789");
    fs_.ReplaceFile(path, "0123456789"); // over the existing file
    EXPECT_TRUE(fs_.Exists(path));
    EXPECT_EQ(fs_.ReadAll(path), "0123456789");
    EXPECT_TRUE(fs_.IsFolderWritable(folder));
    {
        auto file = fs_.Open(path, OpenMode::ReadWriteDenyWrite);
        EXPECT_EQ(file->Size(), 10u);
        file->WriteAt(3, "abc", 3);
        file->Sync();
        EXPECT_EQ(ErrorOf([&] { (void)fs_.Open(path, OpenMode::ReadWriteDenyWrite); }),
                  "Cannot open \"" + path + "\": the file is in use by another program.");
    }
    fs_.RewriteFile(path, "012abc6789!");

    // The same file named with / and with a detour through "..".
    std::string spelled = path;
    for (char& c : spelled)
        c = c == '\\' ? '/' : c;
    const std::string detour = qm::JoinPath(qm::JoinPath(folder, ".."), qm::JoinPath(qm::FileNamePart(folder), "gta-vc.exe"));
    for (const std::string& name : {spelled, detour}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(fs_.Exists(name));
        EXPECT_EQ(fs_.ReadAll(name), "012abc6789!");
        EXPECT_NO_THROW((void)fs_.Open(name, OpenMode::ReadShared));
    }
    EXPECT_FALSE(fs_.Exists(qm::JoinPath(folder, "missing.exe")));
    EXPECT_EQ(ErrorOf([&] { (void)fs_.Open(qm::JoinPath(folder, "missing.exe"), OpenMode::ReadShared); }),
              "Cannot open \"" + qm::JoinPath(folder, "missing.exe") + "\": no such file or directory.");
    // Nothing else was left in the folder.
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW((Verbatim(folder) + L"\\*").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    std::set<std::wstring> names;
    do {
        names.insert(found.cFileName);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    EXPECT_EQ(names, (std::set<std::wstring>{L".", L"..", L"gta-vc.exe"}));
}

// --- Devices and pipes -----------------------------------------------------------------------

class NotAFileTest : public WindowsFileTest, public ::testing::WithParamInterface<OpenMode> {};

TEST_P(NotAFileTest, DevicesAndPipesAreRefusedWithoutBlocking)
{
    const std::string pipe = "\\\\.\\pipe\\quillmark-test-" + std::to_string(::GetCurrentProcessId());
    const HANDLE server = ::CreateNamedPipeW(Wide(pipe).c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 4096, 4096,
                                             0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    for (const std::string& name : {std::string("NUL"), pipe}) {
        EXPECT_EQ(ErrorOf([&] { (void)fs_.Open(name, GetParam()); }),
                  "Cannot open \"" + name + "\": it is not a regular file.");
        EXPECT_EQ(fs_.ReadAll(name), std::nullopt);
    }
    ::CloseHandle(server);
}

INSTANTIATE_TEST_SUITE_P(BothModes, NotAFileTest, ::testing::Values(OpenMode::ReadShared, OpenMode::ReadWriteDenyWrite));

} // namespace

#endif // _WIN32
