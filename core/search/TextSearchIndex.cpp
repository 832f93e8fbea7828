#include "search/TextSearchIndex.h"

#include "files/FileSystem.h"
#include "search/TextFolding.h"

#include <algorithm>
#include <cstring>

namespace qm {
namespace {

constexpr char kKeyEnd = '\x01';
constexpr char kRowEnd = '\0';

// The key's name as a number that orders names byte by byte: the bytes
// before the first NUL, big-endian, the rest zero.
[[nodiscard]] std::uint64_t NameOrder(const TextKey& key)
{
    std::uint64_t value = 0;
    bool ended = false;
    for (const std::uint8_t b : key.bytes) {
        ended = ended || b == 0;
        value = (value << 8) | (ended ? 0u : b);
    }
    return value;
}

// The entries' positions in key order.
[[nodiscard]] std::vector<std::uint32_t> KeyOrder(const GxtTextTable& table)
{
    struct Item {
        std::uint64_t name;
        std::uint32_t entry;
    };
    const std::size_t count = table.EntryCount();
    std::vector<Item> items(count);
    bool sorted = true;
    for (std::size_t i = 0; i < count; ++i) {
        items[i] = Item{NameOrder(table.Entries()[i].key), static_cast<std::uint32_t>(i)};
        sorted = sorted && (i == 0 || items[i - 1].name <= items[i].name);
    }
    // A game's key index is mostly sorted already.
    if (!sorted) {
        std::sort(items.begin(), items.end(),
                  [](const Item& a, const Item& b) { return a.name != b.name ? a.name < b.name : a.entry < b.entry; });
    }
    std::vector<std::uint32_t> order(count);
    for (std::size_t r = 0; r < count; ++r)
        order[r] = items[r].entry;
    return order;
}

[[nodiscard]] std::size_t FoldedLength(std::string_view text)
{
    std::size_t length = 0;
    for (const char c : text)
        length += FoldedByte(static_cast<std::uint8_t>(c)).size();
    return length;
}

[[nodiscard]] std::string FoldedName(const TextKey& key)
{
    std::string folded;
    AppendFolded(folded, key.Name());
    return folded;
}

// The two passes over the texts as one piece of work.
class TwoPasses final : public Progress {
public:
    explicit TwoPasses(Progress& whole) : whole_(whole) {}
    void Second() { second_ = true; }
    [[nodiscard]] bool Advance(std::uint64_t done, std::uint64_t total) override
    {
        return whole_.Advance(second_ ? total + done : done, 2 * total);
    }

private:
    Progress& whole_;
    bool second_ = false;
};

} // namespace

TextSearchIndex::TextSearchIndex(const GxtTextTable& table, Progress& progress)
{
    const std::size_t count = table.EntryCount();
    rowEntry_ = KeyOrder(table);
    std::vector<std::uint32_t> rowOf(count);
    for (std::size_t r = 0; r < count; ++r)
        rowOf[rowEntry_[r]] = static_cast<std::uint32_t>(r);

    // First pass: the size of each row, so that the block is made once and
    // its size checked before it is.
    TwoPasses passes(progress);
    std::vector<std::uint16_t> textLength(count);
    table.VisitTexts(
        [&textLength](std::uint32_t entry, std::string_view text) {
            textLength[entry] = static_cast<std::uint16_t>(FoldedLength(text));
        },
        passes);
    rowStart_.resize(count + 1);
    std::uint64_t total = 0;
    for (std::size_t r = 0; r < count; ++r) {
        rowStart_[r] = static_cast<std::uint32_t>(total);
        const TextKey key = table.Entries()[rowEntry_[r]].key;
        total += FoldedName(key).size() + 1 + textLength[rowEntry_[r]] + 1;
        if (total > kMaxSearchBytes) {
            throw FileError("Find Text cannot search this GXT file: its keys and texts take more than " +
                            std::to_string(kMaxSearchBytes >> 20) + " MiB.");
        }
    }
    rowStart_[count] = static_cast<std::uint32_t>(total);
    textLength.clear();
    textLength.shrink_to_fit();

    // Second pass: each row's key, then its text where the row begins.
    rows_.assign(static_cast<std::size_t>(total), kRowEnd);
    passes.Second();
    table.VisitTexts(
        [this, &rowOf, &table](std::uint32_t entry, std::string_view text) {
            const std::uint32_t row = rowOf[entry];
            // The file is read twice; were a text to change in between, its
            // row would keep its size, cut or filled with spaces.
            char* out = &rows_[rowStart_[row]];
            char* const end = &rows_[rowStart_[row + 1] - 1];
            const auto put = [&out, end](std::string_view piece) {
                for (const char c : piece) {
                    if (out != end)
                        *out++ = c;
                }
            };
            for (const char c : table.Entries()[entry].key.Name())
                put(FoldedByte(static_cast<std::uint8_t>(c)));
            put(std::string_view(&kKeyEnd, 1));
            for (const char c : text)
                put(FoldedByte(static_cast<std::uint8_t>(c)));
            std::fill(out, end, ' ');
        },
        passes);
    for (const char c : rows_)
        ++byteCount_[static_cast<unsigned char>(c)];
}

std::size_t TextSearchIndex::MemoryBytes() const
{
    return rows_.capacity() + (rowStart_.capacity() + rowEntry_.capacity()) * sizeof(std::uint32_t);
}

std::vector<std::uint32_t> TextSearchIndex::Find(std::string_view query) const
{
    const std::optional<std::vector<std::string>> folded = FoldedWords(query);
    if (!folded)
        return {};
    if (folded->empty())
        return rowEntry_;

    // Each word is looked for by its rarest byte; the word whose rarest byte
    // is rarest leads (the longer one of two alike), and the others are
    // looked for only in the rows that hold it.
    std::vector<Word> words;
    for (const std::string& text : *folded)
        words.push_back(Word{text, RarestByte(text)});
    const auto rarer = [this](const Word& a, const Word& b) {
        const std::uint64_t countA = byteCount_[static_cast<unsigned char>(a.text[a.anchor])];
        const std::uint64_t countB = byteCount_[static_cast<unsigned char>(b.text[b.anchor])];
        return countA != countB ? countA < countB : a.text.size() > b.text.size();
    };
    std::sort(words.begin(), words.end(), rarer);
    const Word& lead = words.front();
    const char anchorByte = lead.text[lead.anchor];

    std::vector<std::uint32_t> exact;
    std::vector<std::uint32_t> prefix;
    std::vector<std::uint32_t> rest;
    const char* const begin = rows_.data();
    const std::size_t size = rows_.size();
    std::size_t from = 0; // where the lead may begin
    std::size_t row = 0;
    while (from + lead.text.size() <= size) {
        const auto* hit =
            static_cast<const char*>(std::memchr(begin + from + lead.anchor, anchorByte, size - from - lead.anchor));
        if (hit == nullptr)
            break;
        const auto start = static_cast<std::size_t>(hit - begin) - lead.anchor;
        if (start + lead.text.size() > size)
            break;
        if (std::memcmp(begin + start, lead.text.data(), lead.text.size()) != 0) {
            from = start + 1;
            continue;
        }
        while (rowStart_[row + 1] <= start)
            ++row;
        const std::string_view text(begin + rowStart_[row], rowStart_[row + 1] - rowStart_[row] - 1);
        from = rowStart_[row + 1];
        if (!std::all_of(words.begin() + 1, words.end(), [&text](const Word& w) { return Holds(text, w); }))
            continue;

        const std::string_view key = text.substr(0, text.find(kKeyEnd));
        const std::uint32_t entry = rowEntry_[row];
        if (std::any_of(words.begin(), words.end(), [&key](const Word& w) { return key == w.text; }))
            exact.push_back(entry);
        else if (std::any_of(words.begin(), words.end(),
                             [&key](const Word& w) { return key.substr(0, w.text.size()) == w.text; }))
            prefix.push_back(entry);
        else
            rest.push_back(entry);
    }
    std::vector<std::uint32_t> found;
    found.reserve(exact.size() + prefix.size() + rest.size());
    found.insert(found.end(), exact.begin(), exact.end());
    found.insert(found.end(), prefix.begin(), prefix.end());
    found.insert(found.end(), rest.begin(), rest.end());
    return found;
}

bool TextSearchIndex::Holds(std::string_view row, const Word& word)
{
    // The word's rarest byte is looked for first: the rest is compared only where it is.
    const char anchorByte = word.text[word.anchor];
    for (std::size_t at = word.anchor; at + word.text.size() - word.anchor <= row.size();) {
        const auto* hit = static_cast<const char*>(std::memchr(row.data() + at, anchorByte, row.size() - at));
        if (hit == nullptr)
            return false;
        const auto position = static_cast<std::size_t>(hit - row.data());
        const std::size_t start = position - word.anchor;
        if (start + word.text.size() <= row.size() &&
            std::memcmp(row.data() + start, word.text.data(), word.text.size()) == 0)
            return true;
        at = position + 1;
    }
    return false;
}

std::size_t TextSearchIndex::RarestByte(const std::string& word) const
{
    std::size_t anchor = 0;
    for (std::size_t j = 1; j < word.size(); ++j) {
        if (byteCount_[static_cast<unsigned char>(word[j])] < byteCount_[static_cast<unsigned char>(word[anchor])])
            anchor = j;
    }
    return anchor;
}

} // namespace qm
