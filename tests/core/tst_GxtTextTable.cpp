#include "FileBytes.h"
#include "GxtBuilder.h"
#include "GxtTextTable.h"
#include "TempDir.h"

#include <gtest/gtest.h>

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

TextKey Key(const std::string& rawBytes) { return TextKey::FromName(rawBytes); }

// Forwards to the real file system, records how files are opened, counts the
// files that are still open, and can make reads fail.
class RecordingFileSystem final : public FileSystem {
public:
    std::vector<OpenMode> modes;
    int openFiles = 0;
    int failReadsAfter = -1; // -1: reads never fail

    std::unique_ptr<BinaryFile> Open(const std::string& path, OpenMode mode) override
    {
        modes.push_back(mode);
        return std::make_unique<File>(*this, Native().Open(path, mode));
    }
    bool Exists(const std::string& path) override { return Native().Exists(path); }
    std::optional<std::string> ReadAll(const std::string& path) override { return Native().ReadAll(path); }
    void ReplaceFile(const std::string& path, std::string_view content) override { Native().ReplaceFile(path, content); }
    bool IsFolderWritable(const std::string& folder) override { return Native().IsFolderWritable(folder); }

private:
    class File final : public BinaryFile {
    public:
        File(RecordingFileSystem& owner, std::unique_ptr<BinaryFile> inner) : owner_(owner), inner_(std::move(inner))
        {
            ++owner_.openFiles;
        }
        ~File() override { --owner_.openFiles; }
        const std::string& Path() const override { return inner_->Path(); }
        std::uint64_t Size() override { return inner_->Size(); }
        std::size_t ReadAt(std::uint64_t position, void* buffer, std::size_t count) override
        {
            if (owner_.failReadsAfter == 0) {
                throw FileError("Cannot read the test file.");
            }
            if (owner_.failReadsAfter > 0) {
                --owner_.failReadsAfter;
            }
            return inner_->ReadAt(position, buffer, count);
        }
        void WriteAt(std::uint64_t, const void*, std::size_t) override { ADD_FAILURE() << "the GXT file was written"; }
        void Sync() override {}

    private:
        RecordingFileSystem& owner_;
        std::unique_ptr<BinaryFile> inner_;
    };
};

class GxtTextTableTest : public ::testing::Test {
protected:
    fixtures::TempDir dir;
    RecordingFileSystem fs;
    GxtTextTable table{fs};

    std::string Write(const GxtBuilder& builder, const std::string& name = "text.gxt")
    {
        std::string path = dir.Path(name);
        builder.WriteTo(path);
        return path;
    }
    std::string WriteBytes(const std::string& bytes, const std::string& name = "text.gxt")
    {
        std::string path = dir.Path(name);
        fixtures::WriteBytes(path, bytes);
        return path;
    }
    LoadOutcome Load(const GxtBuilder& builder) { return table.Load(Write(builder)); }

    void ExpectEmptyAndClosed()
    {
        EXPECT_EQ(table.TextBase(), 0u);
        EXPECT_EQ(table.EntryCount(), 0u);
        EXPECT_TRUE(table.Entries().empty());
        EXPECT_FALSE(table.HasIndex());
        EXPECT_FALSE(table.IsFileOpen());
        EXPECT_EQ(fs.openFiles, 0);
        EXPECT_EQ(table.Find(TextKey::FromName("FIRST")), -1);
    }
};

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
    EXPECT_EQ(table.TextBase(), 20u + 36u + 16u);
    EXPECT_EQ(table.TextBase(), b.TextBase());
    ASSERT_EQ(table.EntryCount(), 3u);
    EXPECT_EQ(table.Entries()[0].key, TextKey::FromName("FIRST"));
    EXPECT_EQ(table.Entries()[1].textOffset, 8u); // "One" + ending unit
    EXPECT_EQ(table.Entries()[2].key, TextKey::FromName("THIRD"));
    EXPECT_TRUE(table.HasIndex());
    EXPECT_TRUE(table.IsFileOpen());
    EXPECT_EQ(fs.openFiles, 1);
    ASSERT_EQ(fs.modes.size(), 1u);
    EXPECT_EQ(fs.modes[0], OpenMode::ReadShared);
}

