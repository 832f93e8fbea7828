/*
 * Shows how the menus differ from an original as a tree, with one top line per menu and its
 * changed fields below. showReport() takes each new report, rebuilds the tree only if something
 * displayed has changed, and carries selection, folding and scroll position over the rebuild.
 * Items keep just a menu number and a field index in two item roles; selectedChanges() and
 * activate() turn these back into fields through RecordFields(). The window edits nothing itself:
 * double-clicks and the Revert button go out as signals, and the receiver asks selectedChanges()
 * what to revert.
 */
#include "ChangesWindow.h"


#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace qm {
namespace {

// The menu number, set on menu lines and field lines alike, so that an item can be read without
// asking its parent.
constexpr int kMenuRole = Qt::UserRole;
constexpr int kFieldRole = Qt::UserRole + 1; // index into RecordFields(); -1 for a menu's line
constexpr int kGap = 8;

// The index of field in RecordFields().
int FieldIndex(const RecordField& field)
{
    // Fields are told apart by their offset alone. The field has to come from RecordFields(): one
    // that is not found gives the table's size, which is no index into it.
    const auto& fields = RecordFields();
    const auto found = std::find_if(fields.begin(), fields.end(),
                                    [&field](const RecordField& f) { return f.offset == field.offset; });
    return static_cast<int>(found - fields.begin());
}

// Compares what the window displays. Anything more that the window comes to show must be compared
// here too, or showReport() will take a changed report for the old one and return early.
bool SameReport(const ChangeReport& a, const ChangeReport& b)
{
    // The sizes are compared first, so that the loops below can use a's sizes as bounds for b.
    if (a.originalPath != b.originalPath || a.problem != b.problem || a.menus.size() != b.menus.size())
        return false;
    for (std::size_t m = 0; m < a.menus.size(); ++m) {
        const ChangedMenu& x = a.menus[m];
        const ChangedMenu& y = b.menus[m];
        if (x.menu != y.menu || x.label != y.label || x.lines.size() != y.lines.size())
            return false;
        for (std::size_t k = 0; k < x.lines.size(); ++k) {
            if (x.lines[k].state != y.lines[k].state || x.lines[k].text != y.lines[k].text)
                return false;
        }
    }
    return true;
}

// Texts are Windows-1252 bytes, paths UTF-8.
QString FromWindows1252(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString StatusText(const ChangeReport& report)
{
    // A comparison that was not made has its reason in problem, which then is the whole status.
    if (!report.Compared())
        return QString::fromStdString(report.problem);
    const QString original = QString::fromStdString(report.originalPath);
    if (report.menus.empty())
        return QStringLiteral("No changes from the original %1.").arg(original);
    // Counts lines over all menus; one line that is not Saved is enough for the sentence about
    // italics. Two menus with 2 and 1 lines give "3 fields differ in 2 menus".
    std::size_t lines = 0;
    bool unsaved = false;
    for (const ChangedMenu& menu : report.menus) {
        lines += menu.lines.size();
        for (const ChangeLine& line : menu.lines)
            unsaved = unsaved || line.state != ChangeState::Saved;
    }
    // The path is filled in last, because a later arg() would replace a place marker that happens
    // to stand in the path.
    QString text = QStringLiteral("%1 %2 in %3 %4 from the original %5.")
                       .arg(lines)
                       .arg(lines == 1 ? QStringLiteral("field differs") : QStringLiteral("fields differ"))
                       .arg(report.menus.size())
                       .arg(report.menus.size() == 1 ? QStringLiteral("menu") : QStringLiteral("menus"))
                       .arg(original);
    if (unsaved)
        text += QStringLiteral(" Lines in italics are unsaved edits of the menu on screen.");
    return text;
}

} // namespace

// Qt::Window makes this a window of its own although it has a parent; the parent still owns it.
ChangesWindow::ChangesWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Changes"));
    setWindowTitle(QStringLiteral("Changes"));

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("ChangesStatus"));
    status_->setWordWrap(true);
    // Paths and problem texts are shown as they are, never read as rich text.
    status_->setTextFormat(Qt::PlainText);

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("ChangesList"));
    list_->setHeaderHidden(true);
    list_->setColumnCount(1);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A double-click is taken by activate(), so it must not fold the menu line as well.
    list_->setExpandsOnDoubleClick(false);
    list_->setUniformRowHeights(true);
    // The column grows with its longest line and is not held to the window's width, so long lines
    // can be scrolled to sideways.
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list_->header()->setStretchLastSection(false);

    auto* hint = new QLabel(QStringLiteral("Revert puts the original's values of the selected lines into the menu "
                                           "on screen, as unsaved edits; Save Menu writes them. It works on the "
                                           "lines of one menu at a time. A double-click shows the line's item."),
                            this);
    hint->setWordWrap(true);
    revert_ = new QPushButton(QStringLiteral("&Revert"), this);
    revert_->setObjectName(QStringLiteral("RevertButton"));
    revert_->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(hint, 1);
    buttons->addWidget(revert_, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { activate(item); });
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &ChangesWindow::updateRevert);
    connect(revert_, &QPushButton::clicked, this, &ChangesWindow::revertClicked);
    resize(620, 420);
}

