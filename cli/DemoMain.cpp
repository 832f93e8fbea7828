// quillmark-demo: writes a folder with a stand-in game executable and a GXT
// file, so that the editor can be tried without the game.

#include "DemoData.h"
#include "QuillmarkVersion.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

constexpr const char* kUsage =
    "Usage: quillmark-demo [FOLDER]\n"
    "\n"
    "Writes two demo files into FOLDER (default: ./demo), creating it when needed:\n"
    "  gta-vc.exe  a stand-in for the game executable (4103635 bytes, the size\n"
    "              of Ver. 1.0 Orig) holding an invented menu table at offset\n"
    "              2975600, the editor's default;\n"
    "  demo.gxt    a GXT language file with the texts of that table.\n"
    "Existing demo files are replaced; a gta-vc.exe that is not a demo file is\n"
    "never touched (the tool stops with an error instead).\n"
    "\n"
    "Exit status: 0 written, 1 a file could not be written, 2 wrong arguments.\n";

} // namespace

int main(int argc, char* argv[])
{
    std::string folder = "demo";
    if (argc > 1) {
        const std::string arg = argv[1];
        if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("quillmark-demo %s\n", kQuillmarkVersion);
            return 0;
        }
        if (argc > 2 || arg.empty() || (arg.size() > 1 && arg[0] == '-')) {
            std::fprintf(stderr, "quillmark-demo: wrong arguments.\n%s", kUsage);
            return 2;
        }
        folder = arg;
    }

    try {
        const qm::fixtures::DemoPaths paths = qm::fixtures::WriteDemoFolder(folder);
        std::printf("Demo executable: %s\nDemo GXT file:   %s\n", paths.exePath.c_str(), paths.gxtPath.c_str());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quillmark-demo: %s\n", error.what());
        return 1;
    }
}
