// The start and the end of the program, the settings file and the change of
// the menu table offset, through Form1.

#include "WindowFixture.h"
#include "common/SettingsLocation.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <stdexcept>

using qm::TForm1;

using Kind = ScriptedDialogs::Kind;

namespace {

// Drives Form1 through a WindowFixture: a test prepares the files on disk, queues the answers that
// the scripted dialogs will give, starts the window and triggers its actions. It then compares the
// recorded dialog calls, the state behind the window and the text of the settings file with what
// is expected. Answers and hooks must be in place before the action that opens the dialog, since
// the dialog runs inside that action, at program start even inside start(). The choice of the
// settings path is tested apart from the window, against FolderStub and fixed folder names.
bool Form1Visible()
{
    // The window is looked up by object name because the caller runs inside a dialog hook, while
    // start() has not yet returned the form. The list of top-level widgets includes hidden ones,
    // so finding the name is not enough and visibility is tested too.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String("Form1") && top->isVisible())
            return true;
    }
    return false;
}

// A settings file that the program makes new: its lines end as the
// system's text files do.
QString NewSettingsText(const QString& gxtPath)
{
#ifdef _WIN32
    const QString lineEnd = QStringLiteral("\r\n");
#else
    const QString lineEnd = QStringLiteral("\n");
#endif
    // Both values go in with a single arg call, so a path that itself contains %1 or %2 is not
    // substituted a second time, as it would be with chained calls. An empty path gives the line
    // "gxtfile=" with nothing after it, which is what a cancelled first start leaves behind.
    return QStringLiteral("[SETTINGS]%2gxtfile=%1%2offset=2975600%2").arg(gxtPath, lineEnd);
}

// The folders of the choice of the settings file, spelled as the system spells them.
#ifdef _WIN32
const char* const kProgramFolder = "C:\\Program Files\\Quillmark";
const char* const kConfigFolder = "C:\\Users\\u\\AppData\\Local\\Quillmark";
// The expected paths are written out in full rather than joined from the folders above, so a wrong
// separator or file name in the code under test shows up instead of being repeated here.
const char* const kBesideProgram = "C:\\Program Files\\Quillmark\\Quillmark.ini";
const char* const kInConfigFolder = "C:\\Users\\u\\AppData\\Local\\Quillmark\\Quillmark.ini";
#else
const char* const kProgramFolder = "/opt/qm";
const char* const kConfigFolder = "/home/u/.config/Quillmark";
const char* const kBesideProgram = "/opt/qm/Quillmark.ini";
const char* const kInConfigFolder = "/home/u/.config/Quillmark/Quillmark.ini";
#endif

// Returns the whole file as text, or the marker "<missing>" when it cannot be opened, so a failed
// comparison tells an absent file from an empty one.
QString FileText(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    // Opened without the Text flag, so "\r\n" reaches the comparison unchanged and the tests can
    // check line ends.
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QString::fromUtf8(file.readAll());
}

