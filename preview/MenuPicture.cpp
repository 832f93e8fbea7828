#include "MenuPicture.h"

#include "Windows1252QString.h"
#include "layout/PlaceDescription.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace qm {
namespace {

constexpr QRgb kGridLine = 0x1CFFFFFF;   // white, faint
constexpr QRgb kCentreLine = 0x48FFFFFF; // white, less faint
constexpr QRgb kLogoFrame = 0x40FFFFFF;  // white, faint
constexpr QRgb kLogoCover = 0xB0141A26;  // the screen's colour over what the logo hides
constexpr QRgb kShadow = 0xB0000000;     // the dark copy under a text
constexpr QRgb kNote = 0xFFB8C0D0;
constexpr QRgb kSliderOff = 0x4C9CD2FF; // the bars above the value, faint
constexpr QRgb kStoredPlace = 0xA040C8FF;
constexpr QRgb kMarkerFill = 0x60FF3030; // the warning colour, faint

constexpr int kSliderBars = 16;

// Sans-serifs of about the same shape; fontconfig finds a stand-in otherwise.
QFont SansFont(double pixelSize, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial"),
                      QStringLiteral("Helvetica"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif, QFont::PreferAntialias);
    font.setBold(bold);
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    // Unhinted advances grow with the scale, so a character keeps its shape at any size.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The font that stands in for a face on a line of the given height (the
// heading font's capitals fill the line, the standard font is lighter), with
// each character and its advance, found once: a redraw sets every character
// on its own.
struct FaceFont {
    QFont font;
    std::array<QString, 256> letters;
    std::array<double, 256> advances{};

    FaceFont(GameFace face, double lineHeight)
        : font(face == GameFace::Heading ? SansFont(lineHeight, true) : SansFont(lineHeight * 0.9, false))
    {
        const QFontMetricsF metrics(font);
        for (std::size_t c = 0; c < letters.size(); ++c) {
            const char byte = static_cast<char>(c);
            letters[c] = FromWindows1252(std::string_view(&byte, 1));
            advances[c] = metrics.horizontalAdvance(letters[c]);
        }
    }
};

const FaceFont& FaceFontOf(GameFace face, double lineHeight)
{
    static std::map<std::pair<int, int>, std::unique_ptr<FaceFont>> fonts;
    std::unique_ptr<FaceFont>& font = fonts[{static_cast<int>(face), qRound(lineHeight * 10)}];
    if (!font)
        font = std::make_unique<FaceFont>(face, lineHeight);
    return *font;
}

QRectF ToRect(const LayoutBox& box)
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

// Each character of a text shape in its place, stretched or narrowed to
// the width the game's font gives it, moved by dx, dy.
void PaintCharacters(QPainter& painter, const DrawnShape& shape, QColor colour, double dx, double dy)
{
    if (shape.characters.empty())
        return;
    const FaceFont& font = FaceFontOf(shape.face, shape.box.height);
    painter.setFont(font.font);
    painter.setPen(colour);
    const QTransform base = painter.worldTransform();
    // The letters stand on a baseline a little above the line's bottom.
    const double baseline = shape.box.top + shape.box.height * (shape.face == GameFace::Heading ? 0.82 : 0.8) + dy;
    for (const PlacedCharacter& c : shape.characters) {
        const auto index = static_cast<std::uint8_t>(c.character);
        const double advance = font.advances[index];
        const double stretch = advance > 0.0 ? std::clamp(c.width / advance, 0.25, 4.0) : 1.0;
        painter.setWorldTransform(QTransform(stretch, 0, 0, 1, c.left + dx, baseline) * base);
        painter.drawText(QPointF(0, 0), font.letters[index]);
    }
    painter.setWorldTransform(base);
}

// 16 bars from the slider's left, rising to its full height, the first
// half lit as a value would light them.
void PaintSlider(QPainter& painter, const LayoutBox& box, double dx, double dy, bool shadow)
{
    const double step = box.width / kSliderBars;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < kSliderBars; ++i) {
        const double height = box.height * (i + 1) / kSliderBars;
        const QRectF bar(box.left + i * step + dx, box.Bottom() - height + dy, step * 0.7, height);
        painter.setBrush(shadow ? QColor::fromRgba(kShadow)
                                : QColor::fromRgba(i < kSliderBars / 2 ? PictureColours::kValue : kSliderOff));
        painter.drawRect(bar);
    }
    painter.setBrush(Qt::NoBrush);
}

QColor ShapeColour(const DrawnShape& shape)
{
    switch (shape.part) {
    case ShapePart::Title:
        return QColor::fromRgba(PictureColours::kTitle);
    case ShapePart::Value:
    case ShapePart::Slider:
        return QColor::fromRgba(PictureColours::kValue);
    default:
        return QColor::fromRgba(PictureColours::kText);
    }
}

void PaintShape(QPainter& painter, const DrawnShape& shape)
{
    const bool shadow = shape.shadowX != 0.0 || shape.shadowY != 0.0;
    if (shape.part == ShapePart::Logo) {
        // What lies under the logo is hidden in the game: dimmed here, still to be seen and taken.
        painter.fillRect(ToRect(shape.box), QColor::fromRgba(kLogoCover));
        painter.setPen(DevicePen(QColor::fromRgba(kLogoFrame), 1.0, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(ToRect(shape.box));
        return;
    }
    if (shape.part == ShapePart::Slider) {
        if (shadow)
            PaintSlider(painter, shape.box, shape.shadowX, shape.shadowY, true);
        PaintSlider(painter, shape.box, 0.0, 0.0, false);
        return;
    }
    if (shadow)
        PaintCharacters(painter, shape, QColor::fromRgba(kShadow), shape.shadowX, shape.shadowY);
    PaintCharacters(painter, shape, ShapeColour(shape), 0.0, 0.0);
}

// An item off the screen, in its marker: a tinted box at the screen's edge
// holding the text, cut to fit, with an arrow towards each side past which
// the item lies.
void PaintMarker(QPainter& painter, const PictureItem& item)
{
    const LayoutBox& marker = *item.marker;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kMarkerFill));
    painter.drawRect(ToRect(marker));

    const unsigned edges = EdgesBeyond(item.box);
    QString before;
    QString after;
    if ((edges & kLeftEdge) != 0)
        before += QStringLiteral("\u2190 ");
    if ((edges & kTopEdge) != 0)
        before += QStringLiteral("\u2191 ");
    if ((edges & kBottomEdge) != 0)
        before += QStringLiteral("\u2193 ");
    if ((edges & kRightEdge) != 0)
        after = QStringLiteral(" \u2192");
    const QFont font = SansFont(15, true);
    const QFontMetricsF metrics(font);
    const double room = marker.width - 2.0 - metrics.horizontalAdvance(before) - metrics.horizontalAdvance(after);
    const QString text = before + metrics.elidedText(item.text, Qt::ElideRight, std::max(room, 0.0)) + after;
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(PictureColours::kText));
    painter.setClipRect(ToRect(marker));
    painter.drawText(QPointF(marker.left + 1.0, marker.top + (marker.height + metrics.capHeight()) / 2.0), text);
    painter.restore();
}

