/*
 * Turns the text of a menu patch into a MenuPatch in one forward pass that ends with an exception
 * at the first thing out of place. ReadMenuPatch loads the file within the size limit and hands it
 * to ParseMenuPatch, which takes lines from one PatchLines object: the format line, the two
 * numbers, then blocks until the text ends. PatchLines keeps the position and the line number, and
 * a refusal names the line last taken, so a line must be checked before the next one is taken.
 */
#include "patches/MenuPatchReader.h"

#include "base/IntegerConversion.h"
#include "base/Utf8.h"
#include "patches/MenuChanges.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

namespace qm {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kFormatName = "Quillmark menu patch ";
constexpr std::size_t kRecordDigits = 2 * kRecordSize; // 452
// How much of a refused line a message quotes.
constexpr std::size_t kQuotedLength = 40;

// A text shorter than the prefix is no match, because substr stops at the end of the text.
[[nodiscard]] bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// A refused line as a message shows it: in quotes, its start only when it is
// long, control characters as \xNN.
[[nodiscard]] std::string Found(std::string_view line)
{
    if (line.empty())
        return "an empty line";
    // The cut is made before OneLine lengthens control bytes to \xNN, so no escape is split,
    // though the quote may then show more than 40 characters.
    const std::size_t length = Utf8CharacterStart(line, std::min(line.size(), kQuotedLength));
    std::string shown = OneLine(std::string(line.substr(0, length)));
    if (length < line.size())
        shown += "...";
    return "\"" + shown + "\"";
}

// Gives -1 for a character that is no hexadecimal digit; BlockRecord tests for it on every digit
// before it computes a byte.
[[nodiscard]] int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The lines of the text, one at a time, each checked for its length and its
// encoding as it is taken.
class PatchLines {
public:
    explicit PatchLines(std::string_view text) : text_(text) {}

    // The next line without its line end, or nullopt at the end of the text.
    [[nodiscard]] std::optional<std::string_view> Next()
    {
        // A line end at the very end of the text starts no further line: "a\n" gives "a" and then
        // nullopt.
        if (position_ >= text_.size())
            return std::nullopt;
        ++number_;
        const std::size_t end = text_.find('\n', position_);
        std::string_view line = text_.substr(position_, end == std::string_view::npos ? end : end - position_);
        position_ = end == std::string_view::npos ? text_.size() : end + 1;
        // A CR is dropped just where an LF followed it. One that ends a last line without LF
        // stays, and is refused below unless the line is a comment.
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Said before the length, which text without LF soon passes. In a
        // comment a CR is text; the first line is never a comment.
        const bool comment = number_ > 1 && !line.empty() && line.front() == '#';
        if (!comment && line.find('\r') != std::string_view::npos)
            Fail("lines end in CR only; the lines of a menu patch end in LF or in CR LF.");
        // Tested before length and encoding, so a first line with a NUL is refused for that reason
        // even when it is also too long.
        if (number_ == 1 && line.find('\0') != std::string_view::npos)
            Fail("a NUL byte in column " + ToDecimal(std::uint64_t{line.find('\0') + 1}) +
                 "; a menu patch is text, and its first line is \"" + std::string(kPatchFirstLine) + "\".");
        // The CR of a CR LF is already off and does not count. This check and the next hold for
        // comments too, since NextData takes its lines from here.
        if (line.size() > kMaxPatchLine)
            Fail("the line is " + ToDecimal(std::uint64_t{line.size()}) +
                 " bytes long; a line of a patch has at most " + ToDecimal(std::uint64_t{kMaxPatchLine}) + ".");
        if (!IsUtf8(line))
            Fail("the line is not UTF-8 text.");
        return line;
    }

    // The next line that is not a comment: not empty and not beginning with '#'.
    [[nodiscard]] std::optional<std::string_view> NextData()
    {
        for (;;) {
            // A line holding just a space is not empty, so it is returned as data and the caller
            // refuses it.
            const std::optional<std::string_view> line = Next();
            if (!line || (!line->empty() && line->front() != '#'))
                return line;
        }
    }

