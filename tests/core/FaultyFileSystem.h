#pragma once
// The real file system with switches that make chosen operations fail, or
// show the editor what another program did to the executable, for the paths
// of the editor that real conditions cannot reach reliably (or, on Windows,
// at all: no other program can change the file the editor holds open).

#include "ForwardingFileSystem.h"
#include "files/FileMessages.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class FaultyFileSystem : public qm::fixtures::ForwardingFileSystem {
public:
    // Files opened with Open:
    // Writes throw, as on a full disk.
    bool failWrites = false;
    // Writes change nothing but report success (a lying disk).
    bool dropWrites = false;
    // Sync throws.
    bool failSync = false;
    // Size throws, as when the system cannot tell it.
    bool failSize = false;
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
    // Runs once a new file has been pushed to the disk, as another program might act just then.
    std::function<void()> afterTemporarySync;
    // Runs before RenameNoReplace renames, as another program might act just then.
    std::function<void()> beforeRename;
    // RenameReplacing throws, as when another program holds the target.
    bool failRenameReplacing = false;
    // Runs before RenameReplacing renames, as another program might act just then.
    std::function<void()> beforeRenameReplacing;

    // The writers' lock, as another program may hold it: LockWriters throws
    // at once as the system's would once its wait is over.
    bool lockHeldElsewhere = false;

    // The file opened for writing (the executable), as another program may
    // have left it since it was opened, while the real file stays as it is:
    // What Status says of its path.
    enum class AtPath { TheOpenFile, AnotherFile, Nothing, AFolder, TheOpenFileReadOnly };
    AtPath atPath = AtPath::TheOpenFile;
    // Makes atPath tell of path (the executable that a patch is applied to,
    // which is opened only for reading), as of the file opened for writing.
    void Watch(const std::string& path) { openForWriting_ = path; }
    // Where the file ends, when set: its Size, and the end of its reads.
    std::optional<std::uint64_t> cutTo;
    // Bytes another program wrote into it: its reads deliver them until the
    // editor writes over them.
    void WriteAsAnotherProgram(std::uint64_t position, std::string_view bytes)
    {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            othersBytes_[position + i] = bytes[i];
    }
    // The file's bytes as read through the seam: content with the bytes of
    // another program in their places.
    [[nodiscard]] std::string AsReadThroughTheSeam(std::string content) const
    {
        for (const auto& [position, byte] : othersBytes_) {
            if (position < content.size())
                content[static_cast<std::size_t>(position)] = byte;
        }
        if (cutTo && *cutTo < content.size())
            content.resize(static_cast<std::size_t>(*cutTo));
        return content;
    }

    // The most bytes asked of one ReadAt or WriteAt of any file.
    std::size_t largestTransfer = 0;

    // How often each path was opened.
    std::map<std::string, int> opens;

    std::unique_ptr<qm::BinaryFile> Open(const std::string& path, qm::OpenMode mode) override
    {
        ++opens[path];
        const bool writable = mode == qm::OpenMode::ReadWriteDenyWrite;
        if (writable)
            openForWriting_ = path;
        return std::make_unique<File>(*this, Target().Open(path, mode), writable ? Kind::Writable : Kind::Other);
    }
    qm::FileStatus Status(const std::string& path) override
    {
        qm::FileStatus status = Target().Status(path);
        if (path != openForWriting_ || atPath == AtPath::TheOpenFile)
            return status;
        switch (atPath) {
        case AtPath::TheOpenFile:
            break;
        case AtPath::AnotherFile:
            status.id.file ^= 1; // the same volume, another file
            break;
        case AtPath::Nothing:
            status = qm::FileStatus{};
            break;
        case AtPath::AFolder:
            status.kind = qm::FileKind::Folder;
            status.id.file ^= 1;
            status.size = 0;
            status.writable = false;
            break;
        case AtPath::TheOpenFileReadOnly:
            status.writable = false;
            break;
        }
        return status;
    }
    std::unique_ptr<qm::BinaryFile> CreateTemporary(const std::string& path, const std::string& model) override
    {
        if (failCreateTemporary)
            throw qm::FileError("Cannot create a new file beside \"" + path + "\": permission denied.");
        ++temporaryFiles;
        return std::make_unique<File>(*this, Target().CreateTemporary(path, model), Kind::Temporary);
    }
    std::unique_ptr<qm::WriterLock> LockWriters(const std::string& path, std::chrono::milliseconds wait) override
    {
        if (lockHeldElsewhere)
            throw qm::FileError(qm::WrittenByAnother(path, wait));
        return Target().LockWriters(path, wait);
    }
    void RenameNoReplace(const std::string& from, const std::string& to) override
    {
        if (beforeRename)
            beforeRename();
        Target().RenameNoReplace(from, to);
    }
    void RenameReplacing(const std::string& from, const std::string& to) override
    {
        if (failRenameReplacing)
            throw qm::FileError("Cannot give \"" + from + "\" the name \"" + to + "\": permission denied.");
        if (beforeRenameReplacing)
            beforeRenameReplacing();
        Target().RenameReplacing(from, to);
    }

