#include "DemoFolder.h"

#include "DemoFiles.h"
#include "DemoTable.h"
#include "files/FileMessages.h"
#include "files/FilePath.h"
#include "files/FileSystem.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <vector>

namespace qm::demo {

namespace {

namespace fs = std::filesystem;

// Bytes compared per read.
constexpr std::size_t kBlockSize = std::size_t{64} * 1024;

// A range of file positions, [begin, end).
struct Range {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;

    [[nodiscard]] bool Holds(std::uint64_t position) const { return position >= begin && position < end; }
};

enum class Found { Nothing, DemoFile, SomethingElse };

// Whether the open file holds exactly the bytes of expected, apart from the
// positions in free. Reads block by block and stops at the first difference.
bool HoldsBytes(BinaryFile& file, std::string_view expected, Range free)
{
    if (file.Size() != expected.size())
        return false;
    std::vector<char> block(kBlockSize);
    for (std::uint64_t at = 0; at < expected.size();) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), expected.size() - at));
        if (file.ReadAt(at, block.data(), want) != want)
            return false; // shortened meanwhile
        for (std::size_t i = 0; i < want; ++i) {
            if (block[i] != expected[static_cast<std::size_t>(at) + i] && !free.Holds(at + i))
                return false;
        }
        at += want;
    }
    return true;
}

// What lies at path: nothing, a regular file (not a link) that holds
// expected apart from the positions in free, or something else. The type and
// the size come first, so a FIFO, a device or a file of another size is
// never opened.
Found Inspect(const std::string& path, std::string_view expected, Range free)
{
    const fs::path where = fs::u8path(path);
    std::error_code error;
    const fs::file_status status = fs::symlink_status(where, error);
    if (status.type() == fs::file_type::not_found)
        return Found::Nothing;
    if (error)
        throw std::runtime_error("Cannot look at " + Quoted(path) + ": " + AsSentenceEnd(error.message()) + ".");
    if (status.type() != fs::file_type::regular)
        return Found::SomethingElse;
    const std::uintmax_t size = fs::file_size(where, error);
    if (error)
        throw std::runtime_error("Cannot look at " + Quoted(path) + ": " + AsSentenceEnd(error.message()) + ".");
    if (size != expected.size())
        return Found::SomethingElse;

    // Opening refuses anything but a regular file without waiting, should
    // the path have changed since the look above.
    const std::unique_ptr<BinaryFile> file = FileSystem::Native().Open(path, OpenMode::ReadShared);
    return HoldsBytes(*file, expected, free) ? Found::DemoFile : Found::SomethingElse;
}

// Stops with a message when something other than the demo's own file lies at path.
void RefuseUnlessDemoFile(const std::string& path, std::string_view demoBytes, Range free)
{
    if (Inspect(path, demoBytes, free) == Found::SomethingElse) {
        throw std::runtime_error(Quoted(path) +
                                 " already exists and is not a demo file; it is left as it is. "
                                 "Choose another folder for the demo.");
    }
}

// Replaces the file at path with bytes and checks that it reads back as written.
void WriteChecked(const std::string& path, std::string_view bytes)
{
    FileSystem::Native().ReplaceFile(path, bytes);
    if (Inspect(path, bytes, Range{}) != Found::DemoFile)
        throw std::runtime_error("Cannot write " + Quoted(path) + ": the file does not read back as written.");
}

} // namespace

DemoPaths WriteDemoFolder(const std::string& folder)
{
    DemoPaths paths{JoinPath(folder, kDemoExeName), JoinPath(folder, kDemoGxtName),
                    JoinPath(folder, kDemoGermanGxtName)};

    std::error_code error;
    std::filesystem::create_directories(std::filesystem::u8path(folder), error);
    if (error)
        throw std::runtime_error("Cannot create the folder " + Quoted(folder) + ": " + error.message() + ".");

    const std::string exe = DemoExeBytes();
    const std::string gxt = DemoGxtBytes();
    const std::string germanGxt = DemoGermanGxtBytes();
    // Every check comes before the first write: a refusal leaves the folder as it was.
    RefuseUnlessDemoFile(paths.exePath, exe, Range{kDemoMenuOffset, kDemoMenuOffset + kTableSize});
    RefuseUnlessDemoFile(paths.gxtPath, gxt, Range{});
    RefuseUnlessDemoFile(paths.germanGxtPath, germanGxt, Range{});
    CheckReplaceable(FileSystem::Native(), paths.gxtPath);
    CheckReplaceable(FileSystem::Native(), paths.germanGxtPath);
    CheckReplaceable(FileSystem::Native(), paths.exePath);

    WriteChecked(paths.gxtPath, gxt);
    WriteChecked(paths.germanGxtPath, germanGxt);
    WriteChecked(paths.exePath, exe);
    return paths;
}

} // namespace qm::demo
