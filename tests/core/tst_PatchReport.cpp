// The words of a checked patch, one wording for quillmark-patch apply and
// the editor's File > Apply Patch: the count of changes, the fields that
// were already so, and the sentences that end in what was written.

#include "patches/PatchReport.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

qm::FieldChange Change(int menu, std::size_t field)
{
    return qm::FieldChange{menu, qm::RecordFields()[field]};
}

TEST(PatchReport, CountsChangesAndFieldsAlreadySoInOneWording)
{
    const struct {
        std::size_t changes;
        std::size_t already;
        const char* sentence;
    } rows[] = {
        {1, 0, "The patch applies to \"gta-vc.exe\": 1 change in 1 menu"},
        {2, 1, "The patch applies to \"gta-vc.exe\": 2 changes in 1 menu (1 field was already so)"},
        {1, 3, "The patch applies to \"gta-vc.exe\": 1 change in 1 menu (3 fields were already so)"},
    };
    for (const auto& row : rows) {
        qm::PatchMerge merge;
        for (std::size_t k = 0; k < row.changes; ++k)
            merge.changes.push_back(Change(7, 1 + k));
        for (std::size_t k = 0; k < row.already; ++k)
            merge.already.push_back(Change(7, 10 + k));
        const qm::PatchReport report = qm::ReportPatch(merge);
        EXPECT_EQ(qm::AppliesSentence("The patch", "gta-vc.exe", report), row.sentence);
        EXPECT_EQ(report.changes.size(), row.changes);
    }
}

TEST(PatchReport, ConflictAndAlreadyAppliedSentencesSayNothingWasWritten)
{
    qm::PatchReport report;
    report.conflicts = {"one"};
    EXPECT_EQ(qm::ConflictSentence("The patch", "a.exe", report),
              "The patch conflicts with \"a.exe\" in 1 field; nothing was written.");
    report.conflicts.push_back("two");
    EXPECT_EQ(qm::ConflictSentence("The reversed patch", "a.exe", report),
              "The reversed patch conflicts with \"a.exe\" in 2 fields; nothing was written.");
    EXPECT_EQ(qm::AlreadyAppliedSentence("The patch", "a.exe"),
              "The patch is already applied to \"a.exe\"; nothing was written.");
}

} // namespace
