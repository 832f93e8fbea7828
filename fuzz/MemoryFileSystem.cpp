#include "MemoryFileSystem.h"

#include <algorithm>
#include <cstring>

namespace {

class MemoryFile : public qm::BinaryFile {
public:
    MemoryFile(std::string path, std::shared_ptr<std::string> bytes, bool writable)
        : path_(std::move(path))
        , bytes_(std::move(bytes))
        , writable_(writable)
    {
    }

    const std::string& Path() const override { return path_; }
    std::uint64_t Size() override { return bytes_->size(); }
    std::size_t ReadAt(std::uint64_t position, void* buffer, std::size_t count) override
    {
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
        if (position + count > bytes_->size())
            bytes_->resize(static_cast<std::size_t>(position + count), '\0');
        std::memcpy(bytes_->data() + position, data, count);
    }
    void Sync() override {}

private:
    std::string path_;
    std::shared_ptr<std::string> bytes_;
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

std::optional<std::string> MemoryFileSystem::ReadAll(const std::string& path)
{
    const auto it = files_.find(path);
    if (it == files_.end())
        return std::nullopt;
    return *it->second;
}
