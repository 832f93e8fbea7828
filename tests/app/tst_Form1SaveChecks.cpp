// What the window shows when the executable is not as the editor left it: the
// question before another program's change to the menu on screen is
// overwritten, the backup copy of the first save, and the warning after an
// open at an offset that does not fit the file.

#include "WindowFixture.h"

#include <QFile>

#include <filesystem>
#include <fstream>

using Kind = ScriptedDialogs::Kind;

// Drives the editor's window over a real executable on disk and checks three things after every
// step that matters: the dialogs recorded by the fixture, the bytes of the file, and the state of
// the form. A test builds its own fixture, so the files one test changes are not seen by the next.
// Menus are counted from 0, so menu 29 is the record at index 29.
class tst_Form1SaveChecks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { WindowFixture::prepareApplication(); }

#ifndef _WIN32
    // Not built on Windows: the test opens the executable for writing a second time while the
    // editor has it open, which Windows file sharing can refuse.
    void changedRecordIsKeptUnlessTheUserSaysYes_data();
    void changedRecordIsKeptUnlessTheUserSaysYes();
#endif
    void firstSaveLeavesABackupOfTheFileAsItWas();
    void wrongOffsetIsToldAfterTheOpen();
    void readOnlyExecutableOpensAndSaveMenuSaysWhyItWritesNothing();
};

#ifndef _WIN32
void tst_Form1SaveChecks::changedRecordIsKeptUnlessTheUserSaysYes_data()
{
    QTest::addColumn<bool>("overwrite");
    QTest::newRow("No") << false;
    QTest::newRow("Yes") << true;
}

void tst_Form1SaveChecks::changedRecordIsKeptUnlessTheUserSaysYes()
{
    QFETCH(bool, overwrite);
    WindowFixture f;
    f.startOpen();
    f.retype("edt1", QStringLiteral("4"));
    {
        // Another program changes the Unknown byte of menu 29.
        std::fstream other(f.exePath, std::ios::in | std::ios::out | std::ios::binary);
        // Byte 9 of the record is what edt2 shows, while the edit above goes to byte 8 through
        // edt1. The two changes touch different fields of one record, and the question has to come
        // all the same.
        other.seekp(static_cast<std::streamoff>(WindowFixture::kOffset + 29 * qm::kRecordSize + 9));
        other.put('\x07');
    }
    // Read after the block above has closed the stream. Until then the new byte may still sit in
    // the stream's buffer and be missing from this copy.
    const std::string changedFile = f.exeBytes();
    // Nothing is queued for the No row; the fixture then answers the question with No.
    if (overwrite)
        f.dialogs.yesNo.push_back(true);
    f.click("Button2");

    QCOMPARE(f.dialogs.count(Kind::YesNoDefaultNo), 1);
    // The count of 1 is checked first because a failed QCOMPARE leaves the function, so the
    // pointer is not used when no question was asked.
    const ScriptedDialogs::Call* question = f.dialogs.last(Kind::YesNoDefaultNo);
    QCOMPARE(question->caption, QStringLiteral("Menu changed by another program"));
    QVERIFY2(question->text.startsWith(QStringLiteral("Another program has changed menu 29 in the file")),
             qPrintable(question->text));
    QVERIFY(question->overShownWindow);
    QCOMPARE(f.dialogs.count(Kind::Error), 0);
    if (overwrite) {
        QVERIFY(!f.form->state().Changed());
        QCOMPARE(static_cast<int>(static_cast<std::int8_t>(f.recordInFile(29)[8])), 4);
        // The save writes the field that was not edited too: the 2 on screen replaces the other
        // program's 7.
        QCOMPARE(static_cast<int>(f.recordInFile(29)[9]), 2); // the edits as they were on screen
    } else {
        QVERIFY(f.exeBytes() == changedFile);
        QVERIFY(f.form->state().Changed());
        QCOMPARE(f.edit("edt1")->text(), QStringLiteral("4"));
        // Getting 7 in edt2 shows that the reset takes the record from the file and not from what
        // was read at the open.
        f.click("Button1"); // Reset Menu shows the file as it is now
        QCOMPARE(f.edit("edt2")->text(), QStringLiteral("7"));
    }
}
#endif

