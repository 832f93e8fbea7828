#pragma once
// The real file system with switches that make chosen operations fail, for
// the paths of the editor that real conditions cannot reach reliably.

#include "ForwardingFileSystem.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

class FaultyFileSystem : public qm::fixtures::ForwardingFileSystem {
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
        return std::make_unique<File>(*this, Target().Open(path, mode), false);
    }
    std::unique_ptr<qm::BinaryFile> CreateTemporary(const std::string& path) override
    {
        if (failCreateTemporary)
            throw qm::FileError("Cannot create a new file beside \"" + path + "\": permission denied.");
        ++temporaryFiles;
        return std::make_unique<File>(*this, Target().CreateTemporary(path), true);
    }
    void RenameNoReplace(const std::string& from, const std::string& to) override
    {
        if (beforeRename)
            beforeRename();
        Target().RenameNoReplace(from, to);
    }

private:
    class File : public qm::fixtures::ForwardingFile {
    public:
        File(FaultyFileSystem& owner, std::unique_ptr<qm::BinaryFile> real, bool temporary)
            : ForwardingFile(std::move(real))
            , owner_(owner)
            , temporary_(temporary)
        {
        }
        std::size_t ReadAt(std::uint64_t position, void* buffer, std::size_t count) override
        {
            owner_.largestTransfer = std::max(owner_.largestTransfer, count);
            if (temporary_)
                return Inner().ReadAt(position, buffer, count);
            if (owner_.readsBeforeEof == 0)
                return 0;
            if (owner_.readsBeforeEof > 0)
                --owner_.readsBeforeEof;
            return Inner().ReadAt(position, buffer, count);
        }
        void WriteAt(std::uint64_t position, const void* data, std::size_t count) override
        {
            owner_.largestTransfer = std::max(owner_.largestTransfer, count);
            if (temporary_ ? owner_.failTemporaryWrites : (++owner_.writeCalls, owner_.failWrites))
                throw qm::FileError("Cannot write to \"" + Path() + "\": No space left on device.");
            if (temporary_ ? owner_.dropTemporaryWrites : owner_.dropWrites)
                return;
            Inner().WriteAt(position, data, count);
        }
        void Sync() override
        {
            if (temporary_ ? owner_.failTemporarySync : owner_.failSync)
                throw qm::FileError("Cannot flush \"" + Path() + "\": Input/output error.");
            Inner().Sync();
        }

    private:
        FaultyFileSystem& owner_;
        bool temporary_;
    };
};
