#include "common/SettingsLocation.h"

#include "editor/Settings.h"
#include "files/FilePath.h"
#include "files/FileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace qm {

std::string ChooseSettingsPath(qm::FileSystem& fs, const std::string& programFolder, const std::string& configFolder)
{
    std::string besideProgram = qm::JoinPath(programFolder, qm::kSettingsFileName);
    if (configFolder.empty() || fs.Exists(besideProgram) || fs.IsFolderWritable(programFolder))
        return besideProgram;
    return qm::JoinPath(configFolder, qm::kSettingsFileName);
}

std::string DefaultSettingsPath(qm::FileSystem& fs)
{
    const QString programFolder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    const QString configFolder =
        QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    return ChooseSettingsPath(fs, programFolder.toStdString(), configFolder.toStdString());
}

} // namespace qm
