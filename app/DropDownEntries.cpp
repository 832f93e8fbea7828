/*
 * Fills and changes one drop-down list through models from a shared EntryModelPool. Whole sets of
 * entries go through the pool's show(), while a change to single entries first gets the list's
 * model from ownModel(). Signals of the combo box are blocked during the edits made here, and the
 * selection is set separately from the rows.
 */
#include "DropDownEntries.h"

#include "EntryListModel.h"
#include "EntryModelPool.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace {

// Changes a drop-down list's entries without a trace of the change: Qt
// selects the first entry added to an empty list on its own, which a
// drop-down list here must not do.
class SilentAppend {
public:
    // The selection is noted before the edit. Only the combo box's own signals are blocked; the
    // model's still reach it, so its display follows the change.
    explicit SilentAppend(QComboBox* combo) : combo_(combo), blocker_(combo), selection_(combo->currentIndex()) {}
    // Runs before blocker_ is destroyed, so taking the selection back raises no signal either. A
    // selection that was valid before is left to Qt.
    ~SilentAppend()
    {
        if (selection_ < 0 || selection_ >= combo_->count())
            combo_->setCurrentIndex(-1);
    }
    SilentAppend(const SilentAppend&) = delete;
    SilentAppend& operator=(const SilentAppend&) = delete;

private:
    QComboBox* combo_;
    QSignalBlocker blocker_;
    int selection_;
};

} // namespace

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

void DropDownEntries::append(const std::string& entry)
{
    // Fetched for each edit and not kept, since the list may be showing another model by the next
    // one.
    EntryListModel& model = pool_.ownModel(combo_);
    const SilentAppend edit(combo_);
    model.append(entry);
}

void DropDownEntries::replace(int row, const std::string& entry)
{
    // Checked before ownModel(), so a row outside the list does not touch the pool.
    if (!hasRow(row))
        return;
    EntryListModel& model = pool_.ownModel(combo_);
    const QSignalBlocker blocker(combo_);
    model.replace(row, entry);
}

// Neither checks the row nor corrects the selection; the caller does both, as EntryList::remove()
// does. The same holds for swapRows().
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
    combo_->setCurrentIndex(hasRow(row) ? row : -1);
}
