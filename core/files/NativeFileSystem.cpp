// The system's file system: what the POSIX and the Windows side do alike,
// over the steps each takes in its own way (FileSystemPosix.cpp,
// FileSystemWin.cpp).

#include "files/NativeFileSystem.h"

#include "files/FileMessages.h"
#include "files/FilePath.h"
#include "files/TemporaryName.h"

#include <string>

namespace qm {

std::unique_ptr<NativeFile> NativeFileSystem::CreateTemporaryNative(const std::string& path, const std::string& model)
{
    if (path.empty())
        throw FileError("No file name given.");
    const std::string folder = FolderPart(path);
    const std::string name = FileNamePart(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (std::unique_ptr<NativeFile> file = CreateNew(JoinPath(folder, TemporaryName(name)), model))
            return file;
    }
    throw SystemError("Cannot create a new file beside " + Quoted(path) + ": ", "file exists");
}

std::unique_ptr<BinaryFile> NativeFileSystem::CreateTemporary(const std::string& path, const std::string& model)
{
    try {
        return CreateTemporaryNative(path, model);
    } catch (const SystemError& error) {
        throw FileError("Cannot create a new file beside " + Quoted(path) + ": " + error.Reason() + ".");
    }
}

void NativeFileSystem::ReplaceFile(const std::string& path, std::string_view content)
{
    CheckReplaceable(*this, path);
    try {
        // Through a symbolic link, the file it leads to is replaced, and the link stays.
        const std::string target = LinkTarget(path);
        // The new file has the marks of the one it replaces from the start:
        // nothing of its content is ever open to more readers than the old one was.
        const bool replaces = Status(target).kind == FileKind::Regular;
        std::unique_ptr<NativeFile> file = CreateTemporaryNative(target, replaces ? target : std::string());
        const std::string temporary = file->Path();
        try {
            file->WriteAt(0, content.data(), content.size());
            file->Sync();
            file->Close();
            MoveOver(temporary, target);
        } catch (...) {
            file.reset();
            RemoveFile(temporary);
            throw;
        }
    } catch (const SystemError& error) {
        throw FileError("Cannot write " + Quoted(path) + ": " + error.Reason() + ".");
    }
}

void NativeFileSystem::RewriteFile(const std::string& path, std::string_view content)
{
    CheckReplaceable(*this, path);
    // Opened as the editor opens the executable: no other program writes it meanwhile.
    std::unique_ptr<NativeFile> file = OpenNative(path, OpenMode::ReadWriteDenyWrite);
    try {
        std::string old(static_cast<std::size_t>(file->Size()), '\0');
        old.resize(file->ReadAt(0, old.data(), old.size()));
        if (content.size() > old.size())
            file->Reserve(content.size());
        try {
            file->WriteAt(0, content.data(), content.size());
            file->SetLength(content.size());
            file->Sync();
        } catch (const SystemError&) {
            // Put the old content back as far as the disk allows.
            try {
                file->WriteAt(0, old.data(), old.size());
                file->SetLength(old.size());
            } catch (const SystemError&) {
                // What could not be put back stays as the failed write left it.
            }
            try {
                file->Sync();
            } catch (const SystemError&) {
                // The error of the write is the one reported.
            }
            throw;
        }
        file->Close();
    } catch (const SystemError& error) {
        throw FileError("Cannot write " + Quoted(path) + ": " + error.Reason() + ".");
    }
}

} // namespace qm
