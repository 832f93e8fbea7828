#pragma once
// The main window Form1: the controls of Form1.ui, the main menu and one
// handler per event. Each handler makes one call into the editor and shows
// whatever error escapes it in the standard error report, so no exception
// ever leaves a Qt event handler.

#include "common/ParentedPtr.h"
#include "editor/EditorState.h"

#include <QMainWindow>

#include <memory>
#include <string>

namespace qm {

namespace Ui {
class TForm1;
}

class FileSystem;
class ButtonEnterFilter;
class CharacterKeyFilter;
class Dialogs;
class FindTextWindow;
class LanguageMenu;
class MenuShortcutFilter;
class ChangesWindow;
class PreviewWindow;
class QtEditorView;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // settingsPath names the settings file, read while the window is created
    // and written when it closes. Creating the window runs FormCreate: the
    // GXT file dialog may be shown before the constructor returns.
    TForm1(Dialogs& dialogs, FileSystem& fs, std::string settingsPath, QWidget* parent = nullptr);
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    [[nodiscard]] EditorState& state() { return *state_; }
    // The editor's view of this window.
    [[nodiscard]] QtEditorView& view();
    [[nodiscard]] const std::string& settingsPath() const { return settingsPath_; }
    // The text of Help > About.
    [[nodiscard]] static QString AboutText();

    // --- window ---
    void FormCreate();
    void FormClose();
    // --- menu screens and header ---
    void lbMenuClick();
    void Button1Click();
    void Button2Click();
    void cbMenuChange();
    void edtKeyPress();
    void Button9Click();
    // --- items ---
    void lbItemsClick();
    void Button7Click();
    void Button8Click();
    void cbItemChange();
    void cbFNameChange();
    void EditChange();
    void Button6Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    // --- main menu ---
    void Open1Click();
    void Close2Click();
    void SaveasText1Click();
    void ApplyPatch1Click();
    void Close1Click();
    void ChangeOffset1Click();
    void Undo1Click();
    void Redo1Click();
    void SelectGXT1Click();
    void Language1Click(const QString& path);
    void MenuPreview1Click();
    void CompareWith1Click();
    void ExportChanges1Click();
    void Changes1Click();
    void NextChange1Click();
    void PreviousChange1Click();
    void About1Click();
    void FindText1Click();
    // --- Find Text ---
    // A row picked: the key list that last had the focus (the item's when
    // neither has had it) chooses entry, as if the user chose it there.
    void FindTextPick(int entry);
    // --- menu preview ---
    void PreviewItemClick(int slot);
    void PreviewItemDrag(double x, double y);
    void PreviewArrowKey(int dx, int dy);
    void PreviewPlaceBelowClick();

    // --- Changes window ---
    void ChangesLineActivated(int menu, int slot);
    void ChangesRevertClick();

    // The Changes window; nullptr until Options > Changes first opens it.
    [[nodiscard]] ChangesWindow* changes() const;

    // The menu preview; nullptr until Options > Menu Preview first opens it.
    [[nodiscard]] PreviewWindow* preview() const;
    // Find Text; nullptr until Edit > Find Text first opens it.
    [[nodiscard]] FindTextWindow* findText() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setUpControls();
    void centerOnScreen();
    void connectEvents();
    // Runs handler and shows whatever error escapes it.
    template <typename Handler>
    void guarded(Handler&& handler);
    // The Edit menu's Undo and Redo name what they would do, and are enabled when they can.
    void updateEditMenu();
    // A handler, guarded; then the preview, Find Text and the Edit menu follow what it changed.
    template <typename Handler>
    void run(Handler&& handler);
    // Find Text is there while the editor can choose keys, and follows the key index.
    void followEditor();
    // The key list that last had the focus, and the line of Find Text that names it.
    void keyListFocused(QWidget* now);
    void showFindTarget();
    // The Changes window, when shown, follows the editor.
    void refreshChanges();
    // F6 or Shift+F6; the Changes window selects the line of the change gone to.
    void goToNextChange(bool forward);
    // A tool window takes the editor's keys (Undo, Redo, F6, Shift+F6, Find
    // Text, Menu Preview) wherever its focus is, as the main window does;
    // closedByEscape: Escape closes it too.
    void shareKeysWith(QWidget* window, bool closedByEscape);

    Dialogs& dialogs_;
    FileSystem& fs_;
    std::string settingsPath_;
    std::unique_ptr<Ui::TForm1> ui_;
    std::unique_ptr<QtEditorView> view_;
    std::unique_ptr<EditorState> state_;
    // The window's event filters, its children.
    ParentedPtr<ButtonEnterFilter> enterFilter_;
    ParentedPtr<CharacterKeyFilter> keyFilter_;
    ParentedPtr<MenuShortcutFilter> shortcutFilter_;
    ParentedPtr<LanguageMenu> languageMenu_; // fills Options > Language, a child of that menu
    // The tool windows, children made on first use. They read state_, so
    // the destructor ends them before state_ goes.
    ParentedPtr<PreviewWindow> preview_;
    ParentedPtr<FindTextWindow> findText_;
    ParentedPtr<ChangesWindow> changes_;
    QMetaObject::Connection focusWatch_; // the application's focus changes, cut when the window goes
    qm::Control lastKeyList_ = qm::Control::ItemKeyList;
    bool closed_ = false;
    bool shownOnce_ = false;
};

} // namespace qm