// Answers only the two questions that the choice of the settings file asks.
class FolderStub : public qm::FileSystem {
public:
    // The two flags are the whole state of the stub; together they span the four rows of
    // settingsLocation_data.
    FolderStub(bool iniBesideProgram, bool programFolderWritable)
        : iniBesideProgram_(iniBesideProgram), programFolderWritable_(programFolderWritable)
    {}
    // Operations outside the two questions throw, so a path choice that begins to read, write or
    // lock something fails loudly instead of receiving a made-up answer.
    std::unique_ptr<qm::BinaryFile> Open(const std::string&, qm::OpenMode) override { throw std::logic_error("Open"); }
    // Compares the text of the path, so a differently spelled path counts as absent. The settings
    // file in the configuration folder is reported as absent too, whatever the flags say.
    bool Exists(const std::string& path) override { return iniBesideProgram_ && path == kBesideProgram; }
    qm::FileStatus Status(const std::string&) override { throw std::logic_error("Status"); }
    std::optional<std::string> ReadAll(const std::string&) override { throw std::logic_error("ReadAll"); }
    void ReplaceFile(const std::string&, std::string_view) override { throw std::logic_error("ReplaceFile"); }
    bool IsFolderWritable(const std::string& folder) override
    {
        // Any folder but the program's counts as writable. The comparison is by exact text: the
        // program folder passed with a trailing separator would miss it and be reported as
        // writable.
        return folder == kProgramFolder ? programFolderWritable_ : true;
    }
    std::unique_ptr<qm::BinaryFile> CreateTemporary(const std::string&, const std::string&) override
    {
        throw std::logic_error("CreateTemporary");
    }
    void RenameNoReplace(const std::string&, const std::string&) override { throw std::logic_error("RenameNoReplace"); }
    void RenameReplacing(const std::string&, const std::string&) override { throw std::logic_error("RenameReplacing"); }
    std::string LinkTarget(const std::string&) override { throw std::logic_error("LinkTarget"); }
    void RemoveFile(const std::string&) override { throw std::logic_error("RemoveFile"); }
    std::unique_ptr<qm::WriterLock> LockWriters(const std::string&, std::chrono::milliseconds) override
    {
        throw std::logic_error("LockWriters");
    }

private:
    bool iniBesideProgram_;
    bool programFolderWritable_;
};

// The prompt is kept in two parts because the size of the open executable, when there is one, is
// inserted between them; changeOffsetPrompt joins them again.
const QString kPromptHead = QStringLiteral("Enter the decimal offset of menu data in gta-vc.exe:");
const QString kPromptTail = QStringLiteral(
    "\r\n\r\nDefault:"
    "\r\n   Ver. 1.0 Orig:  2975600  (size: 4103635 bytes)"
    "\r\n   Ver. 1.0 Crack:  2975088  (size: 3088896 bytes)"
    "\r\n   Ver. 1.1 Orig:  2975560  (size: 4517331 bytes)"
    "\r\nIf none of this offsets works for you, see readme."
    "\r\n\r\nWarning! All unsaved changes will be lost!");

} // namespace

// Qt Test runs the slots in the order of declaration. A slot ending in _data supplies rows to the
// slot of the same name, which then runs once per row and builds a new WindowFixture, so settings
// and dialog answers do not leak from one row to the next.
class tst_Form1Lifecycle : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { WindowFixture::prepareApplication(); }

    void firstStartAsksForTextFileBeforeWindowShows_data();
    void firstStartAsksForTextFileBeforeWindowShows();
    void staleTextFileIsAskedForAgain();
    void exitDiscardingEditsWritesSettings_data();
    void exitDiscardingEditsWritesSettings();
    void offsetFromSettings_data();
    void offsetFromSettings();
    void settingsWithByteOrderMarkAreReadAndKeepTheMark();
    void settingsThatCannotBeWrittenAreReportedAndTheProgramEnds();
    void missingSettingsFolderIsCreated();
    void settingsLocation_data();
    void settingsLocation();
    void selectTextFileKeepsTextsUntilNextOpen();
    void textFileThatIsNoGxtFileIsNamedWhenChosenAndAtOpen();
    void changeOffsetPrompt_data();
    void changeOffsetPrompt();
    void changeOffsetOutcomes_data();
    void changeOffsetOutcomes();
    void minusOneOffsetRejectsItsOwnDefault();
};

void tst_Form1Lifecycle::firstStartAsksForTextFileBeforeWindowShows_data()
{
    QTest::addColumn<bool>("choose");
    QTest::newRow("file chosen") << true;
    QTest::newRow("cancelled") << false;
}

