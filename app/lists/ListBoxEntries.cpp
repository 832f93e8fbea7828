#include "lists/ListBoxEntries.h"

#include "Windows1252QString.h"
#include "lists/ListBox.h"

#include <QSignalBlocker>
#include <QStringList>

namespace qm {

using qm::FromWindows1252;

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
    box_->setUpdatesEnabled(false);
    {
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
    if (QListWidgetItem* item = box_->item(row))
        item->setText(FromWindows1252(entry));
}

void ListBoxEntries::removeRow(int row)
{
    const QSignalBlocker blocker(box_);
    delete box_->takeItem(row); // QListWidget gives up the item it takes: ours to delete
}

void ListBoxEntries::swapRows(int a, int b)
{
    QListWidgetItem* first = box_->item(a);
    QListWidgetItem* second = box_->item(b);
    const QSignalBlocker blocker(box_);
    const QString text = first->text();
    first->setText(second->text());
    second->setText(text);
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

} // namespace qm