TEST_F(GxtTextTableTest, NoTextWhenTheFileCannotBeOpened)
{
    EXPECT_EQ(table.Load(""), LoadOutcome::NoText);
    ExpectEmptyAndClosed();
    EXPECT_EQ(table.Load(dir.Path("missing.gxt")), LoadOutcome::NoText);
    ExpectEmptyAndClosed();
    EXPECT_EQ(table.Load(dir.Root()), LoadOutcome::NoText); // a folder
    ExpectEmptyAndClosed();
}

TEST_F(GxtTextTableTest, NoTextWhenAReadFails)
{
    const std::string path = Write(ThreeKeys());
    for (int goodReads = 0; goodReads < 4; ++goodReads) {
        fs.failReadsAfter = goodReads;
        EXPECT_EQ(table.Load(path), LoadOutcome::NoText) << goodReads << " good reads";
        ExpectEmptyAndClosed();
    }
    fs.failReadsAfter = -1;
    EXPECT_EQ(table.Load(path), LoadOutcome::Loaded);
}

TEST_F(GxtTextTableTest, ANewLoadReplacesTheOldIndexAndFile)
{
    ASSERT_EQ(Load(ThreeKeys()), LoadOutcome::Loaded);
    GxtBuilder other;
    other.Add("OTHER", "x");
    ASSERT_EQ(table.Load(Write(other, "other.gxt")), LoadOutcome::Loaded);
    EXPECT_EQ(fs.openFiles, 1);
    EXPECT_EQ(table.EntryCount(), 1u);
    EXPECT_EQ(table.Find(TextKey::FromName("FIRST")), -1);
    EXPECT_EQ(table.Find(TextKey::FromName("OTHER")), 0);

    GxtBuilder broken = ThreeKeys();
    broken.SetTableMagic("TABX");
    EXPECT_EQ(table.Load(Write(broken, "broken.gxt")), LoadOutcome::Malformed);
    ExpectEmptyAndClosed();
    EXPECT_EQ(table.Find(TextKey::FromName("OTHER")), -1);
}

TEST_F(GxtTextTableTest, ReleaseKeepsTheIndexAndClearEmptiesIt)
{
    ASSERT_EQ(Load(ThreeKeys()), LoadOutcome::Loaded);
    table.Release();
    EXPECT_FALSE(table.IsFileOpen());
    EXPECT_EQ(fs.openFiles, 0);
    EXPECT_EQ(table.EntryCount(), 3u);
    EXPECT_TRUE(table.HasIndex());
    EXPECT_EQ(table.DecodeText(0), "");
    const TextLookup found = table.LookupByKey(TextKey::FromName("SECOND"), true);
    EXPECT_EQ(found.index, 1);
    EXPECT_EQ(found.text, "");

    ASSERT_EQ(Load(ThreeKeys()), LoadOutcome::Loaded);
    table.Clear();
    ExpectEmptyAndClosed();
}

