/*
 * Builds small and large GXT files byte by byte, loads them into a table and checks outcome,
 * reason, index, lookups and decoded texts. The shared fixture writes a file to a temporary
 * directory and loads it through a file system that counts open files and reads and can make reads
 * fail. Large file tests compare those counts with a bound, and progress tests stop a load at each
 * report in turn. After a load that gives no index or is cancelled, the fixture checks that the
 * table is empty and its file closed. Parameterised cases cover the format's limits.
 */
#include "FileBytes.h"
#include "ForwardingFileSystem.h"
#include "GxtBuilder.h"
#include "TempDir.h"
#include "format/GxtTextTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qm;
using fixtures::GxtBuilder;
using fixtures::GxtEntry;
using fixtures::GxtTableEntry;
using fixtures::TextUnits;
using fixtures::Units;

// The std::string argument carries its own length, so bytes behind an embedded NUL reach the key:
// std::string("AB\0X", 4) gives four bytes, where a bare literal would end after "AB".
TextKey Key(const std::string& rawBytes)
{
    return TextKey::FromName(rawBytes);
}

// Forwards to the real file system, records how files are opened, counts the
// files that are still open, and can make reads fail.
class RecordingFileSystem final : public fixtures::ForwardingFileSystem {
public:
    std::vector<OpenMode> modes;
    int openFiles = 0;
    // Counts down over all files opened through this object, not per file. Once it reaches 0 it
    // stays there, so every later read fails as well until a test sets it again.
    int failReadsAfter = -1; // -1: reads never fail
    // Completed reads only: one that throws is not counted. The number adds up over several loads,
    // so a test that measures one step takes the difference.
    int reads = 0;
    // Sums the bytes that arrived, not those asked for, so a large buffer at the end of the file
    // counts only what was there.
    std::uint64_t bytesRead = 0;

    std::unique_ptr<BinaryFile> Open(const std::string& path, OpenMode mode) override
    {
        // Noted before the open is tried, so an open that fails is in the list too.
        modes.push_back(mode);
        // The inner open is evaluated before File is constructed. If it throws, no File exists and
        // openFiles keeps its value.
        return std::make_unique<File>(*this, Target().Open(path, mode));
    }

private:
    class File final : public fixtures::ForwardingFile {
    public:
        File(RecordingFileSystem& owner, std::unique_ptr<BinaryFile> inner)
            : ForwardingFile(std::move(inner)), owner_(owner)
        {
            ++owner_.openFiles;
        }
        // Paired with the constructor, this makes openFiles follow the lifetime of the handles: a
        // table that lets go of its file brings the count back to 0.
        ~File() override { --owner_.openFiles; }
        std::size_t ReadAt(std::uint64_t position, void* buffer, std::size_t count) override
        {
            // Testing for 0 before counting down lets exactly the set number of reads succeed:
            // with 2, two reads pass and leave 0, and the third throws.
            if (owner_.failReadsAfter == 0) {
                throw FileError("Cannot read the test file.");
            }
            if (owner_.failReadsAfter > 0) {
                --owner_.failReadsAfter;
            }
            const std::size_t got = Inner().ReadAt(position, buffer, count);
            ++owner_.reads;
            owner_.bytesRead += got;
            return got;
        }
        // The table is a reader only, so any write fails the test that caused it, whatever else
        // that test checks.
        void WriteAt(std::uint64_t, const void*, std::size_t) override { ADD_FAILURE() << "the GXT file was written"; }
        void Sync() override {}

    private:
        // A plain reference, so the file system has to outlive every file it handed out; the
        // destructor above still writes to its counter.
        RecordingFileSystem& owner_;
    };
};

class GxtTextTableTest : public ::testing::Test {
protected:
    fixtures::TempDir dir;
    RecordingFileSystem fs;
    // Declared after fs and therefore destroyed before it: a file the table still holds is closed
    // while the counter it lowers exists.
    GxtTextTable table{fs};

    // With the default name a second call overwrites the first file. A test that writes again
    // while the table still holds the earlier file passes a different name, such as "other.gxt".
    std::string Write(const GxtBuilder& builder, const std::string& name = "text.gxt")
    {
        std::string path = dir.Path(name);
        builder.WriteTo(path);
        return path;
    }
    // For files the builder does not make by itself: cut short, or with bytes added behind the
    // last text.
    std::string WriteBytes(const std::string& bytes, const std::string& name = "text.gxt")
    {
        std::string path = dir.Path(name);
        fixtures::WriteBytes(path, bytes);
        return path;
    }
    LoadOutcome Load(const GxtBuilder& builder) { return table.Load(Write(builder)).outcome; }

    // A text base of 0 is part of the check because an empty index alone does not prove an empty
    // table: a file with a key size below one entry loads with no entries, yet has a text base and
    // an open file. The search for "FIRST" shows that lookups do not still use an index from an
    // earlier load.
    void ExpectEmptyAndClosed()
    {
        EXPECT_EQ(table.TextBase(), 0u);
        EXPECT_EQ(table.EntryCount(), 0u);
        EXPECT_TRUE(table.Entries().empty());
        EXPECT_FALSE(table.HasIndex());
        EXPECT_EQ(fs.openFiles, 0);
        EXPECT_EQ(table.Find(TextKey::FromName("FIRST")), -1);
    }
};

// The layout most tests count on: 8 bytes of TABL header and one table entry of 12 put the key
// block at 20, and three keys of 12 bytes make a key size of 36. The texts begin at offsets 0, 8
// and 16.
GxtBuilder ThreeKeys()
{
    GxtBuilder b;
    b.Add("FIRST", "One").Add("SECOND", "Two").Add("THIRD", "Three");
    return b;
}

// --- loading -------------------------------------------------------------------

TEST_F(GxtTextTableTest, LoadsTheKeyIndexAndKeepsTheFileOpen)
{
    const GxtBuilder b = ThreeKeys();
    ASSERT_EQ(Load(b), LoadOutcome::Loaded);
    EXPECT_EQ(table.KeyBlockOffset(), 20u);
    // 20 is the key block's position, 36 the three key entries, and 16 the 8 byte TKEY header plus
    // the 8 bytes between the last key and the first text: 72.
    EXPECT_EQ(table.TextBase(), 20u + 36u + 16u);
    EXPECT_EQ(table.TextBase(), b.TextBase());
    ASSERT_EQ(table.EntryCount(), 3u);
    EXPECT_EQ(table.Entries()[0].key, TextKey::FromName("FIRST"));
    EXPECT_EQ(table.Entries()[1].textOffset, 8u); // "One" + ending unit
    EXPECT_EQ(table.Entries()[2].key, TextKey::FromName("THIRD"));
    EXPECT_TRUE(table.HasIndex());
    EXPECT_EQ(fs.openFiles, 1);
    EXPECT_EQ(table.DecodeText(table.Entries()[1].textOffset), "Two");
    // Checked after a text was decoded, so a single open also shows that DecodeText reads through
    // the file the load kept instead of opening it again.
    ASSERT_EQ(fs.modes.size(), 1u);
    EXPECT_EQ(fs.modes[0], OpenMode::ReadShared);
}

// What the file system says when it cannot open path.
std::string OpenFailure(const std::string& path)
{
    // The expected reason comes from the native file system itself, so the comparison does not
    // depend on how it words the error.
    try {
        (void)FileSystem::Native().Open(path, OpenMode::ReadShared);
    } catch (const FileError& error) {
        return error.what();
    }
    // Reached only when the open succeeds. No load gives this text as its reason, so the
    // comparison in the test then fails visibly.
    return "(the file opens)";
}

