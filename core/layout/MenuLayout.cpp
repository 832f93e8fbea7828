/*
 * Turns a menu record into the shapes drawn for it, in drawing order: title, then each slot's
 * text, value and slider, and the logo last. LayOutMenu takes the rows' places from PlaceRows,
 * fetches each text through the given lookup and has SetText break it into lines, which AddLines
 * makes into shapes. ValueText and SliderTop tell from a row's function whether something stands
 * beside it. A listed row whose own text gives no lines puts its bracketed key into standIns
 * instead, apart from what is really drawn.
 */
#include "layout/MenuLayout.h"

#include "base/IntegerConversion.h"

#include <algorithm>

namespace qm {
namespace {

constexpr int kPlayerSetupMenu = 21;
constexpr int kKeyBindingsMenu = 30;

// Alignment codes: every other one, Auto included, centres.
constexpr std::uint16_t kAlignLeft = 1;
constexpr std::uint16_t kAlignRight = 2;

// The rows' font and the others, with their scales.
constexpr TextStyle kRowStyle{GameFace::Heading, 0.6, 1.0};
constexpr TextStyle kSaveSlotStyle{GameFace::Standard, 0.48, 1.0};
constexpr TextStyle kParagraphStyle{GameFace::Standard, 0.6, 1.2};
constexpr TextStyle kTitleStyle{GameFace::Heading, 1.0, 2.0};

// Where a line breaks: a left-aligned text before it passes 630, a
// right-aligned one when it grows wider than X - 10, a centred one wider than 640.
constexpr double kLeftBreak = 630.0;
constexpr double kRightMargin = 10.0;
constexpr double kCentredWidth = 640.0;

constexpr double kRowShadow = 2.0;

constexpr double kTitleRight = 630.0;
constexpr double kTitleTop = 10.0;
constexpr double kTitleWidth = 620.0;
constexpr double kTitleShadow = 7.0; // its dark copy lies this much left and down

constexpr double kParagraphLeft = 100.0;
constexpr double kParagraphTop = 97.0;
constexpr double kParagraphRight = 560.0;

constexpr double kValueRight = 600.0;

constexpr double kSliderLeft = 500.0;
constexpr double kSliderWidth = 100.0;
constexpr double kSliderHeight = 25.0;

constexpr LayoutBox kLogo{27.0, 8.0, 130.0, 130.0};

// Save slots 1..8 are Function Parameters 2..9.
constexpr std::uint8_t kFirstSaveSlot = 2;
constexpr std::uint8_t kLastSaveSlot = 9;

struct Anchored {
    TextAnchor anchor = TextAnchor::Centre;
    double lineWidth = kCentredWidth;
};

// The line width depends on where the text is anchored: at x = 100 a left-aligned text has 630 -
// 100 = 530 units, and at x = 600 a right-aligned one has 600 - 10 = 590. Any other code gets the
// defaults of Anchored, centred with 640.
[[nodiscard]] Anchored AnchorOf(std::uint16_t alignment, double x)
{
    if (alignment == kAlignLeft)
        return {TextAnchor::Start, kLeftBreak - x};
    if (alignment == kAlignRight)
        return {TextAnchor::End, x - kRightMargin};
    return {};
}

// The shapes of a text's lines.
void AddLines(std::vector<DrawnShape>& out, const std::vector<TextLine>& lines, ShapePart part, int slot,
              const TextKey& key, GameFace face, double shadowX, double shadowY)
{
    int n = 0;
    for (const TextLine& line : lines) {
        DrawnShape shape;
        shape.part = part;
        shape.slot = slot;
        shape.line = ++n;
        shape.key = key;
        shape.face = face;
        shape.box = line.box;
        shape.text = line.text;
        shape.characters = line.characters;
        shape.shadowX = shadowX;
        shape.shadowY = shadowY;
        out.push_back(std::move(shape));
    }
}

[[nodiscard]] bool IsSaveSlot(const MenuItemRecord& item)
{
    return item.parameter >= kFirstSaveSlot && item.parameter <= kLastSaveSlot;
}

// The key of the text an empty save slot shows: FEM_SL1 for save slot 1.
[[nodiscard]] TextKey SaveSlotKey(const MenuItemRecord& item)
{
    // Parameter 9 gives 9 - 2 + 1 = 8, so FEM_SL8. Only parameters that pass IsSaveSlot give a
    // number from 1 to 8.
    return TextKey::FromName("FEM_SL" + ToDecimal(item.parameter - kFirstSaveSlot + 1));
}

} // namespace

bool HasScreenOfItsOwn(int menu)
{
    return menu == kPlayerSetupMenu || menu == kKeyBindingsMenu;
}

// Gives a sample of the value, since the record holds only the function and not the current
// setting. Nothing comes back for a function without a value, or when the text file lacks the
// texts it needs.
std::optional<std::string> ValueText(std::uint16_t function, const LayoutTexts& texts)
{
    switch (function) {
    case 43: // the screen mode
        return std::string("640 X 480 X 32");
    case 44: // the audio hardware's name
        return std::string("DSOUND3D SOFTWARE EMULATION");
    case 15: // the radio station
        return texts(TextKey::FromName("FEA_FM0"));
    case 32: // the radar mode
        return texts(TextKey::FromName("FED_RDM"));
    case 45: // the speakers
        return texts(TextKey::FromName("FEA_2SP"));
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 31:
    case 33:
    case 37:
    case 39:
    case 49:
    case 50: {
        const std::optional<std::string> on = texts(TextKey::FromName("FEM_ON"));
        const std::optional<std::string> off = texts(TextKey::FromName("FEM_OFF"));
        // With one of the two missing the other stands in; with both missing this returns the
        // empty off.
        if (!on || !off)
            return on ? on : off;
        // The wider word is taken, so the box covers either setting; at equal widths it is On.
        // Measured in kRowStyle, the style LayOutMenu sets values in.
        return TextWidth(*off, kRowStyle) > TextWidth(*on, kRowStyle) ? off : on;
    }
    default:
        return std::nullopt;
    }
}

// The top is fixed by the function and not by the row's Y, so moving a row in the record leaves
// its slider where it is.
std::optional<double> SliderTop(std::uint16_t function)
{
    switch (function) {
    case 12: // brightness
    case 13: // music volume
        return 70.0;
    case 51: // draw distance
    case 14: // effects volume
        return 99.0;
    case 52: // mouse sensitivity
        return 170.0;
    case 53: // MP3 boost
        return 128.0;
    default:
        return std::nullopt;
    }
}

MenuLayout LayOutMenu(int menu, const MenuScreenRecord& record, const LayoutTexts& texts)
{
    MenuLayout layout;
    layout.menu = menu;
    layout.ownScreen = HasScreenOfItsOwn(menu);
    layout.paragraph = HasParagraph(record.items);
    const std::array<RowPlace, kItemSlots> places = PlaceRows(record.items);
    // Filled before the return for menus with a screen of their own, so their rows have a key and
    // a place as well.
    for (std::size_t k = 0; k < places.size(); ++k) {
        layout.rows[k].key = record.items[k].textKey;
        layout.rows[k].place = places[k];
    }

    const DrawnShape logo{ShapePart::Logo, -1, 0, TextKey{}, GameFace::Heading, kLogo, {}, {}, 0.0, 0.0};
    // No text is looked up for these menus and the logo is their only shape; FindLayoutIssues also
    // returns early on ownScreen.
    if (layout.ownScreen) {
        for (RowLayout& row : layout.rows)
            row.drawing = RowDrawing::OwnScreen;
        layout.shapes.push_back(logo);
        return layout;
    }

    const TextKey& titleKey = record.header.textKey;
    // A key whose first byte is 0 means the menu has no title. A title whose text is missing adds
    // no shape either, and no row records it.
    if (titleKey.bytes[0] != 0) {
        if (const std::optional<std::string> title = texts(titleKey)) {
            // The title ends at 630 and wraps within 620 units; the negative shadowX puts its dark
            // copy to the left.
            AddLines(layout.shapes, SetText(*title, kTitleStyle, kTitleRight, kTitleTop, TextAnchor::End, kTitleWidth),
                     ShapePart::Title, -1, titleKey, kTitleStyle.face, -kTitleShadow, kTitleShadow);
        }
    }

    for (int slot = 0; slot < kItemSlots; ++slot) {
        const MenuItemRecord& item = record.items[static_cast<std::size_t>(slot)];
        RowLayout& row = layout.rows[static_cast<std::size_t>(slot)];
        // An unlisted slot keeps the default drawing state and gets no shape, value or slider.
        if (!item.IsListed())
            continue;
        if (item.function == kLabelFunction) {
            // Only the Label in slot 0 is drawn, as the paragraph; in a later slot it is marked
            // hidden and its text is not even looked up.
            if (slot != 0) {
                row.drawing = RowDrawing::HiddenLabel;
                continue;
            }
            const std::optional<std::string> text = texts(item.textKey);
            const std::vector<TextLine> lines = text ? SetText(*text, kParagraphStyle, kParagraphLeft, kParagraphTop,
                                                               TextAnchor::Start, kParagraphRight - kParagraphLeft)
                                                     : std::vector<TextLine>{};
            // A missing text and a text that leaves no lines both draw nothing, but only the first
            // counts as NoText and so becomes an issue.
            row.drawing = !text           ? RowDrawing::NoText
                          : lines.empty() ? RowDrawing::NothingToDraw
                                          : RowDrawing::Paragraph;
            if (!lines.empty()) {
                AddLines(layout.shapes, lines, ShapePart::Label, slot, item.textKey, kParagraphStyle.face, kRowShadow,
                         kRowShadow);
            } else {
                AddLines(layout.standIns,
                         SetText("[" + item.textKey.Name() + "]", kParagraphStyle, kParagraphLeft, kParagraphTop,
                                 TextAnchor::Start, kParagraphRight - kParagraphLeft),
                         ShapePart::Label, slot, item.textKey, kParagraphStyle.face, 0.0, 0.0);
            }
            // The paragraph has a fixed place and style, so the row code below must not run for
            // it.
            continue;
        }

        row.saveSlot = IsSaveSlot(item);
        const TextStyle& style = row.saveSlot ? kSaveSlotStyle : kRowStyle;
        // Right alignment acts as Left in a save slot.
        const std::uint16_t alignment = row.saveSlot && item.alignment == kAlignRight ? kAlignLeft : item.alignment;
        // Uses the corrected alignment, so a right-aligned save slot at x = 100 gets the left
        // break of 530 units and not a width of 90.
        const Anchored anchored = AnchorOf(alignment, row.place.x);
        // A save slot shows the text of its FEM_SL key, while its shapes below still carry the
        // row's own key, which the issues then name.
        const std::optional<std::string> text = texts(row.saveSlot ? SaveSlotKey(item) : item.textKey);
        const std::vector<TextLine> lines =
            text ? SetText(*text, style, row.place.x, row.place.y, anchored.anchor, anchored.lineWidth)
                 : std::vector<TextLine>{};
        const double shadow = row.saveSlot ? 0.0 : kRowShadow;
        if (!lines.empty()) {
            row.drawing = RowDrawing::Drawn;
            AddLines(layout.shapes, lines, ShapePart::Item, slot, item.textKey, style.face, shadow, shadow);
        } else {
            // A save slot's text belongs to the text file, not to the row.
            row.drawing = !text && !row.saveSlot ? RowDrawing::NoText : RowDrawing::NothingToDraw;
            AddLines(layout.standIns,
                     SetText("[" + item.textKey.Name() + "]", style, row.place.x, row.place.y, anchored.anchor,
                             anchored.lineWidth),
                     ShapePart::Item, slot, item.textKey, style.face, 0.0, 0.0);
        }

        // Done whether or not the row's own text was drawn, so a row without text can still have a
        // value. It shares the row's Y but ends at 600 whatever the row's X, with 600 - 10 = 590
        // units for a line.
        if (const std::optional<std::string> value = ValueText(item.function, texts)) {
            AddLines(layout.shapes,
                     SetText(*value, kRowStyle, kValueRight, row.place.y, TextAnchor::End, kValueRight - kRightMargin),
                     ShapePart::Value, slot, item.textKey, kRowStyle.face, kRowShadow, kRowShadow);
        }
        if (const std::optional<double> top = SliderTop(item.function)) {
            // Carries the row's slot and key, which lets an overlap with the row's text be told
            // from one with another row.
            layout.shapes.push_back(DrawnShape{ShapePart::Slider,
                                               slot,
                                               0,
                                               item.textKey,
                                               GameFace::Heading,
                                               LayoutBox{kSliderLeft, *top, kSliderWidth, kSliderHeight},
                                               {},
                                               {},
                                               kRowShadow,
                                               kRowShadow});
        }
    }
    // Added last because later shapes lie over earlier ones.
    layout.shapes.push_back(logo);
    return layout;
}

LayoutBox PartBox(const std::vector<DrawnShape>& shapes, ShapePart part, int slot)
{
    // Joins the boxes of all lines of the part; when no shape matches, the default box is
    // returned.
    LayoutBox box;
    for (const DrawnShape& shape : shapes) {
        if (shape.part == part && shape.slot == slot)
            box = box.United(shape.box);
    }
    return box;
}

} // namespace qm
