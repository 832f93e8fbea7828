#include "lists/UniformListView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace qm {

UniformListView::UniformListView(QWidget* parent) : QAbstractItemView(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(ScrollPerItem);
    setSelectionBehavior(SelectRows);
}

void UniformListView::setModel(QAbstractItemModel* model)
{
    for (const QMetaObject::Connection& connection : modelWatch_)
        disconnect(connection);
    modelWatch_.clear();
    QAbstractItemView::setModel(model);
    if (model != nullptr) {
        modelWatch_ << connect(model, &QAbstractItemModel::rowsInserted, this, &UniformListView::rowsChanged)
                    << connect(model, &QAbstractItemModel::rowsRemoved, this, &UniformListView::rowsChanged)
                    << connect(model, &QAbstractItemModel::rowsMoved, this, &UniformListView::rowsChanged)
                    << connect(model, &QAbstractItemModel::modelReset, this, &UniformListView::rowsChanged)
                    << connect(model, &QAbstractItemModel::layoutChanged, this, &UniformListView::rowsChanged);
    }
    rowsChanged();
}

void UniformListView::rowsChanged()
{
    updateGeometries();
    viewport()->update();
}

int UniformListView::rows() const
{
    return model() != nullptr ? model()->rowCount(rootIndex()) : 0;
}

int UniformListView::rowHeight() const
{
    int height = 0;
    if (model() != nullptr && rows() > 0) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QModelIndex first = model()->index(0, 0, rootIndex());
        if (QAbstractItemDelegate* delegate = itemDelegateForIndex(first))
            height = delegate->sizeHint(option, first).height();
    }
    return std::max(height > 0 ? height : fontMetrics().height(), 1);
}

int UniformListView::topRow() const
{
    return verticalScrollBar()->value();
}

int UniformListView::wholeRows() const
{
    return std::max(viewport()->height() / rowHeight(), 1);
}

QRect UniformListView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex())
        return {};
    const int height = rowHeight();
    return {0, (index.row() - topRow()) * height, viewport()->width(), height};
}

void UniformListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || index.model() != model())
        return;
    const int row = index.row();
    const int visible = wholeRows();
    int top = topRow();
    switch (hint) {
    case EnsureVisible:
        if (row < top)
            top = row;
        else if (row >= top + visible)
            top = row - visible + 1;
        break;
    case PositionAtTop:
        top = row;
        break;
    case PositionAtBottom:
        top = row - visible + 1;
        break;
    case PositionAtCenter:
        top = row - visible / 2;
        break;
    }
    verticalScrollBar()->setValue(top); // held to the scroll bar's range
}

QModelIndex UniformListView::indexAt(const QPoint& point) const
{
    if (point.y() < 0 || point.x() < 0 || point.x() >= viewport()->width())
        return {};
    const int row = topRow() + point.y() / rowHeight();
    return row < rows() ? model()->index(row, 0, rootIndex()) : QModelIndex();
}

QModelIndex UniformListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int count = rows();
    if (count == 0)
        return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return model()->index(0, 0, rootIndex());
    int row = current.row();
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        --row;
        break;
    case MoveDown:
    case MoveNext:
        ++row;
        break;
    case MovePageUp:
        row -= wholeRows();
        break;
    case MovePageDown:
        row += wholeRows();
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = count - 1;
        break;
    case MoveLeft:
    case MoveRight:
        break;
    }
    return model()->index(std::clamp(row, 0, count - 1), 0, rootIndex());
}

int UniformListView::horizontalOffset() const
{
    return 0;
}

int UniformListView::verticalOffset() const
{
    return topRow() * rowHeight();
}

bool UniformListView::isIndexHidden(const QModelIndex&) const
{
    return false;
}

void UniformListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    const int count = rows();
    if (count == 0 || selectionModel() == nullptr)
        return;
    const QRect area = rect.normalized();
    const int height = rowHeight();
    const int first = std::clamp(topRow() + area.top() / height, 0, count - 1);
    const int last = std::clamp(topRow() + area.bottom() / height, 0, count - 1);
    selectionModel()->select(
        QItemSelection(model()->index(first, 0, rootIndex()), model()->index(last, 0, rootIndex())), command);
}

QRegion UniformListView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    const int top = topRow();
    const int bottom = top + wholeRows();
    for (const QItemSelectionRange& range : selection) {
        if (range.parent() != rootIndex())
            continue;
        const int first = std::max(range.top(), top);
        const int last = std::min(range.bottom(), bottom);
        if (first <= last) {
            const QRect from = visualRect(model()->index(first, 0, rootIndex()));
            const QRect to = visualRect(model()->index(last, 0, rootIndex()));
            region += from.united(to);
        }
    }
    return region;
}

void UniformListView::updateGeometries()
{
    const int visible = wholeRows();
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(visible);
    verticalScrollBar()->setRange(0, std::max(rows() - visible, 0));
    horizontalScrollBar()->setRange(0, 0);
    QAbstractItemView::updateGeometries();
}

void UniformListView::scrollContentsBy(int, int)
{
    viewport()->update();
}

void UniformListView::resizeEvent(QResizeEvent* event)
{
    QAbstractItemView::resizeEvent(event);
    updateGeometries();
}

void UniformListView::paintEvent(QPaintEvent* event)
{
    const int count = rows();
    if (count == 0)
        return;
    QPainter painter(viewport());
    QStyleOptionViewItem base;
    initViewItemOption(&base);
    // The selection is drawn across the whole row, as a drop-down list draws it.
    base.showDecorationSelected = true;
    const int height = rowHeight();
    const QRect area = event->rect();
    const int first = std::clamp(topRow() + area.top() / height, 0, count - 1);
    const int last = std::clamp(topRow() + area.bottom() / height, 0, count - 1);
    const QModelIndex current = currentIndex();
    const bool focused = hasFocus() || viewport()->hasFocus();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        QStyleOptionViewItem option = base;
        option.rect = visualRect(index);
        if (selectionModel() != nullptr && selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (focused && index == current)
            option.state |= QStyle::State_HasFocus;
        if (!(model()->flags(index) & Qt::ItemIsEnabled))
            option.state &= ~QStyle::State_Enabled;
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

} // namespace qm