TEST_F(GxtTextTableTest, NoTextWhenTheFileCannotBeOpenedSaysWhy)
{
    LoadResult r = table.Load("");
    EXPECT_EQ(r.outcome, LoadOutcome::NoText);
    EXPECT_EQ(r.reason, "No file name given.");
    ExpectEmptyAndClosed();
    // Two ways for an open to fail: a file that is not there, and the directory itself. Inspect
    // has to give the same reason as Load for both.
    for (const std::string& path : {dir.Path("missing.gxt"), dir.Root()}) {
        r = table.Load(path);
        EXPECT_EQ(r.outcome, LoadOutcome::NoText) << path;
        EXPECT_EQ(r.reason, OpenFailure(path));
        ExpectEmptyAndClosed();
        const LoadResult inspected = GxtTextTable::Inspect(fs, path);
        EXPECT_EQ(inspected.outcome, LoadOutcome::NoText);
        EXPECT_EQ(inspected.reason, r.reason);
    }
}

TEST_F(GxtTextTableTest, NoTextWhenAReadFails)
{
    const std::string path = Write(ThreeKeys());
    // Every count from 0 to 3 must end in NoText, so loading even this small file takes at least
    // four reads, and a failure at each of the first four is covered. The counter is set anew each
    // time because the reads use it up.
    for (int goodReads = 0; goodReads < 4; ++goodReads) {
        fs.failReadsAfter = goodReads;
        const LoadResult r = table.Load(path);
        EXPECT_EQ(r.outcome, LoadOutcome::NoText) << goodReads << " good reads";
        EXPECT_EQ(r.reason, "Cannot read the test file.");
        ExpectEmptyAndClosed();
    }
    // The last failing load left the counter at 0, which would make this one fail too. The same
    // table then loads, so earlier failures leave nothing behind that blocks it.
    fs.failReadsAfter = -1;
    const LoadResult r = table.Load(path);
    EXPECT_EQ(r.outcome, LoadOutcome::Loaded);
    EXPECT_EQ(r.reason, "");
}

TEST_F(GxtTextTableTest, ANewLoadReplacesTheOldIndexAndFile)
{
    ASSERT_EQ(Load(ThreeKeys()), LoadOutcome::Loaded);
    GxtBuilder other;
    other.Add("OTHER", "x");
    ASSERT_EQ(table.Load(Write(other, "other.gxt")).outcome, LoadOutcome::Loaded);
    // One open file after two loads means that the first was closed when the second took its
    // place.
    EXPECT_EQ(fs.openFiles, 1);
    EXPECT_EQ(table.EntryCount(), 1u);
    EXPECT_EQ(table.Find(TextKey::FromName("FIRST")), -1);
    EXPECT_EQ(table.Find(TextKey::FromName("OTHER")), 0);

    GxtBuilder broken = ThreeKeys();
    // A load that fails does not fall back to the index it found: the keys of "other.gxt" are gone
    // afterwards, not kept.
    broken.SetTableMagic("TABX");
    EXPECT_EQ(table.Load(Write(broken, "broken.gxt")).outcome, LoadOutcome::Malformed);
    ExpectEmptyAndClosed();
    EXPECT_EQ(table.Find(TextKey::FromName("OTHER")), -1);
}

TEST_F(GxtTextTableTest, ReleaseKeepsTheIndexAndClearEmptiesIt)
{
    ASSERT_EQ(Load(ThreeKeys()), LoadOutcome::Loaded);
    table.Release();
    EXPECT_EQ(fs.openFiles, 0);
    EXPECT_EQ(table.EntryCount(), 3u);
    EXPECT_TRUE(table.HasIndex());
    EXPECT_EQ(table.DecodeText(0), "");
    // The index outlives the file, so the key is still found at 1, but its text can no longer be
    // read. It comes back empty and not as "[SECOND]", since the bracketed name stands for a key
    // that was not found.
    const TextLookup found = table.LookupByKey(TextKey::FromName("SECOND"), true);
    EXPECT_EQ(found.index, 1);
    EXPECT_EQ(found.text, "");

    ASSERT_EQ(Load(ThreeKeys()), LoadOutcome::Loaded);
    table.Clear();
    ExpectEmptyAndClosed();
}

struct LoadCase {
    const char* name;
    // Receives the three key builder and spoils or alters one aspect of it, so whatever a case
    // does not touch is known to be valid.
    std::function<void(GxtBuilder&)> change;
    LoadOutcome outcome;
    std::uint32_t entryCount;
    const char* reason = ""; // Malformed: the reason the load gives
};

void PrintTo(const LoadCase& c, std::ostream* os)
{
    *os << c.name;
}

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base. Each case runs through both tests below, once
// with Load and once with Inspect.
class GxtLoadCaseTest : public GxtTextTableTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(GxtLoadCaseTest, Outcome)
{
    GxtBuilder b = ThreeKeys();
    GetParam().change(b);
    const LoadResult r = table.Load(Write(b));
    EXPECT_EQ(r.outcome, GetParam().outcome);
    EXPECT_EQ(r.reason, GetParam().reason);
    EXPECT_EQ(table.EntryCount(), GetParam().entryCount);
    if (GetParam().outcome != LoadOutcome::Loaded) {
        ExpectEmptyAndClosed();
    } else {
        EXPECT_EQ(fs.openFiles, 1);
    }
}

// Inspect is static and takes the file system as an argument. The fixture's own table is never
// loaded here and must still be empty at the end.
TEST_P(GxtLoadCaseTest, InspectSaysWhatLoadWouldAndHoldsNothing)
{
    GxtBuilder b = ThreeKeys();
    GetParam().change(b);
    const LoadResult r = GxtTextTable::Inspect(fs, Write(b));
    EXPECT_EQ(r.outcome, GetParam().outcome);
    EXPECT_EQ(r.reason, GetParam().reason);
    EXPECT_EQ(fs.openFiles, 0);
    EXPECT_EQ(table.EntryCount(), 0u);
}

// These texts are compared word for word with the reason of the load, so a change of wording there
// has to be made here too. They also show the order of the checks: TABL first, then the search for
// MAIN, then the TKEY block it leads to.
constexpr const char* kNoTabl = "it does not begin with a TABL block.";
constexpr const char* kNoMain = "its table of blocks has no MAIN entry.";
constexpr const char* kNoTkey = "the MAIN entry of its table of blocks does not lead to a TKEY block.";

// Its offset 0 is the start of the file. Were the entry followed by mistake, the load would find
// TABL there and give the TKEY reason, which tells that error apart from a missing MAIN.
const GxtTableEntry kOther{"OTHER", 0u};

