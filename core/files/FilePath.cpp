// Path helpers for every system: on Windows "\\", "/" and ":" separate the
// parts of a path, elsewhere "/".

#include "files/FilePath.h"

namespace qm {
namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';
bool IsSeparator(char c)
{
    return c == '\\' || c == '/' || c == ':';
}
// A folder that names a root ("C:", "C:\", "\") keeps its last character.
bool EndsInRoot(std::string_view folder)
{
    return folder.size() == 1 || (folder.size() == 2 && folder[1] == ':') || (folder.size() == 3 && folder[1] == ':');
}
#else
constexpr char kSeparator = '/';
bool IsSeparator(char c)
{
    return c == '/';
}
bool EndsInRoot(std::string_view folder)
{
    return folder.size() == 1;
}
#endif

std::size_t LastSeparator(std::string_view path)
{
    for (std::size_t i = path.size(); i > 0; --i) {
        if (IsSeparator(path[i - 1]))
            return i - 1;
    }
    return std::string_view::npos;
}

} // namespace

std::string FileNamePart(std::string_view path)
{
    const std::size_t separator = LastSeparator(path);
    return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::string FolderPart(std::string_view path)
{
    const std::size_t separator = LastSeparator(path);
    if (separator == std::string_view::npos)
        return {};
    std::string_view folder = path.substr(0, separator + 1);
    // Drop the trailing separators, but keep a root such as "/" whole.
    while (folder.size() > 1 && IsSeparator(folder.back()) && !EndsInRoot(folder)) {
#ifdef _WIN32
        if (folder.back() == ':')
            break; // "C:name": the folder is the drive's current folder "C:"
#endif
        folder.remove_suffix(1);
    }
    return std::string(folder);
}

std::string JoinPath(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    if (!path.empty() && !IsSeparator(path.back()))
        path += kSeparator;
    path += name;
    return path;
}

} // namespace qm
