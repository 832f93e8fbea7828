/*
 * Runs each window modally and turns its outcome into a plain return value. Messages and questions
 * are boxes built on the stack and filled in by SetUpBox; after exec() the clicked button is
 * compared with the pointers that addButton() returned. The file choosers hand over to six
 * long-lived RememberingFileDialog members, each built once from its own Setup function, so a
 * choice made in one showing is offered in the next. The patch windows and the input box are
 * dialogs of their own, judged by whether exec() gave Accepted.
 */
#include "dialogs/QtDialogs.h"

#include "common/AppInfo.h"
#include "dialogs/ButtonOnlyMessageBox.h"
#include "dialogs/InputBoxDialog.h"
#include "dialogs/PatchCheckDialog.h"

#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace qm {

namespace {

// Works on a copy, so the caller's text keeps its CR LF pairs. "a\r\nb" becomes "a\nb"; a CR or LF
// standing alone is left as it is.
[[nodiscard]] QString ShownText(const QString& text)
{
    return QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// The pairs become three Qt filters: "GTA VC Executable|gta-vc.exe" turns into "GTA VC Executable
// (gta-vc.exe)", while "All Files (*.*)" already ends with its pattern and stays. The first one is
// selected at the first showing. The title is left empty, which keeps the system's own.
[[nodiscard]] RememberingFileDialog::Setup OpenSetup()
{
    RememberingFileDialog::Setup setup;
    setup.kind = RememberingFileDialog::Kind::OpenExisting;
    setup.presetName = QStringLiteral("gta-vc.exe");
    setup.filterPairs = QStringLiteral("GTA VC Executable|gta-vc.exe|All Executables|*.exe|All Files (*.*)|*.*");
    return setup;
}

[[nodiscard]] RememberingFileDialog::Setup SaveSetup()
{
    RememberingFileDialog::Setup setup;
    setup.kind = RememberingFileDialog::Kind::Save;
    setup.title = QStringLiteral("Save menu as text file...");
    setup.presetName = QStringLiteral("menu.txt");
    setup.filterPairs = QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
    // A typed "list" is saved as "list.txt"; a name with an extension of its own keeps it.
    setup.defaultSuffix = QStringLiteral("txt");
    // An existing file may be the user's notes: asked before it is replaced, No being the default.
    setup.confirmOverwrite = true;
    return setup;
}

// Has no preset name: chooseTextFile() supplies a path when its caller knows one.
[[nodiscard]] RememberingFileDialog::Setup Open2Setup()
{
    RememberingFileDialog::Setup setup;
    setup.kind = RememberingFileDialog::Kind::OpenExisting;
    setup.title = QStringLiteral("Select .gxt file");
    setup.filterPairs = QStringLiteral("GTA VC Text Files (*.gxt)|*.gxt");
    return setup;
}

// Without a preset name, a first showing for a folder only opens that folder and offers no file.
[[nodiscard]] RememberingFileDialog::Setup PatchSetup()
{
    RememberingFileDialog::Setup setup;
    setup.kind = RememberingFileDialog::Kind::OpenExisting;
    setup.title = QStringLiteral("Apply menu patch");
    setup.filterPairs = QStringLiteral("Menu Patches (*.qmpatch)|*.qmpatch|All Files (*.*)|*.*");
    return setup;
}

[[nodiscard]] RememberingFileDialog::Setup OriginalSetup()
{
    RememberingFileDialog::Setup setup;
    setup.kind = RememberingFileDialog::Kind::OpenExisting;
    setup.title = QStringLiteral("Compare with the original executable");
    setup.presetName = QStringLiteral("gta-vc.exe.bak");
    // The semicolon separates two patterns of one filter; NameFiltersFromPairs() turns it into the
    // space that Qt expects, giving "(gta-vc.exe gta-vc.exe.bak)".
    setup.filterPairs = QStringLiteral(
        "GTA VC Executable or Backup|gta-vc.exe;gta-vc.exe.bak|All Executables|*.exe|All Files (*.*)|*.*");
    return setup;
}

[[nodiscard]] RememberingFileDialog::Setup ExportPatchSetup()
{
    RememberingFileDialog::Setup setup;
    setup.kind = RememberingFileDialog::Kind::Save;
    setup.title = QStringLiteral("Export changes as a menu patch");
    // Joined to the folder given to chooseExportPatch(): for "C:/game" the first showing offers
    // "C:/game/my-menus.qmpatch".
    setup.presetName = QStringLiteral("my-menus.qmpatch");
    setup.filterPairs = QStringLiteral("Menu Patches (*.qmpatch)|*.qmpatch|All Files (*.*)|*.*");
    setup.defaultSuffix = QStringLiteral("qmpatch");
    setup.confirmOverwrite = true;
    return setup;
}

// The parts every box shares: application modal, plain text.
void SetUpBox(QMessageBox& box, const QString& name, QMessageBox::Icon icon, const QString& caption,
              const QString& text)
{
    box.setObjectName(name);
    box.setWindowModality(Qt::ApplicationModal);
    box.setIcon(icon);
    box.setWindowTitle(caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(ShownText(text));
}

// A box that stands in the middle of the screen, wherever its parent is.
class ScreenCentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event); // sizes the box and centres it on its parent
        // A spontaneous show event comes from the window system, for example when a minimised
        // window is restored. Centring again then would undo a move made by the user.
        if (event->spontaneous())
            return;
        // The parent decides which screen is meant when there are several; a box without a parent
        // uses its own.
        const QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : this->screen();
        // The frame includes the title bar, and move() also takes the frame's corner, so the
        // window as a whole is centred. A 400 by 200 frame on an available area of 1920 by 1040 at
        // 0,0 goes to 760,420.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
};

// A box captioned with the application title and one OK button that Enter
// and Escape both press.
template <typename Box>
void ShowOkBox(QWidget* parent, const QString& name, QMessageBox::Icon icon, const QString& text)
{
    // Box is QMessageBox or a class derived from it; the choice decides only where the window
    // appears.
    Box box(parent);
    SetUpBox(box, name, icon, QString::fromLatin1(kApplicationTitle), text);
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

} // namespace

// Creates no window: a RememberingFileDialog holds settings and builds a fresh dialog at each
// showing.
QtDialogs::QtDialogs()
    : open_(OpenSetup()),
      save_(SaveSetup()),
      open2_(Open2Setup()),
      patch_(PatchSetup()),
      original_(OriginalSetup()),
      exportPatch_(ExportPatchSetup())
{}

// Yes is the default here, so Enter agrees. A question whose Yes can do damage belongs in
// askYesNoDefaultNo().
bool QtDialogs::askYesNo(QWidget* parent, const QString& caption, const QString& text)
{
    ButtonOnlyMessageBox box(parent); // only Yes or No answers
    SetUpBox(box, QStringLiteral("QuestionBox"), QMessageBox::Question, caption, text);
    QPushButton* yes = box.addButton(QMessageBox::Yes);
    box.addButton(QMessageBox::No);
    box.setDefaultButton(yes);
    box.exec();
    return box.clickedButton() == yes;
}

// Stands in the middle of the screen, whereas showError() leaves its box where Qt puts it, over
// the parent.
void QtDialogs::showMessage(QWidget* parent, const QString& text)
{
    ShowOkBox<ScreenCentredBox>(parent, QStringLiteral("MessageBox"), QMessageBox::NoIcon, text);
}

void QtDialogs::showError(QWidget* parent, const QString& text)
{
    ShowOkBox<QMessageBox>(parent, QStringLiteral("ErrorBox"), QMessageBox::Critical, text);
}

std::optional<QString> QtDialogs::chooseExecutable(QWidget* parent)
{
    return open_.show(parent);
}

std::optional<QString> QtDialogs::chooseExportFile(QWidget* parent)
{
    return save_.show(parent);
}

// A preset replaces the remembered path before the dialog runs, so it stays in place even after
// Cancel. An empty preset leaves the last choice on offer.
std::optional<QString> QtDialogs::chooseTextFile(QWidget* parent, const QString& preset)
{
    if (!preset.isEmpty())
        open2_.setPresetPath(preset);
    return open2_.show(parent);
}

std::optional<QString> QtDialogs::chooseOriginal(QWidget* parent, const QString& folder)
{
    return original_.show(parent, folder);
}

std::optional<QString> QtDialogs::chooseExportPatch(QWidget* parent, const QString& folder)
{
    return exportPatch_.show(parent, folder);
}

// Cancel gives defaultAnswer, so a caller cannot tell it from OK on an unchanged text.
QString QtDialogs::inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                            const QString& defaultAnswer)
{
    InputBoxDialog dialog(parent, caption, prompt, defaultAnswer);
    if (dialog.exec() != QDialog::Accepted)
        return defaultAnswer;
    return dialog.answer();
}

