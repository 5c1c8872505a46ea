// Display of the model in the panel and the gating of menus and tools by the device state.
#include "vt7q_config_ui.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "VT7QView.h"
#include "assign_fields.h"
#include "cross_functions.h"
#include "vt7q_ids.h"

namespace {

// GTK shows a relabelled radio item's "&" as it is: the relabelled items go without mnemonics.
void SetItems(wxRadioBox* radio, const wxString& first, const wxString& second)
{
#ifdef __WXGTK__
    radio->SetString(0, wxControl::RemoveMnemonics(first));
    radio->SetString(1, wxControl::RemoveMnemonics(second));
#else
    radio->SetString(0, first);
    radio->SetString(1, second);
#endif
}

void Colour(bool same, std::initializer_list<wxWindow*> windows)
{
    // Black means every selected control shares the value and blue means they differ; missing
    // windows are skipped.
    for (wxWindow* w : windows)
        if (w) w->SetForegroundColour(same ? *wxBLACK : *wxBLUE);
}

// Colours the windows and tells the caller whether to write the value. When the selection differs,
// the field keeps whatever it showed before.
bool Shows(uint32_t mask, SameValueBit bit, std::initializer_list<wxWindow*> windows)
{
    const bool same = MaskHas(mask, bit);
    Colour(same, windows);
    return same;
}

void SelectItem(wxComboBox* combo, int item)
{
    combo->SetSelection(item);
    // A negative item, such as a curve beyond CURVE_USER_2, leaves no selection and an empty text.
    if (item < 0) combo->ChangeValue(wxEmptyString);
}

}  // namespace

// Refreshes the menus and version gates, then rewrites every parameter field from the current
// record. With a single control the mask has all bits set, so every field is written in black.
// With two or more, only the values shared by the whole selection are written, and the control
// number shows a blue "*". If the current group or slot is out of range, the fields are left alone
// but the redraw, title and fixed channel still run.
void vt7q_config_ui::UpdateWholeParamWindows()
{
    EnableDisableUiFromFwVersion();
    EnableGroupSelectorForCurrentControl();  // the current control may have changed
    if (ControlIndex >= 0 && ControlIndex < NB_CONTROLS && CurrentGroup >= 0 && CurrentGroup < NB_GROUPS) {
        SilentUpdate silent(this);
        const All_Params rec = *GetParamsPtr(CurrentGroup, ControlIndex);
        const bool several = all_selected_ctrl.GetCount() >= 2;
        const uint32_t mask = several ? static_cast<uint32_t>(CheckCommonCtrlParameters()) : 0xFFFFFFFFu;
        if (m_TextControl) {
            m_TextControl->SetForegroundColour(several ? *wxBLUE : *wxBLACK);
            m_TextControl->SetLabel(several ? wxString("*") : wxString::Format("%d", ControlIndex));
        }
        if (m_TextGroup) m_TextGroup->SetLabel(wxString::Format("%d", CurrentGroup));
        if (m_RadioSwitchmode) ShowStandardFields(rec, mask);
        if (m_TextMidistring && m_ComboMididelay) ShowUserFields(rec, mask);
        // Whatever ran while the controls were set, the current record stays as it was.
        *GetParamsPtr(CurrentGroup, ControlIndex) = rec;
    }
    Refresh();
    if (m_pVT7QMainFrame) m_pVT7QMainFrame->UpdateFrameTitle();
    UpdateFixedChannelFromMidiString();
}

int vt7q_config_ui::CheckCommonCtrlParameters()
{
    // Returns the mask of values that all selected controls share, as an int.
    return static_cast<int>(SelectionSameValueMask(all_selected_ctrl, ControlIndex, CurrentGroup));
}

