// Options > Language: another GXT file of the same folder becomes the one
// whose texts the editor shows, at once, with the menu on screen kept as it
// is, unsaved edits and all.

#include "editor/EditorState.h"

#include "files/FileMessages.h"
#include "files/FilePath.h"

#include <utility>

namespace qm {

TextKey EditorState::KeyChosenIn(Control keyList, const TextKey& fallback) const
{
    const int chosen = view_.Selection(keyList);
    if (chosen < 0 || static_cast<std::uint64_t>(chosen) >= table_.Entries().size())
        return fallback;
    return table_.Entries()[static_cast<std::size_t>(chosen)].key;
}

TextKey EditorState::TitleKeyOnScreen() const
{
    return KeyChosenIn(Control::MenuKeyList, header_.textKey);
}

void EditorState::SwitchLanguage(const std::string& path)
{
    if (!filesOpen_) {
        settings_.gxtPath = path;
        return;
    }
    // The keys on screen, taken before the lists are filled anew.
    const TextKey title = TitleKeyOnScreen();
    const TextKey item = KeyChosenIn(Control::ItemKeyList, slots_[static_cast<std::size_t>(shownSlot_)].textKey);

    GxtTextTable table(fs_);
    LoadResult loaded;
    try {
        const std::unique_ptr<Progress> progress = view_.StartProgress();
        loaded = table.Load(path, *progress);
    } catch (const Cancelled&) {
        return; // the texts stay those of the file in use
    }
    if (loaded.outcome != LoadOutcome::Loaded) {
        const std::string why = loaded.outcome == LoadOutcome::Malformed
                                    ? Quoted(path) + " is not a GXT file: " + loaded.reason
                                    : "The texts of " + Quoted(path) + " cannot be read. " + loaded.reason;
        const std::string kept = loadedGxtPath_.empty()
                                     ? std::string("The language stays as it was.")
                                     : "The texts stay those of " + FileNamePart(loadedGxtPath_) + ".";
        view_.ShowMessage(why + "\r\n" + kept);
        return;
    }

    table_ = std::move(table);
    settings_.gxtPath = path;
    TakeLoadedTexts();

    const TextLookup titleText = LookupTextByKey(title);
    view_.SetText(Control::MenuText, titleText.text);
    view_.Select(Control::MenuKeyList, titleText.index);
    const TextLookup itemText = LookupTextByKey(item);
    view_.SetText(Control::ItemText, itemText.text);
    view_.Select(Control::ItemKeyList, itemText.index);
    // What needs texts follows them; Apply stays as the fields left it.
    const bool ready = TextTableReady();
    for (Control c : {Control::SaveMenuButton, Control::DeleteButton, Control::AddButton})
        view_.SetEnabled(c, ready);
}

} // namespace qm
