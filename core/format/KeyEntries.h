#pragma once
// The entries of one loaded key index, fixed from the moment they are made.
// The key table replaces the whole object at each load and clear instead of
// changing it, and a list that shows the names shares it: the list keeps
// what it shows alive for as long as it shows it, and what it reads can
// never have changed under it.

#include "base/TextKey.h"
#include "format/KeyNames.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace qm {

// The largest key index taken: a TKEY block of more entries (192 MiB) is
// Malformed. A game's GXT file holds a few thousand keys.
constexpr std::uint32_t kMaxKeyEntries = 16777216;

struct GxtKeyEntry {
    std::uint32_t textOffset = 0;
    TextKey key;
};

class KeyEntries final : public KeyNames {
public:
    KeyEntries() = default;
    explicit KeyEntries(std::vector<GxtKeyEntry> entries) : entries_(std::move(entries)) {}

    [[nodiscard]] const std::vector<GxtKeyEntry>& Entries() const { return entries_; }
    [[nodiscard]] std::size_t KeyCount() const override { return entries_.size(); }
    [[nodiscard]] TextKey KeyAt(std::size_t row) const override { return entries_[row].key; }

private:
    const std::vector<GxtKeyEntry> entries_{};
};

} // namespace qm
