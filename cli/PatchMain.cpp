// quillmark-patch: makes a menu patch from two versions of the game
// executable, applies one to another copy of it field by field (or undoes
// it), and shows what one changes.

#include "ExportTexts.h"
#include "ToolCommandLine.h"
#include "base/Windows1252Utf8.h"
#include "executable/ExecutableBackup.h"
#include "executable/ExecutableLock.h"
#include "executable/ExecutableTable.h"
#include "executable/OffsetCheck.h"
#include "export/ExportTarget.h"
#include "files/FileMessages.h"
#include "files/FileSystem.h"
#include "format/MenuFormat.h"
#include "patches/MenuPatch.h"
#include "patches/MenuPatchReader.h"
#include "patches/MenuPatchWriter.h"
#include "patches/PatchApply.h"
#include "patches/PatchCreate.h"
#include "patches/PatchMerge.h"
#include "patches/PatchReport.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace qm::cli;

// Used both for the tool description that main hands to RunTool and as the prefix of the warnings
// on standard error.
constexpr const char* kProgram = "quillmark-patch";

// A conflict, or an executable that is not the one the patch was made for.
constexpr int kMismatch = 3;

// The offsets, file sizes and exit codes in this text are written out by hand. A change to the
// known versions, the default offset or a failure code has to be repeated here.
constexpr const char* kUsage =
    "Usage: quillmark-patch create [--offset N] [--gxt FILE] ORIGINAL MODIFIED OUTPUT.qmpatch\n"
    "       quillmark-patch apply [--check] [--reverse] [--offset N] EXE PATCH\n"
    "       quillmark-patch show [--gxt FILE] PATCH\n"
    "\n"
    "Shares changed menus of the game executable as a menu patch: a text file\n"
    "(.qmpatch) that holds each changed record of the menu table as it was\n"
    "before and after, and that applies to another copy of the executable\n"
    "field by field.\n"
    "\n"
    "  create  compares the menu tables of ORIGINAL and MODIFIED, two versions\n"
    "          of one executable of the same size (the backup copy gta-vc.exe.bak\n"
    "          and the edited gta-vc.exe, say), and writes the records that\n"
    "          differ to OUTPUT, with a comment line for each changed field.\n"
    "          When nothing differs it says so and writes no file. OUTPUT is\n"
    "          replaced only once complete, and may not be one of the inputs,\n"
    "          the GXT file or the backup copy of an input.\n"
    "  apply   puts PATCH into EXE. A field that the patch changes must hold\n"
    "          the patch's value before (it then gets the value after) or\n"
    "          already its value after; any other value is a conflict, and then\n"
    "          nothing is written and every conflict is listed. EXE must have\n"
    "          the size the patch was made for. The patched EXE is written as a\n"
    "          complete copy beside it and then renamed over it; before that, a\n"
    "          backup copy EXE.bak is made when there is none (an existing one\n"
    "          is never replaced). A second apply to EXE at the same time waits\n"
    "          for the first and is checked against what it wrote.\n"
    "  show    lists the changes of PATCH, one line per field.\n"
    "\n"
    "Options:\n"
    "  --offset N   create: the file offset of menu 0 (default 2975600).\n"
    "               apply: take the table at N instead of where the patch\n"
    "               says, in an EXE of any size that holds it: for a patch\n"
    "               made for another version of the executable. The fields\n"
    "               are checked all the same.\n"
    "               Decimal, or hexadecimal after $, x, X, 0x or 0X. Known\n"
    "               offsets: 2975600 (Ver. 1.0 Orig, 4103635 bytes),\n"
    "               2975088 (Ver. 1.0 Crack, 3088896 bytes),\n"
    "               2975560 (Ver. 1.1 Orig, 4517331 bytes).\n"
    "  --gxt FILE   create, show: the GXT language file whose texts the lines\n"
    "               give beside the keys.\n"
    "  --check      apply: list what would change and any conflict, and write\n"
    "               nothing.\n"
    "  --reverse    apply: undo the patch (its before and after swapped).\n"
    "  -h, --help   show this help and exit.\n"
    "  --version    show the program's name and version and exit.\n"
    "\n"
    "Exit status:\n"
    "  0  done, or nothing to do (no differences, or the patch already\n"
    "     applied);\n"
    "  1  a file error: a file is missing or cannot be read or written;\n"
    "  2  a usage error, or a PATCH that is malformed or larger than 1 MiB;\n"
    "  3  a conflict, or the wrong executable: EXE is not of the size the\n"
    "     patch was made for, ORIGINAL and MODIFIED differ in size, or the\n"
    "     table does not lie inside the file.\n"
    "\n"
    "Examples:\n"
    "  quillmark-patch create gta-vc.exe.bak gta-vc.exe my-menus.qmpatch\n"
    "  quillmark-patch apply --check other/gta-vc.exe my-menus.qmpatch\n"
    "  quillmark-patch apply other/gta-vc.exe my-menus.qmpatch\n"
    "  quillmark-patch apply --reverse other/gta-vc.exe my-menus.qmpatch\n";

