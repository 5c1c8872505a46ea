// The Preferences page: MIDI ports, transfer options, group range, offline mode.
#include "vt7q_config_ui.h"

#include <portmidi.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/fileconf.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "VT7QTest.h"
#include "VT7QView.h"
#include "cross_functions.h"
#include "vt7q_ids.h"
#include "vt7q_settings.h"

namespace {

// Captions that are looked up later pass their own id; all others use wxID_STATIC.
wxStaticText* Label(wxWindow* parent, const wxString& text, int id = wxID_STATIC)
{
    return new wxStaticText(parent, id, text);
}

// Each overload stores its value under its own type. When there is no configuration object nothing
// is written.
void WriteSetting(const char* key, long value)
{
    if (VT7Q_SOFT_config) VT7Q_SOFT_config->Write(key, value);
}

void WriteSetting(const char* key, bool value)
{
    if (VT7Q_SOFT_config) VT7Q_SOFT_config->Write(key, value);
}

void WriteSetting(const char* key, const wxString& value)
{
    if (VT7Q_SOFT_config) VT7Q_SOFT_config->Write(key, value);
}

// A stored list index: itself when valid, else the first entry, else nothing.
void SelectStoredEntry(wxComboBox* list, long stored)
{
    // With 3 entries, a stored 5 selects item 0 and a stored 2 selects item 2. An empty list keeps
    // no selection.
    const long count = static_cast<long>(list->GetCount());
    if (stored >= 0 && stored < count)
        list->SetSelection(static_cast<int>(stored));
    else if (count > 0)
        list->SetSelection(0);
}

}  // namespace

// The search ignores case. A missing text sets wxNOT_FOUND, which clears any earlier selection.
bool SelectItemByText(wxChoice* choice, const wxString& text)
{
    const int item = choice->FindString(text, false);
    choice->SetSelection(item);
    return item != wxNOT_FOUND;
}

bool VersionDigitsFromText(const wxString& text, uint8_t* major, uint8_t* minor)
{
    // Only the exact form digit, dot, digit passes: "1.8" gives 1 and 8. Both "1.10" and "" return
    // false and leave the outputs unchanged.
    if (text.length() != 3 || text[1] != '.' || !wxIsdigit(text[0]) || !wxIsdigit(text[2])) return false;
    *major = static_cast<uint8_t>(text[0].GetValue() - '0');
    *minor = static_cast<uint8_t>(text[2].GetValue() - '0');
    return true;
}

