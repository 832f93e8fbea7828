// The contract of EditorView (tests/contract) run against the real window's
// view, on the real window: the same cases the core tests run against their
// recording views. The window's own handlers stay connected, so a list event
// or a field's change event that the view raised would reach them.

#include "EditorViewContract.h"
#include "WindowFixture.h"
#include "Windows1252QString.h"
#include "windows/ControlNames.h"
#include "windows/QtEditorView.h"

#include <QObject>
#include <QPushButton>

#include <stdexcept>
#include <string>
#include <vector>

using qm::Control;
using qm::ListBox;

namespace {

// Lets the contract cases read back what the real window shows and collect the signals that the
// view sets off. Reading goes to the Qt widgets directly, not through the view, so the view's own
// answers are checked against something independent. The form is held by reference and must
// outlive this object.
class WindowUnderTest final : public qm::contract::ViewUnderTest {
public:
    explicit WindowUnderTest(qm::TForm1& form) : form_(form)
    {
        // The signals the window's handlers listen to.
        for (int i = 0; i < qm::kControlCount; ++i) {
            // Counting from 0 relies on the Control values being contiguous up to kControlCount -
            // 1. A control without a widget of its name ends the run in widget().
            const auto control = static_cast<Control>(i);
            QWidget* w = widget(control);
            // List boxes and drop-down lists share one counter, while number fields are logged by
            // control, so a case can tell which field changed. QLineEdit emits textChanged for
            // setText as well as for typing, so a write by the view is logged here unless the
            // field's signals are held back.
            if (auto* box = qobject_cast<ListBox*>(w))
                QObject::connect(box, &ListBox::userClicked, &context_, [this] { ++listEvents_; });
            else if (auto* combo = qobject_cast<QComboBox*>(w))
                QObject::connect(combo, &QComboBox::activated, &context_, [this] { ++listEvents_; });
            else if (auto* edit = qobject_cast<QLineEdit*>(w); edit != nullptr && IsItemNumberField(control))
                QObject::connect(edit, &QLineEdit::textChanged, &context_,
                                 [this, control] { editChanges_.push_back(control); });
        }
    }

    qm::EditorView& View() override { return form_.view(); }

    // Entries come back in row order as Windows-1252 bytes. A control that is neither kind of list
    // gives an empty vector, just as a list without rows does.
    std::vector<std::string> ShownEntries(Control list) override
    {
        std::vector<std::string> entries;
        QWidget* w = widget(list);
        if (auto* box = qobject_cast<ListBox*>(w)) {
            for (int i = 0; i < box->count(); ++i)
                entries.push_back(qm::ToWindows1252(box->item(i)->text()));
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                entries.push_back(qm::ToWindows1252(combo->itemText(i)));
        }
        return entries;
    }

    std::string ShownText(Control control) override
    {
        QWidget* w = widget(control);
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            return qm::ToWindows1252(edit->text());
        if (auto* label = qobject_cast<QLabel*>(w))
            return qm::ToWindows1252(label->text());
        if (auto* group = qobject_cast<QGroupBox*>(w))
            return qm::ToWindows1252(group->title());
        // Lists and buttons end here. The fixed text keeps them apart from a field that is shown
        // empty, which gives "".
        return "(no text shown)";
    }

    bool IsEnabled(Control control) override
    {
        QWidget* w = widget(control);
        // Asks for the state relative to the parent: a control inside a disabled group still
        // counts as enabled unless it was disabled itself. Plain isEnabled() would mix in the
        // state of the group and the window.
        return w->isEnabledTo(w->parentWidget());
    }

    int ListEvents() override { return listEvents_; }
    std::vector<Control> EditChanges() override { return editChanges_; }

private:
    [[nodiscard]] static bool IsItemNumberField(Control c)
    {
        return c == Control::ParameterField || c == Control::TargetMenuField || c == Control::XField ||
               c == Control::YField;
    }

    // The widget found by its object name, as the window's view finds it.
    [[nodiscard]] QWidget* widget(Control control) const
    {
        QWidget* found = form_.findChild<QWidget*>(QString::fromLatin1(qm::ObjectName(control)));
        if (found == nullptr)
            qFatal("no control %s", qm::ObjectName(control));
        return found;
    }

    qm::TForm1& form_;
    QObject context_; // ends the connections with the probe
    int listEvents_ = 0;
    std::vector<Control> editChanges_;
};

} // namespace

class tst_EditorViewContract : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { WindowFixture::prepareApplication(); }

    void holds_data();
    void holds();
    void viewTakesOnlyAWindowWithEveryControl_data();
    void viewTakesOnlyAWindowWithEveryControl();

private:
    // Filled once, when the test object is made. The data rows carry only an index into this
    // vector, so holds_data and holds have to work from the same unchanged list.
    std::vector<qm::contract::Case> cases_ = qm::contract::Cases();
};

void tst_EditorViewContract::holds_data()
{
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < cases_.size(); ++i)
        QTest::newRow(cases_[i].name.c_str()) << static_cast<int>(i);
}

