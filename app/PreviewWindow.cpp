#include "PreviewWindow.h"

#include "EditorState.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <optional>

namespace {

constexpr int kGap = 8; // between the two windows
constexpr int kMinimumCanvasWidth = qm::kScreenWidth / 2;

} // namespace

PreviewWindow::PreviewWindow(qm::EditorState& state, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state)
{
    setObjectName(QStringLiteral("MenuPreview"));
    setWindowTitle(QStringLiteral("Menu Preview"));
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
    setFocusProxy(canvas_);
}

void PreviewWindow::refresh()
{
    outOfDate_ = true;
    if (isVisible())
        canvas_->update();
}

const PreviewScene& PreviewWindow::scene()
{
    if (outOfDate_)
        rebuild();
    return scene_;
}

QString PreviewWindow::status() const
{
    return status_->text();
}

void PreviewWindow::rebuild()
{
    outOfDate_ = false;
    scene_ = PreviewScene{};
    QString status;
    try {
        if (!state_.filesOpen()) {
            status = QStringLiteral("No menu on screen: open the game executable with File > Open.");
        } else {
            scene_.picture = quillmark::MenuPicture(state_.header(), state_.slots(), [this](const qm::TextKey& key) {
                return state_.LookupTextByKey(key).text;
            });
            scene_.selectedSlot = state_.SelectedItem();
            if (const std::optional<qm::ItemPosition> typed = state_.TypedPosition())
                scene_.picture.moveItem(scene_.selectedSlot, *typed);
            const int items = static_cast<int>(scene_.picture.items().size());
            status = QStringLiteral("Menu %1, %2 item%3. Drag an item or use the arrow keys (Shift: 8 units) to "
                                    "place it; Apply stores the position.")
                         .arg(state_.currentMenu())
                         .arg(items)
                         .arg(items == 1 ? QString() : QStringLiteral("s"));
            if (const int problems = scene_.picture.problemCount(); problems > 0) {
                status += QStringLiteral(" %1 item%2 outlined in red overlap%3 or leave%3 the screen.")
                              .arg(problems)
                              .arg(problems == 1 ? QString() : QStringLiteral("s"))
                              .arg(problems == 1 ? QStringLiteral("s") : QString());
            }
        }
    } catch (const std::exception& error) {
        scene_ = PreviewScene{};
        status = QStringLiteral("The menu cannot be drawn: %1").arg(QString::fromUtf8(error.what()));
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
    const int rightRoom = room.right() - main.right() - kGap;
    const int leftRoom = main.left() - room.left() - kGap;
    const bool right = rightRoom >= leftRoom;
    const int statusHeight = status_->sizeHint().height() * 2 + 8;
    const int width = std::clamp(std::max(rightRoom, leftRoom), kMinimumCanvasWidth, qm::kScreenWidth);
    const int height = std::min(width * qm::kScreenHeight / qm::kScreenWidth + statusHeight, room.height());
    resize(width, height);
    int x = right ? main.right() + 1 + kGap : main.left() - kGap - width;
    x = std::clamp(x, room.left(), std::max(room.left(), room.right() + 1 - width));
    const int y = std::clamp(main.top(), room.top(), std::max(room.top(), room.bottom() + 1 - height));
    move(x, y);
}
