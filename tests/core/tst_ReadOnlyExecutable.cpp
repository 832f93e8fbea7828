// An executable that may not be written (no write permission for this user,
// or no write permission bit at all, which counts for root too) is opened
// for reading only: everything that only reads works, and Save Menu and
// Apply Patch say at their first attempt that nothing is written, and write
// nothing, not even the backup copy.

#include "EditorFixture.h"

#include "FileChecks.h"
#include "executable/ExecutableBackup.h"
#include "patches/MenuPatch.h"
#include "patches/MenuPatchWriter.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

using qm::Control;

namespace {

namespace stdfs = std::filesystem;

class ReadOnlyExecutableTest : public EditorFixture {
public:
    // Writes the files, makes the executable read-only for everyone and opens them.
    void OpenReadOnly()
    {
        WriteFiles();
        stdfs::permissions(stdfs::u8path(exePath),
                           stdfs::perms::owner_write | stdfs::perms::group_write | stdfs::perms::others_write,
                           stdfs::perm_options::remove);
        state.CurrentSettings().gxtPath = gxtPath;
        state.SetExePath(exePath);
        state.OpenFiles();
        before = ExeBytes();
    }

    ~ReadOnlyExecutableTest() override
    {
        // Writable again, so that the folder can be removed (on Windows too).
        state.ReleaseFiles();
        stdfs::permissions(stdfs::u8path(exePath), stdfs::perms::owner_write, stdfs::perm_options::add);
    }

    // The file, its folder and the backup's name are as they were.
    void ExpectNothingWritten()
    {
        EXPECT_TRUE(ExeBytes() == before);
        EXPECT_FALSE(stdfs::exists(stdfs::u8path(qm::BackupPath(exePath)))) << "a backup was made";
    }

    [[nodiscard]] std::string ReadOnlyText() const
    {
        return "\"" + exePath +
               "\" is read-only, so the editor opened it for reading only. Nothing was written. To write into it, "
               "make it writable and open it again with File > Open.";
    }

    std::string before;
};

TEST_F(ReadOnlyExecutableTest, OpensWithItsMenusAndWithoutAWord)
{
    OpenReadOnly();
    EXPECT_TRUE(state.FilesOpen());
    EXPECT_TRUE(view.messages.empty()) << view.messages.front();
    EXPECT_EQ(view.Entries(Control::MenuList).size(), 33u);
    EXPECT_EQ(state.CurrentMenu(), 29);
    EXPECT_TRUE(view.Enabled(Control::SaveMenuButton)); // it says why at the first attempt, not at the open
    // Another program may read it meanwhile, and a second editor open it for reading too.
    FakeView secondView;
    qm::EditorState second(secondView, qm::FileSystem::Native());
    second.CurrentSettings() = state.CurrentSettings();
    second.SetExePath(exePath);
    second.OpenFiles();
    EXPECT_TRUE(second.FilesOpen());
}

TEST_F(ReadOnlyExecutableTest, SaveMenuSaysSoAndKeepsTheEdits)
{
    OpenReadOnly();
    view.UserType(Control::ParentMenuField, "4");
    state.HeaderKeyPressed();
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(ErrorOf([&] { state.SaveSelectedMenu(); }), "Menu 29 was not saved: " + ReadOnlyText());
        EXPECT_TRUE(state.Changed());
        EXPECT_EQ(view.Text(Control::ParentMenuField), "4");
        EXPECT_TRUE(state.CanUndo());
    }
    ExpectNothingWritten();
    EXPECT_EQ(fs.writeCalls, 0);
}

TEST_F(ReadOnlyExecutableTest, ApplyPatchSaysSoBeforeItAsksForAPatch)
{
    OpenReadOnly();
    state.ApplyPatchCommand(); // no patch file dialog: the fake view would fail the test
    EXPECT_EQ(view.messages, std::vector<std::string>{"No patch can be applied: " + ReadOnlyText()});
    EXPECT_TRUE(view.patchWindows.empty());
    EXPECT_TRUE(state.FilesOpen());
    ExpectNothingWritten();
}

TEST_F(ReadOnlyExecutableTest, WhatOnlyReadsWorks)
{
    OpenReadOnly();
    // Save as Text.
    const std::string text = dir.Path("menu.txt");
    view.exportFiles = {text};
    state.ExportText();
    EXPECT_NE(qm::fixtures::ReadBytes(text).find("[Menu 29] - Offset: "), std::string::npos);

    // Compare With and Export Changes, with a copy whose menu 7 differs as the original.
    qm::fixtures::ExeBuilder other = exe;
    qm::MenuScreenRecord record = exe.Menu(7);
    record.items[0].targetMenu = 15;
    other.SetMenu(7, record);
    const std::string original = dir.Path("original.exe");
    other.WriteTo(original);
    state.UseOriginal(original);
    const qm::ChangeReport report = state.CompareWithOriginal();
    ASSERT_TRUE(report.Compared()) << report.problem;
    ASSERT_EQ(report.menus.size(), 1u);
    const std::string patch = dir.Path("changes.qmpatch");
    view.exportPatches = {patch};
    state.ExportChangesCommand();
    EXPECT_EQ(qm::fixtures::ReadBytes(patch).rfind(qm::kPatchFirstLine, 0), 0u);

    // Find Text.
    EXPECT_NE(state.TextSearch(), nullptr);
    ExpectNothingWritten();
}

#ifndef _WIN32
// What an ordinary user meets: a file of another user that this one may read
// and not write. The editor runs as the user nobody in a child process.
TEST_F(ReadOnlyExecutableTest, OfAnotherUserIsOpenedForReadingByAnOrdinaryUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can hand the editor to another user";
    WriteFiles();
    before = ExeBytes();
    const std::string expected = "Menu 29 was not saved: " + ReadOnlyText();
    EXPECT_EXIT(
        {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                std::_Exit(2);
            FakeView otherView;
            qm::EditorState editor(otherView, qm::FileSystem::Native());
            editor.CurrentSettings().menuOffset = kOffset;
            editor.CurrentSettings().gxtPath = gxtPath;
            editor.SetExePath(exePath);
            try {
                editor.OpenFiles();
            } catch (const qm::FileError& error) {
                std::fprintf(stderr, "open: %s\n", error.what());
                std::_Exit(3);
            }
            if (!editor.FilesOpen() || !otherView.messages.empty())
                std::_Exit(4);
            otherView.UserType(Control::ParentMenuField, "4");
            editor.HeaderKeyPressed();
            try {
                editor.SaveSelectedMenu();
            } catch (const qm::FileError& error) {
                std::_Exit(error.what() == expected ? 0 : 5);
            }
            std::_Exit(6);
        },
        ::testing::ExitedWithCode(0), "");
    ExpectNothingWritten();
}
#endif

} // namespace
