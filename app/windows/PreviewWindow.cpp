/*
 * Builds the preview scene lazily from the editor's state and keeps picture and status line in
 * step. refresh() only marks the scene as out of date; the next call of scene(), from the canvas's
 * painting and hit tests or from status(), runs rebuild(). That lays out the menu in the language
 * in use, then, with the box checked, in the other languages, whose issues are merged into the
 * same picture. The remaining code places the window beside another and brings it back when it
 * would open off the screens.
 */
#include "windows/PreviewWindow.h"

#include "files/FilePath.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <optional>

namespace qm {

namespace {

constexpr int kGap = 8; // between the two windows
// placeBeside() keeps to this width even where the room beside the main window is smaller.
constexpr int kMinimumCanvasWidth = kScreenWidth / 2;
// How much of the window's top must lie on a screen for it to count as on
// it: enough of the title bar to take it with the mouse.
constexpr int kTitleBarHeight = 24;

// Only exactly 1 takes the singular, so 0 gives "0 items".
QString Plural(int n, const QString& one, const QString& more)
{
    return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? one : more);
}

// What is outlined in red, in words: "1 item that overlaps another, leaves
// the screen or has no text", "the title and 2 items that ...".
QString Outlined(const MenuPicture& picture)
{
    const int items = picture.problemCount();
    QString what;
    if (items > 0) {
        what = items == 1
                   ? QStringLiteral("1 item that overlaps another, leaves the screen or has no text")
                   : QStringLiteral("%1 items that overlap another, leave the screen or have no text").arg(items);
    }
    if (picture.titleHasProblems())
        what = what.isEmpty() ? QStringLiteral("the title") : QStringLiteral("the title and ") + what;
    return what;
}

// What the game does with the selected item when it does not draw it at its X and Y.
QString SelectedNote(const MenuPicture& picture, const PictureItem& item)
{
    const int number = item.slot + 1;
    // A menu with its own screen is tested first, since that holds for all its rows, however each
    // row is drawn.
    if (picture.ownScreen()) {
        return QStringLiteral(" The game draws menu %1 on a screen of its own: its rows do not stand at their X and Y.")
            .arg(picture.menu());
    }
    switch (item.row.drawing) {
    case RowDrawing::Paragraph:
        return QStringLiteral(" Item %1 is a Label, drawn as the menu's paragraph: its X and Y are not used.")
            .arg(number);
    case RowDrawing::HiddenLabel:
        return QStringLiteral(" Item %1 is a Label outside slot 1: the game does not draw it.").arg(number);
    default:
        return {};
    }
}

// What the picture shows, what is wrong with it and what to do next.
QString StatusLine(int menu, const PreviewScene& scene)
{
    const MenuPicture& picture = scene.picture;
    QString line =
        QStringLiteral("Menu %1, %2.")
            .arg(menu)
            .arg(Plural(static_cast<int>(picture.items().size()), QStringLiteral("item"), QStringLiteral("items")));
    if (const QString outlined = Outlined(picture); !outlined.isEmpty())
        line += QStringLiteral(" Outlined in red: %1.").arg(outlined);
    const PictureItem* selected = picture.item(scene.selectedSlot);
    // One message is chosen by rank: a note that X and Y are not used, then a move waiting for
    // Apply, then the general hint. A position the game ignores is thus not announced as a move.
    const QString note = selected != nullptr ? SelectedNote(picture, *selected) : QString();
    if (!note.isEmpty()) {
        line += note;
    } else if (selected != nullptr && selected->storedPosition) {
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

// Whether enough of a window's top lies on one of the screens to take it there.
bool IsOnAScreen(const QRect& frame)
{
    const QRect titleBar(frame.left(), frame.top(), frame.width(), std::min(frame.height(), kTitleBarHeight));
    // Half the area of the strip is enough. A window 400 wide has a strip of 400 x 24 = 9600
    // pixels, so 4800 must lie on one screen; each screen is measured alone. The lower bound of 1
    // below keeps an empty rectangle from counting as visible.
    const int needed = titleBar.width() * titleBar.height() / 2;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect on = titleBar.intersected(screen->availableGeometry());
        if (on.width() * on.height() >= std::max(needed, 1))
            return true;
    }
    return false;
}

} // namespace

PreviewWindow::PreviewWindow(const MenuOnScreen& menu, FileSystem& fs, QWidget* parent)
    : QWidget(parent, Qt::Window), menu_(menu), languages_(fs)
{
    setObjectName(QStringLiteral("MenuPreview"));
    setWindowTitle(QStringLiteral("Menu Preview"));
    // The canvas holds no scene of its own; each request goes through scene(), which rebuilds
    // first when needed.
    canvas_ = new PreviewCanvas([this]() -> const PreviewScene& { return scene(); }, this);
    canvas_->setObjectName(QStringLiteral("PreviewCanvas"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("PreviewStatus"));
    status_->setWordWrap(true);
    status_->setTextFormat(Qt::PlainText);
    allLanguages_ = new QCheckBox(QStringLiteral("Check all languages"), this);
    allLanguages_->setObjectName(QStringLiteral("CheckAllLanguages"));
    allLanguages_->setToolTip(
        QStringLiteral("Also lay the menu out in the other GXT files of the folder of the one in use, and outline in "
                       "red what overlaps, leaves the screen or has no text in any of them."));
    allLanguages_->setFocusPolicy(Qt::TabFocus);
    connect(allLanguages_, &QCheckBox::toggled, this, [this](bool checked) {
        if (!checked)
            languages_.Clear(); // the files are released
        refresh();
    });
    // The picture reaches the window's edges; the box and the line under it keep the window's margins.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(canvas_, 1);
    auto* below = new QVBoxLayout;
    // The outer layout has no margins, so the style's usual ones are read here and given to the
    // inner layout alone.
    const int left = style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, this);
    const int right = style()->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, this);
    const int bottom = style()->pixelMetric(QStyle::PM_LayoutBottomMargin, nullptr, this);
    below->setContentsMargins(left, kGap / 2, right, bottom);
    below->setSpacing(4);
    below->addWidget(allLanguages_, 0, Qt::AlignLeft); // as wide as its caption, which a click takes
    below->addWidget(status_);
    layout->addLayout(below);
    // Two lines always, so that the picture keeps its size when the text changes.
    status_->setMinimumHeight(status_->fontMetrics().lineSpacing() * 2);
    // Focus given to the window goes to the canvas, so that the arrow keys reach it.
    setFocusProxy(canvas_);
}

