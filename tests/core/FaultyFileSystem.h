#pragma once
// The real file system with switches that make chosen operations fail, for
// the paths of the editor that real conditions cannot reach reliably.

#include "FileSystem.h"

#include <memory>
#include <string>

class FaultyFileSystem : public qm::FileSystem {
public:
    // Writes to open files throw, as on a full disk.
    bool failWrites = false;
    // Writes to open files change nothing but report success (a lying disk).
    bool dropWrites = false;
    // Sync throws.
    bool failSync = false;
    // Number of ReadAt calls that still succeed before every read delivers nothing; -1: never.
    int readsBeforeEof = -1;
    int writeCalls = 0;

    std::unique_ptr<qm::BinaryFile> Open(const std::string& path, qm::OpenMode mode) override
    {
        return std::make_unique<File>(*this, real_.Open(path, mode));
    }
    bool Exists(const std::string& path) override { return real_.Exists(path); }
    std::optional<std::string> ReadAll(const std::string& path) override { return real_.ReadAll(path); }
    void ReplaceFile(const std::string& path, std::string_view content) override
    {
        real_.ReplaceFile(path, content);
    }
    bool IsFolderWritable(const std::string& folder) override { return real_.IsFolderWritable(folder); }

private:
    class File : public qm::BinaryFile {
    public:
        File(FaultyFileSystem& owner, std::unique_ptr<qm::BinaryFile> real)
            : owner_(owner)
            , real_(std::move(real))
        {
        }
        const std::string& Path() const override { return real_->Path(); }
        std::uint64_t Size() override { return real_->Size(); }
        std::size_t ReadAt(std::uint64_t position, void* buffer, std::size_t count) override
        {
            if (owner_.readsBeforeEof == 0)
                return 0;
            if (owner_.readsBeforeEof > 0)
                --owner_.readsBeforeEof;
            return real_->ReadAt(position, buffer, count);
        }
        void WriteAt(std::uint64_t position, const void* data, std::size_t count) override
        {
            ++owner_.writeCalls;
            if (owner_.failWrites)
                throw qm::FileError("Cannot write to \"" + Path() + "\": No space left on device.");
            if (owner_.dropWrites)
                return;
            real_->WriteAt(position, data, count);
        }
        void Sync() override
        {
            if (owner_.failSync)
                throw qm::FileError("Cannot flush \"" + Path() + "\": Input/output error.");
            real_->Sync();
        }

    private:
        FaultyFileSystem& owner_;
        std::unique_ptr<qm::BinaryFile> real_;
    };

    qm::FileSystem& real_ = qm::FileSystem::Native();
};
