#pragma once
// The editor's view of the main window: the controls are found by their
// object names (ControlNames), texts cross as Windows-1252 bytes, and the
// modal windows go through Dialogs. Nothing done here raises a click or
// change handler of a list; a different text set into an edit field raises
// its change signal. A control used as what it is not (a text set into a
// button, a list operation on a field) throws std::logic_error naming it.

#include "editor/EditorView.h"
#include "lists/EntryList.h"
#include "lists/EntryModelPool.h"

#include <array>
#include <memory>
#include <vector>
class QWidget;

namespace qm {

class Dialogs;

class QtEditorView : public EditorView {
public:
    // window holds the controls, named as ObjectName gives them; std::logic_error
    // when one is missing or of another kind than KindOf says.
    QtEditorView(QWidget* window, Dialogs& dialogs);

    void ClearEntries(Control list) override;
    void SetEntries(Control list, const std::vector<std::string>& entries) override;
    // A key list shows keys through a model that reads the names from them.
    void SetKeyEntries(Control list, const std::shared_ptr<const KeyNames>& keys) override;
    void AppendEntry(Control list, const std::string& entry) override;
    void ReplaceEntry(Control list, int index, const std::string& entry) override;
    void RemoveEntry(Control list, int index) override;
    void SwapEntries(Control list, int a, int b) override;
    [[nodiscard]] int EntryCount(Control list) const override;
    [[nodiscard]] int Selection(Control list) const override;
    void Select(Control list, int index) override;

    void SetText(Control control, const std::string& text) override;
    [[nodiscard]] std::string Text(Control control) const override;

    void SetEnabled(Control control, bool enabled) override;

    [[nodiscard]] bool AskYesNo(const std::string& caption, const std::string& text) override;
    void ShowMessage(const std::string& text) override;
    [[nodiscard]] bool AskOverwriteChangedMenu(int n) override;
    [[nodiscard]] SaveChangesAnswer AskSaveChanges(int n) override;
    [[nodiscard]] std::optional<std::string> ChooseExecutable() override;
    [[nodiscard]] std::optional<std::string> ChooseExportFile() override;
    [[nodiscard]] std::optional<std::string> ChooseTextFile(const std::string& preset) override;
    [[nodiscard]] std::optional<std::string> ChoosePatchFile(const std::string& folder) override;
    [[nodiscard]] bool AskApplyPatch(const std::string& summary, const std::vector<std::string>& lines) override;
    void ShowPatchConflicts(const std::string& summary, const std::vector<std::string>& lines) override;
    [[nodiscard]] std::optional<std::string> ChooseOriginal(const std::string& folder) override;
    [[nodiscard]] std::optional<std::string> ChooseExportPatch(const std::string& folder) override;
    [[nodiscard]] std::string InputBox(const std::string& caption, const std::string& prompt,
                                       const std::string& defaultAnswer) override;
    // A wait cursor, and a progress window with Cancel once the work lasts (BusyProgress).
    [[nodiscard]] std::unique_ptr<Progress> StartProgress() override;

    [[nodiscard]] QWidget* widget(Control control) const;

private:
    // The parent of modal windows: the main window once it is shown.
    [[nodiscard]] QWidget* dialogParent() const;
    // The list control; std::logic_error for a control that is no list.
    [[nodiscard]] EntryList& entryList(Control control) const;

    QWidget* window_;
    Dialogs& dialogs_;
    std::array<QWidget*, kControlCount> widgets_{};
    EntryModelPool models_;                                       // before lists_, which use it
    std::array<std::unique_ptr<EntryList>, kControlCount> lists_; // empty for the controls that are no list
};

} // namespace qm
