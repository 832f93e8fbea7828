/*
 * Keeps one GXT table and the path it came from, and passes that path to the table's Ready test at
 * each query, so a file that goes away after Load changes later answers.
 */
#include "ExportTexts.h"

#include "files/FilePath.h"

#include <utility>

ExportTexts::ExportTexts(qm::FileSystem& fs) : table_(fs) {}

void ExportTexts::Load(const std::string& path, const std::string& noTextLead)
{
    path_ = path;
    const qm::LoadResult result = table_.Load(path);
    switch (result.outcome) {
    case qm::LoadOutcome::Loaded:
        return;
    case qm::LoadOutcome::Malformed:
        throw qm::FileError(qm::NotAGxtFile(path, result.reason));
    case qm::LoadOutcome::NoText:
        break;
    }
    throw qm::FileError(noTextLead + result.reason);
}

std::string ExportTexts::TextOf(const qm::TextKey& key) const
{
    return table_.LookupByKey(key, table_.Ready(path_)).text;
}

std::string ExportTexts::FoundText(const qm::TextKey& key) const
{
    qm::TextLookup lookup = table_.LookupByKey(key, table_.Ready(path_));
    // A negative index means the table lacks the key, so the text that lookup carries is dropped.
    return lookup.index >= 0 ? std::move(lookup.text) : std::string();
}

qm::LayoutTexts ExportTexts::LayoutTexts() const
{
    return qm::TableTexts(table_, table_.Ready(path_));
}

std::string ExportTexts::FileName() const
{
    return path_.empty() ? std::string() : qm::FileNamePart(path_);
}
