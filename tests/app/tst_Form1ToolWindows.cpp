// The editor's tool windows: they end before the editor they read when the
// main window goes; and the editor's keys in them: Undo, Redo, F6, Shift+F6, Find
// Text and Menu Preview work while the Changes window, the menu preview or
// Find Text is the active window, as they do in the main window; Escape
// closes the Changes window and the preview; F6 selects the line of the
// change it went to in the Changes list. Keys that only the main window
// has (Ctrl+X) stay with the field that has the focus.

#include "WindowFixture.h"

#include "windows/ChangesWindow.h"
#include "windows/FindTextWindow.h"
#include "windows/PreviewWindow.h"

#include <QAction>
#include <QTreeView>

using qm::ChangesWindow;
using Kind = ScriptedDialogs::Kind;

namespace {

// Makes window the active window, as a click on it does. (The window is a
// child of the main window and shares its activation, so isActiveWindow()
// holds already while the main window is active: what counts is which one
// the application has active.)
void Activate(QWidget* window)
{
    window->show();
    window->activateWindow();
    if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
        qWarning("%s did not become the active window", qPrintable(window->objectName()));
}

// The tool window of the row, opened through its menu command.
QWidget* OpenToolWindow(WindowFixture& f, const QString& which)
{
    if (which == QLatin1String("changes")) {
        f.action("Changes1")->trigger();
        return f.form->changes();
    }
    if (which == QLatin1String("preview")) {
        f.action("MenuPreview1")->trigger();
        return f.form->preview();
    }
    f.action("FindText1")->trigger();
    return f.form->findText();
}

} // namespace

class tst_Form1ToolWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { WindowFixture::prepareApplication(); }
    void editorKeysWorkThere_data();
    void editorKeysWorkThere();
    void escapeClosesChangesAndPreview_data();
    void escapeClosesChangesAndPreview();
    void f6SelectsTheLineOfTheChange();
    void findTextFieldKeepsItsOwnKeys();
    void toolWindowsEndBeforeTheEditor();
};

void tst_Form1ToolWindows::editorKeysWorkThere_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("Changes") << "changes";
    QTest::newRow("Menu Preview") << "preview";
    QTest::newRow("Find Text") << "find";
}

void tst_Form1ToolWindows::editorKeysWorkThere()
{
    QFETCH(QString, window);
    WindowFixture f;
    f.startWithOriginal();
    f.click("Button8"); // Down: menu 29's first two items exchanged, a step to undo
    QWidget* tool = OpenToolWindow(f, window);
    QVERIFY(tool != nullptr);
    Activate(tool);
    QWidget* focus = tool->focusWidget() != nullptr ? tool->focusWidget() : tool;

    QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY2(!f.form->state().Changed(), "Ctrl+Z did not undo the move");
    QTest::keyClick(focus, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY2(f.form->state().Changed(), "Ctrl+Y did not redo the move");

    // F6 leaves menu 29 for the change in menu 5, after the save question.
    f.dialogs.yesNo.push_back(false);
    QTest::keyClick(focus, Qt::Key_F6);
    QCOMPARE(f.form->state().CurrentMenu(), 5);
    QCOMPARE(f.list("lbItems")->currentRow(), 1);
    QTest::keyClick(focus, Qt::Key_F6, Qt::ShiftModifier); // the one change, again
    QCOMPARE(f.form->state().CurrentMenu(), 5);
    QCOMPARE(f.dialogs.count(Kind::YesNo), 1);
    QCOMPARE(f.dialogs.count(Kind::Message), 0);

    if (window != QLatin1String("find")) {
        QTest::keyClick(focus, Qt::Key_F, Qt::ControlModifier);
        QVERIFY2(f.form->findText() != nullptr && f.form->findText()->isVisible(), "Ctrl+F opened no Find Text");
    }
    if (window != QLatin1String("preview")) {
        Activate(tool);
        QTest::keyClick(tool->focusWidget() != nullptr ? tool->focusWidget() : tool, Qt::Key_P, Qt::ControlModifier);
        QVERIFY2(f.form->preview() != nullptr && f.form->preview()->isVisible(), "Ctrl+P opened no preview");
    }
}

void tst_Form1ToolWindows::escapeClosesChangesAndPreview_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("Changes") << "changes";
    QTest::newRow("Menu Preview") << "preview";
}

