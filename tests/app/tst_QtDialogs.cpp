// The real modal windows: message, question and error boxes, the input box
// and the three file dialogs, each shown for real and closed by a timer as a
// user would close it; and the Windows-1252 conversion of control texts.

#include "FileBytes.h"
#include "WindowFixture.h"
#include "Windows1252QString.h"
#include "dialogs/InputBoxDialog.h"
#include "dialogs/QtDialogs.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <functional>
#include <tuple>

using qm::ListBox;
using qm::QtDialogs;
using qm::RememberingFileDialog;
using qm::TForm1;

namespace {

// Picks a file in a shown file dialog as a user does: goes to the folder and
// types the name into the file name box. (QFileDialog::selectFile leaves the
// box alone once it has the focus, which depends on when the window got
// activated.)
void ChooseInDialog(QFileDialog* dialog, const QString& folder, const QString& name)
{
    // The folder comes first, since the name typed below is relative to it.
    dialog->setDirectory(folder);
    // This is the object name of the name box in the file dialog that Qt draws itself; a native
    // system dialog has no such child. A failed QVERIFY returns from this helper alone, not from
    // the test that called it.
    auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(nameBox != nullptr);
    nameBox->setText(name);
}

// Once a modal window is up, hands it to act (which must close it).
void WhenModal(const std::function<void(QWidget*)>& act)
{
    // The functions under test block in a modal event loop, so the answer has to be armed before
    // the call and come from a timer that this loop serves. The timer belongs to the application
    // because it outlives this function.
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    // Both captures are copies, as WhenModal has returned by the time the timer fires. The
    // callbacks passed in may still refer to locals of the test, because the test is then waiting
    // inside the dialog call.
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        // Stopped before act runs: act may open another modal window with an event loop of its
        // own, and a running timer would call act a second time there.
        timer->stop();
        // The timer cannot be deleted directly while its own signal is being delivered. Qt also
        // holds the deferred deletion back while act runs nested event loops, so the lambda and
        // its copy of act stay alive until act returns.
        timer->deleteLater();
        act(modal);
    });
    timer->start();
}

// What a message box looked like while it was up. Tests compare it after the dialog call has
// returned, when the box itself may be gone.
struct BoxLook {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// A window that is not a QMessageBox gives the default values, so a wrong kind of window fails the
// title comparison in the test and does not crash here.
BoxLook LookAt(QWidget* modal)
{
    BoxLook look;
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr)
        return look;
    look.title = box->windowTitle();
    look.text = box->text();
    look.icon = box->icon();
    // Access key marks are removed and the names sorted, because the order of buttons differs
    // between platforms: "&Yes" and "&No" in either order give {"No", "Yes"}.
    for (QAbstractButton* button : box->buttons())
        look.buttons << button->text().remove(QLatin1Char('&'));
    look.buttons.sort();
    return look;
}

// The text of the button Enter presses, without its access key mark; empty
// when there is none.
QString DefaultButtonText(QWidget* modal)
{
    // A window of another kind and a box with no default button both end as an empty string.
    auto* box = qobject_cast<QMessageBox*>(modal);
    QPushButton* button = box != nullptr ? box->defaultButton() : nullptr;
    return button != nullptr ? button->text().remove(QLatin1Char('&')) : QString();
}

// For message boxes alone: the result of the cast is used as it is. The pointer returned is null
// when the box has no such button.
QAbstractButton* ButtonOf(QWidget* modal, QMessageBox::StandardButton which)
{
    return qobject_cast<QMessageBox*>(modal)->button(which);
}

// Answers a Yes/No window as the row's press says: a click on Yes or No,
// Enter, Escape, or the close button of the title bar.
void Answer(QWidget* modal, const QString& press, QAbstractButton* yes, QAbstractButton* no)
{
    // The buttons are passed in because the patch window keeps them in a QDialogButtonBox and not
    // in a QMessageBox. Whatever is not one of the four words tested here closes the window, which
    // is how the "close" rows work.
    if (press == QLatin1String("yes"))
        QTest::mouseClick(yes, Qt::LeftButton);
    else if (press == QLatin1String("no"))
        QTest::mouseClick(no, Qt::LeftButton);
    else if (press == QLatin1String("enter"))
        QTest::keyClick(modal, Qt::Key_Return);
    else if (press == QLatin1String("escape"))
        QTest::keyClick(modal, Qt::Key_Escape);
    else
        modal->close();
}

} // namespace

// Shows the real dialogs and checks both how they look and what they return. A test arms
// WhenModal, makes the blocking dialog call, and compares what the callback noted once the call is
// back. The callback has to close the window on all its paths, or the call does not return. Tests
// of single dialogs use a QtDialogs of their own, so remembered choices do not pass from one test
// to another.
class tst_QtDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { WindowFixture::prepareApplication(); }

    void messageWindow_data();
    void messageWindow();
    void messageWindowIsCentredOnTheScreen();
    void errorReport();
    void questionBox_data();
    void questionBox();
    void riskyQuestionBox_data();
    void riskyQuestionBox();
    void saveChangesBox_data();
    void saveChangesBox();
    void patchWindow_data();
    void patchWindow();
    void inputBox_data();
    void inputBox();
    void openDialogRemembersLastChoice();
    void saveDialogAddsExtension();
    void saveDialogsAskBeforeReplacingAFile_data();
    void saveDialogsAskBeforeReplacingAFile();
    void dialogsOfTheExecutableOpenInItsFolder_data();
    void dialogsOfTheExecutableOpenInItsFolder();
    void saveDialogRefusesMissingFolder();
    void textFileDialogTakesPreset();
    void nameFilters_data();
    void nameFilters();
    void realDialogsThroughTheWindow();
    void windows1252_data();
    void windows1252();
    void windows1252RoundTripOfEveryByte();
};

