#include "lists/EntryListModel.h"

#include "Windows1252QString.h"

#include <utility>

namespace qm {

EntryListModel::EntryListModel(std::vector<std::string> entries, QObject* parent)
    : QAbstractListModel(parent), entries_(std::move(entries))
{}

int EntryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !hasRow(index.row()) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return qm::FromWindows1252(entries_[static_cast<std::size_t>(index.row())]);
}

bool EntryListModel::hasRow(int row) const
{
    return row >= 0 && static_cast<std::size_t>(row) < entries_.size();
}

void EntryListModel::append(const std::string& entry)
{
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    entries_.push_back(entry);
    endInsertRows();
}

void EntryListModel::replace(int row, const std::string& entry)
{
    if (!hasRow(row))
        return;
    entries_[static_cast<std::size_t>(row)] = entry;
    const QModelIndex changed = index(row);
    Q_EMIT dataChanged(changed, changed);
}

void EntryListModel::remove(int row)
{
    if (!hasRow(row))
        return;
    beginRemoveRows(QModelIndex(), row, row);
    entries_.erase(entries_.begin() + row);
    endRemoveRows();
}

void EntryListModel::swap(int a, int b)
{
    if (!hasRow(a) || !hasRow(b) || a == b)
        return;
    std::swap(entries_[static_cast<std::size_t>(a)], entries_[static_cast<std::size_t>(b)]);
    const QModelIndex first = index(a);
    const QModelIndex second = index(b);
    Q_EMIT dataChanged(first, first);
    Q_EMIT dataChanged(second, second);
}

} // namespace qm
