/*
 * Shows a change report as a status sentence above a tree of menus and lines, and keeps the user's
 * selection, folding and scroll position when a new report replaces the old one. Each new report
 * resets the model, so showReport() notes that state as menu and field keys first and puts it back
 * afterwards. The selection decides whether Revert is enabled; the button's signal carries no
 * data, and selectedChanges() turns the selection into fields. activate() and selectChange()
 * translate between rows and the menu and slot numbers used outside.
 */
#include "windows/ChangesWindow.h"

#include "windows/ChangesModel.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace qm {
namespace {

constexpr int kMenuRole = ChangesModel::kMenuRole;
constexpr int kFieldRole = ChangesModel::kFieldRole;
constexpr int kGap = 8;

// A row's key for keeping the selection: menu and field (999 for the menu's row).
int RowKey(const QModelIndex& index)
{
    const int field = index.data(kFieldRole).toInt();
    return index.data(kMenuRole).toInt() * 1000 + (field < 0 ? 999 : field);
}

bool SameReport(const ChangeReport& a, const ChangeReport& b)
{
    // Equal sizes are settled first, here and for the lines below, so that the loops can use one
    // index for both reports.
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

QString StatusText(const ChangeReport& report)
{
    // Without a comparison there are no counts to give, so the problem is the whole status.
    if (!report.Compared())
        return QString::fromStdString(report.problem);
    const QString original = QString::fromStdString(report.originalPath);
    if (report.menus.empty())
        return QStringLiteral("No changes from the original %1.").arg(original);
    std::size_t lines = 0;
    bool unsaved = false;
    for (const ChangedMenu& menu : report.menus) {
        lines += menu.lines.size();
        // One line that is not saved is enough to add the sentence about italics.
        for (const ChangeLine& line : menu.lines)
            unsaved = unsaved || line.state != ChangeState::Saved;
    }
    // Two lines in one menu read "2 fields differ in 1 menu from the original ...". The path is
    // filled in last, so a percent sign with a digit in it is not taken for a placeholder.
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

ChangesWindow::ChangesWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Changes"));
    setWindowTitle(QStringLiteral("Changes"));

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("ChangesStatus"));
    status_->setWordWrap(true);
    status_->setTextFormat(Qt::PlainText);

    model_ = new ChangesModel(this);
    list_ = new QTreeView(this);
    list_->setObjectName(QStringLiteral("ChangesList"));
    // The model has to be set before the selection model is connected below, because setModel()
    // gives the view a new selection model.
    list_->setModel(model_);
    list_->setHeaderHidden(true);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setExpandsOnDoubleClick(false);
    list_->setUniformRowHeights(true);
    // Lines are as long as they are: a wide column and a horizontal scroll
    // bar, without measuring every line at each refresh.
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(QHeaderView::Fixed);
    list_->header()->resizeSection(0, 2000);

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

    connect(list_, &QTreeView::doubleClicked, this, &ChangesWindow::activate);
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &ChangesWindow::updateRevert);
    connect(revert_, &QPushButton::clicked, this, &ChangesWindow::revertClicked);
    resize(620, 420);
}

void ChangesWindow::showReport(const ChangeReport& report)
{
    // The first report is shown even if it equals the empty shown_, since the status text has not
    // been set yet.
    if (anyShown_ && SameReport(report, shown_))
        return;

    // What the user selected and folded stays, by menu and field.
    QSet<int> selected;
    // Has to be read before setMenus(): the reset drops the view's selection and folding. Row
    // numbers would not do as keys, because menus and lines may come and go between two reports.
    for (const QModelIndex& index : list_->selectionModel()->selectedIndexes())
        selected.insert(RowKey(index));
    QSet<int> folded;
    for (int m = 0; m < model_->rowCount(); ++m) {
        const QModelIndex group = model_->index(m, 0);
        if (!list_->isExpanded(group))
            folded.insert(group.data(kMenuRole).toInt());
    }
    const int scroll = list_->verticalScrollBar()->value();

    model_->setMenus(report.menus);
    QItemSelection keep;
    for (int m = 0; m < model_->rowCount(); ++m) {
        const QModelIndex group = model_->index(m, 0);
        // A menu that was not in the list before is not in folded either, so it opens; with the
        // first report every menu does.
        if (!anyShown_ || !folded.contains(group.data(kMenuRole).toInt()))
            list_->setExpanded(group, true);
        if (selected.isEmpty())
            continue;
        if (selected.contains(RowKey(group)))
            keep.select(group, group);
        for (int k = 0; k < model_->rowCount(group); ++k) {
            const QModelIndex line = model_->index(k, 0, group);
            if (selected.contains(RowKey(line)))
                keep.select(line, line);
        }
    }
    // One call for the whole selection, so selectionChanged comes once and not for each row.
    if (!keep.isEmpty())
        list_->selectionModel()->select(keep, QItemSelectionModel::Select);
    // After the expanding, which changes the scroll range; the bar limits a value that a shorter
    // list no longer reaches.
    list_->verticalScrollBar()->setValue(scroll);

    status_->setText(StatusText(report));
    shown_ = report;
    anyShown_ = true;
    // Needed even though selectionChanged is connected: a model reset empties the selection
    // without that signal, and Revert would stay enabled when nothing was selected again.
    updateRevert();
}

