// The Windows side of the file access, run through the system's own calls:
// what other programs may do with a file the editor holds open, replacing a
// file, names beyond 260 characters, devices that are no files, what is at a
// path and which file it is under every spelling of its name, new files that
// get their name without replacing anything, and the save with its backup
// copy. What every implementation of the file access promises is tested in
// tst_FileSystemContract.cpp, which runs here against the Windows side too.

#ifdef _WIN32

#include "EditorFixture.h"
#include "FileChecks.h"
#include "executable/ExecutableBackup.h"
#include "files/FilePath.h"
#include "files/FileSystem.h"

#include "FileBytes.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "files/WindowsApi.h"

using qm::FileError;
using qm::FileSystem;
using qm::OpenMode;
using qm::fixtures::ReadBytes;
using qm::fixtures::TempDir;
using qm::fixtures::WriteBytes;

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::wstring Wide(const std::string& text)
{
    return qm::WideFromUtf8(text).value_or(std::wstring());
}

// The path with the \\?\ prefix, for the system calls of the tests themselves.
std::wstring Verbatim(const std::string& absolute)
{
    return L"\\\\?\\" + Wide(absolute);
}

std::string Utf8(const std::wstring& text)
{
    return qm::Utf8FromWide(text);
}

// A handle of the test's own, closed when the object goes away.
class OwnHandle {
public:
    explicit OwnHandle(HANDLE handle) : handle_(handle) {}
    ~OwnHandle()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle_);
    }
    OwnHandle(const OwnHandle&) = delete;
    OwnHandle& operator=(const OwnHandle&) = delete;
    [[nodiscard]] bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

// Whole files at any absolute path, long ones too, through the system's own calls.
void WriteRaw(const std::string& absolute, const std::string& bytes)
{
    const HANDLE file = ::CreateFileW(Verbatim(absolute).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << absolute << ": error " << ::GetLastError();
    DWORD done = 0;
    EXPECT_TRUE(::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr));
    EXPECT_EQ(done, bytes.size());
    ::CloseHandle(file);
}

std::string ReadRaw(const std::string& absolute)
{
    const HANDLE file = ::CreateFileW(Verbatim(absolute).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot read " << absolute << ": error " << ::GetLastError();
        return {};
    }
    std::string content;
    char buffer[65536];
    DWORD done = 0;
    while (::ReadFile(file, buffer, sizeof buffer, &done, nullptr) && done > 0)
        content.append(buffer, done);
    ::CloseHandle(file);
    return content;
}

