/*
 * Searches the game's texts as the user types and emits the chosen key's entry number through
 * picked(). The index comes from EditorState and is tied to a generation number: open() and
 * follow() compare it and take a new index when it has moved on. Each search hands its result to
 * the model, makes the first row current and rewrites the status line. An event filter on the
 * field and the list lets both work from the keyboard as one control.
 */
#include "windows/FindTextWindow.h"

#include "editor/EditorState.h"
#include "lists/UniformListView.h"
#include "search/TextSearchIndex.h"
#include "windows/FoundTextModel.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace qm {

namespace {

constexpr int kGap = 8; // between the two windows
constexpr int kWidth = 440;
constexpr int kMinimumWidth = 320;

[[nodiscard]] bool IsEnter(const QKeyEvent* key)
{
    // Key_Return is the main key, Key_Enter the one on the keypad.
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// The keys that move in the list while the search field has the focus.
[[nodiscard]] bool MovesInTheList(const QKeyEvent* key)
{
    // Left, Right, Home and End are not here, so they still move the cursor in the search text.
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

FindTextWindow::FindTextWindow(EditorState& state, QWidget* parent) : QWidget(parent, Qt::Tool), state_(state)
{
    setObjectName(QStringLiteral("FindText"));
    setWindowTitle(QStringLiteral("Find Text"));
    // A window of its own takes no font from its parent on its own.
    if (parent != nullptr)
        setFont(parent->font());

    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("FindField"));
    field_->setPlaceholderText(QStringLiteral("Words of the text or the key"));
    field_->setClearButtonEnabled(true);

    model_ = new FoundTextModel(state_, this);
    // A million rows and more: each new set of rows costs what the visible ones cost.
    list_ = new UniformListView(this);
    list_->setObjectName(QStringLiteral("FoundList"));
    list_->setModel(model_);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setTextElideMode(Qt::ElideRight);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // pixelSize() is -1 for a font set in points, which gives 12 here; a font of 15 pixels keeps
    // its 15.
    fixed.setPixelSize(std::max(font().pixelSize(), 12));
    list_->setFont(fixed);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("FindStatus"));
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
    // Room for two lines from the start, so that the list does not change its height when a status
    // wraps.
    status_->setMinimumHeight(status_->fontMetrics().lineSpacing() * 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 4);
    layout->setSpacing(4);
    layout->addWidget(field_);
    layout->addWidget(list_, 1);
    layout->addWidget(status_);

    connect(field_, &QLineEdit::textChanged, this, &FindTextWindow::search);
    connect(list_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& row) {
        // pickCurrent() reads the list's current row, so the clicked row is made current first.
        list_->setCurrentIndex(row);
        pickCurrent();
    });
    field_->installEventFilter(this);
    list_->installEventFilter(this);
    setFocusProxy(field_);
    resize(kWidth, 360);
    // Comes last because it reads model_ and index_ and writes to status_.
    updateStatus();
}

void FindTextWindow::open(const QWidget* window)
{
    // Unlike follow(), this does not look at tried_, so opening the window again repeats a reading
    // that failed.
    if (index_ == nullptr || generation_ != state_.KeyIndexGeneration())
        takeIndex();
    // Only the first opening places the window; after that it stays where the user has moved it.
    if (!placed_) {
        placed_ = true;
        placeBeside(window);
    }
    if (isVisible())
        raise();
    else
        show();
    activateWindow();
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
}

void FindTextWindow::follow(bool available)
{
    // Set before forgetIndex(), whose status text depends on isEnabled().
    setEnabled(available);
    if (!available) {
        forgetIndex();
        return;
    }
    // Nothing to do for the same generation, also when its reading was tried and gave no index:
    // otherwise each call would start the failed reading again.
    if (generation_ == state_.KeyIndexGeneration() && (index_ != nullptr || tried_))
        return;
    forgetIndex();
    // A hidden window leaves the reading to the next open().
    if (isVisible())
        takeIndex();
}

void FindTextWindow::setTarget(const QString& what)
{
    target_ = what;
    updateStatus();
}

QString FindTextWindow::status() const
{
    return status_->text();
}

void FindTextWindow::takeIndex()
{
    forgetIndex();
    // The generation and tried_ are set before TextSearch(), and after forgetIndex(), which clears
    // tried_. If the call throws, index_ stays null but the attempt is on record for follow().
    generation_ = state_.KeyIndexGeneration();
    tried_ = true;
    index_ = state_.TextSearch(); // may be made now, with progress; throws when a read fails
    search();
}

