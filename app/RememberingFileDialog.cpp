#include "RememberingFileDialog.h"

#include <QFileDialog>
#include <QFileInfo>

RememberingFileDialog::RememberingFileDialog(Setup setup)
    : setup_(std::move(setup)),
      nameFilters_(NameFiltersFromPairs(setup_.filterPairs)),
      presetPath_(setup_.presetName),
      selectedFilter_(nameFilters_.isEmpty() ? QString() : nameFilters_.front())
{
}

QStringList RememberingFileDialog::NameFiltersFromPairs(const QString& pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString pattern = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        if (description.endsWith(QLatin1Char('(') + pattern + QLatin1Char(')'))
            || description.endsWith(QLatin1Char('(') + parts[i + 1] + QLatin1Char(')')))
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
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    dialog.setDefaultSuffix(setup_.defaultSuffix);
    dialog.setNameFilters(nameFilters_);
    if (!selectedFilter_.isEmpty())
        dialog.selectNameFilter(selectedFilter_);
    if (!presetPath_.isEmpty()) {
        const QFileInfo preset(presetPath_);
        if (preset.isAbsolute())
            dialog.setDirectory(preset.absolutePath());
        dialog.selectFile(preset.fileName());
    }
}

std::optional<QString> RememberingFileDialog::show(QWidget* parent)
{
    QFileDialog dialog(parent);
    configure(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return std::nullopt;
    const QString chosen = QFileInfo(files.front()).absoluteFilePath();
    presetPath_ = chosen;
    selectedFilter_ = dialog.selectedNameFilter();
    return chosen;
}
