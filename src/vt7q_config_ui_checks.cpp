// Parameter checks and their messages.
#include "vt7q_config_ui.h"

#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "VT7QTest.h"
#include "VT7QView.h"
#include "cross_functions.h"
#include "param_messages.h"

namespace {

// 5 transport steps, then 62 slots for each of the 21 groups.
const int kCheckSteps = NB_TRANSPORT + NB_GROUPS * (NB_CONTROLS - SLOT_RIBBON);
// This is the number of slots checked in each group, from SLOT_RIBBON up to the last control.
// CheckAllParam advances its gauge by this amount for each group.
const int kSlotsPerGroup = NB_CONTROLS - SLOT_RIBBON;

// Codes at or above PARAM_MIN_OUT_OF_RANGE stop a check; lower codes returned by CheckMidiStruct
// pass as acceptable.
bool IsError(uint8_t code) { return code >= PARAM_MIN_OUT_OF_RANGE; }

// The group selector stays off while a transport control is current, and during transfers.
void ApplyGroupSelectorRule()
{
    // If the combo does not exist, nothing happens; otherwise its enabled state is recomputed from
    // both conditions on each call.
    if (m_pGroupCombo) m_pGroupCombo->Enable(!programming && ControlIndex > SLOT_FORWARD);
}

// Clamps a group number to 0..NB_GROUPS-1, so -3 gives 0 and NB_GROUPS + 2 gives NB_GROUPS - 1.
// When there is no spin control, the fallback is used and clamped the same way.
int SpinGroup(const wxSpinCtrl* spin, int fallback)
{
    const int g = spin ? spin->GetValue() : fallback;
    return g < 0 ? 0 : (g >= NB_GROUPS ? NB_GROUPS - 1 : g);
}

}  // namespace

// Skip lets the event continue to other handlers after the full check has run.
void vt7q_config_ui::OnButtonCheckAllClick(wxCommandEvent& event)
{
    CheckAllParam();
    event.Skip();
}

// Only codes for which ParamCodeSelectsControl holds move the panel to the offending control, and
// they do so before the modal message, so the control is on screen while the message is read.
void vt7q_config_ui::DisplayParamError(uint8_t code, int group, int slot)
{
    if (ParamCodeSelectsControl(code)) MakeControlCurrent(group, slot);
    wxMessageBox(ParamErrorMessage(code, group, slot), _("Parameter check"), wxOK | wxCENTRE, this);
}

void vt7q_config_ui::MakeControlCurrent(int group, int slot)
{
    // A group or slot outside the tables leaves the current control, the selection and the display
    // unchanged.
    if (group < 0 || group >= NB_GROUPS || slot < 0 || slot >= NB_CONTROLS) return;
    CurrentGroup = group;
    ControlIndex = slot;
    // The control shown is the one edited; a transfer restores its own list at its end.
    if (!programming) {
        all_selected_ctrl.Clear();
        all_selected_ctrl.Add(slot);
    }
    if (m_pGroupCombo) m_pGroupCombo->SetSelection(group);
    ApplyGroupSelectorRule();
    // The view is redrawn before the parameter windows are rewritten for the new control.
    if (pVT7QView) pVT7QView->DisplaySelected();
    UpdateWholeParamWindows();
}

bool vt7q_config_ui::MidiStringTextIsOdd() const
{
    // If there is no text control the result is false; an odd character count is what the callers
    // report as an incomplete string.
    return m_TextMidistring && m_TextMidistring->GetValue().length() % 2 == 1;
}

void vt7q_config_ui::SetCheckGauge(int value)
{
    if (m_Gauge) m_Gauge->SetValue(value);
}

uint8_t vt7q_config_ui::CheckLcdParam(int group, int slot)
{
    const wxString& name = mylcdstring[group][slot];
    uint8_t bytes[LCD_STRING_LEN + 1];
    // The name is converted to at most LCD_STRING_LEN bytes plus a terminator before the
    // byte-level check.
    wxStringToCharEtoile(bytes, name, LCD_STRING_LEN);
    if (CheckLcdString(bytes) == PARAM_BAD_LCD_STRING) {
        DisplayParamError(PARAM_BAD_LCD_STRING, group, slot);
        return PARAM_BAD_LCD_STRING;
    }
    // A character whose low byte is printable but which is no ASCII: shown, yet a success.
    if (!name.IsAscii()) {
        DisplayParamError(PARAM_BAD_LCD_STRING, group, slot);
        return 1;
    }
    return PARAM_CHECK_OK;
}

uint8_t vt7q_config_ui::CheckCurrentParam(int group, int slot)
{
    // The text shown in the panel, whichever control is asked for.
    if (MidiStringTextIsOdd()) {
        DisplayParamError(PARAM_INCOMPLETE_STRING, group, slot);
        return PARAM_INCOMPLETE_STRING;
    }
    // If the string is complete, the record and the name are checked next.
    return CheckRecordAndName(group, slot);
}