void FindTextWindow::forgetIndex()
{
    // Spares the model a reset when there is nothing to remove.
    const bool hadSome = index_ != nullptr || model_->rowCount() > 0;
    index_ = nullptr;
    tried_ = false;
    generation_ = state_.KeyIndexGeneration();
    if (hadSome)
        model_->setEntries({});
    updateStatus();
}

void FindTextWindow::search()
{
    if (index_ == nullptr) {
        updateStatus();
        return;
    }
    model_->setEntries(index_->Find(field_->text().toStdString()));
    // With the first row current, Enter in the search field picks the best placed result at once.
    if (model_->rowCount() > 0)
        list_->setCurrentIndex(model_->index(0));
    updateStatus();
}

void FindTextWindow::pickCurrent()
{
    // Without a current row the row asked for is -1; a negative entry emits nothing.
    const std::int64_t entry = model_->entry(list_->currentIndex().row());
    if (entry >= 0)
        Q_EMIT picked(static_cast<int>(entry));
}

void FindTextWindow::updateStatus()
{
    QString line;
    // Tested first, because a disabled window has no index either and would otherwise ask the user
    // to read the texts again.
    if (!isEnabled()) {
        line = QStringLiteral(
            "Find Text searches the texts of the GXT file once the game executable is open "
            "(File > Open).");
    } else if (index_ == nullptr) {
        line = QStringLiteral("The texts have not been read: choose Edit > Find Text again to read them.");
    } else if (model_->rowCount() == 0) {
        line = QStringLiteral("No key or text holds every word.");
    } else {
        // The target brings its own leading space, so an empty one leaves "chooses the key."
        // without a gap.
        line = QStringLiteral("%1 of %2 keys. Enter or a double-click chooses the key%3.")
                   .arg(model_->rowCount())
                   .arg(index_->EntryCount())
                   .arg(target_.isEmpty() ? QString() : QLatin1Char(' ') + target_);
    }
    status_->setText(line);
}

bool FindTextWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || (watched != field_ && watched != list_))
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (IsEnter(key)) {
        pickCurrent();
        return true;
    }
    if (watched == field_ && MovesInTheList(key)) {
        // The event passes this filter again with list_ as the watched object, matches none of the
        // cases and so reaches the list. The focus stays in the field.
        QCoreApplication::sendEvent(list_, event);
        return true;
    }
    if (watched == list_ && !key->text().isEmpty() && key->text().at(0).isPrint()) {
        // Typing in the list goes on in the search field.
        field_->setFocus(Qt::OtherFocusReason);
        // This also comes back through the filter, now for field_, where a printable key is left
        // to the field itself.
        QCoreApplication::sendEvent(field_, event);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FindTextWindow::placeBeside(const QWidget* window)
{
    const QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect room = screen->availableGeometry();
    const QRect main = window->frameGeometry();
    // This window is placed before it is first shown and has no frame to measure yet, so the main
    // window's frame sizes stand in for its own.
    const int frameWidth = main.width() - window->geometry().width();
    const int frameHeight = main.height() - window->geometry().height();

    // The menu preview takes the side with more room; this window the other one.
    const int rightRoom = room.right() - main.right() - kGap;
    const int leftRoom = main.left() - room.left() - kGap;
    const bool left = rightRoom >= leftRoom;
    // With a screen from 0 to 1919, a main window from 500 to 1499 and no frame, the right has 412
    // and the left 492 pixels. The right, with less room, is taken at a width of 412. Below
    // kMinimumWidth the windows may overlap.
    const int width = std::clamp((left ? leftRoom : rightRoom) - frameWidth, kMinimumWidth, kWidth);
    const int height = std::min(window->geometry().height(), room.height() - frameHeight);
    resize(width, height);

    const int outerWidth = width + frameWidth;
    // QRect::right() is the last pixel inside, hence the + 1: in the example x is 1499 + 1 + 8 =
    // 1508, and 412 more end exactly at the screen's edge.
    int x = left ? main.left() - kGap - outerWidth : main.right() + 1 + kGap;
    x = std::clamp(x, room.left(), std::max(room.left(), room.right() + 1 - outerWidth));
    const int y = std::clamp(main.top(), room.top(), std::max(room.top(), room.bottom() + 1 - height - frameHeight));
    move(x, y);
}

} // namespace qm