void tst_QtDialogs::messageWindow_data()
{
    // Keys travel through the table as int and are cast back where they are pressed.
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void tst_QtDialogs::messageWindow()
{
    QFETCH(int, key);
    QtDialogs dialogs;
    BoxLook look;
    // Armed before showMessage, which does not return until the box is closed.
    WhenModal([&](QWidget* modal) {
        look = LookAt(modal);
        QTest::keyClick(modal, static_cast<Qt::Key>(key));
    });
    dialogs.showMessage(nullptr, QStringLiteral("Can't save menu 5!\r\nMaybe you entered a wrong value."));
    QCOMPARE(look.title, QStringLiteral("Quillmark"));
    QCOMPARE(look.icon, QMessageBox::NoIcon);
    QCOMPARE(look.buttons, QStringList{"OK"});
    // The line break given as CR LF arrives in the box as a single LF.
    QCOMPARE(look.text, QStringLiteral("Can't save menu 5!\nMaybe you entered a wrong value."));
}

void tst_QtDialogs::messageWindowIsCentredOnTheScreen()
{
    // Wherever the main window has been moved to.
    QWidget window;
    // A small window in the top left corner: a box centred over its parent would land far from the
    // middle of the screen and fail the check below.
    window.resize(200, 100);
    window.move(0, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QtDialogs dialogs;
    QRect boxFrame, screen;
    WhenModal([&](QWidget* modal) {
        // Measured while the box is up. The frame is used, so the title bar counts as part of the
        // box, and the screen is taken without panels and task bars.
        boxFrame = modal->frameGeometry();
        screen = modal->screen()->availableGeometry();
        QTest::keyClick(modal, Qt::Key_Return);
    });
    dialogs.showMessage(&window, QStringLiteral("You entered a wrong value!"));
    // QRect::center() works in whole pixels: a screen from 0 to 799 has its centre at 399, not
    // 399.5. Two rectangles with the same true centre can therefore differ by one, which the check
    // allows.
    const QPoint offCentre = boxFrame.center() - screen.center();
    QVERIFY2(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1, qPrintable(QString("box %1,%2 %3x%4 on screen %5x%6")
                                                                                  .arg(boxFrame.x())
                                                                                  .arg(boxFrame.y())
                                                                                  .arg(boxFrame.width())
                                                                                  .arg(boxFrame.height())
                                                                                  .arg(screen.width())
                                                                                  .arg(screen.height())));
}

void tst_QtDialogs::errorReport()
{
    QtDialogs dialogs;
    BoxLook look;
    WhenModal([&](QWidget* modal) {
        look = LookAt(modal);
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    dialogs.showError(nullptr, QStringLiteral("Cannot open \"x\": No such file or directory."));
    QCOMPARE(look.title, QStringLiteral("Quillmark"));
    // The icon is what sets an error apart from showMessage, which has the same title and the same
    // single button but no icon.
    QCOMPARE(look.icon, QMessageBox::Critical);
    QCOMPARE(look.buttons, QStringList{"OK"});
    QCOMPARE(look.text, QStringLiteral("Cannot open \"x\": No such file or directory."));
}

void tst_QtDialogs::questionBox_data()
{
    QTest::addColumn<QString>("first"); // tried before the answer: nothing, Escape or the close button
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << ""
                         << "yes" << true;
    QTest::newRow("No") << ""
                        << "no" << false;
    QTest::newRow("Enter") << ""
                           << "enter" << true;
    // The plain letter, pressed without Alt, must work as well as the button.
    QTest::newRow("N") << ""
                       << "n" << false;
    // Only Yes or No answers: Escape and the close button (Alt+F4 too) do nothing.
    QTest::newRow("Escape, then No") << "escape"
                                     << "no" << false;
    QTest::newRow("Escape, then Enter") << "escape"
                                        << "enter" << true;
    QTest::newRow("close, then No") << "close"
                                    << "no" << false;
    QTest::newRow("close, then Yes") << "close"
                                     << "yes" << true;
}

// Tries to leave the question without an answer first, then answers it. The two steps share one
// callback, so the box that gets the answer is the one that withstood the attempt.
void tst_QtDialogs::questionBox()
{
    QFETCH(QString, first);
    QFETCH(QString, press);
    QFETCH(bool, yes);
    QtDialogs dialogs;
    BoxLook look;
    // Starts as false, so the test also fails when the callback was never reached.
    bool stayedOpen = false;
    WhenModal([&](QWidget* modal) {
        look = LookAt(modal);
        if (first == QLatin1String("escape"))
            QTest::keyClick(modal, Qt::Key_Escape);
        else if (first == QLatin1String("close"))
            modal->close();
        // Lets a close that is still pending take effect; otherwise the check on the next line
        // could see a box that is about to vanish.
        QApplication::processEvents();
        stayedOpen = modal->isVisible() && QApplication::activeModalWidget() == modal;
        // The box has already gone, so there is nothing left to press. The dialog call returns by
        // itself, and the QVERIFY after it reports the failure.
        if (!stayedOpen)
            return;
        if (press == QLatin1String("yes"))
            QTest::mouseClick(ButtonOf(modal, QMessageBox::Yes), Qt::LeftButton);
        else if (press == QLatin1String("no"))
            QTest::mouseClick(ButtonOf(modal, QMessageBox::No), Qt::LeftButton);
        else if (press == QLatin1String("n"))
            QTest::keyClick(modal, Qt::Key_N);
        else
            QTest::keyClick(modal, Qt::Key_Return);
    });
    const bool answer = dialogs.askYesNo(nullptr, QStringLiteral("Save changes?"),
                                         QStringLiteral("Would you like to save the changes made to menu 29?"));
    // Checked before the answer, because an answer from a box that closed too early says nothing
    // about the button pressed.
    QVERIFY(stayedOpen);
    QCOMPARE(answer, yes);
    QCOMPARE(look.title, QStringLiteral("Save changes?"));
    QCOMPARE(look.text, QStringLiteral("Would you like to save the changes made to menu 29?"));
    QCOMPARE(look.icon, QMessageBox::Question);
    QCOMPARE(look.buttons, (QStringList{"No", "Yes"}));
}

// Differs from the plain question in two ways: Enter means No here, and Escape and the close
// button are accepted as No and not ignored. Nothing but a click on Yes gives true.
void tst_QtDialogs::riskyQuestionBox_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << "yes" << true;
    QTest::newRow("No") << "no" << false;
    QTest::newRow("Enter") << "enter" << false;
    QTest::newRow("Escape") << "escape" << false;
    QTest::newRow("closed") << "close" << false;
}

void tst_QtDialogs::riskyQuestionBox()
{
    QFETCH(QString, press);
    QFETCH(bool, yes);
    QtDialogs dialogs;
    BoxLook look;
    QString defaultButton;
    WhenModal([&](QWidget* modal) {
        look = LookAt(modal);
        // Noted before Answer closes the box, like the rest of its look.
        defaultButton = DefaultButtonText(modal);
        Answer(modal, press, ButtonOf(modal, QMessageBox::Yes), ButtonOf(modal, QMessageBox::No));
    });
    const bool answer = dialogs.askYesNoDefaultNo(nullptr, QStringLiteral("Menu changed by another program"),
                                                  QStringLiteral("Write your edits over that change?"));
    QCOMPARE(answer, yes);
    QCOMPARE(look.title, QStringLiteral("Menu changed by another program"));
    QCOMPARE(look.text, QStringLiteral("Write your edits over that change?"));
    // The warning icon and No as the default button go together: they mark a question whose Yes
    // overwrites something.
    QCOMPARE(look.icon, QMessageBox::Warning);
    QCOMPARE(look.buttons, (QStringList{"No", "Yes"}));
    QCOMPARE(defaultButton, QStringLiteral("No"));
}

void tst_QtDialogs::saveChangesBox_data()
{
    // The answers are stored as int, which saves declaring the enum as a type that Qt Test can
    // store and print.
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("answer");
    QTest::newRow("Save") << "Save" << int(qm::SaveChangesAnswer::Save);
    QTest::newRow("Discard") << "Discard" << int(qm::SaveChangesAnswer::Discard);
    QTest::newRow("Cancel") << "Cancel" << int(qm::SaveChangesAnswer::Cancel);
    QTest::newRow("Alt+S") << "alt+s" << int(qm::SaveChangesAnswer::Save);
    QTest::newRow("Alt+D") << "alt+d" << int(qm::SaveChangesAnswer::Discard);
    // Enter cancels, as Escape and the close button do, so neither saving nor discarding happens
    // through a stray key.
    QTest::newRow("Enter") << "enter" << int(qm::SaveChangesAnswer::Cancel);
    QTest::newRow("Escape") << "escape" << int(qm::SaveChangesAnswer::Cancel);
    QTest::newRow("closed") << "close" << int(qm::SaveChangesAnswer::Cancel);
}

// Covers the box with three answers. Save and Discard need a click or their access key; the other
// ways out give Cancel.
void tst_QtDialogs::saveChangesBox()
{
    QFETCH(QString, press);
    QFETCH(int, answer);
    QtDialogs dialogs;
    BoxLook look;
    QString defaultButton;
    WhenModal([&](QWidget* modal) {
        look = LookAt(modal);
        defaultButton = DefaultButtonText(modal);
        // Rows named after a button are looked up here and clicked. The words missing from the map
        // are the keys and, as the last branch, the close button.
        const QMap<QString, QMessageBox::StandardButton> buttons{
            {"Save", QMessageBox::Save}, {"Discard", QMessageBox::Discard}, {"Cancel", QMessageBox::Cancel}};
        if (buttons.contains(press))
            QTest::mouseClick(ButtonOf(modal, buttons.value(press)), Qt::LeftButton);
        else if (press == QLatin1String("alt+s"))
            QTest::keyClick(modal, Qt::Key_S, Qt::AltModifier);
        else if (press == QLatin1String("alt+d"))
            QTest::keyClick(modal, Qt::Key_D, Qt::AltModifier);
        else if (press == QLatin1String("enter"))
            QTest::keyClick(modal, Qt::Key_Return);
        else if (press == QLatin1String("escape"))
            QTest::keyClick(modal, Qt::Key_Escape);
        else
            modal->close();
    });
    const qm::SaveChangesAnswer given = dialogs.askSaveChanges(nullptr, QStringLiteral("Save changes to menu 07?"));
    QCOMPARE(int(given), answer);
    QCOMPARE(look.title, QStringLiteral("Quillmark"));
    QCOMPARE(look.text, QStringLiteral("Save changes to menu 07?"));
    QCOMPARE(look.icon, QMessageBox::Question);
    QCOMPARE(look.buttons, (QStringList{"Cancel", "Discard", "Save"}));
    QCOMPARE(defaultButton, QStringLiteral("Cancel"));
}

void tst_QtDialogs::patchWindow_data()
{
    riskyQuestionBox_data(); // the same answers: No unless Yes is clicked
}

// The patch window is a dialog of its own and not a QMessageBox, so LookAt cannot read it. The
// test finds its parts by object name: renaming "summary" or "lines" in the dialog breaks this
// test.
void tst_QtDialogs::patchWindow()
{
    QFETCH(QString, press);
    QFETCH(bool, yes);
    QtDialogs dialogs;
    QString title;
    QString summary;
    QString lines;
    QStringList buttons;
    WhenModal([&](QWidget* modal) {
        title = modal->windowTitle();
        summary = modal->findChild<QLabel*>(QStringLiteral("summary"))->text();
        lines = modal->findChild<QPlainTextEdit*>(QStringLiteral("lines"))->toPlainText();
        auto* box = modal->findChild<QDialogButtonBox*>();
        for (QAbstractButton* button : box->buttons())
            buttons << button->text().remove(QLatin1Char('&'));
        buttons.sort();
        // Enter is sent to the window itself and has to reach No, as the row taken over from the
        // risky question expects false.
        Answer(modal, press, box->button(QDialogButtonBox::Yes), box->button(QDialogButtonBox::No));
    });
    const QStringList changes{QStringLiteral("Menu 07 QBRIGHT, item 3 (QBACK): Target Menu 6 -> 15"),
                              QStringLiteral("Menu 19: title QFRTTL -> QMYTTL")};
    const bool answer =
        dialogs.askApplyPatch(nullptr, QStringLiteral("The patch applies: 2 changes in 2 menus."), changes);
    QCOMPARE(answer, yes);
    QCOMPARE(title, QStringLiteral("Apply Patch"));
    QCOMPARE(summary, QStringLiteral("The patch applies: 2 changes in 2 menus."));
    // One line of text per change, in the order given and with no line break after the last.
    QCOMPARE(lines, changes.join(QLatin1Char('\n')));
    QCOMPARE(buttons, (QStringList{"No", "Yes"}));
}

void tst_QtDialogs::inputBox_data()
{
    QTest::addColumn<QString>("typed"); // replaces the preselected default
    QTest::addColumn<int>("closeKey");
    QTest::addColumn<QString>("expected");
    // An empty text means that nothing is typed, so the default comes back as it was offered.
    QTest::newRow("OK on the default") << QString() << int(Qt::Key_Return) << "2975600";
    // The text is returned as typed and not converted: read as hexadecimal, 2D6770 is the same
    // number as the default 2975600, yet the caller gets "$2D6770".
    QTest::newRow("typed, OK") << "$2D6770" << int(Qt::Key_Return) << "$2D6770";
    // Cancel returns the default and drops the typed 12. A caller cannot tell this from OK on an
    // unchanged default.
    QTest::newRow("typed, Cancel") << "12" << int(Qt::Key_Escape) << "2975600";
    // The field stops taking characters at its limit: of 300 nines typed, the first 255 are kept
    // and returned.
    QTest::newRow("too long") << QString(300, QLatin1Char('9')) << int(Qt::Key_Return)
                              << QString(255, QLatin1Char('9'));
}

void tst_QtDialogs::inputBox()
{
    QFETCH(QString, typed);
    QFETCH(int, closeKey);
    QFETCH(QString, expected);
    QtDialogs dialogs;
    QString title, prompt, selected;
    int maxLength = 0;
    bool okIsDefault = false;
    WhenModal([&](QWidget* modal) {
        title = modal->windowTitle();
        prompt = modal->findChild<QLabel*>(QStringLiteral("prompt"))->text();
        auto* edit = modal->findChild<QLineEdit*>(QStringLiteral("answer"));
        // The whole default is selected when the box opens, so the first key typed replaces it.
        // Without the selection, the typed text would be added to 2975600.
        selected = edit->selectedText();
        maxLength = edit->maxLength();
        okIsDefault = modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isDefault();
        if (!typed.isEmpty())
            QTest::keyClicks(edit, typed);
        // The key goes to the field and not to the window. Enter there works as OK because OK is
        // the default button, which okIsDefault checks separately.
        QTest::keyClick(edit, static_cast<Qt::Key>(closeKey));
    });
    const QString answer =
        dialogs.inputBox(nullptr, QStringLiteral("Change Offset"),
                         QStringLiteral("First line:\r\n   (indented)\r\n\r\nLast"), QStringLiteral("2975600"));
    QCOMPARE(answer, expected);
    QCOMPARE(title, QStringLiteral("Change Offset"));
    // Line breaks become LF, while the indentation and the empty line of the prompt are kept.
    QCOMPARE(prompt, QStringLiteral("First line:\n   (indented)\n\nLast"));
    QCOMPARE(selected, QStringLiteral("2975600"));
    QCOMPARE(maxLength, 255);
    QVERIFY(okIsDefault);
}

// Opens the same dialog twice with one QtDialogs. The first showing is accepted with another
// filter and file, the second is cancelled after its filter was changed; the choice of the first
// must survive both.
void tst_QtDialogs::openDialogRemembersLastChoice()
{
    qm::fixtures::TempDir dir;
    const QString exe = QString::fromStdString(dir.Path("game.exe"));
    // The file has to exist, because the dialog runs in ExistingFile mode and does not accept a
    // name that is not there.
    qm::fixtures::WriteBytes(exe.toStdString(), "MZ");
    QtDialogs dialogs;

    QStringList filters, selectedFiles;
    QString firstFilter;
    // Starts with a value other than the expected one, so a callback that did not run cannot pass
    // the comparison.
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        filters = dialog->nameFilters();
        firstFilter = dialog->selectedNameFilter();
        mode = dialog->fileMode();
        selectedFiles = dialog->selectedFiles();
        dialog->selectNameFilter(QStringLiteral("All Executables (*.exe)"));
        ChooseInDialog(dialog, QFileInfo(exe).absolutePath(), QStringLiteral("game.exe"));
        // QFileDialog makes accept() protected, while in QDialog it is public. The call through
        // the base class still reaches the override of QFileDialog, with its checks of the chosen
        // name.
        static_cast<QDialog*>(dialog)->accept(); // as the OK button does
    });
    QCOMPARE(dialogs.chooseExecutable(nullptr), std::optional<QString>(exe));
    QCOMPARE(filters, (QStringList{"GTA VC Executable (gta-vc.exe)", "All Executables (*.exe)", "All Files (*.*)"}));
    QCOMPARE(firstFilter, filters.front());
    QCOMPARE(mode, QFileDialog::ExistingFile);
    // Before any choice the dialog offers the usual name. The name alone is compared, since the
    // folder depends on where the test runs.
    QCOMPARE(QFileInfo(selectedFiles.value(0)).fileName(), QStringLiteral("gta-vc.exe"));

    // The next showing offers the last choice; Cancel keeps it.
    QString offeredFilter;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        offeredFilter = dialog->selectedNameFilter();
        selectedFiles = dialog->selectedFiles();
        // Changed just before the Cancel, to show that a filter picked in a cancelled dialog is
        // not remembered.
        dialog->selectNameFilter(QStringLiteral("All Files (*.*)"));
        dialog->reject();
    });
    QCOMPARE(dialogs.chooseExecutable(nullptr), std::nullopt);
    QCOMPARE(offeredFilter, QStringLiteral("All Executables (*.exe)"));
    // Qt's file dialog reports paths with forward slashes, so the path is brought to the system's
    // spelling before it is compared.
    QCOMPARE(QDir::toNativeSeparators(selectedFiles.value(0)), exe);
    // Asks the dialog object as well, after the Cancel: the path and the filter are still those of
    // the accepted showing.
    QCOMPARE(dialogs.open().presetPath(), exe);
    QCOMPARE(dialogs.open().selectedFilter(), QStringLiteral("All Executables (*.exe)"));
}