void ChangesWindow::showReport(const ChangeReport& report)
{
    // shown_ starts out as an empty report, which the first real one could equal. The flag makes
    // sure that the first call fills the window.
    if (anyShown_ && SameReport(report, shown_))
        return;

    // What the user selected and folded stays, by menu and field.
    QSet<int> selected;
    // The folded menus are remembered, not the open ones, so a menu that is new in the report
    // comes up unfolded.
    QSet<int> folded;
    for (int m = 0; m < list_->topLevelItemCount(); ++m) {
        const QTreeWidgetItem* group = list_->topLevelItem(m);
        const int menu = group->data(0, kMenuRole).toInt();
        if (!group->isExpanded())
            folded.insert(menu);
        // Selections are kept as menu * 1000 + field index, with 999 for the menu's own line:
        // field 7 of menu 12 is 12007 and the line of menu 12 is 12999. This needs field indexes
        // below 999.
        if (group->isSelected())
            selected.insert(menu * 1000 + 999);
        for (int k = 0; k < group->childCount(); ++k) {
            const QTreeWidgetItem* line = group->child(k);
            if (line->isSelected())
                selected.insert(menu * 1000 + line->data(0, kFieldRole).toInt());
        }
    }
    const int scroll = list_->verticalScrollBar()->value();

    // Nothing is painted between clearing and refilling, which would show as flicker.
    list_->setUpdatesEnabled(false);
    list_->clear();
    QList<QTreeWidgetItem*> groups;
    for (const ChangedMenu& menu : report.menus) {
        auto* group = new QTreeWidgetItem(QStringList(QStringLiteral("%1 (%2 %3)")
                                                          .arg(FromWindows1252(menu.label))
                                                          .arg(menu.lines.size())
                                                          .arg(menu.lines.size() == 1 ? QStringLiteral("field")
                                                                                      : QStringLiteral("fields"))));
        group->setData(0, kMenuRole, menu.menu);
        group->setData(0, kFieldRole, -1);
        QFont bold = font();
        bold.setBold(true);
        group->setFont(0, bold);
        QFont italic = font();
        italic.setItalic(true);
        for (const ChangeLine& line : menu.lines) {
            auto* item = new QTreeWidgetItem(group, QStringList(FromWindows1252(line.text)));
            item->setData(0, kMenuRole, menu.menu);
            item->setData(0, kFieldRole, FieldIndex(line.change.field));
            if (line.state != ChangeState::Saved)
                item->setFont(0, italic);
        }
        groups.append(group);
    }
    list_->addTopLevelItems(groups);
    // Folding and selection are set in a second pass because an item can only be expanded once it
    // belongs to a tree. Remembered keys whose line is gone from the report match nothing and drop
    // out.
    for (QTreeWidgetItem* group : groups) {
        const int menu = group->data(0, kMenuRole).toInt();
        group->setExpanded(!folded.contains(menu));
        group->setSelected(selected.contains(menu * 1000 + 999));
        for (int k = 0; k < group->childCount(); ++k) {
            QTreeWidgetItem* line = group->child(k);
            line->setSelected(selected.contains(menu * 1000 + line->data(0, kFieldRole).toInt()));
        }
    }
    // Comes after the folding, which decides how far the list can scroll. Qt holds a value beyond
    // the new range to its end.
    list_->verticalScrollBar()->setValue(scroll);
    list_->setUpdatesEnabled(true);

    status_->setText(StatusText(report));
    shown_ = report;
    anyShown_ = true;
    // The rebuild may have dropped selected lines, so the button is set anew from what is left.
    updateRevert();
}

// A selected menu line stands for all its fields, and a field selected along with its menu is
// still listed once: a menu of three fields, selected together with one of them, gives three
// changes. The result is in tree order and can span several menus; the limit to one menu is not
// applied here.
std::vector<FieldChange> ChangesWindow::selectedChanges() const
{
    std::vector<FieldChange> changes;
    const auto& fields = RecordFields();
    for (int m = 0; m < list_->topLevelItemCount(); ++m) {
        const QTreeWidgetItem* group = list_->topLevelItem(m);
        const int menu = group->data(0, kMenuRole).toInt();
        for (int k = 0; k < group->childCount(); ++k) {
            const QTreeWidgetItem* line = group->child(k);
            if (group->isSelected() || line->isSelected()) {
                // The index is a real one here, since -1 is stored only on menu lines and this
                // loop visits only their children.
                const int field = line->data(0, kFieldRole).toInt();
                changes.push_back(FieldChange{menu, fields[static_cast<std::size_t>(field)]});
            }
        }
    }
    return changes;
}

QString ChangesWindow::status() const
{
    return status_->text();
}

// Reports slot -1 for a menu's own line, which has no field to look up.
void ChangesWindow::activate(QTreeWidgetItem* item)
{
    if (item == nullptr)
        return;
    const int menu = item->data(0, kMenuRole).toInt();
    const int field = item->data(0, kFieldRole).toInt();
    const int slot = field < 0 ? -1 : RecordFields()[static_cast<std::size_t>(field)].slot;
    emit lineActivated(menu, slot);
}

void ChangesWindow::updateRevert()
{
    revert_->setEnabled(!list_->selectedItems().isEmpty());
}

// Chooses the side of window with more room and lines up the bottom edges. It resizes first,
// because both coordinates are worked out from the final size.
void ChangesWindow::placeBeside(const QWidget* window)
{
    const QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect room = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    // Never wider than now: at a width of 620 with 508 pixels free beside the window, the result
    // is 508 - 8 = 500. At 300 or less the size is left alone, and the window may then cover part
    // of the other one.
    const int width = std::min(this->width(), std::max(room.right() - frame.right(), frame.left() - room.left()) - kGap);
    if (width > 300)
        resize(width, std::min(height(), room.height() - 60));
    const bool right = room.right() - frame.right() >= frame.left() - room.left();
    const int x = right ? frame.right() + kGap : frame.left() - kGap - this->width();
    // The upper bound is raised to room.top() when the window is taller than the screen, as
    // std::clamp needs a lower bound that is not above the upper one. The x below does the same.
    const int y = std::clamp(frame.bottom() - this->height(), room.top(), std::max(room.top(), room.bottom() - height()));
    move(std::clamp(x, room.left(), std::max(room.left(), room.right() - this->width())), y);
}

} // namespace qm
