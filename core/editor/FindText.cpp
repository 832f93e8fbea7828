// Find Text: the index it searches and a key picked from what it found.

#include "editor/EditorState.h"

namespace qm {

const TextSearchIndex* EditorState::TextSearch()
{
    if (!filesOpen_ || !TextTableReady())
        return nullptr;
    if (!textSearch_) {
        const std::unique_ptr<Progress> progress = view_.StartProgress();
        try {
            textSearch_ = std::make_unique<TextSearchIndex>(table_, *progress);
        } catch (const Cancelled&) {
            return nullptr;
        }
    }
    return textSearch_.get();
}

void EditorState::ChooseKey(Control list, int index)
{
    if ((list != Control::MenuKeyList && list != Control::ItemKeyList) || index < 0 || index >= view_.EntryCount(list))
        return;
    view_.Select(list, index);
    if (list == Control::MenuKeyList)
        MenuKeyChosen();
    else
        ItemKeyChosen();
}

} // namespace qm