void tst_QtDialogs::saveDialogAddsExtension()
{
    qm::fixtures::TempDir dir;
    QtDialogs dialogs;
    QString title, suffix;
    QStringList filters, preset;
    bool confirmsOverwrite = true;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        title = dialog->windowTitle();
        suffix = dialog->defaultSuffix();
        filters = dialog->nameFilters();
        preset = dialog->selectedFiles();
        // The option is worded as a negative, so it is inverted: true means that the dialog asks
        // before it replaces a file.
        confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        mode = dialog->acceptMode();
        // Typed without an extension; the default suffix "txt" turns "out" into "out.txt" when the
        // dialog is accepted.
        ChooseInDialog(dialog, QString::fromStdString(dir.Root()), QStringLiteral("out"));
        static_cast<QDialog*>(dialog)->accept(); // as the OK button does
    });
    const std::optional<QString> chosen = dialogs.chooseExportFile(nullptr);
    // A cancelled dialog shows up as "(cancelled)" in the failure text, where an empty optional
    // would have no value to compare.
    QCOMPARE(chosen.value_or(QStringLiteral("(cancelled)")), QString::fromStdString(dir.Path("out.txt")));
    QCOMPARE(title, QStringLiteral("Save menu as text file..."));
    QCOMPARE(suffix, QStringLiteral("txt"));
    QCOMPARE(filters, (QStringList{"Text Files (*.txt)", "All Files (*.*)"}));
    QCOMPARE(QFileInfo(preset.value(0)).fileName(), QStringLiteral("menu.txt"));
    QVERIFY(confirmsOverwrite);
    QCOMPARE(mode, QFileDialog::AcceptSave);
}

