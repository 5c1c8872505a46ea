// The help book's controller: the toolkit's HTML help with its default window.
#pragma once

#include <wx/html/helpctrl.h>

// GTK 3 complains (Gtk-CRITICAL in GtkScrollbar) when the help window's lists are first
// laid out at the tiny size the toolkit creates them with; they start at a usable size.
class VT7QHelpController : public wxHtmlHelpController {
public:
    VT7QHelpController() : wxHtmlHelpController(wxHF_DEFAULT_STYLE, nullptr) {}

protected:
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override;
};
