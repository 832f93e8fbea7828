#pragma once
// The menu preview: a window of its own beside the main window that draws
// the menu on screen as the game lays it out, from the editor's in-memory
// copy, so that edits show before they are saved. It reads the editor as a
// MenuOnScreen and cannot change it. The selected item is drawn
// where its X and Y fields put it. The picture is made anew, when next
// needed, after every change the window reports with refresh().
//
// The picture is the game's own layout of the menu (MenuLayout.h): rows
// stored at X 0, Y 0 stand where the game puts them, and the status line
// says what the selected item is when the game does not draw it at its X
// and Y.
//
// With "Check all languages" the menu is also laid out in the texts of each
// other GXT file of the folder of the one in use, and an item that overlaps
// another or leaves the screen in any of them is outlined in red too. Those
// files are only read, and stay loaded while the box is checked.

#include "editor/MenuOnScreen.h"
#include "format/LanguageSet.h"
#include "layout/LayoutTexts.h"
#include "windows/PreviewCanvas.h"

#include <QWidget>

#include <string>

class QCheckBox;
class QLabel;

namespace qm {

class FileSystem;

class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    // menu is read, never changed; fs reads the other languages. The
    // canvas's signals go to whoever connects them.
    PreviewWindow(const MenuOnScreen& menu, FileSystem& fs, QWidget* parent);

    // The editor changed: the picture is made anew before it is next drawn.
    void refresh();
    // The scene as shown now, made anew when out of date.
    [[nodiscard]] const PreviewScene& scene();
    [[nodiscard]] PreviewCanvas* canvas() const { return canvas_; }
    [[nodiscard]] QCheckBox* allLanguagesBox() const { return allLanguages_; }
    // The other languages as last checked; empty while the box is not checked.
    [[nodiscard]] const LanguageSet& languages() const { return languages_; }
    // The line under the picture, up to date.
    [[nodiscard]] QString status();

    // Puts the window beside window, on the side with more room, inside the
    // screen, and sizes it to that room.
    void placeBeside(const QWidget* window);

protected:
    // Shown again where it was, unless that is no longer on a screen: then beside its parent.
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    // The menu on screen laid out with texts, those of the file named language.
    [[nodiscard]] MenuPicture pictureOf(const LayoutTexts& texts, const std::string& language) const;
    // Adds the problems of the other languages to the scene; what the status line says of them.
    [[nodiscard]] QString checkOtherLanguages();

    const MenuOnScreen& menu_;
    LanguageSet languages_;
    PreviewCanvas* canvas_ = nullptr;
    QCheckBox* allLanguages_ = nullptr;
    QLabel* status_ = nullptr;
    PreviewScene scene_;
    bool outOfDate_ = true;
};

} // namespace qm
