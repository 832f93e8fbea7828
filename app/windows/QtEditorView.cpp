/*
 * Carries the editor's calls to the controls of a window and to its modal dialogs, converting
 * between std::string and QString. The constructor looks up each Control once by object name,
 * checks its kind and gives list boxes and combo boxes an EntryList wrapper; later calls index
 * those two arrays by the enum value. List operations go through entryList(), which throws for a
 * control without a wrapper. SetText and Text choose by KindOf and cast statically, relying on the
 * constructor's check. Field, label and caption texts cross as Windows-1252, while dialog texts
 * and paths cross as UTF-8.
 */
#include "windows/QtEditorView.h"

#include "Windows1252QString.h"
#include "dialogs/BusyProgress.h"
#include "dialogs/Dialogs.h"
#include "format/MenuFormat.h"
#include "lists/DropDownEntries.h"
#include "lists/ListBox.h"
#include "lists/ListBoxEntries.h"
#include "windows/ControlNames.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <stdexcept>

namespace qm {

namespace {

// UTF-8 lines as the window shows them.
[[nodiscard]] QStringList Utf8Lines(const std::vector<std::string>& lines)
{
    QStringList result;
    result.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines)
        result.push_back(QString::fromStdString(line));
    return result;
}

[[nodiscard]] std::optional<std::string> ToUtf8(const std::optional<QString>& path)
{
    // No value stays no value, so a caller can tell it from an empty path, which would come back
    // as an empty string.
    if (!path)
        return std::nullopt;
    return path->toStdString();
}

// The control as the window and the editor name it: "Button4 (ApplyButton)".
[[nodiscard]] std::string Named(Control control)
{
    return std::string(ObjectName(control)) + " (" + ToString(control) + ")";
}

// Whether widget is of the kind the editor takes control for.
[[nodiscard]] bool IsOfKind(const QWidget* widget, ControlKind kind)
{
    // qobject_cast accepts derived classes, so a QPushButton passes as a QAbstractButton. A new
    // ControlKind needs a case here, or the constructor rejects its controls through the final
    // return false.
    switch (kind) {
    case ControlKind::ListBox:
        return qobject_cast<const ListBox*>(widget) != nullptr;
    case ControlKind::DropDownList:
        return qobject_cast<const QComboBox*>(widget) != nullptr;
    case ControlKind::Caption:
        return qobject_cast<const QGroupBox*>(widget) != nullptr;
    case ControlKind::Label:
        return qobject_cast<const QLabel*>(widget) != nullptr;
    case ControlKind::EditField:
        return qobject_cast<const QLineEdit*>(widget) != nullptr;
    case ControlKind::Button:
        return qobject_cast<const QAbstractButton*>(widget) != nullptr;
    }
    return false;
}

} // namespace

QtEditorView::QtEditorView(QWidget* window, Dialogs& dialogs) : window_(window), dialogs_(dialogs)
{
    // The index is the enum value, so the enumerators of Control have to run from 0 without gaps
    // up to kControlCount - 1. Slot i then means the same control in widgets_ and in lists_.
    for (std::size_t i = 0; i < widgets_.size(); ++i) {
        const auto control = static_cast<Control>(i);
        // findChild searches nested children as well, so a control inside a group box is found.
        // The window's controls must already exist with their names set.
        QWidget* found = window->findChild<QWidget*>(QString::fromLatin1(ObjectName(control)));
        if (found == nullptr)
            throw std::logic_error("The window has no control " + Named(control));
        if (!IsOfKind(found, KindOf(control)))
            throw std::logic_error("The window's control " + Named(control) + " is of another kind");
        widgets_[i] = found;
        // Other kinds leave their slot in lists_ null, which is what entryList() tests for. The
        // drop-down lists all receive the same models_ pool.
        if (auto* box = qobject_cast<ListBox*>(found))
            lists_[i] = std::make_unique<ListBoxEntries>(box);
        else if (auto* combo = qobject_cast<QComboBox*>(found))
            lists_[i] = std::make_unique<DropDownEntries>(combo, models_);
    }
}

QWidget* QtEditorView::widget(Control control) const
{
    // at() throws std::out_of_range for a value beyond the array, where operator[] would read past
    // its end.
    return widgets_.at(static_cast<std::size_t>(control));
}

EntryList& QtEditorView::entryList(Control control) const
{
    // Ownership stays in lists_. The constness of the unique_ptr does not extend to what it points
    // to, so this const method can serve both EntryCount() and the methods that change entries.
    const std::unique_ptr<EntryList>& entries = lists_.at(static_cast<std::size_t>(control));
    if (!entries)
        throw std::logic_error("The control " + Named(control) + " is no list");
    return *entries;
}

QWidget* QtEditorView::dialogParent() const
{
    // Asked anew for each dialog. While TForm1's constructor runs FormCreate the window is not yet
    // shown, so a dialog opened then gets a null parent.
    return window_->isVisible() ? window_ : nullptr;
}

void QtEditorView::ClearEntries(Control list)
{
    entryList(list).clear();
}

void QtEditorView::SetEntries(Control list, const std::vector<std::string>& entries)
{
    entryList(list).setEntries(entries);
}

void QtEditorView::SetKeyEntries(Control list, const std::shared_ptr<const KeyNames>& keys)
{
    entryList(list).setKeys(keys);
}

