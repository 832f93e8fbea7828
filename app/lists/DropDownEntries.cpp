/*
 * Changes the entries of one combo box through models obtained from a pool: whole lists go to the
 * pool, single rows to the model that ownModel() returns. Changes to rows and selection made here
 * block the combo box's signals, so handlers hear only of choices made elsewhere.
 */
#include "lists/DropDownEntries.h"

#include "lists/EntryListModel.h"
#include "lists/EntryModelPool.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace qm {

// Keeps a pointer and a reference without owning either; both must outlive this object.
DropDownEntries::DropDownEntries(QComboBox* combo, EntryModelPool& pool) : combo_(combo), pool_(pool)
{
    pool_.addList(combo_);
}

void DropDownEntries::clear()
{
    setEntries({});
}

void DropDownEntries::setEntries(const std::vector<std::string>& entries)
{
    pool_.show(combo_, entries);
}

void DropDownEntries::setKeys(const std::shared_ptr<const KeyNames>& keys)
{
    pool_.showKeys(combo_, keys);
}

void DropDownEntries::append(const std::string& entry)
{
    EntryListModel& model = pool_.ownModel(combo_);
    // Read before the append, which may itself change the selection.
    const int selected = combo_->currentIndex();
    const QSignalBlocker blocker(combo_);
    model.append(entry);
    // Qt selects the first entry added to an empty list on its own; a list
    // here keeps no selection until one is made.
    if (selected < 0)
        combo_->setCurrentIndex(-1);
}

void DropDownEntries::replace(int row, const std::string& entry)
{
    if (!hasRow(row))
        return;
    EntryListModel& model = pool_.ownModel(combo_);
    // Blocks what the combo box emits, not what the model emits, so the box still follows the
    // change.
    const QSignalBlocker blocker(combo_);
    model.replace(row, entry);
}

void DropDownEntries::removeRow(int row)
{
    EntryListModel& model = pool_.ownModel(combo_);
    const QSignalBlocker blocker(combo_);
    model.remove(row);
}

void DropDownEntries::swapRows(int a, int b)
{
    EntryListModel& model = pool_.ownModel(combo_);
    const QSignalBlocker blocker(combo_);
    model.swap(a, b);
}

int DropDownEntries::count() const
{
    return combo_->count();
}

int DropDownEntries::selection() const
{
    return combo_->currentIndex();
}

void DropDownEntries::select(int row)
{
    const QSignalBlocker blocker(combo_);
    // A row outside the list clears the selection: with three entries, select(3) sets -1.
    combo_->setCurrentIndex(hasRow(row) ? row : -1);
}

} // namespace qm