void tst_Form1Lifecycle::firstStartAsksForTextFileBeforeWindowShows()
{
    QFETCH(bool, choose);
    WindowFixture f;
    f.gxt.WriteTo(f.gxtPath); // no settings file
    // Starts as true so that the check below also fails if the hook is never called.
    bool windowShownDuringDialog = true;
    f.dialogs.onCall = [&](const ScriptedDialogs::Call&) { windowShownDuringDialog = Form1Visible(); };
    // An empty optional stands for Cancel. It is queued before start() because the question comes
    // up during the start.
    f.dialogs.files.push_back(choose ? std::optional<QString>(QString::fromStdString(f.gxtPath)) : std::nullopt);
    TForm1& form = f.start();

    QCOMPARE(f.dialogs.calls.size(), std::size_t{1});
    const ScriptedDialogs::Call& ask = f.dialogs.calls.front();
    QCOMPARE(ask.kind, Kind::TextFile);
    QCOMPARE(ask.text, QString()); // no preset: nothing to preselect
    QVERIFY(!ask.overShownWindow);
    QVERIFY(!windowShownDuringDialog);
    // With no settings file the offset falls back to 2975600, whether or not a text file was
    // chosen.
    QCOMPARE(form.state().CurrentSettings().menuOffset, 2975600u);
    QCOMPARE(form.state().CurrentSettings().gxtPath, choose ? f.gxtPath : std::string());

    f.action("Close1")->trigger();
    QVERIFY(!form.isVisible());
    // Exit creates the settings file even after Cancel; its gxtfile entry is then empty, and the
    // default offset is written out.
    QCOMPARE(FileText(f.settingsPath), NewSettingsText(choose ? QString::fromStdString(f.gxtPath) : QString()));
}

// The settings name a GXT file that was never written to disk, so the start has to ask again
// although a path is stored.
void tst_Form1Lifecycle::staleTextFileIsAskedForAgain()
{
    WindowFixture f;
    f.writeSettings("[SETTINGS]\r\ngxtfile=" + f.dir.Path("gone.gxt") + "\r\noffset=1000\r\n");
    f.start();
    QCOMPARE(f.dialogs.count(Kind::TextFile), 1);
    // Cancelled: the stale path stays until an open empties it.
    QCOMPARE(f.form->state().CurrentSettings().gxtPath, f.dir.Path("gone.gxt"));
}

void tst_Form1Lifecycle::exitDiscardingEditsWritesSettings_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("File > Exit") << "menu";
    QTest::newRow("Ctrl+X") << "shortcut";
    QTest::newRow("title bar") << "close";
}

// The three ways out must end alike: one question about the edits, files closed, executable
// untouched and settings written.
void tst_Form1Lifecycle::exitDiscardingEditsWritesSettings()
{
    QFETCH(QString, how);
    WindowFixture f;
    TForm1& form = f.startOpen();
    const std::string exeBefore = f.exeBytes();
    f.type("edt1", "7");
    f.click("Button8");
    QVERIFY(form.state().Changed());
    // The settings file is replaced after the program has read it. Exit must therefore update the
    // file as it now stands: the comment, the foreign section and the order of lines have to
    // survive, and just the two values of the program change.
    f.writeSettings("; kept\r\n[SETTINGS]\r\ngxtfile=old\r\noffset=5\r\n[Other]\r\nx=1\r\n");
    // Discard must be queued before the exit, which asks about the unsaved edit while it runs.
    f.dialogs.saveChanges.push_back(qm::SaveChangesAnswer::Discard);

    if (how == QLatin1String("menu"))
        f.action("Close1")->trigger();
    else if (how == QLatin1String("shortcut"))
        QTest::keyClick(f.edit("edt1"), Qt::Key_X, Qt::ControlModifier);
    else
        form.close();

    QVERIFY(!form.isVisible());
    QCOMPARE(f.dialogs.count(Kind::SaveChanges), 1);
    // Exit asks through the SaveChanges dialog; the yes/no question about a menu must not appear
    // as well.
    QCOMPARE(f.dialogs.count(Kind::YesNo), 0);
    QCOMPARE(f.dialogs.count(Kind::Error), 0);
    QVERIFY(!form.state().FilesOpen());
    QVERIFY(f.exeBytes() == exeBefore);
    // "old" becomes the current GXT path and 5 becomes 1000, the offset in memory; the other lines
    // come back byte for byte.
    QCOMPARE(FileText(f.settingsPath),
             QStringLiteral("; kept\r\n[SETTINGS]\r\ngxtfile=%1\r\noffset=1000\r\n[Other]\r\nx=1\r\n")
                 .arg(QString::fromStdString(f.gxtPath)));
}

