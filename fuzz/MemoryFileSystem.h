#pragma once
// A file system held in memory: files are byte strings by path. The fuzz
// targets hand their input to the loaders through it, without a disk.

#include "FileSystem.h"

#include <map>
#include <memory>
#include <string>

class MemoryFileSystem : public qm::FileSystem {
public:
    // Creates or replaces the file at path.
    void Put(const std::string& path, std::string content);

    std::unique_ptr<qm::BinaryFile> Open(const std::string& path, qm::OpenMode mode) override;
    bool Exists(const std::string& path) override { return files_.count(path) != 0; }
    qm::FileStatus Status(const std::string& path) override;
    std::optional<std::string> ReadAll(const std::string& path) override;
    void ReplaceFile(const std::string& path, std::string_view content) override { Put(path, std::string(content)); }
    bool IsFolderWritable(const std::string&) override { return true; }
    std::unique_ptr<qm::BinaryFile> CreateTemporary(const std::string& path) override;
    void RenameNoReplace(const std::string& from, const std::string& to) override;
    void RenameReplacing(const std::string& from, const std::string& to) override;
    std::string LinkTarget(const std::string& path) override { return path; }
    void RemoveFile(const std::string& path) override { files_.erase(path); }

    // A file: its bytes and a number no other file has had.
    struct Entry {
        std::shared_ptr<std::string> bytes;
        std::uint64_t number = 0;
    };

private:
    std::map<std::string, Entry> files_;
    std::uint64_t nextNumber_ = 1;
};
