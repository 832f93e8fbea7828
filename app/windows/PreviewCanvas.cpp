/*
 * Paints the scene its source supplies and reports mouse and key input as signals, without
 * changing the scene itself. Painting and hit tests share fit(), so the pointer meets an item
 * where it is drawn. A press fills drag_, moves read it and the release ends it. Press and context
 * menu look at the selection right after emitting itemClicked(), so its handler must have run by
 * the time the emit returns.
 */
#include "windows/PreviewCanvas.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace qm {

namespace {

constexpr QRgb kSurround = 0xFF07090D; // the canvas around the screen
constexpr QRgb kScreenEdge = 0xFF3A4458;

} // namespace

PreviewCanvas::PreviewCanvas(Source source, QWidget* parent) : QWidget(parent), source_(std::move(source))
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves arrive only while a button is held, and the open hand over an item
    // would not appear.
    setMouseTracking(true);
    // Qt skips erasing the background, so paintEvent() has to fill the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize PreviewCanvas::sizeHint() const
{
    return QSize(kScreenWidth, kScreenHeight);
}

QSize PreviewCanvas::minimumSizeHint() const
{
    return QSize(kScreenWidth / 4, kScreenHeight / 4);
}

ScreenFit PreviewCanvas::fit() const
{
    return FitScreen(width(), height());
}

QPointF PreviewCanvas::toCanvas(double x, double y) const
{
    const ScreenFit f = fit();
    return QPointF(f.ToAreaX(x), f.ToAreaY(y));
}

int PreviewCanvas::itemAt(QPointF canvasPoint) const
{
    const ScreenFit f = fit();
    return source_().picture.itemAt(f.ToScreenX(canvasPoint.x()), f.ToScreenY(canvasPoint.y()));
}

bool PreviewCanvas::titleAt(QPointF canvasPoint) const
{
    const ScreenFit f = fit();
    return source_().picture.titleAt(f.ToScreenX(canvasPoint.x()), f.ToScreenY(canvasPoint.y()));
}

void PreviewCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(kSurround));
    const PreviewScene& scene = source_();
    const ScreenFit f = fit();
    painter.translate(f.left, f.top);
    scene.picture.paint(painter, PictureOptions{f.scale, true, scene.selectedSlot});
    painter.setPen(QColor::fromRgba(kScreenEdge));
    painter.setBrush(Qt::NoBrush);
    // The origin is now the screen's top left corner. The frame starts one pixel outside it and
    // ends just past the scaled picture, so it covers none of the picture.
    painter.drawRect(QRectF(-1, -1, kScreenWidth * f.scale + 1, kScreenHeight * f.scale + 1));
}

void PreviewCanvas::mousePressEvent(QMouseEvent* event)
{
    // A press of any button ends a drag still in progress.
    drag_.reset();
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int slot = itemAt(event->position());
    if (slot < 0)
        return;
    Drag drag;
    drag.slot = slot;
    drag.pressedAt = event->position();
    if (source_().selectedSlot != slot) {
        drag.selectedByPress = true;
        Q_EMIT itemClicked(slot);
    }
    // Only the item now selected moves; a press the editor refused starts nothing.
    const PreviewScene& scene = source_();
    // The scene is asked for again because handling itemClicked() may have changed the selection
    // and rebuilt the picture. An item without a grab position can be selected but not dragged.
    const std::optional<ItemPosition> from = scene.picture.grabPosition(slot);
    if (scene.selectedSlot != slot || !from)
        return;
    drag.from = *from;
    drag_ = drag;
}

void PreviewCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (!drag_ || (event->buttons() & Qt::LeftButton) == 0) {
        setCursor(itemAt(event->position()) >= 0 ? Qt::OpenHandCursor : Qt::ArrowCursor);
        return;
    }
    const QPointF moved = event->position() - drag_->pressedAt;
    // Once moving is set the distance no longer counts, so the item can be brought back close to
    // where it started.
    if (!drag_->moving && moved.manhattanLength() < QApplication::startDragDistance())
        return;
    drag_->moving = true;
    setCursor(Qt::ClosedHandCursor);
    const double scale = fit().scale;
    // The position is worked out from the start of the drag, not from the last move, so rounding
    // by the receiver does not add up. At scale 2, an item taken at X 100 and moved 30 pixels
    // right is reported at X 115.
    Q_EMIT itemDragged(drag_->from.x + moved.x() / scale, drag_->from.y + moved.y() / scale);
}

void PreviewCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !drag_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const Drag drag = *drag_;
    // The drag ends before the signal goes out, so nothing a handler sets off finds it still
    // running.
    drag_.reset();
    // A click on the item already selected shows it again, as a click in the item list does.
    if (!drag.moving && !drag.selectedByPress)
        Q_EMIT itemClicked(drag.slot);
    setCursor(itemAt(event->position()) >= 0 ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

void PreviewCanvas::keyPressEvent(QKeyEvent* event)
{
    const int step = (event->modifiers() & Qt::ShiftModifier) != 0 ? 8 : 1;
    switch (event->key()) {
    case Qt::Key_Left:
        Q_EMIT arrowKey(-step, 0);
        break;
    case Qt::Key_Right:
        Q_EMIT arrowKey(step, 0);
        break;
    case Qt::Key_Up:
        Q_EMIT arrowKey(0, -step);
        break;
    case Qt::Key_Down:
        Q_EMIT arrowKey(0, step);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void PreviewCanvas::contextMenuEvent(QContextMenuEvent* event)
{
    // From the mouse the item under it, from the keyboard the item selected.
    const int slot = event->reason() == QContextMenuEvent::Mouse ? itemAt(event->pos()) : source_().selectedSlot;
    if (slot < 0)
        return;
    // Selecting first keeps the menu's action on the item it was opened for:
    // placeBelowItemBefore() carries no slot and applies to the selection.
    if (source_().selectedSlot != slot)
        Q_EMIT itemClicked(slot);
    const PreviewScene& scene = source_();
    const PictureItem* item = scene.picture.item(slot);
    if (scene.selectedSlot != slot || item == nullptr)
        return; // the editor did not select it
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("PreviewItemMenu"));
    QAction* below = menu.addAction(QStringLiteral("&Place Below the Item Before"));
    below->setObjectName(QStringLiteral("PlaceBelowItemBefore"));
    // Only where the game takes the row's X and Y, and while they are not 0, 0 already.
    below->setEnabled(scene.picture.grabPosition(slot).has_value() && (item->record.x != 0 || item->record.y != 0));
    connect(below, &QAction::triggered, this, &PreviewCanvas::placeBelowItemBefore);
    QPoint at = event->globalPos();
    // A menu opened by keyboard has no pointer position to go by, so it appears at the bottom left
    // corner of the item's box.
    if (event->reason() != QContextMenuEvent::Mouse) {
        const LayoutBox& box = item->shownBox();
        at = mapToGlobal(toCanvas(box.left, box.Bottom()).toPoint());
    }
    menu.exec(at);
}

bool PreviewCanvas::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int slot = itemAt(help->pos());
        const QString tip = slot >= 0              ? source_().picture.describe(slot)
                            : titleAt(help->pos()) ? source_().picture.describeTitle()
                                                   : QString();
        if (!tip.isEmpty()) {
            QToolTip::showText(help->globalPos(), tip, this);
        } else {
            // Hiding the tip at once keeps the text of the last item from lingering over empty
            // canvas.
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

} // namespace qm
