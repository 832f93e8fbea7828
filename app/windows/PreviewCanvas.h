#pragma once
// The drawing area of the menu preview: the menu's picture scaled to fit,
// its aspect kept, with the grid and the selected item framed. A click on an
// item, a drag, the arrow keys and the entries of an item's context menu
// are reported as signals; the window's handlers turn them into editor
// operations.

#include "MenuPicture.h"

#include <QPointF>
#include <QWidget>

#include <functional>
#include <optional>

namespace qm {

// What the preview shows: the picture and the slot framed as selected.
struct PreviewScene {
    MenuPicture picture;
    int selectedSlot = -1;
};

class PreviewCanvas : public QWidget {
    Q_OBJECT
public:
    // source gives the scene to draw, up to date, each time it is asked.
    using Source = std::function<const PreviewScene&()>;
    PreviewCanvas(Source source, QWidget* parent);

    // Where the screen lies in the canvas now.
    [[nodiscard]] ScreenFit fit() const;
    // A point of the screen (units) in canvas coordinates.
    [[nodiscard]] QPointF toCanvas(double x, double y) const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

Q_SIGNALS:
    // A click on the item of slot; a press on an item that is not selected
    // selects it at once, so that a drag moves it.
    void itemClicked(int slot);
    // The selected item dragged so that its position is x, y (units, not rounded).
    void itemDragged(double x, double y);
    // An arrow key: move the selected item by dx, dy units.
    void arrowKey(int dx, int dy);
    // "Place Below the Item Before" in the context menu of the selected item.
    void placeBelowItemBefore();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Drag {
        int slot = -1;
        QPointF pressedAt;   // canvas coordinates
        ItemPosition from;   // the item's position when pressed
        bool moving = false; // moved beyond the drag distance
        bool selectedByPress = false;
    };

    [[nodiscard]] int itemAt(QPointF canvasPoint) const;
    [[nodiscard]] bool titleAt(QPointF canvasPoint) const;

    Source source_;
    std::optional<Drag> drag_;
};

} // namespace qm
