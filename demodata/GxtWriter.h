#pragma once
// Writes the bytes of a plain GXT language file: a "TABL" block with one
// "MAIN" entry, a "TKEY" key index of 12-byte entries in the order given and
// a "TDAT" block with the texts as 16-bit little-endian units, each followed
// by a zero unit.

#include "GameText.h"
#include "base/TextKey.h"

#include <string>
#include <vector>

namespace qm::demo {

struct GxtText {
    TextKey key;
    TextUnits text; // without its ending zero unit
};

[[nodiscard]] std::string GxtFileBytes(const std::vector<GxtText>& texts);

} // namespace qm::demo