// A stored offset is followed in two forms: the default that the offset prompt shows, and the text
// written back at exit. They differ for -1.
void tst_Form1Lifecycle::offsetFromSettings_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shownDefault");
    QTest::addColumn<QString>("written");
    // 0x2D6770 is 2975600, so a hexadecimal entry is read as a number and comes back in decimal.
    QTest::newRow("0x2D6770") << "0x2D6770"
                              << "2975600"
                              << "2975600";
    QTest::newRow("$2D6770") << "$2D6770"
                             << "2975600"
                             << "2975600";
    QTest::newRow("2975088") << "2975088"
                             << "2975088"
                             << "2975088";
    // Text that is not a number falls back to the default offset, and the exit then replaces the
    // bad entry with it.
    QTest::newRow("abc") << "abc"
                         << "2975600"
                         << "2975600";
    // -1 is held as an unsigned 32-bit value, so the prompt shows 4294967295, while the settings
    // file gets the signed form back.
    QTest::newRow("-1") << "-1"
                        << "4294967295"
                        << "-1";
}

void tst_Form1Lifecycle::offsetFromSettings()
{
    QFETCH(QString, stored);
    QFETCH(QString, shownDefault);
    QFETCH(QString, written);
    WindowFixture f;
    f.gxt.WriteTo(f.gxtPath);
    f.writeSettings("[SETTINGS]\r\ngxtfile=" + f.gxtPath + "\r\noffset=" + stored.toStdString() + "\r\n");
    TForm1& form = f.start();
    f.action("ChangeOffset1")->trigger(); // Cancel
    QCOMPARE(f.dialogs.inputDefaults.back(), shownDefault);
    form.close();
    // The line end is part of the search, so a longer number that merely starts with the expected
    // digits would not match.
    QVERIFY(FileText(f.settingsPath).contains(QStringLiteral("offset=") + written + QStringLiteral("\r\n")));
}

void tst_Form1Lifecycle::settingsWithByteOrderMarkAreReadAndKeepTheMark()
{
    // As a Windows text editor may save the file.
    WindowFixture f;
    f.gxt.WriteTo(f.gxtPath);
    const std::string bom = "\xEF\xBB\xBF";
    f.writeSettings(bom + "[SETTINGS]\r\ngxtfile=" + f.gxtPath + "\r\noffset=2975088\r\n");
    TForm1& form = f.start();
    QVERIFY(f.dialogs.calls.empty()); // the GXT file named in the settings is found: no question at start
    // 2975088 differs from the default of 2975600, so this shows that the section was recognised
    // behind the mark and not skipped.
    QCOMPARE(form.state().CurrentSettings().menuOffset, 2975088u);
    f.dialogs.inputs.push_back(QStringLiteral("2975560"));
    f.action("ChangeOffset1")->trigger();
    form.close();
    // Compared as raw bytes so that the mark itself is checked, not just the text after it.
    QCOMPARE(qm::fixtures::ReadBytes(f.settingsPath),
             bom + "[SETTINGS]\r\ngxtfile=" + f.gxtPath + "\r\noffset=2975560\r\n");
}

// A failed write of the settings must not keep the program alive: it is reported with the path,
// and the window and the files still close.
void tst_Form1Lifecycle::settingsThatCannotBeWrittenAreReportedAndTheProgramEnds()
{
    WindowFixture f;
    f.writeFiles();
    // The settings file's folder is a regular file: nothing can be created there.
    qm::fixtures::WriteBytes(f.dir.Path("blocker"), "not a folder");
    f.settingsPath = f.dir.Path("blocker") + "/Quillmark.ini";
    f.dialogs.files.push_back(QString::fromStdString(f.gxtPath)); // asked at start: no settings
    TForm1& form = f.start();
    // Opens the executable so that the exit has something to release; the last check depends on
    // it.
    f.openFiles();
    f.action("Close1")->trigger();

    const ScriptedDialogs::Call* report = f.dialogs.last(Kind::Error);
    QVERIFY(report != nullptr);
    QCOMPARE(report->caption, QStringLiteral("Quillmark"));
    QVERIFY2(report->text.contains(QString::fromStdString(f.settingsPath)), qPrintable(report->text));
    QVERIFY(!form.isVisible());
    QVERIFY(!form.state().FilesOpen());
    // The executable is free again: another program can open it for writing.
    QVERIFY(qm::FileSystem::Native().Open(f.exePath, qm::OpenMode::ReadWriteDenyWrite) != nullptr);
}

