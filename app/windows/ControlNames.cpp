#include "windows/ControlNames.h"

#include <array>
#include <cstddef>

namespace qm {
namespace {

// In the order of Control.
constexpr std::array<const char*, kControlCount> kObjectNames = {
    "lbMenu",   // MenuList
    "Button1",  // ResetMenuButton
    "Button2",  // SaveMenuButton
    "gbMenu",   // MenuGroup
    "cbMenu",   // MenuKeyList
    "lblMenu",  // MenuText
    "edt1",     // ParentMenuField
    "edt2",     // UnknownField
    "Button9",  // ParentGoButton
    "lbItems",  // ItemList
    "Button7",  // UpButton
    "Button8",  // DownButton
    "gbItem",   // ItemGroup
    "cbItem",   // ItemKeyList
    "lblItem",  // ItemText
    "cbFName",  // FunctionList
    "Edit1",    // ParameterField
    "Edit2",    // TargetMenuField
    "Button6",  // TargetGoButton
    "Edit3",    // XField
    "Edit4",    // YField
    "cbxAlign", // AlignmentList
    "Button3",  // DeleteButton
    "Button4",  // ApplyButton
    "Button5",  // AddButton
};

} // namespace

const char* ObjectName(Control control)
{
    const auto index = static_cast<std::size_t>(control);
    return index < kObjectNames.size() ? kObjectNames[index] : "?";
}

} // namespace qm
