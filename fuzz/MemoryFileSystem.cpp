/*
 * Keeps the bytes of each file in a shared string to which both the map entry and the open handles
 * point. A write through one handle is therefore seen by later opens of the path, and a handle
 * stays usable after its path is renamed, removed or replaced. Renames carry the bytes and the
 * number along, while Put makes both anew. Opening or renaming a missing path throws FileError;
 * Status and ReadAll report it in their results instead.
 */
#include "MemoryFileSystem.h"

#include <algorithm>
#include <cstring>

namespace {

class MemoryFile : public qm::BinaryFile {
public:
    MemoryFile(std::string path, const MemoryFileSystem::Entry& entry, bool writable)
        : path_(std::move(path)), bytes_(entry.bytes), number_(entry.number), writable_(writable)
    {}

    const std::string& Path() const override { return path_; }
    std::uint64_t Size() override { return bytes_->size(); }
    std::size_t ReadAt(std::uint64_t position, void* buffer, std::size_t count) override
    {
        // This must come before the subtraction below, which would wrap for a position past the
        // end. With 10 bytes, a read of 4 at position 8 returns 2.
        if (position >= bytes_->size())
            return 0;
        const std::size_t n = std::min<std::uint64_t>(count, bytes_->size() - position);
        std::memcpy(buffer, bytes_->data() + position, n);
        return n;
    }
    void WriteAt(std::uint64_t position, const void* data, std::size_t count) override
    {
        if (!writable_)
            throw qm::FileError("Cannot write to \"" + path_ + "\": it is open for reading only.");
        // Writing past the end grows the file and fills the gap with zero bytes: 2 bytes at
        // position 6 of a 4-byte file make 8 bytes, with bytes 4 and 5 zero.
        if (position + count > bytes_->size())
            bytes_->resize(static_cast<std::size_t>(position + count), '\0');
        std::memcpy(bytes_->data() + position, data, count);
    }
    void Sync() override {}
    // Built the same way as the id in Status, so an open handle can be compared with what a path
    // now names.
    qm::FileId Identity() override { return qm::FileId{1, number_}; }

private:
    std::string path_;
    std::shared_ptr<std::string> bytes_;
    std::uint64_t number_;
    bool writable_;
};

} // namespace

std::unique_ptr<qm::BinaryFile> MemoryFileSystem::Open(const std::string& path, qm::OpenMode mode)
{
    const auto it = files_.find(path);
    if (it == files_.end())
        throw qm::FileError("Cannot open \"" + path + "\": No such file or directory.");
    return std::make_unique<MemoryFile>(path, it->second, mode == qm::OpenMode::ReadWriteDenyWrite);
}

void MemoryFileSystem::Put(const std::string& path, std::string content)
{
    // A new string is installed rather than the old one overwritten, so handles opened earlier
    // keep the old bytes and their old number.
    files_[path] = Entry{std::make_shared<std::string>(std::move(content)), nextNumber_++};
}

qm::FileStatus MemoryFileSystem::Status(const std::string& path)
{
    qm::FileStatus status;
    const auto it = files_.find(path);
    if (it == files_.end())
        return status;
    status.kind = qm::FileKind::Regular;
    status.id = qm::FileId{1, it->second.number};
    status.size = it->second.bytes->size();
    status.writable = true;
    return status;
}

std::optional<std::string> MemoryFileSystem::ReadAll(const std::string& path)
{
    const auto it = files_.find(path);
    if (it == files_.end())
        return std::nullopt;
    return *it->second.bytes;
}

std::unique_ptr<qm::BinaryFile> MemoryFileSystem::CreateTemporary(const std::string& path)
{
    std::string name = path + ".tmp";
    // Tries "a.tmp", then "a.tmp~", "a.tmp~~" and so on, so that Put below never replaces a file.
    while (files_.count(name) != 0)
        name += "~";
    Put(name, std::string());
    return std::make_unique<MemoryFile>(name, files_.at(name), true);
}

void MemoryFileSystem::RenameNoReplace(const std::string& from, const std::string& to)
{
    const auto it = files_.find(from);
    if (it == files_.end())
        throw qm::FileError("Cannot give \"" + from + "\" the name \"" + to + "\": no such file or directory.");
    // Renaming a file to its own name also ends here, since that name is taken.
    if (files_.count(to) != 0)
        throw qm::FileError("Cannot give \"" + from + "\" the name \"" + to +
                            "\": something of that name is already there.");
    files_[to] = it->second;
    files_.erase(from);
}

void MemoryFileSystem::RenameReplacing(const std::string& from, const std::string& to)
{
    const auto it = files_.find(from);
    if (it == files_.end())
        throw qm::FileError("Cannot give \"" + from + "\" the name \"" + to + "\": no such file or directory.");
    // Copied before the erase, which ends the iterator. Erasing first also lets a file be renamed
    // to its own name without being lost.
    const Entry moved = it->second;
    files_.erase(it);
    files_[to] = moved;
}