void tst_Form1Lifecycle::missingSettingsFolderIsCreated()
{
    WindowFixture f;
    f.writeFiles();
    // Two levels are missing here, "config" and "Quillmark", so creating just the innermost folder
    // would not be enough.
    f.settingsPath = f.dir.Path("config") + "/Quillmark/Quillmark.ini";
    f.dialogs.files.push_back(QString::fromStdString(f.gxtPath));
    TForm1& form = f.start();
    form.close();
    QCOMPARE(f.dialogs.count(Kind::Error), 0);
    QCOMPARE(FileText(f.settingsPath), NewSettingsText(QString::fromStdString(f.gxtPath)));
}

// The program folder wins if it already holds a settings file or can be written to. Just the row
// where both are false leads to the configuration folder.
void tst_Form1Lifecycle::settingsLocation_data()
{
    QTest::addColumn<bool>("iniBesideProgram");
    QTest::addColumn<bool>("programFolderWritable");
    QTest::addColumn<QString>("expected");
    QTest::newRow("portable, writable") << false << true << kBesideProgram;
    QTest::newRow("read-only with settings") << true << false << kBesideProgram;
    QTest::newRow("writable with settings") << true << true << kBesideProgram;
    QTest::newRow("read-only without settings") << false << false << kInConfigFolder;
}

void tst_Form1Lifecycle::settingsLocation()
{
    QFETCH(bool, iniBesideProgram);
    QFETCH(bool, programFolderWritable);
    QFETCH(QString, expected);
    FolderStub fs(iniBesideProgram, programFolderWritable);
    QCOMPARE(QString::fromStdString(qm::ChooseSettingsPath(fs, kProgramFolder, kConfigFolder)), expected);
}

void tst_Form1Lifecycle::selectTextFileKeepsTextsUntilNextOpen()
{
    WindowFixture f;
    f.startOpen();
    // The second GXT file holds the same key with another text, so the label reveals which file
    // the texts came from.
    qm::fixtures::GxtBuilder other;
    other.Add("MENU29", "Other title");
    const std::string otherPath = f.dir.Path("other.gxt");
    other.WriteTo(otherPath);

    f.dialogs.files.push_back(QString::fromStdString(otherPath));
    f.action("SelectGXT1")->trigger();
    QCOMPARE(f.dialogs.last(Kind::TextFile)->text, QString::fromStdString(f.gxtPath)); // preset: the current file
    // Shows the menu again from the file; its title still comes from the texts loaded at the last
    // open, although the settings already name the new file.
    f.click("Button1");
    QCOMPARE(f.label("lblMenu"), QStringLiteral("Title 29"));

    f.openFiles();
    QCOMPARE(f.label("lblMenu"), QStringLiteral("Other title"));

    f.action("SelectGXT1")->trigger(); // Cancel
    // Cancel keeps the path chosen before, not the one from the start.
    QCOMPARE(f.form->state().CurrentSettings().gxtPath, otherPath);
}

