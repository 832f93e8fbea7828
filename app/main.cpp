// The editor program: one window. The command line knows only --version and
// --help, which print and end without a window, and Qt's own options.

#include "QuillmarkVersion.h"
#include "common/AppInfo.h"
#include "common/AppStyle.h"
#include "common/SettingsLocation.h"
#include "dialogs/QtDialogs.h"
#include "files/FileSystem.h"
#include "windows/TForm1.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kUsage =
    "Usage: quillmark [--version | --help]\n"
    "\n"
    "Opens the editor for the front-end menu table inside gta-vc.exe; choose\n"
    "File > Open in its window. The standard options of Qt are accepted too.\n"
    "\n"
    "  --version   show the program's name and version and exit.\n"
    "  --help      show this help and exit.\n";

// Answers --version or --help on standard output; false when neither is given.
[[nodiscard]] bool AnswerInformationOption(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("quillmark %s\n", kQuillmarkVersion);
            return true;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    // Before the application object, which needs a display.
    if (AnswerInformationOption(argc, argv))
        return std::fflush(stdout) == 0 ? 0 : 1;

    QApplication app(argc, argv);
    // The application title; it names the program to the system and is the
    // caption of every message window. (Not the display name: Qt would add
    // that to every window title.)
    QApplication::setApplicationName(QString::fromLatin1(qm::kApplicationTitle));
    qm::UseApplicationStyle();

    qm::FileSystem& fs = qm::FileSystem::Native();
    qm::QtDialogs dialogs;
    qm::TForm1 form(dialogs, fs, qm::DefaultSettingsPath(fs));
    form.show();
    return QApplication::exec();
}