// The names in a folder (without "." and ".."), long ones too.
std::set<std::string> FolderNames(const std::string& absolute)
{
    std::set<std::string> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW((Verbatim(absolute) + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot list " << absolute;
        return names;
    }
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..")
            names.insert(Utf8(name));
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

// A new folder inside root whose full name is longer than 300 characters.
std::string LongFolder(const std::string& root)
{
    std::string folder = root;
    for (char letter = 'a'; folder.size() < 300; ++letter) {
        folder = qm::JoinPath(folder, std::string(50, letter));
        EXPECT_TRUE(::CreateDirectoryW(Verbatim(folder).c_str(), nullptr)) << ::GetLastError();
    }
    return folder;
}

// The ASCII letters of text in capitals: another spelling of the same name to Windows.
std::string Capitals(std::string text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

std::string ForwardSlashes(std::string text)
{
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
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
        const HANDLE handle = ::CreateFileW(name.c_str(), other.access, other.share, nullptr, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL, nullptr);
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
// path is absolute; a folder has its identity too.
std::pair<std::uint64_t, std::uint64_t> FileId(const std::string& path)
{
    const HANDLE handle = ::CreateFileW(Verbatim(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ok = handle != INVALID_HANDLE_VALUE && ::GetFileInformationByHandle(handle, &info);
    if (handle != INVALID_HANDLE_VALUE)
        ::CloseHandle(handle);
    EXPECT_TRUE(ok) << path;
    return {info.dwVolumeSerialNumber, (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

class WindowsFileTest : public ::testing::Test {
public:
    void SetUp() override { WriteBytes(path_, "0123456789"); }

    FileSystem& fs_ = FileSystem::Native();
    TempDir dir_;
    std::string path_ = dir_.Path("gta-vc.exe");
};

// --- What others may do while the file is open ---------------------------------------

struct ShareCase {
    OtherProgram other;
    bool whileRead;              // let in while the file is open with ReadShared (the GXT file)
    bool whileWritten;           // let in while it is open with ReadWriteDenyWrite (the executable)
    bool whileReadBesideWriters; // let in while it is open with ReadBesideWriters (the exporter)
};

void PrintTo(const ShareCase& c, std::ostream* os)
{
    *os << c.other.name;
}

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

// The exporter reads beside the editor, so its read keeps no writer out;
// only deleting and renaming wait until it is done.
TEST_P(ShareModeTest, ReaderBesideWritersKeepsNoWriterOut)
{
    const ShareCase& c = GetParam();
    {
        const auto reader = fs_.Open(path_, OpenMode::ReadBesideWriters);
        const DWORD error = Try(c.other, path_);
        if (c.whileReadBesideWriters) {
            EXPECT_EQ(error, 0u);
        } else {
            EXPECT_EQ(error, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        }
        char buffer[10];
        EXPECT_EQ(reader->ReadAt(0, buffer, sizeof buffer), 10u);
    }
    EXPECT_EQ(ReadBytes(path_), "0123456789");
}

INSTANTIATE_TEST_SUITE_P(
    Others, ShareModeTest,
    ::testing::Values(
        // A reader that lets others write, as viewers and hex editors open files, is let in.
        ShareCase{{"ReaderSharingWrite", Action::Open, GENERIC_READ, kShareAll}, true, true, true},
        // A reader that itself forbids writing cannot join a writer.
        ShareCase{{"ReaderDenyingWrite", Action::Open, GENERIC_READ, FILE_SHARE_READ}, true, false, true},
        ShareCase{{"Writer", Action::Open, GENERIC_WRITE, kShareAll}, false, false, true},
        ShareCase{{"ReaderWriter", Action::Open, GENERIC_READ | GENERIC_WRITE, kShareAll}, false, false, true},
        ShareCase{{"Delete", Action::Delete, 0, 0}, false, false, false},
        ShareCase{{"Rename", Action::Rename, 0, 0}, false, false, false}),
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
    ASSERT_TRUE(state.FilesOpen());
    const OtherProgram reader{"reader", Action::Open, GENERIC_READ, kShareAll};
    for (const std::string& path : {exePath, gxtPath}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Try(reader, path), 0u);
        for (const OtherProgram& change :
             {OtherProgram{"writer", Action::Open, GENERIC_WRITE, kShareAll},
              OtherProgram{"delete", Action::Delete, 0, 0}, OtherProgram{"rename", Action::Rename, 0, 0}})
            EXPECT_EQ(Try(change, path), static_cast<DWORD>(ERROR_SHARING_VIOLATION)) << change.name;
        std::error_code error;
        std::filesystem::resize_file(std::filesystem::u8path(path), 10, error);
        EXPECT_TRUE(error) << "cut short while open";
    }
    state.CloseFiles();
    EXPECT_EQ(Try(OtherProgram{"delete", Action::Delete, 0, 0}, gxtPath), 0u);
}

// --- Save Menu and its backup copy ------------------------------------------------------

// The executable named as a user may name it on Windows. The checks before
// the save compare the identity of the file at that name with that of the
// editor's open file, so a false alarm under any spelling would refuse the save.
struct SaveCase {
    const char* name;
    // Where the executable lies: a new folder made in root, or root itself.
    std::function<std::string(const std::string& root)> folder;
    const char* fileName;
    // The name the editor is given for the file at path.
    std::function<std::string(const std::string& path)> spell;
};

void PrintTo(const SaveCase& c, std::ostream* os)
{
    *os << c.name;
}

class SaveOnWindowsTest : public EditorFixture, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveOnWindowsTest, WritesTheRecordAndMakesTheBackup)
{
    const SaveCase& c = GetParam();
    const std::string file = qm::JoinPath(c.folder(dir.Root()), c.fileName);
    const std::string original = exe.Build();
    WriteRaw(file, original);
    gxt.WriteTo(gxtPath);
    exePath = c.spell(file);
    state.CurrentSettings().gxtPath = gxtPath;
    state.SetExePath(exePath);
    state.OpenFiles();
    ASSERT_TRUE(state.FilesOpen());
    // What the checks compare, agreed on while the editor holds the file.
    auto exporter = fs.Open(exePath, OpenMode::ReadBesideWriters);
    EXPECT_EQ(fs.Status(exePath).id, exporter->Identity());

    // The first save, while the exporter reads the file too.
    view.UserType(qm::Control::ParentMenuField, "4");
    state.HeaderKeyPressed();
    EXPECT_EQ(state.SaveMenu(29), qm::SaveResult::Written);
    exporter.reset();
    EXPECT_FALSE(state.Changed());
    EXPECT_TRUE(view.messages.empty());
    EXPECT_TRUE(view.overwriteQuestions.empty());

    const std::size_t start = kOffset + 29 * qm::kRecordSize;
    qm::MenuScreenRecord expected = exe.Menu(29);
    expected.header.parentMenu = 4;
    std::string after = ReadRaw(file);
    ASSERT_EQ(after.size(), original.size());
    EXPECT_EQ(after.substr(start, qm::kRecordSize), Bytes(expected));
    after.replace(start, qm::kRecordSize, original, start, qm::kRecordSize);
    EXPECT_TRUE(after == original) << "bytes outside record 29 changed";
    EXPECT_TRUE(ReadRaw(qm::BackupPath(file)) == original) << "the backup is not the file before the save";
    std::set<std::string> names;
    for (const std::string& name : FolderNames(qm::FolderPart(file)))
        names.insert(Capitals(name));
    EXPECT_EQ(names.count(Capitals(c.fileName) + ".BAK"), 1u);
    EXPECT_EQ(names.size(), qm::FolderPart(file) == dir.Root() ? 3u : 2u) << "a temporary file was left";

    // The next save keeps the backup as it is.
    view.UserType(qm::Control::ParentMenuField, "5");
    state.HeaderKeyPressed();
    EXPECT_EQ(state.SaveMenu(29), qm::SaveResult::Written);
    EXPECT_EQ(static_cast<std::int8_t>(ReadRaw(file)[start + 8]), 5);
    EXPECT_TRUE(ReadRaw(qm::BackupPath(file)) == original);
    EXPECT_EQ(fs.temporaryFiles, 1);
}

const auto kInRoot = [](const std::string& root) { return root; };
const auto kAsItIs = [](const std::string& path) { return path; };

INSTANTIATE_TEST_SUITE_P(
    Names, SaveOnWindowsTest,
    ::testing::Values(SaveCase{"AsWritten", kInRoot, "gta-vc.exe", kAsItIs},
                      SaveCase{"InCapitals", kInRoot, "gta-vc.exe",
                               [](const std::string& path) { return Capitals(path); }},
                      SaveCase{"WithForwardSlashes", kInRoot, "gta-vc.exe",
                               [](const std::string& path) { return ForwardSlashes(path); }},
                      SaveCase{"ThroughDotFolder", kInRoot, "gta-vc.exe",
                               [](const std::string& path) {
                                   return qm::JoinPath(qm::JoinPath(qm::FolderPart(path), "."), qm::FileNamePart(path));
                               }},
                      SaveCase{"WithThePrefixOfLongNames", kInRoot, "gta-vc.exe",
                               [](const std::string& path) { return "\\\\?\\" + path; }},
                      SaveCase{"BeyondTheLengthLimit", [](const std::string& root) { return LongFolder(root); },
                               "gta-vc.exe", kAsItIs},
                      SaveCase{"LettersBeyondAscii",
                               [](const std::string& root) {
                                   // "Spiele Ελλάδα" and "gta-vc ß.exe"
                                   const std::string folder =
                                       qm::JoinPath(root, "Spiele \xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1");
                                   EXPECT_TRUE(::CreateDirectoryW(Verbatim(folder).c_str(), nullptr));
                                   return folder;
                               },
                               "gta-vc \xC3\x9F.exe", kAsItIs}),
    [](const ::testing::TestParamInfo<SaveCase>& param) { return std::string(param.param.name); });

// A backup that is there is the user's pristine copy, in whatever state
// Windows keeps it: the save leaves it as it is and makes no other.
struct KeptBackupCase {
    const char* name;
    const char* backupName;
    DWORD attributes;  // FILE_ATTRIBUTE_NORMAL: none
    bool heldByOthers; // another program holds it open and shares nothing
};

void PrintTo(const KeptBackupCase& c, std::ostream* os)
{
    *os << c.name;
}

class KeptBackupTest : public EditorFixture, public ::testing::WithParamInterface<KeptBackupCase> {};

TEST_P(KeptBackupTest, SaveGoesOnAndTheBackupStaysAsItWas)
{
    const KeptBackupCase& c = GetParam();
    WriteFiles();
    const std::string backup = dir.Path(c.backupName);
    WriteBytes(backup, "the user's own copy");
    ASSERT_TRUE(::SetFileAttributesW(Wide(backup).c_str(), c.attributes));
    WIN32_FILE_ATTRIBUTE_DATA before{};
    ASSERT_TRUE(::GetFileAttributesExW(Wide(backup).c_str(), GetFileExInfoStandard, &before));
    std::unique_ptr<OwnHandle> other;
    if (c.heldByOthers) {
        other = std::make_unique<OwnHandle>(::CreateFileW(Wide(backup).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(other->Valid());
    }

    Open();
    view.UserType(qm::Control::ParentMenuField, "4");
    state.HeaderKeyPressed();
    EXPECT_EQ(state.SaveMenu(29), qm::SaveResult::Written);
    EXPECT_EQ(static_cast<std::int8_t>(RecordInFile(29)[8]), 4);
    EXPECT_EQ(fs.temporaryFiles, 0);
    other.reset();

    ::SetFileAttributesW(Wide(backup).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadBytes(backup), "the user's own copy");
    WIN32_FILE_ATTRIBUTE_DATA after{};
    ASSERT_TRUE(::GetFileAttributesExW(Wide(backup).c_str(), GetFileExInfoStandard, &after));
    EXPECT_EQ(::CompareFileTime(&after.ftLastWriteTime, &before.ftLastWriteTime), 0);
    EXPECT_EQ(FolderEntries(dir.Root()), (std::set<std::string>{"american.gxt", "gta-vc.exe", c.backupName}));
}

INSTANTIATE_TEST_SUITE_P(
    States, KeptBackupTest,
    ::testing::Values(KeptBackupCase{"NamedInCapitals", "GTA-VC.EXE.BAK", FILE_ATTRIBUTE_NORMAL, false},
                      KeptBackupCase{"ReadOnly", "gta-vc.exe.bak", FILE_ATTRIBUTE_READONLY, false},
                      KeptBackupCase{"HiddenSystem", "gta-vc.exe.bak", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM,
                                     false},
                      KeptBackupCase{"HeldOpenByAnotherProgram", "gta-vc.exe.bak", FILE_ATTRIBUTE_NORMAL, true}),
    [](const ::testing::TestParamInfo<KeptBackupCase>& param) { return std::string(param.param.name); });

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

// A file held open is not replaced (elsewhere it would be): each failure
// names the target and leaves it and the folder as they were.
struct RefusedCase {
    const char* name;
    OpenMode mode; // how the file is held open
    const char* reason;
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReplaceRefusedTest : public WindowsFileTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ReplaceRefusedTest, LeavesTheTargetAndNoTemporaryFile)
{
    std::unique_ptr<qm::BinaryFile> holder = fs_.Open(path_, GetParam().mode);

    EXPECT_EQ(ErrorOf([&] { fs_.ReplaceFile(path_, "new content"); }),
              "Cannot write \"" + path_ + "\": " + GetParam().reason + ".");
    holder.reset();
    EXPECT_EQ(ReadBytes(path_), "0123456789");
    EXPECT_EQ(FolderEntries(dir_.Root()), std::set<std::string>{"gta-vc.exe"});
}

INSTANTIATE_TEST_SUITE_P(Targets, ReplaceRefusedTest,
                         ::testing::Values(RefusedCase{"HeldOpenByTheEditor", OpenMode::ReadWriteDenyWrite,
                                                       "the file is in use by another program"},
                                           RefusedCase{"HeldOpenByAReader", OpenMode::ReadShared,
                                                       "the file is in use by another program"}),
                         [](const auto& row) { return std::string(row.param.name); });

// --- Long names ------------------------------------------------------------------------------

// A file whose full name is far beyond the 260 characters of the old API
// limit, reached in the forms a user may give it.
TEST_F(WindowsFileTest, PathsBeyond260CharactersWork)
{
    const std::string folder = LongFolder(dir_.Root());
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
    const std::string detour =
        qm::JoinPath(qm::JoinPath(folder, ".."), qm::JoinPath(qm::FileNamePart(folder), "gta-vc.exe"));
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

// --- What is at a path, and which file it is --------------------------------------------

// Where the files of a test lie: in the test's folder, in a folder whose name
// is beyond the old limit of 260 characters, or in a folder and under a file
// name with letters beyond ASCII.
enum class Place { Plain, BeyondTheLengthLimit, LettersBeyondAscii };

void PrintTo(Place place, std::ostream* os)
{
    *os << (place == Place::Plain                  ? "Plain"
            : place == Place::BeyondTheLengthLimit ? "BeyondTheLengthLimit"
                                                   : "LettersBeyondAscii");
}

std::string PlaceName(const ::testing::TestParamInfo<Place>& param)
{
    std::ostringstream name;
    PrintTo(param.param, &name);
    return name.str();
}

class PlaceTest : public WindowsFileTest, public ::testing::WithParamInterface<Place> {
protected:
    void SetUp() override
    {
        WindowsFileTest::SetUp();
        switch (GetParam()) {
        case Place::Plain:
            folder_ = dir_.Root();
            break;
        case Place::BeyondTheLengthLimit:
            folder_ = LongFolder(dir_.Root());
            break;
        case Place::LettersBeyondAscii:
            // "Menüs Ελλάδα 日本" and "gta-vc ß.exe"
            folder_ = dir_.Path(
                "Men\xC3\xBCs \xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1 "
                "\xE6\x97\xA5\xE6\x9C\xAC");
            ASSERT_TRUE(::CreateDirectoryW(Verbatim(folder_).c_str(), nullptr));
            name_ = "gta-vc \xC3\x9F.exe";
            break;
        }
        file_ = qm::JoinPath(folder_, name_);
        WriteRaw(file_, "0123456789");
    }

    std::string folder_;
    std::string name_ = "gta-vc.exe";
    std::string file_; // 10 bytes "0123456789"
};

// Every spelling of the name that Windows takes for the same file: the
// identity from the path and from an open handle agree under each, which is
// what Save Menu and the export compare.
TEST_P(PlaceTest, EverySpellingOfTheNameGivesTheIdentityOfTheOpenFile)
{
    const qm::FileStatus status = fs_.Status(file_);
    ASSERT_EQ(status.kind, qm::FileKind::Regular);
    EXPECT_EQ(status.size, 10u);
    EXPECT_NE(status.id, qm::FileId{});
    const auto [volume, index] = FileId(file_);
    EXPECT_EQ(status.id, (qm::FileId{volume, index}));

    const std::string folderName = qm::FileNamePart(folder_);
    const std::vector<std::string> spellings = {
        file_,
        Capitals(file_),
        ForwardSlashes(file_),
        qm::JoinPath(qm::JoinPath(folder_, "."), name_),
        qm::JoinPath(qm::JoinPath(qm::JoinPath(folder_, ".."), folderName), name_),
        "\\\\?\\" + file_,
    };
    for (const std::string& spelling : spellings) {
        SCOPED_TRACE(spelling);
        EXPECT_EQ(fs_.Status(spelling).id, status.id);
        EXPECT_TRUE(qm::SameFile(fs_, spelling, file_));
        EXPECT_TRUE(qm::SameFile(fs_, file_, spelling));
        for (const OpenMode mode : {OpenMode::ReadShared, OpenMode::ReadWriteDenyWrite, OpenMode::ReadBesideWriters}) {
            const auto open = fs_.Open(spelling, mode);
            EXPECT_EQ(open->Identity(), status.id);
            // Held open, the path still gives the same identity.
            EXPECT_EQ(fs_.Status(spelling).id, status.id);
            EXPECT_EQ(fs_.Status(file_).id, status.id);
        }
    }

    // A copy with the same bytes is another file.
    const std::string copy = qm::JoinPath(folder_, "copy.exe");
    WriteRaw(copy, "0123456789");
    EXPECT_NE(fs_.Status(copy).id, status.id);
    EXPECT_NE(fs_.Open(copy, OpenMode::ReadShared)->Identity(), status.id);
    EXPECT_FALSE(qm::SameFile(fs_, copy, file_));
    EXPECT_FALSE(qm::SameFile(fs_, file_, copy));
}

// Windows renames no file that the editor holds open; renamed while closed,
// the file keeps its identity, and a new file under the old name has another.
TEST_P(PlaceTest, IdentityGoesWithTheFileWhenItIsRenamed)
{
    const qm::FileId id = fs_.Status(file_).id;
    const std::string renamed = qm::JoinPath(folder_, "gta-vc.old");
    {
        const auto editor = fs_.Open(file_, OpenMode::ReadWriteDenyWrite);
        EXPECT_FALSE(::MoveFileExW(Verbatim(file_).c_str(), Verbatim(renamed).c_str(), 0));
        EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        EXPECT_EQ(editor->Identity(), id);
    }
    ASSERT_TRUE(::MoveFileExW(Verbatim(file_).c_str(), Verbatim(renamed).c_str(), 0)) << ::GetLastError();
    WriteRaw(file_, "0123456789");

    EXPECT_EQ(fs_.Status(renamed).id, id);
    EXPECT_EQ(fs_.Open(renamed, OpenMode::ReadWriteDenyWrite)->Identity(), id);
    EXPECT_NE(fs_.Status(file_).id, id);
    EXPECT_NE(fs_.Open(file_, OpenMode::ReadWriteDenyWrite)->Identity(), id);
    EXPECT_FALSE(qm::SameFile(fs_, file_, renamed));
}

// A new file gets its name only when it is renamed, and never takes one that is in use.
TEST_P(PlaceTest, NewFileAppearsUnderItsNameOnlyWhenRenamed)
{
    const std::string backup = qm::BackupPath(file_);
    auto file = fs_.CreateTemporary(backup, file_);
    const std::string temporary = file->Path();
    EXPECT_TRUE(qm::SameFile(fs_, qm::FolderPart(temporary), folder_)) << temporary;
    file->WriteAt(0, "the copy", 8);
    file->Sync();
    EXPECT_EQ(fs_.Status(backup).kind, qm::FileKind::Missing);
    file.reset();
    EXPECT_EQ(fs_.Status(backup).kind, qm::FileKind::Missing);
    EXPECT_EQ(FolderNames(folder_).size(), 2u); // the file and the temporary one

    fs_.RenameNoReplace(temporary, backup);
    EXPECT_EQ(fs_.Status(backup).kind, qm::FileKind::Regular);
    EXPECT_EQ(ReadRaw(backup), "the copy");
    EXPECT_EQ(fs_.Status(temporary).kind, qm::FileKind::Missing);
    EXPECT_EQ(FolderNames(folder_), (std::set<std::string>{name_, name_ + ".bak"}));

    // A second copy does not take the name.
    file = fs_.CreateTemporary(backup, file_);
    const std::string second = file->Path();
    file.reset();
    EXPECT_NE(ErrorOf([&] { fs_.RenameNoReplace(second, backup); }).find("something of that name is already there"),
              std::string::npos);
    EXPECT_EQ(ReadRaw(backup), "the copy");

    // RemoveFile takes the unwanted file away, and is content when it is gone.
    fs_.RemoveFile(second);
    EXPECT_EQ(fs_.Status(second).kind, qm::FileKind::Missing);
    fs_.RemoveFile(second);
    EXPECT_EQ(FolderNames(folder_), (std::set<std::string>{name_, name_ + ".bak"}));
}

INSTANTIATE_TEST_SUITE_P(Places, PlaceTest,
                         ::testing::Values(Place::Plain, Place::BeyondTheLengthLimit, Place::LettersBeyondAscii),
                         PlaceName);

// Whatever has the name already, RenameNoReplace leaves it, and the new file, as they were.
struct TakenNameCase {
    const char* name;
    // Puts something under the name (or a spelling of it) that the new file is to get.
    std::function<void(const std::string& taken, std::vector<std::unique_ptr<OwnHandle>>& held)> take;
};

void PrintTo(const TakenNameCase& c, std::ostream* os)
{
    *os << c.name;
}

class TakenNameTest : public WindowsFileTest, public ::testing::WithParamInterface<TakenNameCase> {};

TEST_P(TakenNameTest, RenameNoReplaceRefusesIt)
{
    const std::string backup = dir_.Path("gta-vc.exe.bak");
    std::vector<std::unique_ptr<OwnHandle>> held;
    GetParam().take(backup, held);
    const std::set<std::string> entries = FolderNames(dir_.Root());
    const qm::FileStatus before = fs_.Status(backup);
    auto file = fs_.CreateTemporary(backup, path_);
    const std::string temporary = file->Path();
    file->WriteAt(0, "the copy", 8);
    file.reset();

    EXPECT_EQ(ErrorOf([&] { fs_.RenameNoReplace(temporary, backup); }),
              "Cannot give \"" + temporary + "\" the name \"" + backup +
                  "\": something of that name is already there.");
    EXPECT_EQ(ReadRaw(temporary), "the copy");
    const qm::FileStatus after = fs_.Status(backup);
    EXPECT_EQ(after.kind, before.kind);
    EXPECT_EQ(after.id, before.id);
    EXPECT_EQ(after.size, before.size);
    fs_.RemoveFile(temporary);
    held.clear();
    EXPECT_EQ(FolderNames(dir_.Root()), entries);
    for (const std::string& name : entries)
        ::SetFileAttributesW(Verbatim(dir_.Path(name)).c_str(), FILE_ATTRIBUTE_NORMAL);
}

INSTANTIATE_TEST_SUITE_P(
    Names, TakenNameTest,
    ::testing::Values(
        TakenNameCase{"File", [](const std::string& taken, auto&) { WriteBytes(taken, "the user's copy"); }},
        TakenNameCase{"FileInCapitals",
                      [](const std::string& taken, auto&) {
                          WriteBytes(qm::JoinPath(qm::FolderPart(taken), Capitals(qm::FileNamePart(taken))), "mine");
                      }},
        TakenNameCase{"ReadOnlyFile",
                      [](const std::string& taken, auto&) {
                          WriteBytes(taken, "the user's copy");
                          EXPECT_TRUE(::SetFileAttributesW(Wide(taken).c_str(), FILE_ATTRIBUTE_READONLY));
                      }},
        TakenNameCase{"FileAnotherProgramHolds",
                      [](const std::string& taken, std::vector<std::unique_ptr<OwnHandle>>& held) {
                          WriteBytes(taken, "the user's copy");
                          held.push_back(std::make_unique<OwnHandle>(
                              ::CreateFileW(Wide(taken).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)));
                          EXPECT_TRUE(held.back()->Valid());
                      }},
        TakenNameCase{"Folder", [](const std::string& taken,
                                   auto&) { EXPECT_TRUE(::CreateDirectoryW(Wide(taken).c_str(), nullptr)); }},
        TakenNameCase{"FolderWithAFileInIt",
                      [](const std::string& taken, auto&) {
                          EXPECT_TRUE(::CreateDirectoryW(Wide(taken).c_str(), nullptr));
                          WriteBytes(qm::JoinPath(taken, "inside.txt"), "x");
                      }}),
    [](const ::testing::TestParamInfo<TakenNameCase>& param) { return std::string(param.param.name); });

// What Status says of a file in each state Windows knows, and of things that
// are not plain files, or not there.
class StatusTest;

struct StatusCase {
    const char* name;
    // Puts what is looked at into the folder, or names it; returns its path.
    std::function<std::string(StatusTest& test)> make;
    qm::FileKind kind;
    std::uint64_t size;
    bool writable;
};

void PrintTo(const StatusCase& c, std::ostream* os)
{
    *os << c.name;
}

class StatusTest : public WindowsFileTest, public ::testing::WithParamInterface<StatusCase> {
public:
    // Keeps a handle open until the end of the test.
    void Hold(HANDLE handle) { held_.push_back(std::make_unique<OwnHandle>(handle)); }
    std::unique_ptr<qm::BinaryFile> editor; // the file as the editor holds it

private:
    std::vector<std::unique_ptr<OwnHandle>> held_;
};

TEST_P(StatusTest, TellsWhatIsThere)
{
    const StatusCase& c = GetParam();
    const std::string path = c.make(*this);
    const qm::FileStatus status = fs_.Status(path);
    EXPECT_EQ(status.kind, c.kind);
    EXPECT_FALSE(status.link);
    EXPECT_EQ(status.size, c.size);
    EXPECT_EQ(status.writable, c.writable);
    if (c.kind == qm::FileKind::Regular || c.kind == qm::FileKind::Folder) {
        const auto [volume, index] = FileId(path);
        EXPECT_EQ(status.id, (qm::FileId{volume, index}));
        EXPECT_NE(status.id, qm::FileId{});
    } else {
        EXPECT_EQ(status.id, qm::FileId{});
        EXPECT_FALSE(qm::SameFile(fs_, path, path));
    }
    EXPECT_EQ(fs_.Exists(path), c.kind == qm::FileKind::Regular);
    ::SetFileAttributesW(Verbatim(path_).c_str(), FILE_ATTRIBUTE_NORMAL);
}

INSTANTIATE_TEST_SUITE_P(
    Things, StatusTest,
    ::testing::Values(
        StatusCase{"File", [](StatusTest& test) { return test.path_; }, qm::FileKind::Regular, 10, true},
        StatusCase{"EmptyFile",
                   [](StatusTest& test) {
                       WriteBytes(test.path_, "");
                       return test.path_;
                   },
                   qm::FileKind::Regular, 0, true},
        StatusCase{"ReadOnlyFile",
                   [](StatusTest& test) {
                       EXPECT_TRUE(::SetFileAttributesW(Wide(test.path_).c_str(), FILE_ATTRIBUTE_READONLY));
                       return test.path_;
                   },
                   qm::FileKind::Regular, 10, false},
        StatusCase{"HiddenSystemFile",
                   [](StatusTest& test) {
                       EXPECT_TRUE(::SetFileAttributesW(Wide(test.path_).c_str(),
                                                        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
                       return test.path_;
                   },
                   qm::FileKind::Regular, 10, true},
        // In use is not read-only.
        StatusCase{"FileTheEditorHolds",
                   [](StatusTest& test) {
                       test.editor = test.fs_.Open(test.path_, OpenMode::ReadWriteDenyWrite);
                       return test.path_;
                   },
                   qm::FileKind::Regular, 10, true},
        StatusCase{"FileAnotherProgramHoldsWithoutSharing",
                   [](StatusTest& test) {
                       const HANDLE handle = ::CreateFileW(Wide(test.path_).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
                       EXPECT_NE(handle, INVALID_HANDLE_VALUE);
                       test.Hold(handle);
                       return test.path_;
                   },
                   qm::FileKind::Regular, 10, true},
        StatusCase{"Folder", [](StatusTest& test) { return test.dir_.Root(); }, qm::FileKind::Folder, 0, false},
        StatusCase{"Missing", [](StatusTest& test) { return test.dir_.Path("missing.exe"); }, qm::FileKind::Missing, 0,
                   false},
        StatusCase{"InAMissingFolder", [](StatusTest& test) { return test.dir_.Path("missing\\gta-vc.exe"); },
                   qm::FileKind::Missing, 0, false},
        StatusCase{"EmptyName", [](StatusTest&) { return std::string(); }, qm::FileKind::Missing, 0, false},
        StatusCase{"NulDevice", [](StatusTest&) { return std::string("NUL"); }, qm::FileKind::Other, 0, false},
        StatusCase{"NulDeviceByItsFullName", [](StatusTest&) { return std::string("\\\\.\\NUL"); }, qm::FileKind::Other,
                   0, false},
        StatusCase{"NamedPipe",
                   [](StatusTest& test) {
                       const std::string pipe =
                           "\\\\.\\pipe\\quillmark-status-" + std::to_string(::GetCurrentProcessId());
                       const HANDLE server = ::CreateNamedPipeW(Wide(pipe).c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE,
                                                                PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, nullptr);
                       EXPECT_NE(server, INVALID_HANDLE_VALUE);
                       test.Hold(server);
                       return pipe;
                   },
                   qm::FileKind::Other, 0, false}),
    [](const ::testing::TestParamInfo<StatusCase>& param) { return std::string(param.param.name); });

// --- Devices and pipes -----------------------------------------------------------------------

class NotAFileTest : public WindowsFileTest, public ::testing::WithParamInterface<OpenMode> {};

TEST_P(NotAFileTest, DevicesAndPipesAreRefusedWithoutBlocking)
{
    const std::string pipe = "\\\\.\\pipe\\quillmark-test-" + std::to_string(::GetCurrentProcessId());
    const HANDLE server =
        ::CreateNamedPipeW(Wide(pipe).c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 4096, 4096, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    for (const std::string& name : {std::string("NUL"), pipe}) {
        EXPECT_EQ(ErrorOf([&] { (void)fs_.Open(name, GetParam()); }),
                  "Cannot open \"" + name + "\": it is not a regular file.");
        EXPECT_EQ(fs_.ReadAll(name), std::nullopt);
    }
    ::CloseHandle(server);
}

INSTANTIATE_TEST_SUITE_P(BothModes, NotAFileTest,
                         ::testing::Values(OpenMode::ReadShared, OpenMode::ReadWriteDenyWrite));

} // namespace

#endif // _WIN32
