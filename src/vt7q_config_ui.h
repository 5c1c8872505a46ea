// The configuration panel below the front-panel picture.
#pragma once

#include <cstdint>
#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/panel.h>
#include <wx/string.h>

class vt7q_config_ui : public wxPanel {
public:
    // Usable before any panel exists: they read and write no panel state.
    static void InitAllStructs(uint8_t flag);
    static wxString CharEtoileToWxString(const uint8_t* text, unsigned max);
    static void wxStringToCharEtoile(uint8_t* dst, wxString src, unsigned max);
    static wxBitmap GetBitmapResource(const wxString& name);
    static wxIcon GetIconResource(const wxString& name);
    static wxString GetExecutablePath();
};
