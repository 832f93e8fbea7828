// Options > Language: the GXT files of the folder of the one in use, listed
// when the menu opens, the one in use checked; choosing one shows its texts
// at once with the menu on screen and its unsaved edits kept, and its path
// reaches the settings file at the end.

#include "WindowFixture.h"

#include "FileBytes.h"
#include "GxtBuilder.h"
#include "files/FilePath.h"

#include <QFile>
#include <QMenu>

#include <filesystem>

using Kind = ScriptedDialogs::Kind;

namespace {

// The German texts of the fixture's keys: "Titel nn", "Eintrag nn.ii", the
// keys in another order than in american.gxt.
void WriteGerman(const std::string& path)
{
    qm::fixtures::GxtBuilder german;
    // Counting down puts the keys of menu 32 first. The tests thus need each text to be found by
    // its key, not by its place in the file.
    for (int n = qm::kLastMenu; n >= 0; --n) {
        // Width 2, base 10, padded with zeros: menu 7 gives "07", so the keys are MENU07 and
        // M07I00.
        const QString nn = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        german.Add(QStringLiteral("MENU%1").arg(nn).toStdString(), QStringLiteral("Titel %1").arg(nn).toStdString());
        // The number of items runs from 0 to kItemSlots and then starts again: menu 0 has none,
        // menu kItemSlots fills all its slots, and the next menu has none again.
        for (int i = 0; i < n % (qm::kItemSlots + 1); ++i) {
            const QString ii = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            german.Add(QStringLiteral("M%1I%2").arg(nn, ii).toStdString(),
                       QStringLiteral("Eintrag %1.%2").arg(nn, ii).toStdString());
        }
    }
    german.WriteTo(path);
}

QString FileText(const std::string& path)
{
    // Opened without QIODevice::Text, so that "\r\n" reaches the comparisons as it stands in the
    // file.
    QFile file(QString::fromStdString(path));
    // A marker instead of an empty string, so that a settings file that is missing cannot be taken
    // for an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QString::fromUtf8(file.readAll());
}

// Opens Options > Language as the user does and returns its entries as shown then.
QList<QAction*> LanguageEntries(WindowFixture& f)
{
    QMenu* menu = f.child<QMenu>("Language1");
    // popup() returns at once, where exec() would wait for a choice. Showing the menu is what
    // fills it, so the entries are read after this call.
    menu->popup(f.form->mapToGlobal(QPoint(20, 20)));
    QList<QAction*> entries = menu->actions();
    menu->hide();
    return entries;
}

QStringList Captions(const QList<QAction*>& entries)
{
    QStringList captions;
    for (const QAction* entry : entries)
        captions << entry->text() + (entry->isChecked() ? QStringLiteral(" *") : QString());
    return captions;
}

// Chooses the entry of Options > Language with this caption.
void ChooseLanguage(WindowFixture& f, const QString& caption)
{
    // Each call opens the menu anew, so the choice is made from the files as they are at that
    // moment.
    for (QAction* entry : LanguageEntries(f)) {
        if (entry->text() == caption) {
            entry->trigger();
            // Leaves right after the choice, so no entry is used again once the window has reacted
            // to it.
            return;
        }
    }
    // QFAIL leaves only this function: the test is marked as failed, but the lines after the call
    // in the test still run.
    QFAIL(qPrintable(QStringLiteral("no entry %1").arg(caption)));
}

} // namespace

class tst_Form1Languages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { WindowFixture::prepareApplication(); }

    void optionsMenuHasTheLanguageMenu();
    void listsTheGxtFilesOfTheFolderAsTheyAreNow();
    void choosingALanguageShowsItsTextsAndKeepsTheEdits();
    void theLanguageChosenIsWrittenAtTheEnd_data();
    void theLanguageChosenIsWrittenAtTheEnd();
    void aFileThatIsNoGxtFileIsNamedAndChangesNothing();
    void pathsWithLettersBeyondAsciiWorkThroughout();
};

void tst_Form1Languages::optionsMenuHasTheLanguageMenu()
{
    WindowFixture f;
    f.start();
    QMenu* options = f.child<QMenu>("Options1");
    QStringList entries;
    QString accessKeys;
    for (QAction* entry : options->actions()) {
        entries << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
        // The access key is the letter behind "&": "Pre&vious Change" gives V. The separator has
        // none, so eight entries give seven letters.
        const qsizetype amp = entry->text().indexOf(QLatin1Char('&'));
        if (amp >= 0)
            accessKeys += entry->text().at(amp + 1).toUpper();
    }
    QCOMPARE(entries, (QStringList{"&Change Offset...", "&Select Text File...", "&Language", "-", "Menu &Preview",
                                   "C&hanges...", "&Next Change", "Pre&vious Change"}));
    QCOMPARE(accessKeys, QStringLiteral("CSLPHNV")); // each its own
    // The submenu named Language1 must be the very one behind the third entry, not just one with
    // the same caption.
    QCOMPARE(f.child<QMenu>("Language1")->menuAction(), options->actions().at(2));
}

