/*
 * Loads another GXT file into a separate table and gives it to the session only after a full load,
 * then refills both key lists and chooses the keys saved from the screen beforehand.
 */
#include "editor/LanguageSwitch.h"

#include "files/FileMessages.h"
#include "files/FilePath.h"

#include <utility>

namespace qm {

bool LanguageSwitch::SwitchLanguage(const std::string& path)
{
    // No texts are in use to be replaced, so only the path is kept, and false tells that no key
    // list changed.
    if (!session_.FilesOpen()) {
        session_.CurrentSettings().gxtPath = path;
        return false;
    }
    // The keys on screen, taken before the lists are filled anew.
    const TextKey title = screen_.TitleKeyOnScreen();
    const ItemFields& fields = screen_.Value().fields;
    // A key line of 0 or more means a key is chosen in the fields; otherwise the key stored in the
    // shown slot is used.
    const TextKey item =
        fields.keyLine >= 0 ? fields.key : screen_.ItemSlots()[static_cast<std::size_t>(screen_.ShownSlot())].textKey;

    GxtTextTable table(session_.Files());
    LoadResult loaded;
    try {
        const std::unique_ptr<Progress> progress = progress_.StartProgress();
        loaded = table.Load(path, *progress);
    } catch (const Cancelled&) {
        return false; // the texts stay those of the file in use
    }
    if (loaded.outcome != LoadOutcome::Loaded) {
        const std::string why = loaded.outcome == LoadOutcome::Malformed
                                    ? NotAGxtFile(path, loaded.reason)
                                    : "The texts of " + Quoted(path) + " cannot be read. " + loaded.reason;
        const std::string& shown = session_.ShownTextFilePath();
        const std::string kept = shown.empty() ? std::string("The language stays as it was.")
                                               : "The texts stay those of " + FileNamePart(shown) + ".";
        controls_.ShowMessage(why + "\r\n" + kept);
        return false;
    }

    // Must come before the lists are filled, since session_.Keys() would otherwise still give the
    // keys of the previous file.
    session_.UseTexts(std::move(table), path);
    for (Control list : {Control::MenuKeyList, Control::ItemKeyList})
        controls_.SetKeyEntries(list, session_.Keys());
    screen_.ChooseKeysAgain(title, item);
    return true;
}

} // namespace qm
