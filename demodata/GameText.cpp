/*
 * Turns UTF-8 text into single bytes and from those into the game's 16-bit units. NextCodePoint
 * reads one character per call and moves the caller's index on, Windows1252FromUtf8 loops over it,
 * and GameUnitsFromUtf8 starts from that result and searches GameCharMap backwards for bytes from
 * 0x80 up. Text that fails a check at any step ends in std::invalid_argument, so no partial result
 * is returned.
 */
#include "GameText.h"

#include "format/GxtTextTable.h"

#include <stdexcept>

namespace qm::demo {

namespace {

// Decodes one UTF-8 sequence starting at text[i]; advances i.
char32_t NextCodePoint(std::string_view text, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        length = 1;
        cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else {
        // Leads from 0xF0 up and stray continuation bytes (0x80 to 0xBF) end here.
        throw std::invalid_argument("demo text is not UTF-8 or not Latin");
    }
    if (i + static_cast<std::size_t>(length) > text.size())
        throw std::invalid_argument("demo text ends inside a UTF-8 sequence");
    for (int k = 1; k < length; ++k) {
        if ((byte(i + static_cast<std::size_t>(k)) & 0xC0) != 0x80)
            throw std::invalid_argument("demo text is not UTF-8");
        // Each continuation byte adds six bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (byte(i + static_cast<std::size_t>(k)) & 0x3F);
    }
    i += static_cast<std::size_t>(length);
    return cp;
}

} // namespace

std::string Windows1252FromUtf8(std::string_view utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextCodePoint(utf8, i);
        // Windows-1252 and Unicode differ from 0x80 to 0x9F; from 0xA0 to 0xFF the code point is
        // the byte.
        if (cp >= 0x80 && (cp < 0xA0 || cp > 0xFF))
            throw std::invalid_argument("demo text holds a character outside Latin-1");
        out.push_back(static_cast<char>(static_cast<unsigned char>(cp)));
    }
    return out;
}

TextUnits GameUnitsFromUtf8(std::string_view utf8)
{
    TextUnits units;
    for (const char c : Windows1252FromUtf8(utf8)) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte < 0x80) {
            units.push_back(byte);
            continue;
        }
        // The game code whose letter this is.
        std::uint16_t code = 0;
        // The lowest matching code wins, and 0 can mean "not found" because candidates start at
        // 0x80.
        for (std::uint16_t candidate = 0x80; candidate <= 0xB1; ++candidate) {
            if (GameCharMap(static_cast<std::uint8_t>(candidate)) == byte) {
                code = candidate;
                break;
            }
        }
        if (code == 0)
            throw std::invalid_argument("demo text holds a letter the game cannot show");
        units.push_back(code);
    }
    return units;
}

} // namespace qm::demo
