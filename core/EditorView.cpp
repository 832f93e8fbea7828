/*
 * Maps each Control value to the spelling of its enumerator, returned as a string literal that
 * lives as long as the program, so callers neither copy nor free it.
 */
#include "EditorView.h"

namespace qm {

const char* ControlName(Control control)
{
    switch (control) {
    case Control::lbMenu: return "lbMenu";
    case Control::Button1: return "Button1";
    case Control::Button2: return "Button2";
    case Control::gbMenu: return "gbMenu";
    case Control::cbMenu: return "cbMenu";
    case Control::lblMenu: return "lblMenu";
    case Control::edt1: return "edt1";
    case Control::edt2: return "edt2";
    case Control::Button9: return "Button9";
    case Control::lbItems: return "lbItems";
    case Control::Button7: return "Button7";
    case Control::Button8: return "Button8";
    case Control::gbItem: return "gbItem";
    case Control::cbItem: return "cbItem";
    case Control::lblItem: return "lblItem";
    case Control::cbFName: return "cbFName";
    case Control::Edit1: return "Edit1";
    case Control::Edit2: return "Edit2";
    case Control::Button6: return "Button6";
    case Control::Edit3: return "Edit3";
    case Control::Edit4: return "Edit4";
    case Control::cbxAlign: return "cbxAlign";
    case Control::Button3: return "Button3";
    case Control::Button4: return "Button4";
    case Control::Button5: return "Button5";
    }
    // Reached only by a value that matches no case, such as an integer cast to Control. With no
    // default label above, a compiler that checks enum switches can report a Control that has no
    // name here.
    return "?";
}

} // namespace qm
