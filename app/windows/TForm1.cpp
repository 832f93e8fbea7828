/*
 * Builds the main window and ties its controls, menu actions and tool windows to an EditorState,
 * which does the editing. Most slots only pass a lambda to run(), which reports exceptions in a
 * dialog and then brings the preview, Find Text, the Changes window and the Edit menu in line with
 * the state. The constructor's order matters: controls are set up before QtEditorView looks them
 * up, the view exists before the state that uses it, and signals are connected before FormCreate
 * loads the settings. The three tool windows are created on first use and then kept. Closing goes
 * through closeEvent, which asks about unsaved edits, releases the files and writes the settings.
 */
#include "windows/TForm1.h"

#include "ui_Form1.h"

#include "QuillmarkVersion.h"
#include "common/AppInfo.h"
#include "common/WindowFont.h"
#include "dialogs/Dialogs.h"
#include "editor/Settings.h"
#include "files/FilePath.h"
#include "files/FileSystem.h"
#include "filters/ButtonEnterFilter.h"
#include "filters/CharacterKeyFilter.h"
#include "filters/MenuShortcutFilter.h"
#include "format/MenuFormat.h"
#include "lists/FixedRowDelegate.h"
#include "lists/UniformListView.h"
#include "windows/ChangesWindow.h"
#include "windows/FindTextWindow.h"
#include "windows/LanguageMenu.h"
#include "windows/PreviewWindow.h"
#include "windows/QtEditorView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

#include <exception>
#include <limits>
#include <optional>
#include <utility>

