#pragma once
// Small checks of the file tests: what a folder holds, and the text of the
// FileError that a piece of code throws.

#include "files/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

// The names of the entries in folder (UTF-8).
inline std::set<std::string> FolderEntries(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::u8path(folder)))
        names.insert(entry.path().filename().u8string());
    return names;
}

// Runs body and returns the FileError's text; fails the test when nothing is thrown.
template <typename Body>
std::string ErrorOf(Body&& body)
{
    try {
        body();
    } catch (const qm::FileError& error) {
        return error.what();
    }
    ADD_FAILURE() << "no FileError thrown";
    return {};
}