void vt7q_config_ui::ShowStandardFields(const All_Params& rec, uint32_t mask)
{
    const auto check = [&](SameValueBit bit, wxStaticText* label, wxCheckBox* box, uint8_t value) {
        // The box is written only when the whole selection shares the value; otherwise only the
        // label is coloured.
        if (Shows(mask, bit, {label})) box->SetValue(value != 0);
    };
    check(SV_AUTOSEND, m_LabelAutosend, m_CheckAutosend, rec.autosend());
    check(SV_SCENE_EXCLUDE, m_LabelSceneexclude, m_CheckSceneexclude, rec.scene_exclude());
    ShowSwitchMode(rec, MaskHas(mask, SV_SWITCH_MODE));
    check(SV_OUT1, m_LabelSendtoout1, m_CheckSendtoout1, rec.send_to_out1());
    check(SV_OUT2, m_LabelSendtoout2, m_CheckSendtoout2, rec.send_to_out2());
    check(SV_USB, m_LabelSendtooutusb, m_CheckSendtooutusb, rec.send_to_usb());
    if (Shows(mask, SV_EVENT, {m_LabelMidieventstdmode, m_RadioMidieventstdmode}))
        m_RadioMidieventstdmode->SetSelection(rec.midi_event_std_mode());
    if (Shows(mask, SV_NUMBER, {m_LabelCcnotenumberstdmode}))
        m_SpinCcnotenumberstdmode->SetValue(rec.cc_note_number_std_mode());
}

// When the values differ, only the colour changes and the radio items keep their previous text and
// selection. Buttons offer Push or Toggle, and transport buttons are forced to Push and disabled.
// Other controls offer Jump or Hook from firmware 18 onward. Before 18 the radio is forced to item
// 0 and disabled, with its labels left as they were.
void vt7q_config_ui::ShowSwitchMode(const All_Params& rec, bool same)
{
    Colour(same, {m_LabelSwitchmode, m_RadioSwitchmode});
    if (!same) return;
    const bool transport = ControlIndex < NB_TRANSPORT;
    if (GetControlType(static_cast<uint8_t>(ControlIndex)) == CONTROL_TYPE_BUTTON) {
        m_LabelSwitchmode->SetLabel(_("Button mode"));
        SetItems(m_RadioSwitchmode, _("&Push"), _("&Toggle"));
        SetTip(m_RadioSwitchmode, _("Select here the switch behavior (push-button type, toggle)"));
        m_RadioSwitchmode->SetSelection(transport ? 0 : rec.switch_mode());
        m_RadioSwitchmode->Enable(!transport);
    } else if (!FwBelow(18)) {
        m_LabelSwitchmode->SetLabel(_("Control mode"));
        SetItems(m_RadioSwitchmode, _("&Jump"), _("&Hook"));
        SetTip(m_RadioSwitchmode, _("Select here the control behavior (Jump or Hook mode)"));
        m_RadioSwitchmode->SetSelection(rec.switch_mode());
        m_RadioSwitchmode->Enable();
    } else {
        m_RadioSwitchmode->SetSelection(0);
        m_RadioSwitchmode->Disable();
    }
}

