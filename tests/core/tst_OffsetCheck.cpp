// The check made at each open of whether the offset fits the executable:
// records that look like menu records and those that do not, tables read at
// the right and at wrong places, and the warning the editor shows.

#include "EditorFixture.h"

#include "DemoData.h"
#include "GameLikeTable.h"
#include "executable/OffsetCheck.h"

#include <functional>
#include <ostream>
#include <vector>

namespace fx = qm::fixtures;
using qm::MenuScreenRecord;
using qm::MenuTableRecords;

namespace {

// The 33 records that lie at offset in the file bytes.
MenuTableRecords TableAt(const std::string& file, std::uint64_t offset)
{
    MenuTableRecords table;
    for (int n = 0; n < qm::kMenuCount; ++n) {
        // Record n starts n * kRecordSize bytes after offset: with records of 226 bytes, menu 2 is
        // read at offset + 452. The caller must pick an offset with 33 whole records behind it, as
        // the read has no bound of its own.
        const auto* at = reinterpret_cast<const std::uint8_t*>(file.data() + offset + n * qm::kRecordSize);
        table[static_cast<std::size_t>(n)] = MenuScreenRecord::Decode(at);
    }
    return table;
}

MenuTableRecords SampleRecords()
{
    MenuTableRecords table;
    for (int n = 0; n < qm::kMenuCount; ++n)
        table[static_cast<std::size_t>(n)] = fx::SampleMenu(n);
    return table;
}

// A record with a title key of these raw bytes.
MenuScreenRecord WithTitleBytes(const std::string& raw)
{
    MenuScreenRecord record = fx::SampleMenu(3);
    // The sample's own key is cleared first, or a shorter raw would leave its tail behind: after
    // "AB\x01" the bytes 3 to 7 must be zero.
    record.header.textKey = qm::TextKey{};
    // A key has 8 bytes and needs no closing zero, so "ABCDEFGH" fills it completely. The size of
    // raw counts, not its first zero byte, which lets a case place bytes behind a zero.
    for (std::size_t i = 0; i < raw.size() && i < 8; ++i)
        record.header.textKey.bytes[i] = static_cast<std::uint8_t>(raw[i]);
    return record;
}

MenuScreenRecord WithParent(std::int8_t parent)
{
    MenuScreenRecord record = fx::SampleMenu(3);
    record.header.parentMenu = parent;
    return record;
}

// SampleMenu(3) has items in slots 0 to 2.
MenuScreenRecord WithItemKeyBytes(std::size_t slot, const std::string& raw)
{
    MenuScreenRecord record = fx::SampleMenu(3);
    // Slots count from 0 here but from 1 in the text of the finding: slot 2 is reported as "its
    // item in slot 3".
    record.items[slot].textKey = qm::TextKey{};
    for (std::size_t i = 0; i < raw.size() && i < 8; ++i)
        record.items[slot].textKey.bytes[i] = static_cast<std::uint8_t>(raw[i]);
    return record;
}

} // namespace

// --- one record -------------------------------------------------------------------------

struct RecordCase {
    // Becomes the last part of the test's name, where GoogleTest takes only letters, digits and
    // underscores, and must be unique among the rows.
    const char* name;
    MenuScreenRecord record;
    const char* oddity; // empty: looks like a menu record
};

// GoogleTest finds this overload by the argument's type and shows the name in a failure, in place
// of a dump of the record's bytes.
void PrintTo(const RecordCase& c, std::ostream* os)
{
    *os << c.name;
}

class RecordOddityTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordOddityTest, NamesWhatIsWrong)
{
    // The whole text must match, so a row with an empty oddity fails on any finding at all.
    EXPECT_EQ(qm::RecordOddity(GetParam().record), GetParam().oddity);
}

INSTANTIATE_TEST_SUITE_P(
    Records, RecordOddityTest,
    ::testing::Values(RecordCase{"Sample", fx::SampleMenu(3), ""}, RecordCase{"AllZero", MenuScreenRecord{}, ""},
                      RecordCase{"EightCharacterTitle", WithTitleBytes("ABCDEFGH"), ""},
                      RecordCase{"TitleWithBlankAndPunctuation", WithTitleBytes("A B_~!"), ""},
                      RecordCase{"ParentMinusOne", WithParent(-1), ""},
                      RecordCase{"ParentLastMenu", WithParent(32), ""},
                      RecordCase{"ParentNoPageAsTheGameStoresIt", WithParent(33), ""},
                      RecordCase{"ParentBeyondNoPage", WithParent(34), "its parent menu is 34"},
                      RecordCase{"ParentMinusTwo", WithParent(-2), "its parent menu is -2"},
                      RecordCase{"TitleWithControlCharacter", WithTitleBytes("AB\x01"), "its title key is not text"},
                      RecordCase{"TitleWithDelete", WithTitleBytes("AB\x7F"), "its title key is not text"},
                      RecordCase{"TitleWithAccentedLetter", WithTitleBytes("CAF\xC9"), "its title key is not text"},
                      RecordCase{"TitleWithBytesAfterItsEnd", WithTitleBytes(std::string("AB\0C", 4)),
                                 "its title key is not text"},
                      RecordCase{"TitleStartingWithNulThenBytes", WithTitleBytes(std::string("\0AB", 3)),
                                 "its title key is not text"},
                      RecordCase{"ListedItemKeyNotText", WithItemKeyBytes(2, "M\x90\x91"),
                                 "the key of its item in slot 3 is not text"},
                      // A slot the editor does not list may hold anything.
                      RecordCase{"UnlistedSlotWithBytes", WithItemKeyBytes(5, std::string("\0\xFF\xFF", 3)), ""}),
    [](const auto& row) { return std::string(row.param.name); });