void tst_QtDialogs::saveDialogsAskBeforeReplacingAFile_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("replaced");
    // Two dialogs with four answers make eight rows. The file is replaced in the two Yes rows and
    // kept in the other six.
    for (const char* dialog : {"text", "patch"}) {
        QTest::addRow("%s, Enter", dialog) << dialog << "enter" << false;
        QTest::addRow("%s, Escape", dialog) << dialog << "escape" << false;
        QTest::addRow("%s, No", dialog) << dialog << "no" << false;
        QTest::addRow("%s, Yes", dialog) << dialog << "yes" << true;
    }
}

// Chooses a name that is already taken and answers the question that follows. Two modal windows
// are stacked here: the file dialog, and the question box that its accept() opens.
void tst_QtDialogs::saveDialogsAskBeforeReplacingAFile()
{
    QFETCH(QString, dialog);
    QFETCH(QString, press);
    QFETCH(bool, replaced);
    qm::fixtures::TempDir dir;
    const QString name = dialog == QLatin1String("text") ? QStringLiteral("notes.txt") : QStringLiteral("mine.qmpatch");
    // The file must be there before the dialog is accepted, as its existence is what brings up the
    // question.
    qm::fixtures::WriteBytes(dir.Path(name.toStdString()), "my notes");
    QtDialogs dialogs;
    BoxLook question;
    QString defaultButton;
    bool stayedOpen = false;
    WhenModal([&](QWidget* modal) {
        auto* fileDialog = qobject_cast<QFileDialog*>(modal);
        ChooseInDialog(fileDialog, QString::fromStdString(dir.Root()), name);
        // Armed inside the first callback and before accept(), which blocks until the question is
        // answered. Armed after it, the callback would come too late and the test would hang.
        WhenModal([&](QWidget* box) {
            question = LookAt(box);
            defaultButton = DefaultButtonText(box);
            Answer(box, press, ButtonOf(box, QMessageBox::Yes), ButtonOf(box, QMessageBox::No));
        });
        static_cast<QDialog*>(fileDialog)->accept(); // as the OK button does
        // After anything but Yes the file dialog is still up for another name. It has to be
        // rejected here, or the call that showed it would not return.
        stayedOpen = fileDialog->isVisible();
        if (stayedOpen)
            fileDialog->reject(); // the user gives up
    });
    const std::optional<QString> chosen = dialog == QLatin1String("text")
                                              ? dialogs.chooseExportFile(nullptr)
                                              : dialogs.chooseExportPatch(nullptr, QString::fromStdString(dir.Root()));
    QVERIFY2(question.text.contains(name), qPrintable(question.text));
    QCOMPARE(question.buttons, (QStringList{"No", "Yes"}));
    QCOMPARE(defaultButton, QStringLiteral("No"));
    QCOMPARE(stayedOpen, !replaced);
    // A refused replacement ends without a file because the dialog was then given up; after Yes
    // the name is returned although the file exists.
    QCOMPARE(chosen.has_value(), replaced);
    if (replaced)
        QCOMPARE(*chosen, QString::fromStdString(dir.Path(name.toStdString())));
}

