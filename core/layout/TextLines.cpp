/*
 * Turns a text into placed characters: tokens are removed, the rest is cut into words, the words
 * are packed into lines, and each line is given its gaps and its left edge. Widths are summed in
 * whole font units and scaled afterwards, so the break test and the later placing work from the
 * same numbers. TextWidth measures the same way but never breaks.
 */
#include "layout/TextLines.h"

#include <cstddef>

namespace qm {
namespace {

// A word of a text: the characters between two spaces, and its width at
// scale 1, a whole number, scaled once so that sums stay exact.
struct Word {
    std::string characters;
    int units = 0;
};

[[nodiscard]] std::vector<Word> Words(const std::string& shown, const TextStyle& style)
{
    // Starting with one word means the result is never empty, so SetText may read words[0] even
    // for an empty text. Two spaces in a row leave an empty word between them, which keeps both
    // spaces in the width.
    std::vector<Word> words(1);
    for (const char c : shown) {
        if (c == ' ') {
            words.emplace_back();
            continue;
        }
        words.back().characters.push_back(c);
        words.back().units += CharacterWidth(style.face, c);
    }
    return words;
}

// With x 320 and a width of 100, Start gives 320, Centre 270 and End 220.
[[nodiscard]] double LineLeft(double x, TextAnchor anchor, double width)
{
    switch (anchor) {
    case TextAnchor::End:
        return x - width;
    case TextAnchor::Centre:
        return x - width / 2.0;
    case TextAnchor::Start:
        break;
    }
    return x;
}

} // namespace

double TextWidth(const std::string& text, const TextStyle& style)
{
    long long units = 0;
    for (const char c : WithoutTokens(text))
        units += CharacterWidth(style.face, c);
    return static_cast<double>(units) * style.across;
}

std::vector<TextLine> SetText(const std::string& text, const TextStyle& style, double x, double top, TextAnchor anchor,
                              double lineWidth)
{
    const std::vector<Word> words = Words(WithoutTokens(text), style);
    const int spaceUnits = CharacterWidth(style.face, ' ');
    const double space = spaceUnits * style.across;
    const auto scaled = [&style](long long units) { return static_cast<double>(units) * style.across; };

    // The words each line takes, [first, end), greedily.
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    std::size_t first = 0;
    long long units = words[0].units;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const long long longer = units + spaceUnits + words[i].units;
        // A line that exactly fills the width still fits. With a space of 10, words of 40, 50 and
        // 30 and a width of 100 at scale 1, the first two make 100 and stay together; the third
        // would make 140 and starts a new line. A line's first word is taken untested, so one that
        // is too wide stands alone.
        if (scaled(longer) > lineWidth) {
            ranges.emplace_back(first, i);
            first = i;
            units = words[i].units;
        } else {
            units = longer;
        }
    }
    ranges.emplace_back(first, words.size());

    std::vector<TextLine> lines;
    for (std::size_t n = 0; n < ranges.size(); ++n) {
        const auto [begin, end] = ranges[n];
        // Each range holds at least one word, so this subtraction cannot wrap below zero.
        const std::size_t spaces = end - begin - 1;
        long long naturalUnits = static_cast<long long>(spaceUnits) * static_cast<long long>(spaces);
        for (std::size_t i = begin; i < end; ++i)
            naturalUnits += words[i].units;
        const double natural = scaled(naturalUnits);
        // Every line but the last reaches the width where it broke.
        const bool stretched = n + 1 < ranges.size() && spaces > 0;
        const double lineSet = stretched ? lineWidth : natural;
        // Shares the spare width among the spaces: a line of 90 with two spaces of 10, set to 100,
        // gets gaps of 15. A stretched line passed the break test, so the spare width is not
        // negative.
        const double gap = stretched ? space + (lineWidth - natural) / static_cast<double>(spaces) : space;

        TextLine line;
        // The top follows the number of the range, not of the lines kept, so a line left out below
        // still takes up its height.
        line.box = LayoutBox{LineLeft(x, anchor, lineSet), top + style.LineSpacing() * static_cast<double>(n), lineSet,
                             style.LineHeight()};
        // Each character's place: the line's left, the gaps before it and the units of the characters before it in its
        // word.
        double wordLeft = line.box.left;
        for (std::size_t i = begin; i < end; ++i) {
            if (i > begin) {
                line.text.push_back(' ');
                // Advances by the previous word's full width plus the gap, which is wider than a
                // plain space on a stretched line.
                wordLeft += scaled(words[i - 1].units) + gap;
            }
            long long before = 0;
            for (const char c : words[i].characters) {
                const int w = CharacterWidth(style.face, c);
                const char drawn = DrawnCharacter(style.face, c);
                line.text.push_back(drawn);
                // A character without width stays in the line's text but gets no place, and does
                // not by itself keep the line from being left out.
                if (w > 0)
                    line.characters.push_back(PlacedCharacter{drawn, wordLeft + scaled(before), scaled(w)});
                before += w;
            }
        }
        if (!line.characters.empty())
            lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace qm
