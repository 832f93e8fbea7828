#pragma once
// The window's controls that the editor operations use, named after what
// they are, and the kind of each. The window finds its own widget for each;
// the names here are for messages.

namespace qm {

enum class Control {
    // outside the menu group box
    MenuList,
    ResetMenuButton,
    SaveMenuButton,
    MenuGroup,
    // inside the menu group box
    MenuKeyList,
    MenuText,
    ParentMenuField,
    UnknownField,
    ParentGoButton,
    ItemList,
    UpButton,
    DownButton,
    ItemGroup,
    // inside the item group box
    ItemKeyList,
    ItemText,
    FunctionList,
    ParameterField,
    TargetMenuField,
    TargetGoButton,
    XField,
    YField,
    AlignmentList,
    DeleteButton,
    ApplyButton,
    AddButton,
};

constexpr int kControlCount = static_cast<int>(Control::AddButton) + 1;

enum class ControlKind {
    ListBox,      // MenuList, ItemList
    DropDownList, // MenuKeyList, ItemKeyList, FunctionList, AlignmentList
    Caption,      // the titles of MenuGroup and ItemGroup
    Label,        // MenuText, ItemText
    EditField,    // ParentMenuField, UnknownField and the four number fields of the item
    Button,
};

[[nodiscard]] ControlKind KindOf(Control control);
[[nodiscard]] bool IsList(Control control);
// Captions, labels and edit fields: the controls that show a text.
[[nodiscard]] bool ShowsText(Control control);

// The enumerator's name: "ApplyButton", "MenuList"...; "?" for a value outside the enumeration.
[[nodiscard]] const char* ToString(Control control);

} // namespace qm
