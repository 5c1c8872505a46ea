/*
 * Builds a modal warning with a wrapped text, a "Disable this warning" check box and an OK button,
 * using two-phase construction: Init nulls the control pointers, and Create makes the window, the
 * controls and the icon. Pressing OK ends the modal run with ID_DIALOG_GROUP_RANGE_WARNING and,
 * when the box is checked, turns the warning off both in GroupRangeWarning and in the stored
 * settings.
 */
#include "grouprangewarning.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/fileconf.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "VT7QTest.h"
#include "builtin_pictures.h"
#include "vt7q_config_ui.h"
#include "vt7q_ids.h"

wxIMPLEMENT_DYNAMIC_CLASS(Grouprangewarning, wxDialog);

wxBEGIN_EVENT_TABLE(Grouprangewarning, wxDialog)
    EVT_BUTTON(ID_BUTTON_OK, Grouprangewarning::OnButtonOkClick)
wxEND_EVENT_TABLE()

Grouprangewarning::Grouprangewarning() { Init(); }

Grouprangewarning::Grouprangewarning(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                     const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

bool Grouprangewarning::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                               const wxSize& size, long style)
{
    // Command events from the controls stop at the dialog instead of travelling on to its parent.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    CreateControls();
    SetIcon(GetIconResource("warning_ico.gif"));
    Centre(wxBOTH);
    return true;
}

void Grouprangewarning::Init()
{
    m_WarningText = nullptr;
    m_DisableCheckBox = nullptr;
    m_OkButton = nullptr;
}

void Grouprangewarning::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    m_WarningText = new wxStaticText(this, wxID_STATIC, _("-"), wxDefaultPosition, wxDefaultSize, 0);
    // The text wraps at 260 pixels, so a long notice grows taller, not wider.
    m_WarningText->Wrap(260);
    sizer->Add(m_WarningText, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, 8);

    m_DisableCheckBox = new wxCheckBox(this, ID_CHECKBOX_DISABLE_WARNING, _("Disable this warning"));
    m_DisableCheckBox->SetValue(false);
    if (ShowToolTips()) SetTip(m_DisableCheckBox, _("Check this option to disable group range warning"));
    sizer->Add(m_DisableCheckBox, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    m_OkButton = new wxButton(this, ID_BUTTON_OK, _("Ok"));
    m_OkButton->SetDefault();
    sizer->Add(m_OkButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

int Grouprangewarning::ShowModal()
{
    // The sizer's minimum is a client size; ClientToWindowSize adds the frame so it compares with
    // GetSize, and the dialog only ever grows.
    const int needed = ClientToWindowSize(GetSizer()->GetMinSize()).GetHeight();
    if (GetSize().GetHeight() < needed) SetSize(GetSize().GetWidth(), needed);
    Layout();
    return wxDialog::ShowModal();
}

void Grouprangewarning::OnButtonOkClick(wxCommandEvent&)
{
    // An unchecked box leaves the setting untouched.
    if (m_DisableCheckBox->IsChecked()) {
        GroupRangeWarning = false;
        if (VT7Q_SOFT_config) VT7Q_SOFT_config->Write("GroupWarning", false);
    }
    // The same code is returned whether or not the box was checked.
    SetReturnCode(ID_DIALOG_GROUP_RANGE_WARNING);
    EndDialog(ID_DIALOG_GROUP_RANGE_WARNING);
}

wxBitmap Grouprangewarning::GetBitmapResource(const wxString&) { return wxNullBitmap; }

wxIcon Grouprangewarning::GetIconResource(const wxString& name)
{
    if (name == "warning_ico.gif") return GetWarningIcon();
    return wxNullIcon;
}

bool Grouprangewarning::ShowToolTips() { return true; }