// The last four cases change only the key size field. It is divided by 12 and rounded down: 25 and
// 35 both give 2 entries, 11 and 0 give none, and all four still count as loaded.
INSTANTIATE_TEST_SUITE_P(
    GxtTextTable, GxtLoadCaseTest,
    ::testing::Values(
        LoadCase{"Plain", [](GxtBuilder&) {}, LoadOutcome::Loaded, 3},
        LoadCase{"NotTabl", [](GxtBuilder& b) { b.SetTableMagic("TABX"); }, LoadOutcome::Malformed, 0, kNoTabl},
        LoadCase{"LowerCaseTabl", [](GxtBuilder& b) { b.SetTableMagic("tabl"); }, LoadOutcome::Malformed, 0, kNoTabl},
        LoadCase{"ShortTablName", [](GxtBuilder& b) { b.SetTableMagic(std::string("TAB\0", 4)); },
                 LoadOutcome::Malformed, 0, kNoTabl},
        LoadCase{"NoMain",
                 [](GxtBuilder& b) {
                     // An entry without an offset gets the real position of the key block from the
                     // builder. "CORE" thus leads to a good TKEY block and is still passed over,
                     // because the name decides.
                     b.SetTableEntries({kOther, {"CORE", std::nullopt}});
                 },
                 LoadOutcome::Malformed, 0, kNoMain},
        LoadCase{"MainAfterOthers",
                 [](GxtBuilder& b) {
                     b.SetTableEntries({kOther, kOther, {"MAIN", std::nullopt}});
                 },
                 LoadOutcome::Loaded, 3},
        LoadCase{"FirstMainCounts",
                 [](GxtBuilder& b) {
                     // The second MAIN points at the TABL header. Taking the last match instead of
                     // the first would make this file Malformed.
                     b.SetTableEntries({{"MAIN", std::nullopt}, {"MAIN", 0u}});
                 },
                 LoadOutcome::Loaded, 3},
        LoadCase{"MainBeyondTableSize",
                 [](GxtBuilder& b) {
                     // The table size is compared with the file position after an entry, counted
                     // from the start of the file. After the first entry that position is 8 + 12 =
                     // 20, which is past 12, so the second entry is never looked at.
                     b.SetTableEntries({kOther, {"MAIN", std::nullopt}}).SetTableSizeField(12);
                 },
                 LoadOutcome::Malformed, 0, kNoMain},
        LoadCase{"MainInLastEntryOfTableSize",
                 [](GxtBuilder& b) {
                     // 24 is the true size of two entries. Position 20 is not past it, so the
                     // second entry is read; after that one the position would be 32 and the scan
                     // would end.
                     b.SetTableEntries({kOther, {"MAIN", std::nullopt}}).SetTableSizeField(24);
                 },
                 LoadOutcome::Loaded, 3},
        LoadCase{"PositionEqualToTableSizeGoesOn",
                 [](GxtBuilder& b) {
                     // The limit itself still goes on: 20 is not greater than 20. Together with
                     // the next case, where 19 stops the scan, this fixes the comparison to the
                     // byte.
                     b.SetTableEntries({kOther, {"MAIN", std::nullopt}}).SetTableSizeField(20);
                 },
                 LoadOutcome::Loaded, 3},
        LoadCase{"PositionPastTableSizeStops",
                 [](GxtBuilder& b) {
                     b.SetTableEntries({kOther, {"MAIN", std::nullopt}}).SetTableSizeField(19);
                 },
                 LoadOutcome::Malformed, 0, kNoMain},
        LoadCase{"TableSizeZeroStillReadsOneEntry", [](GxtBuilder& b) { b.SetTableSizeField(0); }, LoadOutcome::Loaded,
                 3},
        LoadCase{"TableRunsOffTheFile",
                 [](GxtBuilder& b) { b.SetTableEntries({kOther}).SetTableSizeField(0xFFFFFFFFu); },
                 LoadOutcome::Malformed, 0, kNoMain},
        LoadCase{"MainNameWithLongerText",
                 [](GxtBuilder& b) {
                     b.SetTableEntries({{"MAINX", std::nullopt}});
                 },
                 LoadOutcome::Malformed, 0, kNoMain},
        LoadCase{"MainNameWithBytesAfterNul",
                 [](GxtBuilder& b) {
                     // Block names end at their first NUL, so the trailing bytes do not matter
                     // here. Text keys behave differently: for them all bytes are compared.
                     b.SetTableEntries({{std::string("MAIN\0XYZ", 8), std::nullopt}});
                 },
                 LoadOutcome::Loaded, 3},
        LoadCase{"MainPointsAtTabl",
                 [](GxtBuilder& b) {
                     b.SetTableEntries({{"MAIN", 0u}});
                 },
                 LoadOutcome::Malformed, 0, kNoTkey},
        LoadCase{"MainPointsPastTheEnd",
                 [](GxtBuilder& b) {
                     // An offset far behind the end of the file gives the same result as one that
                     // leads to the wrong block: Malformed, not a read error with NoText.
                     b.SetTableEntries({{"MAIN", 0x7FFFFFF0u}});
                 },
                 LoadOutcome::Malformed, 0, kNoTkey},
        LoadCase{"NotTkey", [](GxtBuilder& b) { b.SetKeyMagic("TDAT"); }, LoadOutcome::Malformed, 0, kNoTkey},
        LoadCase{"KeySize25", [](GxtBuilder& b) { b.SetKeySizeField(25); }, LoadOutcome::Loaded, 2},
        LoadCase{"KeySize35", [](GxtBuilder& b) { b.SetKeySizeField(35); }, LoadOutcome::Loaded, 2},
        LoadCase{"KeySize11", [](GxtBuilder& b) { b.SetKeySizeField(11); }, LoadOutcome::Loaded, 0},
        LoadCase{"KeySize0", [](GxtBuilder& b) { b.SetKeySizeField(0); }, LoadOutcome::Loaded, 0}));

TEST_F(GxtTextTableTest, KeySizeOf25GivesTwoEntriesAndTheTextsBehind)
{
    GxtBuilder b;
    b.Add("ONE", "first").Add("TWO", "second").SetKeyPadding(1);
    ASSERT_EQ(b.KeyBlockSize(), 25u);
    ASSERT_EQ(Load(b), LoadOutcome::Loaded);
    EXPECT_EQ(table.EntryCount(), 2u);
    // The text base counts the whole key size of 25, not the 24 bytes its two entries use. With 24
    // every text would be read one byte too early, so the lookup below depends on it.
    EXPECT_EQ(table.TextBase(), 20u + 25u + 16u);
    EXPECT_EQ(table.LookupByIndex(1, true), "second");
}

TEST_F(GxtTextTableTest, KeySizeBelowOneEntryLoadsAnEmptyIndex)
{
    GxtBuilder b;
    b.SetKeyPadding(11);
    ASSERT_EQ(Load(b), LoadOutcome::Loaded);
    EXPECT_EQ(table.EntryCount(), 0u);
    // A loaded table without keys: 11 bytes make no entry, yet the text base is set and the file
    // stays open. HasIndex is false all the same, as it depends on there being entries.
    EXPECT_NE(table.TextBase(), 0u);
    EXPECT_FALSE(table.HasIndex());
    EXPECT_EQ(fs.openFiles, 1);
    EXPECT_EQ(table.LookupByIndex(0, true), "---");
}

// A key size up to the ceiling loads the entries that lie in the file; one
// entry more is Malformed, however few of them the file holds.
struct KeyCeilingCase {
    const char* name;
    std::uint32_t keySize;
    LoadOutcome outcome;
    const char* reason;
};

void PrintTo(const KeyCeilingCase& c, std::ostream* os)
{
    *os << c.name;
}

class GxtKeyCeilingTest : public GxtTextTableTest, public ::testing::WithParamInterface<KeyCeilingCase> {};

TEST_P(GxtKeyCeilingTest, Outcome)
{
    GxtBuilder b = ThreeKeys();
    b.SetKeySizeField(GetParam().keySize);
    // The field claims far more keys than the file holds, so the table takes each whole 12 bytes
    // up to the end of the file. With 100 bytes that is (100 - 28) / 12 = 6 entries: the three
    // real keys, then text block bytes read as if they were keys.
    const std::string bytes = b.Build();
    const LoadResult r = table.Load(WriteBytes(bytes));
    EXPECT_EQ(r.outcome, GetParam().outcome);
    EXPECT_EQ(r.reason, GetParam().reason);
    if (GetParam().outcome == LoadOutcome::Loaded) {
        EXPECT_EQ(table.EntryCount(), (bytes.size() - 28) / 12);
        EXPECT_EQ(table.Entries()[2].key, TextKey::FromName("THIRD"));
        // Computed from the size the file claims, not from the entries found, so it can lie far
        // behind the end of the file.
        EXPECT_EQ(table.TextBase(), 20u + GetParam().keySize + 16u);
    } else {
        ExpectEmptyAndClosed();
    }
}

