// The menu table in an open executable, on its own: the table read at once,
// one record read, and one record written with its checks, its backup copy
// and its read-back. Another program's doings and the disk's failures reach
// the file through the test file system, so every case runs on every system.

#include "FaultyFileSystem.h"
#include "FileChecks.h"

#include "ExeBuilder.h"
#include "FileBytes.h"
#include "TempDir.h"
#include "executable/ExecutableBackup.h"
#include "executable/MenuTableFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>

using qm::RecordBytes;
using qm::RecordWriteOutcome;
using qm::fixtures::ReadBytes;

namespace {

// The table's 33 records of 226 bytes take 7458 bytes, so here it runs from byte 1000 up to byte
// 8458, and the positions and sizes in the expected messages below are worked out from this.
constexpr std::uint32_t kOffset = 1000;
// The 500 bytes behind the table bring the file to 8958 bytes, so a write that strays past the
// last record changes bytes that the whole-file comparisons look at.
constexpr std::uint64_t kSize = kOffset + qm::kTableSize + 500;

// The length is passed along because a record may hold zero bytes, at which a plain C string would
// end.
std::string AsText(const RecordBytes& bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The text must not be longer than a record, since the copy does not check it; a shorter text
// leaves the rest of the record zero.
RecordBytes AsRecord(const std::string& text)
{
    RecordBytes bytes{};
    std::copy(text.begin(), text.end(), bytes.begin());
    return bytes;
}

// Record n starts at 1000 + n * 226: record 4 at 1904, record 29 at 7554.
std::uint64_t RecordStart(int n)
{
    return qm::RecordPosition(kOffset, n);
}

// Each test gets a fresh executable in a folder of its own, but not an open one: OpenExe() has to
// run before Write(), which dereferences file_.
class MenuTableFileTest : public ::testing::Test {
protected:
    MenuTableFileTest()
    {
        exe_.UseSampleTable();
        exe_.WriteTo(path_);
    }

    // The executable opened for writing, as the editor holds it.
    qm::BinaryFile& OpenExe()
    {
        // Opened through the faulty file system, so that the faults a test sets in fs_ reach the
        // reads and writes of the code under test.
        file_ = fs_.Open(path_, qm::OpenMode::ReadWriteDenyWrite);
        return *file_;
    }

    // Reads the real file and not through fs_, so simulated cuts and another program's simulated
    // bytes do not show here.
    [[nodiscard]] std::string RecordInFile(int n) const
    {
        return ReadBytes(path_).substr(static_cast<std::size_t>(RecordStart(n)), qm::kRecordSize);
    }

    // Menu 29 with another parent menu: the bytes a save writes.
    [[nodiscard]] RecordBytes Edited() const
    {
        // A copy is changed, so exe_.Menu(29) goes on giving the record as it was first written to
        // the file.
        qm::MenuScreenRecord record = exe_.Menu(29);
        record.header.parentMenu = 4;
        return record.Encode();
    }

    // The write under test, always of Edited() into record 29. The caller chooses only what it
    // expects to find there; std::nullopt means no expectation.
    [[nodiscard]] qm::RecordWriteResult Write(const std::optional<RecordBytes>& expected)
    {
        return qm::WriteRecordChecked(fs_, *file_, kOffset, 29, expected, Edited());
    }

    // The order of the members matters: path_ is made from dir_ and backup_ from path_.
    // Destruction runs the other way, so the open file goes before the file system and the folder
    // it depends on.
    qm::fixtures::TempDir dir_;
    std::string path_ = dir_.Path("gta-vc.exe");
    std::string backup_ = qm::BackupPath(path_);
    qm::fixtures::ExeBuilder exe_{kSize, kOffset};
    FaultyFileSystem fs_;
    std::unique_ptr<qm::BinaryFile> file_;
};

// --- reading -------------------------------------------------------------------------

TEST_F(MenuTableFileTest, TableIsReadAtOnceRecordByRecord)
{
    const qm::MenuTableBytes table = qm::ReadMenuTable(OpenExe(), kOffset);
    for (int n = 0; n < qm::kMenuCount; ++n)
        EXPECT_EQ(table[static_cast<std::size_t>(n)], exe_.Menu(n).Encode()) << "menu " << n;
    // One transfer of 7458 bytes shows that the table came in a single read; reading by record
    // would leave 226 here.
    EXPECT_EQ(fs_.largestTransfer, qm::kTableSize);
    EXPECT_EQ(qm::DecodeMenuTable(table)[7].header.textKey.Name(), "MENU07");
}

// The table is written at kOffset in every case; what varies is the length of the file and the
// offset the reader is told.
struct TablePlaceCase {
    const char* name;
    std::uint64_t fileSize;
    std::uint32_t offset;
    const char* error; // nullptr: the table is read; <exe> stands for the path
};

// GoogleTest finds this by argument lookup and shows the name when a case fails, in place of the
// raw bytes of the struct.
void PrintTo(const TablePlaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class TablePlaceTest : public MenuTableFileTest, public ::testing::WithParamInterface<TablePlaceCase> {};

TEST_P(TablePlaceTest, TableMustLieWhollyInsideTheFile)
{
    const TablePlaceCase& c = GetParam();
    // Takes the place of the fixture's executable, and must be on disk before OpenExe() opens the
    // path.
    qm::fixtures::ExeBuilder exe(c.fileSize, kOffset);
    exe.UseSampleTable();
    exe.WriteTo(path_);
    qm::BinaryFile& file = OpenExe();
    if (c.error == nullptr) {
        const qm::MenuTableBytes table = qm::ReadMenuTable(file, c.offset);
        EXPECT_EQ(table[0], exe.Menu(0).Encode());
        return;
    }
    std::string expected = c.error;
    // The 5 is the length of "<exe>". An error text without that mark would make replace() throw,
    // as find() would return npos.
    expected.replace(expected.find("<exe>"), 5, path_);
    EXPECT_EQ(ErrorOf([&] { (void)qm::ReadMenuTable(file, c.offset); }), expected);
    EXPECT_EQ(fs_.largestTransfer, 0u) << "nothing is read of a table that does not fit";
}

// A table may end exactly where the file does: 1000 + 7458 = 8458 is accepted for 8458 bytes and
// refused for 8457. The largest offset guards the width of the sum: in 32 bits, 4294967295 + 7458
// would wrap round to 7457 and seem to fit in 8958 bytes.
INSTANTIATE_TEST_SUITE_P(
    Places, TablePlaceTest,
    ::testing::Values(TablePlaceCase{"EndsAtTheEndOfTheFile", kOffset + qm::kTableSize, kOffset, nullptr},
                      TablePlaceCase{"OneByteShort", kOffset + qm::kTableSize - 1, kOffset,
                                     "The menu table at offset 1000 ends at byte 8458, beyond the end of \"<exe>\" "
                                     "(8457 bytes)."},
                      TablePlaceCase{"BeyondTheEnd", kSize, 4000,
                                     "The menu table at offset 4000 ends at byte 11458, beyond the end of \"<exe>\" "
                                     "(8958 bytes)."},
                      TablePlaceCase{"LargestOffset", kSize, 0xFFFFFFFFu,
                                     "The menu table at offset 4294967295 ends at byte 4294974753, beyond the end "
                                     "of \"<exe>\" (8958 bytes)."}),
    [](const auto& row) { return std::string(row.param.name); });

// Unlike ReadMenuTable, reading one record does not ask for the whole table to be there.
TEST_F(MenuTableFileTest, RecordNeedsOnlyItsOwnBytes)
{
    qm::BinaryFile& file = OpenExe();
    // Record 3 takes bytes 1678 up to 1904, so it ends exactly at the cut, and record 4 has not a
    // single byte left.
    fs_.cutTo = RecordStart(4); // records 0 to 3 are there
    EXPECT_EQ(qm::ReadRecordBytes(file, kOffset, 3), exe_.Menu(3).Encode());
    EXPECT_EQ(ErrorOf([&] { (void)qm::ReadRecordBytes(file, kOffset, 4); }),
              "Cannot read 226 bytes at position 1904 of \"" + path_ + "\": the file ends at 1904.");
    // The numbers just outside the range on both sides. The message speaks of the menu number and
    // not of a failed read, although the file is still cut short.
    for (const int n : {-1, 33})
        EXPECT_EQ(ErrorOf([&] { (void)qm::ReadRecordBytes(file, kOffset, n); }),
                  "There is no menu " + std::to_string(n) + ": the table holds menus 0 to 32.");
}

// --- writing a record ------------------------------------------------------------------

TEST_F(MenuTableFileTest, WrittenRecordIsTheOnlyChangeAndFollowsTheBackup)
{
    // Taken before the write, as both the changed file and the backup are measured against it.
    const std::string original = ReadBytes(path_);
    OpenExe();
    const qm::RecordWriteResult result = Write(exe_.Menu(29).Encode());
    EXPECT_EQ(result.outcome, RecordWriteOutcome::Written);
    EXPECT_EQ(result.onDisk, Edited());

    std::string expected = original;
    // Old and new text are both 226 bytes long, so nothing behind record 29 shifts and the whole
    // file can be compared.
    expected.replace(static_cast<std::size_t>(RecordStart(29)), qm::kRecordSize, AsText(Edited()));
    // Compared inside EXPECT_TRUE, so a failure prints the short message and not two files of 8958
    // bytes.
    EXPECT_TRUE(ReadBytes(path_) == expected) << "more than record 29 changed";
    EXPECT_TRUE(ReadBytes(backup_) == original) << "the backup is not the file before the write";
    EXPECT_EQ(fs_.writeCalls, 1);

    // The next write finds the backup there and leaves it as it is.
    qm::MenuScreenRecord again = exe_.Menu(29);
    again.header.parentMenu = 5;
    // What the first write left is now the expected content; the sample record would no longer
    // match.
    EXPECT_EQ(qm::WriteRecordChecked(fs_, *file_, kOffset, 29, Edited(), again.Encode()).outcome,
              RecordWriteOutcome::Written);
    EXPECT_EQ(RecordInFile(29), AsText(again.Encode()));
    EXPECT_TRUE(ReadBytes(backup_) == original);
    // Still the one temporary file of the first backup, so the second write did not begin another
    // copy.
    EXPECT_EQ(fs_.temporaryFiles, 1);
}

// A caller that gets ChangedOnDisk can pass the bytes it was given back as the expected ones,
// which is how a write over another program's change is confirmed.
TEST_F(MenuTableFileTest, ChangeOnDiskIsReportedAndNothingWrittenUntilItIsExpected)
{
    const std::string original = ReadBytes(path_);
    OpenExe();
    fs_.WriteAsAnotherProgram(RecordStart(29) + 100, "XYZ");
    // The other program's bytes live in the test file system and not in the real file, so they
    // have to be laid over the original to get the record as the code under test reads it.
    const RecordBytes theirs = AsRecord(fs_.AsReadThroughTheSeam(original).substr(RecordStart(29), qm::kRecordSize));

    const qm::RecordWriteResult found = Write(exe_.Menu(29).Encode());
    EXPECT_EQ(found.outcome, RecordWriteOutcome::ChangedOnDisk);
    EXPECT_EQ(found.onDisk, theirs);
    EXPECT_EQ(fs_.writeCalls, 0);
    // The comparison therefore comes before the backup is made.
    EXPECT_EQ(fs_.temporaryFiles, 0) << "a backup made for a write that did not happen";
    EXPECT_TRUE(ReadBytes(path_) == original);

    // Changed again before the caller comes back: still nothing written.
    fs_.WriteAsAnotherProgram(RecordStart(29) + 101, "!");
    // The record now holds "X!Z" where the caller saw "XYZ". The confirmation covers only the
    // bytes the caller was shown, so it has to be asked for again.
    const qm::RecordWriteResult again = Write(found.onDisk);
    EXPECT_EQ(again.outcome, RecordWriteOutcome::ChangedOnDisk);
    EXPECT_EQ(fs_.writeCalls, 0);

    // Expecting what is there now, the write goes ahead over it.
    EXPECT_EQ(Write(again.onDisk).outcome, RecordWriteOutcome::Written);
    EXPECT_EQ(RecordInFile(29), AsText(Edited()));
    // Read with the other program's changes laid over it, the record is the edited one too, so
    // nothing of them remains on top of the write.
    EXPECT_EQ(fs_.AsReadThroughTheSeam(ReadBytes(path_)).substr(RecordStart(29), qm::kRecordSize), AsText(Edited()));
}

TEST_F(MenuTableFileTest, WithoutExpectedBytesWhateverIsThereIsWrittenOver)
{
    OpenExe();
    fs_.WriteAsAnotherProgram(RecordStart(29), "OTHER");
    // With no expected bytes there is nothing to compare, so the change goes unreported and is
    // replaced.
    EXPECT_EQ(Write(std::nullopt).outcome, RecordWriteOutcome::Written);
    EXPECT_EQ(RecordInFile(29), AsText(Edited()));
}

using AtPath = FaultyFileSystem::AtPath;

// What another program may do to the path while the editor holds the file open. Each case is
// refused with an error, not with an outcome the caller could confirm.
struct NotInPlaceCase {
    const char* name;
    std::function<void(FaultyFileSystem& fs)> arrange;
    const char* message; // after "Menu 29 was not saved: "; <exe> stands for the path
};

void PrintTo(const NotInPlaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class NotInPlaceTest : public MenuTableFileTest, public ::testing::WithParamInterface<NotInPlaceCase> {};

TEST_P(NotInPlaceTest, NothingIsWrittenAndNoBackupMade)
{
    const std::string original = ReadBytes(path_);
    OpenExe();
    // Arranged only after the file is open, since the check compares the path with the file that
    // was opened.
    GetParam().arrange(fs_);
    std::string message = GetParam().message;
    message.replace(message.find("<exe>"), 5, path_);
    EXPECT_EQ(ErrorOf([&] { (void)Write(exe_.Menu(29).Encode()); }),
              "Menu 29 was not saved: " + message +
                  " Nothing was written. To edit the file as it is now, open it again with File > Open.");
    EXPECT_EQ(fs_.writeCalls, 0);
    EXPECT_TRUE(ReadBytes(path_) == original);
    // The executable alone in the folder: neither a backup nor a temporary file stays behind.
    EXPECT_EQ(FolderEntries(dir_.Root()), std::set<std::string>{"gta-vc.exe"});
}

// In the last case record 29 ends at 7554 + 226 = 7780, well before the cut at 8457, and the write
// is still refused because the table needs 8458 bytes.
INSTANTIATE_TEST_SUITE_P(
    Changes, NotInPlaceTest,
    ::testing::Values(
        NotInPlaceCase{"Replaced", [](FaultyFileSystem& fs) { fs.atPath = AtPath::AnotherFile; },
                       "\"<exe>\" is no longer the file that was opened: another program has replaced it."},
        NotInPlaceCase{"FolderInItsPlace", [](FaultyFileSystem& fs) { fs.atPath = AtPath::AFolder; },
                       "\"<exe>\" is no longer the file that was opened: another program has replaced it."},
        NotInPlaceCase{"Gone", [](FaultyFileSystem& fs) { fs.atPath = AtPath::Nothing; },
                       "\"<exe>\" is gone: another program has deleted, moved or renamed it since it was opened."},
        // The record itself is still there: the table must be whole.
        NotInPlaceCase{"ShortenedInsideTheLastRecord",
                       [](FaultyFileSystem& fs) { fs.cutTo = kOffset + qm::kTableSize - 1; },
                       "another program has shortened \"<exe>\" to 8457 bytes since it was opened, and the menu "
                       "table at offset 1000 needs 8458 bytes."}),
    [](const auto& row) { return std::string(row.param.name); });

// The backup is a condition of the write: when it cannot be made, the error gives the whole chain
// of reasons and the executable keeps its bytes.
TEST_F(MenuTableFileTest, NoBackupNoWrite)
{
    const std::string original = ReadBytes(path_);
    OpenExe();
    fs_.failCreateTemporary = true;
    EXPECT_EQ(ErrorOf([&] { (void)Write(exe_.Menu(29).Encode()); }),
              "Menu 29 was not saved: nothing is written into \"" + path_ +
                  "\" before a backup copy of it has been made. Cannot make the backup copy \"" + backup_ +
                  "\". Cannot create a new file beside \"" + backup_ + "\": permission denied.");
    EXPECT_EQ(fs_.writeCalls, 0);
    EXPECT_TRUE(ReadBytes(path_) == original);

    // A regular file under the backup's name is the backup, whatever it holds.
    qm::fixtures::WriteBytes(backup_, "an older copy");
    // Creating temporary files still fails here, so the write can succeed only because the
    // existing backup is accepted without a new copy.
    EXPECT_EQ(Write(exe_.Menu(29).Encode()).outcome, RecordWriteOutcome::Written);
    EXPECT_EQ(ReadBytes(backup_), "an older copy");
}

// --- a write that fails once it has begun -----------------------------------------------------

enum class Left { Original, Written, Unknown };

// A write that has begun can fail with the record old, new or unreadable, and the error has to
// tell the caller which.
struct FailedWriteCase {
    const char* name;
    std::function<void(FaultyFileSystem& fs)> arrange;
    const char* message; // nullptr: the file system's own message
    Left left;           // what the error says the record holds
};

void PrintTo(const FailedWriteCase& c, std::ostream* os)
{
    *os << c.name;
}

class FailedWriteTest : public MenuTableFileTest, public ::testing::WithParamInterface<FailedWriteCase> {};

TEST_P(FailedWriteTest, ErrorTellsWhatTheRecordHoldsNow)
{
    const FailedWriteCase& c = GetParam();
    qm::fixtures::WriteBytes(backup_, "made earlier"); // the write's only reads are of the record
    OpenExe();
    c.arrange(fs_);
    try {
        (void)Write(exe_.Menu(29).Encode());
        // Reached only if Write() returns. An exception of another type is not caught below, and
        // GoogleTest reports it as a failure.
        FAIL() << "the failed write was not reported";
    } catch (const qm::RecordWriteError& error) {
        if (c.message != nullptr) {
            EXPECT_EQ(std::string(error.what()), "Menu 29 was written to \"" + path_ + "\"" + c.message);
        }
        switch (c.left) {
        case Left::Original:
            EXPECT_EQ(error.Left(), exe_.Menu(29).Encode());
            break;
        case Left::Written:
            EXPECT_EQ(error.Left(), Edited());
            break;
        case Left::Unknown:
            // An empty value means that the record could not be read after the failure, so the
            // caller must assume neither content.
            EXPECT_EQ(error.Left(), std::nullopt);
            break;
        }
    }
    // The file holds the one or the other, nothing in between.
    const std::string now = RecordInFile(29);
    EXPECT_TRUE(now == AsText(exe_.Menu(29).Encode()) || now == AsText(Edited()));
}

// A refused write leaves the old bytes. A failed sync comes after the new bytes are in the file,
// so the record counts as written though the save failed. A lost write raises no error of its own;
// only the read-back shows it.
INSTANTIATE_TEST_SUITE_P(
    Faults, FailedWriteTest,
    ::testing::Values(
        FailedWriteCase{"WriteRefused", [](FaultyFileSystem& fs) { fs.failWrites = true; }, nullptr, Left::Original},
        FailedWriteCase{"WrittenButNotPushedToTheDisk", [](FaultyFileSystem& fs) { fs.failSync = true; }, nullptr,
                        Left::Written},
        FailedWriteCase{"WriteLost", [](FaultyFileSystem& fs) { fs.dropWrites = true; },
                        ", but the file does not read back what was written.", Left::Original},
        // The one read before the write succeeds; the read-back and the look afterwards find nothing.
        FailedWriteCase{"ReadBackFails", [](FaultyFileSystem& fs) { fs.readsBeforeEof = 1; }, nullptr, Left::Unknown}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
