// The two kinds of list the editor operations fill: the list box and the
// drop-down list. Both keep the selection with its entry through removals,
// swaps, appends and replacements, and none of these raises a signal that the
// window would take for a user's choice.

#include "DropDownEntries.h"
#include "EntryModelPool.h"
#include "ListBox.h"
#include "ListBoxEntries.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

using qm::DropDownEntries;
using qm::EntryList;
using qm::EntryModelPool;
using qm::ListBox;
using qm::ListBoxEntries;

namespace {

using Operation = void (*)(EntryList& list);

// One list of either kind with its widget, for reading back what it shows.
class ListUnderTest {
public:
    explicit ListUnderTest(bool dropDown)
    {
        if (dropDown) {
            combo_ = std::make_unique<QComboBox>();
            entries_ = std::make_unique<DropDownEntries>(combo_.get(), pool_);
        } else {
            box_ = std::make_unique<ListBox>();
            entries_ = std::make_unique<ListBoxEntries>(box_.get());
        }
    }

    [[nodiscard]] EntryList& entries() { return *entries_; }

    [[nodiscard]] QStringList shown() const
    {
        QStringList texts;
        if (combo_) {
            for (int i = 0; i < combo_->count(); ++i)
                texts << combo_->itemText(i);
        } else {
            for (int i = 0; i < box_->count(); ++i)
                texts << box_->item(i)->text();
        }
        return texts;
    }

    [[nodiscard]] std::unique_ptr<QSignalSpy> spySelectionChanges() const
    {
        if (combo_)
            return std::make_unique<QSignalSpy>(combo_.get(), &QComboBox::currentIndexChanged);
        return std::make_unique<QSignalSpy>(box_.get(), &QListWidget::currentRowChanged);
    }

private:
    // The pool outlives the adapter and the combo box it manages.
    EntryModelPool pool_;
    std::unique_ptr<QComboBox> combo_;
    std::unique_ptr<ListBox> box_;
    std::unique_ptr<EntryList> entries_;
};

std::vector<std::string> ToEntries(const QStringList& texts)
{
    std::vector<std::string> entries;
    for (const QString& text : texts)
        entries.push_back(text.toStdString());
    return entries;
}

} // namespace

Q_DECLARE_METATYPE(Operation)

class TestEntryLists : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void selectionFollowsItsEntry_data();
    void selectionFollowsItsEntry();
};

void TestEntryLists::selectionFollowsItsEntry_data()
{
    QTest::addColumn<bool>("dropDown");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("selectedBefore");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("selectedAfter");

    const QStringList abcd{"A", "B", "C", "D"};
    struct Row {
        const char* name;
        Operation operation;
        QStringList before;
        QStringList after;
        int selectedBefore;
        int selectedAfter;
    };
    const Row rows[] = {
        {"remove above the selection", [](EntryList& l) { l.remove(0); }, abcd, {"B", "C", "D"}, 2, 1},
        {"remove the selected entry", [](EntryList& l) { l.remove(1); }, abcd, {"A", "C", "D"}, 1, -1},
        {"remove below the selection", [](EntryList& l) { l.remove(3); }, abcd, {"A", "B", "C"}, 1, 1},
        {"remove past the end", [](EntryList& l) { l.remove(4); }, abcd, abcd, 1, 1},
        {"remove row -1", [](EntryList& l) { l.remove(-1); }, abcd, abcd, 1, 1},
        {"swap the selected entry up", [](EntryList& l) { l.swap(0, 1); }, abcd, {"B", "A", "C", "D"}, 1, 0},
        {"swap the selected entry down", [](EntryList& l) { l.swap(2, 3); }, abcd, {"A", "B", "D", "C"}, 2, 3},
        {"swap two other entries", [](EntryList& l) { l.swap(2, 3); }, abcd, {"A", "B", "D", "C"}, 0, 0},
        {"swap past the end", [](EntryList& l) { l.swap(3, 4); }, abcd, abcd, 3, 3},
        {"append to an empty list", [](EntryList& l) { l.append("E"); }, {}, {"E"}, -1, -1},
        {"append without a selection", [](EntryList& l) { l.append("E"); }, abcd, abcd + QStringList{"E"}, -1, -1},
        {"append with a selection", [](EntryList& l) { l.append("E"); }, abcd, abcd + QStringList{"E"}, 2, 2},
        {"replace the selected entry", [](EntryList& l) { l.replace(1, "X"); }, abcd, {"A", "X", "C", "D"}, 1, 1},
        {"replace past the end", [](EntryList& l) { l.replace(4, "X"); }, abcd, abcd, 1, 1},
        {"select past the end", [](EntryList& l) { l.select(4); }, abcd, abcd, 1, -1},
    };
    for (const bool dropDown : {false, true}) {
        for (const Row& row : rows) {
            QTest::addRow("%s: %s", dropDown ? "drop-down" : "list box", row.name)
                << dropDown << row.before << row.selectedBefore << row.operation << row.after << row.selectedAfter;
        }
    }
}

void TestEntryLists::selectionFollowsItsEntry()
{
    QFETCH(bool, dropDown);
    QFETCH(QStringList, before);
    QFETCH(int, selectedBefore);
    QFETCH(Operation, operation);
    QFETCH(QStringList, after);
    QFETCH(int, selectedAfter);

    ListUnderTest list(dropDown);
    list.entries().setEntries(ToEntries(before));
    list.entries().select(selectedBefore);
    QCOMPARE(list.entries().selection(), selectedBefore);
    const std::unique_ptr<QSignalSpy> changes = list.spySelectionChanges();

    operation(list.entries());

    QCOMPARE(list.shown(), after);
    QCOMPARE(list.entries().count(), after.size());
    QCOMPARE(list.entries().selection(), selectedAfter);
    QCOMPARE(changes->count(), 0);
}

QTEST_MAIN(TestEntryLists)
#include "tst_EntryLists.moc"