void tst_QtDialogs::dialogsOfTheExecutableOpenInItsFolder_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("preset");
    QTest::newRow("Compare With") << "original"
                                  << "gta-vc.exe.bak";
    QTest::newRow("Export Changes") << "export"
                                    << "my-menus.qmpatch";
    QTest::newRow("Apply Patch") << "patch"
                                 << "";
}

void tst_QtDialogs::dialogsOfTheExecutableOpenInItsFolder()
{
    QFETCH(QString, dialog);
    QFETCH(QString, preset);
    qm::fixtures::TempDir dir;
    // In the system's spelling, as the dialog is compared with them.
    const QString game = QDir::toNativeSeparators(QString::fromStdString(dir.Path("game")));
    const QString patches = QDir::toNativeSeparators(QString::fromStdString(dir.Path("patches")));
    const QString other = QDir::toNativeSeparators(QString::fromStdString(dir.Path("other game")));
    for (const QString& folder : {game, patches, other})
        QVERIFY(QDir().mkpath(folder));
    // The content does not matter, and Compare With picks this file too: the test looks at folders
    // and names and does not read the file.
    qm::fixtures::WriteBytes(dir.Path("patches/mine.qmpatch"), "x");
    // A file to open, or for the save dialog a new one (an existing one would be asked about).
    const QString name =
        dialog == QLatin1String("export") ? QStringLiteral("new.qmpatch") : QStringLiteral("mine.qmpatch");
    QtDialogs dialogs;
    // Shows the dialog of the row once and returns three texts: the folder it opened in, the name
    // it offered, and the path it gave back. exeFolder is what the program passes in, chooseIn is
    // where the user goes.
    const auto show = [&](const QString& exeFolder, const QString& chooseIn) {
        QString openedIn;
        QString offered;
        WhenModal([&](QWidget* modal) {
            auto* fileDialog = qobject_cast<QFileDialog*>(modal);
            openedIn = QDir::toNativeSeparators(fileDialog->directory().absolutePath());
            // Must be read before ChooseInDialog, which writes its own name into the same box.
            offered = fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            ChooseInDialog(fileDialog, chooseIn, name);
            static_cast<QDialog*>(fileDialog)->accept();
        });
        // The row word picks the function; "patch" is the case left over.
        const std::optional<QString> chosen =
            dialog == QLatin1String("original") ? dialogs.chooseOriginal(nullptr, exeFolder)
            : dialog == QLatin1String("export") ? dialogs.chooseExportPatch(nullptr, exeFolder)
                                                : dialogs.choosePatchFile(nullptr, exeFolder);
        return std::make_tuple(openedIn, offered, chosen.value_or(QStringLiteral("(cancelled)")));
    };

    // First in the game's folder, with the preset name; the user goes to another folder.
    const auto [first, firstName, firstChoice] = show(game, patches);
    QCOMPARE(first, game);
    // The Apply Patch row expects an empty name box, the other two a fixed preset.
    QCOMPARE(firstName, preset);
    QCOMPARE(firstChoice, QDir::toNativeSeparators(patches + QLatin1Char('/') + name));
    // For the same executable again: where the user went.
    const auto [second, secondName, secondChoice] = show(game, patches);
    // The same exeFolder as before, so the folder chosen last wins over it: passed game, opened in
    // patches.
    QCOMPARE(second, patches);
    QCOMPARE(secondName, name);
    // For another executable: its folder, not the stale one.
    const auto [third, thirdName, thirdChoice] = show(other, patches);
    // The user's last folder was patches again, but it was chosen for game. With a new exeFolder
    // it no longer counts, and the dialog opens in the folder passed in.
    QCOMPARE(third, other);
    // A structured binding has to name all three parts; these marks keep the compiler quiet about
    // the ones not compared.
    Q_UNUSED(thirdName);
    Q_UNUSED(secondChoice);
    Q_UNUSED(thirdChoice);
}