// --- the whole table ----------------------------------------------------------------------

struct TableCase {
    const char* name;
    // Handed to OffsetWarning as a plain number, so it need not be the size of the data that table
    // reads.
    std::uint64_t fileSize;
    std::uint32_t offset;
    // A function, not a table, because the rows are built before the tests run; the demo file is
    // then built only when a test asks for it.
    std::function<MenuTableRecords()> table;
    std::vector<std::string> expected; // parts of the warning; none: no warning
};

void PrintTo(const TableCase& c, std::ostream* os)
{
    *os << c.name;
}

class OffsetWarningTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(OffsetWarningTest, WarnsExactlyWhenTheOffsetLooksWrong)
{
    const TableCase& c = GetParam();
    const std::string warning = qm::OffsetWarning(c.fileSize, c.offset, c.table());
    // An empty list demands silence. Without this branch the loop below would run zero times and
    // let any warning pass.
    if (c.expected.empty()) {
        EXPECT_EQ(warning, "");
    } else {
        // Each part is searched for on its own, so a row does not fix the order of the parts.
        for (const std::string& part : c.expected)
            EXPECT_NE(warning.find(part), std::string::npos) << "missing \"" << part << "\" in: " << warning;
    }
}

// Built at the first call and kept, so the rows that read from it share one copy of the bytes.
const std::string& DemoFile()
{
    static const std::string bytes = fx::DemoExe().Build();
    return bytes;
}

// Closes the warning when the data itself looks wrong. It is compared word for word, so a change
// of the wording in the editor must be made here too.
const char* const kTableLooksWrong =
    "The offset is probably wrong for this file, and Save Menu would write into the "
    "wrong place. Choose the right offset with Options > Change Offset.";

INSTANTIATE_TEST_SUITE_P(
    Tables, OffsetWarningTest,
    ::testing::Values(
        TableCase{"DemoAtItsOffset",
                  fx::kDemoExeSize,
                  fx::kDemoMenuOffset,
                  [] { return TableAt(DemoFile(), fx::kDemoMenuOffset); },
                  {}},
        TableCase{"SampleTableInAFileOfNoKnownSize", 20000, 1000, SampleRecords, {}},
        TableCase{"TheGamesWayAtItsOffset", 20000, 1000, fx::GameLikeTable, {}},
        TableCase{"ValuesTheGameDoesNotStore",
                  20000,
                  1000,
                  [] {
                      // A modder's table: a parameter of 44, a row far off the screen, any target and Unknown.
                      MenuTableRecords table = fx::GameLikeTable();
                      table[27].items[0].parameter = 44;
                      table[27].items[1].x = 60000;
                      table[27].items[2].targetMenu = 200;
                      table[27].items[3].function = 65535;
                      table[27].items[4].alignment = 9;
                      table[27].header.unknownByte = 100;
                      return table;
                  },
                  {}},
        TableCase{"KnownSizeAtItsOwnOffset", 3088896, 2975088, SampleRecords, {}},
        TableCase{"SizeOfTheCrackWithTheDefaultOffset",
                  3088896,
                  2975600,
                  SampleRecords,
                  {"The open file has the size of Ver. 1.0 Crack (3088896 bytes), whose menu table is at offset "
                   "2975088, but the offset in use is 2975600. If the file is Ver. 1.0 Crack, choose Options > "
                   "Change Offset and enter 2975088."}},
        TableCase{"SizeOfVersion11",
                  4517331,
                  2975600,
                  SampleRecords,
                  {"the size of Ver. 1.1 Orig (4517331 bytes), whose menu table is at offset 2975560"}},
        TableCase{"DemoOneByteOff",
                  fx::kDemoExeSize,
                  fx::kDemoMenuOffset + 1,
                  [] { return TableAt(DemoFile(), fx::kDemoMenuOffset + 1); },
                  {"Ver. 1.0 Orig", "The data at offset 2975601 does not look like a menu table: ", kTableLooksWrong}},
        TableCase{"DemoOneRecordEarlier",
                  fx::kDemoExeSize,
                  fx::kDemoMenuOffset - 226,
                  [] { return TableAt(DemoFile(), fx::kDemoMenuOffset - 226); },
                  {"Ver. 1.0 Orig", "1 of its 33 menus looks wrong (the first, menu 0: "}},
        TableCase{"ProgramCode",
                  fx::kDemoExeSize,
                  4096,
                  [] { return TableAt(DemoFile(), 4096); },
                  {"The data at offset 4096 does not look like a menu table: 33 of its 33 menus look wrong (the "
                   "first, menu 0: ",
                   kTableLooksWrong}},
        TableCase{"ZeroBytes",
                  20000,
                  1000,
                  [] { return MenuTableRecords{}; },
                  {"The data at offset 1000 does not look like a menu table: none of its 33 menus has a title key. "}},
        TableCase{"OneParentOutOfRange",
                  20000,
                  1000,
                  [] {
                      MenuTableRecords table = SampleRecords();
                      table[5].header.parentMenu = 40;
                      return table;
                  },
                  {"1 of its 33 menus looks wrong (the first, menu 5: its parent menu is 40)."}}),
    [](const auto& row) { return std::string(row.param.name); });

