#pragma once
// The file an export writes: never one of the files the export is made
// from, under whatever name (a link, another spelling of the path), and
// written whole or not at all, then read back. Every export goes through
// here: File > Save as Text and File > Export Changes in the editor,
// quillmark-export, quillmark-patch create and quillmark-preview.

#include "files/FileSystem.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// A file that an export is made from.
struct ExportSource {
    std::string path;
    // How a message names it: "the open executable", "the GXT file in use".
    std::string name;
    // The identity of the file as it was opened: a target that is this file
    // counts even when path no longer leads to it.
    std::optional<FileId> id;
    // The name itself is taken, whether a file is there or not (the name of a backup copy).
    bool nameTaken = false;
};

// The first of sources that target is; nullptr when it is none of them.
[[nodiscard]] const ExportSource* SourceAt(FileSystem& fs, const std::string& target,
                                           const std::vector<ExportSource>& sources);

// Writes text into target in one step (FileSystem::ReplaceFile: whole or
// not at all), then reads it back. Throws FileError when the write fails or
// the file does not read back what was written; what names the text ("the
// patch") in that message.
void WriteExportFile(FileSystem& fs, const std::string& target, std::string_view text, const std::string& what);

} // namespace qm
