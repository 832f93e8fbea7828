// The known versions' offsets and sizes, and the default offset, as the
// tools' --help, their manual pages and the README tell them: each must say
// what the core's table (KnownVersions) and kDefaultMenuOffset say.

#include "FileBytes.h"
#include "ToolRun.h"
#include "base/IntegerConversion.h"
#include "executable/OffsetCheck.h"
#include "format/MenuFormat.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using qm::KnownVersions;
using qm::ToDecimal;

const std::string kSourceDir = QUILLMARK_SOURCE_DIR;

// The sentence that lists the known versions, built here from the table on
// its own, not by the code that writes the help.
std::string KnownOffsetsSentence()
{
    std::string sentence = "Known offsets:";
    const char* separator = " ";
    for (const qm::ExecutableVersion& version : KnownVersions()) {
        sentence += separator + ToDecimal(std::uint64_t{version.menuOffset}) + " (" + version.name + ", " +
                    ToDecimal(version.fileSize) + " bytes)";
        separator = ", ";
    }
    return sentence + ".";
}

std::string DefaultOffsetText()
{
    return "(default " + ToDecimal(std::uint64_t{qm::kDefaultMenuOffset}) + ")";
}

// Every run of white space (line ends and indents included) as one space.
std::string OneLine(const std::string& text)
{
    std::string line;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            if (!line.empty() && line.back() != ' ')
                line += ' ';
        } else {
            line += c;
        }
    }
    return line;
}

// The running text of a manual page: its text lines joined, requests (lines
// that begin with a dot) left out, "\-" read as "-".
std::string ManPageText(const std::string& source)
{
    std::string text;
    std::size_t begin = 0;
    while (begin < source.size()) {
        std::size_t end = source.find('\n', begin);
        if (end == std::string::npos)
            end = source.size();
        const std::string line = source.substr(begin, end - begin);
        if (line.empty() || line[0] != '.')
            text += line + "\n";
        begin = end + 1;
    }
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\\-") == 0) {
            plain += '-';
            ++i;
        } else {
            plain += text[i];
        }
    }
    return OneLine(plain);
}

struct Document {
    const char* name;
    std::function<std::string()> text; // in one line
};

void PrintTo(const Document& document, std::ostream* os)
{
    *os << document.name;
}

std::string HelpOf(const std::string& tool)
{
    const ToolRun run = RunTool(tool, {"--help"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return OneLine(run.out);
}

std::vector<Document> Documents()
{
    std::vector<Document> documents{
        {"ExportHelp", [] { return HelpOf(QUILLMARK_EXPORT_TOOL); }},
        {"ExportManPage",
         [] { return ManPageText(qm::fixtures::ReadBytes(kSourceDir + "/packaging/man/quillmark-export.1")); }},
        {"PreviewManPage",
         [] { return ManPageText(qm::fixtures::ReadBytes(kSourceDir + "/packaging/man/quillmark-preview.1")); }},
        {"CheckManPage",
         [] { return ManPageText(qm::fixtures::ReadBytes(kSourceDir + "/packaging/man/quillmark-check.1")); }},
    };
#ifdef QUILLMARK_PREVIEW_TOOL
    documents.push_back({"PreviewHelp", [] { return HelpOf(QUILLMARK_PREVIEW_TOOL); }});
#endif
#ifdef QUILLMARK_CHECK_TOOL
    documents.push_back({"CheckHelp", [] { return HelpOf(QUILLMARK_CHECK_TOOL); }});
#endif
    return documents;
}

class KnownOffsetsTest : public ::testing::TestWithParam<Document> {};

TEST_P(KnownOffsetsTest, ListsTheKnownVersionsAndTheDefaultOfTheTable)
{
    const std::string text = GetParam().text();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(Occurrences(text, "Known offsets:"), 1u) << text;
    EXPECT_NE(text.find(KnownOffsetsSentence()), std::string::npos) << KnownOffsetsSentence() << "\nin:\n" << text;
    EXPECT_NE(text.find(DefaultOffsetText()), std::string::npos) << DefaultOffsetText() << "\nin:\n" << text;
}

INSTANTIATE_TEST_SUITE_P(Documents, KnownOffsetsTest, ::testing::ValuesIn(Documents()),
                         [](const ::testing::TestParamInfo<Document>& row) { return std::string(row.param.name); });

// "2D6770": the offset as the README writes it after "$".
std::string Hex(std::uint32_t value)
{
    const char* const digits = "0123456789ABCDEF";
    std::string hex;
    do {
        hex.insert(hex.begin(), digits[value % 16]);
        value /= 16;
    } while (value != 0);
    return hex;
}

TEST(KnownOffsetsReadme, TableRowsAreThoseOfTheTable)
{
    const std::string readme = qm::fixtures::ReadBytes(kSourceDir + "/README.md");
    for (const qm::ExecutableVersion& version : KnownVersions()) {
        const std::string offset = ToDecimal(std::uint64_t{version.menuOffset});
        const std::string row = std::string("| ") + version.name + " | " + offset +
                                (version.menuOffset == qm::kDefaultMenuOffset ? " (the default)" : "") + " | `$" +
                                Hex(version.menuOffset) + "` | " + ToDecimal(version.fileSize) + " bytes |";
        EXPECT_NE(readme.find("\n" + row + "\n"), std::string::npos) << row;
    }
    // No row of a version that the table does not have.
    EXPECT_EQ(Occurrences(readme, "\n| Ver. "), KnownVersions().size());
}

} // namespace