// The checked command line. TakeOptions fills it, and Create, Apply and Show then index files
// without testing its size again.
struct Options {
    std::string command;
    std::vector<std::string> files; // the operands after the command
    // Unset is a case of its own: create falls back to the default offset, while apply hands the
    // empty value on so that the patch's own table offset counts.
    std::optional<std::uint32_t> offset;
    std::optional<std::string> gxtPath;
    bool check = false;
    bool reverse = false;
};

// Turns the raw operands and options into Options, or throws UsageError before any file is
// touched. The command is settled first, because both the permitted options and the number of
// operands depend on it.
[[nodiscard]] Options TakeOptions(const CommandLine& line)
{
    if (line.operands.empty())
        throw UsageError{"no command given: create, apply or show."};
    Options options;
    options.command = line.operands.front();
    // The first operand is the command, so files starts at the second. The test for an empty list
    // above makes front() and begin() + 1 valid.
    options.files.assign(line.operands.begin() + 1, line.operands.end());
    const bool create = options.command == "create";
    const bool apply = options.command == "apply";
    const bool show = options.command == "show";
    if (!create && !apply && !show)
        throw UsageError{"unknown command '" + options.command + "': use create, apply or show."};

    for (const auto& [name, value] : line.options) {
        // Which command takes which option: --offset goes with create and apply, --gxt with create
        // and show, and the remaining two, --check and --reverse, with apply alone. For "show
        // --offset 5" the first test yields !show, which is false, and the option is refused.
        const bool fits = name == "--offset" ? !show : name == "--gxt" ? !apply : apply;
        if (!fits)
            throw UsageError{"the option " + name + " does not go with " + options.command + "."};
        if (name == "--offset")
            options.offset = static_cast<std::uint32_t>(NumberArgument(value, "offset"));
        else if (name == "--gxt")
            options.gxtPath = GxtArgument(value);
        else if (name == "--check")
            options.check = true;
        else
            options.reverse = true;
    }

    // The order here is the order in which the commands read files: files[0] is ORIGINAL, EXE or
    // PATCH. The length of the list is also the exact number of operands required.
    const std::vector<const char*> names = create  ? std::vector<const char*>{"ORIGINAL", "MODIFIED", "OUTPUT"}
                                           : apply ? std::vector<const char*>{"EXE", "PATCH"}
                                                   : std::vector<const char*>{"PATCH"};
    // The count of files given is the index of the first one missing: "create a b" has two, so
    // names[2] gives "create needs OUTPUT."
    if (options.files.size() < names.size())
        throw UsageError{options.command + " needs " + std::string(names[options.files.size()]) + "."};
    // Here files[names.size()] is the first surplus operand: "apply a b c" reports that 'c'
    // follows PATCH.
    if (options.files.size() > names.size())
        throw UsageError{"too many arguments: '" + options.files[names.size()] + "' follows " + names.back() + "."};
    // Both lists have the same length from here on, so one index serves for the operand and its
    // name.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (options.files[i].empty())
            throw UsageError{std::string("the file name of ") + names[i] + " is empty."};
        if (options.files[i] == "-")
            throw UsageError{std::string(names[i]) + " must be a file; standard input and output are not taken."};
    }
    return options;
}