// For transport slots, the value positions, curve, limits and nibble fields are disabled and not
// rewritten. The crossfade box is enabled only when a chained control is set. The checksum spin is
// enabled only for a non-zero first byte, since 0 is what the enable box reads as off.
void vt7q_config_ui::ShowUserFields(const All_Params& rec, uint32_t mask)
{
    if (Shows(mask, SV_LENGTH, {m_LabelLenght, m_TextMidistringLength}))
        m_TextMidistringLength->SetLabel(wxString::Format("%d", rec.midi_string_length));
    if (Shows(mask, SV_DELAY, {m_ComboMididelay, m_LabelMididelay})) m_ComboMididelay->SetSelection(rec.midi_delay());
    if (Shows(mask, SV_CHAINED, {m_ComboChainedctrlnumero, m_LabelChainedctrlnumero}))
        SelectItem(m_ComboChainedctrlnumero, ChainedItemFromSlot(rec.chained_ctrl_numero()));
    if (Shows(mask, SV_CROSSFADE, {m_CheckCrossfadechain, m_LabelCrossfadechain})) {
        if (rec.chained_ctrl_numero() != 0) {
            m_CheckCrossfadechain->Enable();
            m_CheckCrossfadechain->SetValue(rec.crossfade_chain() != 0);
        } else {
            m_CheckCrossfadechain->Disable();
        }
    }
    if (Shows(mask, SV_CHANNEL_POSITION, {m_SpinMidichannelposition, m_LabelMidichannelposition}))
        m_SpinMidichannelposition->SetValue(rec.midi_channel_position);

    const bool transport = ControlIndex < NB_TRANSPORT;
    for (wxWindow* w : std::initializer_list<wxWindow*>{m_SpinCtrlvalueposition1, m_SpinCtrlvalueposition2,
                                                       m_ComboCurvemodel, m_SpinMinValue, m_SpinMaxValue,
                                                       m_CheckNibbleCtrl})
        w->Enable(!transport);
    if (!transport) {
        if (Shows(mask, SV_MIN, {m_LabelMinValue})) m_SpinMinValue->SetValue(rec.min_value);
        if (Shows(mask, SV_MAX, {m_LabelMaxValue})) m_SpinMaxValue->SetValue(rec.max_value);
        if (Shows(mask, SV_VALUE_POSITION_1, {m_SpinCtrlvalueposition1, m_LabelCtrlvalueposition1}))
            m_SpinCtrlvalueposition1->SetValue(rec.ctrl_value_position_1);
        if (Shows(mask, SV_VALUE_POSITION_2, {m_SpinCtrlvalueposition2, m_LabelCtrlvalueposition2}))
            m_SpinCtrlvalueposition2->SetValue(rec.ctrl_value_position_2);
        if (Shows(mask, SV_CURVE, {m_ComboCurvemodel, m_LabelCurvemodel}))
            SelectItem(m_ComboCurvemodel, rec.curve_model() <= CURVE_USER_2 ? rec.curve_model() : -1);
        if (Shows(mask, SV_NIBBLE, {m_CheckNibbleCtrl, m_LabelNibbleCtrl}))
            m_CheckNibbleCtrl->SetValue(rec.nibble_ctrl() != 0);
    }
    if (Shows(mask, SV_CHECKSUM, {m_SpinChecksumfirstbyte, m_CheckEnablechecksum, m_LabelChecksumfirstbyte,
                                  m_LabelEnablechecksum})) {
        m_SpinChecksumfirstbyte->SetValue(rec.checksum_first_byte);
        m_CheckEnablechecksum->SetValue(rec.checksum_first_byte != 0);
        m_SpinChecksumfirstbyte->Enable(rec.checksum_first_byte != 0);
    }
    if (Shows(mask, SV_LCD, {m_LabelLcdstring})) {
        // Transport slots and SLOT_CROSSFADER_R show an empty, disabled name.
        const bool named = ControlIndex >= NB_TRANSPORT && ControlIndex != SLOT_CROSSFADER_R;
        m_TextLcdstring->ChangeValue(named ? mylcdstring[CurrentGroup][ControlIndex] : wxString());
        m_TextLcdstring->Enable(named);
    }
    // The edit button follows the combo's selection at this point, so for transport slots it
    // reflects the last value shown.
    m_ButtonEditCurve->Enable(m_ComboCurvemodel->GetSelection() >= CURVE_USER_1);
    if (Shows(mask, SV_MIDI_STRING, {m_LabelMidistring})) m_TextMidistring->ChangeValue(MidiStringText(rec));
    // Here the fixed channel is only coloured; its value is set by
    // UpdateFixedChannelFromMidiString at the end of UpdateWholeParamWindows.
    Colour(MaskHas(mask, SV_FIXED_CHANNEL), {m_ComboFixedChannel, m_LabelFixedChannel});
}

namespace {

// The copy, clear and check commands that follow the device state.
void EnableStateCommands(bool on, wxMenu* rightClick)
{
    // Menus that do not exist are skipped; the right-click menu carries only copy and clear.
    if (pParamMenu) {
        for (int id : {ID_MENU_COPY, ID_MENU_CLEAR, ID_MENU_CHECKCURRENT, ID_MENU_CHECKALL}) pParamMenu->Enable(id, on);
    }
    if (pGroupMenu) {
        pGroupMenu->Enable(ID_MENU_COPYGROUP, on);
        pGroupMenu->Enable(ID_MENU_CLEARGROUP, on);
    }
    if (rightClick) {
        rightClick->Enable(ID_MENU_COPY, on);
        rightClick->Enable(ID_MENU_CLEAR, on);
    }
}

}  // namespace