// The count is rounded down before it is compared, so 11 spare bytes do not pass the ceiling while
// 12 more do. 0xFFFFFFF0 / 12 gives the 357913940 of the last message. The messages hold the
// ceiling as plain digits and have to follow if kMaxKeyEntries changes.
INSTANTIATE_TEST_SUITE_P(
    GxtTextTable, GxtKeyCeilingTest,
    ::testing::Values(KeyCeilingCase{"AtTheCeiling", kMaxKeyEntries * 12u, LoadOutcome::Loaded, ""},
                      KeyCeilingCase{"AtTheCeilingWithSpareBytes", kMaxKeyEntries * 12u + 11u, LoadOutcome::Loaded, ""},
                      KeyCeilingCase{"OneEntryMore", (kMaxKeyEntries + 1u) * 12u, LoadOutcome::Malformed,
                                     "its key index has 16777217 entries, more than the 16777216 that are taken."},
                      KeyCeilingCase{"FourGigabytes", 0xFFFFFFF0u, LoadOutcome::Malformed,
                                     "its key index has 357913940 entries, more than the 16777216 that are taken."}));

TEST_F(GxtTextTableTest, KeyIndexCutByTheEndOfTheFileKeepsItsWholeEntries)
{
    const std::string bytes = ThreeKeys().Build();
    // Cut inside the third entry: header 20 + TKEY header 8 + 2 entries + 5 bytes.
    ASSERT_EQ(table.Load(WriteBytes(bytes.substr(0, 28 + 24 + 5))).outcome, LoadOutcome::Loaded);
    // The key size field still says 36, which would be three entries; the count follows the bytes
    // that could be read.
    EXPECT_EQ(table.EntryCount(), 2u);
    EXPECT_EQ(table.Entries()[1].key, TextKey::FromName("SECOND"));
}

struct BytesCase {
    const char* name;
    std::string bytes;
    const char* reason;
};

void PrintTo(const BytesCase& c, std::ostream* os)
{
    *os << c.name;
}

class GxtTruncatedFileTest : public GxtTextTableTest, public ::testing::WithParamInterface<BytesCase> {};

TEST_P(GxtTruncatedFileTest, IsMalformed)
{
    const LoadResult r = table.Load(WriteBytes(GetParam().bytes));
    EXPECT_EQ(r.outcome, LoadOutcome::Malformed);
    EXPECT_EQ(r.reason, GetParam().reason);
    ExpectEmptyAndClosed();
}

// The cuts lie on the borders of the format or one byte before them: 8 ends the TABL header, 19 is
// one short of the first table entry, 20 ends that entry, and 27 is one short of the TKEY header.
// A short read counts as a malformed file, not as a failed read.
INSTANTIATE_TEST_SUITE_P(GxtTextTable, GxtTruncatedFileTest,
                         ::testing::Values(BytesCase{"Empty", "", kNoTabl},
                                           BytesCase{"ShortTablHeader", "TABL", kNoTabl},
                                           BytesCase{"NoTableEntry", ThreeKeys().Build().substr(0, 8), kNoMain},
                                           BytesCase{"CutTableEntry", ThreeKeys().Build().substr(0, 19), kNoMain},
                                           BytesCase{"NoKeyHeader", ThreeKeys().Build().substr(0, 20), kNoTkey},
                                           BytesCase{"CutKeyHeader", ThreeKeys().Build().substr(0, 27), kNoTkey}));

// --- large files: read in large blocks, with progress ---------------------------

// Records the progress reports and asks to stop at a chosen one.
class RecordingProgress final : public Progress {
public:
    struct Report {
        std::uint64_t done;
        std::uint64_t total;
    };
    std::vector<Report> reports;
    int stopAt = -1; // the report that asks to stop; -1: none

    bool Advance(std::uint64_t done, std::uint64_t total) override
    {
        // Compared before the report is stored, so reports.size() is the number of the present
        // report, counted from 0. The one that asks to stop is recorded as well, which leaves
        // stopAt + 1 reports; -1 never matches.
        const bool goOn = static_cast<int>(reports.size()) != stopAt;
        reports.push_back({done, total});
        return goOn;
    }
};

// A file system call per entry would show as hundreds of thousands of reads;
// reading in large blocks needs at most one per 256 KiB of the file, besides
// the two block headers, the first reads of the table and of the key index,
// and a read that finds the end of the file.
std::uint64_t ReadBound(std::uint64_t fileSize)
{
    // For a file of 8 MiB this allows 5 + 32 = 37 reads.
    return 5 + fileSize / (std::uint64_t{256} * 1024);
}

// A table of blocks of tableEntries entries whose last one is "MAIN", and keyCount keys.
GxtBuilder LargeFile(std::size_t tableEntries, std::size_t keyCount)
{
    // Needs tableEntries to be at least 1: the value is unsigned, and 0 would wrap to a huge
    // count.
    std::vector<GxtTableEntry> entries(tableEntries - 1, kOther);
    entries.push_back({"MAIN", std::nullopt});
    GxtBuilder b;
    b.SetTableEntries(std::move(entries));
    // These keys bring no text of their own. The number of the key serves as its offset, so a test
    // can tell from an entry alone whether it was read from the right place.
    for (std::size_t i = 0; i < keyCount; ++i)
        b.AddPointing(TextKey::FromName("K" + std::to_string(i)), static_cast<std::uint32_t>(i));
    return b;
}

TEST_F(GxtTextTableTest, ScanWithoutMainReadsTheFileOnceInLargeBlocks)
{
    // "TABL" claiming a 4 GB table, then 8 MiB of zero bytes (a sparse file): no entry is "MAIN".
    const std::uint64_t size = 8u << 20;
    // The size 0xFFFFFFFF lies beyond any position in this file, so only the end of the file can
    // end the scan.
    const std::string path = WriteBytes(std::string("TABL\xFF\xFF\xFF\xFF", 8));
    std::filesystem::resize_file(path, size);
    RecordingProgress progress;
    const LoadResult r = table.Load(path, progress);
    EXPECT_EQ(r.outcome, LoadOutcome::Malformed);
    EXPECT_EQ(r.reason, kNoMain);
    // The file holds (8388608 - 8) / 12 = 699050 table entries against 37 permitted reads, so
    // reading entry by entry fails at once. The next check adds that, in total, no more bytes are
    // read than the file has.
    EXPECT_LE(fs.reads, ReadBound(size));
    EXPECT_LE(fs.bytesRead, size);
    ASSERT_FALSE(progress.reports.empty());
    EXPECT_EQ(progress.reports.back().total, size);
    EXPECT_GE(progress.reports.back().done, size - (1u << 20)); // the scan went on to the end of the file
    ExpectEmptyAndClosed();
}

TEST_F(GxtTextTableTest, LargeKeyIndexIsReadInLargeBlocks)
{
    const GxtBuilder b = LargeFile(1, 200000);
    const std::string bytes = b.Build();
    ASSERT_EQ(table.Load(WriteBytes(bytes)).outcome, LoadOutcome::Loaded);
    ASSERT_EQ(table.EntryCount(), 200000u);
    EXPECT_EQ(table.Entries()[199999].key, TextKey::FromName("K199999"));
    EXPECT_EQ(table.Entries()[199999].textOffset, 199999u);
    // 200000 keys take 2.4 MB, for which the bound is 14 reads.
    EXPECT_LE(fs.reads, ReadBound(bytes.size()));
}

// The stop rules of the scan hold far down a long table as they do for its
// first entries: the scan goes on while the position after an entry is at
// most the table size, and stops at the first "MAIN".
struct LongTableCase {
    const char* name;
    std::size_t mainIndex;       // entries before "MAIN"
    std::int64_t tableSizeShift; // the table size is the position after the entry before "MAIN", plus this
    LoadOutcome outcome;
};