// The note over a menu the game draws on a screen of its own.
void PaintOwnScreenNote(QPainter& painter, int menu)
{
    const QString what = menu == 21 ? QStringLiteral("player setup") : QStringLiteral("key bindings");
    painter.setFont(SansFont(15, false));
    painter.setPen(QColor::fromRgba(kNote));
    painter.drawText(QRectF(70, 170, kScreenWidth - 140, 110), Qt::AlignCenter | Qt::TextWordWrap,
                     QStringLiteral("The game draws menu %1 on a screen of its own (%2): its rows do not stand at "
                                    "their X and Y, and are not drawn here.")
                         .arg(menu)
                         .arg(what));
}

// The text of a part's lines, joined by spaces, and the box that holds them.
std::pair<QString, LayoutBox> Lines(const std::vector<DrawnShape>& shapes, ShapePart part, int slot)
{
    QString text;
    LayoutBox box;
    for (const DrawnShape& shape : shapes) {
        if (shape.part != part || shape.slot != slot)
            continue;
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += FromWindows1252(shape.text);
        box = box.United(shape.box);
    }
    return {text, box};
}

std::optional<LayoutBox> BoxOf(const std::vector<DrawnShape>& shapes, ShapePart part, int slot)
{
    const LayoutBox box = PartBox(shapes, part, slot);
    if (box.width <= 0.0 && box.height <= 0.0)
        return std::nullopt;
    return box;
}

