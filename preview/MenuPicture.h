#pragma once
// The picture of one menu screen as the game lays it out (see MenuLayout.h):
// the title at the top centre and each listed item's text at its place, in
// a bold sans-serif font whose line is about 20 screen units high, with the
// items that overlap or leave the screen outlined in red. A layout aid, not
// the game's exact look. The editor's preview window and quillmark-preview
// both draw with it, on any paint device.

#include "format/MenuFormat.h"
#include "layout/LayoutIssue.h"
#include "layout/MenuLayout.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <array>
#include <functional>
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
    static constexpr QRgb kText = 0xFFF2F2F2;      // an item's text
    static constexpr QRgb kWarning = 0xFFFF3030;   // the outline of an item that overlaps or leaves the screen
    static constexpr QRgb kSelection = 0xFF40C8FF; // the frame of the selected item
};

// One listed item as drawn.
struct PictureItem {
    int slot = 0;
    qm::MenuItemRecord record;   // the position and alignment it is drawn with
    QString text;                // the text drawn
    double width = 0.0;          // of the text, in screen units
    qm::LayoutBox box;           // its text line, in screen units
    qm::LayoutProblems problems; // overlaps name other items by their index in items()
    // While drawn elsewhere (moveItem): where the record has it.
    std::optional<qm::ItemPosition> storedPosition;
    std::optional<qm::LayoutBox> storedBox;
    // For an item whose text line lies wholly off the screen: the marker
    // drawn in its place at the screen's edge, which a click or a drag takes.
    std::optional<qm::LayoutBox> marker;
    // What is wrong with its place in the other languages checked (addIssues).
    std::vector<qm::LayoutIssue> otherLanguages;

    // Where it is drawn and taken by the mouse: its text line, or its marker.
    [[nodiscard]] const qm::LayoutBox& shownBox() const { return marker ? *marker : box; }
    // Whether it is outlined in red.
    [[nodiscard]] bool hasProblems() const { return problems.Any() || !otherLanguages.empty(); }
};

class MenuPicture {
public:
    using Slots = std::array<qm::MenuItemRecord, qm::kItemSlots>;
    // The text the editor shows for a key (Windows-1252).
    using TextLookup = std::function<std::string(const qm::TextKey&)>;

    // An empty screen: no title, no items.
    MenuPicture() = default;
    // The menu with this header and these slots; the slots the editor lists
    // (first key byte not 0) are drawn.
    MenuPicture(const qm::MenuHeader& header, const Slots& items, const TextLookup& textOf);

    // Draws the item of slot at position instead of where its record has it,
    // and marks the stored place; the stored position itself undoes that.
    // Nothing for a slot that is not drawn.
    void moveItem(int slot, qm::ItemPosition position);

    // Adds what is wrong with the items in another language (issues of
    // that language's picture of the same menu, matched by slot); each item
    // with an issue is outlined in red and names it in describe().
    void addIssues(const std::vector<qm::LayoutIssue>& issues);
    // The problems of every drawn item as issues of the named language.
    [[nodiscard]] std::vector<qm::LayoutIssue> issues(const std::string& language) const;

    [[nodiscard]] const QString& title() const { return title_; }
    [[nodiscard]] const qm::LayoutBox& titleBox() const { return titleBox_; }
    [[nodiscard]] const std::vector<PictureItem>& items() const { return items_; }
    // The item of slot, or nullptr when that slot is not drawn.
    [[nodiscard]] const PictureItem* item(int slot) const;
    // The slot of the topmost item whose text line (or marker) holds the point (screen units), or -1.
    [[nodiscard]] int itemAt(double x, double y) const;
    // The position from which a drag of the item of slot starts: its own,
    // or for an item drawn as a marker its own held to the screen, so that
    // the first move brings it back. Nothing for a slot that is not drawn.
    [[nodiscard]] std::optional<qm::ItemPosition> grabPosition(int slot) const;
    // How many items overlap another or leave the screen, here or in a language added with addIssues.
    [[nodiscard]] int problemCount() const;
    // How many items lie wholly off the screen and are drawn as markers.
    [[nodiscard]] int markerCount() const;
    // The item's name, place and problems, for a tooltip; empty for a slot that is not drawn.
    [[nodiscard]] QString describe(int slot) const;

    // Paints the screen, 640 x 448 units at options.scale device pixels
    // each, with its top left corner at the painter's origin. Texts that
    // leave the screen are drawn beyond it; the device clips them.
    void paint(QPainter& painter, const PictureOptions& options) const;
    // The picture alone: an image of 640 x 448 pixels times the scale.
    [[nodiscard]] QImage render(const PictureOptions& options) const;

    // The fonts, sized in screen units.
    [[nodiscard]] static QFont itemFont();
    [[nodiscard]] static QFont titleFont();

private:
    void layOut();
    [[nodiscard]] PictureItem* findItem(int slot);

    QString title_;
    qm::LayoutBox titleBox_;
    std::vector<PictureItem> items_;
};

} // namespace qm
