// quillmark-check: lays out every menu of the menu table inside a game
// executable in each language given, as the editor's menu preview does, and
// prints one line for each item whose text leaves the screen or overlaps
// another item's. A modder runs it before sharing a change to the menus.

#include "ExportTexts.h"
#include "MenuPicture.h"
#include "OffscreenApplication.h"
#include "OffsetHelp.h"
#include "ToolCommandLine.h"
#include "executable/MenuTableFile.h"
#include "executable/OffsetCheck.h"
#include "files/FilePath.h"
#include "files/FileSystem.h"
#include "format/MenuFormat.h"
#include "layout/LayoutIssue.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qm::cli;

constexpr const char* kProgram = "quillmark-check";

// Problems were found and printed.
constexpr int kProblemsFound = 3;

// The help, in two parts around the offsets, which come from the core's table (OffsetHelp.h).
constexpr const char* kUsageHead =
    "Usage: quillmark-check [--offset N] EXE GXT...\n"
    "\n"
    "Lays out the 33 menus of the menu table inside the game executable EXE in\n"
    "the texts of each GXT language file given, by the rules and with the font\n"
    "of the editor's menu preview, and prints one line for each problem: an\n"
    "item whose text leaves the screen of 640 x 448 units, or overlaps the text\n"
    "of another item. For example:\n"
    "\n"
    "  menu 08 QCONTROL, item 5 QMOUSSEN (german.gxt): leaves the screen on the right by 24 units\n"
    "  menu 13 QBINDTTL, item 2 QACTFIRE (german.gxt): overlaps item 3 QACTJUMP\n"
    "\n"
    "An overlap is reported once, with the item of the lower number. The menus\n"
    "come in table order, and within a menu the items in slot order, each in\n"
    "the languages in the order given. Nothing is printed when every menu fits\n"
    "in every language. The texts are measured with a font near the game's, so\n"
    "an overhang of a few units may not show in the game. EXE and the GXT files\n"
    "are only read; EXE may be open in the editor meanwhile. No display is\n"
    "needed.\n"
    "\n"
    "Options:\n"
    "  --offset N   ";
constexpr const char* kUsageOffsetForms =
    ". Decimal with an\n"
    "               optional sign, or hexadecimal after $, x, X, 0x or 0X.\n";
constexpr const char* kUsageTail =
    "  -h, --help   show this help and exit.\n"
    "  --version    show the version and exit.\n"
    "\n"
    "Exit status:\n"
    "  0  every menu fits in every language;\n"
    "  1  a file error: EXE or a GXT file is missing or cannot be read, a GXT\n"
    "     file is not a GXT file, or the table does not lie wholly inside EXE;\n"
    "  2  a usage error: an unknown option, a missing argument, or an offset\n"
    "     that is not a number;\n"
    "  3  problems were found and printed.\n"
    "\n"
    "Example:\n"
    "  quillmark-check gta-vc.exe Text/american.gxt Text/french.gxt Text/german.gxt\n";

[[nodiscard]] std::string Usage()
{
    return kUsageHead + OffsetOptionText() + kUsageOffsetForms + KnownOffsetLines(15) + kUsageTail;
}

struct Options {
    std::uint32_t menuOffset = qm::kDefaultMenuOffset;
    std::string exePath;
    std::vector<std::string> gxtPaths;
};

[[nodiscard]] Options TakeOptions(const CommandLine& line)
{
    Options options;
    for (const auto& [name, value] : line.options) {
        if (name == "--offset")
            options.menuOffset = static_cast<std::uint32_t>(NumberArgument(value, "offset"));
    }
    const std::vector<std::string>& operands = line.operands;
    if (operands.empty())
        throw UsageError{"no executable given."};
    if (operands.size() < 2)
        throw UsageError{"no GXT file given: name at least one language file."};
    options.exePath = ExecutableArgument(operands[0]);
    for (std::size_t i = 1; i < operands.size(); ++i) {
        if (operands[i] == "-")
            throw UsageError{"a GXT file must be a file; it cannot be read from standard input."};
        if (operands[i].empty())
            throw UsageError{"a GXT file's name is empty: each GXT argument needs a file name."};
        options.gxtPaths.push_back(operands[i]);
    }
    return options;
}

// A language: its name as reported and its texts.
class Language {
public:
    Language(qm::FileSystem& fs, const std::string& path)
        : name_(qm::FileNamePart(path)), texts_(std::make_unique<ExportTexts>(fs))
    {
        texts_->Load(path, "");
    }

    [[nodiscard]] const std::string& Name() const { return name_; }
    // The text of key as the editor would show it with this file.
    [[nodiscard]] std::string TextOf(const qm::TextKey& key) const { return texts_->TextOf(key); }

private:
    std::string name_;                   // as the lines name it
    std::unique_ptr<ExportTexts> texts_; // held by pointer: a language moves within the list
};

// Prints text as a line of standard output; throws when it cannot.
void PrintLine(const std::string& text)
{
    if (std::fputs(text.c_str(), stdout) < 0 || std::fputc('\n', stdout) == EOF)
        throw qm::FileError("Cannot write to standard output.");
}

int Check(int argc, char* argv[], const CommandLine& line)
{
    const Options options = TakeOptions(line);
    qm::FileSystem& fs = qm::FileSystem::Native();

    std::vector<Language> languages;
    for (const std::string& path : options.gxtPaths)
        languages.emplace_back(fs, path);

    qm::MenuTableRecords table{};
    {
        // Read beside an editor that has the executable open for writing.
        const std::unique_ptr<qm::BinaryFile> exe = fs.Open(options.exePath, qm::OpenMode::ReadBesideWriters);
        table = qm::DecodeMenuTable(qm::ReadMenuTable(*exe, options.menuOffset));
        // What the editor warns of when it opens the file: the check runs all the same.
        ReportWarning(kProgram, qm::OffsetWarning(exe->Size(), options.menuOffset, table));
    }

    const OffscreenApplication gui(kProgram, argc, argv);
    int problems = 0;
    for (int n = 0; n < qm::kMenuCount; ++n) {
        const qm::MenuScreenRecord& record = table[static_cast<std::size_t>(n)];
        // Each language's issues, then the lines item by item.
        std::vector<std::vector<qm::LayoutIssue>> found;
        for (const Language& language : languages) {
            const qm::MenuPicture picture(record.header, record.items,
                                          [&language](const qm::TextKey& key) { return language.TextOf(key); });
            found.push_back(picture.issues(language.Name()));
        }
        for (int slot = 0; slot < qm::kItemSlots; ++slot) {
            for (const std::vector<qm::LayoutIssue>& issues : found) {
                for (const qm::LayoutIssue& issue : issues) {
                    if (issue.slot != slot || !qm::IsReportedOnce(issue))
                        continue;
                    PrintLine(qm::IssueReportLine(n, record.header.textKey, issue));
                    ++problems;
                }
            }
        }
    }
    if (std::fflush(stdout) != 0)
        throw qm::FileError("Cannot write to standard output.");
    return problems > 0 ? kProblemsFound : kSuccess;
}

} // namespace

int main(int argc, char* argv[])
{
    const ToolDescription tool{kProgram, Usage(), {"--offset"}, {}};
    return RunTool(tool, argc, argv, [argc, argv](const CommandLine& line) { return Check(argc, argv, line); });
}