// The box of a part of an item, or its text when the language shown lacks the part.
const LayoutBox& PartOf(const PictureItem& item, ShapePart part)
{
    if (part == ShapePart::Value && item.valueBox)
        return *item.valueBox;
    if (part == ShapePart::Slider && item.sliderBox)
        return *item.sliderBox;
    return item.shownBox();
}

// The boxes outlined for an issue of an item: that of the part it concerns,
// and for a row against its own value or slider that part too.
std::vector<const LayoutBox*> IssueBoxes(const PictureItem& item, const LayoutIssue& issue)
{
    std::vector<const LayoutBox*> boxes{&PartOf(item, issue.owner.part)};
    if (issue.kind == LayoutIssue::Kind::Overlaps && issue.other.slot == item.slot)
        boxes.push_back(&PartOf(item, issue.other.part));
    return boxes;
}

void AddSentences(QString& text, const std::vector<LayoutIssue>& issues, bool withLanguage)
{
    for (const LayoutIssue& issue : issues)
        text += QLatin1Char('\n') + FromWindows1252(IssueSentence(issue, withLanguage));
}

} // namespace

MenuPicture::MenuPicture(int menu, const MenuHeader& header, const Slots& items, const LayoutTexts& texts,
                         std::string language)
    : texts_(texts), language_(std::move(language))
{
    record_.header = header;
    record_.items = items;
    original_ = record_;
    layout_.menu = menu;
    layOut();
}

void MenuPicture::layOut()
{
    layout_ = LayOutMenu(layout_.menu, record_, texts_);
    const std::vector<LayoutIssue> found = FindLayoutIssues(layout_, language_);
    std::tie(title_, titleBox_) = Lines(layout_.shapes, ShapePart::Title, -1);
    titleIssues_.clear();
    for (const LayoutIssue& issue : found) {
        if (issue.owner.part == ShapePart::Title)
            titleIssues_.push_back(issue);
    }

    std::optional<MenuLayout> stored; // the layout with the stored places, when an item was moved
    std::vector<PictureItem> items;
    for (int slot = 0; slot < kItemSlots; ++slot) {
        const MenuItemRecord& record = record_.items[static_cast<std::size_t>(slot)];
        if (!record.IsListed())
            continue;
        PictureItem item;
        item.slot = slot;
        item.record = record;
        item.row = layout_.rows[static_cast<std::size_t>(slot)];
        const ShapePart part = slot == 0 && layout_.paragraph ? ShapePart::Label : ShapePart::Item;
        std::tie(item.text, item.box) = Lines(layout_.shapes, part, slot);
        if (item.text.isEmpty()) {
            std::tie(item.text, item.box) = Lines(layout_.standIns, part, slot);
            item.standIn = !item.text.isEmpty();
        }
        item.valueBox = BoxOf(layout_.shapes, ShapePart::Value, slot);
        item.sliderBox = BoxOf(layout_.shapes, ShapePart::Slider, slot);
        for (const LayoutIssue& issue : found) {
            if (issue.owner.part != ShapePart::Title && issue.owner.slot == slot)
                item.issues.push_back(issue);
        }
        if (item.box.width > 0.0 && IsOffScreen(item.box))
            item.marker = MarkerBox(item.box);
        if (const PictureItem* before = findItem(slot))
            item.otherLanguages = before->otherLanguages;

        const MenuItemRecord& original = original_.items[static_cast<std::size_t>(slot)];
        if (original.x != record.x || original.y != record.y) {
            if (!stored)
                stored = LayOutMenu(layout_.menu, original_, texts_);
            item.storedPosition = ItemPosition{original.x, original.y};
            LayoutBox box = PartBox(stored->shapes, part, slot);
            if (box.width <= 0.0)
                box = PartBox(stored->standIns, part, slot);
            item.storedBox = box;
        }
        items.push_back(std::move(item));
    }
    items_ = std::move(items);
}

