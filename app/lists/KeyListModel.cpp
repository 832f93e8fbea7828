#include "lists/KeyListModel.h"

#include "Windows1252QString.h"
#include "format/KeyNames.h"

#include <utility>

namespace qm {

KeyListModel::KeyListModel(std::shared_ptr<const KeyNames> keys, QObject* parent)
    : QAbstractListModel(parent), keys_(std::move(keys))
{}

int KeyListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(keys_->KeyCount());
}

QVariant KeyListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount() ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return FromWindows1252(keys_->KeyAt(static_cast<std::size_t>(index.row())).Name());
}

KeyListModel::Widest KeyListModel::widestRow(const std::array<qreal, 256>& advance) const
{
    Widest widest;
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        const TextKey key = keys_->KeyAt(static_cast<std::size_t>(row));
        qreal width = 0;
        for (const std::uint8_t b : key.bytes) {
            if (b == 0)
                break;
            width += advance[b];
        }
        if (widest.row < 0 || width > widest.width)
            widest = Widest{row, width};
    }
    return widest;
}

} // namespace qm
