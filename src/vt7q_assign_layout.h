// Building blocks shared by the two assignment pages.
#pragma once

#include <wx/string.h>

class wxSpinCtrl;
class wxStaticLine;
class wxStaticText;
class wxWindow;

namespace vt7q_assign {

// A static label; with a tip, the same tooltip and help text as its control.
wxStaticText* Label(wxWindow* parent, const wxString& text, const wxString& tip);
// A wrapping spin with arrow keys and a digits-only filter, at least as wide as GTK 3 needs.
wxSpinCtrl* Spin(wxWindow* parent, int id, int min, int max, int initial, const wxString& tip);
wxStaticLine* VerticalLine(wxWindow* parent);

}  // namespace vt7q_assign
