#pragma once
// Find Text's index: every key of a loaded key index with its text, folded
// for searching (TextFolding.h) and laid out in key order in one block of
// memory, so that a query is one pass over that block.
//
// A query is split into words at its spaces; an entry matches when every
// word occurs in its key or in its text (each word in either). The matches
// come in three groups, each in key order: entries whose key equals a word
// of the query, then entries whose key begins with a word of the query,
// then the rest. Key order is the order of the keys' names byte by byte
// (a name that is the beginning of another comes first), and entries of the
// same name in index order. An empty query (no word) gives every entry in key order.

#include "base/Progress.h"
#include "format/GxtTextTable.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The most bytes the folded keys and texts may take: a key index of the
// largest size taken, 16,777,216 keys, with texts of 20 characters fits.
constexpr std::uint64_t kMaxSearchBytes = std::uint64_t{512} << 20;

class TextSearchIndex {
public:
    // Reads every text of table (GxtTextTable::VisitTexts, twice: once to
    // size the block, once to fill it). Progress counts the entries of both
    // passes. Throws FileError when a read fails or the folded texts would
    // take more than kMaxSearchBytes, and Cancelled when progress asks to stop.
    TextSearchIndex(const GxtTextTable& table, Progress& progress);

    // The positions in the key index of the entries that match query (UTF-8),
    // in the order described above.
    [[nodiscard]] std::vector<std::uint32_t> Find(std::string_view query) const;

    [[nodiscard]] std::size_t EntryCount() const { return rowEntry_.size(); }
    // Bytes the index holds.
    [[nodiscard]] std::size_t MemoryBytes() const;

private:
    // A word of a query and the position in it of its rarest byte.
    struct Word {
        std::string text;
        std::size_t anchor = 0;
    };
    [[nodiscard]] std::size_t RarestByte(const std::string& word) const;
    // Whether row holds word.
    [[nodiscard]] static bool Holds(std::string_view row, const Word& word);

    // Row r (in key order) is the folded key, a byte 1, the folded text and
    // a byte 0, from rowStart_[r] to rowStart_[r + 1].
    std::string rows_;
    std::vector<std::uint32_t> rowStart_; // one more than there are rows
    std::vector<std::uint32_t> rowEntry_; // the entry's position in the key index
    // How often each byte occurs in rows_: a word is looked for by its rarest byte.
    std::array<std::uint64_t, 256> byteCount_{};
};

} // namespace qm
