/*
 * Turns table lookups into a text or nothing; while ready is false, an index of -1 still lets the
 * bracketed name through.
 */
#include "layout/LayoutTexts.h"

#include <utility>

namespace qm {

std::optional<std::string> FoundText(TextLookup lookup, bool ready)
{
    if (ready && lookup.index < 0)
        return std::nullopt;
    return std::move(lookup.text);
}

LayoutTexts TableTexts(const GxtTextTable& table, bool ready)
{
    return [&table, ready](const TextKey& key) { return FoundText(table.LookupByKey(key, ready), ready); };
}

} // namespace qm