void PrintTo(const LongTableCase& c, std::ostream* os)
{
    *os << c.name;
}

class GxtLongTableTest : public GxtTextTableTest, public ::testing::WithParamInterface<LongTableCase> {};

TEST_P(GxtLongTableTest, Outcome)
{
    GxtBuilder b = LargeFile(GetParam().mainIndex + 1, 3);
    // 8 bytes of header plus 12 for each entry in front of "MAIN": 20 for one entry, 1800008 for
    // 150000.
    const std::int64_t positionBeforeMain = 8 + 12 * static_cast<std::int64_t>(GetParam().mainIndex);
    // With the largest shift the field becomes 1800008 + 0x7FFFFFFF = 2149283655. That fits 32
    // bits only without a sign; read as a signed number it would be negative and end the scan
    // after the first entry.
    b.SetTableSizeField(static_cast<std::uint32_t>(positionBeforeMain + GetParam().tableSizeShift));
    const std::string bytes = b.Build();
    EXPECT_EQ(table.Load(WriteBytes(bytes)).outcome, GetParam().outcome);
    EXPECT_LE(fs.reads, ReadBound(bytes.size()));
    if (GetParam().outcome == LoadOutcome::Loaded) {
        EXPECT_EQ(table.EntryCount(), 3u);
    }
}

// Shift 4 gives the true table size: 1800008 + 4 is 12 times 150001. Shifts 0 and -1 test the
// limit at its exact byte, near the start and far down, where the entries come from a later block.
INSTANTIATE_TEST_SUITE_P(GxtTextTable, GxtLongTableTest,
                         ::testing::Values(LongTableCase{"SecondEntryPositionEqual", 1, 0, LoadOutcome::Loaded},
                                           LongTableCase{"SecondEntryPositionPast", 1, -1, LoadOutcome::Malformed},
                                           LongTableCase{"FarPositionEqual", 150000, 0, LoadOutcome::Loaded},
                                           LongTableCase{"FarPositionPast", 150000, -1, LoadOutcome::Malformed},
                                           LongTableCase{"FarWholeTable", 150000, 4, LoadOutcome::Loaded},
                                           LongTableCase{"FarHugeTableSize", 150000, 0x7FFFFFFF, LoadOutcome::Loaded},
                                           LongTableCase{"FarTableSizeOneBlockShort", 150000, -(1 << 20),
                                                         LoadOutcome::Malformed}));

TEST_F(GxtTextTableTest, ProgressGoesThroughTheFileToTheEndOfTheKeyIndex)
{
    const GxtBuilder b = LargeFile(100000, 150000);
    const std::string path = Write(b);
    const std::uint64_t size = b.Build().size();
    RecordingProgress progress;
    ASSERT_EQ(table.Load(path, progress).outcome, LoadOutcome::Loaded);
    ASSERT_GE(progress.reports.size(), 4u); // the start, the table of blocks and the key index in blocks
    std::uint64_t last = 0;
    for (const RecordingProgress::Report& report : progress.reports) {
        EXPECT_EQ(report.total, size);
        // Reports may repeat a position but never go back, even where the load passes from the
        // table of blocks to the key index.
        EXPECT_GE(report.done, last);
        last = report.done;
    }
    EXPECT_EQ(progress.reports.front().done, 0u);
    // The last report stands at the end of the keys: block offset, 8 bytes of header and 12 for
    // each key. That is short of the total, which is the size of the whole file, so a finished
    // load need not report done equal to total.
    EXPECT_EQ(last, b.KeyBlockOffset() + 8u + 150000u * 12u);
}

TEST_F(GxtTextTableTest, StopAskedAtAnyReportEndsTheLoadEmptyAndClosed)
{
    const GxtBuilder b = LargeFile(100000, 150000);
    const std::string path = Write(b);
    // A first, undisturbed load finds out how many reports there are, so that each of them can be
    // tried as the place to stop.
    RecordingProgress counting;
    ASSERT_EQ(table.Load(path, counting).outcome, LoadOutcome::Loaded);
    const int reports = static_cast<int>(counting.reports.size());
    for (int stopAt = 0; stopAt < reports; ++stopAt) {
        RecordingProgress progress;
        progress.stopAt = stopAt;
        // Cancelling leaves by exception and not as an outcome. At the first stop the table still
        // holds the index of the counting load, and that has to be gone too.
        EXPECT_THROW((void)table.Load(path, progress), Cancelled) << "stop at report " << stopAt;
        EXPECT_EQ(static_cast<int>(progress.reports.size()), stopAt + 1);
        ExpectEmptyAndClosed();
    }
    EXPECT_EQ(table.Load(path).outcome, LoadOutcome::Loaded);
}

// --- lookups -------------------------------------------------------------------

TEST_F(GxtTextTableTest, LookupByKeyFindsTheTextAndItsPosition)
{
    ASSERT_EQ(Load(ThreeKeys()), LoadOutcome::Loaded);
    const TextLookup second = table.LookupByKey(TextKey::FromName("SECOND"), true);
    EXPECT_EQ(second.text, "Two");
    EXPECT_EQ(second.index, 1);
    const TextLookup third = table.LookupByKey(TextKey::FromName("THIRD"), true);
    EXPECT_EQ(third.text, "Three");
    EXPECT_EQ(third.index, 2);
}

TEST_F(GxtTextTableTest, LookupByKeyWhenNotReadyFallsBackToTheName)
{
    ASSERT_EQ(Load(ThreeKeys()), LoadOutcome::Loaded);
    // The key is in the index, but the caller's false comes first: no search is made and the
    // result looks like that of an unknown key.
    const TextLookup r = table.LookupByKey(TextKey::FromName("SECOND"), false);
    EXPECT_EQ(r.text, "[SECOND]");
    EXPECT_EQ(r.index, -1);
}

TEST_F(GxtTextTableTest, DuplicateKeysFindTheFirstInFileOrder)
{
    GxtBuilder b;
    b.Add("OTHER", "o").Add("DUP", "first").Add("DUP", "second");
    ASSERT_EQ(Load(b), LoadOutcome::Loaded);
    const TextLookup r = table.LookupByKey(TextKey::FromName("DUP"), true);
    EXPECT_EQ(r.text, "first");
    EXPECT_EQ(r.index, 1);
    // The later duplicate is still in the index and can be read by its position, though no search
    // by key reaches it.
    EXPECT_EQ(table.LookupByIndex(2, true), "second");
}

TEST_F(GxtTextTableTest, BytesAfterTheNulAreCompared)
{
    GxtBuilder b;
    b.Add(Key(std::string("AB\0X", 4)), Units("with X")).Add(Key(std::string("AB\0Y", 4)), Units("with Y"));
    ASSERT_EQ(Load(b), LoadOutcome::Loaded);
    // Name() ends at the NUL, so both keys show the same name while they are different keys.
    EXPECT_EQ(table.Entries()[0].key.Name(), table.Entries()[1].key.Name());

    const TextLookup y = table.LookupByKey(Key(std::string("AB\0Y", 4)), true);
    EXPECT_EQ(y.text, "with Y");
    EXPECT_EQ(y.index, 1);
    // "AB" alone has zeros behind its name, which match neither X nor Y, so this search falls back
    // to the bracketed name.
    const TextLookup plain = table.LookupByKey(TextKey::FromName("AB"), true);
    EXPECT_EQ(plain.text, "[AB]");
    EXPECT_EQ(plain.index, -1);
}

