/*
 * Converts between Windows-1252 bytes and QString text. Both directions read the same 32-entry
 * table, by index when decoding and by search when encoding, so a changed entry alters both alike.
 * ASCII and 0xA0..0xFF keep their value either way.
 */
#include "Windows1252.h"

#include <array>
#include <cstdint>

namespace qm {
namespace {

// Unicode code points of the bytes 0x80..0x9F.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

[[nodiscard]] char EncodeChar(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // The position found gives the byte: U+2122 stands at index 25, so the result is 0x80 + 25 =
    // 0x99. U+0080 is not in the table and ends as '?', as does a lone surrogate.
    for (std::size_t i = 0; i < kHighTable.size(); ++i) {
        if (kHighTable[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

QString FromWindows1252(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char ch : bytes) {
        // char may be signed; without the cast, byte 0x80 could compare as -128 and miss the
        // table.
        const auto b = static_cast<std::uint8_t>(ch);
        if (b >= 0x80 && b <= 0x9F)
            text.append(QChar(kHighTable[b - 0x80]));
        else
            text.append(QChar(static_cast<char16_t>(b)));
    }
    return text;
}

std::string ToWindows1252(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            bytes.push_back('?'); // one character outside the BMP, one '?'
            ++i;
            continue;
        }
        bytes.push_back(EncodeChar(c.unicode()));
    }
    return bytes;
}

} // namespace qm
