/*
 * Serves the changed menus and their lines to a view straight from menus_, with no node objects.
 * An index tells its level by its internal id alone: index() writes the id, and parent(),
 * rowCount() and data() read it back to find the menu. The ids are positions in menus_, so they
 * hold only until setMenus() swaps the vector, which is why the swap happens inside a reset.
 */
#include "windows/ChangesModel.h"

#include <QFont>

#include <algorithm>

namespace qm {
namespace {

// A menu's row has the id 0; a line's row the number of its menu's row + 1.
constexpr quintptr kMenuRow = 0;

// The index of field in RecordFields().
int FieldIndex(const RecordField& field)
{
    const auto& fields = RecordFields();
    // Offsets tell fields apart, so a copy of a field finds its place too.
    const auto found =
        std::find_if(fields.begin(), fields.end(), [&field](const RecordField& f) { return f.offset == field.offset; });
    return static_cast<int>(found - fields.begin());
}

// Texts are Windows-1252 bytes.
QString FromWindows1252(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void ChangesModel::setMenus(std::vector<ChangedMenu> menus)
{
    beginResetModel();
    menus_ = std::move(menus);
    endResetModel();
}

QModelIndex ChangesModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row < static_cast<int>(menus_.size()) ? createIndex(row, 0, kMenuRow) : QModelIndex();
    // A line has no children, which keeps the tree at two levels.
    if (parent.internalId() != kMenuRow)
        return {};
    const ChangedMenu& menu = menus_[static_cast<std::size_t>(parent.row())];
    if (row >= static_cast<int>(menu.lines.size()))
        return {};
    // The third menu has row 2, so its lines get the id 3, and parent() takes 1 off to find row 2
    // again. Without the added 1 the lines of the first menu would pass for menu rows.
    return createIndex(row, 0, static_cast<quintptr>(parent.row()) + 1);
}

QModelIndex ChangesModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == kMenuRow)
        return {};
    return createIndex(static_cast<int>(child.internalId() - 1), 0, kMenuRow);
}

int ChangesModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return static_cast<int>(menus_.size());
    if (parent.internalId() != kMenuRow)
        return 0;
    return static_cast<int>(menus_[static_cast<std::size_t>(parent.row())].lines.size());
}

int ChangesModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant ChangesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const bool menuRow = index.internalId() == kMenuRow;
    // A line's menu comes from its id and the line itself from its row; for a menu the row alone
    // is enough.
    const ChangedMenu& menu =
        menus_[static_cast<std::size_t>(menuRow ? index.row() : static_cast<int>(index.internalId() - 1))];
    const ChangeLine* line = menuRow ? nullptr : &menu.lines[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        if (line != nullptr)
            return FromWindows1252(line->text);
        return QStringLiteral("%1 (%2 %3)")
            .arg(FromWindows1252(menu.label))
            .arg(menu.lines.size())
            .arg(menu.lines.size() == 1 ? QStringLiteral("field") : QStringLiteral("fields"));
    case Qt::FontRole: {
        // Menus in bold, unsaved lines in italics.
        QFont font;
        if (line == nullptr)
            font.setBold(true);
        else if (line->state != ChangeState::Saved)
            font.setItalic(true);
        else
            return {};
        return font;
    }
    case kMenuRole:
        return menu.menu;
    case kFieldRole:
        return line == nullptr ? -1 : FieldIndex(line->change.field);
    default:
        return {};
    }
}

} // namespace qm
