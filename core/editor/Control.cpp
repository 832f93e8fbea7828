/*
 * Sorts the window's controls by kind and turns them into names for messages. KindOf is the one
 * place where a control gets its kind; IsList and ShowsText ask it, so a control moved to another
 * case there changes their answers too. The names are found by position, so a new enumerator needs
 * its name at the same place in kNames as well as a case in KindOf.
 */
#include "editor/Control.h"

#include <array>
#include <cstddef>

namespace qm {
namespace {

// In the order of Control.
constexpr std::array<const char*, kControlCount> kNames = {
    "MenuList",     "ResetMenuButton", "SaveMenuButton",  "MenuGroup",      "MenuKeyList",
    "MenuText",     "ParentMenuField", "UnknownField",    "ParentGoButton", "ItemList",
    "UpButton",     "DownButton",      "ItemGroup",       "ItemKeyList",    "ItemText",
    "FunctionList", "ParameterField",  "TargetMenuField", "TargetGoButton", "XField",
    "YField",       "AlignmentList",   "DeleteButton",    "ApplyButton",    "AddButton",
};

} // namespace

ControlKind KindOf(Control control)
{
    // Without a default label, a compiler that checks switches over enumerations can point out an
    // enumerator that has no case.
    switch (control) {
    case Control::MenuList:
    case Control::ItemList:
        return ControlKind::ListBox;
    case Control::MenuKeyList:
    case Control::ItemKeyList:
    case Control::FunctionList:
    case Control::AlignmentList:
        return ControlKind::DropDownList;
    case Control::MenuGroup:
    case Control::ItemGroup:
        return ControlKind::Caption;
    case Control::MenuText:
    case Control::ItemText:
        return ControlKind::Label;
    case Control::ParentMenuField:
    case Control::UnknownField:
    case Control::ParameterField:
    case Control::TargetMenuField:
    case Control::XField:
    case Control::YField:
        return ControlKind::EditField;
    case Control::ResetMenuButton:
    case Control::SaveMenuButton:
    case Control::ParentGoButton:
    case Control::UpButton:
    case Control::DownButton:
    case Control::TargetGoButton:
    case Control::DeleteButton:
    case Control::ApplyButton:
    case Control::AddButton:
        return ControlKind::Button;
    }
    return ControlKind::Button; // not reached for a value of the enumeration
}

bool IsList(Control control)
{
    const ControlKind kind = KindOf(control);
    return kind == ControlKind::ListBox || kind == ControlKind::DropDownList;
}

bool ShowsText(Control control)
{
    // Buttons and both kinds of list are left out.
    const ControlKind kind = KindOf(control);
    return kind == ControlKind::Caption || kind == ControlKind::Label || kind == ControlKind::EditField;
}

const char* ToString(Control control)
{
    // A negative value becomes a huge index here, so the one comparison below covers both ends: 24
    // gives "AddButton", 25 and -1 give "?".
    const auto index = static_cast<std::size_t>(control);
    return index < kNames.size() ? kNames[index] : "?";
}

} // namespace qm
