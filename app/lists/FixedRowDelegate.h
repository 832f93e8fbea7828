#pragma once
// Draws list entries in rows of one fixed height.

#include <QStyledItemDelegate>

namespace qm {

class FixedRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    FixedRowDelegate(int rowHeight, QObject* parent);

    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int rowHeight_;
};

} // namespace qm
