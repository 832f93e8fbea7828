// The two kinds of list the editor operations fill: the list box and the
// drop-down list, the latter also showing the names of a key index where the
// index holds them. All keep the selection with its entry through removals,
// swaps, appends and replacements, and none of these raises a signal that the
// window would take for a user's choice.

#include "Windows1252QString.h"
#include "format/KeyNames.h"
#include "lists/DropDownEntries.h"
#include "lists/DropDownList.h"
#include "lists/EntryListModel.h"
#include "lists/EntryModelPool.h"
#include "lists/KeyListModel.h"
#include "lists/ListBox.h"
#include "lists/ListBoxEntries.h"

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

std::vector<std::string> ToEntries(const QStringList& texts)
{
    std::vector<std::string> entries;
    for (const QString& text : texts)
        entries.push_back(text.toStdString());
    return entries;
}

// A key index of the given names (Windows-1252 bytes).
class Keys final : public qm::KeyNames {
public:
    explicit Keys(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            keys_.push_back(qm::TextKey::FromName(name));
    }
    [[nodiscard]] std::size_t KeyCount() const override { return keys_.size(); }
    [[nodiscard]] qm::TextKey KeyAt(std::size_t row) const override { return keys_.at(row); }

private:
    std::vector<qm::TextKey> keys_;
};

enum class Kind { ListBox, DropDown, KeyList };

// One list of any kind with its widget, for reading back what it shows.
class ListUnderTest {
public:
    explicit ListUnderTest(Kind kind) : kind_(kind)
    {
        if (kind != Kind::ListBox) {
            combo_ = std::make_unique<QComboBox>();
            entries_ = std::make_unique<DropDownEntries>(combo_.get(), pool_);
        } else {
            box_ = std::make_unique<ListBox>();
            entries_ = std::make_unique<ListBoxEntries>(box_.get());
        }
    }

    [[nodiscard]] EntryList& entries() { return *entries_; }

    // Fills the list as the editor does: the names of a key index for a key list.
    void fill(const QStringList& names)
    {
        if (kind_ == Kind::KeyList) {
            entries_->setKeys(std::make_shared<const Keys>(ToEntries(names)));
        } else {
            entries_->setEntries(ToEntries(names));
        }
    }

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
    Kind kind_;
    // The pool outlives the adapter and the combo box it manages.
    EntryModelPool pool_;
    std::unique_ptr<QComboBox> combo_;
    std::unique_ptr<ListBox> box_;
    std::unique_ptr<EntryList> entries_;
};

} // namespace

Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(Kind)

class TestEntryLists : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void selectionFollowsItsEntry_data();
    void selectionFollowsItsEntry();
    void keyListsShareTheNamesOfTheIndex();
    void keyListOpensAsWideAsACopyOfItsNames();
};

void TestEntryLists::selectionFollowsItsEntry_data()
{
    QTest::addColumn<Kind>("kind");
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
    for (const auto& [kind, kindName] : {std::pair{Kind::ListBox, "list box"}, std::pair{Kind::DropDown, "drop-down"},
                                         std::pair{Kind::KeyList, "key list"}}) {
        for (const Row& row : rows) {
            QTest::addRow("%s: %s", kindName, row.name)
                << kind << row.before << row.selectedBefore << row.operation << row.after << row.selectedAfter;
        }
    }
}

void TestEntryLists::selectionFollowsItsEntry()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, before);
    QFETCH(int, selectedBefore);
    QFETCH(Operation, operation);
    QFETCH(QStringList, after);
    QFETCH(int, selectedAfter);

    ListUnderTest list(kind);
    list.fill(before);
    list.entries().select(selectedBefore);
    QCOMPARE(list.entries().selection(), selectedBefore);
    const std::unique_ptr<QSignalSpy> changes = list.spySelectionChanges();

    operation(list.entries());

    QCOMPARE(list.shown(), after);
    QCOMPARE(list.entries().count(), after.size());
    QCOMPARE(list.entries().selection(), selectedAfter);
    QCOMPARE(changes->count(), 0);
}

void TestEntryLists::keyListsShareTheNamesOfTheIndex()
{
    auto keys = std::make_shared<const Keys>(std::vector<std::string>{"FIRST", "SECOND", "THIRD"});
    const std::weak_ptr<const Keys> held = keys;
    EntryModelPool pool;
    QComboBox menuKey;
    QComboBox itemKey;
    DropDownEntries menuEntries(&menuKey, pool);
    DropDownEntries itemEntries(&itemKey, pool);
    menuEntries.setKeys(keys);
    itemEntries.setKeys(keys);
    auto* model = qobject_cast<qm::KeyListModel*>(menuKey.model());
    QVERIFY(model != nullptr);
    QCOMPARE(itemKey.model(), model); // one model, and it holds no names
    QCOMPARE(&model->keys(), keys.get());
    // The editor's key table lets go of them at its next load: the lists
    // keep what they show until they are given other entries.
    keys.reset();
    QVERIFY(!held.expired());
    QCOMPARE(itemKey.itemText(1), QStringLiteral("SECOND"));
    QCOMPARE(menuKey.currentIndex(), -1);

    // A change to one list gives it a copy; the other reads the index still.
    itemEntries.select(2);
    itemEntries.append("FOURTH");
    QVERIFY(qobject_cast<qm::EntryListModel*>(itemKey.model()) != nullptr);
    QCOMPARE(itemKey.count(), 4);
    QCOMPARE(itemKey.currentIndex(), 2);
    QCOMPARE(menuKey.model(), model);
    QCOMPARE(menuKey.count(), 3);

    // Cleared, no list shows the index any more, and nothing holds it.
    menuEntries.clear();
    QCOMPARE(menuKey.count(), 0);
    QVERIFY(qobject_cast<qm::KeyListModel*>(menuKey.model()) == nullptr);
    QVERIFY(held.expired());
}

void TestEntryLists::keyListOpensAsWideAsACopyOfItsNames()
{
    // Names in Windows-1252 bytes; the widest is the one of six euro signs (byte 0x80).
    const std::vector<std::string> entries{"IIIIIII", "A", "\x80\x80\x80\x80\x80\x80", "ill", "\xC9"};
    QStringList shown;
    for (const std::string& entry : entries)
        shown << qm::FromWindows1252(entry);
    const auto rawKeys = std::make_shared<const Keys>(entries);

    EntryModelPool pool;
    qm::DropDownList fromIndex;
    qm::DropDownList fromCopy;
    DropDownEntries indexEntries(&fromIndex, pool);
    DropDownEntries copyEntries(&fromCopy, pool);
    indexEntries.setKeys(rawKeys);
    copyEntries.setEntries(entries);
    QVERIFY(qobject_cast<qm::KeyListModel*>(fromIndex.model()) != nullptr);
    QVERIFY(qobject_cast<qm::EntryListModel*>(fromCopy.model()) != nullptr);
    for (int row = 0; row < fromIndex.count(); ++row)
        QCOMPARE(fromIndex.itemText(row), shown.at(row));
    QVERIFY(fromCopy.widestEntryWidth() > 0);
    QCOMPARE(fromIndex.widestEntryWidth(), fromCopy.widestEntryWidth());
}

QTEST_MAIN(TestEntryLists)
#include "tst_EntryLists.moc"