void MenuPicture::addIssues(const std::vector<LayoutIssue>& issues)
{
    for (const LayoutIssue& issue : issues) {
        if (issue.owner.part == ShapePart::Title)
            titleOtherLanguages_.push_back(issue);
        else if (PictureItem* item = findItem(issue.owner.slot))
            item->otherLanguages.push_back(issue);
    }
}

std::vector<LayoutIssue> MenuPicture::issues(const std::string& language) const
{
    return FindLayoutIssues(layout_, language);
}

// The pointer leads into items_ and lasts only until that vector grows or shrinks.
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

void MenuPicture::moveItem(int slot, ItemPosition position)
{
    if (slot < 0 || slot >= kItemSlots || findItem(slot) == nullptr)
        return;
    MenuItemRecord& record = record_.items[static_cast<std::size_t>(slot)];
    if (record.x == position.x && record.y == position.y)
        return;
    record.x = position.x;
    record.y = position.y;
    layOut();
}

int MenuPicture::itemAt(double x, double y) const
{
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if ((it->box.width > 0.0 && it->shownBox().Contains(x, y)) || (it->valueBox && it->valueBox->Contains(x, y)) ||
            (it->sliderBox && it->sliderBox->Contains(x, y)))
            return it->slot;
    }
    return -1;
}

bool MenuPicture::titleAt(double x, double y) const
{
    return titleBox_.Contains(x, y);
}

std::optional<ItemPosition> MenuPicture::grabPosition(int slot) const
{
    const PictureItem* shown = item(slot);
    if (shown == nullptr || shown->box.width <= 0.0)
        return std::nullopt;
    switch (shown->row.drawing) {
    case RowDrawing::Paragraph:
    case RowDrawing::HiddenLabel:
    case RowDrawing::OwnScreen:
    case RowDrawing::Empty:
        return std::nullopt;
    default:
        break;
    }
    if (slot == 0 && layout_.paragraph)
        return std::nullopt;
    const ItemPosition position{FieldPosition(shown->row.place.x), FieldPosition(shown->row.place.y)};
    return shown->marker ? PositionOnScreen(position) : position;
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
    if (shown == nullptr || !shown->shows())
        return {};
    QString text = FromWindows1252(DescribePlace(slot, shown->record, shown->row));
    if (shown->row.drawing == RowDrawing::NothingToDraw)
        text += QStringLiteral("\nIts text has nothing to draw: the game shows nothing there.");
    AddSentences(text, shown->issues, false);
    if (shown->marker)
        text += QStringLiteral("\nOff the screen: drawn at its edge. Drag it back onto the screen.");
    AddSentences(text, shown->otherLanguages, true);
    if (shown->storedPosition) {
        text += QStringLiteral("\nNot applied yet: stored at %1, %2.")
                    .arg(shown->storedPosition->x)
                    .arg(shown->storedPosition->y);
    }
    return text;
}

