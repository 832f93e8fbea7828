/*
 * Converts between Windows-1252 bytes and QString by asking the functions of Windows1252Utf8.h
 * about each character, so no table is kept here. Decoding gives one UTF-16 unit per byte.
 */
#include "Windows1252QString.h"

#include "base/Windows1252Utf8.h"

#include <cstdint>

namespace qm {

QString FromWindows1252(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char ch : bytes)
        text.append(QChar(static_cast<char16_t>(Windows1252CodePoint(static_cast<std::uint8_t>(ch)))));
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
        std::uint8_t byte = 0;
        // byte is used only when Windows1252Byte returns true. A surrogate without its partner is
        // passed to it as a single unit.
        bytes.push_back(Windows1252Byte(c.unicode(), byte) ? static_cast<char>(byte) : '?');
    }
    return bytes;
}

} // namespace qm
