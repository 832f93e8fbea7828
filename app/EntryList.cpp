/*
 * Holds the selection rules for removing and swapping rows, around removeRow() and swapRows(),
 * which only move entries.
 */
#include "EntryList.h"

namespace qm {

void EntryList::remove(int row)
{
    if (!hasRow(row))
        return;
    const int selected = selection();
    removeRow(row);
    // With row 5 selected, removing row 2 selects 4, removing 5 selects none and removing 7 keeps
    // 5.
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

} // namespace qm
