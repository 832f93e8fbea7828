#include "format/IniFile.h"

#include <optional>
#include <utility>

namespace qm {
namespace {

// A UTF-8 byte-order mark at the very start of the text is no part of its first line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Where the first line begins.
std::size_t FirstLineStart(std::string_view text)
{
    return text.substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
}

// One line of the text: [begin, end) is its content, [end, next) its line end.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;
};

// The line that begins at begin, which lies inside the text.
Line LineAt(std::string_view text, std::size_t begin)
{
    std::size_t end = text.find_first_of("\r\n", begin);
    if (end == std::string_view::npos)
        end = text.size();
    std::size_t next = end;
    if (next < text.size()) {
        if (text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n')
            next += 2;
        else
            next += 1;
    }
    return {begin, end, next};
}

enum class LineKind { Blank, Comment, Section, Key, Other };

struct ParsedLine {
    LineKind kind = LineKind::Blank;
    std::string_view name;      // section name or key, without surrounding blanks
    std::size_t valueStart = 0; // Key: offset of the first character after '=' within the line
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    a = Trim(a);
    b = Trim(b);
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    }
    return true;
}

ParsedLine Parse(std::string_view content)
{
    ParsedLine parsed;
    const std::string_view trimmed = Trim(content);
    if (trimmed.empty())
        return parsed;
    if (trimmed.front() == ';') {
        parsed.kind = LineKind::Comment;
    } else if (trimmed.front() == '[') {
        parsed.kind = LineKind::Section;
        std::string_view name = trimmed.substr(1);
        name = name.substr(0, name.find(']'));
        parsed.name = Trim(name);
    } else if (const std::size_t equals = content.find('='); equals != std::string_view::npos) {
        parsed.kind = LineKind::Key;
        parsed.name = Trim(content.substr(0, equals));
        parsed.valueStart = equals + 1;
    } else {
        parsed.kind = LineKind::Other;
    }
    return parsed;
}

// Where a key is, or where it would go.
struct Location {
    bool sectionFound = false;
    std::optional<Line> key; // the key's line
    Line insertAfter;        // a new key goes after this line of the section
};

// One pass over the lines, each taken as a range of the text: the time is
// linear in the text's length and the memory does not grow with it.
Location Find(std::string_view text, std::string_view section, std::string_view key)
{
    Location location;
    for (std::size_t begin = FirstLineStart(text); begin < text.size();) {
        const Line line = LineAt(text, begin);
        begin = line.next;
        const ParsedLine parsed = Parse(text.substr(line.begin, line.end - line.begin));
        if (!location.sectionFound) {
            if (parsed.kind == LineKind::Section && SameName(parsed.name, section)) {
                location.sectionFound = true;
                location.insertAfter = line;
            }
            continue;
        }
        if (parsed.kind == LineKind::Section)
            break; // the first section of that name is the one that counts
        if (parsed.kind == LineKind::Key && SameName(parsed.name, key)) {
            location.key = line;
            break;
        }
        // Blank lines and comments at the end of a section stay in front of the next one.
        if (parsed.kind == LineKind::Key || parsed.kind == LineKind::Other)
            location.insertAfter = line;
    }
    return location;
}

// The value as read: without surrounding blanks and without one pair of
// matching quotes around it.
std::string DecodeValue(std::string_view raw)
{
    std::string_view value = Trim(raw);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

// The value as written, so that it reads back unchanged. A value cannot span
// lines: it ends at its first line break.
std::string EncodeValue(std::string_view value)
{
    value = value.substr(0, value.find_first_of("\r\n"));
    const bool blankAtEnds = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()));
    const bool quoted =
        value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    if (blankAtEnds || quoted)
        return "\"" + std::string(value) + "\"";
    return std::string(value);
}

// The file's own line end, taken from its first line; a file without one
// gets the platform's.
std::string LineEnd(const std::string& text)
{
    const std::size_t first = text.find_first_of("\r\n");
    if (first == std::string::npos) {
#ifdef _WIN32
        return "\r\n";
#else
        return "\n";
#endif
    }
    if (text[first] == '\n')
        return "\n";
    return first + 1 < text.size() && text[first + 1] == '\n' ? "\r\n" : "\r";
}

} // namespace

IniFile::IniFile(std::string text) : text_(std::move(text)) {}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const
{
    const Location location = Find(text_, section, key);
    if (!location.key)
        return std::nullopt;
    const Line& line = *location.key;
    const std::string_view content(text_.data() + line.begin, line.end - line.begin);
    return DecodeValue(content.substr(Parse(content).valueStart));
}

bool IniFile::Has(std::string_view section, std::string_view key) const
{
    return Find(text_, section, key).key.has_value();
}

std::string IniFile::Read(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    return Value(section, key).value_or(std::string(defaultValue));
}

void IniFile::Write(std::string_view section, std::string_view key, std::string_view value)
{
    const Location location = Find(text_, section, key);
    const std::string encoded = EncodeValue(value);

    if (location.key) {
        // Keep the key's spelling, the blanks around '=' and the line end.
        const Line& line = *location.key;
        const std::string_view content(text_.data() + line.begin, line.end - line.begin);
        std::size_t valueStart = line.begin + Parse(content).valueStart;
        while (valueStart < line.end && IsBlank(text_[valueStart]))
            ++valueStart;
        text_.replace(valueStart, line.end - valueStart, encoded);
        return;
    }

    const std::string lineEnd = LineEnd(text_);
    const std::string keyLine = std::string(key) + "=" + encoded + lineEnd;
    if (location.sectionFound) {
        const Line& after = location.insertAfter;
        // Only the very last line of the text can lack a line end.
        const std::string insert = after.next == after.end ? lineEnd + keyLine : keyLine;
        text_.insert(after.next, insert);
        return;
    }

    // A text that holds nothing but a byte-order mark keeps it in front of the new section.
    const bool hasLines = text_.size() > FirstLineStart(text_);
    if (hasLines && text_.back() != '\n' && text_.back() != '\r')
        text_ += lineEnd;
    text_ += "[" + std::string(section) + "]" + lineEnd + keyLine;
}

} // namespace qm
