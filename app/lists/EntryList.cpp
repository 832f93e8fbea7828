#include "lists/EntryList.h"

#include "format/KeyNames.h"

namespace qm {

void EntryList::remove(int row)
{
    if (!hasRow(row))
        return;
    const int selected = selection();
    removeRow(row);
    select(selected == row ? -1 : (selected > row ? selected - 1 : selected));
}

void EntryList::swap(int a, int b)
{
    if (!hasRow(a) || !hasRow(b) || a == b)
        return;
    const int selected = selection();
    swapRows(a, b);
    if (selected == a)
        select(b);
    else if (selected == b)
        select(a);
}

void EntryList::setKeys(const std::shared_ptr<const KeyNames>& keys)
{
    std::vector<std::string> names;
    names.reserve(keys->KeyCount());
    for (std::size_t row = 0; row < keys->KeyCount(); ++row)
        names.push_back(keys->KeyAt(row).Name());
    setEntries(names);
}

} // namespace qm