namespace qm {

TForm1::TForm1(Dialogs& dialogs, FileSystem& fs, std::string settingsPath, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      fs_(fs),
      settingsPath_(std::move(settingsPath)),
      ui_(std::make_unique<Ui::TForm1>())
{
    ui_->setupUi(this);
    setUpControls();
    // This is outside guarded(), so the std::logic_error for a missing or mismatched control
    // leaves the constructor and no window comes into being.
    view_ = std::make_unique<QtEditorView>(this, dialogs_);
    state_ = std::make_unique<EditorState>(*view_, fs_);
    // Needs keyFilter_ from setUpControls and state_ from the line above. Connecting only now also
    // means that filling the lists in setUpControls has called no slot.
    connectEvents();
    FormCreate();
}

TForm1::~TForm1()
{
    // The application outlives the window and QWidget's destructor still
    // moves the focus away from it, after this class is gone.
    QObject::disconnect(focusWatch_);
    // The tool windows read the editor; QWidget's destructor would delete
    // them only after state_ and view_ are gone.
    delete preview_.get();
    // A window that was never opened is null here, which delete accepts. Deleting a child also
    // takes it off its parent's list, so QWidget's destructor does not delete it a second time.
    delete findText_.get();
    delete changes_.get();
}

QtEditorView& TForm1::view()
{
    return *view_;
}

ChangesWindow* TForm1::changes() const
{
    return changes_;
}

PreviewWindow* TForm1::preview() const
{
    return preview_;
}

FindTextWindow* TForm1::findText() const
{
    return findText_;
}

QString TForm1::AboutText()
{
    // QUILLMARK_VERSION_MAJOR_MINOR has to be a string literal, as it is joined to its neighbours
    // at compile time.
    return QStringLiteral("Quillmark " QUILLMARK_VERSION_MAJOR_MINOR
                          "\r\n"
                          "Editor for the front-end menu table inside the game executable gta-vc.exe.\r\n"
                          "\r\n"
                          "Built with Qt 6. Free software by the Quillmark developers, under the MIT License.");
}

void TForm1::setUpControls()
{
    // One fixed client area under the menu bar; no resizing, no maximizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // A margin of 2 pixels between the frame and the menu bar and client area.
    setContentsMargins(2, 2, 2, 2);
    ui_->ClientArea->setFixedSize(401, 370);
    // The layout now holds the window at its size hint, so the window's size follows from the
    // client area, the margins and the menu bar. To change the window's size, change the fixed
    // size of ClientArea.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    const QFont font = WindowFont();
    // Child widgets without a font of their own inherit this one. The two bold buttons and the
    // narrow lists below are the exceptions and set theirs explicitly.
    setFont(font);
    QFont bold = font;
    bold.setBold(true);
    ui_->Button2->setFont(bold);
    ui_->Button4->setFont(bold);
    // The narrow lists that show eight-letter keys.
    for (QWidget* list : std::initializer_list<QWidget*>{ui_->lbMenu, ui_->cbMenu, ui_->cbItem})
        list->setFont(MenuListFont(font));

    // Labels that are not of fixed size take the size of their text.
    for (QLabel* label :
         {ui_->Label1, ui_->Label4, ui_->Label6, ui_->Label8, ui_->Label10, ui_->Label3, ui_->Label5, ui_->Label7})
        label->adjustSize();

    // The two key lists hold an entry per key of the language file, a million
    // and more: their open lists work out their rows from the row height.
    for (QComboBox* combo : {ui_->cbMenu, ui_->cbItem})
        combo->setView(new UniformListView);
    // setView replaces the list that opens, so it has to come before this loop, which sets the
    // elide mode on that list.
    for (QComboBox* combo : {ui_->cbMenu, ui_->cbItem, ui_->cbFName, ui_->cbxAlign}) {
        combo->setEditable(false);
        combo->setItemDelegate(new FixedRowDelegate(13, combo));
        combo->view()->setTextElideMode(Qt::ElideNone);
    }

    for (const char* name : FunctionNames())
        ui_->cbFName->addItem(QString::fromLatin1(name));
    // Adding the first item to an empty combo box makes it the current one, so the choice is
    // cleared after filling, not before. The same holds for cbxAlign.
    ui_->cbFName->setCurrentIndex(-1);
    for (const char* name : AlignmentNames())
        ui_->cbxAlign->addItem(QString::fromLatin1(name));
    ui_->cbxAlign->setCurrentIndex(-1);

    // QLineEdit cuts text at 32767 characters by default. With the largest int as the limit, a
    // longer text set by the editor comes back whole from QtEditorView::Text.
    for (QLineEdit* edit : {ui_->edt1, ui_->edt2, ui_->Edit1, ui_->Edit2, ui_->Edit3, ui_->Edit4})
        edit->setMaxLength(std::numeric_limits<int>::max());

    // The separators of the File menu carry their designer names too.
    const char* const separatorNames[] = {"N2", "N1"};
    // Names are given out in the order the separators stand in the menu: the first becomes N2, the
    // second N1. A third would keep its name, and with a single separator N1 goes unused.
    std::size_t next = 0;
    for (QAction* action : ui_->File1->actions()) {
        if (action->isSeparator() && next < std::size(separatorNames))
            action->setObjectName(QString::fromLatin1(separatorNames[next++]));
    }

    // Enter presses the focused button, as Space does.
    enterFilter_ = ParentedPtr<ButtonEnterFilter>(new ButtonEnterFilter(this));
    // findChildren looks into nested widgets too, but it covers just the buttons that exist now.
    // One created later would need its own installOn call.
    for (QPushButton* button : ui_->ClientArea->findChildren<QPushButton*>())
        enterFilter_->installOn(button);

    keyFilter_ = ParentedPtr<CharacterKeyFilter>(new CharacterKeyFilter(this));
    // Both header fields share one filter object, so its characterKey signal leads to edtKeyPress
    // whichever of the two had the key.
    ui_->edt1->installEventFilter(keyFilter_);
    ui_->edt2->installEventFilter(keyFilter_);
    // Redo has the keys of both conventions.
    ui_->Redo1->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // A starting value only: updateEditMenu sets both from the state at the end of each run(), the
    // first time in FormCreate.
    ui_->Undo1->setEnabled(false);
    ui_->Redo1->setEnabled(false);

    // Kept as a member because shareKeysWith installs the same filter on the tool windows.
    shortcutFilter_ = ParentedPtr<MenuShortcutFilter>(new MenuShortcutFilter(ui_->MainMenu1, this));
    shortcutFilter_->installOn(this);

    // The size has to be settled before centring. The frame is not known until the window is
    // shown, so this position is provisional and showEvent centres once more.
    adjustSize();
    centerOnScreen();
}

void TForm1::shareKeysWith(QWidget* window, bool closedByEscape)
{
    // The QAction objects are shared, not copied: their shortcuts work while the tool window is
    // active, and the text and enabled state set by updateEditMenu hold there too.
    window->addActions(
        {ui_->Undo1, ui_->Redo1, ui_->NextChange1, ui_->PreviousChange1, ui_->FindText1, ui_->MenuPreview1});
    // An edit field there claims the keys as the main window's fields do,
    // and gives them up in the same way (Undo and Redo only while it can).
    shortcutFilter_->installOn(window);
    if (closedByEscape) {
        // This action appears in no menu and exists for its shortcut. The window is its parent and
        // deletes it.
        auto* close = new QAction(window);
        close->setShortcut(QKeySequence(Qt::Key_Escape));
        connect(close, &QAction::triggered, window, &QWidget::close);
        window->addAction(close);
    }
}

void TForm1::centerOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the window keeps its position.
    if (screen == nullptr)
        return;
    const QRect frame = frameGeometry();
    // Moving a copy of the frame keeps its size and yields the corner that move() expects, which
    // is the frame's and not the client area's. With an available area of 1920 by 1040 at 0,0 and
    // a frame of 401 by 421, the centre goes to 959,519 and the corner to 759,309.
    QRect centred = frame;
    centred.moveCenter(screen->availableGeometry().center());
    move(centred.topLeft());
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The frame's size is known once the window is on screen.
    if (!shownOnce_) {
        // Only the first show centres the window; when it is shown again later it stays where the
        // user moved it.
        shownOnce_ = true;
        centerOnScreen();
    }
}

void TForm1::connectEvents()
{
    connect(ui_->lbMenu, &ListBox::userClicked, this, &TForm1::lbMenuClick);
    connect(ui_->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui_->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    // activated is emitted when the user picks an entry, not when code changes the current index.
    // The editor can therefore select entries without calling these slots.
    connect(ui_->cbMenu, &QComboBox::activated, this, &TForm1::cbMenuChange);
    connect(keyFilter_, &CharacterKeyFilter::characterKey, this, &TForm1::edtKeyPress);
    connect(ui_->Button9, &QPushButton::clicked, this, &TForm1::Button9Click);

    connect(ui_->lbItems, &ListBox::userClicked, this, &TForm1::lbItemsClick);
    connect(ui_->Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(ui_->Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
    connect(ui_->cbItem, &QComboBox::activated, this, &TForm1::cbItemChange);
    connect(ui_->cbFName, &QComboBox::activated, this, &TForm1::cbFNameChange);
    // Unlike activated, textChanged is also emitted when code sets a different text. EditChange,
    // and with it run(), is therefore entered in the middle of a handler that fills these fields
    // through QtEditorView::SetText.
    for (QLineEdit* edit : {ui_->Edit1, ui_->Edit2, ui_->Edit3, ui_->Edit4})
        connect(edit, &QLineEdit::textChanged, this, &TForm1::EditChange);
    connect(ui_->cbxAlign, &QComboBox::activated, this, &TForm1::EditChange);
    connect(ui_->Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(ui_->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(ui_->Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(ui_->Button5, &QPushButton::clicked, this, &TForm1::Button5Click);

    connect(ui_->Open1, &QAction::triggered, this, &TForm1::Open1Click);
    connect(ui_->Close2, &QAction::triggered, this, &TForm1::Close2Click);
    connect(ui_->SaveasText1, &QAction::triggered, this, &TForm1::SaveasText1Click);
    connect(ui_->ApplyPatch1, &QAction::triggered, this, &TForm1::ApplyPatch1Click);
    connect(ui_->Close1, &QAction::triggered, this, &TForm1::Close1Click);
    connect(ui_->ChangeOffset1, &QAction::triggered, this, &TForm1::ChangeOffset1Click);
    connect(ui_->Undo1, &QAction::triggered, this, &TForm1::Undo1Click);
    connect(ui_->Redo1, &QAction::triggered, this, &TForm1::Redo1Click);
    // What Parent Menu and Unknown hold is the editor's, from every change
    // on (connected first: the slots below read it); typing there is a
    // header edit that Undo takes back.
    connect(ui_->edt1, &QLineEdit::textChanged, this, [this] { state_->ControlEdited(Control::ParentMenuField); });
    connect(ui_->edt2, &QLineEdit::textChanged, this, [this] { state_->ControlEdited(Control::UnknownField); });
    for (QLineEdit* edit : {ui_->edt1, ui_->edt2})
        connect(edit, &QLineEdit::textChanged, this, &TForm1::updateEditMenu);
    connect(ui_->EditMenu, &QMenu::aboutToShow, this, &TForm1::updateEditMenu);
    connect(ui_->SelectGXT1, &QAction::triggered, this, &TForm1::SelectGXT1Click);
    // LanguageMenu gets a function and not the path itself, because gxtPath can change while the
    // program runs and a copy taken now would go stale.
    languageMenu_ = ParentedPtr<LanguageMenu>(
        new LanguageMenu(ui_->Language1, fs_, [this] { return state_->CurrentSettings().gxtPath; }));
    connect(languageMenu_, &LanguageMenu::languageChosen, this, &TForm1::Language1Click);
    connect(ui_->MenuPreview1, &QAction::triggered, this, &TForm1::MenuPreview1Click);
    connect(ui_->About1, &QAction::triggered, this, &TForm1::About1Click);
    connect(ui_->FindText1, &QAction::triggered, this, &TForm1::FindText1Click);
    focusWatch_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { keyListFocused(now); });
    connect(ui_->CompareWith1, &QAction::triggered, this, &TForm1::CompareWith1Click);
    connect(ui_->ExportChanges1, &QAction::triggered, this, &TForm1::ExportChanges1Click);
    connect(ui_->Changes1, &QAction::triggered, this, &TForm1::Changes1Click);
    connect(ui_->NextChange1, &QAction::triggered, this, &TForm1::NextChange1Click);
    connect(ui_->PreviousChange1, &QAction::triggered, this, &TForm1::PreviousChange1Click);
    // The header fields show in the Changes window as they are typed.
    for (QLineEdit* edit : {ui_->edt1, ui_->edt2})
        connect(edit, &QLineEdit::textChanged, this, &TForm1::refreshChanges);
}

template <typename Handler>
void TForm1::guarded(Handler&& handler)
{
    // Handlers are called from Qt signals, and Qt does not support exceptions passing through its
    // event loop, so both catch clauses end them here. The caller is not told that the handler
    // failed; one that needs to know has to set a result inside the handler, as closeEvent does
    // with leave.
    try {
        handler();
    } catch (const std::exception& error) {
        // what() is taken as UTF-8. As in QtEditorView::dialogParent, the window is the parent
        // only while it is visible.
        dialogs_.showError(isVisible() ? this : nullptr, QString::fromUtf8(error.what()));
    } catch (...) {
        dialogs_.showError(isVisible() ? this : nullptr, QStringLiteral("An unexpected error occurred."));
    }
}

template <typename Handler>
void TForm1::run(Handler&& handler)
{
    // guarded() does not rethrow, so the refreshes below also run after a failure, when the
    // handler may already have changed part of the state.
    guarded(handler);
    // Whatever the handler changed shows in the preview, Find Text and the Edit menu.
    if (preview_ != nullptr)
        preview_->refresh();
    followEditor();
    refreshChanges();
    updateEditMenu();
}

void TForm1::followEditor()
{
    const bool available = state_->FindTextAvailable();
    ui_->FindText1->setEnabled(available);
    // Guarded on its own so that an exception from Find Text does not keep run() from refreshing
    // the Changes window and the Edit menu afterwards.
    if (findText_ != nullptr)
        guarded([this, available] { findText_->follow(available); });
}

void TForm1::keyListFocused(QWidget* now)
{
    // Focus going to any other widget, or to none, leaves lastKeyList_ as it was. That is what
    // lets a pick in Find Text, which has the focus by then, still go to the key list used last.
    if (now == ui_->cbMenu)
        lastKeyList_ = Control::MenuKeyList;
    else if (now == ui_->cbItem)
        lastKeyList_ = Control::ItemKeyList;
    else
        return;
    showFindTarget();
}

void TForm1::showFindTarget()
{
    if (findText_ != nullptr)
        findText_->setTarget(lastKeyList_ == Control::MenuKeyList ? QStringLiteral("as Menu Screen Text")
                                                                  : QStringLiteral("as Menu Item Text"));
}

void TForm1::refreshChanges()
{
    // The comparison is made only while its result can be seen. A hidden Changes window keeps an
    // old report until Changes1Click shows it and calls this again.
    if (changes_ != nullptr && changes_->isVisible())
        changes_->showReport(state_->CompareWithOriginal());
}

void TForm1::updateEditMenu()
{
    // An empty label leaves the bare command. The label "move", for example, turns "&Undo" into
    // "&Undo move", with the ampersand still marking U as the menu key.
    const auto entry = [](const char* command, const std::string& label) {
        return label.empty() ? QString::fromLatin1(command)
                             : QString::fromLatin1(command) + QLatin1Char(' ') + QString::fromStdString(label);
    };
    ui_->Undo1->setText(entry("&Undo", state_->UndoLabel()));
    ui_->Undo1->setEnabled(state_->CanUndo());
    ui_->Redo1->setText(entry("&Redo", state_->RedoLabel()));
    ui_->Redo1->setEnabled(state_->CanRedo());
}

// --- window --------------------------------------------------------------------------

void TForm1::FormCreate()
{
    setWindowTitle(QString::fromLatin1(kWindowCaption));
    // Inside run(), so settings that cannot be loaded are reported and the window still comes up;
    // the rest of this lambda is then skipped.
    run([this] {
        state_->SetControlsEnabled(false);
        // Fills the state's own settings through the reference, so it has to come before the path
        // is checked. With no path, or one whose file is gone, the user is asked for a text file
        // at once.
        LoadSettings(fs_, settingsPath_, state_->CurrentSettings());
        const std::string& gxtPath = state_->CurrentSettings().gxtPath;
        if (gxtPath.empty() || !fs_.Exists(gxtPath))
            state_->SelectTextFile();
    });
}

void TForm1::FormClose()
{
    // Two separate run() calls: a failure to release the files is reported by the first and does
    // not stop the settings from being saved by the second.
    run([this] { state_->ReleaseFiles(); });
    run([this] {
        const QString folder = QString::fromStdString(FolderPart(settingsPath_));
        // A settings path without a folder part has nothing to create.
        if (!folder.isEmpty() && !QDir(folder).exists())
            QDir().mkpath(folder); // a failure shows in the write below
        SaveSettings(fs_, settingsPath_, state_->CurrentSettings());
    });
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // Unsaved edits are saved or dropped only when the user says so; Cancel
    // keeps the window open.
    if (!closed_) {
        // Starts as false so that the window stays open if ConfirmLeave throws: run() reports the
        // error and leave is never assigned.
        bool leave = false;
        run([this, &leave] { leave = state_->ConfirmLeave(); });
        if (!leave) {
            event->ignore();
            return;
        }
    }
    // The program ends even when the settings could not be written: the
    // report has been shown, and a window that cannot be closed helps no one.
    if (!closed_) {
        // Set before the work below, so that another close event arriving meanwhile neither asks
        // again nor saves a second time but is simply accepted.
        closed_ = true;
        // The tool windows close before FormClose releases the files, so the refresh inside its
        // run() calls finds the Changes window hidden and makes no comparison.
        if (preview_ != nullptr)
            preview_->close();
        if (changes_ != nullptr)
            changes_->close();
        FormClose();
    }
    event->accept();
}

// --- menu screens and header -------------------------------------------------------------

void TForm1::lbMenuClick()
{
    run([this] { state_->MenuListClicked(); });
}

void TForm1::Button1Click()
{
    run([this] { state_->ResetMenu(); });
}

void TForm1::Button2Click()
{
    run([this] { state_->SaveSelectedMenu(); });
}

void TForm1::cbMenuChange()
{
    run([this] { state_->MenuKeyChosen(); });
}

void TForm1::edtKeyPress()
{
    run([this] { state_->HeaderKeyPressed(); });
}

void TForm1::Button9Click()
{
    // Differs from Button6Click only in the field it names; that one passes TargetMenuField.
    run([this] { state_->GoToMenu(Control::ParentMenuField); });
}

// --- items --------------------------------------------------------------------------------

void TForm1::lbItemsClick()
{
    run([this] { state_->ItemListClicked(); });
}

void TForm1::Button7Click()
{
    run([this] { state_->MoveItemUp(); });
}

void TForm1::Button8Click()
{
    run([this] { state_->MoveItemDown(); });
}

void TForm1::cbItemChange()
{
    run([this] { state_->ItemKeyChosen(); });
}

void TForm1::cbFNameChange()
{
    run([this] { state_->ItemFieldChanged(); });
}

void TForm1::EditChange()
{
    // Serves the four item fields and the alignment list alike, so the state is not told which of
    // them changed. cbFNameChange ends in the same call.
    run([this] { state_->ItemFieldChanged(); });
}

void TForm1::Button6Click()
{
    run([this] { state_->GoToMenu(Control::TargetMenuField); });
}

void TForm1::Button3Click()
{
    run([this] { state_->DeleteItem(); });
}

void TForm1::Button4Click()
{
    run([this] { state_->ApplyItem(); });
}

void TForm1::Button5Click()
{
    run([this] { state_->AddItem(); });
}

// --- main menu ------------------------------------------------------------------------------

void TForm1::Open1Click()
{
    run([this] { state_->OpenCommand(); });
}

void TForm1::Close2Click()
{
    run([this] { state_->CloseFiles(); });
}

void TForm1::SaveasText1Click()
{
    run([this] { state_->ExportText(); });
}

void TForm1::ApplyPatch1Click()
{
    run([this] { state_->ApplyPatchCommand(); });
}

void TForm1::Close1Click()
{
    // close() sends a close event, so this command asks about unsaved edits just as the title
    // bar's button does. It needs no run(), as closeEvent has its own.
    close();
}

void TForm1::ChangeOffset1Click()
{
    run([this] { state_->ChangeOffset(); });
}

void TForm1::Undo1Click()
{
    run([this] { state_->Undo(); });
}

void TForm1::Redo1Click()
{
    run([this] { state_->Redo(); });
}

void TForm1::SelectGXT1Click()
{
    run([this] { state_->SelectTextFile(); });
}

void TForm1::Language1Click(const QString& path)
{
    // Capturing path by reference is fine because run() calls the lambda before it returns.
    run([this, &path] { state_->SwitchLanguage(path.toStdString()); });
}

void TForm1::MenuPreview1Click()
{
    // Signals are connected only when the window is created. Connecting on each opening would add
    // duplicates, and one click in the preview would then be handled several times.
    if (preview_ == nullptr) {
        preview_ = ParentedPtr<PreviewWindow>(new PreviewWindow(*state_, fs_, this));
        connect(preview_->canvas(), &PreviewCanvas::itemClicked, this, &TForm1::PreviewItemClick);
        connect(preview_->canvas(), &PreviewCanvas::itemDragged, this, &TForm1::PreviewItemDrag);
        connect(preview_->canvas(), &PreviewCanvas::arrowKey, this, &TForm1::PreviewArrowKey);
        connect(preview_->canvas(), &PreviewCanvas::placeBelowItemBefore, this, &TForm1::PreviewPlaceBelowClick);
        shareKeysWith(preview_, true);
        preview_->placeBeside(this);
    }
    // Refreshed before it is shown, so that it opens with the current state. A window already open
    // is brought to the front instead.
    preview_->refresh();
    if (preview_->isVisible())
        preview_->raise();
    else
        preview_->show();
    preview_->activateWindow();
}

void TForm1::CompareWith1Click()
{
    run([this] { state_->CompareWithCommand(); });
}

void TForm1::ExportChanges1Click()
{
    run([this] { state_->ExportChangesCommand(); });
}

void TForm1::Changes1Click()
{
    if (changes_ == nullptr) {
        changes_ = ParentedPtr<ChangesWindow>(new ChangesWindow(this));
        connect(changes_, &ChangesWindow::lineActivated, this, &TForm1::ChangesLineActivated);
        connect(changes_, &ChangesWindow::revertClicked, this, &TForm1::ChangesRevertClick);
        shareKeysWith(changes_, true);
        changes_->placeBeside(this);
    }
    if (changes_->isVisible())
        changes_->raise();
    else
        changes_->show();
    // Has to follow show(), because refreshChanges does nothing while the window is hidden.
    refreshChanges();
    changes_->activateWindow();
}

void TForm1::NextChange1Click()
{
    goToNextChange(true);
}

void TForm1::PreviousChange1Click()
{
    goToNextChange(false);
}

void TForm1::goToNextChange(bool forward)
{
    // Stays empty when the state returns no change or throws, and then no line is selected.
    std::optional<std::pair<int, int>> reached;
    run([this, forward, &reached] { reached = state_->GoToNextChange(forward); });
    // Selected after run(), which has just handed the window a new report, so the selection
    // applies to the lines now shown.
    if (reached && changes_ != nullptr && changes_->isVisible())
        changes_->selectChange(reached->first, reached->second);
}

void TForm1::ChangesLineActivated(int menu, int slot)
{
    run([this, menu, slot] { state_->GoToChange(menu, slot); });
}

void TForm1::ChangesRevertClick()
{
    // selectedChanges() is read inside the handler, before the refresh at the end of run()
    // replaces the report. changes_ cannot be null, as the signal comes from that window.
    run([this] { state_->RevertChanges(changes_->selectedChanges()); });
}

void TForm1::About1Click()
{
    run([this] { dialogs_.showMessage(this, AboutText()); });
}

void TForm1::FindText1Click()
{
    if (findText_ == nullptr) {
        findText_ = ParentedPtr<FindTextWindow>(new FindTextWindow(*state_, this));
        connect(findText_, &FindTextWindow::picked, this, &TForm1::FindTextPick);
        shareKeysWith(findText_, false); // Escape in its field and list closes it already
        // keyListFocused may have noted a key list before this window existed, when there was
        // nothing to label, so the new window is told its target here.
        showFindTarget();
    }
    run([this] { findText_->open(this); });
}

// --- Find Text ------------------------------------------------------------------------------

void TForm1::FindTextPick(int entry)
{
    // The list that last had the focus decides what the pick sets: after cbItem, entry 12 becomes
    // ChooseKey(Control::ItemKeyList, 12). If neither list has had the focus, the initial value of
    // lastKeyList_ applies.
    run([this, entry] { state_->ChooseKey(lastKeyList_, entry); });
}

// --- menu preview ---------------------------------------------------------------------------

void TForm1::PreviewItemClick(int slot)
{
    run([this, slot] { state_->ChooseItem(slot); });
}

void TForm1::PreviewItemDrag(double x, double y)
{
    // The position goes into the state, and the refresh in run() then shows the result in the
    // preview. Each itemDragged signal makes one such round, so what run() does also sets the pace
    // of dragging.
    run([this, x, y] { state_->PlaceItem(x, y); });
}

void TForm1::PreviewArrowKey(int dx, int dy)
{
    // Takes a relative step, where PreviewItemDrag takes a position.
    run([this, dx, dy] { state_->NudgeItem(dx, dy); });
}

void TForm1::PreviewPlaceBelowClick()
{
    run([this] { state_->PlaceBelowItemBefore(); });
}

} // namespace qm
