#pragma once
// A window stand-in for the benchmarks: it keeps every list entry, text and
// selection the way a real window would, answers every dialog from fixed
// values and never asks anything.

#include "RecordingView.h"

#include <optional>
#include <string>

class BenchView : public qm::fixtures::RecordingView {
public:
    std::string exportTarget;

    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    bool AskOverwriteChangedMenu(int) override { return false; }
    qm::SaveChangesAnswer AskSaveChanges(int) override { return qm::SaveChangesAnswer::Discard; }
    void ShowMessage(const std::string&) override {}
    std::optional<std::string> ChooseExecutable() override { return std::nullopt; }
    std::optional<std::string> ChooseExportFile() override { return exportTarget; }
    std::optional<std::string> ChooseTextFile(const std::string&) override { return std::nullopt; }
    std::optional<std::string> ChooseOriginal(const std::string&) override { return std::nullopt; }
    std::optional<std::string> ChooseExportPatch(const std::string&) override { return std::nullopt; }
    std::string InputBox(const std::string&, const std::string&, const std::string& defaultAnswer) override
    {
        return defaultAnswer;
    }
    std::optional<std::string> ChoosePatchFile(const std::string&) override { return std::nullopt; }
    bool AskApplyPatch(const std::string&, const std::vector<std::string>&) override { return false; }
    void ShowPatchConflicts(const std::string&, const std::vector<std::string>&) override {}
};
