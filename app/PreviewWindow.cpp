/*
 * Builds a picture of the menu on screen and a status line about it, but only on demand. refresh()
 * just marks the scene out of date; the next call of scene(), from the canvas or from status(),
 * runs rebuild(), which replaces scene and status text together. A failure while building ends up
 * as an empty scene with a message.
 */
#include "PreviewWindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <optional>

namespace qm {

namespace {

constexpr int kGap = 8; // between the two windows
// The picture is not made narrower than half its full width, even when there is less room beside
// the main window.
constexpr int kMinimumCanvasWidth = kScreenWidth / 2;

QString Plural(int n, const QString& one, const QString& more)
{
    return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? one : more);
}

// What the picture shows, what is wrong with it and what to do next.
QString StatusLine(int menu, const PreviewScene& scene)
{
    const MenuPicture& picture = scene.picture;
    QString line =
        QStringLiteral("Menu %1, %2.")
            .arg(menu)
            .arg(Plural(static_cast<int>(picture.items().size()), QStringLiteral("item"), QStringLiteral("items")));
    if (const int problems = picture.problemCount(); problems > 0) {
        line += QStringLiteral(" Outlined in red: %1 that overlap or leave the screen.")
                    .arg(Plural(problems, QStringLiteral("item"), QStringLiteral("items")));
    }
    // Null when no item is selected; the general hint is shown then, as it is for an item that has
    // not been moved.
    const PictureItem* selected = picture.item(scene.selectedSlot);
    if (selected != nullptr && selected->storedPosition) {
        line += QStringLiteral(" Item %1 moved to %2, %3: Apply stores the new position.")
                    .arg(selected->slot + 1)
                    .arg(selected->record.x)
                    .arg(selected->record.y);
    } else {
        line += QStringLiteral(
            " Drag an item or use the arrow keys (Shift: 8 units) to move it; Apply stores "
            "the position.");
    }
    return line;
}

} // namespace

PreviewWindow::PreviewWindow(const MenuOnScreen& menu, QWidget* parent) : QWidget(parent, Qt::Window), menu_(menu)
{
    setObjectName(QStringLiteral("MenuPreview"));
    setWindowTitle(QStringLiteral("Menu Preview"));
    // The canvas gets a way to ask for the scene, not a copy, so it cannot draw an outdated one.
    canvas_ = new PreviewCanvas([this]() -> const PreviewScene& { return scene(); }, this);
    canvas_->setObjectName(QStringLiteral("PreviewCanvas"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("PreviewStatus"));
    status_->setWordWrap(true);
    status_->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(4);
    layout->addWidget(canvas_, 1);
    layout->addWidget(status_);
    status_->setContentsMargins(6, 0, 6, 0);
    // Two lines always, so that the picture keeps its size when the text changes.
    status_->setMinimumHeight(status_->fontMetrics().lineSpacing() * 2);
    // Focus given to the window goes on to the canvas, which is where the arrow keys are wanted.
    setFocusProxy(canvas_);
}

void PreviewWindow::refresh()
{
    outOfDate_ = true;
    // A hidden window does no work here; the mark is enough to have the scene rebuilt when it is
    // next asked for.
    if (isVisible())
        canvas_->update();
}

// The reference is to a member that the next rebuild overwrites, so it should not be kept across a
// refresh().
const PreviewScene& PreviewWindow::scene()
{
    if (outOfDate_)
        rebuild();
    return scene_;
}

QString PreviewWindow::status()
{
    (void)scene();
    return status_->text();
}

void PreviewWindow::rebuild()
{
    // Cleared first and left so on failure: an error is shown until the next refresh() and is not
    // tried again at each repaint.
    outOfDate_ = false;
    scene_ = PreviewScene{};
    QString status;
    try {
        if (!menu_.FilesOpen()) {
            status = QStringLiteral("No menu on screen: open the game executable with File > Open.");
        } else {
            scene_.picture = MenuPicture(menu_.Header(), menu_.ItemSlots(),
                                         [this](const TextKey& key) { return menu_.LookupTextByKey(key).text; });
            scene_.selectedSlot = menu_.SelectedItem();
            // Values typed for the selected item take the place of its stored position; without
            // them the picture keeps what the record says.
            if (const std::optional<ItemPosition> typed = menu_.TypedPosition())
                scene_.picture.moveItem(scene_.selectedSlot, *typed);
            status = StatusLine(menu_.CurrentMenu(), scene_);
        }
    } catch (const std::exception& error) {
        // Drops what was filled in before the exception, so that no half-built scene is drawn.
        scene_ = PreviewScene{};
        status = QStringLiteral("The menu cannot be drawn: %1").arg(QString::fromUtf8(error.what()));
    } catch (...) {
        scene_ = PreviewScene{};
        status = QStringLiteral("The menu cannot be drawn.");
    }
    status_->setText(status);
}

void PreviewWindow::placeBeside(const QWidget* window)
{
    const QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect room = screen->availableGeometry();
    const QRect main = window->frameGeometry();
    // This window's frame is not known before it is shown; the main window's is the best guess.
    const QRect inside = window->geometry();
    // What the title bar and borders add: 816 outside and 800 inside give 16.
    const int frameWidth = main.width() - inside.width();
    const int frameHeight = main.height() - inside.height();

    // With the screen ending at 1919 and the main window at 1199, 1919 - 1199 - 8 = 712 pixels are
    // free. A frame of 16 leaves 696 for the picture before the limits apply.
    const int rightRoom = room.right() - main.right() - kGap;
    const int leftRoom = main.left() - room.left() - kGap;
    const bool right = rightRoom >= leftRoom;
    const int width = std::clamp(std::max(rightRoom, leftRoom) - frameWidth, kMinimumCanvasWidth, kScreenWidth);
    // The height follows from the width by the game screen's proportions. The 8 is the layout's
    // spacing of 4 plus its bottom margin of 4, and must change with them.
    const int height =
        std::min(width * kScreenHeight / kScreenWidth + status_->minimumHeight() + 8, room.height() - frameHeight);
    resize(width, height);

    const int outerWidth = width + frameWidth;
    const int outerHeight = height + frameHeight;
    // QRect::right() is the last pixel inside, hence the 1: a main window ending at 1199 puts this
    // one at 1208, with 8 free pixels between.
    int x = right ? main.right() + 1 + kGap : main.left() - kGap - outerWidth;
    x = std::clamp(x, room.left(), std::max(room.left(), room.right() + 1 - outerWidth));
    const int y = std::clamp(main.top(), room.top(), std::max(room.top(), room.bottom() + 1 - outerHeight));
    move(x, y);
}

} // namespace qm
