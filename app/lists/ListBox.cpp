#include "lists/ListBox.h"

#include "lists/FixedRowDelegate.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace qm {

ListBox::ListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSortingEnabled(false);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setTextElideMode(Qt::ElideNone); // long entries are cut at the edge
    setItemDelegate(new FixedRowDelegate(kRowHeight, this));
}

int ListBox::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void ListBox::selectRow(int row)
{
    if (row < 0 || row >= count()) {
        clearSelection();
        setCurrentIndex(QModelIndex());
        return;
    }
    setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    pressOnEntry_ = itemAt(event->position().toPoint()) != nullptr;
    if (!pressOnEntry_) {
        event->accept(); // the focus has come here already; nothing else changes
        return;
    }
    QListWidget::mousePressEvent(event);
}

void ListBox::mouseMoveEvent(QMouseEvent* event)
{
    // After a press beside the entries, moving onto an entry with the button
    // held would select it without a click.
    if ((event->buttons() & Qt::LeftButton) && !pressOnEntry_) {
        event->accept();
        return;
    }
    QListWidget::mouseMoveEvent(event);
}

void ListBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    const bool click = pressOnEntry_;
    pressOnEntry_ = false;
    if (!click) {
        event->accept();
        return;
    }
    QListWidget::mouseReleaseEvent(event);
    if (selectedRow() >= 0)
        Q_EMIT userClicked();
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    const int before = selectedRow();
    QListWidget::keyPressEvent(event);
    const int after = selectedRow();
    if (after >= 0 && after != before)
        Q_EMIT userClicked();
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // Nothing to select: a drag that runs below the last entry keeps the
    // entry selected last.
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(index, event);
    // A list box always keeps one entry selected once the user picked one:
    // Ctrl+click or Ctrl+Space on the selected entry must not deselect it.
    if (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        flags = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return flags;
}

} // namespace qm
