#pragma once
// The menu preview: a window of its own beside the main window that draws
// the menu on screen as the game lays it out, from the editor's in-memory
// copy, so that edits show before they are saved. It reads the editor as a
// MenuOnScreen and cannot change it. The selected item is drawn
// where its X and Y fields put it. The picture is made anew, when next
// needed, after every change the window reports with refresh().

#include "MenuOnScreen.h"
#include "PreviewCanvas.h"

#include <QWidget>

class QLabel;

namespace qm {

class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    // menu is read, never changed; the canvas's signals go to whoever connects them.
    PreviewWindow(const MenuOnScreen& menu, QWidget* parent);

    // The editor changed: the picture is made anew before it is next drawn.
    void refresh();
    // The scene as shown now, made anew when out of date.
    [[nodiscard]] const PreviewScene& scene();
    [[nodiscard]] PreviewCanvas* canvas() const { return canvas_; }
    // The line under the picture, up to date.
    [[nodiscard]] QString status();

    // Puts the window beside window, on the side with more room, inside the
    // screen, and sizes it to that room.
    void placeBeside(const QWidget* window);

private:
    void rebuild();

    const MenuOnScreen& menu_;
    PreviewCanvas* canvas_ = nullptr;
    QLabel* status_ = nullptr;
    PreviewScene scene_;
    bool outOfDate_ = true;
};

} // namespace qm
