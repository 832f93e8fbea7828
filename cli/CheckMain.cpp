// quillmark-check: lays out every menu of the menu table inside a game
// executable in each language given, as the game draws it and as the
// editor's menu preview shows it, and prints one line for each thing the
// game would draw wrongly. A modder runs it before sharing a change to the
// menus. With --boxes it first prints every drawn shape, for scripts.

#include "ExportTexts.h"
#include "OffsetHelp.h"
#include "ToolCommandLine.h"
#include "executable/MenuTableFile.h"
#include "executable/OffsetCheck.h"
#include "files/FilePath.h"
#include "files/FileSystem.h"
#include "format/MenuFormat.h"
#include "layout/LayoutIssue.h"
#include "layout/MenuLayout.h"
#include "layout/ShapeReport.h"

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
    "Usage: quillmark-check [--offset N] [--boxes] EXE GXT...\n"
    "\n"
    "Lays out the 33 menus of the menu table inside the game executable EXE in\n"
    "the texts of each GXT language file given, as the game draws them (by the\n"
    "rules and with the font widths of the editor's menu preview), and prints\n"
    "one line for each thing the game draws wrongly: a text or slider that\n"
    "leaves the screen of 640 x 448 units, two drawn things that overlap (a\n"
    "row's text and its own value or slider count too), or a row whose key has\n"
    "no text in a language. For example:\n"
    "\n"
    "  menu 12 QDISPLAY, item 4 QSUBTITL (german.gxt): overlaps its value\n"
    "  menu 12 QDISPLAY, item 7 QHUD (german.gxt): has no text in german.gxt; the game draws nothing there\n"
    "  menu 24 QCREDTTL, item 2 QCRED2 (german.gxt): overlaps item 3 QCRED3\n"
    "  menu 29 QMAIN, item 5 QSTATS (german.gxt): leaves the screen on the left by 59 units\n"
    "\n"
    "An overlap is reported once, with the item of the lower number. The menus\n"
    "come in table order, and within a menu the title first and then the items\n"
    "in slot order, each in the languages in the order given. Menus 21 and 30,\n"
    "which the game draws on screens of their own, are not laid out. Nothing\n"
    "is printed when every menu fits in every language. EXE and the GXT files\n"
    "are only read; EXE may be open in the editor meanwhile.\n"
    "\n"
    "Options:\n"
    "  --boxes      first print every shape drawn on every menu in each GXT\n"
    "               file, a line each, in units and without the shadow:\n"
    "               menu 29 item 2 QLOADGAM line 1 (american.gxt): left 268.1 top 199 width 103.8 height 20\n"
    "               after the menu number come title KEY, label KEY, item S\n"
    "               KEY, value S or slider S (S the slot, 1 to 12); line K\n"
    "               numbers the lines of a wrapped text from 1.\n"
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
    bool boxes = false;
    std::string exePath;
    std::vector<std::string> gxtPaths;
};

[[nodiscard]] Options TakeOptions(const CommandLine& line)
{
    Options options;
    for (const auto& [name, value] : line.options) {
        if (name == "--offset")
            options.menuOffset = static_cast<std::uint32_t>(NumberArgument(value, "offset"));
        else if (name == "--boxes")
            options.boxes = true;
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
    // The texts of this file for a layout.
    [[nodiscard]] qm::LayoutTexts Texts() const { return texts_->LayoutTexts(); }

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

int Check(const CommandLine& line)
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

    // Every menu in every language, laid out once.
    std::vector<std::vector<qm::MenuLayout>> layouts(languages.size());
    for (std::size_t l = 0; l < languages.size(); ++l) {
        const qm::LayoutTexts texts = languages[l].Texts();
        for (int n = 0; n < qm::kMenuCount; ++n)
            layouts[l].push_back(qm::LayOutMenu(n, table[static_cast<std::size_t>(n)], texts));
    }

    if (options.boxes) {
        for (std::size_t l = 0; l < languages.size(); ++l) {
            for (const qm::MenuLayout& layout : layouts[l]) {
                for (const qm::DrawnShape& shape : layout.shapes) {
                    const std::string shapeLine = qm::ShapeReportLine(layout.menu, shape, languages[l].Name());
                    if (!shapeLine.empty())
                        PrintLine(shapeLine);
                }
            }
        }
    }

    int problems = 0;
    for (int n = 0; n < qm::kMenuCount; ++n) {
        const qm::MenuScreenRecord& record = table[static_cast<std::size_t>(n)];
        // Each language's issues, then the lines: the title's, then item by item.
        std::vector<std::vector<qm::LayoutIssue>> found;
        for (std::size_t l = 0; l < languages.size(); ++l)
            found.push_back(qm::FindLayoutIssues(layouts[l][static_cast<std::size_t>(n)], languages[l].Name()));
        for (int slot = -1; slot < qm::kItemSlots; ++slot) {
            for (const std::vector<qm::LayoutIssue>& issues : found) {
                for (const qm::LayoutIssue& issue : issues) {
                    if (issue.owner.slot != slot || !qm::IsReportedOnce(issue))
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
    const ToolDescription tool{kProgram, Usage(), {"--offset"}, {"--boxes"}};
    return RunTool(tool, argc, argv, [](const CommandLine& line) { return Check(line); });
}
