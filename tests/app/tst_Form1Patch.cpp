// File > Apply Patch... through Form1: the dialogs in their order, the file
// written, and the window showing the same menu from the new file.

#include "WindowFixture.h"

#include "patches/MenuPatch.h"
#include "patches/MenuPatchWriter.h"

#include <QFileInfo>

using Kind = ScriptedDialogs::Kind;

namespace {

// A patch for the fixture's executable that retargets item 1 of menu 29 and renames the title of menu 7.
std::string WritePatch(WindowFixture& f, const std::string& path)
{
    // Both tables start from the fixture's own encoded menus, so they differ at indexes 7 and 29
    // only, and the patch is built from that difference.
    qm::MenuTableBytes before{};
    for (int n = 0; n < qm::kMenuCount; ++n)
        before[static_cast<std::size_t>(n)] = f.exe.Menu(n).Encode();
    qm::MenuTableBytes after = before;
    qm::MenuScreenRecord menu29 = f.exe.Menu(29);
    menu29.items[0].targetMenu = 12;
    after[29] = menu29.Encode();
    qm::MenuScreenRecord menu7 = f.exe.Menu(7);
    menu7.header.textKey = qm::TextKey::FromName("M07I00");
    after[7] = menu7.Encode();
    const qm::MenuPatch patch = qm::MakeMenuPatch(WindowFixture::kExeSize, WindowFixture::kOffset, before, after);
    qm::fixtures::WriteBytes(path, qm::MenuPatchText(patch));
    return path;
}

} // namespace

class tst_Form1Patch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { WindowFixture::prepareApplication(); }

    void yesWritesThePatchAndShowsTheMenuFromTheNewFile();
    void noWritesNothing();
};

void tst_Form1Patch::yesWritesThePatchAndShowsTheMenuFromTheNewFile()
{
    WindowFixture f;
    f.startOpen();
    // The answers are queued before the trigger because trigger() runs the connected slots before
    // it returns, so the dialogs ask for them during that call.
    f.dialogs.files.push_back(QString::fromStdString(WritePatch(f, f.dir.Path("mine.qmpatch"))));
    f.dialogs.yesNo.push_back(true);

    f.action("ApplyPatch1")->trigger();

    QCOMPARE(f.dialogs.count(Kind::PatchFile), 1);
    const ScriptedDialogs::Call* window = f.dialogs.last(Kind::ApplyPatch);
    // A failed QVERIFY returns from the test, so the null pointer is not dereferenced below.
    QVERIFY(window != nullptr);
    QVERIFY(window->overShownWindow);
    QCOMPARE(window->lines.size(), 2);
    // Menu 7 comes first although WritePatch changes menu 29 first.
    QCOMPARE(window->lines[0], QStringLiteral("Menu 07: title MENU07 \"Title 07\" -> M07I00 \"Item 07.00\""));
    QVERIFY2(window->lines[1].endsWith(QStringLiteral(" -> 12")), qPrintable(window->lines[1]));
    QCOMPARE(f.dialogs.count(Kind::Error), 0);

    // The same two edits are made on a copy of the fixture's builder, and comparing the whole file
    // also catches a changed byte outside the two menus.
    qm::fixtures::ExeBuilder expected = f.exe;
    qm::MenuScreenRecord menu29 = f.exe.Menu(29);
    menu29.items[0].targetMenu = 12;
    expected.SetMenu(29, menu29);
    qm::MenuScreenRecord menu7 = f.exe.Menu(7);
    menu7.header.textKey = qm::TextKey::FromName("M07I00");
    expected.SetMenu(7, menu7);
    QVERIFY(f.exeBytes() == expected.Build());
    // The same menu, from the file as it is now.
    QCOMPARE(f.caption("gbMenu"), QStringLiteral(" Menu 29 of 32 "));
    // Slot 0 is item 1, whose target the patch set to 12, so the editor's copy must hold the
    // patched value.
    QCOMPARE(f.form->state().ItemSlots()[0].targetMenu, 12);
    QVERIFY(f.form->state().FilesOpen());
}

void tst_Form1Patch::noWritesNothing()
{
    WindowFixture f;
    f.startOpen();
    const std::string before = f.exeBytes();
    f.dialogs.files.push_back(QString::fromStdString(WritePatch(f, f.dir.Path("mine.qmpatch"))));
    f.dialogs.yesNo.push_back(false);

    f.action("ApplyPatch1")->trigger();

    // The window was shown once, so the unchanged bytes come from the refusal and not from a
    // command that stopped earlier.
    QCOMPARE(f.dialogs.count(Kind::ApplyPatch), 1);
    QVERIFY(f.exeBytes() == before);
    // Refusing must leave no backup beside the executable either.
    QVERIFY(!QFileInfo::exists(QString::fromStdString(f.exePath + ".bak")));
    QCOMPARE(f.dialogs.count(Kind::Message), 0);
}

QTEST_MAIN(tst_Form1Patch)
#include "tst_Form1Patch.moc"
