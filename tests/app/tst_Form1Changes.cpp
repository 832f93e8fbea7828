// The Changes window beside Form1 and the commands around it: it follows
// Save Menu, Open and Close, a double-click goes to the line's item through
// the menu list's path, Revert puts original values on screen, and F6 and
// Shift+F6 step through the changed items.

#include "WindowFixture.h"

#include "windows/ChangesWindow.h"

#include <QFont>
#include <QItemSelectionModel>
#include <QTreeView>

using qm::ChangesWindow;
using Kind = ScriptedDialogs::Kind;

namespace {

ChangesWindow& OpenChanges(WindowFixture& f)
{
    f.action("Changes1")->trigger();
    ChangesWindow* changes = f.form->changes();
    if (changes == nullptr)
        qFatal("no Changes window");
    if (!QTest::qWaitForWindowExposed(changes))
        qWarning("The Changes window did not appear");
    return *changes;
}

// Every line of the list, a menu's line followed by its field lines.
QStringList Lines(const ChangesWindow& changes)
{
    QStringList lines;
    const QAbstractItemModel* model = changes.list()->model();
    for (int m = 0; m < model->rowCount(); ++m) {
        const QModelIndex group = model->index(m, 0);
        lines << group.data().toString();
        for (int k = 0; k < model->rowCount(group); ++k)
            lines << "  " + model->index(k, 0, group).data().toString();
    }
    return lines;
}

// Line number line of the menu on row group; -1 for the menu's own row.
QModelIndex LineOf(const ChangesWindow& changes, int group, int line)
{
    const QAbstractItemModel* model = changes.list()->model();
    const QModelIndex menu = model->index(group, 0);
    const QModelIndex index = line < 0 ? menu : model->index(line, 0, menu);
    if (!index.isValid())
        qFatal("no line %d of group %d", line, group);
    return index;
}

bool Italic(const QModelIndex& index)
{
    return index.data(Qt::FontRole).value<QFont>().italic();
}

void DoubleClick(const ChangesWindow& changes, const QModelIndex& index)
{
    QTreeView* list = changes.list();
    list->doItemsLayout(); // a new report is laid out only when the events run
    list->scrollTo(index);
    // Near the start of the line: the column is wider than the window.
    const QRect rect = list->visualRect(index);
    const QPoint centre(rect.left() + 20, rect.center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
}

} // namespace

class tst_Form1Changes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { WindowFixture::prepareApplication(); }
    void followsSaveOpenAndClose();
    void doubleClickGoesThroughTheMenuListPath();
    void revertPutsTheOriginalOnScreenUnsaved();
    void f6StepsThroughTheChangedItems();
    void compareWithRefusesAFileOfAnotherSize();
};

void tst_Form1Changes::followsSaveOpenAndClose()
{
    WindowFixture f;
    f.startOpen();
    ChangesWindow& changes = OpenChanges(f);
    QVERIFY2(changes.status().contains("no original"), qPrintable(changes.status()));
    QCOMPARE(Lines(changes), QStringList());

    // Menu 29's first item moved and applied: unsaved. The backup the save
    // makes is the original then.
    f.clickRow("lbItems", 0);
    f.retype("Edit3", "5");
    f.click("Button4");
    QVERIFY2(changes.status().contains("no original"), qPrintable(changes.status()));
    f.click("Button2");
    QCOMPARE(Lines(changes),
             (QStringList{"Menu 29 MENU29 (1 field)", "  Menu 29 MENU29, item 1 (M29I00): X-Position 320 -> 5"}));

    // An unsaved header edit is listed as it is typed.
    f.retype("edt2", "7");
    QCOMPARE(Lines(changes), (QStringList{"Menu 29 MENU29 (2 fields)", "  Menu 29 MENU29: Unknown 2 -> 7 [unsaved]",
                                          "  Menu 29 MENU29, item 1 (M29I00): X-Position 320 -> 5"}));
    QVERIFY(Italic(LineOf(changes, 0, 0)));
    QVERIFY(!Italic(LineOf(changes, 0, 1)));

    f.action("Close2")->trigger();
    QCOMPARE(Lines(changes), QStringList());
    f.openFiles();
    QCOMPARE(Lines(changes).size(), 2);
}

