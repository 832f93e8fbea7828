/*
 * Carries out the editor's operations on the window's Qt widgets. The constructor finds a widget
 * for each Control by object name, and the methods then choose what to do by the widget's actual
 * type. Drop-down lists with equal entries share one EntryListModel from models_; a list gets a
 * model of its own before a single entry is changed, and attach() deletes models that no list
 * shows. List changes are silent, while SetText() on an edit field is not. Entries and control
 * texts are Windows-1252, but dialog texts and paths are UTF-8.
 */
#include "QtEditorView.h"

#include "BusyProgress.h"
#include "Dialogs.h"
#include "EntryListModel.h"
#include "ListBox.h"
#include "Windows1252.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>

#include <stdexcept>

using qm::Control;
using quillmark::FromWindows1252;
using quillmark::ToWindows1252;

namespace {

[[nodiscard]] QStringList ToQStrings(const std::vector<std::string>& entries)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(entries.size()));
    for (const std::string& entry : entries)
        list << FromWindows1252(entry);
    return list;
}

// No path stays no path, so the caller can tell it from an empty one.
[[nodiscard]] std::optional<std::string> ToUtf8(const std::optional<QString>& path)
{
    if (!path)
        return std::nullopt;
    return path->toStdString();
}

// Fills or changes a drop-down list without a trace of the change: Qt
// selects the first entry added to an empty list on its own, which a
// drop-down list here must not do.
class ComboEdit {
public:
    // Notes the selection before the edit. The members are set in the order they are declared, so
    // the signals are blocked by then.
    explicit ComboEdit(QComboBox* combo) : combo_(combo), blocker_(combo), selection_(combo->currentIndex()) {}
    // The body runs before blocker_ is destroyed, so this correction is silent as well.
    ~ComboEdit()
    {
        if (selection_ < 0 || selection_ >= combo_->count())
            combo_->setCurrentIndex(-1);
    }
    ComboEdit(const ComboEdit&) = delete;
    ComboEdit& operator=(const ComboEdit&) = delete;

private:
    QComboBox* combo_;
    QSignalBlocker blocker_;
    int selection_;
};

} // namespace

// The window's controls must exist and carry their names by now. A missing one stops the program's
// start with its name in the message, so the other methods need no check for null.
QtEditorView::QtEditorView(QWidget* window, Dialogs& dialogs) : window_(window), dialogs_(dialogs)
{
    for (std::size_t i = 0; i < widgets_.size(); ++i) {
        const auto control = static_cast<Control>(i);
        QWidget* found = window->findChild<QWidget*>(QString::fromLatin1(qm::ControlName(control)));
        if (found == nullptr)
            throw std::logic_error(std::string("The window has no control ") + qm::ControlName(control));
        widgets_[i] = found;
    }
}

QWidget* QtEditorView::widget(Control control) const
{
    // at() throws for a value outside the table.
    return widgets_.at(static_cast<std::size_t>(control));
}

// A window that is not visible is not used as parent, so the dialog then stands on its own.
QWidget* QtEditorView::dialogParent() const
{
    return window_->isVisible() ? window_ : nullptr;
}

// Compares whole contents, so lists share a model whenever their entries are equal, whichever call
// filled them. Lists that were cleared share an empty one in the same way.
EntryListModel* QtEditorView::modelWithEntries(const std::vector<std::string>& entries) const
{
    for (EntryListModel* model : models_) {
        if (model->entries() == entries)
            return model;
    }
    return nullptr;
}

// Counts only combo boxes among the window's known controls. attach() deletes a model at 0, and
// ownModel() allows changes in place at 1.
int QtEditorView::listsShowing(const EntryListModel* model) const
{
    int lists = 0;
    for (QWidget* w : widgets_) {
        if (auto* combo = qobject_cast<QComboBox*>(w); combo != nullptr && combo->model() == model)
            ++lists;
    }
    return lists;
}

// Shows model in combo and then sweeps models_. A new model has to be in models_ already, or it
// would not be deleted once it falls out of use. The sweep must come after setModel(), when the
// list has let go of its old model and holds the new one.
void QtEditorView::attach(QComboBox* combo, EntryListModel* model, int selection)
{
    {
        const QSignalBlocker blocker(combo);
        combo->setModel(model); // selects the first entry on its own
        // Undoes Qt's own choice: a selection outside the new entries, or -1, leaves none.
        combo->setCurrentIndex(selection >= 0 && selection < combo->count() ? selection : -1);
    }
    // Models no list shows any more.
    for (auto it = models_.begin(); it != models_.end();) {
        if (listsShowing(*it) > 0) {
            ++it;
        } else {
            // The old model may be deleted here, so pointers to a list's model must not be used
            // after another model is attached to it.
            delete *it;
            it = models_.erase(it);
        }
    }
}

