#include "dialogs/RememberingFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

namespace qm {

namespace {

// A save dialog takes only a name in an existing folder; Qt's own dialog
// would take any. A native dialog checks this itself and has closed by the
// time accept() runs, so only Qt's own one (with its name box) is checked.
class FolderCheckingFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QStringList files = selectedFiles();
        const bool ownWidgets = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) != nullptr;
        if (ownWidgets && acceptMode() == QFileDialog::AcceptSave && !files.isEmpty()) {
            const QString folder = QFileInfo(files.front()).absolutePath();
            if (!QFileInfo(folder).isDir()) {
                QMessageBox::warning(this, windowTitle(),
                                     QFileDialog::tr("%1\nDirectory not found.\nPlease verify the "
                                                     "correct directory name was given.")
                                         .arg(QDir::toNativeSeparators(folder)));
                return;
            }
        }
        QFileDialog::accept();
    }
};

} // namespace

RememberingFileDialog::RememberingFileDialog(Setup setup)
    : setup_(std::move(setup)),
      nameFilters_(NameFiltersFromPairs(setup_.filterPairs)),
      presetPath_(setup_.presetName),
      selectedFilter_(nameFilters_.isEmpty() ? QString() : nameFilters_.front())
{}

QStringList RememberingFileDialog::NameFiltersFromPairs(const QString& pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString pattern = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        if (description.endsWith(QLatin1Char('(') + pattern + QLatin1Char(')')) ||
            description.endsWith(QLatin1Char('(') + parts[i + 1] + QLatin1Char(')')))
            filters << description;
        else
            filters << description + QLatin1String(" (") + pattern + QLatin1Char(')');
    }
    return filters;
}

void RememberingFileDialog::configure(QFileDialog& dialog) const
{
    if (!setup_.title.isEmpty())
        dialog.setWindowTitle(setup_.title);
    if (setup_.kind == Kind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !setup_.confirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    dialog.setDefaultSuffix(setup_.defaultSuffix);
    dialog.setNameFilters(nameFilters_);
    if (!selectedFilter_.isEmpty())
        dialog.selectNameFilter(selectedFilter_);
    if (presetPath_.endsWith(QLatin1Char('/'))) {
        dialog.setDirectory(presetPath_); // a folder without a file name to offer
    } else if (!presetPath_.isEmpty()) {
        const QFileInfo preset(presetPath_);
        if (preset.isAbsolute())
            dialog.setDirectory(preset.absolutePath());
        dialog.selectFile(preset.fileName());
    }
}

std::optional<QString> RememberingFileDialog::show(QWidget* parent, const QString& folder)
{
    if (folder.isEmpty() || QDir::cleanPath(folder) == choiceFolder_)
        return show(parent);
    // Another executable than the one the last choice was for: its folder.
    const QString remembered = presetPath_;
    const QString name = QFileInfo(remembered).fileName();
    presetPath_ = name.isEmpty() ? QDir::cleanPath(folder) + QLatin1Char('/') : QDir(folder).filePath(name);
    std::optional<QString> chosen = show(parent);
    if (chosen)
        choiceFolder_ = QDir::cleanPath(folder);
    else
        presetPath_ = remembered;
    return chosen;
}

std::optional<QString> RememberingFileDialog::show(QWidget* parent)
{
    FolderCheckingFileDialog dialog(parent);
    configure(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return std::nullopt;
    // Qt's dialogs name files with '/'; the editor shows, keeps and compares
    // paths as the system spells them ('\\' on Windows).
    const QString chosen = QDir::toNativeSeparators(QFileInfo(files.front()).absoluteFilePath());
    presetPath_ = chosen;
    selectedFilter_ = dialog.selectedNameFilter();
    return chosen;
}

} // namespace qm