void QtEditorView::AppendEntry(Control list, const std::string& entry)
{
    entryList(list).append(entry);
}

void QtEditorView::ReplaceEntry(Control list, int index, const std::string& entry)
{
    entryList(list).replace(index, entry);
}

void QtEditorView::RemoveEntry(Control list, int index)
{
    entryList(list).remove(index);
}

void QtEditorView::SwapEntries(Control list, int a, int b)
{
    entryList(list).swap(a, b);
}

int QtEditorView::EntryCount(Control list) const
{
    return entryList(list).count();
}

int QtEditorView::Selection(Control list) const
{
    return entryList(list).selection();
}

void QtEditorView::Select(Control list, int index)
{
    entryList(list).select(index);
}

void QtEditorView::SetText(Control control, const std::string& text)
{
    QWidget* w = widget(control);
    // fromStdString would read the bytes as UTF-8 and garble those from 0x80 up; 0xE9, for
    // example, is an accented letter in Windows-1252 but not a complete UTF-8 sequence.
    const QString value = FromWindows1252(text);
    switch (KindOf(control)) {
    case ControlKind::EditField:
        static_cast<QLineEdit*>(w)->setText(value); // a different text raises textChanged, as a user's edit would
        return;
    case ControlKind::Label:
        static_cast<QLabel*>(w)->setText(value);
        return;
    case ControlKind::Caption:
        static_cast<QGroupBox*>(w)->setTitle(value);
        return;
    // These kinds leave the switch and reach the throw below, so a text is never dropped silently.
    case ControlKind::ListBox:
    case ControlKind::DropDownList:
    case ControlKind::Button:
        break;
    }
    throw std::logic_error("The control " + Named(control) + " shows no text to set");
}

std::string QtEditorView::Text(Control control) const
{
    // Narrower than SetText: labels and captions can be set but not read back, and they throw
    // here.
    if (KindOf(control) != ControlKind::EditField)
        throw std::logic_error("The control " + Named(control) + " is no edit field");
    return ToWindows1252(static_cast<const QLineEdit*>(widget(control))->text());
}

void QtEditorView::SetEnabled(Control control, bool enabled)
{
    widget(control)->setEnabled(enabled);
}

bool QtEditorView::AskYesNo(const std::string& caption, const std::string& text)
{
    return dialogs_.askYesNo(dialogParent(), QString::fromStdString(caption), QString::fromStdString(text));
}

bool QtEditorView::AskOverwriteChangedMenu(int n)
{
    const QString text = QStringLiteral(
                             "Another program has changed menu %1 in the file since it was shown here.\n\n"
                             "Write your edits over that change?\n\n"
                             "No writes nothing; Reset Menu then shows the menu as it is in the file now.")
                             .arg(n);
    // No is the default answer because Yes overwrites what another program wrote. The number goes
    // in as plain decimal, so 7 reads "menu 7".
    return dialogs_.askYesNoDefaultNo(dialogParent(), QStringLiteral("Menu changed by another program"), text);
}

SaveChangesAnswer QtEditorView::AskSaveChanges(int n)
{
    // n must not be negative: the cast to an unsigned type would turn -1 into
    // 18446744073709551615.
    const std::string text = "Save changes to menu " + TwoDigitNumber(static_cast<std::uint64_t>(n)) + "?";
    return dialogs_.askSaveChanges(dialogParent(), QString::fromStdString(text));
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

std::optional<std::string> QtEditorView::ChooseOriginal(const std::string& folder)
{
    return ToUtf8(dialogs_.chooseOriginal(dialogParent(), QString::fromStdString(folder)));
}

std::optional<std::string> QtEditorView::ChooseExportPatch(const std::string& folder)
{
    return ToUtf8(dialogs_.chooseExportPatch(dialogParent(), QString::fromStdString(folder)));
}

std::optional<std::string> QtEditorView::ChooseTextFile(const std::string& preset)
{
    return ToUtf8(dialogs_.chooseTextFile(dialogParent(), QString::fromStdString(preset)));
}

std::optional<std::string> QtEditorView::ChoosePatchFile(const std::string& folder)
{
    return ToUtf8(dialogs_.choosePatchFile(dialogParent(), QString::fromStdString(folder)));
}

bool QtEditorView::AskApplyPatch(const std::string& summary, const std::vector<std::string>& lines)
{
    return dialogs_.askApplyPatch(dialogParent(), QString::fromStdString(summary), Utf8Lines(lines));
}

void QtEditorView::ShowPatchConflicts(const std::string& summary, const std::vector<std::string>& lines)
{
    dialogs_.showPatchConflicts(dialogParent(), QString::fromStdString(summary), Utf8Lines(lines));
}

std::string QtEditorView::InputBox(const std::string& caption, const std::string& prompt,
                                   const std::string& defaultAnswer)
{
    // The answer is a plain string, so unlike the Choose methods this one has no separate value
    // for "nothing chosen".
    return dialogs_
        .inputBox(dialogParent(), QString::fromStdString(caption), QString::fromStdString(prompt),
                  QString::fromStdString(defaultAnswer))
        .toStdString();
}

std::unique_ptr<Progress> QtEditorView::StartProgress()
{
    // The caller owns the returned object. Its parent is settled at this call, by whether the
    // window is visible now.
    return std::make_unique<BusyProgress>(dialogParent(), QStringLiteral("Reading the files..."));
}

} // namespace qm