// Gives a model that only this list shows, so a change cannot appear in another list. If two lists
// share a model and one gets a new entry, that one moves to a copy and the other keeps the old
// entries. The selection survives the move.
EntryListModel* QtEditorView::ownModel(QComboBox* combo)
{
    auto* model = qobject_cast<EntryListModel*>(combo->model());
    // This list is itself among those counted, so 1 means that nobody else shows the model.
    if (model != nullptr && listsShowing(model) == 1)
        return model;
    std::vector<std::string> entries;
    if (model != nullptr) {
        entries = model->entries();
    } else {
        // The list still has a model of another type, so its entries are read back as texts.
        entries.reserve(static_cast<std::size_t>(combo->count()));
        for (int i = 0; i < combo->count(); ++i)
            entries.push_back(ToWindows1252(combo->itemText(i)));
    }
    // The parent is the window, not the combo box, because a combo box deletes a replaced model
    // that is its own child, and other lists may still show it.
    auto* own = new EntryListModel(std::move(entries), window_);
    models_.push_back(own);
    attach(combo, own, combo->currentIndex());
    return own;
}

void QtEditorView::ClearEntries(Control list)
{
    QWidget* w = widget(list);
    if (auto* box = qobject_cast<ListBox*>(w)) {
        const QSignalBlocker blocker(box);
        box->clear();
    } else if (qobject_cast<QComboBox*>(w) != nullptr) {
        // The shared model must not be emptied in place; attaching an empty one leaves the other
        // lists as they are.
        SetEntries(list, {});
    }
}

void QtEditorView::SetEntries(Control list, const std::vector<std::string>& entries)
{
    QWidget* w = widget(list);
    if (auto* box = qobject_cast<ListBox*>(w)) {
        const QStringList items = ToQStrings(entries);
        // Keeps the box from being painted empty between clearing and refilling.
        box->setUpdatesEnabled(false);
        {
            const QSignalBlocker blocker(box);
            box->clear();
            box->addItems(items);
            box->selectRow(-1);
        }
        box->setUpdatesEnabled(true);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // The key lists get the same entries one after the other: the
        // second shows the first one's model.
        EntryListModel* model = modelWithEntries(entries);
        if (model == nullptr) {
            model = new EntryListModel(entries, window_);
            models_.push_back(model);
        }
        // Filling a list always ends without a selection, also when the same entries are set
        // again.
        attach(combo, model, -1);
    }
}

void QtEditorView::AppendEntry(Control list, const std::string& entry)
{
    QWidget* w = widget(list);
    if (auto* box = qobject_cast<ListBox*>(w)) {
        const QSignalBlocker blocker(box);
        box->addItem(FromWindows1252(entry));
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        EntryListModel* model = ownModel(combo);
        // Lives until the end of this block, so the selection is corrected after the entry has
        // been added.
        const ComboEdit edit(combo);
        model->append(entry);
    }
}

void QtEditorView::ReplaceEntry(Control list, int index, const std::string& entry)
{
    QWidget* w = widget(list);
    if (auto* box = qobject_cast<ListBox*>(w)) {
        if (QListWidgetItem* item = box->item(index))
            item->setText(FromWindows1252(entry));
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // The check comes before ownModel(), so a call with a wrong index does not split a shared
        // model for nothing. RemoveEntry() and SwapEntries() keep the same order.
        if (index >= 0 && index < combo->count()) {
            EntryListModel* model = ownModel(combo);
            const QSignalBlocker blocker(combo);
            model->replace(index, entry);
        }
    }
}

void QtEditorView::RemoveEntry(Control list, int index)
{
    QWidget* w = widget(list);
    if (auto* box = qobject_cast<ListBox*>(w)) {
        if (index < 0 || index >= box->count())
            return;
        const QSignalBlocker blocker(box);
        // Read before the item goes, because Qt may choose another selection on its own.
        const int selected = box->selectedRow();
        // takeItem() hands the item over to the caller, who has to delete it.
        delete box->takeItem(index);
        // The entries after the removed one move up; so does their selection.
        if (selected == index)
            box->selectRow(-1);
        else if (selected > index)
            box->selectRow(selected - 1);
        else
            box->selectRow(selected);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (index >= 0 && index < combo->count()) {
            EntryListModel* model = ownModel(combo);
            // Taken after ownModel(), which keeps the selection, and before the row goes, when Qt
            // may change it.
            const int selected = combo->currentIndex();
            const QSignalBlocker blocker(combo);
            model->remove(index);
            // With row 5 selected, removing row 2 selects 4, removing 5 selects none and removing
            // 7 keeps 5.
            combo->setCurrentIndex(selected == index ? -1 : (selected > index ? selected - 1 : selected));
        }
    }
}

