#pragma once
// The editor's view of the main window: the controls are found by their
// names, texts cross as Windows-1252 bytes, and the modal windows go through
// Dialogs. Nothing done here raises a click or change handler of a list; a
// different text set into an edit field raises its change signal.

#include "EditorView.h"
#include "EntryList.h"
#include "EntryModelPool.h"

#include <array>
#include <memory>
#include <vector>
class QWidget;

namespace qm {

class Dialogs;

class QtEditorView : public qm::EditorView {
public:
    // window holds the controls, named as qm::ControlName gives them.
    QtEditorView(QWidget* window, Dialogs& dialogs);

    void ClearEntries(qm::Control list) override;
    void SetEntries(qm::Control list, const std::vector<std::string>& entries) override;
    void AppendEntry(qm::Control list, const std::string& entry) override;
    void ReplaceEntry(qm::Control list, int index, const std::string& entry) override;
    void RemoveEntry(qm::Control list, int index) override;
    void SwapEntries(qm::Control list, int a, int b) override;
    [[nodiscard]] int EntryCount(qm::Control list) const override;
    [[nodiscard]] int Selection(qm::Control list) const override;
    void Select(qm::Control list, int index) override;

    void SetText(qm::Control control, const std::string& text) override;
    [[nodiscard]] std::string Text(qm::Control control) const override;

    void SetEnabled(qm::Control control, bool enabled) override;

    [[nodiscard]] bool AskYesNo(const std::string& caption, const std::string& text) override;
    void ShowMessage(const std::string& text) override;
    [[nodiscard]] bool AskOverwriteChangedMenu(int n) override;
    [[nodiscard]] std::optional<std::string> ChooseExecutable() override;
    [[nodiscard]] std::optional<std::string> ChooseExportFile() override;
    [[nodiscard]] std::optional<std::string> ChooseTextFile(const std::string& preset) override;
    [[nodiscard]] std::string InputBox(const std::string& caption, const std::string& prompt,
                                       const std::string& defaultAnswer) override;
    // A wait cursor, and a progress window with Cancel once the work lasts (BusyProgress).
    [[nodiscard]] std::unique_ptr<qm::Progress> StartProgress() override;

    [[nodiscard]] QWidget* widget(qm::Control control) const;

private:
    // The parent of modal windows: the main window once it is shown.
    [[nodiscard]] QWidget* dialogParent() const;
    // The list control; std::logic_error for a control that is no list.
    [[nodiscard]] EntryList& entryList(qm::Control control) const;

    QWidget* window_;
    Dialogs& dialogs_;
    std::array<QWidget*, qm::kControlCount> widgets_{};
    EntryModelPool models_;                                           // before lists_, which use it
    std::array<std::unique_ptr<EntryList>, qm::kControlCount> lists_; // empty for the controls that are no list
};

} // namespace qm
