/*
 * Maps bytes and code points through one table for 0x80..0x9F and by equal value elsewhere, and
 * builds UTF-8 strings byte by byte from that mapping. Both directions use the same table, whose
 * entries are distinct, so a byte turned into its code point and back is unchanged.
 */
#include "base/Windows1252Utf8.h"

#include <array>

namespace qm {
namespace {

// The code points of the bytes 0x80..0x9F.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // The upper bits go into the lead byte and the low six into the second: 0xE9 becomes C3
        // A9.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        // Every character of the table lies in the Basic Multilingual Plane.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace

char32_t Windows1252CodePoint(std::uint8_t byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighTable[static_cast<std::size_t>(byte - 0x80)];
    return byte;
}

bool Windows1252Byte(char32_t codePoint, std::uint8_t& byte)
{
    // Code points 0x80..0x9F are left to the table search: 0x80 has no byte, since its slot holds
    // 0x20AC, while 0x81 is found as itself.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        byte = static_cast<std::uint8_t>(codePoint);
        return true;
    }
    for (std::size_t i = 0; i < kHighTable.size(); ++i) {
        if (kHighTable[i] == codePoint) {
            byte = static_cast<std::uint8_t>(0x80 + i);
            return true;
        }
    }
    return false;
}

std::string Utf8FromWindows1252(std::string_view bytes)
{
    std::string out;
    // Exact for ASCII text only; bytes from 0x80 up take two or three bytes each, and the string
    // grows as needed.
    out.reserve(bytes.size());
    for (const char ch : bytes)
        AppendUtf8(out, Windows1252CodePoint(static_cast<std::uint8_t>(ch)));
    return out;
}

} // namespace qm