private:
    // Opened for writing (the executable), opened otherwise, or made with CreateTemporary.
    enum class Kind { Writable, Other, Temporary };

    class File : public qm::fixtures::ForwardingFile {
    public:
        File(FaultyFileSystem& owner, std::unique_ptr<qm::BinaryFile> real, Kind kind)
            : ForwardingFile(std::move(real)),
              owner_(owner),
              temporary_(kind == Kind::Temporary),
              changedByOthers_(kind == Kind::Writable)
        {}
        std::uint64_t Size() override
        {
            if (owner_.failSize && !temporary_)
                throw qm::FileError("Cannot get the size of \"" + Path() + "\": Input/output error.");
            const std::uint64_t size = Inner().Size();
            return changedByOthers_ && owner_.cutTo ? std::min(size, *owner_.cutTo) : size;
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
            if (!changedByOthers_)
                return Inner().ReadAt(position, buffer, count);
            if (owner_.cutTo) {
                const std::uint64_t left = *owner_.cutTo - std::min(position, *owner_.cutTo);
                count = static_cast<std::size_t>(std::min<std::uint64_t>(count, left));
            }
            const std::size_t got = Inner().ReadAt(position, buffer, count);
            auto* bytes = static_cast<char*>(buffer);
            const auto& others = owner_.othersBytes_;
            for (auto at = others.lower_bound(position); at != others.end() && at->first < position + got; ++at)
                bytes[static_cast<std::size_t>(at->first - position)] = at->second;
            return got;
        }
        void WriteAt(std::uint64_t position, const void* data, std::size_t count) override
        {
            owner_.largestTransfer = std::max(owner_.largestTransfer, count);
            if (temporary_ ? owner_.failTemporaryWrites : (++owner_.writeCalls, owner_.failWrites))
                throw qm::FileError("Cannot write to \"" + Path() + "\": No space left on device.");
            if (temporary_ ? owner_.dropTemporaryWrites : owner_.dropWrites)
                return;
            Inner().WriteAt(position, data, count);
            if (changedByOthers_) {
                auto& others = owner_.othersBytes_;
                others.erase(others.lower_bound(position), others.lower_bound(position + count));
            }
        }
        void Sync() override
        {
            if (temporary_ ? owner_.failTemporarySync : owner_.failSync)
                throw qm::FileError("Cannot flush \"" + Path() + "\": Input/output error.");
            Inner().Sync();
            if (temporary_ && owner_.afterTemporarySync)
                owner_.afterTemporarySync();
        }

    private:
        FaultyFileSystem& owner_;
        bool temporary_;
        bool changedByOthers_; // atPath, cutTo and WriteAsAnotherProgram apply
    };

    std::string openForWriting_; // the path last opened for writing
    std::map<std::uint64_t, char> othersBytes_;
};
