#pragma once
// A patch checked against an executable, in words: one wording for
// `quillmark-patch apply` and the editor's File > Apply Patch. Lines are
// Windows-1252, as the editor's texts; sentences name the executable as
// given (UTF-8).

#include "patches/MenuChanges.h"
#include "patches/PatchMerge.h"

#include <string>
#include <vector>

namespace qm {

struct PatchReport {
    // A line per field that the patch changes, and per field in conflict.
    std::vector<std::string> changes;
    std::vector<std::string> conflicts;
    // "3 changes in 2 menus", and " (1 field was already so)" or empty.
    std::string count;
    std::string already;
};

// what names the patch ("The patch", "The reversed patch"); textOf names
// the keys' texts in the lines (may be empty).
[[nodiscard]] PatchReport ReportPatch(const PatchMerge& merge, const KeyText& textOf = {});

// what + " conflicts with "EXE" in 2 fields; nothing was written."
[[nodiscard]] std::string ConflictSentence(const std::string& what, const std::string& exePath,
                                           const PatchReport& report);
// what + " is already applied to "EXE"; nothing was written."
[[nodiscard]] std::string AlreadyAppliedSentence(const std::string& what, const std::string& exePath);
// what + " applies to "EXE": 3 changes in 2 menus (1 field was already so)", without an end.
[[nodiscard]] std::string AppliesSentence(const std::string& what, const std::string& exePath,
                                          const PatchReport& report);

} // namespace qm