void tst_Form1SaveChecks::firstSaveLeavesABackupOfTheFileAsItWas()
{
    WindowFixture f;
    f.startOpen();
    const std::string original = f.exeBytes();
    f.retype("edt1", QStringLiteral("4"));
    f.click("Button2");
    QCOMPARE(f.dialogs.count(Kind::Error), 0);
    QVERIFY(qm::fixtures::ReadBytes(f.exePath + ".bak") == original);
    // Shows that the save did reach the file; a matching backup alone would not prove that.
    QCOMPARE(static_cast<int>(static_cast<std::int8_t>(f.recordInFile(29)[8])), 4);
}

void tst_Form1SaveChecks::wrongOffsetIsToldAfterTheOpen()
{
    WindowFixture f;
    f.writeFiles();
    f.writeSettings("[SETTINGS]\r\ngxtfile=" + f.gxtPath + "\r\noffset=1001\r\n");
    f.start();
    f.openFiles();
    QCOMPARE(f.dialogs.count(Kind::Message), 1);
    const ScriptedDialogs::Call* warning = f.dialogs.last(Kind::Message);
    QVERIFY2(warning->text.startsWith(QStringLiteral("The data at offset 1001 does not look like a menu table: ")),
             qPrintable(warning->text));
    QVERIFY(warning->overShownWindow);
    // The message is a warning and not a refusal: the files stay open at the given offset.
    QVERIFY(f.form->state().FilesOpen());
    QCOMPARE(f.caption("gbMenu"), QStringLiteral(" Menu 29 of 32 "));
}

void tst_Form1SaveChecks::readOnlyExecutableOpensAndSaveMenuSaysWhyItWritesNothing()
{
    WindowFixture f;
    f.writeFiles();
    namespace stdfs = std::filesystem;
    const stdfs::path exe = stdfs::u8path(f.exePath);
    // Takes away just the three write bits; reading must still work for the open below.
    stdfs::permissions(exe, stdfs::perms::owner_write | stdfs::perms::group_write | stdfs::perms::others_write,
                       stdfs::perm_options::remove);
    const std::string original = f.exeBytes();
    f.start();
    f.openFiles();
    QCOMPARE(f.dialogs.count(Kind::Error), 0);
    QCOMPARE(f.dialogs.count(Kind::Message), 0);
    QVERIFY(f.form->state().FilesOpen());
    QCOMPARE(f.caption("gbMenu"), QStringLiteral(" Menu 29 of 32 "));

    f.retype("edt1", QStringLiteral("4"));
    f.click("Button2");
    QCOMPARE(f.dialogs.count(Kind::Error), 1);
    const QString text = f.dialogs.last(Kind::Error)->text;
    QVERIFY2(text.startsWith(QStringLiteral("Menu 29 was not saved: \"%1\" is read-only, so the editor opened it "
                                            "for reading only. Nothing was written.")
                                 .arg(QString::fromStdString(f.exePath))),
             qPrintable(text));
    QVERIFY(f.exeBytes() == original);
    // The refused save must not leave a backup behind either.
    QVERIFY(!QFile::exists(QString::fromStdString(f.exePath + ".bak")));
    QVERIFY(f.form->state().Changed());
    QCOMPARE(f.edit("edt1")->text(), QStringLiteral("4"));
    // Windows does not delete a read-only file, so the files are released and the owner's write
    // permission is given back before the fixture goes.
    f.form->state().ReleaseFiles();
    stdfs::permissions(exe, stdfs::perms::owner_write, stdfs::perm_options::add);
}

QTEST_MAIN(tst_Form1SaveChecks)
#include "tst_Form1SaveChecks.moc"