TEST_F(GxtTextTableTest, AllNulKeyIsSearchedLikeAnyOther)
{
    GxtBuilder b;
    b.Add("A", "a").Add(TextKey{}, Units("blank"));
    ASSERT_EQ(Load(b), LoadOutcome::Loaded);
    // The fallback for an all-NUL key would be an empty text and -1. Getting "blank" and 1 shows
    // that such a key is really searched and not turned away beforehand.
    const TextLookup r = table.LookupByKey(TextKey{}, true);
    EXPECT_EQ(r.text, "blank");
    EXPECT_EQ(r.index, 1);
}

TEST_F(GxtTextTableTest, EveryKeyOfALargeIndexFindsItsFirstEntry)
{
    // Thousands of keys, among them repeated keys and keys that differ only
    // after their NUL: each lookup gives what a scan of the index in file
    // order gives, and keys that are not there give -1.
    GxtBuilder b;
    std::vector<TextKey> keys;
    for (int i = 0; i < 6000; ++i) {
        std::string name = "K" + std::to_string(i % 4000); // 2000 keys twice
        // 4000 leaves 3 when divided by 7, so of two entries with the same number at most one gets
        // the extra bytes. Number 7 thus appears as "K7", NUL, "c" at entry 7 and as plain "K7" at
        // entry 4007, two different keys.
        if (i % 7 == 0)
            name += std::string("\0", 1) + static_cast<char>('a' + i % 5); // bytes after the NUL
        keys.push_back(Key(name));
        b.AddPointing(keys.back(), static_cast<std::uint32_t>(i));
    }
    ASSERT_EQ(Load(b), LoadOutcome::Loaded);
    // The slow but plain definition of a search: the first equal entry in file order. Find has to
    // agree with it however it searches.
    const auto scan = [this](const TextKey& key) {
        for (std::size_t i = 0; i < table.Entries().size(); ++i) {
            if (table.Entries()[i].key == key)
                return static_cast<std::int32_t>(i);
        }
        return -1;
    };
    for (const TextKey& key : keys)
        ASSERT_EQ(table.Find(key), scan(key)) << key.Name();
    EXPECT_EQ(table.Find(Key("K1")), 1); // entry 4001 is K1 again
    EXPECT_EQ(table.Entries()[4001].key, Key("K1"));
    // Entry 7 has "c" behind its NUL, since 7 % 5 is 2, and not "a". A search that compared only
    // the names would find it.
    EXPECT_EQ(table.Find(Key(std::string("K7\0a", 4))), -1);
    EXPECT_EQ(table.Find(Key("K4000")), -1);
    EXPECT_EQ(table.Find(TextKey{}), -1);
}

struct FallbackCase {
    const char* name;
    std::string keyBytes;
    std::string text;
};

void PrintTo(const FallbackCase& c, std::ostream* os)
{
    *os << c.name;
}

class GxtFallbackTest : public GxtTextTableTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(GxtFallbackTest, KeyNotInTheIndex)
{
    ASSERT_EQ(Load(ThreeKeys()), LoadOutcome::Loaded);
    const TextKey key = Key(GetParam().keyBytes);
    EXPECT_EQ(GxtTextTable::FallbackText(key), GetParam().text);
    // For a key that is not in the index the ready flag makes no difference to either the text or
    // the index.
    for (const bool ready : {true, false}) {
        const TextLookup r = table.LookupByKey(key, ready);
        EXPECT_EQ(r.text, GetParam().text) << "ready " << ready;
        EXPECT_EQ(r.index, -1) << "ready " << ready;
    }
}

// A name with nothing above the space character gives an empty text; otherwise the whole name goes
// between the brackets untouched, spaces and control characters included. Bytes from 0x80 up count
// as visible, so the comparison must be unsigned: as signed characters they would be below the
// space.
INSTANTIATE_TEST_SUITE_P(GxtTextTable, GxtFallbackTest,
                         ::testing::Values(FallbackCase{"Plain", "FEM_MM", "[FEM_MM]"},
                                           FallbackCase{"EightCharacters", "ABCDEFGH", "[ABCDEFGH]"},
                                           FallbackCase{"NameEndsAtNul", std::string("AB\0CDEF", 7), "[AB]"},
                                           FallbackCase{"AllNul", std::string(8, '\0'), ""},
                                           FallbackCase{"NulFirstThenText", std::string("\0ABC", 4), ""},
                                           FallbackCase{"SpacesOnly", "        ", ""},
                                           FallbackCase{"ControlCharactersAndSpaces", " \x01\x1F ", ""},
                                           FallbackCase{"LeadingSpaceKept", " LEAD", "[ LEAD]"},
                                           FallbackCase{"TrailingSpaceKept", "TAIL  ", "[TAIL  ]"},
                                           FallbackCase{"InnerControlKept", " A\x01", "[ A\x01]"},
                                           FallbackCase{"HighBytesAsStored", "\x80\xE9", "[\x80\xE9]"},
                                           FallbackCase{"Delete", "\x7F", "[\x7F]"}));

TEST_F(GxtTextTableTest, EightCharacterFallbackIsTenCharactersLong)
{
    // A key holds 8 bytes, so "IJK" is dropped when the key is made, before the fallback sees it.
    const std::string text = GxtTextTable::FallbackText(TextKey::FromName("ABCDEFGHIJK"));
    EXPECT_EQ(text, "[ABCDEFGH]");
    EXPECT_EQ(text.size(), 10u);
}

TEST_F(GxtTextTableTest, LookupByIndex)
{
    ASSERT_EQ(Load(ThreeKeys()), LoadOutcome::Loaded);
    EXPECT_EQ(table.LookupByIndex(0, true), "One");
    EXPECT_EQ(table.LookupByIndex(2, true), "Three");
    EXPECT_EQ(table.LookupByIndex(3, true), "---");
    EXPECT_EQ(table.LookupByIndex(-1, true), "---");
    // The extreme values show that the bounds hold without arithmetic on the index that could
    // overflow, and that negative numbers are not taken for large valid ones.
    EXPECT_EQ(table.LookupByIndex(INT32_MIN, true), "---");
    EXPECT_EQ(table.LookupByIndex(INT32_MAX, true), "---");
    EXPECT_EQ(table.LookupByIndex(0, false), "---");
}

TEST_F(GxtTextTableTest, LookupsOnAnEmptyTable)
{
    EXPECT_EQ(table.LookupByIndex(0, true), "---");
    const TextLookup r = table.LookupByKey(TextKey::FromName("KEY"), true);
    EXPECT_EQ(r.text, "[KEY]");
    EXPECT_EQ(r.index, -1);
    EXPECT_EQ(table.DecodeText(0), "");
}

// --- text decoding -------------------------------------------------------------

struct DecodeCase {
    const char* name;
    // The 16 bit units as they are stored in the file. The builder adds the ending unit, so the
    // cases leave it out.
    TextUnits units;
    std::string text;
};

void PrintTo(const DecodeCase& c, std::ostream* os)
{
    *os << c.name;
}

class GxtDecodeTest : public GxtTextTableTest, public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(GxtDecodeTest, TextOfTheSecondEntry)
{
    // A neighbour before and after shows that the text starts and ends in the right place.
    GxtBuilder b;
    b.Add("BEFORE", "xx").Add(TextKey::FromName("KEY"), GetParam().units).Add("AFTER", "yy");
    ASSERT_EQ(Load(b), LoadOutcome::Loaded);
    const TextLookup r = table.LookupByKey(TextKey::FromName("KEY"), true);
    EXPECT_EQ(r.text, GetParam().text);
    EXPECT_EQ(r.index, 1);
    EXPECT_EQ(table.LookupByIndex(1, true), GetParam().text);
    EXPECT_EQ(table.LookupByIndex(2, true), "yy");
}

std::string Repeat(char c, std::size_t n)
{
    return std::string(n, c);
}

