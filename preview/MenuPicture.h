#pragma once
// The picture of one menu screen as the game draws it (core/layout's
// MenuLayout): the title at the top right, the Label's paragraph, the rows
// in capitals at their places, the values and sliders, and the logo's area
// as a faint frame. Every character stands where the layout puts it, drawn
// to the width the game's font gives it, so that the picture needs no font
// metrics of its own. What the game draws wrongly is outlined in red. Rows
// the game draws nothing for, though they are meant to show (a key the text
// file lacks), are shown as their key in brackets, dimmed. The editor's
// preview window and quillmark-preview both draw with it, on any paint device.

#include "format/MenuFormat.h"
#include "layout/ItemPosition.h"
#include "layout/LayoutIssue.h"
#include "layout/MenuLayout.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <array>
#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace qm {

// How to draw a picture.
struct PictureOptions {
    double scale = 1.0;    // device pixels per screen unit
    bool grid = false;     // a faint line every 64 units and the centre line
    int selectedSlot = -1; // the item framed as selected; -1 for none
};

// The colours of the picture.
struct PictureColours {
    static constexpr QRgb kScreen = 0xFF141A26;    // the 640 x 448 screen
    static constexpr QRgb kTitle = 0xFFF0C850;     // the menu's title
    static constexpr QRgb kText = 0xFFF2F2F2;      // a row's text
    static constexpr QRgb kValue = 0xFF9CD2FF;     // a row's value and slider
    static constexpr QRgb kStandIn = 0xFF6A7388;   // the key of a row the game draws nothing for
    static constexpr QRgb kWarning = 0xFFFF3030;   // the outline of what the game draws wrongly
    static constexpr QRgb kSelection = 0xFF40C8FF; // the frame of the selected item
};

// One listed item (slot) of the menu as drawn.
struct PictureItem {
    int slot = 0;
    qm::MenuItemRecord record; // its fields as drawn: the typed X and Y for the selected item
    qm::RowLayout row;         // how the game lays it out: its place and what it draws
    QString text;              // the text drawn, its lines joined by spaces; the stand-in's key
    qm::LayoutBox box;         // its text's lines or its stand-in; empty when nothing shows
    bool standIn = false;      // shown as its key: the game draws nothing there
    std::optional<qm::LayoutBox> valueBox;
    std::optional<qm::LayoutBox> sliderBox;
    std::vector<qm::LayoutIssue> issues; // what is wrong with it in the language shown
    // While drawn elsewhere (moveItem): where the record has it.
    std::optional<qm::ItemPosition> storedPosition;
    std::optional<qm::LayoutBox> storedBox;
    // For an item whose text lies wholly off the screen: the marker drawn in
    // its place at the screen's edge, which a click or a drag takes.
    std::optional<qm::LayoutBox> marker;
    // What is wrong with it in the other languages checked (addIssues).
    std::vector<qm::LayoutIssue> otherLanguages;

    // Where its text is drawn and taken by the mouse: its lines, or its marker.
    [[nodiscard]] const qm::LayoutBox& shownBox() const { return marker ? *marker : box; }
    // Whether anything of it shows in the picture.
    [[nodiscard]] bool shows() const { return box.width > 0.0 || valueBox || sliderBox; }
    // Whether it is outlined in red.
    [[nodiscard]] bool hasProblems() const { return !issues.empty() || !otherLanguages.empty(); }
};

class MenuPicture {
public:
    using Slots = std::array<qm::MenuItemRecord, qm::kItemSlots>;

    // An empty screen: no title, no items.
    MenuPicture() = default;
    // Menu number menu with this header and these slots, in the texts of
    // texts, which come from the file named language ("american.gxt"; empty
    // when none is named).
    MenuPicture(int menu, const qm::MenuHeader& header, const Slots& items, const qm::LayoutTexts& texts,
                std::string language = {});

    // Draws the item of slot at position instead of where its record has it,
    // and marks the stored place; the rows after it that stand below it
    // follow. The stored position itself undoes that. Nothing for a slot
    // that is not listed.
    void moveItem(int slot, qm::ItemPosition position);

    // Adds what is wrong in another language (issues of that language's
    // picture of the same menu, matched by slot, or the title's); each item
    // with an issue is outlined in red and names it in describe().
    void addIssues(const std::vector<qm::LayoutIssue>& issues);
    // What is wrong in the language shown, as issues of the named language.
    [[nodiscard]] std::vector<qm::LayoutIssue> issues(const std::string& language) const;

    [[nodiscard]] const qm::MenuLayout& layout() const { return layout_; }
    // The game draws this menu on a screen of its own (menus 21 and 30).
    [[nodiscard]] bool ownScreen() const { return layout_.ownScreen; }
    [[nodiscard]] int menu() const { return layout_.menu; }
    // The title as drawn (its lines joined by spaces), and the box of its lines.
    [[nodiscard]] const QString& title() const { return title_; }
    [[nodiscard]] const qm::LayoutBox& titleBox() const { return titleBox_; }
    [[nodiscard]] bool titleHasProblems() const { return !titleIssues_.empty() || !titleOtherLanguages_.empty(); }
    // Every listed slot, in slot order, whether the game draws it or not.
    [[nodiscard]] const std::vector<PictureItem>& items() const { return items_; }
    // The item of slot, or nullptr when that slot is not listed.
    [[nodiscard]] const PictureItem* item(int slot) const;
    // The slot of the topmost item whose text (or marker, value or slider)
    // holds the point (screen units), or -1.
    [[nodiscard]] int itemAt(double x, double y) const;
    // Whether the point lies on the title.
    [[nodiscard]] bool titleAt(double x, double y) const;
    // The position from which a drag of the item of slot starts: where the
    // game puts it, or for an item drawn as a marker that held to the
    // screen, so that the first move brings it back. Nothing for a slot
    // whose X and Y the game does not use (the paragraph, a Label not drawn,
    // menus 21 and 30) or that is not listed.
    [[nodiscard]] std::optional<qm::ItemPosition> grabPosition(int slot) const;
    // How many items are outlined in red, here or in a language added with addIssues.
    [[nodiscard]] int problemCount() const;
    // How many items lie wholly off the screen and are drawn as markers.
    [[nodiscard]] int markerCount() const;
    // The item's name, place and problems, for a tooltip; empty for a slot that does not show.
    [[nodiscard]] QString describe(int slot) const;
    // The title's key and problems, for a tooltip.
    [[nodiscard]] QString describeTitle() const;

    // Paints the screen, 640 x 448 units at options.scale device pixels
    // each, with its top left corner at the painter's origin. Texts that
    // leave the screen are drawn beyond it; the device clips them.
    void paint(QPainter& painter, const PictureOptions& options) const;
    // The picture alone: an image of 640 x 448 pixels times the scale.
    [[nodiscard]] QImage render(const PictureOptions& options) const;

private:
    void layOut();
    [[nodiscard]] PictureItem* findItem(int slot);

    qm::MenuScreenRecord original_; // as given
    qm::MenuScreenRecord record_;   // with the items moved
    qm::LayoutTexts texts_;
    std::string language_;
    qm::MenuLayout layout_;
    QString title_;
    qm::LayoutBox titleBox_;
    std::vector<qm::LayoutIssue> titleIssues_;
    std::vector<qm::LayoutIssue> titleOtherLanguages_;
    std::vector<PictureItem> items_;
};

} // namespace qm
