// quillmark-demo: writes a folder with a stand-in game executable and two
// GXT files, so that the editor can be tried without the game.

#include "DemoFolder.h"
#include "ProgramArguments.h"
#include "QuillmarkVersion.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

// Printed to standard output when asked for, and to standard error after wrong arguments, so it
// ends in its own line break.
constexpr const char* kUsage =
    "Usage: quillmark-demo [FOLDER]\n"
    "\n"
    "Writes three demo files into FOLDER (default: ./demo), creating it when needed:\n"
    "  gta-vc.exe   a stand-in for the game executable (4103635 bytes, the size\n"
    "               of Ver. 1.0 Orig) holding an invented menu table at offset\n"
    "               2975600, the editor's default;\n"
    "  demo.gxt     a GXT language file with the English texts of that table;\n"
    "  demo-de.gxt  a second language file with German texts for the same keys,\n"
    "               some of them too long for their place on the screen.\n"
    "Only the tool's own demo files are replaced: a regular file (not a link)\n"
    "named gta-vc.exe with the size and bytes of the demo executable (its menu\n"
    "table may differ: the editor saves there), and a demo.gxt or demo-de.gxt\n"
    "with the size and bytes of that demo GXT file. Anything else under one of\n"
    "these names (another file, a link, a folder, a FIFO, a device) is left as\n"
    "it is, and the tool stops with an error before it writes anything.\n"
    "\n"
    "Options: -h, --help shows this help; --version shows the program's version.\n"
    "\n"
    "Exit status: 0 written, 1 a file could not be written or is not a demo file,\n"
    "2 wrong arguments.\n";

} // namespace

// Sorts out the arguments, then leaves the writing to WriteDemoFolder. Status 2 is returned before
// the disk is touched; status 1 stands for an exception from that call, whose text becomes the
// error message.
int main(int argc, char* argv[])
{
    const std::vector<std::string> args = qm::ProgramArguments(argc, argv);
    std::string folder = "demo";
    // Only the first argument is compared with the options, and before the arguments are counted:
    // "--help x" still shows the help, while "x --help" is refused as two arguments.
    if (!args.empty()) {
        const std::string& arg = args[0];
        if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("quillmark-demo %s\n", kQuillmarkVersion);
            return 0;
        }
        // A leading dash counts as a mistyped option only when more follows it, so "-" alone is
        // taken as a folder name. A folder called "-x" has to be given as "./-x". An empty name is
        // refused here instead of being passed on as a path.
        if (args.size() > 1 || arg.empty() || (arg.size() > 1 && arg[0] == '-')) {
            std::fprintf(stderr, "quillmark-demo: wrong arguments.\n%s", kUsage);
            return 2;
        }
        folder = arg;
    }

    // The paths are printed only once WriteDemoFolder has returned, so standard output names no
    // files when it throws.
    try {
        const qm::demo::DemoPaths paths = qm::demo::WriteDemoFolder(folder);
        std::printf("Demo executable: %s\nDemo GXT file:   %s\nGerman GXT file: %s\n", paths.exePath.c_str(),
                    paths.gxtPath.c_str(), paths.germanGxtPath.c_str());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quillmark-demo: %s\n", error.what());
        return 1;
    }
}
