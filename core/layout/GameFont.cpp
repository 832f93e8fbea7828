#include "layout/GameFont.h"

#include "format/GxtTextTable.h"

#include <array>

namespace qm {
namespace {

constexpr int kFirstCode = 32;

// The width of each character at scale 1, by its index: its code - 32, in
// the heading font after the remapping below.
constexpr std::array<std::uint8_t, 210> kWidths = {
    15, 7,  31, 25, 20, 23, 21, 7,  11, 10, 26, 14, 6,  12, 6,  26, // 0
    20, 7,  20, 20, 21, 20, 20, 19, 21, 20, 8,  30, 24, 30, 24, 19, // 16
    20, 22, 22, 21, 22, 18, 18, 22, 22, 9,  14, 21, 18, 27, 21, 24, // 32
    22, 22, 23, 20, 19, 23, 22, 31, 23, 23, 21, 25, 13, 30, 10, 19, // 48
    10, 17, 17, 16, 17, 17, 11, 17, 17, 7,  7,  18, 7,  25, 17, 17, // 64
    17, 17, 11, 17, 11, 17, 18, 25, 19, 18, 17, 28, 26, 20, 15, 15, // 80
    20, 20, 20, 20, 29, 22, 19, 19, 19, 19, 9,  9,  9,  9,  23, 23, // 96
    23, 23, 24, 24, 24, 24, 20, 19, 17, 17, 17, 30, 16, 17, 17, 17, // 112
    17, 11, 11, 15, 12, 17, 17, 17, 17, 17, 17, 17, 17, 19, 20, 20, // 128
    20, 18, 19, 19, 21, 19, 19, 19, 19, 19, 16, 19, 19, 19, 20, 19, // 144
    16, 19, 19, 9,  19, 20, 14, 29, 19, 19, 19, 19, 19, 19, 21, 19, // 160
    20, 32, 20, 19, 19, 19, 19, 19, 19, 29, 19, 19, 19, 19, 19, 9,  // 176
    9,  9,  9,  19, 19, 19, 19, 19, 19, 19, 19, 19, 21, 21, 10, 9,  // 192
    10, 20,                                                         // 208
};

// The heading font's glyph for the index i of the standard font's order.
[[nodiscard]] int HeadingIndex(int i)
{
    if (i == 1)
        return 208;
    if (i == 4)
        return 93;
    if (i == 7)
        return 206;
    if (i == 8 || i == 9)
        return i + 86;
    if (i == 14)
        return 207;
    if (i >= 16 && i <= 26) // digits and ':'
        return i + 128;
    if (i >= 33 && i <= 58) // A..Z
        return i + 122;
    if (i >= 65 && i <= 90) // a..z: the glyphs of A..Z
        return i + 90;
    if (i >= 96 && i <= 118)
        return i + 85;
    if (i >= 119 && i <= 140) // the small accented letters: the glyphs of the capitals
        return i + 62;
    if (i == 141 || i == 142)
        return 204;
    if (i == 143)
        return 205;
    return i;
}

} // namespace

int CodeWidth(GameFace face, std::uint8_t code)
{
    if (code < kFirstCode)
        return 0;
    int index = code - kFirstCode;
    if (face == GameFace::Heading)
        index = HeadingIndex(index);
    const auto last = static_cast<int>(kWidths.size()) - 1;
    return kWidths[static_cast<std::size_t>(index < last ? index : last)];
}

int CharacterWidth(GameFace face, char character)
{
    return CodeWidth(face, GameCharCode(static_cast<std::uint8_t>(character)));
}

char DrawnCharacter(GameFace face, char character)
{
    if (face != GameFace::Heading)
        return character;
    const auto byte = static_cast<std::uint8_t>(character);
    if (byte >= 'a' && byte <= 'z')
        return static_cast<char>(byte - ('a' - 'A'));
    // Windows-1252's small accented letters lie 0x20 above their capitals; 0xF7 is the division sign.
    if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7)
        return static_cast<char>(byte - 0x20);
    return character;
}

std::string WithoutTokens(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '~') {
            const std::size_t end = text.find('~', i + 1);
            if (end != std::string::npos) {
                i = end + 1;
                continue;
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

} // namespace qm
