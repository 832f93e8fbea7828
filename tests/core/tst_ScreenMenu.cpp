// The menu on screen as one value, and the one parse of it into a record:
// which header fields a record takes as typed, and how the item fields are
// stored field by field, the fields before a failing one kept.

#include "ExeBuilder.h"
#include "editor/ScreenMenu.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using qm::ItemFields;
using qm::MenuItemRecord;
using qm::TextKey;

namespace {

struct HeaderCase {
    const char* name;
    // Row of the chosen key in its list; -1 means none is chosen, while row 0 is a choice.
    int titleKeyLine;
    const char* parent;
    const char* unknown;
    bool keyTaken;
    std::optional<std::int8_t> parentTaken;
    std::optional<std::int8_t> unknownTaken;
};

void PrintTo(const HeaderCase& c, std::ostream* os)
{
    *os << c.name;
}

class ParseHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ParseHeaderTest, TakesWhatTheRecordStoresAndNothingElse)
{
    const HeaderCase& c = GetParam();
    qm::MenuState menu;
    menu.titleKey = TextKey::FromName("QTITLE");
    menu.titleKeyLine = c.titleKeyLine;
    menu.parentMenuText = c.parent;
    menu.unknownText = c.unknown;
    const qm::HeaderOnScreen header = qm::ParseHeader(menu);
    EXPECT_EQ(header.titleKey.has_value(), c.keyTaken);
    EXPECT_EQ(header.parentMenu, c.parentTaken);
    EXPECT_EQ(header.unknownByte, c.unknownTaken);

    // The comparison takes the header copy's field where the screen holds no value.
    qm::MenuHeader copy;
    copy.textKey = TextKey::FromName("QOLD");
    copy.parentMenu = 5;
    copy.unknownByte = 6;
    // Each field falls back by itself, so a bad parent text does not discard a good key.
    const qm::MenuHeader merged = header.Or(copy);
    EXPECT_EQ(merged.textKey, c.keyTaken ? menu.titleKey : copy.textKey);
    EXPECT_EQ(merged.parentMenu, c.parentTaken.value_or(5));
    EXPECT_EQ(merged.unknownByte, c.unknownTaken.value_or(6));
}

// $1D is 29. 300 is 0x12C, so its low eight bits, 0x2C, give 44. A blank before the number is
// accepted, one after it is not: " 7" gives 7, "12 " gives no value.
INSTANTIATE_TEST_SUITE_P(Headers, ParseHeaderTest,
                         ::testing::Values(HeaderCase{"AllNumbers", 3, "29", "-1", true, 29, -1},
                                           HeaderCase{"HexAndLowEightBits", 0, "$1D", "300", true, 29, 44},
                                           HeaderCase{"NoKeyChosen", -1, "1", "2", false, 1, 2},
                                           HeaderCase{"ParentNoNumber", 2, "abc", "2", true, std::nullopt, 2},
                                           HeaderCase{"UnknownEmpty", 2, "33", "", true, 33, std::nullopt},
                                           HeaderCase{"TrailingBlank", 2, "12 ", " 7", true, std::nullopt, 7}),
                         [](const auto& row) { return std::string(row.param.name); });

ItemFields Fields(int keyLine, const char* parameter, const char* target, const char* x, const char* y)
{
    ItemFields fields;
    fields.key = TextKey::FromName("NEWKEY");
    fields.keyLine = keyLine;
    fields.function = 4;
    fields.parameter = parameter;
    fields.targetMenu = target;
    fields.x = x;
    fields.y = y;
    fields.alignment = 3;
    return fields;
}

// Numbers are cut to the width of the field: 300 to 44 in eight bits, -1 to 65535 in sixteen. The
// same record serves here as the target and as the source of the old values.
TEST(StoreItemFields, StoresEveryFieldInItsWidth)
{
    MenuItemRecord slot = qm::fixtures::MakeItem("OLDKEY", 1, 1, 1, 1, 1, 1);
    ASSERT_TRUE(qm::StoreItemFields(Fields(7, "300", "$1D", "-1", "480"), slot, slot));
    EXPECT_EQ(slot, qm::fixtures::MakeItem("NEWKEY", 4, 44, 29, 65535, 480, 3));
}

// The order of storing is key, function, parameter, target menu, X, Y, alignment. With "abc" in X
// the first four are new, while X, Y and alignment stay 1, although 9 would have been a valid Y.
TEST(StoreItemFields, StopsAtTheFirstFieldThatIsNoNumberWithTheOnesBeforeItStored)
{
    const MenuItemRecord before = qm::fixtures::MakeItem("OLDKEY", 1, 1, 1, 1, 1, 1);
    MenuItemRecord slot = before;
    EXPECT_FALSE(qm::StoreItemFields(Fields(7, "2", "3", "abc", "9"), slot, before));
    EXPECT_EQ(slot, qm::fixtures::MakeItem("NEWKEY", 4, 2, 3, 1, 1, 1));

    // The call above has changed slot, so it is put back first. The key heads the order, so
    // without one nothing at all is stored.
    slot = before;
    EXPECT_FALSE(qm::StoreItemFields(Fields(-1, "2", "3", "4", "5"), slot, before)) << "no key chosen";
    EXPECT_EQ(slot, before);
}

// Codes 60 and 7 have no row in their lists, so Of gives -1 for both, and StoreItemFields then
// takes the code from its third argument. The slot starts zeroed, so a code that was merely left
// alone would show up as 0.
TEST(StoreItemFields, ListsWithoutSelectionKeepTheCodesTheyCannotShow)
{
    const MenuItemRecord before = qm::fixtures::MakeItem("OLDKEY", 60, 1, 1, 1, 1, 7);
    ItemFields fields = ItemFields::Of(before, 0);
    ASSERT_EQ(fields.function, -1);
    ASSERT_EQ(fields.alignment, -1);
    MenuItemRecord slot{};
    ASSERT_TRUE(qm::StoreItemFields(fields, slot, before));
    EXPECT_EQ(slot, before);
}

} // namespace
