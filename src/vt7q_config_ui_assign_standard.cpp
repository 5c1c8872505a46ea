// The assignment page common to all modes and for standard mode, and its field handlers.
#include "vt7q_config_ui.h"

#include <algorithm>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/valtext.h>

#include "assign_fields.h"
#include "cross_functions.h"
#include "vt7q_assign_layout.h"
#include "vt7q_ids.h"

namespace {

// Masks within a record's bytes, used with WriteSelectedBits: kAutosend, kSceneExclude, kOut1,
// kOut2, kUsb and kSwitchMode are bits of byte 1, while kEvent and kNumber split byte 0, so the
// event type (bit 7) and the CC/Note number (low 7 bits, 0 to 127) are written without disturbing
// each other. kSwitchMode and kEvent can share 0x80 because they apply to different bytes.
const uint8_t kAutosend = 0x20;
const uint8_t kSceneExclude = 0x40;
const uint8_t kOut1 = 0x08;
const uint8_t kOut2 = 0x04;
const uint8_t kUsb = 0x10;
const uint8_t kSwitchMode = 0x80;
const uint8_t kEvent = 0x80;
const uint8_t kNumber = 0x7F;

}  // namespace

namespace vt7q_assign {

// Makes a static label; the tooltip is set only when tip is non-empty, so passing wxEmptyString
// leaves the label without one.
wxStaticText* Label(wxWindow* parent, const wxString& text, const wxString& tip)
{
    wxStaticText* label = new wxStaticText(parent, wxID_STATIC, text);
    if (!tip.empty()) SetTip(label, tip);
    return label;
}

// Makes a spin control over min..max starting at initial. wxSP_WRAP makes the arrows wrap past
// either end, wxTE_PROCESS_ENTER lets Enter produce its own event, and the digits-only validator
// keeps letters and signs out of typed text.
wxSpinCtrl* Spin(wxWindow* parent, int id, int min, int max, int initial, const wxString& tip)
{
    wxSpinCtrl* spin = new wxSpinCtrl(parent, id, wxString::Format("%d", initial), wxDefaultPosition, wxDefaultSize,
                                      wxSP_ARROW_KEYS | wxSP_WRAP | wxTE_PROCESS_ENTER, min, max, initial);
    // Narrower than its best size GTK 3 clips the buttons: at least the page's 60 pixels.
    spin->SetMinSize(wxSize(std::max(60, spin->GetBestSize().GetWidth()), -1));
    spin->SetValidator(wxTextValidator(wxFILTER_DIGITS));
    SetTip(spin, tip);
    return spin;
}

wxStaticLine* VerticalLine(wxWindow* parent)
{
    return new wxStaticLine(parent, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
}

}  // namespace vt7q_assign

using vt7q_assign::Label;

// Builds one horizontal row on the page's existing sizer, which must already be set because
// GetSizer is used unchecked: a sunken caption, the column of common fields, a caption for
// standard mode and the standard-mode column, with vertical lines between. Each control is stored
// in its member so the handlers below can read it.
void vt7q_config_ui::CreateAssignStandardPage(wxPanel* page)
{
    wxSizer* pageSizer = page->GetSizer();
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(row, 0, wxALL, 5);

    row->Add(new wxStaticText(page, wxID_STATIC, _(" Common to All Modes "), wxDefaultPosition, wxDefaultSize,
                              wxBORDER_SUNKEN),
             0, wxALIGN_TOP | wxALL, 5);
    row->Add(vt7q_assign::VerticalLine(page), 0, wxEXPAND | wxALL, 5);

    wxBoxSizer* common = new wxBoxSizer(wxVERTICAL);
    row->Add(common, 0, wxALIGN_TOP | wxALL, 5);
    // Table of the five common check boxes; box and text point at the members the loop fills.
    // Labels and tips are plain literals, translated in the loop with wxGetTranslation. The three
    // output boxes start checked, the other two unchecked.
    const struct {
        int id;
        const char* label;
        bool checked;
        const char* tip;
        wxCheckBox** box;
        wxStaticText** text;
    } checks[] = {
        {ID_CHECKBOX_AUTOSEND, "Auto-send at startup", false, "Check if the control has to be sent at startup",
         &m_CheckAutosend, &m_LabelAutosend},
        {ID_CHECKBOX_SCENEEXCLUDE, "Scene exclude", false, "Check to exclude this control from snapshot scenes",
         &m_CheckSceneexclude, &m_LabelSceneexclude},
        {ID_CHECKBOX_SENDTOOUT1, "Send to Midi out 1", true, "Check if the control has to be sent to MIDI out 1",
         &m_CheckSendtoout1, &m_LabelSendtoout1},
        {ID_CHECKBOX_SENDTOOUT2, "Send to Midi out 2", true, "Check if the control has to be sent to MIDI out 2",
         &m_CheckSendtoout2, &m_LabelSendtoout2},
        {ID_CHECKBOX_SENDTOOUTUSB, "Send also to USB Out", true, "Check if the control has to be sent to MIDI out USB",
         &m_CheckSendtooutusb, &m_LabelSendtooutusb},
    };
    // Each entry gets its own horizontal line: a check box with no text, then a label showing the
    // wording and carrying the same tooltip.
    for (const auto& c : checks) {
        wxBoxSizer* line = new wxBoxSizer(wxHORIZONTAL);
        common->Add(line, 0, wxALIGN_LEFT | wxALL, 2);
        *c.box = new wxCheckBox(page, c.id, wxEmptyString);
        (*c.box)->SetValue(c.checked);
        SetTip(*c.box, wxGetTranslation(c.tip));
        line->Add(*c.box, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
        *c.text = Label(page, wxGetTranslation(c.label), wxGetTranslation(c.tip));
        line->Add(*c.text, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    }
    const wxString switchTip = _("Select here the switch behavior (push-button type, toggle)");
    m_LabelSwitchmode = Label(page, _("Button mode"), switchTip);
    common->Add(m_LabelSwitchmode, 0, wxALIGN_LEFT | wxLEFT | wxTOP, 5);
    const wxString switchItems[] = {_("&Push"), _("&Toggle")};
    // Two items with one major dimension under wxRA_SPECIFY_ROWS put Push and Toggle side by side
    // in one row. Selection 0, Push, is the state NotFirstItem maps to a cleared kSwitchMode bit.
    m_RadioSwitchmode = new wxRadioBox(page, ID_RADIOBOX_SWITCHMODE, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                       2, switchItems, 1, wxRA_SPECIFY_ROWS);
    m_RadioSwitchmode->SetSelection(0);
    m_RadioSwitchmode->SetForegroundColour(*wxBLACK);
    SetTip(m_RadioSwitchmode, switchTip);
    common->Add(m_RadioSwitchmode, 0, wxALIGN_LEFT | wxALL, 5);

    row->Add(vt7q_assign::VerticalLine(page), 0, wxEXPAND | wxALL, 5);
    row->Add(new wxStaticText(page, wxID_STATIC, _(" Standard Mode only "), wxDefaultPosition, wxDefaultSize,
                              wxBORDER_SUNKEN),
             0, wxALIGN_TOP | wxALL, 5);
    row->Add(vt7q_assign::VerticalLine(page), 0, wxEXPAND | wxALL, 5);

    wxBoxSizer* standard = new wxBoxSizer(wxVERTICAL);
    row->Add(standard, 0, wxALIGN_TOP | wxALL, 5);
    const wxString eventTip = _("Select standard mode MIDI event");
    m_LabelMidieventstdmode = Label(page, _("Midi Event"), eventTip);
    standard->Add(m_LabelMidieventstdmode, 0, wxALIGN_LEFT | wxLEFT | wxTOP, 5);
    const wxString eventItems[] = {_("&Control Change"), _("&Note On")};
    // With wxRA_SPECIFY_COLS and one major dimension the two events stack in one column; item 0,
    // Control Change, matches a cleared kEvent bit and Note On a set one.
    m_RadioMidieventstdmode = new wxRadioBox(page, ID_RADIOBOX_MIDIEVENTSTDMODE, wxEmptyString, wxDefaultPosition,
                                             wxDefaultSize, 2, eventItems, 1, wxRA_SPECIFY_COLS);
    m_RadioMidieventstdmode->SetSelection(0);
    m_RadioMidieventstdmode->SetForegroundColour(*wxBLACK);
    SetTip(m_RadioMidieventstdmode, eventTip);
    standard->Add(m_RadioMidieventstdmode, 0, wxALIGN_LEFT | wxALL, 5);
    // A 5 by 10 spacer between the event choice and the number field.
    standard->Add(5, 10, 0);
    m_LabelCcnotenumberstdmode = Label(page, _("CC/Note number"), wxEmptyString);
    standard->Add(m_LabelCcnotenumberstdmode, 0, wxALIGN_LEFT | wxLEFT | wxTOP, 5);
    // The range 0 to 127 matches the seven bits of kNumber, so every value the spin allows fits
    // under the mask.
    m_SpinCcnotenumberstdmode = vt7q_assign::Spin(page, ID_SPINCTRL_CCNOTENUMBERSTDMODE, 0, 127, 0,
                                                  _("Select here the standard mode Midi event number"));
    standard->Add(m_SpinCcnotenumberstdmode, 0, wxALIGN_LEFT | wxALL, 5);
}

// Applies one field change to every record ForEachSelectedRecord visits: bits outside mask keep
// their value and bits inside take value's bits. For example byte 0x2C, mask 0x08 and value 0 give
// 0x24, while value 0xFF with mask 0x20 sets only bit 5. Bits of value outside mask are discarded,
// so callers can pass all ones to set a bit.
void vt7q_config_ui::WriteSelectedBits(int byte, uint8_t mask, unsigned value)
{
    ForEachSelectedRecord([&](All_Params& record, int) {
        uint8_t& b = record.bytes()[byte];
        b = static_cast<uint8_t>((b & ~mask) | (value & mask));
    });
}

namespace {

// Byte 1 bit of a check box: all ones or none, masked by the bit.
unsigned CheckedBits(const wxCheckBox* box) { return box->GetValue() ? 0xFFu : 0u; }
// Any selection past the first item sets the masked bit; the first item, or -1 when nothing is
// selected, clears it.
unsigned NotFirstItem(const wxRadioBox* box) { return box->GetSelection() > 0 ? 0xFFu : 0u; }

}  // namespace

// Each handler below returns at once while IsSilent reports true, writing nothing and not calling
// Skip; otherwise it writes its bit to the selected records and lets the event go on to further
// handlers.
void vt7q_config_ui::OnCheckboxAutosendClick(wxCommandEvent& event)
{
    if (IsSilent()) return;
    WriteSelectedBits(1, kAutosend, CheckedBits(m_CheckAutosend));
    event.Skip();
}

void vt7q_config_ui::OnCheckboxSceneexcludeClick(wxCommandEvent& event)
{
    if (IsSilent()) return;
    WriteSelectedBits(1, kSceneExclude, CheckedBits(m_CheckSceneexclude));
    event.Skip();
}

void vt7q_config_ui::OnCheckboxSendtoout1Click(wxCommandEvent& event)
{
    if (IsSilent()) return;
    WriteSelectedBits(1, kOut1, CheckedBits(m_CheckSendtoout1));
    event.Skip();
}

void vt7q_config_ui::OnCheckboxSendtoout2Click(wxCommandEvent& event)
{
    if (IsSilent()) return;
    WriteSelectedBits(1, kOut2, CheckedBits(m_CheckSendtoout2));
    event.Skip();
}

void vt7q_config_ui::OnCheckboxSendtooutusbClick(wxCommandEvent& event)
{
    if (IsSilent()) return;
    WriteSelectedBits(1, kUsb, CheckedBits(m_CheckSendtooutusb));
    event.Skip();
}

void vt7q_config_ui::OnRadioboxSwitchmodeSelected(wxCommandEvent& event)
{
    if (IsSilent()) return;
    WriteSelectedBits(1, kSwitchMode, NotFirstItem(m_RadioSwitchmode));
    event.Skip();
}

void vt7q_config_ui::OnRadioboxMidieventstdmodeSelected(wxCommandEvent& event)
{
    if (IsSilent()) return;
    // The event type goes to bit 7 of byte 0, not byte 1, leaving the number bits as they are.
    WriteSelectedBits(0, kEvent, NotFirstItem(m_RadioMidieventstdmode));
    event.Skip();
}

// Arrow changes store the spin's current value; the 0x7F mask keeps bit 7 of byte 0, the event
// type, unchanged.
void vt7q_config_ui::OnSpinctrlCcnotenumberstdmodeUpdated(wxSpinEvent& event)
{
    if (IsSilent()) return;
    WriteSelectedBits(0, kNumber, static_cast<unsigned>(m_SpinCcnotenumberstdmode->GetValue()));
    event.Skip();
}

// Typed text is stored only when ParseSpinText accepts it within 0 to 127; otherwise the records
// keep the last stored number, and Skip still runs.
void vt7q_config_ui::OnSpinctrlCcnotenumberstdmodeTextUpdated(wxCommandEvent& event)
{
    if (IsSilent()) return;
    int value = 0;
    if (ParseSpinText(event.GetString(), 0, 127, &value)) WriteSelectedBits(0, kNumber, static_cast<unsigned>(value));
    event.Skip();
}

// Takes the Enter event of the page's fields and does nothing with it; since Skip is not called,
// the event goes no further.
void vt7q_config_ui::OnAssignFieldEnter(wxCommandEvent&) {}
