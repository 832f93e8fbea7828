#pragma once
// The keys of a loaded key index, row by row in index order, for the lists
// that show them: a list reads the key of a row where the index keeps it
// when it needs it, instead of holding a copy of every name.

#include "base/TextKey.h"

#include <cstddef>

namespace qm {

class KeyNames {
public:
    KeyNames() = default;
    virtual ~KeyNames() = default;
    KeyNames(const KeyNames&) = delete;
    KeyNames& operator=(const KeyNames&) = delete;

    [[nodiscard]] virtual std::size_t KeyCount() const = 0;
    // The key of row (below KeyCount()); a list shows its Name().
    [[nodiscard]] virtual TextKey KeyAt(std::size_t row) const = 0;
};

} // namespace qm
