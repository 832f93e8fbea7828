// File > Export Changes in the editor against `quillmark-patch create` on the
// demo files: the same patch, byte for byte, with the GXT's texts in the
// comments; nothing written when there are no changes.

#include "DemoFilesTest.h"
#include "FakeView.h"
#include "ToolRun.h"

#include "DemoData.h"
#include "FileBytes.h"
#include "editor/EditorState.h"
#include "executable/ExecutableBackup.h"
#include "files/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fx = qm::fixtures;

const std::string kTool = QUILLMARK_PATCH_TOOL;

class ExportChangesTest : public DemoFilesTest {
protected:
    ExportChangesTest()
    {
        fx::DemoExe().WriteTo(edited);
        view.onUserEdit = [this](qm::Control control) { editor.ControlEdited(control); };
        editor.CurrentSettings().gxtPath = gxtPath_;
        editor.SetExePath(edited);
        editor.OpenFiles();
    }

    // Menu 29's title key, its parent and its first item's X chosen, typed
    // and applied, then saved: the save makes the backup, the original.
    void EditAndSave()
    {
        view.UserSelect(qm::Control::MenuKeyList, 0);
        editor.MenuKeyChosen();
        view.UserType(qm::Control::ParentMenuField, "4");
        editor.HeaderKeyPressed();
        view.UserSelect(qm::Control::ItemList, 0);
        editor.ItemListClicked();
        view.UserType(qm::Control::XField, "77");
        editor.ApplyItem();
        editor.SaveSelectedMenu();
    }

    std::string edited = dir.Path("gta-vc.exe");
    FakeView view;
    qm::EditorState editor{view, qm::FileSystem::Native()};
};

TEST_F(ExportChangesTest, WritesWhatTheToolWritesFromTheBackup)
{
    ASSERT_TRUE(editor.FilesOpen());
    EditAndSave();
    // An unsaved edit is not in the patch; the message says so.
    view.UserType(qm::Control::UnknownField, "9");
    editor.HeaderKeyPressed();

    const std::string fromEditor = dir.Path("editor.qmpatch");
    view.exportPatches.push_back(fromEditor);
    editor.ExportChangesCommand();
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_NE(view.messages[0].find("3 changes in 1 menu"), std::string::npos) << view.messages[0];
    EXPECT_NE(view.messages[0].find("unsaved changes of menu 29 are not in it"), std::string::npos) << view.messages[0];

    const std::string fromTool = dir.Path("tool.qmpatch");
    const ToolRun run = RunTool(kTool, {"create", "--gxt", gxtPath_, qm::BackupPath(edited), edited, fromTool});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string patch = fx::ReadBytes(fromTool);
    EXPECT_EQ(fx::ReadBytes(fromEditor), patch);
    EXPECT_NE(patch.find("# Menu 29 FEA_2SP, item 1 (QNEWGAME): X-Position 320 -> 77\n"), std::string::npos) << patch;
    EXPECT_NE(patch.find("# Menu 29: title QMAIN \""), std::string::npos) << patch; // with its text
}

TEST_F(ExportChangesTest, SaysWhenThereIsNothingToExportAndWritesNothing)
{
    // No backup yet: no original.
    try {
        editor.ExportChangesCommand();
        ADD_FAILURE() << "exported without an original";
    } catch (const qm::FileError& error) {
        EXPECT_NE(std::string(error.what()).find("no original"), std::string::npos) << error.what();
    }

    std::filesystem::copy_file(edited, qm::BackupPath(edited));
    editor.ExportChangesCommand();
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_NE(view.messages[0].find("There are no changes to export"), std::string::npos) << view.messages[0];
    EXPECT_TRUE(view.exportPatches.empty());
}

} // namespace