void tst_EditorViewContract::holds()
{
    QFETCH(int, index);
    WindowFixture f;
    f.writeFiles();
    f.start();
    // Made after start(), which creates the form, and declared after f, so that the probe and its
    // connections are gone before the window is destroyed.
    WindowUnderTest underTest(*f.form);
    // Run returns its findings as text; an empty string means that the case holds, and anything
    // else becomes the failure message.
    const std::string failures = qm::contract::Run(cases_.at(static_cast<std::size_t>(index)), underTest);
    QVERIFY2(failures.empty(), failures.c_str());
    // Nothing the view did reached a handler that could fail.
    QVERIFY(f.dialogs.calls.empty());
}

// What the view takes of a window: each control by its object name, of the
// kind the editor takes it for. Anything else is a fault of the window's
// design, refused when the view is made, naming the control.
void tst_EditorViewContract::viewTakesOnlyAWindowWithEveryControl_data()
{
    QTest::addColumn<int>("changed"); // the control left out or of another kind; -1: none
    QTest::addColumn<bool>("leftOut");
    QTest::newRow("every control") << -1 << false;
    QTest::newRow("XField left out") << static_cast<int>(Control::XField) << true;
    QTest::newRow("ApplyButton left out") << static_cast<int>(Control::ApplyButton) << true;
    QTest::newRow("XField a label") << static_cast<int>(Control::XField) << false;
    QTest::newRow("MenuText an edit field") << static_cast<int>(Control::MenuText) << false;
    QTest::newRow("MenuList a drop-down list") << static_cast<int>(Control::MenuList) << false;
    QTest::newRow("MenuKeyList a list box") << static_cast<int>(Control::MenuKeyList) << false;
    QTest::newRow("ItemGroup a label") << static_cast<int>(Control::ItemGroup) << false;
    QTest::newRow("ApplyButton a label") << static_cast<int>(Control::ApplyButton) << false;
}

// Builds a bare window with one widget per control, spoils at most one of them, and checks whether
// QtEditorView accepts it. With changed at -1 no index matches, so the window is complete.
void tst_EditorViewContract::viewTakesOnlyAWindowWithEveryControl()
{
    QFETCH(int, changed);
    QFETCH(bool, leftOut);
    QWidget window;
    for (int i = 0; i < qm::kControlCount; ++i) {
        const auto control = static_cast<Control>(i);
        if (i == changed && leftOut)
            continue;
        qm::ControlKind kind = qm::KindOf(control);
        // Picks a kind that is sure to differ from the right one: a label turns into an edit
        // field, the two list kinds trade places, and everything else turns into a label.
        // MenuList, a list box, thus becomes a drop-down list.
        if (i == changed) // another kind
            kind = kind == qm::ControlKind::Label          ? qm::ControlKind::EditField
                   : kind == qm::ControlKind::ListBox      ? qm::ControlKind::DropDownList
                   : kind == qm::ControlKind::DropDownList ? qm::ControlKind::ListBox
                                                           : qm::ControlKind::Label;
        // Each widget gets the window as its parent, which deletes it when the window goes out of
        // scope.
        QWidget* w = nullptr;
        switch (kind) {
        case qm::ControlKind::ListBox:
            w = new ListBox(&window);
            break;
        case qm::ControlKind::DropDownList:
            w = new QComboBox(&window);
            break;
        case qm::ControlKind::Caption:
            w = new QGroupBox(&window);
            break;
        case qm::ControlKind::Label:
            w = new QLabel(&window);
            break;
        case qm::ControlKind::EditField:
            w = new QLineEdit(&window);
            break;
        case qm::ControlKind::Button:
            w = new QPushButton(&window);
            break;
        }
        // A control of the wrong kind still gets the right name, so the view finds it and has to
        // refuse it for its kind, not for being absent.
        w->setObjectName(QString::fromLatin1(qm::ObjectName(control)));
    }
    ScriptedDialogs dialogs;
    if (changed < 0) {
        qm::QtEditorView view(&window, dialogs);
        // Writing a value and reading it back shows that the view is bound to the widgets and was
        // not merely constructed.
        view.SetText(Control::XField, "5");
        QCOMPARE(view.Text(Control::XField), std::string("5"));
        return;
    }
    const auto control = static_cast<Control>(changed);
    // The constructor has to throw. If it returns, QFAIL ends the test; an exception of a type
    // other than std::logic_error is not caught here and does not count as the expected refusal.
    try {
        qm::QtEditorView view(&window, dialogs);
        QFAIL("the view took the window");
    } catch (const std::logic_error& error) {
        const QString message = QString::fromStdString(error.what());
        // The message must hold both the widget's object name and the name that ToString gives the
        // control, so that the fault can be traced from either side.
        QVERIFY2(message.contains(QString::fromLatin1(qm::ObjectName(control))), qPrintable(message));
        QVERIFY2(message.contains(QString::fromLatin1(qm::ToString(control))), qPrintable(message));
    }
}

QTEST_MAIN(tst_EditorViewContract)
#include "tst_EditorViewContract.moc"
