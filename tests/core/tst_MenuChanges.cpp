/*
 * Checks that two encoded menu records are compared field by field and that a difference turns
 * into one readable line. SampleRecord supplies the starting record; a test edits a copy, encodes
 * both, passes the bytes to CompareRecords or CompareTables and checks the changes or the text
 * DescribeChange makes of them. The later tests check the field table underneath, which must cover
 * a record without gaps or overlaps, and the conversion of Windows-1252 bytes to UTF-8. Expected
 * lines depend on the sample's values, so a change to SampleRecord means changing them too.
 */
#include "base/Windows1252Utf8.h"
#include "format/RecordFields.h"
#include "patches/MenuChanges.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace qm;

// A menu record as a modder would find it: title QCONTROL, three items.
MenuScreenRecord SampleRecord()
{
    MenuScreenRecord r;
    r.header.textKey = TextKey::FromName("QCONTROL");
    r.header.parentMenu = 3;
    r.header.unknownByte = 0;
    const char* keys[] = {"QFRSTA", "QFRBACK", "QFRRET"};
    // Slots 3 to 11 keep their defaults, so an edit to slot 3 acts as filling an empty slot. The y
    // values come out as 100, 130 and 160.
    for (std::size_t k = 0; k < 3; ++k) {
        MenuItemRecord& item = r.items[k];
        item.textKey = TextKey::FromName(keys[k]);
        item.function = 4;
        item.targetMenu = 12;
        item.x = 320;
        item.y = static_cast<std::uint16_t>(100 + 30 * k);
        item.alignment = 3;
    }
    return r;
}

// Plays the language file's part. Two keys have a text, so descriptions show both forms: QCONTROL
// "Controls" with its text and QMYTTL alone.
std::string Texts(const TextKey& key)
{
    if (key.Name() == "QFRRET")
        return "Resume Game";
    if (key.Name() == "QCONTROL")
        return "Controls";
    return {}; // a key the GXT file does not hold
}

struct ChangeCase {
    // Also becomes part of the test's name, so it must be unique in the table and hold only
    // characters GoogleTest accepts there, such as letters and digits.
    const char* name;
    std::function<void(MenuScreenRecord&)> edit;
    std::vector<std::string> lines;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ChangeCase. Without it a failure would print the row's raw bytes.
void PrintTo(const ChangeCase& c, std::ostream* os)
{
    *os << c.name;
}

class MenuChangeLines : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(MenuChangeLines, OneLinePerChangedFieldInFileOrder)
{
    const MenuScreenRecord before = SampleRecord();
    MenuScreenRecord after = before;
    GetParam().edit(after);
    const RecordBytes b = before.Encode();
    const RecordBytes a = after.Encode();