bool QtDialogs::askYesNoDefaultNo(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox box(parent);
    SetUpBox(box, QStringLiteral("RiskyQuestionBox"), QMessageBox::Warning, caption, text);
    QPushButton* yes = box.addButton(QMessageBox::Yes);
    QPushButton* no = box.addButton(QMessageBox::No);
    box.setDefaultButton(no);
    box.setEscapeButton(no); // also what the close button of the title bar gives
    box.exec();
    // Only a click on Yes counts; Escape and the close button are reported as No.
    return box.clickedButton() == yes;
}

SaveChangesAnswer QtDialogs::askSaveChanges(QWidget* parent, const QString& text)
{
    QMessageBox box(parent);
    SetUpBox(box, QStringLiteral("SaveChangesBox"), QMessageBox::Question, QString::fromLatin1(kApplicationTitle),
             text);
    // Alt+S and Alt+D whatever the platform names the buttons; Escape is Cancel.
    QPushButton* save = box.addButton(QMessageBox::Save);
    // The ampersand marks the Alt letter. A new text leaves the button's role as it was.
    save->setText(QStringLiteral("&Save"));
    QPushButton* discard = box.addButton(QMessageBox::Discard);
    discard->setText(QStringLiteral("&Discard"));
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    cancel->setText(QStringLiteral("Cancel"));
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel); // also what the close button of the title bar gives
    box.exec();
    if (box.clickedButton() == save)
        return SaveChangesAnswer::Save;
    if (box.clickedButton() == discard)
        return SaveChangesAnswer::Discard;
    // Whatever is neither Save nor Discard ends here, so closing the box never drops the changes.
    return SaveChangesAnswer::Cancel;
}

std::optional<QString> QtDialogs::choosePatchFile(QWidget* parent, const QString& folder)
{
    return patch_.show(parent, folder);
}

bool QtDialogs::askApplyPatch(QWidget* parent, const QString& summary, const QStringList& lines)
{
    PatchCheckDialog dialog(parent, summary, lines, PatchCheckDialog::Buttons::YesNo);
    // Escape and the close button reject the dialog, which counts as No.
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogs::showPatchConflicts(QWidget* parent, const QString& summary, const QStringList& lines)
{
    // The result is dropped because OK and Escape mean the same here: the list has been read.
    PatchCheckDialog dialog(parent, summary, lines, PatchCheckDialog::Buttons::Ok);
    (void)dialog.exec();
}

} // namespace qm
