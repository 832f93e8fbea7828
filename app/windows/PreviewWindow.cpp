#include "windows/PreviewWindow.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <optional>

namespace qm {

namespace {

constexpr int kGap = 8; // between the two windows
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

PreviewWindow::PreviewWindow(const MenuOnScreen& menu, FileSystem& fs, QWidget* parent)
    : QWidget(parent, Qt::Window), menu_(menu), languages_(fs)
{
    setObjectName(QStringLiteral("MenuPreview"));
    setWindowTitle(QStringLiteral("Menu Preview"));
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
                       "red what overlaps or leaves the screen in any of them."));
    allLanguages_->setFocusPolicy(Qt::TabFocus);
    connect(allLanguages_, &QCheckBox::toggled, this, [this](bool checked) {
        if (!checked)
            languages_.Clear(); // the files are released
        refresh();
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(4);
    layout->addWidget(canvas_, 1);
    layout->addWidget(allLanguages_, 0, Qt::AlignLeft); // as wide as its caption, which a click takes
    layout->addWidget(status_);
    allLanguages_->setContentsMargins(6, 0, 6, 0);
    status_->setContentsMargins(6, 0, 6, 0);
    // Two lines always, so that the picture keeps its size when the text changes.
    status_->setMinimumHeight(status_->fontMetrics().lineSpacing() * 2);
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

QString PreviewWindow::status()
{
    (void)scene();
    return status_->text();
}

void PreviewWindow::rebuild()
{
    outOfDate_ = false;
    scene_ = PreviewScene{};
    QString status;
    try {
        if (!menu_.FilesOpen()) {
            status = QStringLiteral("No menu on screen: open the game executable with File > Open.");
        } else {
            scene_.picture = pictureOf([this](const TextKey& key) { return menu_.LookupTextByKey(key).text; });
            scene_.selectedSlot = menu_.SelectedItem();
            const QString languages = allLanguages_->isChecked() ? checkOtherLanguages() : QString();
            status = StatusLine(menu_.CurrentMenu(), scene_) + languages;
        }
    } catch (const std::exception& error) {
        scene_ = PreviewScene{};
        status = QStringLiteral("The menu cannot be drawn: %1").arg(QString::fromUtf8(error.what()));
    } catch (...) {
        scene_ = PreviewScene{};
        status = QStringLiteral("The menu cannot be drawn.");
    }
    status_->setText(status);
}

MenuPicture PreviewWindow::pictureOf(const MenuPicture::TextLookup& textOf) const
{
    MenuHeader header = menu_.Header();
    header.textKey = menu_.TitleKeyOnScreen();
    MenuPicture picture(header, menu_.ItemSlots(), textOf);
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
        if (!language.table) {
            unread += QStringLiteral(" %1 cannot be checked: %2").arg(name, QString::fromStdString(language.problem));
            continue;
        }
        checked << name;
        const MenuPicture other = pictureOf([&language](const TextKey& key) { return language.TextOf(key); });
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
    const int frameWidth = main.width() - inside.width();
    const int frameHeight = main.height() - inside.height();

    const int rightRoom = room.right() - main.right() - kGap;
    const int leftRoom = main.left() - room.left() - kGap;
    const bool right = rightRoom >= leftRoom;
    const int width = std::clamp(std::max(rightRoom, leftRoom) - frameWidth, kMinimumCanvasWidth, kScreenWidth);
    const int height = std::min(width * kScreenHeight / kScreenWidth + allLanguages_->sizeHint().height() +
                                    status_->minimumHeight() + 12,
                                room.height() - frameHeight);
    resize(width, height);

    const int outerWidth = width + frameWidth;
    const int outerHeight = height + frameHeight;
    int x = right ? main.right() + 1 + kGap : main.left() - kGap - outerWidth;
    x = std::clamp(x, room.left(), std::max(room.left(), room.right() + 1 - outerWidth));
    const int y = std::clamp(main.top(), room.top(), std::max(room.top(), room.bottom() + 1 - outerHeight));
    move(x, y);
}

} // namespace qm