    std::vector<std::string> lines;
    for (const FieldChange& change : CompareRecords(7, b, a))
        lines.push_back(DescribeChange(change, b, a, Texts));
    // Comparing whole vectors also catches a surplus line, a missing one and a wrong order; the
    // row without an edit demands an empty result.
    EXPECT_EQ(lines, GetParam().lines);
}

// A number with a list entry appears as that entry: function 34 gives 034 - Back, but 60 lies past
// the last entry, 53, and stays a number. When an item's text key itself changes, that line names
// the item by its number alone, because the keys already stand on both sides of the arrow. Control
// bytes in a key are written as escapes, a newline as \x0A.
INSTANTIATE_TEST_SUITE_P(
    Fields, MenuChangeLines,
    ::testing::Values(
        ChangeCase{"Nothing", [](MenuScreenRecord&) {}, {}},
        ChangeCase{"Title",
                   [](MenuScreenRecord& r) { r.header.textKey = TextKey::FromName("QMYTTL"); },
                   {"Menu 07: title QCONTROL \"Controls\" -> QMYTTL"}},
        ChangeCase{"ParentMenuWithItsSign",
                   [](MenuScreenRecord& r) { r.header.parentMenu = -1; },
                   {"Menu 07 QCONTROL: Parent Menu 3 -> -1"}},
        ChangeCase{"Unknown",
                   [](MenuScreenRecord& r) { r.header.unknownByte = -128; },
                   {"Menu 07 QCONTROL: Unknown 0 -> -128"}},
        ChangeCase{"TargetMenu",
                   [](MenuScreenRecord& r) { r.items[2].targetMenu = 15; },
                   {"Menu 07 QCONTROL, item 3 (QFRRET): Target Menu 12 -> 15"}},
        ChangeCase{"FunctionByItsListEntry",
                   [](MenuScreenRecord& r) { r.items[0].function = 34; },
                   {"Menu 07 QCONTROL, item 1 (QFRSTA): Associated Function 004 - Change Menu -> 034 - Back"}},
        ChangeCase{"FunctionOutOfTheList",
                   [](MenuScreenRecord& r) { r.items[0].function = 60; },
                   {"Menu 07 QCONTROL, item 1 (QFRSTA): Associated Function 004 - Change Menu -> 60"}},
        ChangeCase{"ItemTextNamesNotTheKeyThatChanges",
                   [](MenuScreenRecord& r) { r.items[1].textKey = TextKey::FromName("QFRRET"); },
                   {"Menu 07 QCONTROL, item 2: text QFRBACK -> QFRRET \"Resume Game\""}},
        ChangeCase{"Parameter",
                   [](MenuScreenRecord& r) { r.items[1].parameter = 255; },
                   {"Menu 07 QCONTROL, item 2 (QFRBACK): Function Parameter 0 -> 255"}},
        ChangeCase{"PositionsWholeSixteenBits",
                   [](MenuScreenRecord& r) {
                       // Both bytes change in x, 0x0140 to 0xFFFF, and in y, 0x0082 to 0x0100, yet
                       // a field gives one line. 65535 also shows that x is read as unsigned.
                       r.items[1].x = 65535;
                       r.items[1].y = 256;
                   },
                   {"Menu 07 QCONTROL, item 2 (QFRBACK): X-Position 320 -> 65535",
                    "Menu 07 QCONTROL, item 2 (QFRBACK): Y-Position 130 -> 256"}},
        ChangeCase{"AlignmentInAndOutOfTheList",
                   [](MenuScreenRecord& r) {
                       // Alignment 1 has a name, Left; 7 is past the four-entry list and so
                       // appears as a number.
                       r.items[0].alignment = 1;
                       r.items[1].alignment = 7;
                   },
                   {"Menu 07 QCONTROL, item 1 (QFRSTA): Alignment Center -> Left",
                    "Menu 07 QCONTROL, item 2 (QFRBACK): Alignment Center -> 7"}},
        ChangeCase{"EmptiedSlotNamedByItsOldKey",
                   [](MenuScreenRecord& r) { r.items[2] = MenuItemRecord{}; },
                   {"Menu 07 QCONTROL, item 3 (QFRRET): Associated Function 004 - Change Menu -> 000 - (no function)",
                    "Menu 07 QCONTROL, item 3: text QFRRET \"Resume Game\" -> (none)",
                    "Menu 07 QCONTROL, item 3 (QFRRET): Target Menu 12 -> 0",
                    "Menu 07 QCONTROL, item 3 (QFRRET): X-Position 320 -> 0",
                    "Menu 07 QCONTROL, item 3 (QFRRET): Y-Position 160 -> 0",
                    "Menu 07 QCONTROL, item 3 (QFRRET): Alignment Center -> Auto"}},
        ChangeCase{"NewSlot",
                   [](MenuScreenRecord& r) {
                       // The slot had no key before, so its lines take the name from the new one;
                       // the emptied slot above falls back on the old one instead. The function
                       // line comes first since the function precedes the key in the stored item.
                       r.items[3].textKey = TextKey::FromName("QNEW");
                       r.items[3].function = 41;
                       r.items[3].y = 200;
                   },
                   {"Menu 07 QCONTROL, item 4 (QNEW): Associated Function 000 - (no function) -> 041 - Resume Game",
                    "Menu 07 QCONTROL, item 4: text (none) -> QNEW",
                    "Menu 07 QCONTROL, item 4 (QNEW): Y-Position 0 -> 200"}},
        ChangeCase{"ControlBytesNeverBreakTheLine",
                   [](MenuScreenRecord& r) { r.items[0].textKey = TextKey::FromName("A\nB\x7F"); },
                   {"Menu 07 QCONTROL, item 1: text QFRSTA -> A\\x0AB\\x7F"}}),
    [](const ::testing::TestParamInfo<ChangeCase>& row) { return std::string(row.param.name); });

TEST(MenuChanges, ChangesElsewhereNameTheMenuByItsNewTitle)
{
    MenuScreenRecord before = SampleRecord();
    MenuScreenRecord after = before;
    // Title and parent change together. The line for the parent must name the menu by the key in
    // the after record, QNEWTTL.
    after.header.textKey = TextKey::FromName("QNEWTTL");
    after.header.parentMenu = 4;
    const RecordBytes b = before.Encode();
    const RecordBytes a = after.Encode();
    const std::vector<FieldChange> changes = CompareRecords(19, b, a);
    ASSERT_EQ(changes.size(), 2u);
    // No text lookup is passed here, so the keys appear without a quoted text.
    EXPECT_EQ(DescribeChange(changes[0], b, a), "Menu 19: title QCONTROL -> QNEWTTL");
    EXPECT_EQ(DescribeChange(changes[1], b, a), "Menu 19 QNEWTTL: Parent Menu 3 -> 4");
}

TEST(MenuChanges, TablesAreComparedMenuByMenu)
{
    MenuTableBytes before{};
    for (RecordBytes& record : before)
        record = SampleRecord().Encode();
    MenuTableBytes after = before;
    MenuScreenRecord changed = SampleRecord();
    changed.items[0].x = 1;
    // Menu 30 is edited before menu 2, yet the changes must come back in menu order.
    after[30] = changed.Encode();
    // Puts x back to the sample's value, so that menu 2 differs in the unknown byte alone and two
    // changes result, not three.
    changed.items[0].x = 320;
    changed.header.unknownByte = 1;
    after[2] = changed.Encode();

    const std::vector<FieldChange> changes = CompareTables(before, after);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].menu, 2);
    EXPECT_EQ(changes[0].field.kind, FieldKind::Unknown);
    EXPECT_EQ(changes[1].menu, 30);
    EXPECT_EQ(changes[1].field.kind, FieldKind::X);
    EXPECT_EQ(changes[1].field.slot, 0);
}

