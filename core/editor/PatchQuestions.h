#pragma once
// What File > Apply Patch asks: the patch file, and whether to write the
// changes it would make, or the conflicts that stop it.

#include <optional>
#include <string>
#include <vector>

namespace qm {

class PatchQuestions {
public:
    virtual ~PatchQuestions() = default;

    // The open dialog for a menu patch (.qmpatch), in folder (that of the open
    // executable, or where the user chose last for it); nullopt on Cancel.
    [[nodiscard]] virtual std::optional<std::string> ChoosePatchFile(const std::string& folder) = 0;
    // A menu patch checked against the open executable: summary above lines,
    // one per field that changes. Asks whether to write it, with No the
    // default and what Escape and closing the window give; true for Yes.
    [[nodiscard]] virtual bool AskApplyPatch(const std::string& summary, const std::vector<std::string>& lines) = 0;
    // The same window with OK alone, for a patch whose lines are conflicts.
    virtual void ShowPatchConflicts(const std::string& summary, const std::vector<std::string>& lines) = 0;
};

} // namespace qm
