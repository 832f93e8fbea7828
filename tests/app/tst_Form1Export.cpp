// File > Save as Text through Form1.

#include "WindowFixture.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

using Kind = ScriptedDialogs::Kind;

namespace {

// Names of the entries directly inside the folder, for comparing its state before and after an
// export. QDir sorts by name by default, so two lists of the same entries compare equal.
QStringList FolderEntries(const std::string& folder)
{
    // Hidden is included so that a leftover file with a dot name would show up too.
    return QDir(QString::fromStdString(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

// Each test builds its own WindowFixture, so no files or dialog answers carry over between tests
// or data rows. Qt Test runs a slot once per row of the slot with the same name plus _data.
class tst_Form1Export : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { WindowFixture::prepareApplication(); }

    void ctrlSInEditFieldWritesTheExport();
    void noDialogWithoutUsableTexts_data();
    void noDialogWithoutUsableTexts();
    void unsavedEditsAreNotExported();
    void languageLineFollowsSelectedTextFile();
    void targetThatCannotBeWrittenIsReported_data();
    void targetThatCannotBeWrittenIsReported();
    void existingTargetIsReplaced();
    void openFilesAreNeverTheTarget_data();
    void openFilesAreNeverTheTarget();
};

void tst_Form1Export::ctrlSInEditFieldWritesTheExport()
{
    WindowFixture f;
    f.startOpen();
    const std::string target = f.dir.Path("menu.txt");
    // The answer for the file dialog is queued before the key press, because the dialog is
    // answered while the command runs.
    f.dialogs.files.push_back(QString::fromStdString(target));
    // The key goes to the edit field, not to the form, so the shortcut has to work while a field
    // has the focus.
    f.edit("Edit3")->setFocus();
    QTest::keyClick(f.edit("Edit3"), Qt::Key_S, Qt::ControlModifier);

    QCOMPARE(f.dialogs.count(Kind::ExportFile), 1);
    const std::string text = qm::fixtures::ReadBytes(target);
    const std::string head =
        "Menu of " + f.exePath + "\r\nLanguage file: american.gxt\r\n\r\n[Menu 0] - Offset: 1000\r\n";
    QCOMPARE(QString::fromStdString(text.substr(0, head.size())), QString::fromStdString(head));
    // Menu records lie 226 bytes apart: menu 29 is expected at 1000 + 29 * 226 = 7554.
    QVERIFY(text.find("[Menu 29] - Offset: " + std::to_string(1000 + 29 * 226) +
                      "\r\n     Title 29\r\n     28; 2\r\n") != std::string::npos);
    // The size check comes first: on a shorter text size() - 2 would wrap around and substr would
    // throw.
    QVERIFY(text.size() >= 2 && text.substr(text.size() - 2) == "\r\n");
    // The editor is left as it was.
    QCOMPARE(f.caption("gbMenu"), QStringLiteral(" Menu 29 of 32 "));
    QVERIFY(!f.form->state().Changed());
}

void tst_Form1Export::noDialogWithoutUsableTexts_data()
{
    QTest::addColumn<QString>("situation");
    // "missing" removes the file before the open, "deleted" only after it, and "closed" never
    // opens the files at all.
    QTest::newRow("GXT file missing at the open") << "missing";
#ifndef _WIN32 // on Windows no program can delete the GXT file the editor holds open
    QTest::newRow("GXT file deleted after the open") << "deleted";
#endif
    QTest::newRow("files closed") << "closed";
}

void tst_Form1Export::noDialogWithoutUsableTexts()
{
    QFETCH(QString, situation);
    WindowFixture f;
    f.writeFiles();
    if (situation == QLatin1String("missing"))
        std::remove(f.gxtPath.c_str());
    f.start();
    if (situation != QLatin1String("closed"))
        f.openFiles();
    if (situation == QLatin1String("deleted"))
        std::remove(f.gxtPath.c_str());
    // Triggering a disabled QAction does nothing, so the checks below hold whether the entry is
    // disabled or its handler returns early.
    f.action("SaveasText1")->trigger();
    QCOMPARE(f.dialogs.count(Kind::ExportFile), 0);
    QCOMPARE(f.dialogs.count(Kind::Message), 0);
    QCOMPARE(f.dialogs.count(Kind::Error), 0);
}

void tst_Form1Export::unsavedEditsAreNotExported()
{
    WindowFixture f;
    f.startOpen();
    const std::string before = f.dir.Path("before.txt");
    const std::string after = f.dir.Path("after.txt");
    f.dialogs.files.push_back(QString::fromStdString(before));
    f.action("SaveasText1")->trigger();

    f.retype("Edit3", "999");
    f.click("Button4"); // applied, not saved
    // A second kind of unsaved edit: the menu's own key, besides the item's position applied
    // above.
    QTest::keyClick(f.combo("cbMenu"), Qt::Key_Down);
    // Without a pending change the comparison below would prove nothing.
    QVERIFY(f.form->state().Changed());
    f.dialogs.files.push_back(QString::fromStdString(after));
    f.action("SaveasText1")->trigger();

    // The target's name is not part of the text, so two exports of the same saved data are equal
    // byte for byte.
    QVERIFY(qm::fixtures::ReadBytes(after) == qm::fixtures::ReadBytes(before));
    QVERIFY(f.form->state().Changed());
    QCOMPARE(f.edit("Edit3")->text(), QStringLiteral("999"));
}

void tst_Form1Export::languageLineFollowsSelectedTextFile()
{
    WindowFixture f;
    f.startOpen();
    const std::string otherPath = f.dir.Path("other.gxt");
    // MENU29 has a different text here, so the export shows which file its titles come from.
    qm::fixtures::GxtBuilder().Add("MENU29", "Other title").WriteTo(otherPath);
    f.dialogs.files.push_back(QString::fromStdString(otherPath));
    f.action("SelectGXT1")->trigger();

    const std::string target = f.dir.Path("menu.txt");
    // The first queued path went to the GXT selection; this one is for the export.
    f.dialogs.files.push_back(QString::fromStdString(target));
    f.action("SaveasText1")->trigger();
    const std::string text = qm::fixtures::ReadBytes(target);
    QVERIFY(text.find("\r\nLanguage file: other.gxt\r\n") != std::string::npos);
    QVERIFY(text.find("     Title 29\r\n") != std::string::npos); // texts of the file loaded at the open
}

void tst_Form1Export::targetThatCannotBeWrittenIsReported_data()
{
    QTest::addColumn<QString>("target"); // inside the temporary folder
    QTest::newRow("a folder of that name") << "taken";
    QTest::newRow("a folder that is a file") << "plain/menu.txt";
}

void tst_Form1Export::targetThatCannotBeWrittenIsReported()
{
    QFETCH(QString, target);
    WindowFixture f;
    f.startOpen();
    QVERIFY(QDir(QString::fromStdString(f.dir.Root())).mkdir(QStringLiteral("taken")));
    qm::fixtures::WriteBytes(f.dir.Path("plain"), "a file");
    // Listed after both obstacles are made, so that any difference later comes from the export.
    const QStringList entriesBefore = FolderEntries(f.dir.Root());

    const std::string path = f.dir.Root() + "/" + target.toStdString();
    f.dialogs.files.push_back(QString::fromStdString(path));
    f.action("SaveasText1")->trigger();

    const ScriptedDialogs::Call* report = f.dialogs.last(Kind::Error);
    // QVERIFY leaves the test on failure, so report is not dereferenced when null.
    QVERIFY(report != nullptr);
    QCOMPARE(report->caption, QStringLiteral("Quillmark"));
    QVERIFY2(report->text.contains(QString::fromStdString(path)), qPrintable(report->text));
    QCOMPARE(FolderEntries(f.dir.Root()), entriesBefore); // nothing left behind
    QCOMPARE(QString::fromStdString(qm::fixtures::ReadBytes(f.dir.Path("plain"))), QStringLiteral("a file"));
    QVERIFY(QFileInfo(QString::fromStdString(f.dir.Path("taken"))).isDir());
    // The window goes on.
    QVERIFY(f.form->isVisible());
    QVERIFY(f.form->state().FilesOpen());
}

void tst_Form1Export::existingTargetIsReplaced()
{
    WindowFixture f;
    f.startOpen();
    const std::string target = f.dir.Path("menu.txt");
    // Long old content: a write that did not cut the file off would leave a run of x behind the
    // new text.
    qm::fixtures::WriteBytes(target, std::string(100000, 'x'));
    f.dialogs.files.push_back(QString::fromStdString(target));
    f.action("SaveasText1")->trigger();
    QCOMPARE(f.dialogs.count(Kind::YesNo), 0);
    const std::string text = qm::fixtures::ReadBytes(target);
    QVERIFY(text.rfind("Menu of ", 0) == 0);
    // Looks for eleven x in a row, since single ones occur in the text itself, as in
    // "american.gxt".
    QVERIFY(text.find('x' + std::string(10, 'x')) == std::string::npos);
}

void tst_Form1Export::openFilesAreNeverTheTarget_data()
{
    QTest::addColumn<QString>("target"); // "exe", "gxt" or "link" (a symbolic link to the executable)
    QTest::addColumn<QString>("refusal");
    QTest::newRow("the executable") << "exe"
                                    << "it is the open executable";
    QTest::newRow("the GXT file") << "gxt"
                                  << "it is the GXT file";
#ifndef _WIN32
    QTest::newRow("a link to the executable") << "link"
                                              << "it is the open executable";
#endif
}

void tst_Form1Export::openFilesAreNeverTheTarget()
{
    QFETCH(QString, target);
    QFETCH(QString, refusal);
    WindowFixture f;
    f.startOpen();
    std::string path = target == QLatin1String("gxt") ? f.gxtPath : f.exePath;
    if (target == QLatin1String("link")) {
        // The link has an ordinary name of its own, so comparing path strings would not reveal
        // that it leads to the executable.
        path = f.dir.Path("menu.txt");
        QVERIFY(QFile::link(QString::fromStdString(f.exePath), QString::fromStdString(path)));
    }
    const std::string exeBefore = f.exeBytes();
    const std::string gxtBefore = qm::fixtures::ReadBytes(f.gxtPath);

    f.dialogs.files.push_back(QString::fromStdString(path));
    f.action("SaveasText1")->trigger();

    const ScriptedDialogs::Call* report = f.dialogs.last(Kind::Error);
    QVERIFY(report != nullptr);
    // The message names the path as chosen, for the link row the link's own. The two-argument
    // arg() fills both places in one pass, so a percent sign in the path is not taken for a place
    // marker.
    QVERIFY2(report->text.startsWith(
                 QStringLiteral("Cannot write the text to \"%1\": %2").arg(QString::fromStdString(path), refusal)),
             qPrintable(report->text));
    QVERIFY(f.exeBytes() == exeBefore);
    QVERIFY(qm::fixtures::ReadBytes(f.gxtPath) == gxtBefore);

    // Save Menu goes on writing into the file at its path.
    f.retype("edt1", QStringLiteral("7"));
    f.click("Button2");
    // Still the one refusal from above: the save adds no error.
    QCOMPARE(f.dialogs.count(Kind::Error), 1);
    // Byte 8 of the record is read back from the file as a signed value. Had the export put
    // another file at that path, the 7 might not arrive there.
    QCOMPARE(static_cast<int>(static_cast<std::int8_t>(f.recordInFile(29)[8])), 7);
}

// The moc include below is needed because the Q_OBJECT class is defined in this source file, not
// in a header.
QTEST_MAIN(tst_Form1Export)
#include "tst_Form1Export.moc"