// The game's way of storing its table (parent 33, rows at 0, 0) must not
// hide a wrong offset: a few bytes off either way, a record off, or another
// version's offset in the same file, each warns.
TEST(OffsetWarning, AWrongOffsetIntoTheGamesWayOfTableWarns)
{
    const std::string file = fx::GameLikeExe().Build();
    const std::uint32_t offset = qm::kDefaultMenuOffset;
    ASSERT_EQ(qm::OffsetWarning(file.size(), offset, TableAt(file, offset)), "");
    std::vector<std::int64_t> shifts;
    for (std::int64_t shift = 1; shift <= 24; ++shift) {
        shifts.push_back(shift);
        shifts.push_back(-shift);
    }
    for (const std::int64_t shift : {226, -226, 452})
        shifts.push_back(shift);
    for (const qm::ExecutableVersion& version : qm::KnownVersions())
        shifts.push_back(static_cast<std::int64_t>(version.menuOffset) - offset);
    for (const std::int64_t shift : shifts) {
        if (shift == 0 || offset + shift + qm::kTableSize > file.size())
            continue;
        const auto at = static_cast<std::uint32_t>(offset + shift);
        EXPECT_NE(qm::OffsetWarning(file.size(), at, TableAt(file, at)).find("does not look like a menu table"),
                  std::string::npos)
            << "offset " << at << " (" << shift << ")";
    }
}

TEST(OffsetWarning, BothFindingsComeInOneMessage)
{
    // The size is that of one known version and the offset points into program code, so both the
    // size and the data give a finding.
    const std::string warning = qm::OffsetWarning(3088896, 4096, TableAt(DemoFile(), 4096));
    const std::size_t size = warning.find("the size of Ver. 1.0 Crack");
    const std::size_t table = warning.find("does not look like a menu table");
    // ASSERT, because the check of the joint below has no meaning when one of the findings is
    // missing.
    ASSERT_NE(size, std::string::npos) << warning;
    ASSERT_NE(table, std::string::npos) << warning;
    // Fixes the order and the joint: the size finding ends with its full stop, then comes a blank
    // line with Windows line ends, then the data finding.
    EXPECT_NE(warning.find(".\r\n\r\nThe data at offset 4096"), std::string::npos) << warning;
}

// --- at the open ----------------------------------------------------------------------------

class OpenWarningTest : public EditorFixture {};

TEST_F(OpenWarningTest, WrongOffsetWarnsOnceAndTheOpenGoesOn)
{
    // Set before Open, since the check is made during the open with the offset in the settings at
    // that time.
    state.CurrentSettings().menuOffset = kOffset + 1;
    Open();
    ASSERT_EQ(view.messages.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests how the message begins and
    // does not search the rest.
    EXPECT_EQ(view.messages[0].rfind("The data at offset 1001 does not look like a menu table: ", 0), 0u)
        << view.messages[0];
    EXPECT_TRUE(state.FilesOpen());
    // The warning must not stop the open halfway: the start menu, 29, is on screen and the list
    // has its 33 entries, as after an open with the right offset.
    EXPECT_EQ(state.CurrentMenu(), 29);
    EXPECT_EQ(view.Entries(qm::Control::MenuList).size(), 33u);
}

TEST_F(OpenWarningTest, RightOffsetSaysNothing)
{
    Open();
    // Guards against a false alarm: the sample table at its own offset must pass the check without
    // a message.
    EXPECT_TRUE(view.messages.empty());
    EXPECT_TRUE(state.FilesOpen());
}
