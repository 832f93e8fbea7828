/*
 * Lists the ".gxt" files in the folder of a GXT path and tells which of them that path names.
 * LanguageFilesBeside filters, sorts and caps the folder's names; CurrentLanguage then searches
 * such a list, so the position it returns holds only for the list it was given. Nothing is kept
 * between calls: each listing reads the folder again.
 */
#include "format/LanguageFiles.h"

#include "files/FilePath.h"

#include <algorithm>
#include <cctype>

namespace qm {
namespace {

[[nodiscard]] char Lower(char c)
{
    // std::tolower is undefined for negative values other than EOF, which bytes above 0x7F would
    // be where char is signed.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Name order without regard to ASCII case; names that differ only in case in byte order.
[[nodiscard]] bool NameBefore(const std::string& a, const std::string& b)
{
    const auto lowerLess = [](char x, char y) { return Lower(x) < Lower(y); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), lowerLess))
        return true;
    // Past this test the names differ at most in case, so "A.gxt" goes before "a.gxt" whatever
    // order the folder gave them in.
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), lowerLess))
        return false;
    return a < b;
}

} // namespace

bool IsLanguageFileName(const std::string& name)
{
    static constexpr char kExtension[] = ".gxt";
    constexpr std::size_t length = sizeof kExtension - 1;
    // A bare ".gxt" has nothing in front of the extension and is refused.
    if (name.size() <= length)
        return false;
    for (std::size_t i = 0; i < length; ++i) {
        if (Lower(name[name.size() - length + i]) != kExtension[i])
            return false;
    }
    return true;
}

std::vector<LanguageFile> LanguageFilesBeside(FileSystem& fs, const std::string& gxtPath)
{
    if (gxtPath.empty())
        return {};
    const std::string folder = FolderPart(gxtPath);
    std::vector<std::string> names = fs.FileNamesInFolder(folder);
    names.erase(std::remove_if(names.begin(), names.end(), [](const std::string& n) { return !IsLanguageFileName(n); }),
                names.end());
    std::sort(names.begin(), names.end(), NameBefore);
    // Cutting after the sort keeps the first names in order, not whichever the folder listed
    // first.
    if (names.size() > kMaxLanguageFiles)
        names.resize(kMaxLanguageFiles);

    std::vector<LanguageFile> files;
    files.reserve(names.size());
    for (std::string& name : names) {
        // The path must be built before name is moved from below.
        std::string path = folder.empty() ? name : JoinPath(folder, name);
        files.push_back(LanguageFile{std::move(name), std::move(path)});
    }
    return files;
}

int CurrentLanguage(FileSystem& fs, const std::vector<LanguageFile>& files, const std::string& gxtPath)
{
    if (gxtPath.empty())
        return -1;
    const std::string name = FileNamePart(gxtPath);
    // An exact name wins over the file comparison below. Folders are not compared here, so files
    // should come from the folder of gxtPath.
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i].name == name)
            return static_cast<int>(i);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (SameFile(fs, files[i].path, gxtPath))
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace qm
