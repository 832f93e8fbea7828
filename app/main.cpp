// The editor program: one window, no command line.

#include "AppInfo.h"
#include "AppStyle.h"
#include "FileSystem.h"
#include "QtDialogs.h"
#include "SettingsLocation.h"
#include "TForm1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The application title; it names the program to the system and is the
    // caption of every message window. (Not the display name: Qt would add
    // that to every window title.)
    QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
    quillmark::UseApplicationStyle();

    qm::FileSystem& fs = qm::FileSystem::Native();
    QtDialogs dialogs;
    TForm1 form(dialogs, fs, quillmark::DefaultSettingsPath(fs));
    form.show();
    return QApplication::exec();
}
