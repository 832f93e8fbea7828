#pragma once
// Qt's Gui for the tools that measure and draw texts as the menu preview
// does. They never need a display: Qt draws offscreen, whatever platform
// the environment names, and of Qt's own notes only its errors reach
// standard error, as "program: Qt: message".

#include <QGuiApplication>

#include <memory>

namespace qm::cli {

class OffscreenApplication {
public:
    // program names the tool in Qt's errors; Qt sees no argument but the program's name.
    OffscreenApplication(const char* program, int argc, char* argv[]);
    ~OffscreenApplication();
    OffscreenApplication(const OffscreenApplication&) = delete;
    OffscreenApplication& operator=(const OffscreenApplication&) = delete;

private:
    int argc_;
    std::unique_ptr<QGuiApplication> application_;
};

} // namespace qm::cli