void tst_QtDialogs::saveDialogRefusesMissingFolder()
{
    qm::fixtures::TempDir dir;
    QtDialogs dialogs;
    bool stayedOpen = false;
    BoxLook warning;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // The name holds a folder that was not created, so the path is well formed but cannot be
        // saved to.
        ChooseInDialog(dialog, QString::fromStdString(dir.Root()), QStringLiteral("missing/out.txt"));
        // The refusal is explained in a box of its own, closed here.
        WhenModal([&](QWidget* box) {
            warning = LookAt(box);
            QTest::keyClick(box, Qt::Key_Return);
        });
        // Blocks while the warning is up. The inner callback closes the warning with Enter, and
        // then the file dialog should still be there.
        static_cast<QDialog*>(dialog)->accept(); // as the OK button does
        stayedOpen = dialog->isVisible();
        // A second try with a valid name ends the dialog. If the first accept() had closed it,
        // there would be nothing left to accept, and the QVERIFY below reports that.
        if (stayedOpen) {
            ChooseInDialog(dialog, QString::fromStdString(dir.Root()), QStringLiteral("out.txt"));
            static_cast<QDialog*>(dialog)->accept();
        }
    });
    const std::optional<QString> chosen = dialogs.chooseExportFile(nullptr);
    QVERIFY(stayedOpen);
    QCOMPARE(chosen.value_or(QStringLiteral("(cancelled)")), QString::fromStdString(dir.Path("out.txt")));
    QCOMPARE(warning.title, QStringLiteral("Save menu as text file..."));
    QCOMPARE(warning.icon, QMessageBox::Warning);
    QVERIFY2(warning.text.contains(QStringLiteral("missing")), qPrintable(warning.text));
    // Refusing the name also means that the missing folder is not created on the way.
    QVERIFY(!QFileInfo::exists(QString::fromStdString(dir.Path("missing"))));
}

