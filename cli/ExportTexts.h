#pragma once
// The texts that the command-line export shows for the keys of the table.

#include "base/TextKey.h"
#include "files/FileSystem.h"
#include "format/GxtTextTable.h"
#include "layout/LayoutTexts.h"

#include <string>

// Texts come from the GXT file while it gave a key index and a file is still
// at its path at each lookup, exactly as in the editor; otherwise every key
// shows its bracketed name.
class ExportTexts {
public:
    explicit ExportTexts(qm::FileSystem& fs);

    // Loads the key index of the GXT file at path. Throws qm::FileError when
    // the file cannot be opened (the reason after noTextLead, which names
    // where the file was given) or is no GXT file.
    void Load(const std::string& path, const std::string& noTextLead = "Cannot use the GXT file given with --gxt. ");

    [[nodiscard]] std::string TextOf(const qm::TextKey& key) const;
    // The text the GXT file has for key, or nothing when it has none (or no
    // file was loaded): for lines that name the key anyway.
    [[nodiscard]] std::string FoundText(const qm::TextKey& key) const;
    // The texts for a menu's layout: nothing for a key the GXT file lacks;
    // without a file every key its bracketed name. Ready is tested now, once.
    [[nodiscard]] qm::LayoutTexts LayoutTexts() const;
    // The file's name, "american.gxt"; empty without one.
    [[nodiscard]] std::string FileName() const;

private:
    qm::GxtTextTable table_;
    std::string path_;
};
