/*
 * Implements the list operations on a ListBox, converting entries from Windows-1252 to Qt strings
 * on the way in. The box's signals are blocked while rows are added, removed or swapped, and the
 * selection is put where it belongs before they are let through again.
 */
#include "ListBoxEntries.h"

#include "ListBox.h"
#include "Windows1252.h"

#include <QSignalBlocker>
#include <QStringList>

using quillmark::FromWindows1252;

void ListBoxEntries::clear()
{
    const QSignalBlocker blocker(box_);
    box_->clear();
}

void ListBoxEntries::setEntries(const std::vector<std::string>& entries)
{
    QStringList items;
    items.reserve(static_cast<qsizetype>(entries.size()));
    for (const std::string& entry : entries)
        items << FromWindows1252(entry);
    // Painting is off for the whole refill, so the box is not drawn empty in between.
    box_->setUpdatesEnabled(false);
    {
        // Silences the box only; its model still tells the view about the new rows.
        const QSignalBlocker blocker(box_);
        box_->clear();
        box_->addItems(items);
        box_->selectRow(-1);
    }
    box_->setUpdatesEnabled(true);
}

void ListBoxEntries::append(const std::string& entry)
{
    const QSignalBlocker blocker(box_);
    box_->addItem(FromWindows1252(entry));
}

void ListBoxEntries::replace(int row, const std::string& entry)
{
    // item() gives null for a row outside the list, so no range check is needed.
    if (QListWidgetItem* item = box_->item(row))
        item->setText(FromWindows1252(entry));
}

void ListBoxEntries::remove(int row)
{
    if (row < 0 || row >= box_->count())
        return;
    const QSignalBlocker blocker(box_);
    // Read before the item is taken, because Qt may move the selection by itself when the selected
    // row goes. Each branch below therefore sets it, even where the row stays the same: with row 5
    // selected, removing row 2 selects 4.
    const int selected = box_->selectedRow();
    delete box_->takeItem(row); // QListWidget gives up the item it takes: ours to delete
    if (selected == row)
        box_->selectRow(-1);
    else if (selected > row)
        box_->selectRow(selected - 1);
    else
        box_->selectRow(selected);
}

void ListBoxEntries::swap(int a, int b)
{
    // A row outside the list comes back as null and ends the call below.
    QListWidgetItem* first = box_->item(a);
    QListWidgetItem* second = box_->item(b);
    if (first == nullptr || second == nullptr || a == b)
        return;
    const QSignalBlocker blocker(box_);
    const int selected = box_->selectedRow();
    // The texts change places, not the items, so anything else stored on an item would stay at its
    // row.
    const QString text = first->text();
    first->setText(second->text());
    second->setText(text);
    if (selected == a)
        box_->selectRow(b);
    else if (selected == b)
        box_->selectRow(a);
}

int ListBoxEntries::count() const
{
    return box_->count();
}

int ListBoxEntries::selection() const
{
    return box_->selectedRow();
}

void ListBoxEntries::select(int row)
{
    const QSignalBlocker blocker(box_);
    box_->selectRow(row);
}
