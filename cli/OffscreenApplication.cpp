#include "OffscreenApplication.h"

#include <QByteArray>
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
    qInstallMessageHandler(QtMessage);
    application_ = std::make_unique<QGuiApplication>(argc_, argv);
}

OffscreenApplication::~OffscreenApplication() = default;

} // namespace qm::cli