struct LoadCase {
    const char* name;
    std::function<void(GxtBuilder&)> change;
    LoadOutcome outcome;
    std::uint32_t entryCount;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class GxtLoadCaseTest : public GxtTextTableTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(GxtLoadCaseTest, Outcome)
{
    GxtBuilder b = ThreeKeys();
    GetParam().change(b);
    EXPECT_EQ(Load(b), GetParam().outcome);
    EXPECT_EQ(table.EntryCount(), GetParam().entryCount);
    if (GetParam().outcome != LoadOutcome::Loaded) {
        ExpectEmptyAndClosed();
    } else {
        EXPECT_TRUE(table.IsFileOpen());
    }
}

const GxtTableEntry kOther{"OTHER", 0u};

INSTANTIATE_TEST_SUITE_P(GxtTextTable, GxtLoadCaseTest, ::testing::Values(
    LoadCase{"Plain", [](GxtBuilder&) {}, LoadOutcome::Loaded, 3},
    LoadCase{"NotTabl", [](GxtBuilder& b) { b.SetTableMagic("TABX"); }, LoadOutcome::Malformed, 0},
    LoadCase{"LowerCaseTabl", [](GxtBuilder& b) { b.SetTableMagic("tabl"); }, LoadOutcome::Malformed, 0},
    LoadCase{"ShortTablName", [](GxtBuilder& b) { b.SetTableMagic(std::string("TAB\0", 4)); }, LoadOutcome::Malformed, 0},
    LoadCase{"NoMain", [](GxtBuilder& b) { b.SetTableEntries({kOther, {"CORE", std::nullopt}}); }, LoadOutcome::Malformed, 0},
    LoadCase{"MainAfterOthers", [](GxtBuilder& b) { b.SetTableEntries({kOther, kOther, {"MAIN", std::nullopt}}); },
             LoadOutcome::Loaded, 3},
    LoadCase{"FirstMainCounts", [](GxtBuilder& b) { b.SetTableEntries({{"MAIN", std::nullopt}, {"MAIN", 0u}}); },
             LoadOutcome::Loaded, 3},
    LoadCase{"MainBeyondTableSize",
             [](GxtBuilder& b) { b.SetTableEntries({kOther, {"MAIN", std::nullopt}}).SetTableSizeField(12); },
             LoadOutcome::Malformed, 0},
    LoadCase{"MainInLastEntryOfTableSize",
             [](GxtBuilder& b) { b.SetTableEntries({kOther, {"MAIN", std::nullopt}}).SetTableSizeField(24); },
             LoadOutcome::Loaded, 3},
    LoadCase{"PositionEqualToTableSizeGoesOn",
             [](GxtBuilder& b) { b.SetTableEntries({kOther, {"MAIN", std::nullopt}}).SetTableSizeField(20); },
             LoadOutcome::Loaded, 3},
    LoadCase{"PositionPastTableSizeStops",
             [](GxtBuilder& b) { b.SetTableEntries({kOther, {"MAIN", std::nullopt}}).SetTableSizeField(19); },
             LoadOutcome::Malformed, 0},
    LoadCase{"TableSizeZeroStillReadsOneEntry", [](GxtBuilder& b) { b.SetTableSizeField(0); }, LoadOutcome::Loaded, 3},
    LoadCase{"TableRunsOffTheFile",
             [](GxtBuilder& b) { b.SetTableEntries({kOther}).SetTableSizeField(0xFFFFFFFFu); },
             LoadOutcome::Malformed, 0},
    LoadCase{"MainNameWithLongerText", [](GxtBuilder& b) { b.SetTableEntries({{"MAINX", std::nullopt}}); },
             LoadOutcome::Malformed, 0},
    LoadCase{"MainNameWithBytesAfterNul",
             [](GxtBuilder& b) { b.SetTableEntries({{std::string("MAIN\0XYZ", 8), std::nullopt}}); },
             LoadOutcome::Loaded, 3},
    LoadCase{"MainPointsAtTabl", [](GxtBuilder& b) { b.SetTableEntries({{"MAIN", 0u}}); }, LoadOutcome::Malformed, 0},
    LoadCase{"MainPointsPastTheEnd", [](GxtBuilder& b) { b.SetTableEntries({{"MAIN", 0x7FFFFFF0u}}); },
             LoadOutcome::Malformed, 0},
    LoadCase{"NotTkey", [](GxtBuilder& b) { b.SetKeyMagic("TDAT"); }, LoadOutcome::Malformed, 0},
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
    EXPECT_EQ(table.TextBase(), 20u + 25u + 16u);
    EXPECT_EQ(table.LookupByIndex(1, true), "second");
}

TEST_F(GxtTextTableTest, KeySizeBelowOneEntryLoadsAnEmptyIndex)
{
    GxtBuilder b;
    b.SetKeyPadding(11);
    ASSERT_EQ(Load(b), LoadOutcome::Loaded);
    EXPECT_EQ(table.EntryCount(), 0u);
    EXPECT_NE(table.TextBase(), 0u);
    EXPECT_FALSE(table.HasIndex());
    EXPECT_TRUE(table.IsFileOpen());
    EXPECT_EQ(table.LookupByIndex(0, true), "---");
}

TEST_F(GxtTextTableTest, AHugeKeySizeLoadsOnlyTheEntriesInTheFile)
{
    GxtBuilder b = ThreeKeys();
    b.SetKeySizeField(0xFFFFFFF0u); // over 357 million entries
    const std::string bytes = b.Build();
    ASSERT_EQ(table.Load(WriteBytes(bytes)), LoadOutcome::Loaded);
    EXPECT_EQ(table.EntryCount(), (bytes.size() - 28) / 12);
    EXPECT_EQ(table.Entries()[2].key, TextKey::FromName("THIRD"));
    EXPECT_EQ(table.TextBase(), 20u); // 20 + 0xFFFFFFF0 + 16 wraps in 32 bits
}

TEST_F(GxtTextTableTest, KeyIndexCutByTheEndOfTheFileKeepsItsWholeEntries)
{
    const std::string bytes = ThreeKeys().Build();
    // Cut inside the third entry: header 20 + TKEY header 8 + 2 entries + 5 bytes.
    ASSERT_EQ(table.Load(WriteBytes(bytes.substr(0, 28 + 24 + 5))), LoadOutcome::Loaded);
    EXPECT_EQ(table.EntryCount(), 2u);
    EXPECT_EQ(table.Entries()[1].key, TextKey::FromName("SECOND"));
}

struct BytesCase {
    const char* name;
    std::string bytes;
};

void PrintTo(const BytesCase& c, std::ostream* os) { *os << c.name; }

class GxtTruncatedFileTest : public GxtTextTableTest, public ::testing::WithParamInterface<BytesCase> {};

TEST_P(GxtTruncatedFileTest, IsMalformed)
{
    EXPECT_EQ(table.Load(WriteBytes(GetParam().bytes)), LoadOutcome::Malformed);
    ExpectEmptyAndClosed();
}

INSTANTIATE_TEST_SUITE_P(GxtTextTable, GxtTruncatedFileTest, ::testing::Values(
    BytesCase{"Empty", ""},
    BytesCase{"ShortTablHeader", "TABL"},
    BytesCase{"NoTableEntry", ThreeKeys().Build().substr(0, 8)},
    BytesCase{"CutTableEntry", ThreeKeys().Build().substr(0, 19)},
    BytesCase{"NoKeyHeader", ThreeKeys().Build().substr(0, 20)},
    BytesCase{"CutKeyHeader", ThreeKeys().Build().substr(0, 27)}));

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
    EXPECT_EQ(table.LookupByIndex(2, true), "second");
}

TEST_F(GxtTextTableTest, BytesAfterTheNulAreCompared)
{
    GxtBuilder b;
    b.Add(Key(std::string("AB\0X", 4)), Units("with X")).Add(Key(std::string("AB\0Y", 4)), Units("with Y"));
    ASSERT_EQ(Load(b), LoadOutcome::Loaded);
    EXPECT_EQ(table.Entries()[0].key.Name(), table.Entries()[1].key.Name());

    const TextLookup y = table.LookupByKey(Key(std::string("AB\0Y", 4)), true);
    EXPECT_EQ(y.text, "with Y");
    EXPECT_EQ(y.index, 1);
    const TextLookup plain = table.LookupByKey(TextKey::FromName("AB"), true);
    EXPECT_EQ(plain.text, "[AB]");
    EXPECT_EQ(plain.index, -1);
}

TEST_F(GxtTextTableTest, AllNulKeyIsSearchedLikeAnyOther)
{
    GxtBuilder b;
    b.Add("A", "a").Add(TextKey{}, Units("blank"));
    ASSERT_EQ(Load(b), LoadOutcome::Loaded);
    const TextLookup r = table.LookupByKey(TextKey{}, true);
    EXPECT_EQ(r.text, "blank");
    EXPECT_EQ(r.index, 1);
}

struct FallbackCase {
    const char* name;
    std::string keyBytes;
    std::string text;
};

void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }

