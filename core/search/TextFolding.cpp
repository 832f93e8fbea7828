/*
 * Folds Windows-1252 text for searching through a table of 256 entries built at compile time.
 * Stored text goes through FoldedByte or AppendFolded, while a UTF-8 query is first converted to
 * Windows-1252 bytes in FoldedWords and then uses the same table, so both sides fold alike and can
 * be compared byte for byte.
 */
#include "search/TextFolding.h"

#include "base/Utf8.h"
#include "base/Windows1252Utf8.h"

#include <array>

namespace qm {
namespace {

// Every byte once, for the folds of one character that are a byte itself.
constexpr std::array<char, 256> kBytes = [] {
    std::array<char, 256> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i);
    return bytes;
}();

[[nodiscard]] constexpr std::string_view Byte(char c)
{
    // The view points into kBytes, which lasts as long as the program; a view of the parameter c
    // would dangle. The cast keeps bytes from 0x80 up from becoming negative indexes where char is
    // signed.
    return {&kBytes[static_cast<unsigned char>(c)], 1};
}

// Both ends are inclusive, so a single byte has first equal to last.
struct FoldRange {
    std::uint8_t first;
    std::uint8_t last;
    std::string_view folded;
};

// The bytes that do not fold to themselves, apart from A-Z.
constexpr FoldRange kFolds[] = {
    {0x00, 0x1F, " "},  {0x7F, 0x7F, " "},  {0x81, 0x81, " "},   {0x8D, 0x8D, " "},  {0x8F, 0x90, " "},
    {0x9D, 0x9D, " "},  {0xA0, 0xA0, " "},  {0x82, 0x82, "'"},   {0x91, 0x92, "'"},  {0x84, 0x84, "\""},
    {0x93, 0x94, "\""}, {0x96, 0x97, "-"},  {0x85, 0x85, "..."}, {0x83, 0x83, "f"},  {0x8A, 0x8A, "s"},
    {0x9A, 0x9A, "s"},  {0x8C, 0x8C, "oe"}, {0x9C, 0x9C, "oe"},  {0x8E, 0x8E, "z"},  {0x9E, 0x9E, "z"},
    {0x9F, 0x9F, "y"},  {0xC0, 0xC5, "a"},  {0xE0, 0xE5, "a"},   {0xC6, 0xC6, "ae"}, {0xE6, 0xE6, "ae"},
    {0xC7, 0xC7, "c"},  {0xE7, 0xE7, "c"},  {0xC8, 0xCB, "e"},   {0xE8, 0xEB, "e"},  {0xCC, 0xCF, "i"},
    {0xEC, 0xEF, "i"},  {0xD0, 0xD0, "d"},  {0xF0, 0xF0, "d"},   {0xD1, 0xD1, "n"},  {0xF1, 0xF1, "n"},
    {0xD2, 0xD6, "o"},  {0xF2, 0xF6, "o"},  {0xD8, 0xD8, "o"},   {0xF8, 0xF8, "o"},  {0xD9, 0xDC, "u"},
    {0xF9, 0xFC, "u"},  {0xDD, 0xDD, "y"},  {0xFD, 0xFD, "y"},   {0xFF, 0xFF, "y"},  {0xDE, 0xDE, "th"},
    {0xFE, 0xFE, "th"}, {0xDF, 0xDF, "ss"},
};

// Filled in layers, later ones overwriting earlier ones: each byte as itself, then A-Z as a-z,
// then the ranges of kFolds.
constexpr std::array<std::string_view, 256> kFolded = [] {
    std::array<std::string_view, 256> folded{};
    for (std::size_t i = 0; i < folded.size(); ++i)
        folded[i] = Byte(static_cast<char>(i));
    for (char c = 'A'; c <= 'Z'; ++c)
        folded[static_cast<unsigned char>(c)] = Byte(static_cast<char>(c - 'A' + 'a'));
    for (const FoldRange& range : kFolds) {
        // The counter is wider than a byte because a range may end at 0xFF, where a std::uint8_t
        // would wrap to 0 and never leave the loop.
        for (std::size_t b = range.first; b <= range.last; ++b)
            folded[b] = range.folded;
    }
    return folded;
}();

} // namespace

std::string_view FoldedByte(std::uint8_t byte)
{
    return kFolded[byte];
}

void AppendFolded(std::string& out, std::string_view windows1252)
{
    for (const char c : windows1252)
        out += kFolded[static_cast<unsigned char>(c)];
}

std::optional<std::vector<std::string>> FoldedWords(std::string_view utf8Query)
{
    std::string folded;
    for (std::size_t i = 0; i < utf8Query.size();) {
        char32_t codePoint = 0;
        std::uint8_t byte = 0;
        // NextCodePoint moves i forward, which is why the loop header has no step.
        if (!NextCodePoint(utf8Query, i, codePoint) || !Windows1252Byte(codePoint, byte))
            return std::nullopt;
        // Folding comes before splitting, so tabs and no-break spaces have already become the
        // plain space searched for below.
        folded += kFolded[byte];
    }
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < folded.size()) {
        const std::size_t space = folded.find(' ', start);
        const std::size_t end = space == std::string::npos ? folded.size() : space;
        // Skips the empty runs that leading, trailing or doubled spaces leave. "ab  c" gives "ab"
        // from 0 to 2, nothing at 3, then "c" at 4.
        if (end > start)
            words.push_back(folded.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

} // namespace qm
