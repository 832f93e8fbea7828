#pragma once
// The command-line arguments of a tool as UTF-8 text, the encoding the file
// access takes paths in.

#include <string>
#include <vector>

namespace qm {

// The arguments after the program's name. On Windows they come from the
// wide command line, as argv holds them in the system's 8-bit code page,
// which cannot spell every file name; elsewhere they are argv as it is.
[[nodiscard]] std::vector<std::string> ProgramArguments(int argc, char* argv[]);

} // namespace qm