    // Refuses the line last taken.
    [[noreturn]] void Fail(const std::string& message) const { throw PatchFormatError(number_, message); }
    // Refuses the end of the text, where something else was expected.
    [[noreturn]] void FailAtEnd(const std::string& expected) const
    {
        throw PatchFormatError(number_ + 1, "the patch ends here; expected " + expected + ".");
    }

private:
    // A view, not a copy: the text must outlive this object and every line taken from it.
    std::string_view text_;
    std::size_t position_ = 0;
    // Lines taken so far, which is also the number of the current line; 0 until the first is
    // taken.
    std::size_t number_ = 0;
};

// The decimal number after "keyword " on line, at most max.
[[nodiscard]] std::uint64_t KeywordNumber(const PatchLines& lines, std::string_view line, std::string_view keyword,
                                          const std::string& expected, const std::string& what, std::uint64_t max)
{
    // The size comparison must precede the index, which would lie past the end for a line that is
    // the bare keyword. "menu7" fails on the missing space.
    if (!StartsWith(line, keyword) || line.size() == keyword.size() || line[keyword.size()] != ' ')
        lines.Fail("expected " + expected + ", found " + Found(line) + ".");
    const std::string_view digits = line.substr(keyword.size() + 1);
    // Does not return, because Fail throws; the code after each call relies on that.
    const auto notDecimal = [&] {
        lines.Fail("the " + what + " " + Found(digits) +
                   " is not a decimal number: digits only, without sign, spaces or leading zero.");
    };
    // "0" is accepted, "07" is not.
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0'))
        notDecimal();
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            notDecimal();
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, so value cannot wrap. With max 4294967295 and value 429496729,
        // a next digit 5 passes, since (max - 5) / 10 is 429496729, but 6 gives 429496728 and is
        // refused. max must be at least 9, or the subtraction would wrap.
        if (value > (max - digit) / 10)
            lines.Fail("the " + what + " " + Found(digits) + " is too large; it is at most " + ToDecimal(max) + ".");
        value = value * 10 + digit;
    }
    return value;
}

// The record of the "- " (before) or "+ " (after) line of the block of menu.
[[nodiscard]] RecordBytes BlockRecord(PatchLines& lines, char sign, int menu)
{
    const std::string which = std::string("\"") + sign + " \" and the " + ToDecimal(std::uint64_t{kRecordDigits}) +
                              " hexadecimal digits of menu " + ToDecimal(menu) +
                              (sign == '-' ? " before the patch" : " after the patch");
    const std::optional<std::string_view> line = lines.NextData();
    if (!line)
        lines.FailAtEnd(which);
    // The length is tested first, so that both characters exist when they are read.
    if (line->size() < 2 || (*line)[0] != sign || (*line)[1] != ' ')
        lines.Fail("expected " + which + ", found " + Found(*line) + ".");
    const std::string_view digits = line->substr(2);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // The digits start in column 3, hence i + 3. Running before the count, this reports a
        // space after the 452 digits as column 455 rather than as a wrong number of digits.
        if (HexValue(digits[i]) < 0)
            lines.Fail("column " + ToDecimal(std::uint64_t{i + 3}) +
                       " holds no hexadecimal digit; expected only the digits 0-9, a-f or A-F after \"" + sign +
                       " \".");
    }
    if (digits.size() != kRecordDigits)
        lines.Fail("expected " + ToDecimal(std::uint64_t{kRecordDigits}) + " hexadecimal digits (the " +
                   ToDecimal(std::uint64_t{kRecordSize}) + " bytes of a record) after \"" + sign + " \", found " +
                   ToDecimal(std::uint64_t{digits.size()}) + ".");
    RecordBytes record{};
    // The high digit comes first: "1f" gives 1 * 16 + 15 = 31. The checks above guarantee that
    // both digits exist and are valid.
    for (std::size_t i = 0; i < record.size(); ++i)
        record[i] = static_cast<std::uint8_t>(HexValue(digits[2 * i]) * 16 + HexValue(digits[2 * i + 1]));
    return record;
}

} // namespace

PatchFormatError::PatchFormatError(std::size_t line, const std::string& message)
    : std::runtime_error(line == 0 ? message : "line " + ToDecimal(std::uint64_t{line}) + ": " + message), line_(line)
{}

