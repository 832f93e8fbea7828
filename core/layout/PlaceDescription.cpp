/*
 * Words a row's position for the preview: a first line with name, place and alignment, then a line
 * for the rule that chose the place and one for a save slot, where these apply. The place and its
 * rule come from the finished RowLayout, while function, parameter and alignment come from the
 * item record, so both arguments must describe the same slot.
 */
#include "layout/PlaceDescription.h"

#include "base/IntegerConversion.h"
#include "layout/LayoutIssue.h"

namespace qm {
namespace {

constexpr std::uint16_t kAlignLeft = 1;
constexpr std::uint16_t kAlignRight = 2;

[[nodiscard]] std::string AlignmentWords(std::uint16_t alignment, bool saveSlot)
{
    std::string name = alignment < kAlignmentCount ? std::string(AlignmentNames()[alignment])
                                                   : "alignment " + ToDecimal(unsigned{alignment});
    // Tested before the plain return below, which would otherwise answer for Right without the
    // save-slot remark.
    if (alignment == kAlignRight && saveSlot)
        return name + ", drawn as Left in a save slot";
    if (alignment == kAlignLeft || alignment == kAlignRight || alignment == 3)
        return name;
    return name + ", centred";
}

} // namespace

std::string DescribePlace(int slot, const MenuItemRecord& item, const RowLayout& row)
{
    const std::string name = ItemName(slot, item.textKey);
    // The second test catches a Label in the first slot whose drawing is not Paragraph.
    if (row.drawing == RowDrawing::Paragraph || (slot == 0 && item.function == kLabelFunction)) {
        return name + ", a Label: the menu's paragraph, from 100, 97\nIts X, Y and alignment are not used.";
    }
    std::string out = name + " at " + ToDecimal(row.place.x) + ", " + ToDecimal(row.place.y) + ", " +
                      AlignmentWords(item.alignment, row.saveSlot);
    switch (row.place.rule) {
    case RowPlace::Rule::BelowItemBefore:
        // The zero-based slot equals the one-based number of the row before: slot 2 is item 3,
        // placed below item 2.
        out += "\nX 0, Y 0: placed " + ToDecimal(kRowStep) + " below item " + ToDecimal(slot);
        break;
    case RowPlace::Rule::StartPlace:
        out += "\nX 0, Y 0: placed where the rows start, " + ToDecimal(kStartPlaceX) + ", " + ToDecimal(kStartPlaceY);
        break;
    case RowPlace::Rule::Stored:
        break;
    }
    if (row.saveSlot) {
        // Parameters 2 to 9 give FEM_SL1 to FEM_SL8.
        out += "\nA save slot: the game shows the saved game's name, or FEM_SL" + ToDecimal(item.parameter - 1) +
               " when the slot is empty.";
    }
    return out;
}

} // namespace qm