void tst_Form1Languages::listsTheGxtFilesOfTheFolderAsTheyAreNow()
{
    WindowFixture f;
    f.writeFiles();
    WriteGerman(f.dir.Path("german.gxt"));
    // An empty file is enough, because files are listed by their extension, in capitals or not,
    // and not by their content. notes.txt must stay out.
    qm::fixtures::WriteBytes(f.dir.Path("French.GXT"), "");
    qm::fixtures::WriteBytes(f.dir.Path("notes.txt"), "");
    f.start();

    // The order ignores case: sorted by character code, "French.GXT" would come before
    // "american.gxt".
    QCOMPARE(Captions(LanguageEntries(f)), (QStringList{"american.gxt *", "French.GXT", "german.gxt"}));
    for (const QAction* entry : LanguageEntries(f))
        QVERIFY(entry->isCheckable() && entry->isEnabled());

    // The menu follows the disk, and Select Text File.
    qm::fixtures::WriteBytes(f.dir.Path("italian.gxt"), "");
    QFile::remove(QString::fromStdString(f.dir.Path("French.GXT")));
    // The file is queued first, since the Open dialog asks for it while the action runs.
    f.dialogs.files.push_back(QString::fromStdString(f.dir.Path("german.gxt")));
    f.action("SelectGXT1")->trigger();
    QCOMPARE(Captions(LanguageEntries(f)), (QStringList{"american.gxt", "german.gxt *", "italian.gxt"}));

    // Without a GXT file there is nothing to list.
    f.form->state().CurrentSettings().gxtPath.clear();
    // An empty list is shown as a single disabled entry, so the menu still opens but offers
    // nothing to choose.
    const QList<QAction*> none = LanguageEntries(f);
    QCOMPARE(none.size(), 1);
    QVERIFY(!none.front()->isEnabled());
}

void tst_Form1Languages::choosingALanguageShowsItsTextsAndKeepsTheEdits()
{
    WindowFixture f;
    f.startOpen();
    WriteGerman(f.dir.Path("german.gxt"));
    // The key moves on from MENU29 to M29I00, whose text is the one checked next. This gives the
    // menu an unsaved change.
    QTest::keyClick(f.combo("cbMenu"), Qt::Key_Down); // another title key, not saved
    QCOMPARE(f.label("lblMenu"), QStringLiteral("Item 29.00"));
    f.retype("edt1", "7");
    f.clickRow("lbItems", 2);
    // Three kinds of pending edits are now on screen: a title key, a header field and an item
    // field that was not applied. The switch of language must keep them all.
    f.retype("Edit3", "123"); // not applied
    QVERIFY(f.form->state().Changed());
    // With the record emptied, the count of zero below speaks for the switch alone: it asks
    // nothing and reports nothing.
    f.dialogs.calls.clear(); // the Open dialog

    ChooseLanguage(f, QStringLiteral("german.gxt"));

    QCOMPARE(f.dialogs.calls.size(), std::size_t{0});
    QCOMPARE(f.label("lblMenu"), QStringLiteral("Eintrag 29.00"));
    // The key is the same as before the switch, only its text has changed. A return to the stored
    // key would show MENU29 and "Titel 29".
    QCOMPARE(f.combo("cbMenu")->currentText(), QStringLiteral("M29I00"));
    QCOMPARE(f.label("lblItem"), QStringLiteral("Eintrag 29.02"));
    QCOMPARE(f.combo("cbItem")->currentText(), QStringLiteral("M29I02"));
    QCOMPARE(f.edit("edt1")->text(), QStringLiteral("7"));
    QCOMPARE(f.edit("Edit3")->text(), QStringLiteral("123"));
    QCOMPARE(f.list("lbItems")->selectedRow(), 2);
    QCOMPARE(f.caption("gbItem"), QStringLiteral(" Menu Item 3 "));
    // Edit3 still differs from the stored item, so Apply has to stay available.
    QVERIFY(f.button("Button4")->isEnabled());
    QVERIFY(f.form->state().Changed());
    QCOMPARE(Captions(LanguageEntries(f)), (QStringList{"american.gxt", "german.gxt *"}));

    // And they are what Save Menu writes.
    f.click("Button4");
    // Apply comes before Save Menu, because an item field reaches the menu only through Apply.
    f.click("Button2");
    const std::string record = f.recordInFile(29);
    // The record begins with the title key, of which "M29I00" takes the first six bytes. The
    // parent menu from edt1 is at byte 8.
    QCOMPARE(QByteArray(record.data(), 6), QByteArray("M29I00"));
    QCOMPARE(int(record[8]), 7);
    QCOMPARE(f.label("lblMenu"), QStringLiteral("Eintrag 29.00"));
}