// The preset comes from the caller here, not from an earlier choice in the dialog. Cancel returns
// nothing, even though a valid file was offered.
void tst_QtDialogs::textFileDialogTakesPreset()
{
    qm::fixtures::TempDir dir;
    const QString gxt = QString::fromStdString(dir.Path("american.gxt"));
    qm::fixtures::WriteBytes(gxt.toStdString(), "TABL");
    QtDialogs dialogs;
    QString title;
    QStringList filters, offered;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        offered = dialog->selectedFiles();
        dialog->reject();
    });
    QCOMPARE(dialogs.chooseTextFile(nullptr, gxt), std::nullopt);
    QCOMPARE(title, QStringLiteral("Select .gxt file"));
    QCOMPARE(filters, QStringList{"GTA VC Text Files (*.gxt)"});
    QCOMPARE(QDir::toNativeSeparators(offered.value(0)), gxt);
}

void tst_QtDialogs::nameFilters_data()
{
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<QStringList>("filters");
    // The input alternates description and pattern, parted by "|". A description without its
    // pattern gets it added in brackets, the form Qt's file dialog expects.
    QTest::newRow("bare descriptions") << "GTA VC Executable|gta-vc.exe|All Executables|*.exe"
                                       << QStringList{"GTA VC Executable (gta-vc.exe)", "All Executables (*.exe)"};
    // The description already ends with its pattern, which must not be added a second time.
    QTest::newRow("pattern in the description") << "All Files (*.*)|*.*" << QStringList{"All Files (*.*)"};
    // Semicolons between patterns become spaces: "*.png;*.bmp" turns into "(*.png *.bmp)".
    QTest::newRow("several patterns") << "Pictures|*.png;*.bmp" << QStringList{"Pictures (*.png *.bmp)"};
    // The third part has no pattern to go with it and is dropped; the complete pair before it
    // still counts.
    QTest::newRow("odd part ignored") << "Text Files (*.txt)|*.txt|Lonely" << QStringList{"Text Files (*.txt)"};
}

