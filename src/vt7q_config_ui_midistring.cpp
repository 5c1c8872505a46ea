// The MIDI string as hexadecimal text, its length, the fixed-channel selector and the
// channel position of the user page.
#include "vt7q_config_ui.h"

#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "assign_fields.h"
#include "cross_functions.h"

void vt7q_config_ui::OnTextctrlMidistringUpdated(wxCommandEvent& event)
{
    // Only the user's edits reach the records: the program sets this text with ChangeValue.
    if (IsSilent() || !m_TextMidistring->IsModified()) return;
    const wxString text = m_TextMidistring->GetValue();
    // A count of 0 means the text yields no bytes. The records and the length label are then left
    // untouched.
    const int n = MidiStringTextBytes(text);
    if (n == 0) return;
    // Every selected record gets the same text, and the length label then shows its byte count n.
    ForEachSelectedRecord([&](All_Params& record, int) { StoreMidiStringText(record, text); });
    m_TextMidistringLength->SetLabel(wxString::Format("%d", n));
    UpdateFixedChannelFromMidiString();
    event.Skip();
}

void vt7q_config_ui::UpdateFixedChannelFromMidiString()
{
    // This returns quietly while the page's controls do not exist yet.
    if (!m_ComboFixedChannel || !m_SpinMidichannelposition || !m_TextMidistring) return;
    // Changes made below run no handlers while this guard lives.
    SilentUpdate silent(this);
    // A nonzero channel position overrides whatever channel the string holds.
    if (m_SpinMidichannelposition->GetValue() != 0) {
        // The device inserts its channel; the refresh sets the spin without running its handler.
        m_ComboFixedChannel->ChangeValue(_("vt7q channel"));
        m_ComboFixedChannel->Disable();
        return;
    }
    const FixedChannel fixed = FixedChannelFromText(m_TextMidistring->GetValue());
    switch (fixed.kind) {
    case FIXED_EMPTY:
        m_ComboFixedChannel->Disable();
        break;
    // An odd string leaves the combo's text, selection and enabled state as they were.
    case FIXED_ODD:
        break;
    case FIXED_CHANNEL:
        m_ComboFixedChannel->SetSelection(fixed.item);
        m_ComboFixedChannel->Enable();
        break;
    case FIXED_NONE:
        // The selection is cleared first, so the "No channel" text stands without an item.
        m_ComboFixedChannel->SetSelection(wxNOT_FOUND);
        m_ComboFixedChannel->ChangeValue(_("No channel"));
        m_ComboFixedChannel->Disable();
        break;
    }
}

void vt7q_config_ui::UpdateMidiStringFromFixedMidiChannel(unsigned char channel)
{
    // The channel is written into each selected record. The text box then shows the first selected
    // record, and the index check keeps GetParamsPtr within NB_CONTROLS.
    ForEachSelectedRecord([&](All_Params& record, int) { SetMidiStringChannel(record, channel); });
    if (!all_selected_ctrl.empty() && all_selected_ctrl[0] >= 0 && all_selected_ctrl[0] < NB_CONTROLS) {
        SilentUpdate silent(this);
        m_TextMidistring->ChangeValue(MidiStringText(*GetParamsPtr(CurrentGroup, all_selected_ctrl[0])));
    }
    UpdateWholeParamWindows();
}

// A null record reads as channel 0.
int vt7q_config_ui::GetMidiChannelFromMidiString(All_Params* params) { return params ? MidiStringChannel(*params) : 0; }

void vt7q_config_ui::StoreChannelPosition(int position)
{
    if (position != 0) {
        SilentUpdate silent(this);
        m_ComboFixedChannel->ChangeValue(_("vt7q channel"));
        m_ComboFixedChannel->Disable();
    } else {
        m_ComboFixedChannel->Enable();
        UpdateFixedChannelFromMidiString();
    }
    // The position is stored in the selected records after the combo reflects it.
    WriteSelectedBits(4, 0xFF, static_cast<unsigned>(position));
    // With a nonzero position the string's channel is also set to 1 in each selected record.
    if (position != 0) UpdateMidiStringFromFixedMidiChannel(1);
}

void vt7q_config_ui::OnSpinctrlMidichannelpositionUpdated(wxSpinEvent& event)
{
    if (IsSilent()) return;
    StoreChannelPosition(m_SpinMidichannelposition->GetValue());
    event.Skip();
}

void vt7q_config_ui::OnSpinctrlMidichannelpositionTextUpdated(wxCommandEvent& event)
{
    if (IsSilent()) return;
    int position = 0;
    // Typed text is stored only when ParseSpinText accepts it within 0 to MIDI_STRING_MAX. Any
    // other text stores nothing.
    if (ParseSpinText(event.GetString(), 0, MIDI_STRING_MAX, &position)) StoreChannelPosition(position);
    event.Skip();
}

void vt7q_config_ui::OnComboboxFixedChannelSelected(wxCommandEvent& event)
{
    if (IsSilent()) return;
    const int item = m_ComboFixedChannel->GetSelection();
    // Items 0 to 15 map to channels 1 to 16, so item 9 becomes channel 10.
    if (item < 0 || item >= 16) return;
    UpdateMidiStringFromFixedMidiChannel(static_cast<unsigned char>(item + 1));
    // With position 0 this re-enables the combo and reads the channel back from the string just
    // written.
    StoreChannelPosition(m_SpinMidichannelposition->GetValue());
    event.Skip();
}
