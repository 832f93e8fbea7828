/*
 * A single-selection list that tells the user's choices from the program's: userClicked() is
 * raised only by the mouse and key handlers, never by selectRow(). Selection is read from the
 * selection model, and once an entry is picked the user cannot deselect it.
 */
#include "ListBox.h"

#include "FixedRowDelegate.h"

#include <QKeyEvent>
#include <QMouseEvent>

ListBox::ListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Callers address entries by row, so they must stay in the order they were added.
    setSortingEnabled(false);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setTextElideMode(Qt::ElideNone); // long entries are cut at the edge
    // The view does not own its delegate; the parent given here deletes it.
    setItemDelegate(new FixedRowDelegate(kRowHeight, this));
}

// Asks for the selected row, not the current one, because Qt can have a current item that is not
// selected.
int ListBox::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void ListBox::selectRow(int row)
{
    if (row < 0 || row >= count()) {
        // Selection and current item are separate in Qt, so both are cleared.
        clearSelection();
        setCurrentIndex(QModelIndex());
        return;
    }
    setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    pressOnEntry_ = event->button() == Qt::LeftButton && itemAt(event->position().toPoint()) != nullptr;
    QListWidget::mousePressEvent(event);
}

void ListBox::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class goes first, so that selectedRow() below sees the finished selection. A click
    // on the entry already selected counts too.
    QListWidget::mouseReleaseEvent(event);
    const bool click = event->button() == Qt::LeftButton && pressOnEntry_;
    // Reset before the signal, so that a slot which runs a dialog does not leave an old press
    // behind.
    pressOnEntry_ = false;
    if (click && selectedRow() >= 0)
        Q_EMIT userClicked();
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    const int before = selectedRow();
    QListWidget::keyPressEvent(event);
    const int after = selectedRow();
    // Only a key that moves the selection counts as a click: Down from row 3 to 4 does, Down on
    // the last row does not.
    if (after >= 0 && after != before)
        Q_EMIT userClicked();
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(index, event);
    // A list box always keeps one entry selected once the user picked one:
    // Ctrl+click or Ctrl+Space on the selected entry must not deselect it.
    if (index.isValid() && (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)))
        flags = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return flags;
}
