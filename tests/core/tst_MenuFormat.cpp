/*
 * Pins down the binary layout of a menu record: a 10-byte header and twelve 18-byte items, 226
 * bytes in all. Fixed byte lists check the layout, and random bytes check that decoding and
 * encoding lose nothing. Headers and items encoded on their own go into a buffer between guard
 * bytes, so a write just past either end is noticed. The remaining tests cover rules built on the
 * format: record positions, which slots are listed or exported, how typed numbers are cut, and the
 * texts of the lists.
 */
#include "ExeBuilder.h"
#include "format/MenuFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace qm;

// Neither 0 nor 0xFF, so a stray zero or a stray -1 written over a guard byte shows up.
constexpr std::uint8_t kSentinel = 0xA5;
constexpr std::size_t kGuard = 4;

// A buffer with guard bytes on both sides of an n-byte window at kGuard.
std::vector<std::uint8_t> Guarded(std::size_t n)
{
    return std::vector<std::uint8_t>(n + 2 * kGuard, kSentinel);
}

// n must be the size passed to Guarded, or the trailing guard is looked for in the wrong place.
void ExpectGuardsIntact(const std::vector<std::uint8_t>& buffer, std::size_t n)
{
    for (std::size_t i = 0; i < kGuard; ++i) {
        EXPECT_EQ(buffer[i], kSentinel) << "byte before the record at " << i;
        EXPECT_EQ(buffer[kGuard + n + i], kSentinel) << "byte after the record at " << i;
    }
}

std::vector<std::uint8_t> Window(const std::vector<std::uint8_t>& buffer, std::size_t n)
{
    return std::vector<std::uint8_t>(buffer.begin() + kGuard, buffer.begin() + kGuard + static_cast<long>(n));
}

TEST(MenuFormat, HeaderEncodesExactBytes)
{
    MenuHeader h;
    h.textKey = TextKey::FromName("FEH_BRI");
    h.parentMenu = -1;
    h.unknownByte = 0x7F;
    auto buffer = Guarded(kHeaderSize);
    h.Encode(buffer.data() + kGuard);
    // Seven characters leave one zero byte in the eight-byte key, and -1 is stored as 0xFF.
    EXPECT_EQ(Window(buffer, kHeaderSize),
              (std::vector<std::uint8_t>{'F', 'E', 'H', '_', 'B', 'R', 'I', 0, 0xFF, 0x7F}));
    ExpectGuardsIntact(buffer, kHeaderSize);
}

TEST(MenuFormat, HeaderDecodesSignedBytes)
{
    // The key fills all eight bytes with no closing NUL, so Name must stop at the key's size.
    const std::uint8_t bytes[kHeaderSize] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 0xFF, 0x80};
    const MenuHeader h = MenuHeader::Decode(bytes);
    EXPECT_EQ(h.textKey.Name(), "ABCDEFGH");
    EXPECT_EQ(h.parentMenu, -1);
    EXPECT_EQ(h.unknownByte, -128);
}

TEST(MenuFormat, ItemEncodesExactLittleEndianBytes)
{
    MenuItemRecord r;
    r.function = 0x1234;
    // The length is given because a std::string built from the literal alone would end at the NUL.
    // The X behind it must be stored as well.
    r.textKey = TextKey::FromName(std::string("FEM\0X", 5));
    r.parameter = 0xAB;
    r.targetMenu = 0xFF;
    r.x = 0xBEEF;
    r.y = 0x0102;
    r.alignment = 0x0003;
    auto buffer = Guarded(kItemSize);
    r.Encode(buffer.data() + kGuard);
    // Low byte first: 0x1234 becomes 34 12 and 0xBEEF becomes EF BE. The fields follow one another
    // without padding: 2 + 8 + 1 + 1 + 2 + 2 + 2 = 18.
    EXPECT_EQ(Window(buffer, kItemSize), (std::vector<std::uint8_t>{0x34, 0x12, 'F', 'E', 'M', 0, 'X', 0, 0, 0, 0xAB,
                                                                    0xFF, 0xEF, 0xBE, 0x02, 0x01, 0x03, 0x00}));
    ExpectGuardsIntact(buffer, kItemSize);

    const MenuItemRecord back = MenuItemRecord::Decode(buffer.data() + kGuard);
    EXPECT_EQ(back, r);
    // An item's target is unsigned, unlike the header's parent menu, where the same byte 0xFF
    // reads as -1.
    EXPECT_EQ(back.targetMenu, 255);
}

