/*
 * Builds the text search index when it is first asked for, reuses it until the key index
 * generation changes, and passes a picked key to the screen as a click would.
 */
#include "editor/FindText.h"

namespace qm {

const TextSearchIndex* FindText::TextSearch()
{
    if (!session_.FilesOpen() || !session_.TextTableReady())
        return nullptr;
    if (index_ && generation_ != session_.KeyIndexGeneration())
        index_.reset();
    if (!index_) {
        const std::unique_ptr<Progress> progress = progress_.StartProgress();
        try {
            index_ = std::make_unique<TextSearchIndex>(session_.Table(), *progress);
            // Set only once the index is complete, so a cancelled or failed read leaves index_
            // null and the next call builds again.
            generation_ = session_.KeyIndexGeneration();
        } catch (const Cancelled&) {
            return nullptr;
        }
    }
    return index_.get();
}

void FindText::ChooseKey(Control list, int index)
{
    if ((list != Control::MenuKeyList && list != Control::ItemKeyList) || index < 0 ||
        index >= controls_.EntryCount(list))
        return;
    controls_.Select(list, index);
    if (list == Control::MenuKeyList)
        screen_.MenuKeyChosen();
    else
        screen_.ItemKeyChosen();
}

} // namespace qm