void tst_Form1Lifecycle::textFileThatIsNoGxtFileIsNamedWhenChosenAndAtOpen()
{
    WindowFixture f;
    f.startOpen();
    const std::string notes = f.dir.Path("notes.txt");
    qm::fixtures::WriteBytes(notes, "Menu texts\r\n");
    // Both messages begin with this sentence and differ in the advice after it, so it is built
    // once.
    const QString problem = QStringLiteral("\"%1\" is not a GXT file: it does not begin with a TABL block.")
                                .arg(QString::fromStdString(notes));

    // Chosen: kept, and what is wrong with it said at once.
    f.dialogs.files.push_back(QString::fromStdString(notes));
    f.action("SelectGXT1")->trigger();
    QCOMPARE(f.form->state().CurrentSettings().gxtPath, notes);
    // At the choice the problem is a plain message, because the open files are still usable; at
    // the open below it is an error.
    QCOMPARE(f.dialogs.count(Kind::Message), 1);
    QCOMPARE(f.dialogs.last(Kind::Message)->text,
             problem + QStringLiteral(" File > Open cannot open the executable with it; choose the game's GXT file "
                                      "with Options > Select Text File..."));
    QVERIFY(f.dialogs.last(Kind::Message)->overShownWindow);
    QCOMPARE(f.label("lblMenu"), QStringLiteral("Title 29")); // the open files stay as they were

    // Opened with it: the open ends with both files closed, and says why.
    f.openFiles();
    QCOMPARE(f.dialogs.count(Kind::Error), 1);
    QCOMPARE(f.dialogs.last(Kind::Error)->text,
             problem + QStringLiteral(" The executable was not opened. Choose the game's GXT file with Options > "
                                      "Select Text File..."));
    QVERIFY(!f.form->state().FilesOpen());
    QCOMPARE(f.list("lbMenu")->count(), 0);
    QVERIFY(!f.button("Button1")->isEnabled());
    // The unusable path survives the failed open as well, so the user has to choose another file
    // to get out of this state.
    QCOMPARE(f.form->state().CurrentSettings().gxtPath, notes);
}

void tst_Form1Lifecycle::changeOffsetPrompt_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<quint64>("exeSize");
    // The size is filled in here too, but with the files closed the prompt must not mention it.
    QTest::newRow("files closed") << false << quint64(WindowFixture::kExeSize);
    QTest::newRow("files open") << true << quint64(WindowFixture::kExeSize);
    // The size equals one listed in the prompt. The offered default must still be the 1000 of the
    // settings, not the 2975600 listed beside that size.
    QTest::newRow("files open, Ver. 1.0 Orig") << true << quint64(4103635);
}

void tst_Form1Lifecycle::changeOffsetPrompt()
{
    QFETCH(bool, open);
    QFETCH(quint64, exeSize);
    WindowFixture f;
    // Replaces the fixture's executable with one of the wanted size; this has to come before
    // writeFiles(), which puts it on disk.
    f.exe = qm::fixtures::ExeBuilder(exeSize, WindowFixture::kOffset);
    f.exe.UseSampleTable();
    f.writeFiles();
    f.start();
    if (open)
        f.openFiles();
    f.action("ChangeOffset1")->trigger();

    const ScriptedDialogs::Call* box = f.dialogs.last(Kind::Input);
    QVERIFY(box != nullptr);
    QCOMPARE(box->caption, QStringLiteral("Change Offset"));
    // The note depends on open files alone; with none, an empty string leaves the two parts of the
    // prompt adjoining.
    const QString note = open ? QStringLiteral("\r\n   (Size of actual file: %1 bytes)").arg(exeSize) : QString();
    QCOMPARE(box->text, kPromptHead + note + kPromptTail);
    QCOMPARE(f.dialogs.inputDefaults.back(), QStringLiteral("1000"));
}

// A row gives the answer and the state after it. An unchanged or rejected value keeps the files
// open with the edit on screen; a new value closes them.
void tst_Form1Lifecycle::changeOffsetOutcomes_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("answer");
    // Qt Test requires the type of a cell to match its column, hence the u suffix on the numbers
    // in this column.
    QTest::addColumn<quint32>("offset");
    QTest::addColumn<bool>("stillOpen");
    QTest::addColumn<bool>("wrongValue");
    QTest::newRow("cancel") << true << "" << 1000u << true << false;
    QTest::newRow("same value") << false << "1000" << 1000u << true << false;
    // $3E8 is 3*256 + 14*16 + 8 = 1000. The comparison is by number, not by spelling, so the files
    // stay open.
    QTest::newRow("same value in hex") << false << "$3E8" << 1000u << true << false;
    QTest::newRow("new value") << false << "2000" << 2000u << false << false;
    // A blank before the number is accepted, while the last row shows that one after it is not.
    QTest::newRow("leading blank") << false << " 12" << 12u << false << false;
    QTest::newRow("$2D6770") << false << "$2D6770" << 2975600u << false << false;
    QTest::newRow("0x2d6770") << false << "0x2d6770" << 2975600u << false << false;
    // Wraps to the largest unsigned 32-bit value, 4294967295, and counts as a new offset.
    QTest::newRow("-1") << false << "-1" << 4294967295u << false << false;
    QTest::newRow("abc") << false << "abc" << 1000u << true << true;
    // An empty answer is a wrong value and is reported, unlike Cancel, which leaves the offset
    // alone without a message.
    QTest::newRow("empty") << false << "" << 1000u << true << true;
    QTest::newRow("trailing blank") << false << "12 " << 1000u << true << true;
}