void tst_QtDialogs::nameFilters()
{
    QFETCH(QString, pairs);
    QFETCH(QStringList, filters);
    QCOMPARE(RememberingFileDialog::NameFiltersFromPairs(pairs), filters);
}

void tst_QtDialogs::realDialogsThroughTheWindow()
{
    // The production path: File > Open through the real file dialog, the save
    // question and the About window as real message boxes.
    WindowFixture f;
    // The fixture supplies the files and the settings path here. Its own form with the scripted
    // dialogs is not started.
    f.writeFiles();
    // Declared before the form and therefore destroyed after it, so the dialogs are there as long
    // as the form is.
    QtDialogs real;
    TForm1 form(real, qm::FileSystem::Native(), f.settingsPath);
    form.show();
    // The test types into a field further down, and keyboard focus needs an active window.
    QVERIFY(QTest::qWaitForWindowActive(&form));

    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ChooseInDialog(dialog, QString::fromStdString(f.dir.Root()), QStringLiteral("gta-vc.exe"));
        static_cast<QDialog*>(dialog)->accept(); // as the OK button does
    });
    // Returns after the callback has accepted the file dialog, so the caption can be checked
    // straight away.
    form.Open1Click();
    QCOMPARE(form.findChild<QGroupBox*>("gbMenu")->title(), QStringLiteral(" Menu 29 of 32 "));

    auto* edt1 = form.findChild<QLineEdit*>("edt1");
    edt1->setFocus();
    // One typed character is enough to make the menu count as changed, which leads to the save
    // question below.
    QTest::keyClicks(edt1, "1");
    BoxLook question;
    WhenModal([&](QWidget* modal) {
        question = LookAt(modal);
        QTest::mouseClick(ButtonOf(modal, QMessageBox::No), Qt::LeftButton);
    });
    ListBox* menus = form.findChild<ListBox*>("lbMenu");
    // List items are drawn on the viewport, and visualItemRect() gives its coordinates, so the
    // click goes there. Row 29 is the menu already on screen.
    QTest::mouseClick(menus->viewport(), Qt::LeftButton, {}, menus->visualItemRect(menus->item(29)).center());
    QCOMPARE(question.title, QStringLiteral("Save changes?"));
    QCOMPARE(question.icon, QMessageBox::Question);
    // After No, the menu is shown as stored: the typed 1 is gone and edt1 is back at 28.
    QCOMPARE(edt1->text(), QStringLiteral("28"));

    BoxLook about;
    WhenModal([&](QWidget* modal) {
        about = LookAt(modal);
        QTest::keyClick(modal, Qt::Key_Return);
    });
    form.findChild<QAction*>("About1")->trigger();
    QCOMPARE(about.title, QStringLiteral("Quillmark"));
    QCOMPARE(about.icon, QMessageBox::NoIcon);
    // Compares just the beginning, so the rest of the About text can change without breaking the
    // test.
    QVERIFY(about.text.startsWith(QStringLiteral("Quillmark 1.0\n")));
    // No callback is armed any more, so a save question here would block the test. The No above
    // has already dropped the edit.
    form.close();
}

void tst_QtDialogs::windows1252_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ASCII") << QByteArray("Start Game") << QStringLiteral("Start Game");
    // Byte 0x80 is the euro sign in Windows-1252, while Latin-1 has a control character there. A
    // plain Latin-1 conversion would fail this row and the next.
    QTest::newRow("euro") << QByteArray("\x80") << QString(QChar(0x20AC));
    QTest::newRow("quotes") << QByteArray("\x93x\x94") << QString(QChar(0x201C)) + "x" + QChar(0x201D);
    // Windows-1252 gives 0x81 and 0x9D no character. They become the code points of the same
    // number, so that they can be turned back into the same bytes.
    QTest::newRow("unassigned 0x81") << QByteArray("\x81") << QString(QChar(0x81));
    QTest::newRow("unassigned 0x9D") << QByteArray("\x9D") << QString(QChar(0x9D));
    // From 0xA0 upwards, Windows-1252 and Latin-1 agree, and a byte equals its code point.
    QTest::newRow("Latin-1 range") << QByteArray("\xE9\xFC\xA0") << QStringLiteral("\u00E9\u00FC\u00A0");
}

void tst_QtDialogs::windows1252()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // Checks both directions with the same pair, so the two conversions cannot drift apart for
    // these rows.
    QCOMPARE(qm::FromWindows1252(bytes.toStdString()), text);
    QCOMPARE(QByteArray::fromStdString(qm::ToWindows1252(text)), bytes);
}

void tst_QtDialogs::windows1252RoundTripOfEveryByte()
{
    std::string all;
    // The counter is an int because a char could not reach 256 and the loop would not end. Byte 0
    // is included, so the conversions must go by the length of the string and not stop at a zero.
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    // No two bytes may share a character, or one of them would come back changed. This matters for
    // texts that are read, shown in a control and written again.
    QVERIFY(qm::ToWindows1252(qm::FromWindows1252(all)) == all);
    // Characters without a byte become '?', one per character.
    QCOMPARE(QByteArray::fromStdString(qm::ToWindows1252(QStringLiteral("a\u03A9b\U0001F600"))), QByteArray("a?b?"));
}

QTEST_MAIN(tst_QtDialogs)
#include "tst_QtDialogs.moc"