void PreviewWindow::refresh()
{
    // Several changes in a row cost one rebuild. A hidden window needs no update, as the flag
    // stays set until the scene is next asked for.
    outOfDate_ = true;
    if (isVisible())
        canvas_->update();
}

// The reference is to scene_, which a later rebuild overwrites; ask again after anything that may
// call refresh().
const PreviewScene& PreviewWindow::scene()
{
    if (outOfDate_)
        rebuild();
    return scene_;
}

// The label's text is set by rebuild(), so the scene is brought up to date before it is read.
QString PreviewWindow::status()
{
    (void)scene();
    return status_->text();
}

void PreviewWindow::rebuild()
{
    // Cleared before the work, so that a failed rebuild is not tried again at each paint; its
    // message stays until the next refresh().
    outOfDate_ = false;
    scene_ = PreviewScene{};
    QString status;
    try {
        if (!menu_.FilesOpen()) {
            status = QStringLiteral("No menu on screen: open the game executable with File > Open.");
        } else {
            const bool ready = menu_.TextTableReady();
            const std::string& shown = menu_.ShownTextFilePath();
            scene_.picture =
                pictureOf([this, ready](const TextKey& key) { return FoundText(menu_.LookupTextByKey(key), ready); },
                          shown.empty() ? std::string() : FileNamePart(shown));
            scene_.selectedSlot = menu_.SelectedItem();
            const QString languages = allLanguages_->isChecked() ? checkOtherLanguages() : QString();
            status = StatusLine(menu_.CurrentMenu(), scene_) + languages;
        }
    } catch (const std::exception& error) {
        // An exception may come after the picture was assigned, for example while other languages
        // are checked. The scene is emptied so that no picture stands above the error message.
        scene_ = PreviewScene{};
        status = QStringLiteral("The menu cannot be drawn: %1").arg(QString::fromUtf8(error.what()));
    } catch (...) {
        scene_ = PreviewScene{};
        status = QStringLiteral("The menu cannot be drawn.");
    }
    status_->setText(status);
}

