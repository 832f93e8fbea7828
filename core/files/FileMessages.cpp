/*
 * Builds the shared wording of file errors, so that callers can join the pieces into whole
 * sentences.
 */
#include "files/FileMessages.h"

namespace qm {

std::string Bytes(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

std::string Quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

std::string PositionOf(std::uint64_t position, const std::string& path)
{
    return "position " + std::to_string(position) + " of " + Quoted(path);
}

std::string WrittenByAnother(const std::string& path, std::chrono::milliseconds wait)
{
    // The cast drops fractions: 1500 ms reads as "a second", and 999 ms adds no waiting time to
    // the message.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait).count();
    std::string text = "Cannot write " + Quoted(path) + ": another program is writing it right now";
    if (seconds == 1)
        text += ", and has not finished within a second";
    else if (seconds > 1)
        text += ", and has not finished within " + std::to_string(seconds) + " seconds";
    return text + ".";
}

std::string AsSentenceEnd(std::string text)
{
    // Removes the trailing characters in whatever order they come, so ".\r\n" goes completely.
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == '.' || text.back() == ' '))
        text.pop_back();
    // Plain ASCII ranges keep the result independent of the locale and leave UTF-8 bytes alone.
    if (text.size() > 1 && text[0] >= 'A' && text[0] <= 'Z' && text[1] >= 'a' && text[1] <= 'z')
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

} // namespace qm
