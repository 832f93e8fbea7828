/*
 * Turns a finished merge into lines and sentences for the user. ReportPatch is called first, and
 * its report then supplies the counts that ConflictSentence and AppliesSentence put into their
 * text; nothing here alters the merge.
 */
#include "patches/PatchReport.h"

#include "base/IntegerConversion.h"
#include "files/FileMessages.h"
#include "patches/MenuPatch.h"

namespace qm {

PatchReport ReportPatch(const PatchMerge& merge, const KeyText& textOf)
{
    PatchReport report;
    for (const FieldChange& change : merge.changes)
        report.changes.push_back(DescribeMergeChange(merge, change, textOf));
    for (const FieldChange& conflict : merge.conflicts)
        report.conflicts.push_back(DescribeConflict(merge, conflict, textOf));
    report.count = CountOfChanges(merge.changes.size(), merge.ChangedMenus());
    // Stays empty when no field was already so, which lets AppliesSentence append it
    // unconditionally. The text starts with its own space because it follows count directly.
    if (!merge.already.empty()) {
        report.already = " (" + ToDecimal(static_cast<std::uint64_t>(merge.already.size())) +
                         (merge.already.size() == 1 ? " field was" : " fields were") + " already so)";
    }
    return report;
}

std::string ConflictSentence(const std::string& what, const std::string& exePath, const PatchReport& report)
{
    // ReportPatch adds one line per field in conflict, so the number of lines is the number of
    // fields.
    const std::size_t n = report.conflicts.size();
    return what + " conflicts with " + Quoted(exePath) + " in " + ToDecimal(static_cast<std::uint64_t>(n)) +
           (n == 1 ? " field" : " fields") + "; nothing was written.";
}

std::string AlreadyAppliedSentence(const std::string& what, const std::string& exePath)
{
    return what + " is already applied to " + Quoted(exePath) + "; nothing was written.";
}

std::string AppliesSentence(const std::string& what, const std::string& exePath, const PatchReport& report)
{
    return what + " applies to " + Quoted(exePath) + ": " + report.count + report.already;
}

} // namespace qm
