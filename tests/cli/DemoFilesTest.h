#pragma once
// A fixture for the tools' tests: the demo files, written once for the whole
// suite, and a check after every test that the tool left them as they were.

#include "DemoData.h"
#include "FakeView.h"
#include "FileBytes.h"
#include "TempDir.h"
#include "editor/EditorState.h"
#include "files/FileSystem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class DemoFilesTest : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        files_ = std::make_unique<qm::fixtures::TempDir>();
        const qm::fixtures::DemoPaths paths = qm::fixtures::WriteDemoFolder(files_->Root());
        exePath_ = paths.exePath;
        gxtPath_ = paths.gxtPath;
        germanGxtPath_ = paths.germanGxtPath;
        exeBytes_ = qm::fixtures::ReadBytes(exePath_);
        gxtBytes_ = qm::fixtures::ReadBytes(gxtPath_);
        germanGxtBytes_ = qm::fixtures::ReadBytes(germanGxtPath_);
    }
    static void TearDownTestSuite() { files_.reset(); }

protected:
    void TearDown() override
    {
        EXPECT_EQ(qm::fixtures::ReadBytes(exePath_), exeBytes_) << "the executable was changed";
        EXPECT_EQ(qm::fixtures::ReadBytes(gxtPath_), gxtBytes_) << "the GXT file was changed";
        EXPECT_EQ(qm::fixtures::ReadBytes(germanGxtPath_), germanGxtBytes_) << "the German GXT file was changed";
    }

    // An editor that holds exe and gxt open with the table at offset, as the
    // editor's window would.
    [[nodiscard]] static std::unique_ptr<qm::EditorState> EditorHolding(FakeView& view, const std::string& exe,
                                                                        const std::string& gxt, std::uint32_t offset)
    {
        auto editor = std::make_unique<qm::EditorState>(view, qm::FileSystem::Native());
        view.onUserEdit = [state = editor.get()](qm::Control control) { state->ControlEdited(control); };
        editor->CurrentSettings().menuOffset = offset;
        editor->CurrentSettings().gxtPath = gxt;
        editor->SetExePath(exe);
        editor->OpenFiles();
        return editor;
    }

    // An editor that holds the demo files open at the default offset.
    [[nodiscard]] static std::unique_ptr<qm::EditorState> EditorHoldingTheDemo(FakeView& view)
    {
        auto editor = EditorHolding(view, exePath_, gxtPath_, qm::kDefaultMenuOffset);
        EXPECT_TRUE(editor->FilesOpen());
        return editor;
    }

    // What the editor warns of when it opens the demo executable with the
    // table at offset, as a tool prints it on standard error ("program:
    // warning: ", plain line breaks); empty when the editor warns of nothing.
    [[nodiscard]] static std::string EditorWarningAsPrinted(const std::string& program, std::uint32_t offset)
    {
        FakeView view;
        const auto editor = EditorHolding(view, exePath_, gxtPath_, offset);
        EXPECT_TRUE(editor->FilesOpen());
        EXPECT_LE(view.messages.size(), 1u);
        if (view.messages.empty())
            return {};
        std::string text = view.messages.front();
        for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
            text.erase(at, 1);
        return program + ": warning: " + text + "\n";
    }

    static inline std::unique_ptr<qm::fixtures::TempDir> files_;
    static inline std::string exePath_;
    static inline std::string gxtPath_;
    static inline std::string exeBytes_;
    static inline std::string gxtBytes_;
    static inline std::string germanGxtPath_;
    static inline std::string germanGxtBytes_;

    qm::fixtures::TempDir dir; // for outputs and test-specific files
};

// The files a command line of a failure case may name.
struct ToolPaths {
    std::string exe;    // the demo executable
    std::string gxt;    // the demo GXT file
    std::string folder; // the test's own folder
};

// A command line that a tool must refuse.
struct ToolFailureCase {
    const char* name;
    std::function<std::vector<std::string>(const ToolPaths&)> args;
    int exitCode;
    const char* message; // part of what standard error says
};

inline void PrintTo(const ToolFailureCase& c, std::ostream* os)
{
    *os << c.name;
}