MenuPatch ParseMenuPatch(std::string_view text)
{
    // Tested here as well as in ReadMenuPatch, because a caller may pass text that came from no
    // file.
    if (text.size() > kMaxPatchSize)
        throw PatchFormatError(0, "the patch is " + ToDecimal(std::uint64_t{text.size()}) +
                                      " bytes long; a menu patch has at most " +
                                      ToDecimal(std::uint64_t{kMaxPatchSize}) + " bytes (1 MiB).");
    PatchLines lines(text);
    const std::string firstLine = std::string("\"") + kPatchFirstLine + "\"";
    const std::optional<std::string_view> first = lines.Next();
    if (!first)
        throw PatchFormatError(1, "the file is empty; a menu patch begins with the line " + firstLine + ".");
    // The mark is valid UTF-8 and gets through Next; without this test the message would quote a
    // first line that looks right, as the mark is invisible.
    if (StartsWith(*first, kByteOrderMark))
        lines.Fail("the file begins with a byte order mark (EF BB BF); a menu patch begins with " + firstLine +
                   " itself.");
    if (*first != kPatchFirstLine) {
        // "Quillmark menu patch 2" is reported as version "2"; a trailing space after the 1 also
        // lands here, and the quotes make it visible.
        if (StartsWith(*first, kFormatName))
            lines.Fail("this is version " + Found(first->substr(kFormatName.size())) +
                       " of the menu patch format; this program reads version 1.");
        lines.Fail("expected " + firstLine + ", found " + Found(*first) + ".");
    }

    MenuPatch patch;
    const std::string sizeLine = "\"executable-size N\" (the size of the executable in bytes)";
    std::optional<std::string_view> line = lines.NextData();
    if (!line)
        lines.FailAtEnd(sizeLine);
    patch.executableSize = KeywordNumber(lines, *line, "executable-size", sizeLine, "executable size",
                                         std::numeric_limits<std::uint64_t>::max());

    const std::string offsetLine = "\"table-offset N\" (the file offset of the menu table)";
    line = lines.NextData();
    if (!line)
        lines.FailAtEnd(offsetLine);
    // The cast loses nothing, since KeywordNumber refuses anything above 0xFFFFFFFF.
    patch.tableOffset = static_cast<std::uint32_t>(
        KeywordNumber(lines, *line, "table-offset", offsetLine, "table offset", std::uint64_t{0xFFFFFFFFu}));
    // The position of the record after the last is the end of the table. It is kept in 64 bits, so
    // an offset near the 32-bit limit does not wrap; a table ending exactly at the end of the
    // executable is accepted.
    const std::uint64_t tableEnd = RecordPosition(patch.tableOffset, kMenuCount);
    if (tableEnd > patch.executableSize)
        lines.Fail("a menu table at offset " + ToDecimal(std::uint64_t{patch.tableOffset}) + " ends at byte " +
                   ToDecimal(tableEnd) + ", beyond the end of an executable of " + ToDecimal(patch.executableSize) +
                   " bytes.");

    const std::string menuLine = "\"menu N\" (a menu from 0 to " + ToDecimal(kLastMenu) + ")";
    // The text may end here, between blocks; inside a block BlockRecord refuses the end.
    while ((line = lines.NextData())) {
        if (patch.blocks.size() == static_cast<std::size_t>(kMenuCount))
            lines.Fail("a block more than the table's " + ToDecimal(kMenuCount) + " menus.");
        // The limit is wider than the menu range so that "menu 40" reaches the next check, whose
        // message names the valid numbers. That check also makes the cast to int lossless.
        const std::uint64_t number = KeywordNumber(lines, *line, "menu", menuLine, "menu number", 0xFFFFFFFFu);
        if (number > static_cast<std::uint64_t>(kLastMenu))
            lines.Fail("there is no menu " + ToDecimal(number) + "; the menus are numbered 0 to " +
                       ToDecimal(kLastMenu) + ".");
        const auto menu = static_cast<int>(number);
        // Comparing with the last block is enough, as the blocks so far are increasing. Menus 7,
        // 9, 7 are therefore refused for their order, not as a second block of 7.
        if (!patch.blocks.empty() && menu <= patch.blocks.back().menu) {
            const int last = patch.blocks.back().menu;
            lines.Fail(menu == last ? "a second block of menu " + ToDecimal(menu) + "; each menu has at most one."
                                    : "menu " + ToDecimal(menu) + " comes after menu " + ToDecimal(last) +
                                          "; the blocks must be in increasing menu order.");
        }
        PatchBlock block;
        block.menu = menu;
        // Each call takes the next data line, so these two statements must stay in the order of
        // the file.
        block.before = BlockRecord(lines, '-', menu);
        block.after = BlockRecord(lines, '+', menu);
        if (block.before == block.after)
            lines.Fail("the block of menu " + ToDecimal(menu) +
                       " changes nothing: its \"-\" and \"+\" records are the same.");
        patch.blocks.push_back(block);
    }
    // A patch without blocks, which MakeMenuPatch gives for equal tables, is not accepted in text
    // form.
    if (patch.blocks.empty())
        lines.FailAtEnd(menuLine + ": a patch changes at least one menu");
    return patch;
}

MenuPatch ReadMenuPatch(FileSystem& fs, const std::string& path)
{
    const std::unique_ptr<BinaryFile> file = fs.Open(path, OpenMode::ReadShared);
    const auto tooLarge = [](std::uint64_t size) {
        return PatchFormatError(0, "the file is " + ToDecimal(size) + " bytes long; a menu patch has at most " +
                                       ToDecimal(std::uint64_t{kMaxPatchSize}) + " bytes (1 MiB).");
    };
    const std::uint64_t size = file->Size();
    if (size > kMaxPatchSize)
        throw tooLarge(size);
    // One byte more than the limit tells a file that grew past it while it was read.
    std::string text(kMaxPatchSize + 1, '\0');
    // Cuts the buffer to the bytes really read; otherwise its zero filling would be parsed as
    // text.
    text.resize(file->ReadAt(0, text.data(), text.size()));
    if (text.size() > kMaxPatchSize)
        throw tooLarge(text.size());
    // The result holds numbers and byte arrays, no views, so text may be destroyed on return.
    return ParseMenuPatch(text);
}

} // namespace qm
