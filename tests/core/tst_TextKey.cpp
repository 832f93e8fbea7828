#include "base/TextKey.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qm::TextKey;

// Takes a std::string so that callers can pass a length and keep bytes that follow a NUL.
TextKey Raw(const std::string& bytes)
{
    return TextKey::FromName(bytes);
}

TEST(TextKey, FromNamePadsWithNulsAndCutsAtEight)
{
    const TextKey shortKey = TextKey::FromName("FEH_STA");
    EXPECT_EQ(shortKey.bytes, (std::array<std::uint8_t, 8>{'F', 'E', 'H', '_', 'S', 'T', 'A', 0}));
    const TextKey longKey = TextKey::FromName("ABCDEFGHIJ");
    EXPECT_EQ(longKey.bytes, (std::array<std::uint8_t, 8>{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}));
    EXPECT_EQ(TextKey::FromName("").bytes, (std::array<std::uint8_t, 8>{}));
}

TEST(TextKey, NameEndsAtTheFirstNul)
{
    EXPECT_EQ(TextKey::FromName("FEM_MM").Name(), "FEM_MM");
    EXPECT_EQ(TextKey::FromName("ABCDEFGH").Name(), "ABCDEFGH");
    // The length 5 matters: without it the string would end at the NUL and CD would never reach
    // the key.
    EXPECT_EQ(Raw(std::string("AB\0CD", 5)).Name(), "AB");
    EXPECT_EQ(Raw(std::string("\0XYZ", 4)).Name(), "");
    EXPECT_EQ(TextKey::FromName(" LEAD").Name(), " LEAD");
}

TEST(TextKey, FromBytesTakesAllEightBytes)
{
    // Two bytes too many, so reading past the eighth would show.
    const std::uint8_t data[10] = {'K', 0, 0xFF, 'x', 1, 2, 3, 4, 'N', 'O'};
    const TextKey key = TextKey::FromBytes(data);
    EXPECT_EQ(key.bytes, (std::array<std::uint8_t, 8>{'K', 0, 0xFF, 'x', 1, 2, 3, 4}));
    EXPECT_EQ(key.Name(), "K");
}

TEST(TextKey, BytesAfterTheNulMakeKeysDifferent)
{
    const TextKey a = Raw(std::string("AB\0C", 4));
    const TextKey b = Raw(std::string("AB\0D", 4));
    const TextKey c = Raw("AB");
    EXPECT_EQ(a.Name(), b.Name());
    EXPECT_NE(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(a, Raw(std::string("AB\0C", 4)));
}

} // namespace
