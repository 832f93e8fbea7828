#pragma once
// The other languages of the folder of a GXT file, loaded read-only for their
// texts while the menu preview checks them. A redraw asks for them again and
// again, so each stays loaded and is loaded anew only when its file changes
// (another file at its path, or another size); files that appear in the
// folder are added and files that go are dropped.

#include "base/TextKey.h"
#include "files/FileSystem.h"
#include "format/GxtTextTable.h"

#include <memory>
#include <string>
#include <vector>

namespace qm {

class LanguageSet {
public:
    struct Language {
        std::string name; // the file name, "german.gxt"
        std::string path;
        FileStatus status;                   // of the file when it was loaded
        std::unique_ptr<GxtTextTable> table; // its key index; nullptr when it could not be loaded
        std::string problem;                 // why not, as a sentence

        // The text of key as the editor would show it with this file's texts.
        [[nodiscard]] std::string TextOf(const TextKey& key) const;
    };

    explicit LanguageSet(FileSystem& fs);

    // Brings the set up to date with the language files beside gxtPath
    // (LanguageFilesBeside), leaving out the file at shownPath under any
    // spelling. Returns whether a language was added, loaded anew or dropped.
    bool Update(const std::string& gxtPath, const std::string& shownPath);
    // Drops every language and releases its file.
    void Clear();

    // In name order.
    [[nodiscard]] const std::vector<Language>& Languages() const { return languages_; }

private:
    FileSystem& fs_;
    std::vector<Language> languages_;
};

} // namespace qm