void QtEditorView::SwapEntries(Control list, int a, int b)
{
    QWidget* w = widget(list);
    if (auto* box = qobject_cast<ListBox*>(w)) {
        QListWidgetItem* first = box->item(a);
        QListWidgetItem* second = box->item(b);
        // item() gives null outside the list, so this covers wrong rows as well.
        if (first == nullptr || second == nullptr || a == b)
            return;
        const QSignalBlocker blocker(box);
        const int selected = box->selectedRow();
        // The texts trade places while the items stay, so the selection does not follow by itself
        // and is moved below.
        const QString text = first->text();
        first->setText(second->text());
        second->setText(text);
        if (selected == a)
            box->selectRow(b);
        else if (selected == b)
            box->selectRow(a);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (a < 0 || b < 0 || a >= combo->count() || b >= combo->count() || a == b)
            return;
        EntryListModel* model = ownModel(combo);
        const QSignalBlocker blocker(combo);
        const int selected = combo->currentIndex();
        model->swap(a, b);
        // The selection stays with its entry: if row a was selected, its entry is now at b. Any
        // other selected row is not affected.
        if (selected == a)
            combo->setCurrentIndex(b);
        else if (selected == b)
            combo->setCurrentIndex(a);
    }
}

// A control that is no list counts as empty, and Selection() gives -1 for it.
int QtEditorView::EntryCount(Control list) const
{
    QWidget* w = widget(list);
    if (auto* box = qobject_cast<ListBox*>(w))
        return box->count();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->count();
    return 0;
}

int QtEditorView::Selection(Control list) const
{
    QWidget* w = widget(list);
    if (auto* box = qobject_cast<ListBox*>(w))
        return box->selectedRow();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentIndex();
    return -1;
}

void QtEditorView::Select(Control list, int index)
{
    QWidget* w = widget(list);
    if (auto* box = qobject_cast<ListBox*>(w)) {
        const QSignalBlocker blocker(box);
        box->selectRow(index);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        const QSignalBlocker blocker(combo);
        // An index outside the list clears the selection instead of keeping the old one.
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    }
}

// Combo boxes and list boxes are not handled and stay as they are, although Text() can read them;
// their selection is set with Select().
void QtEditorView::SetText(Control control, const std::string& text)
{
    QWidget* w = widget(control);
    const QString value = FromWindows1252(text);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(value); // a different text raises textChanged, as a user's edit would
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(value);
    else if (auto* group = qobject_cast<QGroupBox*>(w))
        group->setTitle(value);
}

// For a list this is the text of the selected entry, and an empty string when nothing is selected.
std::string QtEditorView::Text(Control control) const
{
    QWidget* w = widget(control);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return ToWindows1252(edit->text());
    if (auto* label = qobject_cast<QLabel*>(w))
        return ToWindows1252(label->text());
    if (auto* group = qobject_cast<QGroupBox*>(w))
        return ToWindows1252(group->title());
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return ToWindows1252(combo->currentText());
    if (auto* box = qobject_cast<ListBox*>(w)) {
        // Without a selection the row is -1, for which item() gives null.
        const QListWidgetItem* item = box->item(box->selectedRow());
        return item != nullptr ? ToWindows1252(item->text()) : std::string();
    }
    return {};
}

void QtEditorView::SetEnabled(Control control, bool enabled)
{
    widget(control)->setEnabled(enabled);
}

// Caption and text are read as UTF-8, unlike the entries and control texts above.
bool QtEditorView::AskYesNo(const std::string& caption, const std::string& text)
{
    return dialogs_.askYesNo(dialogParent(), QString::fromStdString(caption), QString::fromStdString(text));
}

// Only asks and hands back the answer. What the text promises for No, that nothing is written, is
// for the caller to keep.
bool QtEditorView::AskOverwriteChangedMenu(int n)
{
    const QString text = QStringLiteral("Another program has changed menu %1 in the file since it was shown here.\n\n"
                                        "Write your edits over that change?\n\n"
                                        "No writes nothing; Reset Menu then shows the menu as it is in the file now.")
                             .arg(n);
    return dialogs_.askYesNoDefaultNo(dialogParent(), QStringLiteral("Menu changed by another program"), text);
}

void QtEditorView::ShowMessage(const std::string& text)
{
    dialogs_.showMessage(dialogParent(), QString::fromStdString(text));
}

std::optional<std::string> QtEditorView::ChooseExecutable()
{
    return ToUtf8(dialogs_.chooseExecutable(dialogParent()));
}

std::optional<std::string> QtEditorView::ChooseExportFile()
{
    return ToUtf8(dialogs_.chooseExportFile(dialogParent()));
}

std::optional<std::string> QtEditorView::ChooseTextFile(const std::string& preset)
{
    return ToUtf8(dialogs_.chooseTextFile(dialogParent(), QString::fromStdString(preset)));
}

// Returns a plain string, not an optional as the file choosers do, so the result has no separate
// value for an answer not given.
std::string QtEditorView::InputBox(const std::string& caption, const std::string& prompt,
                                   const std::string& defaultAnswer)
{
    return dialogs_.inputBox(dialogParent(), QString::fromStdString(caption), QString::fromStdString(prompt),
                             QString::fromStdString(defaultAnswer))
        .toStdString();
}

// The caller owns the progress object and ends it by destroying it. Its parent is chosen now, by
// whether the window is visible at this moment.
std::unique_ptr<qm::Progress> QtEditorView::StartProgress()
{
    return std::make_unique<BusyProgress>(dialogParent(), QStringLiteral("Reading the files..."));
}