MenuPicture PreviewWindow::pictureOf(const LayoutTexts& texts, const std::string& language) const
{
    // Header and item slots are read from the menu on each call; the title key is replaced in a
    // local copy.
    MenuHeader header = menu_.Header();
    header.textKey = menu_.TitleKeyOnScreen();
    MenuPicture picture(menu_.CurrentMenu(), header, menu_.ItemSlots(), texts, language);
    // The position being typed is applied here, so the other languages are checked with the item
    // where the preview shows it.
    if (const std::optional<ItemPosition> typed = menu_.TypedPosition())
        picture.moveItem(menu_.SelectedItem(), *typed);
    return picture;
}

QString PreviewWindow::checkOtherLanguages()
{
    const std::string& shown = menu_.ShownTextFilePath();
    (void)languages_.Update(shown.empty() ? menu_.TextFilePath() : shown, shown);
    QStringList checked;
    QString unread;
    for (const LanguageSet::Language& language : languages_.Languages()) {
        const QString name = QString::fromStdString(language.name);
        // A file without a table is named in the status line with its problem, and the remaining
        // languages are still checked.
        if (!language.table) {
            unread += QStringLiteral(" %1 cannot be checked: %2").arg(name, QString::fromStdString(language.problem));
            continue;
        }
        checked << name;
        const MenuPicture other =
            pictureOf(TableTexts(*language.table, language.table->Ready(language.path)), language.name);
        // Only the issues are taken over. The texts and places drawn stay those of the language in
        // use.
        scene_.picture.addIssues(other.issues(language.name));
    }
    if (checked.isEmpty() && unread.isEmpty())
        return QStringLiteral(" No other language file lies beside the one in use.");
    QString line;
    if (!checked.isEmpty())
        line = QStringLiteral(" Also checked in %1.").arg(checked.join(QStringLiteral(", ")));
    return line + unread;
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
    // With a main window of 816 x 639 outside and 800 x 600 inside, the frame takes 16 and 39
    // pixels. resize() sets the inside, while the room on the screen is measured with the frame.
    const int frameWidth = main.width() - inside.width();
    const int frameHeight = main.height() - inside.height();

    // QRect::right() is the last column inside. On a screen ending at column 1919 with the main
    // window ending at 1199, 1919 - 1199 - 8 = 712 columns are free, and the new window starts at
    // 1208.
    const int rightRoom = room.right() - main.right() - kGap;
    const int leftRoom = main.left() - room.left() - kGap;
    const bool right = rightRoom >= leftRoom;
    const int width = std::clamp(std::max(rightRoom, leftRoom) - frameWidth, kMinimumCanvasWidth, kScreenWidth);
    // Item 1 of the outer layout is the box and status line, by the order in which the constructor
    // adds them. Their height comes on top of the picture's.
    const int below = layout() != nullptr ? layout()->itemAt(1)->sizeHint().height() : 0;
    const int height = std::min(width * kScreenHeight / kScreenWidth + std::max(below, status_->minimumHeight()),
                                room.height() - frameHeight);
    resize(width, height);

    const int outerWidth = width + frameWidth;
    const int outerHeight = height + frameHeight;
    int x = right ? main.right() + 1 + kGap : main.left() - kGap - outerWidth;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. A window wider than the screen is put at its left edge; one that does not fit
    // beside the main window overlaps it.
    x = std::clamp(x, room.left(), std::max(room.left(), room.right() + 1 - outerWidth));
    const int y = std::clamp(main.top(), room.top(), std::max(room.top(), room.bottom() + 1 - outerHeight));
    move(x, y);
}

void PreviewWindow::showEvent(QShowEvent* event)
{
    // Without a parent there is nothing to stand beside, and the window keeps its position.
    if (!IsOnAScreen(frameGeometry()) && parentWidget() != nullptr)
        placeBeside(parentWidget());
    QWidget::showEvent(event);
}

} // namespace qm