// Only the low byte of a unit counts, and a low byte of zero ends the text whatever the high byte
// is: {0x0141, 0x4100, 'B'} gives "A". Game codes are mapped, as 0x00B0 to 0xA1, other bytes pass
// unchanged. A text stops at 256 characters even when no ending unit has come.
INSTANTIATE_TEST_SUITE_P(
    GxtTextTable, GxtDecodeTest,
    ::testing::Values(DecodeCase{"Empty", {}, ""}, DecodeCase{"EmptyFirstUnitBeforeText", {0x0000, 'A', 'B'}, ""},
                      DecodeCase{"HighByteIgnored", {0x0141}, "A"},
                      DecodeCase{"ZeroLowByteWithHighByteEnds", {0x0141, 0x4100, 'B'}, "A"},
                      DecodeCase{"HighBytesEverywhere", Units("Hello", 0xFF), "Hello"},
                      DecodeCase{"InvertedExclamation", {0x00B0}, "\xA1"},
                      DecodeCase{
                          "OutsideTheGameCodesUnchanged", {0x7F, 0xB2, 0x7E, 0xFF, 0xC0}, "\x7F\xB2\x7E\xFF\xC0"},
                      DecodeCase{"ControlCharacterKept", {0x01, 'x', 0x1F, '\r', '\n'}, "\x01x\x1F\r\n"},
                      DecodeCase{"GameCodesInText", {'J', 0x9E, 'r', 0xA6, 'm', 0x9E}, "J\xE9r\xF3m\xE9"},
                      DecodeCase{"Exactly256", fixtures::RepeatedUnits('a', 256), Repeat('a', 256)},
                      DecodeCase{"255", fixtures::RepeatedUnits('a', 255), Repeat('a', 255)},
                      DecodeCase{"300CutTo256", fixtures::RepeatedUnits('b', 300), Repeat('b', 256)}));

TEST_F(GxtTextTableTest, TextAtTheEndOfTheFileWithoutItsEndingUnit)
{
    GxtBuilder b;
    // The final false leaves out the ending unit, so the end of the file has to end the text.
    b.Add("FIRST", "One").Add(GxtEntry{TextKey::FromName("LAST"), Units("Tail"), std::nullopt, false});
    ASSERT_EQ(Load(b), LoadOutcome::Loaded);
    EXPECT_EQ(table.LookupByIndex(1, true), "Tail");
}

TEST_F(GxtTextTableTest, TextCutInsideItsLastUnit)
{
    GxtBuilder b;
    b.Add(GxtEntry{TextKey::FromName("LAST"), Units("Tail"), std::nullopt, false});
    const std::string bytes = b.Build();
    ASSERT_EQ(table.Load(WriteBytes(bytes + "!")).outcome, LoadOutcome::Loaded);
    EXPECT_EQ(table.LookupByIndex(0, true), "Tail!"); // the low byte is there, the high byte is not
}

TEST_F(GxtTextTableTest, TextOffsetPastTheEndOfTheFileIsEmpty)
{
    GxtBuilder b;
    b.Add("A", "a").AddPointing(TextKey::FromName("FAR"), 1000000);
    ASSERT_EQ(Load(b), LoadOutcome::Loaded);
    const TextLookup r = table.LookupByKey(TextKey::FromName("FAR"), true);
    // The key was found, so its index is given and the text is empty; "[FAR]" would wrongly say
    // that the key is missing.
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.index, 1);
}

TEST_F(GxtTextTableTest, TextPositionWrapsIn32Bits)
{
    // textBase (48) + offset wraps to position 0: "TABL" and the table size 12 are read as units.
    GxtBuilder b;
    // One key gives a text base of 20 + 12 + 16 = 48. The offset is 0xFFFFFFD0, and adding 48
    // gives 2^32, which is 0 in 32 bits. Arithmetic in 64 bits would look behind the end of the
    // file and find nothing.
    b.AddPointing(TextKey::FromName("WRAP"), 0u - 48u);
    ASSERT_EQ(b.TextBase(), 48u);
    ASSERT_EQ(Load(b), LoadOutcome::Loaded);
    // Low bytes of the units from position 0: 'T' of "TA", 'B' of "BL", then 12 from the low half
    // of the size. The high half of the size is a zero unit and ends the text. Two bytes further
    // on, the text starts at "BL".
    EXPECT_EQ(table.LookupByIndex(0, true), "TB\x0C");
    EXPECT_EQ(table.DecodeText(0u - 46u), "B\x0C");
}

// --- every text at once ---------------------------------------------------------

TEST_F(GxtTextTableTest, VisitTextsGivesEachEntryItsTextOnceInTheOrderOfTheFile)
{
    // Texts out of index order, two entries on one text, a text cut to 256
    // characters, one past the end of the file, one whose position wraps,
    // and the last one without its ending unit.
    GxtBuilder b;
    b.Add("FIRST", "One");                                               // text at 0, 8 bytes
    b.Add(TextKey::FromName("LONG"), fixtures::RepeatedUnits('b', 300)); // at 8, 602 bytes
    b.AddPointing(TextKey::FromName("AGAIN"), 0);
    // Two bytes into LONG, so one of its 300 characters is skipped. The 299 left are still cut to
    // 256, which makes both texts equal.
    b.AddPointing(TextKey::FromName("INSIDE"), 10);
    b.AddPointing(TextKey::FromName("FAR"), 1000000);
    b.AddPointing(TextKey::FromName("WRAP"), 0u - 132u); // the text base is 132: position 0
    b.Add("MIDDLE", "Two");
    b.Add(GxtEntry{TextKey::FromName("LAST"), Units("Tail"), std::nullopt, false});
    // Eight keys of 12 bytes: 20 + 96 + 16. The offset of WRAP is written for exactly this number,
    // so adding or removing a key means changing it too.
    ASSERT_EQ(b.TextBase(), 132u);
    ASSERT_EQ(Load(b), LoadOutcome::Loaded);

    std::vector<std::string> texts(table.EntryCount());
    std::vector<int> visits(table.EntryCount());
    std::vector<std::uint32_t> positions;
    table.VisitTexts([&](std::uint32_t index, std::string_view text) {
        ASSERT_LT(index, texts.size());
        texts[index] = std::string(text);
        ++visits[index];
        // Stored in 32 bits, so WRAP wraps to 0 here as it does in the table and is expected
        // first. FIRST and AGAIN follow at 132, and FAR comes last.
        positions.push_back(table.TextBase() + table.Entries()[index].textOffset);
    });
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(visits[i], 1) << i;
        // Decoding each text alone is the reference, so the visit in blocks must give the same
        // result, with the same cuts and empty texts.
        EXPECT_EQ(texts[i], table.DecodeText(table.Entries()[i].textOffset)) << i;
    }
    EXPECT_EQ(texts[1], std::string(256, 'b'));
    EXPECT_EQ(texts[2], "One");
    EXPECT_EQ(texts[3], std::string(256, 'b'));
    EXPECT_EQ(texts[4], "");
    EXPECT_EQ(texts[5], "TB\x0C");
    EXPECT_EQ(texts[7], "Tail");
    // Equal neighbours pass, which is needed because FIRST and AGAIN share a position; their order
    // between themselves is left open.
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));

    table.Release();
    int empty = 0;
    // Without a file the visit still calls back for each of the eight entries instead of ending
    // early or throwing.
    table.VisitTexts([&](std::uint32_t, std::string_view text) { empty += text.empty() ? 1 : 0; });
    EXPECT_EQ(empty, 8) << "without a file every text is empty, as DecodeText gives it";
}