// The text is passed as an argument and not as the format, so a percent sign in a file name is
// printed as it stands.
void Print(const std::string& line)
{
    std::printf("%s\n", line.c_str());
}

// Lines in the editor's Windows-1252 as UTF-8, on standard output or standard error.
void PrintLines(std::FILE* stream, const std::vector<std::string>& windows1252)
{
    for (const std::string& line : windows1252)
        std::fprintf(stream, "%s\n", qm::Utf8FromWindows1252(line).c_str());
}

// The warnings of OffsetWarning, a paragraph a line.
void PrintWarning(const std::string& about, const std::string& warning)
{
    std::string rest = warning;
    // Each round prints up to the next blank line and drops the four characters of the separator.
    // "A\r\n\r\nB" gives two warnings, A and B. Without a separator the whole rest is printed and
    // the loop ends, and an empty warning prints nothing.
    while (!rest.empty()) {
        const std::size_t end = rest.find("\r\n\r\n");
        std::fprintf(stderr, "%s: warning: %s%s\n", kProgram, about.c_str(), rest.substr(0, end).c_str());
        rest = end == std::string::npos ? std::string() : rest.substr(end + 4);
    }
}

void FlushStandardOutput()
{
    // The results of the printf calls are not looked at, so this is where a failed write shows.
    // fflush reports what fails now, ferror what failed earlier. Each command calls it before it
    // returns success, so lost output does not end with exit status 0.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        throw qm::FileError("Cannot write to standard output.");
}

// The texts for the lines: those of the GXT file given, or none.
class PatchTexts {
public:
    // With a path given, construction throws qm::FileError when the GXT file cannot be used.
    // Without one the table stays unloaded and the lookups find no text.
    explicit PatchTexts(const std::optional<std::string>& gxtPath) : texts_(qm::FileSystem::Native())
    {
        if (gxtPath)
            texts_.Load(*gxtPath);
    }
    [[nodiscard]] qm::KeyText TextOf() const
    {
        // The function returned holds a pointer to this object, so it must not outlive it. The
        // callers pass it straight into a call while their PatchTexts is still in scope.
        return [this](const qm::TextKey& key) { return texts_.FoundText(key); };
    }

private:
    ExportTexts texts_;
};

// Turns a malformed patch into a ToolFailure with the usage status, 2 in the help. Other errors,
// such as a file that cannot be opened, pass through unchanged.
[[nodiscard]] qm::MenuPatch ReadPatch(qm::FileSystem& fs, const std::string& path)
{
    try {
        return qm::ReadMenuPatch(fs, path);
    } catch (const qm::PatchFormatError& error) {
        throw ToolFailure{kUsageFailure, qm::Quoted(path) + " is not a menu patch that can be used: " + error.what()};
    }
}