wxPanel* vt7q_config_ui::CreatePreferencesPage(wxNotebook* notebook)
{
    wxPanel* page = new wxPanel(notebook, ID_PANEL_PREFERENCES, wxDefaultPosition, wxDefaultSize,
                                wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    SetTip(page, _("Select your preference in this tab"));
    wxBoxSizer* pageSizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(pageSizer);

    // First row: ports, connect button, identity block. A port is picked from its
    // list, never typed: a typed text would leave the list without a selection.
    wxBoxSizer* row1 = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(row1, 0, 0, 0);
    wxBoxSizer* portLabels = new wxBoxSizer(wxVERTICAL);
    row1->Add(portLabels);
    portLabels->Add(Label(page, _("Midi In")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 8);
    portLabels->Add(Label(page, _("Midi Out")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 8);
    wxBoxSizer* portLists = new wxBoxSizer(wxVERTICAL);
    row1->Add(portLists);
    m_ComboMidiIn = new wxComboBox(page, ID_COMBOBOX_MIDI_IN, wxEmptyString, wxDefaultPosition, wxSize(180, -1), 0,
                                   nullptr, wxCB_READONLY);
    portLists->Add(m_ComboMidiIn, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_ComboMidiOut = new wxComboBox(page, ID_COMBOBOX_MIDI_OUT, wxEmptyString, wxDefaultPosition, wxSize(180, -1), 0,
                                    nullptr, wxCB_READONLY);
    portLists->Add(m_ComboMidiOut, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    row1->Add(27, 5, 0);
    m_ButtonGetIdentity = new wxButton(page, ID_BUTTON_GET_IDENTITY, _("Connect to VT7Q ..."));
    // The connect button becomes the page's default button.
    m_ButtonGetIdentity->SetDefault();
    SetTip(m_ButtonGetIdentity, _("Click here to retriewe Vandoriel 7Q information"));
    row1->Add(m_ButtonGetIdentity, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row1->Add(28, 5, 0);

    wxBoxSizer* identity = new wxBoxSizer(wxHORIZONTAL);
    row1->Add(identity, 0, wxALIGN_CENTER_VERTICAL, 0);
    // Each call builds one vertical column of labels inside the identity box, so captions and
    // values line up side by side.
    auto column = [&](std::initializer_list<wxStaticText*> labels) {
        wxBoxSizer* c = new wxBoxSizer(wxVERTICAL);
        for (wxStaticText* l : labels) c->Add(l, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
        identity->Add(c, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    };
    column({Label(page, _("Firmware"), ID_TEXT_FW_CAPTION), Label(page, _("Hardware"), ID_TEXT_HW_CAPTION)});
    // The value labels start as "-". ShowIdentity or the offline choices fill them later.
    m_TextFwVersion = Label(page, "-", ID_TEXT_FW_VERSION);
    m_TextHwVersion = Label(page, "-", ID_TEXT_HW_VERSION);
    column({m_TextFwVersion, m_TextHwVersion});
    identity->Add(70, 5, 0);
    column({Label(page, _("Year"), ID_TEXT_YEAR_CAPTION), Label(page, _("Month"), ID_TEXT_MONTH_CAPTION),
            Label(page, _("Serial"), ID_TEXT_SERIAL_CAPTION)});
    m_TextYear = Label(page, "-", ID_TEXT_YEAR);
    m_TextMonth = Label(page, "-", ID_TEXT_MONTH);
    m_TextSerial = Label(page, "-", ID_TEXT_SERIAL);
    column({m_TextYear, m_TextMonth, m_TextSerial});

    pageSizer->Add(new wxStaticLine(page, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
                   wxEXPAND | wxALL, 5);

    // Second row: options, group range, offline mode.
    wxBoxSizer* row2 = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(row2, 0, wxALL, 5);
    wxBoxSizer* options = new wxBoxSizer(wxVERTICAL);
    row2->Add(options);
    const wxString lcdTip = _("Click here to ignore Programming/Uploading of LCD strings");
    m_CheckIgnoreMidi = new wxCheckBox(page, ID_CHECKBOX_IGNORE_MIDI, _("Ignore MIDI assignments Programming/Uploading"));
    SetTip(m_CheckIgnoreMidi, lcdTip);
    m_CheckIgnoreLcd = new wxCheckBox(page, ID_CHECKBOX_IGNORE_LCD, _("Ignore LCD strings Programming/Uploading"));
    SetTip(m_CheckIgnoreLcd, lcdTip);
    m_CheckProgUndef = new wxCheckBox(page, ID_CHECKBOX_PROG_UNDEF, _("Force programming undefined controls"));
    // Both this box and the sync box start checked until ApplyStartupPrefs sets the stored values.
    m_CheckProgUndef->SetValue(true);
    SetTip(m_CheckProgUndef, _("Select to force programming of undefined controls"));
    m_CheckSyncGroup = new wxCheckBox(page, ID_CHECKBOX_SYNC_GROUP, _("Sync Vandoriel 7Q group from software"));
    m_CheckSyncGroup->SetValue(true);
    SetTip(m_CheckSyncGroup,
           _("Check this option to automatically update Vandoriel 7Q group from the software group"));
    for (wxCheckBox* box : {m_CheckIgnoreMidi, m_CheckIgnoreLcd, m_CheckProgUndef, m_CheckSyncGroup})
        options->Add(box, 0, wxALL, 2);
    row2->Add(new wxStaticLine(page, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
              wxEXPAND | wxLEFT | wxRIGHT, 8);

    wxBoxSizer* range = new wxBoxSizer(wxVERTICAL);
    row2->Add(range);
    range->Add(Label(page, _("Limit group range :")), 0, wxALL, 5);
    // Each spin accepts groups 0 to 20. The start spin begins at 0 and the end spin at 20, so the
    // whole range is selected at first.
    auto spinRow = [&](const wxString& caption, int id, int initial, const wxString& tip) {
        wxBoxSizer* r = new wxBoxSizer(wxHORIZONTAL);
        range->Add(r, 0, wxALIGN_RIGHT, 0);
        r->Add(Label(page, caption), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        // The width GTK 3 needs for the field and both buttons, not 60 pixels.
        wxSpinCtrl* spin = new wxSpinCtrl(page, id, wxString::Format("%d", initial), wxDefaultPosition, wxDefaultSize,
                                          wxSP_ARROW_KEYS, 0, 20, initial);
        SetTip(spin, tip);
        r->Add(spin, 0, wxALIGN_CENTER_VERTICAL, 0);
        return spin;
    };
    m_SpinStartGroup = spinRow(_("From Goup"), ID_SPINCTRL_START_GROUP, 0, _("Enter here the first group to upload/download"));
    m_SpinEndGroup = spinRow(_("To Goup"), ID_SPINCTRL_END_GROUP, 20, _("Enter here the latest group to upload/download"));

    row2->Add(3, 5, 0);
    row2->Add(new wxStaticLine(page, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
              wxEXPAND | wxLEFT | wxRIGHT, 3);
    row2->Add(3, 5, 0);
    m_CheckOffline = new wxCheckBox(page, ID_CHECKBOX_OFFLINE, _("Offline mode"));
    m_CheckOffline->SetHelpText(_("Check this box to allow working offline  (No Vandoriel connected)"));
    m_CheckOffline->SetToolTip(_("Check this box to allow working offline (No Vandoriel connected)"));
    row2->Add(m_CheckOffline, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // The caption is chosen by id. Each choice starts disabled, and OnCheckboxOfflineClick enables
    // it only while offline mode is on.
    auto versionColumn = [&](int id, std::initializer_list<const char*> items, int selected, const wxString& tip) {
        wxBoxSizer* c = new wxBoxSizer(wxVERTICAL);
        row2->Add(c);
        c->Add(Label(page, id == ID_CHOICE_FW_OFFLINE ? _("Firmware") : _("Hardware")), 0,
               wxLEFT | wxRIGHT | wxTOP, 5);
        wxArrayString strings;
        for (const char* item : items) strings.Add(item);
        wxChoice* choice = new wxChoice(page, id, wxDefaultPosition, wxDefaultSize, strings);
        choice->SetSelection(selected);
        choice->Enable(false);
        SetTip(choice, tip);
        c->Add(choice, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
        return choice;
    };
    // Item 8 is "1.8" and hardware item 3 is "2.0". These are the same values SetVersionFromChoice
    // falls back to.
    m_ChoiceFwOffline = versionColumn(ID_CHOICE_FW_OFFLINE,
                                      {"1.0", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9"}, 8,
                                      _("Select here the firmware version of your Vandoriel 7Q"));
    m_ChoiceHwOffline = versionColumn(ID_CHOICE_HW_OFFLINE, {"1.0", "1.1", "1.2", "2.0"}, 3,
                                      _("Select here the hardware version of your Vandoriel 7Q"));

    notebook->AddPage(page, _("Preferences"));
    return page;
}

void vt7q_config_ui::EnumerateMidiDevices()
{
    // Both lists are rebuilt from scratch. Each combo item i maps to the PortMidi device held in
    // midi_in_devices[i] or midi_out_devices[i].
    m_ComboMidiIn->Clear();
    m_ComboMidiOut->Clear();
    int nbIn = 0;
    int nbOut = 0;
    // If devices 0, 1 and 2 are output, input and input, the input items 0 and 1 map to devices 1
    // and 2, and output item 0 maps to device 0.
    for (int d = 0; d < Pm_CountDevices(); ++d) {
        const PmDeviceInfo* info = Pm_GetDeviceInfo(d);
        if (!info) continue;
        // One character per byte of the name; UTF-8 when the bytes are UTF-8.
        wxString name;
        if (info->name) {
            name = wxString(info->name, wxConvUTF8);
            // Bytes that are not valid UTF-8 convert to an empty string, so Latin-1 is tried,
            // taking one character per byte.
            if (name.empty()) name = wxString(info->name, wxConvISO8859_1);
        }
        // A device flagged as both input and output is listed only as an input.
        if (info->input) {
            // Devices beyond MAX_MIDI_DEVICES in a direction are left out of that list.
            if (nbIn >= MAX_MIDI_DEVICES) continue;
            m_ComboMidiIn->Append(name);
            midi_in_devices[nbIn++] = d;
        } else if (info->output) {
            if (nbOut >= MAX_MIDI_DEVICES) continue;
            m_ComboMidiOut->Append(name);
            midi_out_devices[nbOut++] = d;
        }
    }
    // This is a dummy event, used to run the offline handler directly.
    wxCommandEvent none;
    if (nbIn == 0) {
        wxMessageBox(_("No MIDI In device detected\nAuto selecting offline mode"), _("MIDI error"), wxOK | wxCENTRE,
                     this);
        m_CheckOffline->SetValue(true);
        OnCheckboxOfflineClick(none);
    }
    // The two checks are independent. With neither list filled, the message shows twice and the
    // handler runs twice.
    if (nbOut == 0) {
        wxMessageBox(_("No MIDI Out device detected\nAuto selecting offline mode"), _("MIDI error"), wxOK | wxCENTRE,
                     this);
        m_CheckOffline->SetValue(true);
        OnCheckboxOfflineClick(none);
    }
    // The defaults of 1 point at the second entry. A list with a single entry falls back to item 0
    // through SelectStoredEntry.
    long storedIn = 1;
    long storedOut = 1;
    if (VT7Q_SOFT_config) {
        VT7Q_SOFT_config->Read("MidiInDev", &storedIn, 1);
        VT7Q_SOFT_config->Read("MidiOutDev", &storedOut, 1);
    }
    SelectStoredEntry(m_ComboMidiIn, storedIn);
    SelectStoredEntry(m_ComboMidiOut, storedOut);
}

bool vt7q_config_ui::SelectedPorts(int* inDevice, int* outDevice) const
{
    const int in = m_ComboMidiIn ? m_ComboMidiIn->GetSelection() : -1;
    const int out = m_ComboMidiOut ? m_ComboMidiOut->GetSelection() : -1;
    // Both selections are checked against the array bound and the list size before the maps are
    // indexed. On false the outputs stay untouched.
    if (in < 0 || out < 0 || in >= MAX_MIDI_DEVICES || out >= MAX_MIDI_DEVICES) return false;
    if (in >= static_cast<int>(m_ComboMidiIn->GetCount()) || out >= static_cast<int>(m_ComboMidiOut->GetCount()))
        return false;
    *inDevice = midi_in_devices[in];
    *outDevice = midi_out_devices[out];
    return true;
}

void vt7q_config_ui::ApplyStartupPrefs(const StartupPrefs& prefs)
{
    // The guard stops the handlers below from writing the settings being applied straight back.
    SilentUpdate silent(this);
    m_CheckProgUndef->SetValue(prefs.progUndef);
    m_CheckIgnoreLcd->SetValue(prefs.ignoreLcdProg);
    m_CheckIgnoreMidi->SetValue(prefs.ignoreMidiProg);
    m_CheckSyncGroup->SetValue(prefs.syncGroups);
    m_SpinStartGroup->SetValue(prefs.startGroup);
    m_SpinEndGroup->SetValue(prefs.endGroup);
    // Only the selections change: the versions in effect stay as they are. A stored
    // text that names no item falls back to the start-up defaults.
    if (!SelectItemByText(m_ChoiceFwOffline, prefs.offlineFwVersion)) SelectItemByText(m_ChoiceFwOffline, "1.6");
    if (!SelectItemByText(m_ChoiceHwOffline, prefs.offlineHwVersion)) SelectItemByText(m_ChoiceHwOffline, "2.0");
}

// This reads as false until the check box exists.
bool vt7q_config_ui::SyncGroupsChecked() const { return m_CheckSyncGroup && m_CheckSyncGroup->GetValue(); }

void vt7q_config_ui::OnComboboxMidiInSelected(wxCommandEvent&)
{
    if (IsSilent()) return;
    // The list position is stored, not the PortMidi device number. EnumerateMidiDevices restores
    // it by position.
    WriteSetting("MidiInDev", static_cast<long>(m_ComboMidiIn->GetSelection()));
}

void vt7q_config_ui::OnComboboxMidiOutSelected(wxCommandEvent&)
{
    if (IsSilent()) return;
    WriteSetting("MidiOutDev", static_cast<long>(m_ComboMidiOut->GetSelection()));
}

void vt7q_config_ui::OnCheckboxIgnoreMidiClick(wxCommandEvent&)
{
    // Each option box stores its state under its own key. Changes made under SilentUpdate store
    // nothing.
    if (!IsSilent()) WriteSetting("IgnoreMidiProg", m_CheckIgnoreMidi->GetValue());
}

void vt7q_config_ui::OnCheckboxIgnoreLcdClick(wxCommandEvent&)
{
    if (!IsSilent()) WriteSetting("IgnoreLcdProg", m_CheckIgnoreLcd->GetValue());
}

void vt7q_config_ui::OnCheckboxProgUndefClick(wxCommandEvent&)
{
    if (!IsSilent()) WriteSetting("ProgUndef", m_CheckProgUndef->GetValue());
}

void vt7q_config_ui::OnCheckboxSyncGroupClick(wxCommandEvent&)
{
    if (!IsSilent()) WriteSetting("SyncGroups", m_CheckSyncGroup->GetValue());
}

void vt7q_config_ui::OnSpinctrlStartGroupUpdated(wxSpinEvent&)
{
    if (!IsSilent()) WriteSetting("StartGroup", static_cast<long>(m_SpinStartGroup->GetValue()));
}

void vt7q_config_ui::OnSpinctrlEndGroupUpdated(wxSpinEvent&)
{
    if (!IsSilent()) WriteSetting("EndGroup", static_cast<long>(m_SpinEndGroup->GetValue()));
}

// Typing into a group spin stores nothing; the spin's own change event does.
void vt7q_config_ui::OnSpinctrlStartGroupTextUpdated(wxCommandEvent&) {}
void vt7q_config_ui::OnSpinctrlEndGroupTextUpdated(wxCommandEvent&) {}

// Offline versions go into serial_nb just as a device's identity would, so everything reading
// serial_nb or the floats sees the chosen versions.
void vt7q_config_ui::SetVersionFromChoice(wxChoice* choice, int majorIndex, int minorIndex, float* version,
                                          wxStaticText* label)
{
    uint8_t major = 0;
    uint8_t minor = 0;
    if (!VersionDigitsFromText(choice->GetStringSelection(), &major, &minor)) {
        // No usable selection: the construction defaults, firmware 1.8 and hardware 2.0.
        const bool fw = choice == m_ChoiceFwOffline;
        major = fw ? 1 : 2;
        minor = fw ? 8 : 0;
    }
    // For example, "2.0" writes 2 and 0 into the two serial_nb slots, sets the float from them,
    // and shows "2.0".
    serial_nb[majorIndex] = major;
    serial_nb[minorIndex] = minor;
    *version = VersionFromDigits(major, minor);
    label->SetLabel(wxString::Format("%1d.%1d", major, minor));
}

void vt7q_config_ui::OnCheckboxOfflineClick(wxCommandEvent&)
{
    // Going offline enables the version choices, disables connecting, takes both versions from the
    // choices and blanks the date and serial.
    if (m_CheckOffline->GetValue()) {
        m_ChoiceFwOffline->Enable(true);
        m_ChoiceHwOffline->Enable(true);
        m_ButtonGetIdentity->Enable(false);
        vt7q_connected = false;
        offline_mode = true;
        SetVersionFromChoice(m_ChoiceFwOffline, SN_FW_MAJOR, SN_FW_MINOR, &fw_version_float, m_TextFwVersion);
        SetVersionFromChoice(m_ChoiceHwOffline, SN_HW_MAJOR, SN_HW_MINOR, &hw_version_float, m_TextHwVersion);
        m_TextYear->SetLabel("-");
        m_TextMonth->SetLabel("-");
        m_TextSerial->SetLabel("-");
    } else {
        m_ChoiceFwOffline->Enable(false);
        m_ChoiceHwOffline->Enable(false);
        // Leaving offline mode does not reconnect: vt7q_connected stays false until the connect
        // button succeeds.
        offline_mode = false;
        m_ButtonGetIdentity->Enable(true);
        vt7q_connected = false;
        m_TextFwVersion->SetLabel("-");
        m_TextHwVersion->SetLabel("-");
    }
    // The parameter windows are refreshed in both directions, since the versions or the mode in
    // effect have changed.
    UpdateWholeParamWindows();
}

void vt7q_config_ui::OnChoiceFwOfflineSelected(wxCommandEvent&)
{
    // The check for a newer firmware uses the version just picked.
    SetVersionFromChoice(m_ChoiceFwOffline, SN_FW_MAJOR, SN_FW_MINOR, &fw_version_float, m_TextFwVersion);
    CheckIfLatestFirmware();
    UpdateWholeParamWindows();
    // The text the label shows, in "d.d" form, is stored as the offline firmware.
    WriteSetting("Offline_Fw_Version", m_TextFwVersion->GetLabel());
}

void vt7q_config_ui::OnChoiceHwOfflineSelected(wxCommandEvent&)
{
    SetVersionFromChoice(m_ChoiceHwOffline, SN_HW_MAJOR, SN_HW_MINOR, &hw_version_float, m_TextHwVersion);
    // A hardware pick updates the view and the enabled controls, then stores the label text.
    if (pVT7QView) pVT7QView->UpdateGuiFromHwVersion();
    EnableDisableUiFromFwVersion();
    WriteSetting("Offline_Hw_Version", m_TextHwVersion->GetLabel());
}
