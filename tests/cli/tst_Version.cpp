// --version of every program: one line with the program's name and the
// project's version on standard output, exit status 0, no window.

#include "QuillmarkVersion.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

// MAJOR.MINOR.PATCH, each a decimal number.
bool IsVersionNumber(const std::string& text)
{
    // Walks the text once, holding the dots seen and whether a digit came just before. "1.2.3"
    // ends with two dots and a digit and passes; "1..2" fails at its second dot, "1.2." for want
    // of a last digit.
    int dots = 0;
    bool digitBefore = false;
    for (const char c : text) {
        if (c == '.' && digitBefore) {
            ++dots;
            digitBefore = false;
        } else if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
            digitBefore = true;
        } else {
            return false;
        }
    }
    return dots == 2 && digitBefore;
}

struct Program {
    const char* name;
    std::string path;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Program.
void PrintTo(const Program& p, std::ostream* os)
{
    *os << p.name;
}

std::vector<Program> Programs()
{
    std::vector<Program> programs{{"quillmark-export", QUILLMARK_EXPORT_TOOL},
                                  {"quillmark-demo", QUILLMARK_DEMO_TOOL},
                                  {"quillmark-patch", QUILLMARK_PATCH_TOOL}};
#ifdef QUILLMARK_EDITOR
    // Joins the list only in builds that define the macro as the program's path; the three above
    // are needed in every build.
    programs.push_back({"quillmark", QUILLMARK_EDITOR});
#endif
#ifdef QUILLMARK_PREVIEW_TOOL
    programs.push_back({"quillmark-preview", QUILLMARK_PREVIEW_TOOL});
#endif
#ifdef QUILLMARK_CHECK_TOOL
    programs.push_back({"quillmark-check", QUILLMARK_CHECK_TOOL});
#endif
    return programs;
}

class VersionTest : public ::testing::TestWithParam<Program> {};

TEST_P(VersionTest, PrintsNameAndVersionAndExits)
{
    const ToolRun run = RunTool(GetParam().path, {"--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(PrintedText(run.out), std::string(GetParam().name) + " " + kQuillmarkVersion + "\n");
    // The comparison above would also pass for a malformed version that program and test share, so
    // its form is checked separately.
    EXPECT_TRUE(IsVersionNumber(kQuillmarkVersion)) << kQuillmarkVersion;
    EXPECT_EQ(run.err, "");
}

// GoogleTest allows only letters, digits and underscores here: quillmark-export becomes
// quillmark_export.
INSTANTIATE_TEST_SUITE_P(Programs, VersionTest, ::testing::ValuesIn(Programs()), [](const auto& row) {
    std::string name = row.param.name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

} // namespace
