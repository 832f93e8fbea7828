/*
 * Keeps one QApplication for the whole process and writes the settings files that benchmark
 * windows start from. A repeated call to StartBenchApplication reuses the application and applies
 * only the name, style and quit setting again.
 */
#include "BenchApplication.h"

#include "BenchEnd.h"

#include "FileBytes.h"
#include "common/AppInfo.h"
#include "common/AppStyle.h"

#include <QApplication>

#include <memory>

void StartBenchApplication()
{
    // QApplication refers to argc and argv for as long as it lives, so neither may be a local.
    static int argc = 1;
    static char name[] = "quillmark-bench";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> app;
    if (!app) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
        AtEndOfBenchmarks([] { app.reset(); });
    }
    // Set up as the program sets it up: the style decides, for one, how a
    // drop-down list opens.
    QApplication::setApplicationName(QString::fromLatin1(qm::kApplicationTitle));
    qm::UseApplicationStyle();
    // Closing one benchmark's window must not ask the shared application to quit.
    QApplication::setQuitOnLastWindowClosed(false);
}

std::string WriteBenchSettings(const BenchPaths& paths, const std::string& name)
{
    std::string settings = BenchFiles::Path(name);
    qm::fixtures::WriteBytes(settings, "[SETTINGS]\ngxtfile=" + paths.gxtPath +
                                           "\noffset=" + std::to_string(paths.menuOffset) + "\n");
    return settings;
}