TEST(MenuFormat, ItemEqualityLooksAtEveryField)
{
    const MenuItemRecord base = fixtures::MakeItem("FEM_OK", 4, 1, 2, 320, 200, 3);
    // One copy for each field; a field added to the record needs another variant here.
    std::vector<MenuItemRecord> variants(7, base);
    variants[0].function ^= 1;
    variants[1].textKey.bytes[7] = 'Z'; // a byte after the first NUL
    variants[2].parameter ^= 1;
    variants[3].targetMenu ^= 1;
    // Flips a bit in the high byte, so 320 becomes 64 and a comparison of the low bytes alone
    // would miss it.
    variants[4].x ^= 0x100;
    variants[5].y ^= 0x100;
    variants[6].alignment ^= 1;
    for (std::size_t i = 0; i < variants.size(); ++i) {
        EXPECT_NE(variants[i], base) << "field " << i;
    }
    EXPECT_EQ(fixtures::MakeItem("FEM_OK", 4, 1, 2, 320, 200, 3), base);
}

TEST(MenuFormat, RecordLayoutPutsSlotsAfterTheHeader)
{
    MenuScreenRecord rec = fixtures::MakeMenu("TITLE", 5, -2, {fixtures::MakeItem("ITEM0", 1)});
    // Fills the twelfth and last slot. The two bytes of 0x0201 differ, so their order can be
    // checked.
    rec.items[11] = fixtures::MakeItem("LAST", 0x0201, 9, 8, 7, 6, 5);
    const RecordBytes bytes = rec.Encode();
    ASSERT_EQ(bytes.size(), 226u);
    EXPECT_EQ(bytes[8], 5);
    EXPECT_EQ(bytes[9], 0xFE);
    EXPECT_EQ(bytes[10], 1); // slot 0 function
    EXPECT_EQ(bytes[12], 'I');
    const std::size_t last = kHeaderSize + 11 * kItemSize; // 208
    EXPECT_EQ(last, 208u);
    EXPECT_EQ(bytes[last + 0], 0x01);
    EXPECT_EQ(bytes[last + 1], 0x02);
    EXPECT_EQ(bytes[last + 2], 'L');
    EXPECT_EQ(bytes[last + 16], 5);
    // The last byte of the record, 208 + 17, is the high byte of alignment 5.
    EXPECT_EQ(bytes[225], 0);
    // The empty slots in between are all zero.
    EXPECT_TRUE(std::all_of(bytes.begin() + kHeaderSize + kItemSize, bytes.begin() + static_cast<long>(last),
                            [](std::uint8_t b) { return b == 0; }));
}

TEST(MenuFormat, RandomBytesSurviveDecodeAndEncode)
{
    // The seed is fixed, so a failing round comes up again on the next run.
    std::mt19937 random(20240601);
    // Drawn as int because the standard does not allow 8-bit types in this distribution.
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 200; ++round) {
        RecordBytes in{};
        for (auto& b : in) {
            b = static_cast<std::uint8_t>(byte(random));
        }
        EXPECT_EQ(MenuScreenRecord::Decode(in.data()).Encode(), in);

        auto item = Guarded(kItemSize);
        // Offset 20 is not the start of a slot. Any 18 bytes must decode as an item and come back
        // unchanged, whatever they hold.
        MenuItemRecord::Decode(in.data() + 20).Encode(item.data() + kGuard);
        EXPECT_TRUE(std::equal(item.begin() + kGuard, item.end() - kGuard, in.begin() + 20));
        ExpectGuardsIntact(item, kItemSize);

        auto header = Guarded(kHeaderSize);
        MenuHeader::Decode(in.data() + 100).Encode(header.data() + kGuard);
        EXPECT_TRUE(std::equal(header.begin() + kGuard, header.end() - kGuard, in.begin() + 100));
        ExpectGuardsIntact(header, kHeaderSize);
    }
}

// Listing goes by the first key byte and export by the second. A alone passes the first test but
// not the second, and a NUL followed by B does the reverse.
TEST(MenuFormat, ListedAndExportedSlotTests)
{
    MenuItemRecord r;
    EXPECT_FALSE(r.IsListed());
    EXPECT_FALSE(r.IsExported());
    r.textKey = TextKey::FromName("A");
    EXPECT_TRUE(r.IsListed());
    EXPECT_FALSE(r.IsExported());
    r.textKey = TextKey::FromName(std::string("\0B", 2));
    EXPECT_FALSE(r.IsListed());
    EXPECT_TRUE(r.IsExported());
}