void tst_Form1Languages::theLanguageChosenIsWrittenAtTheEnd_data()
{
    // The choice must be remembered even when no file is open and no text on screen could show it.
    QTest::addColumn<bool>("open");
    QTest::newRow("files open") << true;
    QTest::newRow("no files open") << false;
}

void tst_Form1Languages::theLanguageChosenIsWrittenAtTheEnd()
{
    QFETCH(bool, open);
    WindowFixture f;
    f.writeFiles();
    WriteGerman(f.dir.Path("german.gxt"));
    f.start();
    if (open)
        f.openFiles();
    f.dialogs.calls.clear(); // the Open dialog
    ChooseLanguage(f, QStringLiteral("german.gxt"));
    if (open)
        QCOMPARE(f.label("lblMenu"), QStringLiteral("Titel 29"));
    // Right after the choice the file still names american.gxt. Only the Exit command below writes
    // the new path, and the offset stays as it was.
    QCOMPARE(FileText(f.settingsPath), QStringLiteral("[SETTINGS]\r\ngxtfile=%1\r\noffset=1000\r\n")
                                           .arg(QString::fromStdString(f.gxtPath))); // not before the end

    f.action("Close1")->trigger();
    QCOMPARE(FileText(f.settingsPath), QStringLiteral("[SETTINGS]\r\ngxtfile=%1\r\noffset=1000\r\n")
                                           .arg(QString::fromStdString(f.dir.Path("german.gxt"))));
    QCOMPARE(f.dialogs.calls.size(), std::size_t{0});
}

void tst_Form1Languages::aFileThatIsNoGxtFileIsNamedAndChangesNothing()
{
    WindowFixture f;
    f.startOpen();
    // The extension gets the file into the menu. Its content is looked at only when it is chosen,
    // and then refused.
    qm::fixtures::WriteBytes(f.dir.Path("broken.gxt"), "not a GXT file");
    ChooseLanguage(f, QStringLiteral("broken.gxt"));

    QCOMPARE(f.dialogs.count(Kind::Message), 1);
    const QString message = f.dialogs.last(Kind::Message)->text;
    // The message is checked in parts, because the folder in front of the file name differs from
    // run to run.
    QVERIFY2(message.contains(QStringLiteral("broken.gxt\" is not a GXT file: it does not begin with a TABL block.")) &&
                 message.contains(QLatin1String("The texts stay those of american.gxt.")),
             qPrintable(message));
    QCOMPARE(f.label("lblMenu"), QStringLiteral("Title 29"));
    QCOMPARE(f.combo("cbMenu")->currentText(), QStringLiteral("MENU29"));
    // Triggering a checkable QAction toggles its check mark by itself, so after the failed choice
    // the mark must be back on american.gxt.
    QCOMPARE(Captions(LanguageEntries(f)), (QStringList{"american.gxt *", "broken.gxt"}));
    f.action("Close1")->trigger();
    // The refused file must not reach the settings at the end either.
    QVERIFY(FileText(f.settingsPath).contains(QStringLiteral("gxtfile=%1\r\n").arg(QString::fromStdString(f.gxtPath))));
}

QTEST_MAIN(tst_Form1Languages)
// Letters beyond ASCII in the folder and the file names, one of them in no
// 8-bit code page of Windows: the open, the listing of the language menu, a
// change of language, Save Menu and the settings file all keep the path.
void tst_Form1Languages::pathsWithLettersBeyondAsciiWorkThroughout()
{
    WindowFixture f;
    const std::string folder = f.dir.Path("Jeux vidéo – Ω");
    std::filesystem::create_directory(std::filesystem::u8path(folder));
    f.exePath = qm::JoinPath(folder, "gta-vc.exe");
    f.gxtPath = qm::JoinPath(folder, "américain.gxt");
    const std::string german = qm::JoinPath(folder, "deutsch-ü.gxt");
    f.writeFiles();
    WriteGerman(german);
    f.start();
    f.openFiles();
    QCOMPARE(f.label("lblMenu"), QStringLiteral("Title 29"));
    QCOMPARE(Captions(LanguageEntries(f)), (QStringList{"américain.gxt *", "deutsch-ü.gxt"}));

    ChooseLanguage(f, QStringLiteral("deutsch-ü.gxt"));
    QCOMPARE(f.label("lblMenu"), QStringLiteral("Titel 29"));
    f.retype("edt1", "7");
    f.click("Button2"); // Save Menu
    QCOMPARE(f.dialogs.count(ScriptedDialogs::Kind::Error), 0);
    QCOMPARE(int(f.recordInFile(29)[8]), 7);

    f.action("Close1")->trigger();
    QCOMPARE(FileText(f.settingsPath),
             QStringLiteral("[SETTINGS]\r\ngxtfile=%1\r\noffset=1000\r\n").arg(QString::fromStdString(german)));
}

#include "tst_Form1Languages.moc"