QString MenuPicture::describeTitle() const
{
    if (title_.isEmpty())
        return {};
    QString text =
        QStringLiteral("The title (%1), at the top right").arg(FromWindows1252(original_.header.textKey.Name()));
    AddSentences(text, titleIssues_, false);
    AddSentences(text, titleOtherLanguages_, true);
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
    painter.fillRect(QRectF(0, 0, kScreenWidth, kScreenHeight), QColor::fromRgba(PictureColours::kScreen));

    if (options.grid) {
        painter.setPen(DevicePen(QColor::fromRgba(kGridLine), 1.0));
        for (int x = kGridStep; x < kScreenWidth; x += kGridStep) {
            if (x != kScreenWidth / 2)
                painter.drawLine(QPointF(x, 0), QPointF(x, kScreenHeight));
        }
        for (int y = kGridStep; y < kScreenHeight; y += kGridStep)
            painter.drawLine(QPointF(0, y), QPointF(kScreenWidth, y));
        painter.setPen(DevicePen(QColor::fromRgba(kCentreLine), 1.0));
        painter.drawLine(QPointF(kScreenWidth / 2.0, 0), QPointF(kScreenWidth / 2.0, kScreenHeight));
    }

    // What the game draws, in its order; the rows drawn as markers at the edge instead.
    for (const DrawnShape& shape : layout_.shapes) {
        const PictureItem* owner =
            shape.part == ShapePart::Item || shape.part == ShapePart::Label ? item(shape.slot) : nullptr;
        if (owner == nullptr || !owner->marker)
            PaintShape(painter, shape);
    }
    for (const DrawnShape& shape : layout_.standIns) {
        const PictureItem* owner = item(shape.slot);
        if (owner == nullptr || !owner->marker)
            PaintCharacters(painter, shape, QColor::fromRgba(PictureColours::kStandIn), 0.0, 0.0);
    }
    for (const PictureItem& item : items_) {
        if (item.marker)
            PaintMarker(painter, item);
    }
    if (layout_.ownScreen)
        PaintOwnScreenNote(painter, layout_.menu);

    // The frames, over the texts and clear of their letters.
    painter.setBrush(Qt::NoBrush);
    const auto outline = [&painter, pixel](const LayoutBox& box) {
        painter.setPen(DevicePen(QColor::fromRgba(PictureColours::kWarning), 2.0));
        painter.drawRect(ToRect(box).adjusted(-2 * pixel, -2 * pixel, 2 * pixel, 2 * pixel));
    };
    if (titleHasProblems())
        outline(titleBox_);
    for (const PictureItem& item : items_) {
        if (item.storedBox && item.storedBox->width > 0.0) {
            painter.setPen(DevicePen(QColor::fromRgba(kStoredPlace), 1.0, Qt::DashLine));
            painter.drawRect(ToRect(*item.storedBox).adjusted(-2 * pixel, -2 * pixel, 2 * pixel, 2 * pixel));
        }
        std::vector<const LayoutBox*> outlined;
        for (const std::vector<LayoutIssue>* issues : {&item.issues, &item.otherLanguages}) {
            for (const LayoutIssue& issue : *issues) {
                for (const LayoutBox* box : IssueBoxes(item, issue)) {
                    if (box->width > 0.0 && std::find(outlined.begin(), outlined.end(), box) == outlined.end())
                        outlined.push_back(box);
                }
            }
        }
        for (const LayoutBox* box : outlined)
            outline(*box);
        if (item.slot == options.selectedSlot && item.box.width > 0.0) {
            const QColor colour = QColor::fromRgba(PictureColours::kSelection);
            painter.setPen(DevicePen(colour, 2.0));
            painter.drawRect(ToRect(item.shownBox()).adjusted(-6 * pixel, -5 * pixel, 6 * pixel, 5 * pixel));
            // The anchor: the point x, y that the alignment refers to, where the screen shows it.
            if (!item.marker && !(item.slot == 0 && layout_.paragraph)) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(colour);
                painter.drawEllipse(QPointF(item.row.place.x, item.row.place.y), 3 * pixel, 3 * pixel);
                painter.setBrush(Qt::NoBrush);
            }
        }
    }
    painter.restore();
}

QImage MenuPicture::render(const PictureOptions& options) const
{
    const double scale = options.scale > 0.0 ? options.scale : 1.0;
    QImage image(qRound(kScreenWidth * scale), qRound(kScreenHeight * scale), QImage::Format_RGB32);
    image.fill(QColor::fromRgba(PictureColours::kScreen));
    QPainter painter(&image);
    paint(painter, options);
    painter.end();
    return image;
}

} // namespace qm
