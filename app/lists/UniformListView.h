#pragma once
// A list view whose rows all have the height of the first one, for lists of
// a million rows and more: where a row is and which row is at a point are
// worked out from that height, so showing, scrolling and a new set of rows
// cost what the visible rows cost. (QListView lays every row out once after
// each change of its rows, even when they are all alike.) One column; no
// horizontal scrolling: a row is as wide as the list.

#include <QAbstractItemView>

namespace qm {

class UniformListView : public QAbstractItemView {
    Q_OBJECT
public:
    explicit UniformListView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

    [[nodiscard]] QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    [[nodiscard]] QModelIndex indexAt(const QPoint& point) const override;

    // The height of every row, in pixels.
    [[nodiscard]] int rowHeight() const;

protected:
    [[nodiscard]] QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    [[nodiscard]] int horizontalOffset() const override;
    [[nodiscard]] int verticalOffset() const override;
    [[nodiscard]] bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    [[nodiscard]] QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    [[nodiscard]] int rows() const;
    [[nodiscard]] int topRow() const;
    // Rows that fit in the viewport whole; at least one.
    [[nodiscard]] int wholeRows() const;
    void rowsChanged();

    QList<QMetaObject::Connection> modelWatch_;
};

} // namespace qm
