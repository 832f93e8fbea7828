#pragma once
// A hash table over the keys of a loaded key index: the position of the
// first entry of a key in index order in a probe or two, where a scan of the
// index compares every entry before it. It holds positions only; the keys
// are compared in the entries themselves, which the caller passes in.

#include "base/TextKey.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm {

struct GxtKeyEntry;

class KeyHashIndex {
public:
    // The table over count entries (at most 2^24, the largest key index
    // taken); the first entry of a key in index order is the one found.
    void Build(const GxtKeyEntry* entries, std::size_t count);
    void Clear();
    // Whether Build has made a table over a key index of at least one entry since the last Clear.
    [[nodiscard]] bool Built() const { return !slots_.empty(); }

    // The position of the first entry whose key equals key in all 8 bytes,
    // or -1; entries are those the table was built over.
    [[nodiscard]] std::int32_t Find(const GxtKeyEntry* entries, const TextKey& key) const;

    // Bytes the table holds.
    [[nodiscard]] std::size_t MemoryBytes() const { return slots_.capacity() * sizeof(std::uint32_t); }

private:
    [[nodiscard]] std::size_t Home(std::uint64_t hash) const;

    // Each slot is empty (0) or holds a position in its low 24 bits and, in
    // its high 8 bits, 7 bits of the key's hash with the top bit set, so
    // that most other keys are told apart without reading their entry.
    std::vector<std::uint32_t> slots_;
};

} // namespace qm