class GxtFallbackTest : public GxtTextTableTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(GxtFallbackTest, KeyNotInTheIndex)
{
    ASSERT_EQ(Load(ThreeKeys()), LoadOutcome::Loaded);
    const TextKey key = Key(GetParam().keyBytes);
    EXPECT_EQ(GxtTextTable::FallbackText(key), GetParam().text);
    for (const bool ready : {true, false}) {
        const TextLookup r = table.LookupByKey(key, ready);
        EXPECT_EQ(r.text, GetParam().text) << "ready " << ready;
        EXPECT_EQ(r.index, -1) << "ready " << ready;
    }
}

INSTANTIATE_TEST_SUITE_P(GxtTextTable, GxtFallbackTest, ::testing::Values(
    FallbackCase{"Plain", "FEM_MM", "[FEM_MM]"},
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
    TextUnits units;
    std::string text;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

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

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

INSTANTIATE_TEST_SUITE_P(GxtTextTable, GxtDecodeTest, ::testing::Values(
    DecodeCase{"Empty", {}, ""},
    DecodeCase{"EmptyFirstUnitBeforeText", {0x0000, 'A', 'B'}, ""},
    DecodeCase{"HighByteIgnored", {0x0141}, "A"},
    DecodeCase{"ZeroLowByteWithHighByteEnds", {0x0141, 0x4100, 'B'}, "A"},
    DecodeCase{"HighBytesEverywhere", Units("Hello", 0xFF), "Hello"},
    DecodeCase{"InvertedExclamation", {0x00B0}, "\xA1"},
    DecodeCase{"OutsideTheGameCodesUnchanged", {0x7F, 0xB2, 0x7E, 0xFF, 0xC0}, "\x7F\xB2\x7E\xFF\xC0"},
    DecodeCase{"ControlCharacterKept", {0x01, 'x', 0x1F, '\r', '\n'}, "\x01x\x1F\r\n"},
    DecodeCase{"GameCodesInText", {'J', 0x9E, 'r', 0xA6, 'm', 0x9E}, "J\xE9r\xF3m\xE9"},
    DecodeCase{"Exactly256", fixtures::RepeatedUnits('a', 256), Repeat('a', 256)},
    DecodeCase{"255", fixtures::RepeatedUnits('a', 255), Repeat('a', 255)},
    DecodeCase{"300CutTo256", fixtures::RepeatedUnits('b', 300), Repeat('b', 256)}));

TEST_F(GxtTextTableTest, TextAtTheEndOfTheFileWithoutItsEndingUnit)
{
    GxtBuilder b;
    b.Add("FIRST", "One").Add(GxtEntry{TextKey::FromName("LAST"), Units("Tail"), std::nullopt, false});
    ASSERT_EQ(Load(b), LoadOutcome::Loaded);
    EXPECT_EQ(table.LookupByIndex(1, true), "Tail");
}

TEST_F(GxtTextTableTest, TextCutInsideItsLastUnit)
{
    GxtBuilder b;
    b.Add(GxtEntry{TextKey::FromName("LAST"), Units("Tail"), std::nullopt, false});
    const std::string bytes = b.Build();
    ASSERT_EQ(table.Load(WriteBytes(bytes + "!")), LoadOutcome::Loaded);
    EXPECT_EQ(table.LookupByIndex(0, true), "Tail!"); // the low byte is there, the high byte is not
}

TEST_F(GxtTextTableTest, TextOffsetPastTheEndOfTheFileIsEmpty)
{
    GxtBuilder b;
    b.Add("A", "a").AddPointing(TextKey::FromName("FAR"), 1000000);
    ASSERT_EQ(Load(b), LoadOutcome::Loaded);
    const TextLookup r = table.LookupByKey(TextKey::FromName("FAR"), true);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.index, 1);
}

TEST_F(GxtTextTableTest, TextPositionWrapsIn32Bits)
{
    // textBase (48) + offset wraps to position 0: "TABL" and the table size 12 are read as units.
    GxtBuilder b;
    b.AddPointing(TextKey::FromName("WRAP"), 0u - 48u);
    ASSERT_EQ(b.TextBase(), 48u);
    ASSERT_EQ(Load(b), LoadOutcome::Loaded);
    EXPECT_EQ(table.LookupByIndex(0, true), "TB\x0C");
    EXPECT_EQ(table.DecodeText(0u - 46u), "B\x0C");
}

struct GameCharCase {
    std::uint8_t code;
    std::uint8_t byte;
};

void PrintTo(const GameCharCase& c, std::ostream* os) { *os << std::hex << int(c.code) << "->" << int(c.byte); }

class GameCharMapTest : public GxtTextTableTest, public ::testing::WithParamInterface<GameCharCase> {};

TEST_P(GameCharMapTest, MapsTheCode)
{
    EXPECT_EQ(GameCharMap(GetParam().code), GetParam().byte);

    GxtBuilder b;
    b.Add(TextKey::FromName("K"), TextUnits{'<', GetParam().code, static_cast<std::uint16_t>(0x0100 | GetParam().code), '>'});
    ASSERT_EQ(Load(b), LoadOutcome::Loaded);
    const std::string expected{'<', static_cast<char>(GetParam().byte), static_cast<char>(GetParam().byte), '>'};
    EXPECT_EQ(table.LookupByIndex(0, true), expected);
}

INSTANTIATE_TEST_SUITE_P(GxtTextTable, GameCharMapTest, ::testing::Values(
    GameCharCase{0x80, 0xC0}, GameCharCase{0x81, 0xC1}, GameCharCase{0x82, 0xC2}, GameCharCase{0x83, 0xC4},
    GameCharCase{0x84, 0xC6}, GameCharCase{0x85, 0xC7}, GameCharCase{0x86, 0xC8}, GameCharCase{0x87, 0xC9},
    GameCharCase{0x88, 0xCA}, GameCharCase{0x89, 0xCB}, GameCharCase{0x8A, 0xCC}, GameCharCase{0x8B, 0xCD},
    GameCharCase{0x8C, 0xCE}, GameCharCase{0x8D, 0xCF}, GameCharCase{0x8E, 0xD2}, GameCharCase{0x8F, 0xD3},
    GameCharCase{0x90, 0xD4}, GameCharCase{0x91, 0xD6}, GameCharCase{0x92, 0xD9}, GameCharCase{0x93, 0xDA},
    GameCharCase{0x94, 0xDB}, GameCharCase{0x95, 0xDC}, GameCharCase{0x96, 0xDF}, GameCharCase{0x97, 0xE0},
    GameCharCase{0x98, 0xE1}, GameCharCase{0x99, 0xE2}, GameCharCase{0x9A, 0xE4}, GameCharCase{0x9B, 0xE6},
    GameCharCase{0x9C, 0xE7}, GameCharCase{0x9D, 0xE8}, GameCharCase{0x9E, 0xE9}, GameCharCase{0x9F, 0xEA},
    GameCharCase{0xA0, 0xEB}, GameCharCase{0xA1, 0xEC}, GameCharCase{0xA2, 0xED}, GameCharCase{0xA3, 0xEE},
    GameCharCase{0xA4, 0xEF}, GameCharCase{0xA5, 0xF2}, GameCharCase{0xA6, 0xF3}, GameCharCase{0xA7, 0xF4},
    GameCharCase{0xA8, 0xF6}, GameCharCase{0xA9, 0xF9}, GameCharCase{0xAA, 0xFA}, GameCharCase{0xAB, 0xFB},
    GameCharCase{0xAC, 0xFC}, GameCharCase{0xAD, 0xD1}, GameCharCase{0xAE, 0xF1}, GameCharCase{0xAF, 0xBF},
    GameCharCase{0xB0, 0xA1}, GameCharCase{0xB1, 0xB4}));

TEST(GameCharMap, EveryOtherByteIsUnchanged)
{
    for (int b = 0; b < 256; ++b) {
        if (b >= 0x80 && b <= 0xB1) {
            EXPECT_NE(GameCharMap(static_cast<std::uint8_t>(b)), 0) << b;
            continue;
        }
        EXPECT_EQ(GameCharMap(static_cast<std::uint8_t>(b)), b) << b;
    }
}

} // namespace
