// What the FileSystem interface promises, checked against every
// implementation: the system's own (POSIX here, Windows when this program
// runs there), the file system in memory, and the test file system that
// breaks chosen operations, with nothing broken. What only one system can
// show (links, permissions, devices, share modes, long names) is tested in
// tst_FileSystem.cpp and tst_FileSystemWindows.cpp.

#include "FaultyFileSystem.h"
#include "FileChecks.h"

#include "FileBytes.h"
#include "MemoryFileSystem.h"
#include "TempDir.h"
#include "files/FilePath.h"
#include "files/FileSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#ifdef _WIN32
#include "files/WindowsApi.h"
#else
#include <sys/stat.h>
#endif

using qm::FileError;
using qm::FileKind;
using qm::FileSystem;
using qm::OpenMode;

namespace {

// One implementation under test, with the means to set up and look at its
// files without going through the interface.
class Subject {
public:
    // The fixture owns its subject through a pointer to this base, so the destructor must be
    // virtual for the derived class to clean up its folder and files.
    virtual ~Subject() = default;
    [[nodiscard]] virtual FileSystem& Fs() = 0;
    // A folder of the test's own, empty at the start.
    [[nodiscard]] virtual const std::string& Root() const = 0;
    // Makes or overwrites a file. The tests use it for their starting state, so that a fault in
    // ReplaceFile or RewriteFile cannot spoil the setup as well.
    virtual void Write(const std::string& path, const std::string& bytes) = 0;
    [[nodiscard]] virtual std::string Read(const std::string& path) = 0;
    virtual void Remove(const std::string& path) = 0;
    // Makes the file size bytes long: cut, or lengthened with zero bytes.
    virtual void Resize(const std::string& path, std::uint64_t size) = 0;
    virtual void MakeFolder(const std::string& path) = 0;
    // A file this process may not write.
    virtual void MakeReadOnly(const std::string& path) = 0;
    // The names in a folder as a set, so that a comparison does not depend on their order. This is
    // how the tests notice temporary files left behind.
    [[nodiscard]] virtual std::set<std::string> Entries(const std::string& folder) = 0;
};

// The system's files in a temporary folder.
class OnDisk : public Subject {
public:
    // The body of a destructor runs before the members are destroyed, so the read-only marks are
    // gone by the time dir_ goes.
    ~OnDisk() override
    {
#ifdef _WIN32
        // Windows removes no read-only file.
        for (const std::string& path : readOnly_)
            ::SetFileAttributesW(qm::WideFromUtf8(path).value_or(std::wstring()).c_str(), FILE_ATTRIBUTE_NORMAL);
#endif
    }
    [[nodiscard]] const std::string& Root() const override
    {
        return dir_.Root();
    }
    void Write(const std::string& path, const std::string& bytes) override
    {
        qm::fixtures::WriteBytes(path, bytes);
    }
    [[nodiscard]] std::string Read(const std::string& path) override
    {
        return qm::fixtures::ReadBytes(path);
    }
    void Remove(const std::string& path) override
    {
        // The paths are UTF-8 on all systems. Made from a plain string, a path would be read in
        // the local code page on Windows and miss names with letters beyond ASCII.
        std::filesystem::remove(std::filesystem::u8path(path));
    }
    void Resize(const std::string& path, std::uint64_t size) override
    {
        std::filesystem::resize_file(std::filesystem::u8path(path), size);
    }
    void MakeFolder(const std::string& path) override
    {
        // An assertion that fails in here leaves only this function, not the test that called it.
        // The path in the message helps to tell the two failures apart.
        ASSERT_TRUE(std::filesystem::create_directory(std::filesystem::u8path(path))) << path;
    }
    void MakeReadOnly(const std::string& path) override
    {
#ifdef _WIN32
        // A name that is not valid UTF-8 turns into an empty one, for which the call fails, and
        // the assertion reports it.
        ASSERT_TRUE(
            ::SetFileAttributesW(qm::WideFromUtf8(path).value_or(std::wstring()).c_str(), FILE_ATTRIBUTE_READONLY));
        // Remembered for the destructor, which has to take the mark away again.
        readOnly_.push_back(path);
#else
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
#endif
    }
    [[nodiscard]] std::set<std::string> Entries(const std::string& folder) override
    {
        return FolderEntries(folder);
    }

private:
    qm::fixtures::TempDir dir_;
    std::vector<std::string> readOnly_;
};

// Runs the contract on the file system the program itself uses. The object is shared, but the
// folder is the subject's own.
class Native final : public OnDisk {
public:
    [[nodiscard]] FileSystem& Fs() override { return FileSystem::Native(); }
};

// The double of the other tests, every fault switched off.
class Faulty final : public OnDisk {
public:
    [[nodiscard]] FileSystem& Fs() override { return fs_; }

private:
    // Works on real files, like Native, but belongs to this subject alone, so no fault switched on
    // elsewhere can reach it.
    FaultyFileSystem fs_;
};

// The subject whose files exist only in fs_. It has no second way to look at them, so setting up
// and checking go through the same object as the calls under test, by Put, ReadAll, SetReadOnly
// and the like.
class InMemory final : public Subject {
public:
    // The folder must exist before the fixture writes its first file. Both members are ready by
    // now, also root_, which is declared last, because the body runs after all of them are
    // initialised.
    InMemory() { fs_.MakeFolder(root_); }
    [[nodiscard]] FileSystem& Fs() override { return fs_; }
    [[nodiscard]] const std::string& Root() const override { return root_; }
    void Write(const std::string& path, const std::string& bytes) override { fs_.Put(path, bytes); }
    // The marker keeps a missing file apart from an empty one: a test that expects "" fails when
    // the file is gone.
    [[nodiscard]] std::string Read(const std::string& path) override { return fs_.ReadAll(path).value_or("<none>"); }
    void Remove(const std::string& path) override { fs_.RemoveFile(path); }
    void Resize(const std::string& path, std::uint64_t size) override
    {
        // Goes through ReadAll, which gives nothing for files above kMaxReadAllSize, so the file
        // should not be larger than that before the call. A missing file is made, filled with zero
        // bytes.
        std::string bytes = fs_.ReadAll(path).value_or(std::string());
        bytes.resize(static_cast<std::size_t>(size), '\0');
        fs_.Put(path, std::move(bytes));
    }
    void MakeFolder(const std::string& path) override { fs_.MakeFolder(path); }
    void MakeReadOnly(const std::string& path) override { fs_.SetReadOnly(path); }
    [[nodiscard]] std::set<std::string> Entries(const std::string& folder) override { return fs_.Entries(folder); }

private:
    qm::fixtures::MemoryFileSystem fs_;
    std::string root_ = qm::JoinPath("memory", "root");
};

struct Implementation {
    const char* name;
    // A function and not a finished subject, because the table of parameters is built when the
    // tests are registered. Calling it for each test gives each one a fresh folder.
    std::function<std::unique_ptr<Subject>()> make;
};

void PrintTo(const Implementation& i, std::ostream* os)
{
    *os << i.name;
}

class FileSystemContract : public ::testing::TestWithParam<Implementation> {
protected:
    // A 10-byte file "0123456789" in the folder.
    void SetUp() override { subject_->Write(path_, "0123456789"); }