// Compares the two executables and writes the patch. The steps go from refusing a bad output name,
// through loading texts and comparing, to the one write at the end, so a failure in an earlier
// step leaves OUTPUT as it was.
[[nodiscard]] int Create(const Options& options)
{
    qm::FileSystem& fs = qm::FileSystem::Native();
    const std::string& original = options.files[0];
    const std::string& modified = options.files[1];
    const std::string& output = options.files[2];
    // Every file that OUTPUT must not replace, each with the words that describe it in the
    // refusal.
    std::vector<qm::ExportSource> inputs = {
        {original, "the executable itself", std::nullopt, false},
        {modified, "the executable itself", std::nullopt, false},
    };
    if (options.gxtPath)
        inputs.push_back({*options.gxtPath, "the GXT file itself", std::nullopt, false});
    // The backup names are refused too, whether or not such copies are there yet. For gta-vc.exe
    // as MODIFIED this keeps the patch from being written to gta-vc.exe.bak, a name that a later
    // apply would take for an existing backup.
    for (const std::string& input : {original, modified})
        inputs.push_back({qm::BackupPath(input), "the name of the backup copy of '" + input + "'", std::nullopt, true});
    RefuseOutputOverInputs(fs, output, inputs);

    const PatchTexts texts(options.gxtPath);
    qm::CreatedPatch created;
    try {
        // The same offset is used for both files, which is why they have to be versions of one
        // executable.
        created = qm::CreatePatchFromFiles(fs, original, modified, options.offset.value_or(qm::kDefaultMenuOffset));
    } catch (const qm::WrongExecutableError& error) {
        throw ToolFailure{kMismatch, error.what()};
    }
    PrintWarning(qm::Quoted(original) + ": ", created.originalWarning);
    // Two versions of one executable often draw the same warning. It is then printed once, under
    // the name of ORIGINAL.
    if (created.modifiedWarning != created.originalWarning)
        PrintWarning(qm::Quoted(modified) + ": ", created.modifiedWarning);

    const qm::MenuPatch& patch = created.patch;
    // No blocks means no record differs. This returns before the write, so an OUTPUT that exists
    // already is left alone, and the result still counts as success.
    if (patch.blocks.empty()) {
        Print(qm::Quoted(original) + " and " + qm::Quoted(modified) +
              " hold the same menu table; no patch was written.");
        FlushStandardOutput();
        return kSuccess;
    }
    // The write comes before the message, so "Wrote" is printed only for a patch that is in place.
    // If standard output then fails, the command ends in an error although the file was written.
    qm::WriteExportFile(fs, output, qm::MenuPatchText(patch, texts.TextOf()), "the patch");
    // The first number counts changed fields, the second the blocks that hold them.
    Print("Wrote " + qm::Quoted(output) + ": " +
          qm::CountOfChanges(qm::PatchChanges(patch).size(), patch.blocks.size()) + ".");
    FlushStandardOutput();
    return kSuccess;
}

// What keeps EXE from being the file the patch was made for, with a way out where there is one.
[[nodiscard]] ToolFailure WrongExecutable(const qm::WrongExecutableError& error, const std::string& exePath,
                                          bool offsetGiven)
{
    std::string message = error.what();
    const qm::FileStatus status = qm::FileSystem::Native().Status(exePath);
    for (const qm::ExecutableVersion& version : qm::KnownVersions()) {
        // The way out is offered only when the user gave no offset, since otherwise the advice has
        // been followed already. Size alone picks the version, hence the "If it is": a file of
        // 3088896 bytes gets the hint --offset 2975088. The status is read anew here, and a path
        // that is no regular file gets no hint.
        if (!offsetGiven && status.kind == qm::FileKind::Regular && status.size == version.fileSize)
            message += " If it is " + std::string(version.name) + ", --offset " + std::to_string(version.menuOffset) +
                       " applies the patch to its table, with every field checked all the same.";
    }
    return ToolFailure{kMismatch, message + " Nothing was written."};
}

