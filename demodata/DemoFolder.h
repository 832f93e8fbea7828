#pragma once
// Writes the demo files into a folder, replacing only the demo's own files.
//
// A file at a demo file's path is the demo's own when it is a regular file,
// not a symbolic link, and
//   gta-vc.exe: has the demo executable's size and its bytes everywhere
//               outside the menu table (the editor may have changed the table);
//   demo.gxt, demo-de.gxt: has the size and bytes of that demo GXT file.
// Anything else there (another file, a link, a folder, a FIFO, a device) is
// left as it is. The type and size are checked before a byte is read.

#include <string>

namespace qm::demo {

struct DemoPaths {
    std::string exePath;
    std::string gxtPath;
    std::string germanGxtPath; // the second language
};

// Writes the demo files into folder, creating it when needed, and reads
// them back. Throws std::runtime_error with a message for the user when the
// folder cannot be created, when a file at one of the paths is not the
// demo's own (then nothing is written), or when a file cannot be written.
DemoPaths WriteDemoFolder(const std::string& folder);

} // namespace qm::demo
