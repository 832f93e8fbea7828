#pragma once
// An editor on a fake window with a small executable and GXT file on disk.
// Menu n has the title key "MENUnn" and n % 13 items keyed "MnnIii"; the GXT
// file holds a text for every one of these keys.

#include "ExeBuilder.h"
#include "FakeView.h"
#include "FaultyFileSystem.h"
#include "FileBytes.h"
#include "GxtBuilder.h"
#include "TempDir.h"
#include "editor/EditorState.h"

#include <gtest/gtest.h>

#include <string>

class EditorFixture : public ::testing::Test {
public:
    static constexpr std::uint32_t kOffset = 1000;
    static constexpr std::uint64_t kExeSize = kOffset + qm::kTableSize + 500;

    EditorFixture()
    {
        exe.UseSampleTable();
        gxt.AddSampleTexts();
        state.CurrentSettings().menuOffset = kOffset;
        view.onEditChange = [this] { state.ItemFieldChanged(); };
        view.onUserEdit = [this](qm::Control control) { state.ControlEdited(control); };
    }

    void WriteFiles()
    {
        exe.WriteTo(exePath);
        gxt.WriteTo(gxtPath);
    }

    // Writes the files and opens them as File > Open does.
    void Open()
    {
        WriteFiles();
        state.CurrentSettings().gxtPath = gxtPath;
        state.SetExePath(exePath);
        state.OpenFiles();
    }

    [[nodiscard]] std::string ExeBytes() const { return qm::fixtures::ReadBytes(exePath); }

    // The bytes of record n as they lie in the file now.
    [[nodiscard]] std::string RecordInFile(int n) const
    {
        return ExeBytes().substr(kOffset + static_cast<std::size_t>(n) * qm::kRecordSize, qm::kRecordSize);
    }

    // The file now holds record n as expected, and every other byte as before.
    void ExpectOnlyRecordChanged(const std::string& before, int n, const qm::MenuScreenRecord& expected) const
    {
        const std::size_t start = kOffset + static_cast<std::size_t>(n) * qm::kRecordSize;
        std::string after = ExeBytes();
        ASSERT_EQ(after.size(), before.size());
        EXPECT_EQ(after.substr(start, qm::kRecordSize), Bytes(expected)) << "record " << n;
        after.replace(start, qm::kRecordSize, before, start, qm::kRecordSize);
        EXPECT_TRUE(after == before) << "bytes outside record " << n << " changed";
    }

    [[nodiscard]] static std::string Bytes(const qm::MenuScreenRecord& record)
    {
        const qm::RecordBytes b = record.Encode();
        return std::string(reinterpret_cast<const char*>(b.data()), b.size());
    }

    // The line of the key index that holds key name, or -1.
    [[nodiscard]] int KeyLine(const std::string& name)
    {
        const auto& entries = view.Entries(qm::Control::ItemKeyList);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i] == name)
                return static_cast<int>(i);
        }
        return -1;
    }

    qm::fixtures::TempDir dir;
    std::string exePath = dir.Path("gta-vc.exe");
    std::string gxtPath = dir.Path("american.gxt");
    qm::fixtures::ExeBuilder exe{kExeSize, kOffset};
    qm::fixtures::GxtBuilder gxt;
    FakeView view;
    FaultyFileSystem fs;
    qm::EditorState state{view, fs};
};
