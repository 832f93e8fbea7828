#include "OffscreenApplication.h"

#include "ToolCommandLine.h"

#include <QByteArray>
#include <QDir>
#include <QFontInfo>
#include <QStandardPaths>
#include <QString>

#include <cstdio>

namespace qm::cli {
namespace {

const char* gProgram = "";

// Qt's notes (a missing runtime folder, font cache messages) would mix with
// the tool's own messages; only its errors are passed on.
void QtMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s: Qt: %s\n", gProgram, message.toStdString().c_str());
}

} // namespace

OffscreenApplication::OffscreenApplication(const char* program, int argc, char* argv[]) : argc_(argc > 0 ? 1 : 0)
{
    gProgram = program;
    qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef Q_OS_WIN
    // Offscreen, Qt on Windows reads its fonts from the files of one folder,
    // by default one of its own that no installation has: the system's.
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) {
        const QString fonts = QStandardPaths::writableLocation(QStandardPaths::FontsLocation);
        qputenv("QT_QPA_FONTDIR", QDir::toNativeSeparators(fonts).toLocal8Bit());
    }
#endif
    qInstallMessageHandler(QtMessage);
    application_ = std::make_unique<QGuiApplication>(argc_, argv);
    // Without a font every text would be drawn and measured as empty boxes;
    // Qt then resolves every font to one without a family.
    if (QFontInfo(QGuiApplication::font()).family().isEmpty()) {
#ifdef Q_OS_WIN
        throw ToolFailure{kFileFailure, "Qt finds no font to draw the texts with in the folder \"" +
                                            qEnvironmentVariable("QT_QPA_FONTDIR").toStdString() +
                                            "\" (QT_QPA_FONTDIR names another)."};
#else
        throw ToolFailure{kFileFailure, "Qt finds no font to draw the texts with."};
#endif
    }
}

OffscreenApplication::~OffscreenApplication() = default;

} // namespace qm::cli
