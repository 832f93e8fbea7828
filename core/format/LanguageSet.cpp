/*
 * Keeps the language files beside a GXT path loaded between calls, each with its own text table.
 * Update builds a new list in name order, moves the entries that still match their file over from
 * the old one, loads the rest and then swaps the lists.
 */
#include "format/LanguageSet.h"

#include "format/LanguageFiles.h"

#include <algorithm>
#include <utility>

namespace qm {

std::string LanguageSet::Language::TextOf(const TextKey& key) const
{
    // A language that failed to load still answers, with the fallback text for the key.
    if (!table)
        return GxtTextTable::FallbackText(key);
    return table->LookupByKey(key, table->Ready(path)).text;
}

LanguageSet::LanguageSet(FileSystem& fs) : fs_(fs) {}

void LanguageSet::Clear()
{
    languages_.clear();
}

bool LanguageSet::Update(const std::string& gxtPath, const std::string& shownPath)
{
    const FileStatus shown = shownPath.empty() ? FileStatus{} : fs_.Status(shownPath);
    std::vector<Language> next;
    bool changed = false;
    for (LanguageFile& file : LanguageFilesBeside(fs_, gxtPath)) {
        const FileStatus status = fs_.Status(file.path);
        if (status.kind != FileKind::Regular)
            continue;
        // Compared by file id, so another spelling of shownPath is left out too.
        if (shown.kind == FileKind::Regular && status.id == shown.id)
            continue;
        const auto kept = std::find_if(languages_.begin(), languages_.end(), [&](const Language& language) {
            return language.path == file.path && language.status.id == status.id && language.status.size == status.size;
        });
        if (kept != languages_.end()) {
            // Only the contents move: the old entry stays in languages_ and still counts in the
            // size comparison after the loop.
            next.push_back(std::move(*kept));
            continue;
        }
        changed = true;
        Language language;
        language.name = std::move(file.name);
        language.path = std::move(file.path);
        language.status = status;
        auto table = std::make_unique<GxtTextTable>(fs_);
        const LoadResult loaded = table->Load(language.path);
        switch (loaded.outcome) {
        case LoadOutcome::Loaded:
            language.table = std::move(table);
            break;
        case LoadOutcome::Malformed:
            language.problem = "It is not a GXT file: " + loaded.reason;
            break;
        case LoadOutcome::NoText:
            language.problem = loaded.reason.empty() ? "It cannot be read." : loaded.reason;
            break;
        }
        // A file that failed to load is kept as well, with its problem and status, so it is not
        // tried again until its id or size changes.
        next.push_back(std::move(language));
    }
    // Additions and reloads have set changed already; this catches pure drops, such as three
    // languages of which two are kept.
    changed = changed || next.size() != languages_.size();
    languages_ = std::move(next);
    return changed;
}

} // namespace qm