// Merging and reverting field by field relies on this: the fields cover every
// byte of a record once, so copying every field copies the record.
TEST(RecordFields, CoverEveryByteOfARecordExactlyOnce)
{
    std::vector<int> cover(kRecordSize, 0);
    for (const RecordField& field : RecordFields()) {
        // at() throws if a field reaches past the end of the record, where operator[] would write
        // outside the vector.
        for (std::size_t i = 0; i < field.width; ++i)
            ++cover.at(field.offset + i);
    }
    for (std::size_t i = 0; i < kRecordSize; ++i)
        EXPECT_EQ(cover[i], 1) << "byte " << i;

    RecordBytes from{};
    // Since 7 is odd, the 226 values taken modulo 256 are all different, so a field copied to a
    // wrong place shows up.
    for (std::size_t i = 0; i < from.size(); ++i)
        from[i] = static_cast<std::uint8_t>(i * 7 + 1);
    RecordBytes to{};
    for (const RecordField& field : RecordFields())
        CopyField(to, from, field);
    EXPECT_EQ(to, from);
}

TEST(RecordFields, NumbersReadAsTheWindowShowsThem)
{
    MenuScreenRecord r = SampleRecord();
    // The parent menu is a signed byte. The parameter is unsigned, so its 200 below must not turn
    // into -56.
    r.header.parentMenu = -2;
    r.items[11].x = 0xBEEF;
    r.items[11].parameter = 200;
    const RecordBytes bytes = r.Encode();
    const auto& fields = RecordFields();
    EXPECT_EQ(FieldNumber(bytes, fields[1]), -2);
    // X is the fifth field of a slot, after function, text key, parameter and target menu, hence +
    // 4; the parameter is the third, hence + 2 below.
    const RecordField& x = fields[kHeaderFieldCount + 11 * kItemFieldCount + 4];
    ASSERT_EQ(x.kind, FieldKind::X);
    // 10 + 11 * 18 + 12 = 220, so x takes bytes 220 and 221 of the record.
    EXPECT_EQ(x.offset, kHeaderSize + 11 * kItemSize + 12);
    EXPECT_EQ(FieldNumber(bytes, x), 0xBEEF);
    EXPECT_EQ(FieldNumber(bytes, fields[kHeaderFieldCount + 11 * kItemFieldCount + 2]), 200);
    EXPECT_EQ(FieldKey(bytes, fields[0]).Name(), "QCONTROL");
}

TEST(Windows1252Utf8, EveryByteHasItsCharacterInUtf8)
{
    EXPECT_EQ(Utf8FromWindows1252("Ecran"), "Ecran");
    // The literal is split after \xC9 because a hex escape takes in every hex digit that follows,
    // and the c of cran is one. 0x81 has no character of its own in Windows-1252 and becomes
    // U+0081, two bytes in UTF-8.
    EXPECT_EQ(Utf8FromWindows1252("\xC9"
                                  "cran \x80 \x9F \x81"),
              "\xC3\x89"
              "cran \xE2\x82\xAC \xC5\xB8 \xC2\x81");
    // b is an int because a std::uint8_t would wrap from 255 to 0 and never end the loop. Getting
    // each byte back also proves that no two bytes share a code point.
    for (int b = 0; b < 256; ++b) {
        std::uint8_t back = 0;
        ASSERT_TRUE(Windows1252Byte(Windows1252CodePoint(static_cast<std::uint8_t>(b)), back)) << b;
        EXPECT_EQ(back, b);
    }
}

} // namespace
