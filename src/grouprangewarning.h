// The warning shown before a transfer of everything that will skip assignments, LCD
// names or groups; its check box switches it off for good ("GroupWarning").
#pragma once

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/icon.h>

class wxButton;
class wxCheckBox;
class wxStaticText;

enum {
    ID_CHECKBOX_DISABLE_WARNING = 10112,
    ID_BUTTON_OK = 10113,
};

class Grouprangewarning : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(Grouprangewarning);
    wxDECLARE_EVENT_TABLE();

public:
    Grouprangewarning();
    Grouprangewarning(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                      const wxSize& size, long style);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void Init();
    void CreateControls();

    // Grows the dialog to the height its controls need before the modal run: on GTK 3 the
    // caller's height leaves no room for the button below two or three wrapped notices.
    // The width and the position are kept.
    int ShowModal() override;

    void OnButtonOkClick(wxCommandEvent& event);

    static wxBitmap GetBitmapResource(const wxString& name);
    static wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    wxStaticText* m_WarningText;
    wxCheckBox* m_DisableCheckBox;
    wxButton* m_OkButton;
};
