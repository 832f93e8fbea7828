#include "MenuPicture.h"

#include "Windows1252QString.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QStringList>

#include <algorithm>

namespace qm {
namespace {

constexpr QRgb kGridLine = 0x1CFFFFFF;   // white, faint
constexpr QRgb kCentreLine = 0x48FFFFFF; // white, less faint
constexpr QRgb kStoredPlace = 0xA040C8FF;
constexpr QRgb kMarkerFill = 0x60FF3030; // the warning colour, faint

QFont PictureFont(int pixelSize)
{
    QFont font;
    // Sans-serifs of about the same width; fontconfig finds a stand-in otherwise.
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial"),
                      QStringLiteral("Helvetica"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif, QFont::PreferAntialias);
    font.setBold(true);
    font.setPixelSize(pixelSize);
    // Unhinted advances grow with the scale, so a text keeps its measured width at any size.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QRectF ToRect(const qm::LayoutBox& box)
{
    return QRectF(box.left, box.top, box.width, box.height);
}

// A pen of the given width in device pixels, whatever the scale.
QPen DevicePen(QColor colour, double width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(colour, width, style);
    pen.setCosmetic(true);
    return pen;
}

// An item off the screen, in its marker: a tinted box at the screen's edge
// holding the text, cut to fit, with an arrow towards each side past which
// the item lies.
void PaintMarker(QPainter& painter, const PictureItem& item, const QFont& font)
{
    const qm::LayoutBox& marker = *item.marker;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kMarkerFill));
    painter.drawRect(ToRect(marker));

    const unsigned edges = qm::EdgesBeyond(item.box);
    QString before;
    QString after;
    if ((edges & qm::kLeftEdge) != 0)
        before += QStringLiteral("\u2190 ");
    if ((edges & qm::kTopEdge) != 0)
        before += QStringLiteral("\u2191 ");
    if ((edges & qm::kBottomEdge) != 0)
        before += QStringLiteral("\u2193 ");
    if ((edges & qm::kRightEdge) != 0)
        after = QStringLiteral(" \u2192");
    const QFontMetricsF metrics(font);
    const double room = marker.width - 2.0 - metrics.horizontalAdvance(before) - metrics.horizontalAdvance(after);
    const QString text = before + metrics.elidedText(item.text, Qt::ElideRight, std::max(room, 0.0)) + after;
    painter.setPen(QColor::fromRgba(PictureColours::kText));
    painter.setClipRect(ToRect(marker));
    painter.drawText(QPointF(marker.left + 1.0, marker.top + metrics.ascent()), text);
    painter.restore();
}

} // namespace

QFont MenuPicture::itemFont()
{
    return PictureFont(17);
}

QFont MenuPicture::titleFont()
{
    return PictureFont(24);
}

MenuPicture::MenuPicture(const qm::MenuHeader& header, const Slots& items, const TextLookup& textOf)
{
    title_ = FromWindows1252(qm::DrawnText(textOf(header.textKey), header.textKey));
    titleBox_ = qm::TitleBox(QFontMetricsF(titleFont()).horizontalAdvance(title_));

    const QFontMetricsF metrics(itemFont());
    for (int slot = 0; slot < qm::kItemSlots; ++slot) {
        const qm::MenuItemRecord& record = items[static_cast<std::size_t>(slot)];
        if (!record.IsListed())
            continue;
        PictureItem item;
        item.slot = slot;
        item.record = record;
        item.text = FromWindows1252(qm::DrawnText(textOf(record.textKey), record.textKey));
        item.width = metrics.horizontalAdvance(item.text);
        items_.push_back(std::move(item));
    }
    layOut();
}

void MenuPicture::layOut()
{
    std::vector<qm::LayoutBox> boxes;
    boxes.reserve(items_.size());
    for (PictureItem& item : items_) {
        item.box = qm::ItemBox(item.record, item.width);
        boxes.push_back(item.box);
    }
    const std::vector<qm::LayoutProblems> problems = qm::FindLayoutProblems(boxes);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        PictureItem& item = items_[i];
        item.problems = problems[i];
        item.marker.reset();
        if (qm::IsOffScreen(item.box))
            item.marker = qm::MarkerBox(item.box);
    }
}

void MenuPicture::addIssues(const std::vector<qm::LayoutIssue>& issues)
{
    for (const qm::LayoutIssue& issue : issues) {
        if (PictureItem* item = findItem(issue.slot))
            item->otherLanguages.push_back(issue);
    }
}

std::vector<qm::LayoutIssue> MenuPicture::issues(const std::string& language) const
{
    std::vector<qm::PlacedItem> placed;
    placed.reserve(items_.size());
    for (const PictureItem& item : items_)
        placed.push_back(qm::PlacedItem{item.slot, item.record.textKey, item.box});
    return qm::FindLayoutIssues(placed, language);
}

PictureItem* MenuPicture::findItem(int slot)
{
    for (PictureItem& item : items_) {
        if (item.slot == slot)
            return &item;
    }
    return nullptr;
}

const PictureItem* MenuPicture::item(int slot) const
{
    for (const PictureItem& shown : items_) {
        if (shown.slot == slot)
            return &shown;
    }
    return nullptr;
}

void MenuPicture::moveItem(int slot, qm::ItemPosition position)
{
    PictureItem* item = findItem(slot);
    if (item == nullptr)
        return;
    const qm::ItemPosition stored = item->storedPosition.value_or(qm::ItemPosition{item->record.x, item->record.y});
    if (position == stored) {
        item->storedPosition.reset();
        item->storedBox.reset();
    } else {
        qm::MenuItemRecord storedRecord = item->record;
        storedRecord.x = stored.x;
        storedRecord.y = stored.y;
        item->storedPosition = stored;
        item->storedBox = qm::ItemBox(storedRecord, item->width);
    }
    item->record.x = position.x;
    item->record.y = position.y;
    layOut();
}

