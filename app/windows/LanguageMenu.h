#pragma once
// Options > Language: the GXT files of the folder of the GXT file in use,
// one entry each, sorted by name, the one in use checked. The entries are
// made anew each time the menu is about to show, so that they follow the
// files on disk; choosing one reports its path.

#include <QObject>
#include <QString>

#include <functional>
#include <string>

class QActionGroup;
class QMenu;

namespace qm {

class FileSystem;

class LanguageMenu : public QObject {
    Q_OBJECT
public:
    // menu is filled; gxtPath gives the GXT path of the settings when asked.
    LanguageMenu(QMenu* menu, FileSystem& fs, std::function<std::string()> gxtPath);

    // Fills the menu with the files now on disk.
    void fill();

Q_SIGNALS:
    // A file chosen; path in UTF-8 as the core takes it, given as QString.
    void languageChosen(const QString& path);

private:
    QMenu* menu_;
    FileSystem& fs_;
    std::function<std::string()> gxtPath_;
    QActionGroup* group_; // one entry checked at a time
};

} // namespace qm