void tst_Form1Lifecycle::changeOffsetOutcomes()
{
    QFETCH(bool, cancel);
    QFETCH(QString, answer);
    QFETCH(quint32, offset);
    QFETCH(bool, stillOpen);
    QFETCH(bool, wrongValue);
    WindowFixture f;
    TForm1& form = f.startOpen();
    f.type("edt1", "5"); // an unsaved edit
    // Cancel goes in as an empty optional and not as an empty string, which would be an answer and
    // draw the message about a wrong value.
    f.dialogs.inputs.push_back(cancel ? std::nullopt : std::optional<QString>(answer));
    f.action("ChangeOffset1")->trigger();

    QCOMPARE(form.state().CurrentSettings().menuOffset, offset);
    QCOMPARE(form.state().FilesOpen(), stillOpen);
    QCOMPARE(f.dialogs.count(Kind::Message), wrongValue ? 1 : 0);
    if (wrongValue)
        QCOMPARE(f.dialogs.last(Kind::Message)->text, QStringLiteral("You entered a wrong value!"));
    if (stillOpen) {
        // The 5 went in behind the 28 shown for the menu, giving 285: the edit survived the
        // dialog.
        QCOMPARE(f.edit("edt1")->text(), QStringLiteral("285"));
        QVERIFY(form.state().Changed());
        QVERIFY(f.button("Button1")->isEnabled());
    } else {
        // With a new offset the window is emptied and the edit is gone, in line with the warning
        // at the end of the prompt.
        QCOMPARE(f.list("lbMenu")->count(), 0);
        QCOMPARE(f.edit("edt1")->text(), QString());
        QVERIFY(!f.button("Button1")->isEnabled());
        QCOMPARE(form.state().ExePath(), std::string());
    }
}

// -1 is accepted as input, but the 4294967295 it is shown as is not. Cancelling the prompt in that
// state therefore reports a wrong value, and the offset stays.
void tst_Form1Lifecycle::minusOneOffsetRejectsItsOwnDefault()
{
    WindowFixture f;
    f.writeFiles();
    TForm1& form = f.start();
    f.dialogs.inputs.push_back(QStringLiteral("-1"));
    f.action("ChangeOffset1")->trigger();
    QCOMPARE(form.state().CurrentSettings().menuOffset, 4294967295u);

    f.dialogs.inputs.push_back(std::nullopt); // Cancel gives the default, 4294967295
    f.action("ChangeOffset1")->trigger();
    QCOMPARE(f.dialogs.inputDefaults.back(), QStringLiteral("4294967295"));
    QCOMPARE(f.dialogs.last(Kind::Message)->text, QStringLiteral("You entered a wrong value!"));
    QCOMPARE(form.state().CurrentSettings().menuOffset, 4294967295u);

    // An ordinary number still leads out of that state, so the rejected default does not lock the
    // setting.
    f.dialogs.inputs.push_back(QStringLiteral("2975600"));
    f.action("ChangeOffset1")->trigger();
    QCOMPARE(form.state().CurrentSettings().menuOffset, 2975600u);
}

// Supplies main() with the application object that widgets need. The generated file included after
// it is required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_Form1Lifecycle)
#include "tst_Form1Lifecycle.moc"