// Checks the patch against the executable and writes only when there is no conflict, something is
// left to change and --check is absent. Each other outcome leaves the function before
// ApplyCheckedPatch.
[[nodiscard]] int Apply(const Options& options)
{
    qm::FileSystem& fs = qm::FileSystem::Native();
    const std::string& exePath = options.files[0];
    // The patch is read before the lock is taken, so a malformed one fails without making another
    // writer wait.
    qm::MenuPatch patch = ReadPatch(fs, options.files[1]);
    // Swapping before and after here lets the rest of the function treat an undo as an ordinary
    // patch, with the same conflict rules. Only the wording in what differs.
    if (options.reverse)
        patch = qm::ReversedPatch(patch);

    // A writer holds the lock from before its check to after its read-back:
    // a second apply at the same time waits for the first, and is then
    // checked against what the first wrote.
    std::unique_ptr<qm::WriterLock> lock;
    // With --check the pointer stays null, as nothing is written. The lock has to be taken before
    // CheckPatch: otherwise another apply could change the fields between the check and the write.
    if (!options.check)
        lock = qm::LockExecutable(fs, exePath);
    qm::PatchCheck check;
    try {
        check = qm::CheckPatch(fs, exePath, patch, options.offset);
    } catch (const qm::WrongExecutableError& error) {
        throw WrongExecutable(error, exePath, options.offset.has_value());
    }
    // Only one executable is involved, so the warning needs no file name in front.
    PrintWarning("", check.warning);

    const qm::PatchMerge& merge = check.merge;
    const qm::PatchReport report = qm::ReportPatch(merge);
    const std::string what = options.reverse ? "The reversed patch" : "The patch";

    // Conflicts are tested first, so a patch that fits only in part is never reported as applied
    // and never written in part.
    if (merge.HasConflicts()) {
        if (options.check)
            PrintLines(stdout, report.changes);
        // The changes go out before the failure is thrown, so that they do not stay in the buffer
        // while the conflicts are reported on standard error.
        FlushStandardOutput();
        std::string message = qm::ConflictSentence(what, exePath, report);
        for (const std::string& line : report.conflicts)
            message += "\n" + qm::Utf8FromWindows1252(line);
        throw ToolFailure{kMismatch, message};
    }
    // Nothing is left to write, so no backup is made either. The same answer is given with and
    // without --check, and applying a patch twice ends in success both times.
    if (merge.AlreadyApplied()) {
        Print(qm::AlreadyAppliedSentence(what, exePath));
        FlushStandardOutput();
        return kSuccess;
    }
    if (options.check) {
        PrintLines(stdout, report.changes);
        Print(qm::AppliesSentence(what, exePath, report) + "; nothing was written (--check).");
        FlushStandardOutput();
        return kSuccess;
    }

    // The lock is not null here, because the --check case has returned above. The check passed in
    // is the one made under this same lock, so the fields it judged are still those in the file.
    const qm::ApplyResult result = qm::ApplyCheckedPatch(fs, *lock, check);
    PrintLines(stdout, report.changes);
    const std::string backup = qm::Quoted(qm::BackupPath(exePath));
    // Any outcome but Made is worded as a backup that was there before and was kept. The sentence
    // is printed only after the write has succeeded, as a failure leaves by an exception.
    Print(what + " is applied to " + qm::Quoted(exePath) + ": " + report.count + report.already + ". " +
          (result.backup == qm::BackupOutcome::Made ? "Its backup copy " + backup + " was made first."
                                                    : "Its backup copy " + backup + " was kept as it was."));
    FlushStandardOutput();
    return kSuccess;
}

// Reads only the patch and, if given, the GXT file. The size and offset it names come from the
// patch itself, so no executable is needed.
[[nodiscard]] int Show(const Options& options)
{
    qm::FileSystem& fs = qm::FileSystem::Native();
    const qm::MenuPatch patch = ReadPatch(fs, options.files[0]);
    const PatchTexts texts(options.gxtPath);
    Print("A patch for " + qm::MadeFor(patch.executableSize) + ", with its menu table at offset " +
          std::to_string(patch.tableOffset) + ": " +
          qm::CountOfChanges(qm::PatchChanges(patch).size(), patch.blocks.size()) + ".");
    // A block can give several lines, one for each changed field, and they are converted to UTF-8
    // on the way out.
    for (const qm::PatchBlock& block : patch.blocks)
        PrintLines(stdout, qm::DescribeBlock(block, texts.TextOf()));
    FlushStandardOutput();
    return kSuccess;
}

[[nodiscard]] int RunPatch(const CommandLine& line)
{
    const Options options = TakeOptions(line);
    if (options.command == "create")
        return Create(options);
    if (options.command == "apply")
        return Apply(options);
    // TakeOptions lets through no command but create, apply and show, so what remains here is
    // show.
    return Show(options);
}

} // namespace

int main(int argc, char* argv[])
{
    // The first list holds the options that take a value, the second the plain switches. A new
    // option must be added here and also be handled in TakeOptions, whose last branch takes any
    // other name for --reverse.
    const ToolDescription tool{kProgram, kUsage, {"--offset", "--gxt"}, {"--check", "--reverse"}};
    return RunTool(tool, argc, argv, RunPatch);
}