uint8_t vt7q_config_ui::CheckRecordAndName(int group, int slot)
{
    const All_Params* record = GetParamsPtr(group, slot);
    // A group and slot with no record pass without any message.
    if (!record) return PARAM_CHECK_OK;
    const uint8_t code = CheckMidiStruct(record, uint8_t(slot));
    if (IsError(code)) {
        DisplayParamError(code, group, slot);
        return code;
    }
    // Transport slots are checked only for MIDI data, never for a name.
    if (slot < NB_TRANSPORT) return PARAM_CHECK_OK;
    return CheckLcdParam(group, slot);
}

uint8_t vt7q_config_ui::CheckTempoParam()
{
    // If there is no tempo field, the tempo passes.
    if (!m_TextTempo) return PARAM_CHECK_OK;
    wxString corrected;
    const uint8_t code = CheckTempoText(m_TextTempo->GetValue(), &corrected);
    if (code == PARAM_CHECK_OK) return code;
    // The notifying setter: the tempo handler stores the corrected value.
    m_TextTempo->SetValue(corrected);
    DisplayParamError(code, CurrentGroup, ControlIndex);
    return code;
}

// The fader rules apply only from firmware 16 onward, and only while fader feedback mode is on.
// From 18 onward, every slider slot of every group must have switch_mode set, and the first slider
// found without it is reported. Before 18, the global analog hook bit must be set instead.
uint8_t vt7q_config_ui::CheckFaderFeedbackParam()
{
    if (FwBelow(16) || !(common_params[COMMON_PARAM_MODES] & CP_FADER_FEEDBACK)) return PARAM_CHECK_OK;
    if (!FwBelow(18)) {
        for (int g = 0; g < NB_GROUPS; ++g) {
            for (int slot = SLOT_SLIDER_0; slot < SLOT_CROSSFADER_L; ++slot) {
                if (mycontrol[g][slot].switch_mode()) continue;
                DisplayParamError(PARAM_FADER_FEEDBACK_FADERS, g, slot);
                return PARAM_FADER_FEEDBACK_FADERS;
            }
        }
        return PARAM_CHECK_OK;
    }
    if (common_params[COMMON_PARAM_AUTOMATION] & CP_ANALOG_HOOK) return PARAM_CHECK_OK;
    DisplayParamError(PARAM_FADER_FEEDBACK_HOOK, CurrentGroup, ControlIndex);
    return PARAM_FADER_FEEDBACK_HOOK;
}

// Checks run in this order: tempo, fader feedback, MIDI string text, transport slots, then each
// group in the spin range. The first problem stops the run, its message is shown, and the gauge is
// left where it stopped; the gauge goes back to 0 only after a full pass.
uint8_t vt7q_config_ui::CheckAllParam()
{
    uint8_t code = CheckTempoParam();
    if (code != PARAM_CHECK_OK) return code;
    code = CheckFaderFeedbackParam();
    if (code != PARAM_CHECK_OK) return code;

    SetCheckGauge(0);
    if (m_Gauge) m_Gauge->SetRange(kCheckSteps);

    if (MidiStringTextIsOdd()) {
        DisplayParamError(PARAM_INCOMPLETE_STRING, CurrentGroup, ControlIndex);
        return PARAM_INCOMPLETE_STRING;
    }

    const int start = SpinGroup(m_SpinStartGroup, 0);
    const int end = SpinGroup(m_SpinEndGroup, NB_GROUPS - 1);
    int steps = 0;
    // Transport slots are checked only when the range starts at group 0. They then take gauge
    // steps 0 to NB_TRANSPORT - 1, so group 0's first slot lands on step NB_TRANSPORT.
    if (start == 0) {
        for (int slot = 0; slot < NB_TRANSPORT; ++slot) {
            SetCheckGauge(slot);
            code = CheckMidiStruct(&mytransport[slot], uint8_t(slot));
            if (IsError(code)) {
                DisplayParamError(code, 0, slot);
                return code;
            }
        }
        steps = NB_TRANSPORT;
    }
    // The gauge position is steps + (slot - SLOT_RIBBON). When the range starts above 0, steps
    // begins at 0 and the first group starts the gauge at 0.
    for (int g = start; g <= end; ++g, steps += kSlotsPerGroup) {
        for (int slot = SLOT_RIBBON; slot < NB_CONTROLS; ++slot) {
            SetCheckGauge(steps + slot - SLOT_RIBBON);
            code = CheckMidiStruct(&mycontrol[g][slot], uint8_t(slot));
            if (IsError(code)) {
                DisplayParamError(code, g, slot);
                return code;
            }
            code = CheckLcdParam(g, slot);
            if (code != PARAM_CHECK_OK) return code;
        }
    }
    SetCheckGauge(0);
    return PARAM_CHECK_OK;
}