TEST_F(GxtTextTableTest, VisitTextsReadsInLargeBlocksNotOncePerEntry)
{
    GxtBuilder b;
    constexpr int kCount = 40000; // texts of about 1.4 MB, in reverse index order
    // Each text fills 36 bytes: 17 characters and an ending unit, at two bytes each. Key 0 points
    // at the last slot and key 39999 at the first, so reading in index order would run backwards
    // through the file.
    for (int i = 0; i < kCount; ++i)
        b.AddPointing(TextKey::FromName("K" + std::to_string(i)), static_cast<std::uint32_t>((kCount - 1 - i) * 36));
    const std::string keysOnly = b.Build();
    std::string bytes = keysOnly;
    for (int i = 0; i < kCount; ++i) {
        // Slot i holds the number 39999 - i, which is the index of the key pointing at it, so the
        // callback can work out the expected text from the index alone. Padding to 17 keeps the
        // slots equally long.
        std::string text = "Text number " + std::to_string(kCount - 1 - i);
        text.resize(17, '.');
        for (const char c : text)
            bytes += std::string{c, '\0'};
        bytes += std::string(2, '\0');
    }
    ASSERT_EQ(table.Load(WriteBytes(bytes)).outcome, LoadOutcome::Loaded);
    // The load has already read the key index through the same counters, so only the difference
    // belongs to the visit.
    const int readsBefore = fs.reads;
    const std::uint64_t bytesBefore = fs.bytesRead;
    RecordingProgress progress;
    int visited = 0;
    table.VisitTexts(
        [&](std::uint32_t index, std::string_view text) {
            ++visited;
            std::string expected = "Text number " + std::to_string(index);
            expected.resize(17, '.');
            EXPECT_EQ(text, expected);
        },
        progress);
    EXPECT_EQ(visited, kCount);
    EXPECT_LE(fs.reads - readsBefore, 4);
    // The texts take 1440000 bytes. The 2 MiB on top leave room for blocks that overlap or begin
    // before the texts, but not for reading the file again for each entry.
    EXPECT_LE(fs.bytesRead - bytesBefore, bytes.size() - keysOnly.size() + (2u << 20));
    ASSERT_FALSE(progress.reports.empty());
    // The visit counts its progress in entries, where the load counts bytes of the file.
    EXPECT_EQ(progress.reports.back().done, static_cast<std::uint64_t>(kCount));
    EXPECT_EQ(progress.reports.back().total, static_cast<std::uint64_t>(kCount));
}

TEST_F(GxtTextTableTest, VisitTextsReportsAFailedRead)
{
    ASSERT_EQ(Load(ThreeKeys()), LoadOutcome::Loaded);
    // The index was loaded before, so the very next read belongs to the visit. Its failure reaches
    // the caller as an exception, while Load turns the same failure into NoText with a reason.
    fs.failReadsAfter = 0;
    EXPECT_THROW(table.VisitTexts([](std::uint32_t, std::string_view) {}), FileError);
}

struct GameCharCase {
    std::uint8_t code;
    std::uint8_t byte;
};

// Converted to int because a std::uint8_t would be printed as a character.
void PrintTo(const GameCharCase& c, std::ostream* os)
{
    *os << std::hex << int(c.code) << "->" << int(c.byte);
}

class GameCharMapTest : public GxtTextTableTest, public ::testing::WithParamInterface<GameCharCase> {};

TEST_P(GameCharMapTest, MapsTheCode)
{
    EXPECT_EQ(GameCharMap(GetParam().code), GetParam().byte);
    // GameCharCode undoes the mapping, which requires that no two codes share a byte. If two rows
    // had the same byte, one of them would fail here.
    EXPECT_EQ(qm::GameCharCode(GetParam().byte), GetParam().code); // and back, as the layout measures it

    // The code appears twice, with a high byte of 0 and of 1, and both must give the same
    // character: the high byte is dropped before the mapping. The angle brackets show that nothing
    // is lost or added around them.
    GxtBuilder b;
    b.Add(TextKey::FromName("K"),
          TextUnits{'<', GetParam().code, static_cast<std::uint16_t>(0x0100 | GetParam().code), '>'});
    ASSERT_EQ(Load(b), LoadOutcome::Loaded);
    const std::string expected{'<', static_cast<char>(GetParam().byte), static_cast<char>(GetParam().byte), '>'};
    EXPECT_EQ(table.LookupByIndex(0, true), expected);
}

// One row for each code from 0x80 to 0xB1, fifty in all. Codes and bytes overlap: 0xB0 gives 0xA1,
// and 0xA1 is itself a code that gives 0xEC, so mapping a text a second time would change it
// again.
INSTANTIATE_TEST_SUITE_P(GxtTextTable, GameCharMapTest,
                         ::testing::Values(GameCharCase{0x80, 0xC0}, GameCharCase{0x81, 0xC1}, GameCharCase{0x82, 0xC2},
                                           GameCharCase{0x83, 0xC4}, GameCharCase{0x84, 0xC6}, GameCharCase{0x85, 0xC7},
                                           GameCharCase{0x86, 0xC8}, GameCharCase{0x87, 0xC9}, GameCharCase{0x88, 0xCA},
                                           GameCharCase{0x89, 0xCB}, GameCharCase{0x8A, 0xCC}, GameCharCase{0x8B, 0xCD},
                                           GameCharCase{0x8C, 0xCE}, GameCharCase{0x8D, 0xCF}, GameCharCase{0x8E, 0xD2},
                                           GameCharCase{0x8F, 0xD3}, GameCharCase{0x90, 0xD4}, GameCharCase{0x91, 0xD6},
                                           GameCharCase{0x92, 0xD9}, GameCharCase{0x93, 0xDA}, GameCharCase{0x94, 0xDB},
                                           GameCharCase{0x95, 0xDC}, GameCharCase{0x96, 0xDF}, GameCharCase{0x97, 0xE0},
                                           GameCharCase{0x98, 0xE1}, GameCharCase{0x99, 0xE2}, GameCharCase{0x9A, 0xE4},
                                           GameCharCase{0x9B, 0xE6}, GameCharCase{0x9C, 0xE7}, GameCharCase{0x9D, 0xE8},
                                           GameCharCase{0x9E, 0xE9}, GameCharCase{0x9F, 0xEA}, GameCharCase{0xA0, 0xEB},
                                           GameCharCase{0xA1, 0xEC}, GameCharCase{0xA2, 0xED}, GameCharCase{0xA3, 0xEE},
                                           GameCharCase{0xA4, 0xEF}, GameCharCase{0xA5, 0xF2}, GameCharCase{0xA6, 0xF3},
                                           GameCharCase{0xA7, 0xF4}, GameCharCase{0xA8, 0xF6}, GameCharCase{0xA9, 0xF9},
                                           GameCharCase{0xAA, 0xFA}, GameCharCase{0xAB, 0xFB}, GameCharCase{0xAC, 0xFC},
                                           GameCharCase{0xAD, 0xD1}, GameCharCase{0xAE, 0xF1}, GameCharCase{0xAF, 0xBF},
                                           GameCharCase{0xB0, 0xA1}, GameCharCase{0xB1, 0xB4}));

TEST(GameCharMap, EveryOtherByteIsUnchanged)
{
    for (int b = 0; b < 256; ++b) {
        if (b >= 0x80 && b <= 0xB1) {
            // The exact bytes are tested row by row above; here it is enough that no code becomes
            // a NUL.
            EXPECT_NE(GameCharMap(static_cast<std::uint8_t>(b)), 0) << b;
            continue;
        }
        EXPECT_EQ(GameCharMap(static_cast<std::uint8_t>(b)), b) << b;
    }
    // Bytes that no game code gives pass unchanged the other way too.
    for (const int b : {0x20, 0x41, 0x7E, 0x80, 0xB2, 0xC3, 0xC5, 0xD0, 0xFF})
        EXPECT_EQ(qm::GameCharCode(static_cast<std::uint8_t>(b)), b) << b;
}

} // namespace