void tst_Form1ToolWindows::escapeClosesChangesAndPreview()
{
    QFETCH(QString, window);
    WindowFixture f;
    f.startWithOriginal();
    QWidget* tool = OpenToolWindow(f, window);
    Activate(tool);
    QTest::keyClick(tool->focusWidget() != nullptr ? tool->focusWidget() : tool, Qt::Key_Escape);
    QVERIFY(!tool->isVisible());
    QVERIFY(f.form->isVisible());
    QVERIFY(f.form->state().FilesOpen());
}

void tst_Form1ToolWindows::f6SelectsTheLineOfTheChange()
{
    WindowFixture f;
    f.startWithOriginal();
    // Another change, in the header of menu 7, saved.
    f.clickRow("lbMenu", 7);
    f.retype("edt1", QStringLiteral("12"));
    f.click("Button2");
    QCOMPARE(f.dialogs.count(ScriptedDialogs::Kind::Message), 0);
    auto* changes = static_cast<ChangesWindow*>(OpenToolWindow(f, QStringLiteral("changes")));
    Activate(changes);
    const auto selectedLine = [changes] {
        const QModelIndex line = changes->list()->currentIndex();
        const QStringList selected = [changes] {
            QStringList texts;
            for (const QModelIndex& index : changes->list()->selectionModel()->selectedIndexes())
                texts << index.data().toString();
            return texts;
        }();
        return selected.size() == 1 && selected.front() == line.data().toString() ? line.data().toString()
                                                                                  : QStringLiteral("(none)");
    };
    QTest::keyClick(changes->list(), Qt::Key_F6);
    QCOMPARE(f.form->state().CurrentMenu(), 5);
    QVERIFY2(selectedLine().contains(QStringLiteral("item 2")), qPrintable(selectedLine()));
    QTest::keyClick(changes->list(), Qt::Key_F6);
    QCOMPARE(f.form->state().CurrentMenu(), 7);
    QVERIFY2(selectedLine().contains(QStringLiteral("Parent Menu")), qPrintable(selectedLine()));
}

void tst_Form1ToolWindows::findTextFieldKeepsItsOwnKeys()
{
    WindowFixture f;
    f.startOpen();
    f.click("Button8"); // a step that the menu's Undo takes back
    QWidget* find = OpenToolWindow(f, QStringLiteral("find"));
    Activate(find);
    auto* field = qobject_cast<QLineEdit*>(find->focusWidget());
    QVERIFY(field != nullptr);
    QTest::keyClicks(field, QStringLiteral("Item"));
    field->selectAll();
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier); // cuts; Exit is the main window's
    QCOMPARE(field->text(), QString());
    QVERIFY(f.form->isVisible());
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier); // the field's own typing first
    QCOMPARE(field->text(), QStringLiteral("Item"));
    QVERIFY(f.form->state().Changed());
    while (field->isUndoAvailable())
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier); // then the menu's
    QVERIFY(!f.form->state().Changed());
}

void tst_Form1ToolWindows::toolWindowsEndBeforeTheEditor()
{
    WindowFixture f;
    f.startWithOriginal();
    QStringList endedWithTheEditorThere;
    for (const char* which : {"changes", "preview", "find"}) {
        QWidget* tool = OpenToolWindow(f, QString::fromLatin1(which));
        QVERIFY(tool != nullptr);
        // Once the main window's own destructor has run, only its QWidget
        // part is left: qobject_cast no longer finds a TForm1 there.
        QObject::connect(tool, &QObject::destroyed, [&endedWithTheEditorThere, which, form = f.form.get()] {
            if (qobject_cast<qm::TForm1*>(static_cast<QObject*>(form)) != nullptr)
                endedWithTheEditorThere << QString::fromLatin1(which);
        });
    }
    f.form.reset();
    endedWithTheEditorThere.sort();
    QCOMPARE(endedWithTheEditorThere, (QStringList{"changes", "find", "preview"}));
}

QTEST_MAIN(tst_Form1ToolWindows)
#include "tst_Form1ToolWindows.moc"
