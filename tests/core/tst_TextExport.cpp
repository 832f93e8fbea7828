// File > Save as Text as a feature of its own: it needs the open files and
// one file dialog, and nothing else of the window. Its test double answers
// that dialog alone.

#include "ExeBuilder.h"
#include "FileBytes.h"
#include "GxtBuilder.h"
#include "TempDir.h"
#include "editor/EditorSession.h"
#include "editor/TextExport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The one dialog Save as Text asks; the others are no business of it.
class SaveDialogOnly : public qm::FileChoosers {
public:
    std::optional<std::string> answer;
    int asked = 0;

    std::optional<std::string> ChooseExportFile() override
    {
        ++asked;
        return answer;
    }
    std::optional<std::string> ChooseExecutable() override { return Unexpected(); }
    std::optional<std::string> ChooseTextFile(const std::string&) override { return Unexpected(); }
    std::optional<std::string> ChooseOriginal(const std::string&) override { return Unexpected(); }
    std::optional<std::string> ChooseExportPatch(const std::string&) override { return Unexpected(); }

private:
    static std::optional<std::string> Unexpected()
    {
        ADD_FAILURE() << "Save as Text asked another dialog";
        return std::nullopt;
    }
};

class TextExportTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kOffset = 1000;

    TextExportTest()
    {
        exe.UseSampleTable();
        exe.WriteTo(exePath);
        gxt.AddSampleTexts();
        gxt.WriteTo(gxtPath);
        session.CurrentSettings().menuOffset = kOffset;
        session.CurrentSettings().gxtPath = gxtPath;
        session.SetExePath(exePath);
        static_cast<void>(session.LoadTexts(qm::Progress::Unwatched()));
        static_cast<void>(session.OpenExecutable());
        session.MarkOpen();
    }

    qm::fixtures::TempDir dir;
    std::string exePath = dir.Path("gta-vc.exe");
    std::string gxtPath = dir.Path("american.gxt");
    qm::fixtures::ExeBuilder exe{kOffset + qm::kTableSize, kOffset};
    qm::fixtures::GxtBuilder gxt;
    qm::EditorSession session{qm::FileSystem::Native()};
    SaveDialogOnly dialog;
    qm::TextExport exportText{session, dialog};
};

TEST_F(TextExportTest, WritesTheTableWithItsTextsWhereTheDialogSays)
{
    dialog.answer = dir.Path("menu.txt");
    exportText.ExportText();
    const std::string text = qm::fixtures::ReadBytes(dir.Path("menu.txt"));
    EXPECT_EQ(text.rfind("Menu of " + exePath + "\r\n", 0), 0u);
    EXPECT_NE(text.find("Title 05"), std::string::npos);
}

TEST_F(TextExportTest, RefusesTheOpenFilesAndAsksNothingWithoutTexts)
{
    for (const std::string& target : {exePath, gxtPath}) {
        const std::string before = qm::fixtures::ReadBytes(target);
        dialog.answer = target;
        EXPECT_THROW(exportText.ExportText(), qm::FileError);
        EXPECT_EQ(qm::fixtures::ReadBytes(target), before);
    }
    session.ClearTexts();
    dialog.asked = 0;
    exportText.ExportText();
    EXPECT_EQ(dialog.asked, 0);
}

} // namespace
