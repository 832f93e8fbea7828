// --version of every program: one line with the program's name and the
// project's version on standard output, exit status 0, no window.

#include "QuillmarkVersion.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace {

struct Program {
    const char* name;
    std::string path;
};

void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }

std::vector<Program> Programs()
{
    std::vector<Program> programs{{"quillmark-export", QUILLMARK_EXPORT_TOOL}, {"quillmark-demo", QUILLMARK_DEMO_TOOL}};
#ifdef QUILLMARK_EDITOR
    programs.push_back({"quillmark", QUILLMARK_EDITOR});
#endif
    return programs;
}

class VersionTest : public ::testing::TestWithParam<Program> {};

TEST_P(VersionTest, PrintsNameAndVersionAndExits)
{
    const ToolRun run = RunTool(GetParam().path, {"--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, std::string(GetParam().name) + " " + kQuillmarkVersion + "\n");
    EXPECT_TRUE(std::regex_match(run.out, std::regex("[a-z-]+ [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << run.out;
    EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(Programs, VersionTest, ::testing::ValuesIn(Programs()), [](const auto& row) {
    std::string name = row.param.name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

} // namespace