    // A path in the subject's folder, joined with the separator of the system. It needs subject_,
    // so it may be used in an initialiser only below that member.
    [[nodiscard]] std::string In(const std::string& name) const { return qm::JoinPath(subject_->Root(), name); }

    // The order of these three members matters: fs_ refers into the subject, and path_ asks it for
    // its folder. On the way out the subject goes last, after the reference and the path.
    std::unique_ptr<Subject> subject_ = GetParam().make();
    FileSystem& fs_ = subject_->Fs();
    std::string path_ = In("gta-vc.exe");
};

// --- opening and sharing -------------------------------------------------------------------

TEST_P(FileSystemContract, SecondWriterIsRefusedWhileTheFirstHoldsTheFile)
{
    auto first = fs_.Open(path_, OpenMode::ReadWriteDenyWrite);
    // One text for both attempts: the holder denies reading in the shared mode just as it denies
    // writing.
    const std::string inUse = "Cannot open \"" + path_ + "\": the file is in use by another program.";
    EXPECT_EQ(ErrorOf([&] { (void)fs_.Open(path_, OpenMode::ReadWriteDenyWrite); }), inUse);
    EXPECT_EQ(ErrorOf([&] { (void)fs_.Open(path_, OpenMode::ReadShared); }), inUse);
    first.reset();
    // The handle from this call is dropped at once. What counts is that the file can be opened
    // again after the first one closed it.
    EXPECT_NO_THROW((void)fs_.Open(path_, OpenMode::ReadWriteDenyWrite));
}

TEST_P(FileSystemContract, ReadersShareTheFileButKeepWritersOut)
{
    // Both handles are kept in variables. Dropped ones would be closed again before the writer
    // tries, and the refusal would not show.
    auto reader1 = fs_.Open(path_, OpenMode::ReadShared);
    auto reader2 = fs_.Open(path_, OpenMode::ReadShared);
    EXPECT_EQ(ErrorOf([&] { (void)fs_.Open(path_, OpenMode::ReadWriteDenyWrite); }),
              "Cannot open \"" + path_ + "\": the file is in use by another program.");
}

TEST_P(FileSystemContract, ReaderBesideWritersReadsWhatTheEditorHoldsAndKeepsNoOneOut)
{
    auto editor = fs_.Open(path_, OpenMode::ReadWriteDenyWrite);
    // This mode gets in where ReadShared is refused by the same holder, as the test of the second
    // writer shows.
    auto reader = fs_.Open(path_, OpenMode::ReadBesideWriters);
    char buffer[10];
    ASSERT_EQ(reader->ReadAt(0, buffer, sizeof buffer), 10u);
    EXPECT_EQ(std::string(buffer, 10), "0123456789");
    editor->WriteAt(0, "ab", 2);
    // The change is visible to the reader without a Sync: that call is about reaching the disk,
    // not about other handles.
    ASSERT_EQ(reader->ReadAt(0, buffer, 2), 2u);
    EXPECT_EQ(std::string(buffer, 2), "ab");
    EXPECT_NE(ErrorOf([&] { (void)fs_.Open(path_, OpenMode::ReadWriteDenyWrite); }).find("in use"), std::string::npos);

    // The reader does not keep the editor out either, and writes nothing itself.
    editor.reset();
    // The reader is still open at this point, so the success shows that it holds nothing against a
    // writer.
    EXPECT_NO_THROW((void)fs_.Open(path_, OpenMode::ReadWriteDenyWrite));
    EXPECT_THROW(reader->WriteAt(0, "x", 1), FileError);
}

TEST_P(FileSystemContract, OpenForWritingNeitherCreatesNorTruncates)
{
    {
        // Opened and closed without a write. An open that cut the file would show as a size of 0
        // here, or as lost content after the block.
        auto file = fs_.Open(path_, OpenMode::ReadWriteDenyWrite);
        EXPECT_EQ(file->Size(), 10u);
        EXPECT_EQ(file->Path(), path_);
    }
    EXPECT_EQ(subject_->Read(path_), "0123456789");

    const std::string missing = In("missing.exe");
    EXPECT_EQ(ErrorOf([&] { (void)fs_.Open(missing, OpenMode::ReadWriteDenyWrite); }),
              "Cannot open \"" + missing + "\": no such file or directory.");
    // The failed open of the missing file must not have made an empty one.
    EXPECT_EQ(subject_->Entries(subject_->Root()), std::set<std::string>{"gta-vc.exe"});
}

TEST_P(FileSystemContract, FolderAndEmptyNameAreNotOpened)
{
    for (const OpenMode mode : {OpenMode::ReadShared, OpenMode::ReadWriteDenyWrite, OpenMode::ReadBesideWriters}) {
        EXPECT_EQ(ErrorOf([&] { (void)fs_.Open(subject_->Root(), mode); }),
                  "Cannot open \"" + subject_->Root() + "\": it is a folder, not a file.");
        // An empty name has a message of its own, with no empty pair of quotes in it, and it comes
        // before any question of the mode.
        EXPECT_EQ(ErrorOf([&] { (void)fs_.Open("", mode); }), "No file name given.");
    }
}

// --- reading and writing at positions ------------------------------------------------------

TEST_P(FileSystemContract, ReadAtIsShortAtTheEndAndEmptyBeyondIt)
{
    auto file = fs_.Open(path_, OpenMode::ReadShared);
    char buffer[8];
    // Filled with a known letter, so that bytes written past the four that were read would show.
    std::memset(buffer, 'x', sizeof buffer);
    // Eight bytes are asked for at position 6 of a 10-byte file, so 10 - 6 = 4 are there. A short
    // read is a result and not an error; callers have to look at the count.
    EXPECT_EQ(file->ReadAt(6, buffer, sizeof buffer), 4u);
    EXPECT_EQ(std::string(buffer, 8), "6789xxxx"); // the rest of the buffer is left alone
    EXPECT_EQ(file->ReadAt(10, buffer, sizeof buffer), 0u);
    EXPECT_EQ(file->ReadAt(1'000'000, buffer, sizeof buffer), 0u);
}

TEST_P(FileSystemContract, ReadExactAtNamesTheShortfall)
{
    auto file = fs_.Open(path_, OpenMode::ReadShared);
    char buffer[226];
    // The read would have to reach 4 + 226 = 230, but the file ends at 10. Where ReadAt would
    // return 6, ReadExactAt throws and names the real end.
    EXPECT_EQ(ErrorOf([&] { qm::ReadExactAt(*file, 4, buffer, 226); }),
              "Cannot read 226 bytes at position 4 of \"" + path_ + "\": the file ends at 10.");
    // 2 + 8 = 10 is exactly the end of the file and must pass, which guards the limit against
    // being off by one.
    EXPECT_NO_THROW(qm::ReadExactAt(*file, 2, buffer, 8));
    EXPECT_EQ(std::string(buffer, 8), "23456789");
}

TEST_P(FileSystemContract, WriteAtChangesOnlyItsBytesAndLengthensPastTheEnd)
{
    {
        auto file = fs_.Open(path_, OpenMode::ReadWriteDenyWrite);
        file->WriteAt(3, "abc", 3);
        file->Sync();
        EXPECT_EQ(file->Size(), 10u);
    }
    EXPECT_EQ(subject_->Read(path_), "012abc6789");

    auto file = fs_.Open(path_, OpenMode::ReadWriteDenyWrite);
    // Two bytes past the end of a 10-byte file. The gap at positions 10 and 11 is filled with zero
    // bytes, and the size becomes 12 + 2 = 14.
    file->WriteAt(12, "ab", 2);
    EXPECT_EQ(file->Size(), 14u);
    // The length is given because the expected text contains zero bytes, at which a string made
    // from a plain literal would end.
    EXPECT_EQ(subject_->Read(path_), std::string("012abc6789\0\0ab", 14));
}

TEST_P(FileSystemContract, WriteToAFileOpenForReadingFails)
{
    for (const OpenMode mode : {OpenMode::ReadShared, OpenMode::ReadBesideWriters}) {
        auto file = fs_.Open(path_, mode);
        // Checked for both reading modes, since they are opened in different ways. The message
        // also has to say "1 byte" and not "1 bytes".
        EXPECT_EQ(ErrorOf([&] { file->WriteAt(0, "x", 1); }),
                  "Cannot write 1 byte at position 0 of \"" + path_ + "\": the file is open for reading only.");
        EXPECT_NO_THROW(file->Sync()); // nothing to push
    }
    EXPECT_EQ(subject_->Read(path_), "0123456789");
}

TEST_P(FileSystemContract, PositionsBeyondTheSystemsRangeAreErrors)
{
    auto file = fs_.Open(path_, OpenMode::ReadWriteDenyWrite);
    char buffer[4];
    // Two below 2 to the power of 64, so adding the 4 bytes wraps round to 2. A check that looks
    // at the sum alone would take this for a place near the start of the file.
    const std::uint64_t huge = std::numeric_limits<std::uint64_t>::max() - 1;
    const std::string reason = ": the position is beyond what the system can address.";
    EXPECT_EQ(ErrorOf([&] { (void)file->ReadAt(huge, buffer, 4); }),
              "Cannot read at position " + std::to_string(huge) + " of \"" + path_ + "\"" + reason);
    EXPECT_EQ(ErrorOf([&] { file->WriteAt(huge, "abcd", 4); }),
              "Cannot write 4 bytes at position " + std::to_string(huge) + " of \"" + path_ + "\"" + reason);
    // A position that wrapped round or was cut to fewer bits would have put "abcd" somewhere in
    // the file.
    EXPECT_EQ(subject_->Read(path_), "0123456789");
}

// --- what is at a path, and which file it is ------------------------------------------------

TEST_P(FileSystemContract, ExistsLooksAfreshEachTimeAndOnlyForFiles)
{
    EXPECT_TRUE(fs_.Exists(path_));
    // Removed by the subject between two equal questions, so an answer remembered from the first
    // call would be wrong.
    subject_->Remove(path_);
    EXPECT_FALSE(fs_.Exists(path_));
    // Exists asks for a file that could be opened: a folder counts as no file, and an empty name
    // gives false instead of an error.
    EXPECT_FALSE(fs_.Exists(subject_->Root()));
    EXPECT_FALSE(fs_.Exists(""));
}

TEST_P(FileSystemContract, StatusTellsWhatIsThere)
{
    const qm::FileStatus file = fs_.Status(path_);
    EXPECT_EQ(file.kind, FileKind::Regular);
    EXPECT_FALSE(file.link);
    EXPECT_EQ(file.size, 10u);
    EXPECT_TRUE(file.writable);
    // An empty FileId stands for no identity. A real file must differ from it, or it could be
    // taken for a missing one.
    EXPECT_NE(file.id, qm::FileId{});

    const qm::FileStatus folder = fs_.Status(subject_->Root());
    EXPECT_EQ(folder.kind, FileKind::Folder);
    EXPECT_NE(folder.id, file.id);

    // Status reports what it finds and does not throw: an empty name is simply Missing here, while
    // Open refuses it with an error.
    for (const std::string& missing : {In("missing"), std::string()}) {
        const qm::FileStatus none = fs_.Status(missing);
        EXPECT_EQ(none.kind, FileKind::Missing) << missing;
        EXPECT_FALSE(none.link);
    }

    subject_->MakeReadOnly(path_);
    EXPECT_FALSE(fs_.Status(path_).writable);
}

TEST_P(FileSystemContract, IdentityIsTheFilesNotThePaths)
{
    const std::string other = In("copy.exe");
    subject_->Write(other, "0123456789");
    // Declared outside the block because it is a value that stays usable after the handle is
    // closed. It is compared with the replaced file at the end.
    qm::FileId id;
    {
        auto file = fs_.Open(path_, OpenMode::ReadShared);
        id = file->Identity();
        EXPECT_EQ(fs_.Status(path_).id, id);
        EXPECT_NE(fs_.Status(other).id, id);
    }
    EXPECT_TRUE(qm::SameFile(fs_, path_, path_));
    EXPECT_FALSE(qm::SameFile(fs_, path_, other));
    EXPECT_FALSE(qm::SameFile(fs_, In("missing"), In("missing")));

    // A replaced file is another file under the same name.
    fs_.ReplaceFile(path_, "0123456789");
    // Name and content are the same as before, so the identity can come from neither of them. This
    // is how a caller can notice that a file was replaced.
    EXPECT_NE(fs_.Status(path_).id, id);
}

// --- whole files -------------------------------------------------------------------------------

TEST_P(FileSystemContract, ReadAllGivesEveryByteOrNothing)
{
    // Seven bytes, with the length given because of the zero byte. They would come back changed if
    // the file were read as text: the zero could end the string, and the line end or the last byte
    // could be converted.
    const std::string binary("a\0b\r\nc\xff", 7);
    subject_->Write(path_, binary);
    EXPECT_EQ(fs_.ReadAll(path_), binary);

    const std::string big(200'000, 'q'); // more than one read's worth
    subject_->Write(path_, big);
    EXPECT_EQ(fs_.ReadAll(path_), big);

    subject_->Write(path_, "");
    // An empty file gives an empty string and a missing one gives nullopt. Callers can tell the
    // two apart only if this difference is kept.
    EXPECT_EQ(fs_.ReadAll(path_), std::string());
    EXPECT_EQ(fs_.ReadAll(In("missing")), std::nullopt);
    EXPECT_EQ(fs_.ReadAll(subject_->Root()), std::nullopt);
}

TEST_P(FileSystemContract, ReadAllTakesFilesUpToTheLimitAndNoLarger)
{
    // Lengthened and not written anew, so the first ten bytes are still the old digits and the
    // rest are zeros. Both ends are checked below, to show that the whole file arrived.
    subject_->Resize(path_, qm::kMaxReadAllSize);
    const std::optional<std::string> atLimit = fs_.ReadAll(path_);
    ASSERT_TRUE(atLimit.has_value());
    EXPECT_EQ(atLimit->size(), qm::kMaxReadAllSize);
    EXPECT_EQ(atLimit->substr(0, 10), "0123456789");
    EXPECT_EQ(atLimit->back(), '\0');

    // One byte more and the file is refused as a whole; a text cut off at the limit would look
    // complete to the caller.
    subject_->Resize(path_, qm::kMaxReadAllSize + 1);
    EXPECT_EQ(fs_.ReadAll(path_), std::nullopt);
}

TEST_P(FileSystemContract, ReplaceFileCreatesAndReplacesWithoutLeftovers)
{
    const std::string fresh = In("Quillmark.ini");
    // The three calls cover a file that is not there yet, a longer content and an empty one.
    // Nothing of the longer text may remain after the last.
    fs_.ReplaceFile(fresh, "one");
    EXPECT_EQ(subject_->Read(fresh), "one");
    fs_.ReplaceFile(fresh, "two, longer");
    EXPECT_EQ(subject_->Read(fresh), "two, longer");
    fs_.ReplaceFile(fresh, "");
    EXPECT_EQ(subject_->Read(fresh), "");
    EXPECT_EQ(subject_->Entries(subject_->Root()), (std::set<std::string>{"Quillmark.ini", "gta-vc.exe"}));
}

TEST_P(FileSystemContract, RewriteFileWritesInPlaceAndCutsToLength)
{
    const qm::FileId before = fs_.Status(path_).id;
    fs_.RewriteFile(path_, "a longer content than before");
    EXPECT_EQ(subject_->Read(path_), "a longer content than before");
    // The shorter text shows whether the file is cut. Written over the old bytes alone, it would
    // leave "shortger content than before".
    fs_.RewriteFile(path_, "short");
    EXPECT_EQ(subject_->Read(path_), "short");
    EXPECT_EQ(fs_.Status(path_).id, before); // the same file, not a replacement
    EXPECT_EQ(subject_->Entries(subject_->Root()), std::set<std::string>{"gta-vc.exe"});
}

TEST_P(FileSystemContract, RewriteFileNeverCreatesAndKeepsOutWhileAnotherWrites)
{
    const std::string missing = In("missing.ini");
    // The text speaks of opening and not of writing, since RewriteFile needs an existing file to
    // open. ReplaceFile differs here: it makes the file.
    EXPECT_EQ(ErrorOf([&] { fs_.RewriteFile(missing, "x"); }),
              "Cannot open \"" + missing + "\": no such file or directory.");
    EXPECT_EQ(subject_->Entries(subject_->Root()), std::set<std::string>{"gta-vc.exe"});

    // The handle keeps the file for itself, and RewriteFile has to respect that like any second
    // writer, before it has changed a byte.
    auto holder = fs_.Open(path_, OpenMode::ReadWriteDenyWrite);
    EXPECT_EQ(ErrorOf([&] { fs_.RewriteFile(path_, "x"); }),
              "Cannot open \"" + path_ + "\": the file is in use by another program.");
    EXPECT_EQ(subject_->Read(path_), "0123456789");
}

// What CheckReplaceable refuses, ReplaceFile and RewriteFile refuse alike,
// and leave the target and its folder as they were.
TEST_P(FileSystemContract, ReadOnlyFileAndFolderAreNeitherReplacedNorRewritten)
{
    const std::string folder = In("sub");
    subject_->MakeFolder(folder);
    // Gives the folder some content, so that the test can show that it was not emptied or
    // replaced.
    subject_->Write(qm::JoinPath(folder, "inside"), "x");
    subject_->MakeReadOnly(path_);
    // Taken after the setup, so it holds gta-vc.exe and sub. Anything a refused writer leaves
    // behind makes the later listing differ.
    const std::set<std::string> entries = subject_->Entries(subject_->Root());
    const qm::FileId id = fs_.Status(path_).id;

    // Both functions behind one signature, so the loop compares the same texts for each and a
    // difference between them cannot go unnoticed.
    const std::vector<std::function<void(const std::string&)>> writers = {
        [this](const std::string& target) { fs_.ReplaceFile(target, "new content"); },
        [this](const std::string& target) { fs_.RewriteFile(target, "new content"); },
    };
    for (const auto& write : writers) {
        EXPECT_EQ(ErrorOf([&] { write(path_); }),
                  "Cannot write \"" + path_ + "\": permission denied; the file is read-only.");
        EXPECT_EQ(ErrorOf([&] { write(folder); }), "Cannot write \"" + folder + "\": it is a folder, not a file.");
        EXPECT_EQ(ErrorOf([&] { write(""); }), "No file name given.");
    }
    EXPECT_EQ(subject_->Read(path_), "0123456789");
    // Equal content alone would not show that the file was replaced by a copy of itself; the
    // identity would.
    EXPECT_EQ(fs_.Status(path_).id, id);
    EXPECT_EQ(subject_->Read(qm::JoinPath(folder, "inside")), "x");
    EXPECT_EQ(subject_->Entries(subject_->Root()), entries);
}

TEST_P(FileSystemContract, ReplaceFileWhereNoFileCanBeMadeFailsAndMakesNothing)
{
    // The folder does not exist, or it is a file.
    for (const std::string& target :
         {qm::JoinPath(In("missing-folder"), "Quillmark.ini"), qm::JoinPath(path_, "Quillmark.ini")}) {
        const std::string text = ErrorOf([&] { fs_.ReplaceFile(target, "content"); });
        // The reason differs between systems and implementations, so only the beginning and the
        // closing full stop are fixed. rfind with position 0 tests for a beginning without
        // searching the rest of the text.
        EXPECT_EQ(text.rfind("Cannot write \"" + target + "\": ", 0), 0u) << text;
        EXPECT_EQ(text.back(), '.');
    }
    EXPECT_EQ(subject_->Entries(subject_->Root()), std::set<std::string>{"gta-vc.exe"});
    EXPECT_EQ(subject_->Read(path_), "0123456789");
}

TEST_P(FileSystemContract, IsFolderWritableOnlyForExistingFolders)
{
    EXPECT_TRUE(fs_.IsFolderWritable(subject_->Root()));
    EXPECT_FALSE(fs_.IsFolderWritable(In("missing")));
    // A writable file is not a folder in which new files can be made, so the answer is false
    // without an error.
    EXPECT_FALSE(fs_.IsFolderWritable(path_));
}

TEST_P(FileSystemContract, NamesWithLettersBeyondAsciiAreKeptAsTheyAre)
{
    // UTF-8 names: a folder "Menüs Ελλάδα 日本" and a file "gta-vc ß.exe".
    const std::string folder =
        In("Men\xC3\xBCs \xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1 "
           "\xE6\x97\xA5\xE6\x9C\xAC");
    // A hex escape runs on for as long as hex digits follow. The full stop ends this one; a letter
    // from a to f in its place would be swallowed.
    const std::string name = "gta-vc \xC3\x9F.exe";
    subject_->MakeFolder(folder);
    const std::string path = qm::JoinPath(folder, name);

    // The name goes through the calls of the interface one after the other, because each may
    // convert it in a place of its own.
    fs_.ReplaceFile(path, "0123456789");
    EXPECT_TRUE(fs_.Exists(path));
    EXPECT_TRUE(fs_.IsFolderWritable(folder));
    {
        auto file = fs_.Open(path, OpenMode::ReadWriteDenyWrite);
        file->WriteAt(3, "abc", 3);
        file->Sync();
    }
    EXPECT_EQ(fs_.ReadAll(path), "012abc6789");
    fs_.RewriteFile(path, "rewritten");
    EXPECT_EQ(subject_->Read(path), "rewritten");
    // The folder lists the file by exactly that name (on Windows: the same letters in UTF-16).
    EXPECT_EQ(subject_->Entries(folder), std::set<std::string>{name});
}

// --- new files beside others -----------------------------------------------------------------

TEST_P(FileSystemContract, TemporaryFileGetsItsNameWithoutReplacingAnything)
{
    const std::string backup = In("gta-vc.exe.bak");
    auto first = fs_.CreateTemporary(backup, path_);
    // The same arguments again while the first file is still open: the second must get a name of
    // its own and neither reuse nor cut the first.
    auto second = fs_.CreateTemporary(backup, path_);
    const std::string firstPath = first->Path();
    const std::string secondPath = second->Path();
    EXPECT_NE(firstPath, secondPath);
    // In the same folder as the final name, so that giving it that name is a plain rename and not
    // a copy between disks.
    EXPECT_EQ(qm::FolderPart(firstPath), subject_->Root());
    EXPECT_EQ(fs_.Status(backup).kind, FileKind::Missing);
    first->WriteAt(0, "first", 5);
    first->Sync();
    second->WriteAt(0, "second", 6);
    // Both files are closed before they are renamed. The paths were copied above because the
    // handles that supply them are gone afterwards.
    first.reset();
    second.reset();

    fs_.RenameNoReplace(firstPath, backup);
    EXPECT_EQ(subject_->Read(backup), "first");
    EXPECT_EQ(fs_.Status(firstPath).kind, FileKind::Missing);

    EXPECT_EQ(ErrorOf([&] { fs_.RenameNoReplace(secondPath, backup); }),
              "Cannot give \"" + secondPath + "\" the name \"" + backup +
                  "\": something of that name is already there.");
    // A refused rename changes neither side: the backup keeps the first text, and the temporary
    // file is still there for the caller to remove.
    EXPECT_EQ(subject_->Read(backup), "first");
    EXPECT_EQ(subject_->Read(secondPath), "second");

    fs_.RemoveFile(secondPath);
    fs_.RemoveFile(secondPath); // already gone: nothing happens
    EXPECT_EQ(subject_->Entries(subject_->Root()), (std::set<std::string>{"gta-vc.exe", "gta-vc.exe.bak"}));
}

TEST_P(FileSystemContract, TemporaryFileReplacesAnotherInOneStep)
{
    const std::string exe = In("gta-vc.exe");
    EXPECT_EQ(fs_.LinkTarget(exe), exe); // no link: the path itself

    // The executable is both the place and the model: the new file lies beside it and takes over
    // its marks.
    auto patched = fs_.CreateTemporary(exe, exe);
    const std::string temporary = patched->Path();
    patched->WriteAt(0, "patched", 7);
    patched->Sync();
    patched.reset();
    // Unlike RenameNoReplace this takes a name that is in use. The content is complete and synced
    // before the step, so the name leads either to the old file or to the finished new one.
    fs_.RenameReplacing(temporary, exe);
    EXPECT_EQ(subject_->Read(exe), "patched");
    EXPECT_EQ(fs_.Status(temporary).kind, FileKind::Missing);

    // Nothing to move: both names stay as they were.
    const std::string text = ErrorOf([&] { fs_.RenameReplacing(temporary, exe); });
    // The temporary name is already used up, so the second rename has no source. It must fail
    // before it touches the target.
    EXPECT_EQ(text.rfind("Cannot give \"" + temporary + "\" ", 0), 0u) << text;
    EXPECT_EQ(subject_->Read(exe), "patched");
    EXPECT_EQ(subject_->Entries(subject_->Root()), std::set<std::string>{"gta-vc.exe"});
}

TEST_P(FileSystemContract, TemporaryFileTakesTheMarksOfAReadOnlyModelAndIsWrittenAllTheSame)
{
    subject_->MakeReadOnly(path_);
    const std::string backup = In("gta-vc.exe.bak");
    auto copy = fs_.CreateTemporary(backup, path_);
    const std::string temporary = copy->Path();
    // The handle was opened for writing when the file was made, so the read-only mark taken from
    // the model does not stop it.
    copy->WriteAt(0, "the copy", 8);
    copy->Sync();
    copy.reset();
    fs_.RenameNoReplace(temporary, backup);
    EXPECT_EQ(subject_->Read(backup), "the copy");

    const std::string missing = In("missing.exe");
    const std::string text = ErrorOf([&] { (void)fs_.CreateTemporary(backup, missing); });
    // The message names the file that was to be made and not the missing model, since the backup
    // is what the caller asked for.
    EXPECT_EQ(text.rfind("Cannot create a new file beside \"" + backup + "\": ", 0), 0u) << text;
    EXPECT_EQ(subject_->Entries(subject_->Root()), (std::set<std::string>{"gta-vc.exe", "gta-vc.exe.bak"}));
}

TEST_P(FileSystemContract, TemporaryFileInAMissingFolderFails)
{
    // Here the model exists and the folder does not, the reverse of the missing model above. The
    // folder must not be made on the way.
    const std::string beside = qm::JoinPath(In("missing"), "gta-vc.exe.bak");
    const std::string text = ErrorOf([&] { (void)fs_.CreateTemporary(beside, path_); });
    EXPECT_EQ(text.rfind("Cannot create a new file beside \"" + beside + "\": ", 0), 0u) << text;
    EXPECT_EQ(subject_->Entries(subject_->Root()), std::set<std::string>{"gta-vc.exe"});
}

// --- the writers' lock ----------------------------------------------------------------------

TEST_P(FileSystemContract, WritersLockKeepsASecondWriterOutUntilItIsLetGo)
{
    // Taken before the first lock, to be compared after the last one: a lock may use no file, or
    // must clear it away.
    const std::set<std::string> entries = subject_->Entries(subject_->Root());
    auto first = fs_.LockWriters(path_, std::chrono::milliseconds(0));
    ASSERT_NE(first, nullptr);
    // With a wait of zero the sentence ends here. A longer wait adds how long the other program
    // was given.
    EXPECT_EQ(ErrorOf([&] { (void)fs_.LockWriters(path_, std::chrono::milliseconds(0)); }),
              "Cannot write \"" + path_ + "\": another program is writing it right now.");
    // The lock keeps no one from reading or opening the file.
    EXPECT_NO_THROW((void)fs_.Open(path_, OpenMode::ReadWriteDenyWrite));
    first.reset();
    // The lock is free again as soon as its object is destroyed. This new one ends with the
    // statement, before the folder is listed.
    EXPECT_NE(fs_.LockWriters(path_, std::chrono::milliseconds(0)), nullptr);
    EXPECT_EQ(subject_->Entries(subject_->Root()), entries) << "the lock left something behind";
    EXPECT_EQ(subject_->Read(path_), "0123456789");
}

TEST_P(FileSystemContract, WritersLockOfAFileNotYetThereIsTakenAndInAMissingFolderRefused)
{
    // A writer may want to make a new file, so the lock must not need the file to exist, nor
    // create it; the listing at the end would show new.exe.
    EXPECT_NE(fs_.LockWriters(In("new.exe"), std::chrono::milliseconds(0)), nullptr);
    const std::string inMissing = qm::JoinPath(In("missing"), "gta-vc.exe");
    const std::string text = ErrorOf([&] { (void)fs_.LockWriters(inMissing, std::chrono::milliseconds(0)); });
    EXPECT_EQ(text.rfind("Cannot write \"" + inMissing + "\": ", 0), 0u) << text;
    EXPECT_EQ(ErrorOf([&] { (void)fs_.LockWriters("", std::chrono::milliseconds(0)); }), "No file name given.");
    EXPECT_EQ(subject_->Entries(subject_->Root()), std::set<std::string>{"gta-vc.exe"});
}

// Each test of the contract runs once per row. The last row matters for other tests: it shows that
// the double behaves like the real file system until a fault is switched on. A new implementation
// is added here, with a Subject that can set up its files.
INSTANTIATE_TEST_SUITE_P(
    Implementations, FileSystemContract,
    ::testing::Values(Implementation{"Native", [] { return std::unique_ptr<Subject>(std::make_unique<Native>()); }},
                      Implementation{"InMemory", [] { return std::unique_ptr<Subject>(std::make_unique<InMemory>()); }},
                      Implementation{"FaultyWithoutFaults",
                                     [] { return std::unique_ptr<Subject>(std::make_unique<Faulty>()); }}),
    [](const ::testing::TestParamInfo<Implementation>& row) { return std::string(row.param.name); });

} // namespace
