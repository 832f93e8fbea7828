#include "lists/DropDownList.h"

#include "base/Windows1252Utf8.h"
#include "lists/KeyListModel.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <array>
#include <cmath>

namespace qm {

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent) {}

void DropDownList::showPopup()
{
    // The open list takes the larger of this width and the closed box's.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view()) + 1;
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view()->verticalScrollBar());
    view()->setMinimumWidth(widestEntryWidth() + 2 * margin + 2 * view()->frameWidth() + scrollBar);
    QComboBox::showPopup();
}

int DropDownList::widestEntryWidth()
{
    if (widestEntry_ < 0 || measuredModel_ != model())
        measure();
    return widestEntry_;
}

void DropDownList::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        forgetWidth();
}

void DropDownList::forgetWidth()
{
    widestEntry_ = -1;
}

void DropDownList::measure()
{
    if (measuredModel_ != model()) {
        for (const QMetaObject::Connection& connection : modelWatch_)
            disconnect(connection);
        modelWatch_.clear();
        measuredModel_ = model();
        const QAbstractItemModel* m = model();
        modelWatch_ << connect(m, &QAbstractItemModel::rowsInserted, this, &DropDownList::forgetWidth)
                    << connect(m, &QAbstractItemModel::rowsRemoved, this, &DropDownList::forgetWidth)
                    << connect(m, &QAbstractItemModel::rowsMoved, this, &DropDownList::forgetWidth)
                    << connect(m, &QAbstractItemModel::dataChanged, this, &DropDownList::forgetWidth)
                    << connect(m, &QAbstractItemModel::modelReset, this, &DropDownList::forgetWidth)
                    << connect(m, &QAbstractItemModel::layoutChanged, this, &DropDownList::forgetWidth);
    }

    // The width of each entry as the sum of its characters' advances, from a
    // table for the first 256 characters; the widest entry is then measured
    // as a whole, since kerning may make a text narrower than its sum. The
    // key lists' names are summed where the key index holds them, byte by
    // byte, with no text made for a row.
    const QFontMetricsF metrics(view()->font());
    qreal widest = 0;
    QString widestText;
    if (const auto* keys = qobject_cast<const KeyListModel*>(model())) {
        std::array<qreal, 256> byteAdvance{};
        for (std::size_t b = 0; b < byteAdvance.size(); ++b) {
            const char32_t c = Windows1252CodePoint(static_cast<std::uint8_t>(b));
            byteAdvance[b] = metrics.horizontalAdvance(QChar(static_cast<char16_t>(c)));
        }
        if (const KeyListModel::Widest found = keys->widestRow(byteAdvance); found.row >= 0) {
            widestText = itemText(found.row);
            widest = found.width;
        }
    } else {
        std::array<qreal, 256> advance{};
        for (std::size_t c = 0; c < advance.size(); ++c)
            advance[c] = metrics.horizontalAdvance(QChar(static_cast<char16_t>(c)));
        const int rows = count();
        for (int row = 0; row < rows; ++row) {
            const QString text = itemText(row);
            qreal width = 0;
            for (const QChar c : text)
                width += c.unicode() < advance.size() ? advance[c.unicode()] : metrics.horizontalAdvance(c);
            if (width > widest) {
                widest = width;
                widestText = text;
            }
        }
    }
    widest = std::max(widest, metrics.horizontalAdvance(widestText));
    widestEntry_ = static_cast<int>(std::ceil(widest));
}

} // namespace qm
