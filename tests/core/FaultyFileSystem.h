#pragma once
// The real file system with switches that make chosen operations fail, for
// the paths of the editor that real conditions cannot reach reliably.

#include "FileSystem.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

class FaultyFileSystem : public qm::FileSystem {
public:
    // Files opened with Open:
    // Writes throw, as on a full disk.
    bool failWrites = false;
    // Writes change nothing but report success (a lying disk).
    bool dropWrites = false;
    // Sync throws.
    bool failSync = false;
    // Number of ReadAt calls that still succeed before every read delivers nothing; -1: never.
    int readsBeforeEof = -1;
    int writeCalls = 0;

    // New files made with CreateTemporary (the backup copy):
    // CreateTemporary throws, as in a folder that takes no new file.
    bool failCreateTemporary = false;
    bool failTemporaryWrites = false;
    bool dropTemporaryWrites = false;
    bool failTemporarySync = false;
    int temporaryFiles = 0; // made so far
    // Runs before RenameNoReplace renames, as another program might act just then.
    std::function<void()> beforeRename;

    // The most bytes asked of one ReadAt or WriteAt of any file.
    std::size_t largestTransfer = 0;

    std::unique_ptr<qm::BinaryFile> Open(const std::string& path, qm::OpenMode mode) override
    {
        return std::make_unique<File>(*this, real_.Open(path, mode), false);
    }
    bool Exists(const std::string& path) override { return real_.Exists(path); }
    qm::FileStatus Status(const std::string& path) override { return real_.Status(path); }
    std::optional<std::string> ReadAll(const std::string& path) override { return real_.ReadAll(path); }
    void ReplaceFile(const std::string& path, std::string_view content) override
    {
        real_.ReplaceFile(path, content);
    }
    bool IsFolderWritable(const std::string& folder) override { return real_.IsFolderWritable(folder); }
    std::unique_ptr<qm::BinaryFile> CreateTemporary(const std::string& path) override
    {
        if (failCreateTemporary)
            throw qm::FileError("Cannot create a new file beside \"" + path + "\": permission denied.");
        ++temporaryFiles;
        return std::make_unique<File>(*this, real_.CreateTemporary(path), true);
    }
    void RenameNoReplace(const std::string& from, const std::string& to) override
    {
        if (beforeRename)
            beforeRename();
        real_.RenameNoReplace(from, to);
    }
    void RemoveFile(const std::string& path) override { real_.RemoveFile(path); }

private:
    class File : public qm::BinaryFile {
    public:
        File(FaultyFileSystem& owner, std::unique_ptr<qm::BinaryFile> real, bool temporary)
            : owner_(owner)
            , real_(std::move(real))
            , temporary_(temporary)
        {
        }
        const std::string& Path() const override { return real_->Path(); }
        std::uint64_t Size() override { return real_->Size(); }
        std::size_t ReadAt(std::uint64_t position, void* buffer, std::size_t count) override
        {
            owner_.largestTransfer = std::max(owner_.largestTransfer, count);
            if (temporary_)
                return real_->ReadAt(position, buffer, count);
            if (owner_.readsBeforeEof == 0)
                return 0;
            if (owner_.readsBeforeEof > 0)
                --owner_.readsBeforeEof;
            return real_->ReadAt(position, buffer, count);
        }
        void WriteAt(std::uint64_t position, const void* data, std::size_t count) override
        {
            owner_.largestTransfer = std::max(owner_.largestTransfer, count);
            if (temporary_ ? owner_.failTemporaryWrites : (++owner_.writeCalls, owner_.failWrites))
                throw qm::FileError("Cannot write to \"" + Path() + "\": No space left on device.");
            if (temporary_ ? owner_.dropTemporaryWrites : owner_.dropWrites)
                return;
            real_->WriteAt(position, data, count);
        }
        void Sync() override
        {
            if (temporary_ ? owner_.failTemporarySync : owner_.failSync)
                throw qm::FileError("Cannot flush \"" + Path() + "\": Input/output error.");
            real_->Sync();
        }
        qm::FileId Identity() override { return real_->Identity(); }

    private:
        FaultyFileSystem& owner_;
        std::unique_ptr<qm::BinaryFile> real_;
        bool temporary_;
    };

    qm::FileSystem& real_ = qm::FileSystem::Native();
};