TEST(MenuFormat, RecordPositionsUse64BitArithmetic)
{
    EXPECT_EQ(RecordPosition(kDefaultMenuOffset, 0), 2975600u);
    EXPECT_EQ(RecordPosition(kDefaultMenuOffset, 32), 2975600u + 32u * 226u);
    // In 32 bits this sum would wrap round to 7231.
    EXPECT_EQ(RecordPosition(0xFFFFFFFFu, 32), 0xFFFFFFFFull + 7232u);
    // 33 records of 226 bytes.
    EXPECT_EQ(kTableSize, 7458u);
}

TEST(MenuFormat, TypedNumbersKeepTheirLowBits)
{
    // 300 - 256 = 44: a number too large is cut, not limited to 255.
    EXPECT_EQ(Low8(300), 44);
    EXPECT_EQ(Low8(-1), 255);
    EXPECT_EQ(Low8(255), 255);
    EXPECT_EQ(Low16(-1), 65535);
    EXPECT_EQ(Low16(65536), 0);
    // INT32_MIN is 0x80000000, whose lower 16 bits are zero.
    EXPECT_EQ(Low16(INT32_MIN), 0);
}

TEST(MenuFormat, FunctionList)
{
    const auto& names = FunctionNames();
    ASSERT_EQ(names.size(), 54u);
    EXPECT_STREQ(names[0], "000 - (no function)");
    // An entry without a name is just its three-digit number.
    EXPECT_STREQ(names[5], "005");
    EXPECT_STREQ(names[42], "042 - Resume Game (Don't Quit)");
    EXPECT_STREQ(names[53], "053 - Set MP3 Volume Boost");
    for (std::size_t i = 0; i < names.size(); ++i) {
        // One leading zero is enough from 10 on, as long as the list has no more than 100 entries.
        const std::string number = std::string(i < 10 ? "00" : "0") + std::to_string(i);
        EXPECT_EQ(std::string(names[i]).substr(0, 3), number) << "entry " << i;
    }
}

TEST(MenuFormat, AlignmentList)
{
    const auto& names = AlignmentNames();
    // The position in the list is the stored value, so reordering the names would mislabel
    // records: 3 must stay Center.
    ASSERT_EQ(names.size(), 4u);
    EXPECT_STREQ(names[0], "Auto");
    EXPECT_STREQ(names[1], "Left");
    EXPECT_STREQ(names[2], "Right");
    EXPECT_STREQ(names[3], "Center");
}

struct TwoDigitCase {
    std::uint64_t value;
    const char* text;
};

void PrintTo(const TwoDigitCase& c, std::ostream* os)
{
    *os << c.value;
}

class TwoDigitNumberTest : public ::testing::TestWithParam<TwoDigitCase> {};

TEST_P(TwoDigitNumberTest, PadsOnlySingleDigits)
{
    EXPECT_EQ(TwoDigitNumber(GetParam().value), GetParam().text);
}

// Two digits are a minimum, not a limit: 123 and the largest 32-bit value come out whole.
INSTANTIATE_TEST_SUITE_P(MenuFormat, TwoDigitNumberTest,
                         ::testing::Values(TwoDigitCase{0, "00"}, TwoDigitCase{7, "07"}, TwoDigitCase{9, "09"},
                                           TwoDigitCase{10, "10"}, TwoDigitCase{29, "29"}, TwoDigitCase{99, "99"},
                                           TwoDigitCase{123, "123"}, TwoDigitCase{4294967295u, "4294967295"}));

TEST(MenuFormat, MenuListEntry)
{
    MenuHeader h;
    h.textKey = TextKey::FromName("FET_PAU");
    EXPECT_EQ(MenuListEntry(5, h), "05. FET_PAU");
    h.textKey = TextKey::FromName("ABCDEFGH");
    EXPECT_EQ(MenuListEntry(32, h), "32. ABCDEFGH");
    // The entry shows the name up to the first NUL, so CD is left out although the key holds it.
    h.textKey = TextKey::FromName(std::string("AB\0CD", 5));
    EXPECT_EQ(MenuListEntry(0, h), "00. AB");
    // An empty key still leaves the number, the point and the space.
    h.textKey = TextKey{};
    EXPECT_EQ(MenuListEntry(10, h), "10. ");
}

} // namespace
