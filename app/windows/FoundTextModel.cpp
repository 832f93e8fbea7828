/*
 * Turns positions in the key index into list rows on demand. setEntries() replaces the stored
 * positions; data() later looks up the name and text of a row when a view asks for it. Nothing
 * looked up is cached.
 */
#include "windows/FoundTextModel.h"

#include "Windows1252QString.h"
#include "editor/EditorState.h"

#include <utility>

namespace qm {

namespace {

constexpr int kKeyColumn = 8; // the longest key
constexpr int kGap = 3;

} // namespace

FoundTextModel::FoundTextModel(EditorState& state, QObject* parent) : QAbstractListModel(parent), state_(state) {}

void FoundTextModel::setEntries(std::vector<std::uint32_t> entries)
{
    // The reset pair tells attached views that their old rows and indexes no longer hold; the swap
    // has to happen between the two calls.
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
}

std::int64_t FoundTextModel::entry(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= entries_.size())
        return -1;
    return entries_[static_cast<std::size_t>(row)];
}

int FoundTextModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant FoundTextModel::data(const QModelIndex& index, int role) const
{
    const std::int64_t found = entry(index.row());
    if (!index.isValid() || found < 0 || role != Qt::DisplayRole)
        return {};
    const auto position = static_cast<std::size_t>(found);
    const std::shared_ptr<const KeyNames> keys = state_.Keys();
    // A position past the end of the present index gives an empty row, not a read out of range.
    if (position >= keys->KeyCount())
        return {};
    return rowText(keys->KeyAt(position).Name(), state_.LookupTextByIndex(static_cast<std::int32_t>(found)));
}

QString FoundTextModel::rowText(const std::string& name, const std::string& text)
{
    // A name of 4 characters gets 7 spaces, 11 in total; a longer name is padded less, never cut.
    QString row = FromWindows1252(name).leftJustified(kKeyColumn + kGap, QLatin1Char(' '));
    // One line per row: line breaks and other control characters as spaces.
    for (const QChar c : FromWindows1252(text))
        row.append(c.unicode() < 0x20 ? QLatin1Char(' ') : c);
    return row;
}

} // namespace qm