std::vector<FieldChange> ChangesWindow::selectedChanges() const
{
    std::vector<FieldChange> changes;
    const QItemSelectionModel* selection = list_->selectionModel();
    for (const ChangedMenu& menu : model_->menus()) {
        // The distance from the start of the vector is the menu's row, which works only while menu
        // is a reference into it and not a copy.
        const auto m = static_cast<int>(&menu - model_->menus().data());
        const QModelIndex group = model_->index(m, 0);
        const bool whole = selection->isSelected(group);
        for (std::size_t k = 0; k < menu.lines.size(); ++k) {
            // Going through the report and not through the selected indexes gives the changes in
            // report order, and a line selected together with its menu only once.
            if (whole || selection->isSelected(model_->index(static_cast<int>(k), 0, group)))
                changes.push_back(menu.lines[k].change);
        }
    }
    return changes;
}

void ChangesWindow::selectChange(int menu, int slot)
{
    for (int m = 0; m < model_->rowCount(); ++m) {
        const QModelIndex group = model_->index(m, 0);
        if (group.data(kMenuRole).toInt() != menu)
            continue;
        for (int k = 0; k < model_->rowCount(group); ++k) {
            const QModelIndex line = model_->index(k, 0, group);
            const int field = line.data(kFieldRole).toInt();
            // Skips lines of other slots. Header fields have the slot -1, so a search for -1 stops
            // at the first of them.
            if (field < 0 || RecordFields()[static_cast<std::size_t>(field)].slot != slot)
                continue;
            // The menu is opened first, because a line in a folded menu has no place to scroll to.
            list_->setExpanded(group, true);
            list_->selectionModel()->setCurrentIndex(line, QItemSelectionModel::ClearAndSelect);
            list_->scrollTo(line);
            return;
        }
    }
}

QString ChangesWindow::status() const
{
    return status_->text();
}

void ChangesWindow::activate(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const int menu = index.data(kMenuRole).toInt();
    const int field = index.data(kFieldRole).toInt();
    // A menu's row has no field to look up and takes the same -1 as a header field.
    const int slot = field < 0 ? -1 : RecordFields()[static_cast<std::size_t>(field)].slot;
    emit lineActivated(menu, slot);
}

void ChangesWindow::updateRevert()
{
    revert_->setEnabled(list_->selectionModel()->hasSelection());
}

void ChangesWindow::placeBeside(const QWidget* window)
{
    const QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect room = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    // The larger of the two side gaps, less kGap, limits the width but never widens the window.
    // With a screen from 0 to 1919 and a frame from 300 to 1299 the gaps are 619 and 300, so a
    // window 620 wide becomes 611.
    const int width =
        std::min(this->width(), std::max(room.right() - frame.right(), frame.left() - room.left()) - kGap);
    // With 300 pixels or less the size stays as it is, and the final clamp lets the window overlap
    // the other one.
    if (width > 300)
        resize(width, std::min(height(), room.height() - 60));
    const bool right = room.right() - frame.right() >= frame.left() - room.left();
    // Reads this->width() after the resize, not the local width, which may not have been applied.
    // In the example above x is 1299 + 8 = 1307.
    const int x = right ? frame.right() + kGap : frame.left() - kGap - this->width();
    // Lines up the bottom edges where the screen allows it. The inner max keeps the upper limit
    // from falling below the lower one, which std::clamp requires; the same goes for x.
    const int y =
        std::clamp(frame.bottom() - this->height(), room.top(), std::max(room.top(), room.bottom() - height()));
    move(std::clamp(x, room.left(), std::max(room.left(), room.right() - this->width())), y);
}

} // namespace qm
