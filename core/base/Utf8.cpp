/*
 * Decodes and checks UTF-8 through NextCodePoint, which IsUtf8 repeats until the text ends or a
 * sequence is refused. Utf8CharacterStart decodes nothing and only steps back over continuation
 * bytes.
 */
#include "base/Utf8.h"

namespace qm {

bool NextCodePoint(std::string_view text, std::size_t& i, char32_t& codePoint)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        codePoint = lead;
        ++i;
        return true;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1Fu;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0Fu;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07u;
        least = 0x10000;
    } else {
        return false;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (text.size() - i < length)
        return false;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if (!IsUtf8Continuation(next))
            return false;
        // Each continuation byte adds six bits: E2 82 AC builds 0x2, then 0x82, then 0x20AC.
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    // Needs the finished value: C0 80 has valid bit patterns but decodes to 0, below the least of
    // 0x80 for two bytes.
    if (codePoint < least || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return false;
    // On failure i has not moved, but codePoint may already hold a partial value.
    i += length;
    return true;
}

std::size_t Utf8CharacterStart(std::string_view text, std::size_t at)
{
    while (at > 0 && at < text.size() && IsUtf8Continuation(static_cast<unsigned char>(text[at])))
        --at;
    return at;
}

bool IsUtf8(std::string_view text)
{
    std::size_t i = 0;
    char32_t codePoint = 0;
    while (i < text.size()) {
        if (!NextCodePoint(text, i, codePoint))
            return false;
    }
    return true;
}

} // namespace qm