int MenuPicture::itemAt(double x, double y) const
{
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->shownBox().Contains(x, y))
            return it->slot;
    }
    return -1;
}

std::optional<qm::ItemPosition> MenuPicture::grabPosition(int slot) const
{
    const PictureItem* shown = item(slot);
    if (shown == nullptr)
        return std::nullopt;
    const qm::ItemPosition position{shown->record.x, shown->record.y};
    return shown->marker ? qm::PositionOnScreen(position) : position;
}

int MenuPicture::problemCount() const
{
    int count = 0;
    for (const PictureItem& item : items_)
        count += item.hasProblems() ? 1 : 0;
    return count;
}

int MenuPicture::markerCount() const
{
    int count = 0;
    for (const PictureItem& item : items_)
        count += item.marker ? 1 : 0;
    return count;
}

QString MenuPicture::describe(int slot) const
{
    const PictureItem* shown = item(slot);
    if (shown == nullptr)
        return {};
    std::vector<std::string> names;
    names.reserve(items_.size());
    for (const PictureItem& other : items_)
        names.push_back(qm::ItemName(other.slot, other.record.textKey));
    QString text = FromWindows1252(
        qm::DescribeItemPlace(qm::ItemName(slot, shown->record.textKey), shown->record, shown->problems, names));
    if (shown->marker)
        text += QStringLiteral("\nOff the screen: drawn at its edge. Drag it back onto the screen.");
    for (const qm::LayoutIssue& issue : shown->otherLanguages)
        text += QLatin1Char('\n') + FromWindows1252(qm::IssueSentence(issue));
    if (shown->storedPosition) {
        text += QStringLiteral("\nNot applied yet: stored at %1, %2.")
                    .arg(shown->storedPosition->x)
                    .arg(shown->storedPosition->y);
    }
    return text;
}

void MenuPicture::paint(QPainter& painter, const PictureOptions& options) const
{
    const double scale = options.scale > 0.0 ? options.scale : 1.0;
    const double pixel = 1.0 / scale; // one device pixel in screen units

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.scale(scale, scale);
    painter.fillRect(QRectF(0, 0, qm::kScreenWidth, qm::kScreenHeight), QColor::fromRgba(PictureColours::kScreen));

    if (options.grid) {
        painter.setPen(DevicePen(QColor::fromRgba(kGridLine), 1.0));
        for (int x = qm::kGridStep; x < qm::kScreenWidth; x += qm::kGridStep) {
            if (x != qm::kScreenWidth / 2)
                painter.drawLine(QPointF(x, 0), QPointF(x, qm::kScreenHeight));
        }
        for (int y = qm::kGridStep; y < qm::kScreenHeight; y += qm::kGridStep)
            painter.drawLine(QPointF(0, y), QPointF(qm::kScreenWidth, y));
        painter.setPen(DevicePen(QColor::fromRgba(kCentreLine), 1.0));
        painter.drawLine(QPointF(qm::kScreenWidth / 2.0, 0), QPointF(qm::kScreenWidth / 2.0, qm::kScreenHeight));
    }

    // The texts: the top of each line at its box's top.
    const QFont title = titleFont();
    painter.setFont(title);
    painter.setPen(QColor::fromRgba(PictureColours::kTitle));
    painter.drawText(QPointF(titleBox_.left, titleBox_.top + QFontMetricsF(title).ascent()), title_);
    const QFont font = itemFont();
    const double ascent = QFontMetricsF(font).ascent();
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(PictureColours::kText));
    for (const PictureItem& item : items_) {
        if (item.marker)
            PaintMarker(painter, item, font);
        else
            painter.drawText(QPointF(item.box.left, item.box.top + ascent), item.text);
    }

    // The frames, over the texts and clear of their letters.
    painter.setBrush(Qt::NoBrush);
    for (const PictureItem& item : items_) {
        if (item.storedBox) {
            painter.setPen(DevicePen(QColor::fromRgba(kStoredPlace), 1.0, Qt::DashLine));
            painter.drawRect(ToRect(*item.storedBox).adjusted(-2 * pixel, -2 * pixel, 2 * pixel, 2 * pixel));
        }
        if (item.hasProblems()) {
            painter.setPen(DevicePen(QColor::fromRgba(PictureColours::kWarning), 2.0));
            painter.drawRect(ToRect(item.shownBox()).adjusted(-2 * pixel, -2 * pixel, 2 * pixel, 2 * pixel));
        }
        if (item.slot == options.selectedSlot) {
            const QColor colour = QColor::fromRgba(PictureColours::kSelection);
            painter.setPen(DevicePen(colour, 2.0));
            painter.drawRect(ToRect(item.shownBox()).adjusted(-6 * pixel, -5 * pixel, 6 * pixel, 5 * pixel));
            // The anchor: the point x, y that the alignment refers to, where the screen shows it.
            if (!item.marker) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(colour);
                painter.drawEllipse(QPointF(item.record.x, item.record.y), 3 * pixel, 3 * pixel);
                painter.setBrush(Qt::NoBrush);
            }
        }
    }
    painter.restore();
}

QImage MenuPicture::render(const PictureOptions& options) const
{
    const double scale = options.scale > 0.0 ? options.scale : 1.0;
    QImage image(qRound(qm::kScreenWidth * scale), qRound(qm::kScreenHeight * scale), QImage::Format_RGB32);
    image.fill(QColor::fromRgba(PictureColours::kScreen));
    QPainter painter(&image);
    paint(painter, options);
    painter.end();
    return image;
}

} // namespace qm