void tst_Form1Changes::doubleClickGoesThroughTheMenuListPath()
{
    WindowFixture f;
    f.startWithOriginal();
    ChangesWindow& changes = OpenChanges(f);
    QCOMPARE(Lines(changes).size(), 2);

    // An unsaved edit of menu 29: the question is asked; No drops it.
    f.type("edt1", "3");
    f.dialogs.yesNo.push_back(false);
    DoubleClick(changes, LineOf(changes, 0, 0));
    QCOMPARE(f.dialogs.count(Kind::YesNo), 1);
    QCOMPARE(f.dialogs.last(Kind::YesNo)->caption, QStringLiteral("Save changes?"));
    QCOMPARE(f.list("lbMenu")->currentRow(), 5);
    QCOMPARE(f.list("lbItems")->currentRow(), 1);
    QCOMPARE(f.edit("Edit3")->text(), QStringLiteral("400"));
    QCOMPARE(Lines(changes).size(), 2);
}

void tst_Form1Changes::revertPutsTheOriginalOnScreenUnsaved()
{
    WindowFixture f;
    const QString clean = f.startWithOriginal();
    ChangesWindow& changes = OpenChanges(f);
    const std::string before = f.exeBytes();

    // The menu's line stands for all of its lines; the menu is shown first.
    changes.list()->selectionModel()->select(LineOf(changes, 0, -1), QItemSelectionModel::Select);
    QTest::mouseClick(changes.findChild<QPushButton*>("RevertButton"), Qt::LeftButton);
    QCOMPARE(f.list("lbMenu")->currentRow(), 5);
    QCOMPARE(f.edit("Edit3")->text(), QStringLiteral("320"));
    QCOMPARE(Lines(changes),
             (QStringList{"Menu 05 MENU05 (1 field)",
                          "  Menu 05 MENU05, item 2 (M05I01): X-Position 320 -> 400 [unsaved: back to the original]"}));
    QVERIFY(f.exeBytes() == before);

    f.click("Button2");
    QCOMPARE(Lines(changes), QStringList());
    const std::string original = qm::fixtures::ReadBytes(clean.toStdString());
    QVERIFY(f.recordInFile(5) == original.substr(WindowFixture::kOffset + 5 * qm::kRecordSize, qm::kRecordSize));
}

void tst_Form1Changes::f6StepsThroughTheChangedItems()
{
    WindowFixture f;
    f.startWithOriginal();
    QCOMPARE(f.list("lbMenu")->currentRow(), 29);
    f.clickRow("lbItems", 2);
    f.retype("Edit4", "9");
    f.click("Button4"); // menu 29, item 3: unsaved

    // No change lies after menu 29's item 3: F6 wraps to the first, and
    // leaving menu 29 asks about its unsaved edit (Yes: saved).
    f.dialogs.yesNo.push_back(true);
    const struct {
        Qt::KeyboardModifiers modifiers;
        int menu;
        int item;
    } steps[] = {
        {Qt::NoModifier, 5, 1}, {Qt::NoModifier, 29, 2}, {Qt::ShiftModifier, 5, 1}, {Qt::ShiftModifier, 29, 2}};
    for (const auto& step : steps) {
        QTest::keyClick(f.form.get(), Qt::Key_F6, step.modifiers);
        QCOMPARE(f.list("lbMenu")->currentRow(), step.menu);
        QCOMPARE(f.list("lbItems")->currentRow(), step.item);
    }
    QCOMPARE(f.dialogs.count(Kind::YesNo), 1);
    QCOMPARE(f.recordInFile(29).substr(qm::kHeaderSize + 2 * qm::kItemSize + 14, 2), std::string("\x09\x00", 2));
    QCOMPARE(f.dialogs.count(Kind::Message), 0);
}

void tst_Form1Changes::compareWithRefusesAFileOfAnotherSize()
{
    WindowFixture f;
    const QString clean = f.startWithOriginal();
    const QString other = QString::fromStdString(f.dir.Path("other.exe"));
    qm::fixtures::WriteBytes(other.toStdString(), f.exeBytes() + "x");
    f.dialogs.files.push_back(other);
    f.action("CompareWith1")->trigger();
    QCOMPARE(f.dialogs.count(Kind::Error), 1);
    QVERIFY(f.dialogs.last(Kind::Error)->text.contains("bytes"));
    QCOMPARE(QString::fromStdString(f.form->state().OriginalPath()), clean);
}

QTEST_MAIN(tst_Form1Changes)
#include "tst_Form1Changes.moc"
