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
    void Put(const std::string& path, std::string content) { files_[path] = std::make_shared<std::string>(std::move(content)); }

    std::unique_ptr<qm::BinaryFile> Open(const std::string& path, qm::OpenMode mode) override;
    bool Exists(const std::string& path) override { return files_.count(path) != 0; }
    std::optional<std::string> ReadAll(const std::string& path) override;
    void ReplaceFile(const std::string& path, std::string_view content) override { Put(path, std::string(content)); }
    bool IsFolderWritable(const std::string&) override { return true; }

private:
    std::map<std::string, std::shared_ptr<std::string>> files_;
};
