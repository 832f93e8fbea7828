#include "ProgramArguments.h"

#ifdef _WIN32
#include "files/WindowsApi.h"

// After the system's API, which it builds on.
#include <shellapi.h>
#endif

namespace qm {
namespace {

// argv after the program's name, as it is.
std::vector<std::string> ArgvArguments(int argc, char* argv[])
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return args;
}

} // namespace

#ifdef _WIN32

std::vector<std::string> ProgramArguments(int argc, char* argv[])
{
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr)
        return ArgvArguments(argc, argv); // out of memory: the 8-bit arguments are better than none
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i)
        args.push_back(Utf8FromWide(wide[i]));
    ::LocalFree(wide);
    return args;
}

#else

std::vector<std::string> ProgramArguments(int argc, char* argv[])
{
    return ArgvArguments(argc, argv);
}

#endif

} // namespace qm