// Without a device and outside offline mode, the file commands, tool bar, state commands and mode
// choice are turned off, and the function returns before the version gates. Otherwise they are
// turned back on, and the mode choice is rebuilt and reselected for the running firmware. The
// version gates are then applied and the global windows refreshed.
void vt7q_config_ui::EnableDisableUiFromFwVersion()
{
    const bool active = vt7q_connected || offline_mode;
    wxMenu* rightClick = pVT7QView ? pVT7QView->GetRightClickMenu() : nullptr;

    if (!active) {
        if (pFileMenu) {
            for (int id : {ID_MENU_NEW, ID_MENU_OPEN, ID_MENU_SAVE, ID_MENU_SAVEAS, ID_MENU_EXPORTTOTEXTFILE,
                           ID_MENU_LOADDEFAULT, ID_MENU_IMPORT})
                pFileMenu->Enable(id, false);
        }
        if (toolBar) toolBar->Enable(false);
        EnableStateCommands(false, rightClick);
        if (m_ChoiceOperatingMode) m_ChoiceOperatingMode->Disable();
        return;
    }

    // While a device operation runs, the menu bar and the tool bar stay off.
    if (m_pMenu && !programming) m_pMenu->Enable(true);
    if (pFileMenu) {
        for (int id : {ID_MENU_NEW, ID_MENU_OPEN, ID_MENU_LOADDEFAULT, ID_MENU_IMPORT}) pFileMenu->Enable(id, true);
        // These are enabled only when there is a file path or the default library is loaded;
        // otherwise they keep whatever state they had.
        if (!FilePath.empty() || default_lib_loaded) {
            for (int id : {ID_MENU_SAVE, ID_MENU_SAVEAS, ID_MENU_EXPORTTOTEXTFILE}) pFileMenu->Enable(id, true);
        }
    }
    if (toolBar && !programming) toolBar->Enable(true);
    EnableStateCommands(true, rightClick);
    const int fw = VersionTenths(fw_version_float);
    if (m_ChoiceOperatingMode) {
        SilentUpdate silent(this);
        m_ChoiceOperatingMode->Enable();
        wxArrayString modes;
        for (const char* item : OperatingModeItems(fw)) modes.Add(wxGetTranslation(item));
        m_ChoiceOperatingMode->Set(modes);
        m_ChoiceOperatingMode->SetSelection(OperatingModeItem(GetOperatingMode(common_params, fw_version_float), fw));
    }
    ApplyVersionGates();
    UpdateWholeGlobalParamsWindows();
}

// For each gate, the controls with a matching id are enabled or disabled by GateEnabled for the
// firmware version. Controls with no gate, and controls that do not exist, are left untouched.
void vt7q_config_ui::ApplyVersionGates()
{
    const struct {
        int id;
        wxWindow* control;
    } controls[] = {
        {ID_CHECKBOX_SHIFT_LOCK, m_CheckShiftLock},         {ID_CHECKBOX_SHIFT_LOCK_CHANNEL, m_CheckShiftLockChannel},
        {ID_CHECKBOX_SENDSCENE_FROM_PC, m_CheckSendsceneFromPc}, {ID_CHOICE_INT_SYNC_TYPE, m_ChoiceIntSyncType},
        {ID_CHOICE_SMPTE_FRAME_RATE, m_ChoiceSmpteFrameRate}, {ID_CHOICE_ANALOG_MODE, m_ChoiceAnalogMode},
        {ID_RADIOBOX_SHIFT_MODE, m_RadioShiftMode},         {ID_CHECKBOX_MACKIE_FADER_FBK, m_CheckMackieFaderFbk},
        {ID_CHECKBOX_TEMPO_MODE, m_CheckTempoMode},
    };
    const int fw = VersionTenths(fw_version_float);
    for (const VersionGate& gate : VersionGates()) {
        for (const auto& c : controls)
            if (c.id == gate.id && c.control) c.control->Enable(GateEnabled(gate, fw));
    }
    // Unlike the gates above, this label follows the hardware version.
    if (m_CheckInfraredState)
        m_CheckInfraredState->SetLabel(wxGetTranslation(InfraredStateLabel(VersionTenths(hw_version_float))));
}
