/*
 * Rebuilds the entries of a menu whenever it is about to open and emits the path of the one
 * triggered. The GXT path is asked for at each fill, so a changed setting needs no notice.
 */
#include "windows/LanguageMenu.h"

#include "format/LanguageFiles.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <utility>
#include <vector>

namespace qm {

LanguageMenu::LanguageMenu(QMenu* menu, FileSystem& fs, std::function<std::string()> gxtPath)
    : QObject(menu), menu_(menu), fs_(fs), gxtPath_(std::move(gxtPath)), group_(new QActionGroup(this))
{
    group_->setExclusive(true);
    connect(menu_, &QMenu::aboutToShow, this, &LanguageMenu::fill);
}

void LanguageMenu::fill()
{
    menu_->clear();
    const std::string gxtPath = gxtPath_();
    const std::vector<LanguageFile> files = LanguageFilesBeside(fs_, gxtPath);
    if (files.empty()) {
        QAction* none = menu_->addAction(gxtPath.empty() ? QStringLiteral("(no GXT file chosen)")
                                                         : QStringLiteral("(no GXT files in its folder)"));
        none->setEnabled(false);
        return;
    }
    const int current = CurrentLanguage(fs_, files, gxtPath);
    for (std::size_t i = 0; i < files.size(); ++i) {
        QString caption = QString::fromStdString(files[i].name);
        // A single & in a caption marks a shortcut letter, so "A&B" is passed as "A&&B" to show as
        // written.
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* entry = menu_->addAction(caption);
        entry->setCheckable(true);
        // When current matches no position in files, no entry is checked.
        entry->setChecked(static_cast<int>(i) == current);
        entry->setActionGroup(group_);
        // The path is captured by value, since files ends with this call while the entry lives on.
        const QString path = QString::fromStdString(files[i].path);
        connect(entry, &QAction::triggered, this, [this, path] { Q_EMIT languageChosen(path); });
    }
}

} // namespace qm
