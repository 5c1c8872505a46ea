// The Global parameters page: group name, merges and filter, modes, automations,
// SHIFT button; the field writes of both parameter pages and their refresh.
#include "vt7q_config_ui.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/font.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "cross_functions.h"
#include "vt7q_config_ui_params_page.h"
#include "vt7q_ids.h"

using namespace params_page;

// Builds three columns in a horizontal sizer appended to the page's existing sizer, so the page
// must already have one. The controls are kept in members that the field handlers and
// UpdateWholeGlobalParamsWindows use. Vertical lines from ColumnLine separate the columns.
void vt7q_config_ui::CreateGlobalParamsPage()
{
    wxPanel* page = m_PageGlobalParams;
    wxBoxSizer* columns = new wxBoxSizer(wxHORIZONTAL);
    page->GetSizer()->Add(columns, 0, wxALL, 2);

    // Column 1: group name, MIDI routing, input filter, scenes.
    wxBoxSizer* col1 = new wxBoxSizer(wxVERTICAL);
    columns->Add(col1, 0, 0, 0);
    wxBoxSizer* nameRow = Row(col1);
    nameRow->Add(Label(page, _("Group name :")), 0, wxALIGN_CENTER_VERTICAL | kGap, 3);
    // The width is fixed at 130. The ASCII filter and the GROUP_NAME_LEN limit are attached later,
    // in AttachParamsPageFilters.
    m_TextGroupName = new wxTextCtrl(page, ID_TEXTCTRL_GROUP_NAME, wxEmptyString, wxDefaultPosition, wxSize(130, -1));
    m_TextGroupName->SetFont(
        wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Fixedsys"));
    SetTip(m_TextGroupName, _("Enter here the name of each group"));
    nameRow->Add(m_TextGroupName, 0, wxALIGN_CENTER_VERTICAL | kGap, 3);

    wxBoxSizer* routing = Row(col1);
    routing->Add(Label(page, _("MIDI routing :")), 0, wxALIGN_CENTER_VERTICAL | kGap, 3);
    wxStaticText* mergeCaption = Label(page, _("Merge from        To "));
    mergeCaption->SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Tahoma"));
    routing->Add(mergeCaption, 0, wxALIGN_CENTER_VERTICAL | kGap, 3);
    wxBoxSizer* usb = Row(col1);
    // An 82 by 5 spacer indents the two check boxes so they sit under the "Merge from / To"
    // caption rather than under the row label.
    usb->Add(82, 5, 0);
    m_CheckMergeUsbIn = Check(page, usb, ID_CHECKBOX_MERGE_USB_IN, _("USB In"),
                              _("Check this box to merge USB incoming MIDI events to outputs"), true);
    m_CheckMergeUsbOut = Check(page, usb, ID_CHECKBOX_MERGE_USB_OUT, _("USB Out 1"),
                               _("Check this box to retransmit merged input to USB output 1"), true);
    wxBoxSizer* midi = Row(col1);
    midi->Add(82, 5, 0);
    m_CheckMergeMidiIn = Check(page, midi, ID_CHECKBOX_MERGE_MIDI_IN, _("MIDI In"),
                               _("Check this box to merge incoming MIDI events to outputs"), true);
    m_CheckMergeMidiOut = Check(page, midi, ID_CHECKBOX_MERGE_MIDI_OUT, _("MIDI Out 1"),
                                _("Check this box to retransmit merged input to MIDI output 1"), true);
    // Item positions are the stored values: 0 Filter Off, 1 Realtime, 2 Filter All.
    // ShowCommonField selects the item whose index equals the field value.
    m_RadioMidiFilter = Radio(page, col1, ID_RADIOBOX_MIDI_FILTER, _("Inputs Filters"),
                              {_("&Filter Off"), _("&Realtime"), _("&Filter All")},
                              _("Select here if a MIDI filter must be applied on inputs\nSelect the filter type"));
    m_CheckSendsceneFromPc =
        Check(page, col1, ID_CHECKBOX_SENDSCENE_FROM_PC, _("Send scenes from received Prog. Change"),
              _("Check this option to enable sending Vandoriel 7Q scenes from incoming Program Changes (0-99)"), false);
    ColumnLine(page, columns);

    // Column 2: video and analog modes, automations, operating mode.
    wxBoxSizer* col2 = new wxBoxSizer(wxVERTICAL);
    columns->Add(col2, 0, 0, 0);
    // Here too the index is the value: Normal 0, Inverted 1. In Analog mode, Jump is 0 and Hook is
    // 1.
    m_ChoiceVideoMode = LabelledChoice(page, col2, _("Video mode   "), ID_CHOICE_VIDEO_MODE,
                                       {_("Normal"), _("Inverted")}, _("Select here the video mode"));
    m_ChoiceAnalogMode = LabelledChoice(page, col2, _("Analog mode "), ID_CHOICE_ANALOG_MODE, {_("Jump"), _("Hook")},
                                        _("Select here the behaviour of all analog controls"));
    wxBoxSizer* autom = Row(col2);
    autom->Add(Label(page, _("Automations ")), 0, wxALIGN_CENTER_VERTICAL | kGap, 3);
    wxBoxSizer* stack = new wxBoxSizer(wxVERTICAL);
    autom->Add(stack, 0, wxALIGN_CENTER_VERTICAL, 0);
    m_CheckLfoState = Check(page, stack, ID_CHECKBOX_LFO_STATE, _("Enable LFO"), _("Check to turn ON LFO  "), false);
    m_CheckArppState =
        Check(page, stack, ID_CHECKBOX_ARPP_STATE, _("Enable Arpp"), _("Check to turn ON the Arppeggiator"), false);
    m_CheckMotionState = Check(page, stack, ID_CHECKBOX_MOTION_STATE, _("Enable Motion"),
                               _("Check to turn ON the Motion sampler"), false);
    m_ChoiceCurrentAutom = LabelledChoice(page, col2, _("Current"), ID_CHOICE_CURRENT_AUTOM,
                                          {_("Motion sampler"), _("LFO"), _("Arppeggio")},
                                          _("Select here the Vandoriel 7Q current automation"));
    // Standard 0, Reason 3 1, Mackie 2, User 3, Logic 4. The choice is disabled right after, so
    // the user cannot pick a mode, but the refresh still shows the value read from the device.
    m_ChoiceOperatingMode =
        LabelledChoice(page, col2, _("Operating mode :"), ID_CHOICE_OPERATING_MODE,
                       {_("Standard"), _("Reason 3"), _("Mackie"), _("User"), _("Logic")},
                       _("Select here the Vandoriel 7Q operating mode"));
    m_ChoiceOperatingMode->Enable(false);
    m_CheckMackieFaderFbk = Check(page, col2, ID_CHECKBOX_MACKIE_FADER_FBK, _("Enable Mackie/Logic faders feedback"),
                                  _("Check this option to enable Mackie/Logic faders feedback"), false);
    // Disabled like the operating mode; its state is still refreshed from the CF_FADER_FEEDBACK
    // field.
    m_CheckMackieFaderFbk->Enable(false);
    ColumnLine(page, columns);

    // Column 3: infrared/ribbon, SHIFT button, user curves.
    wxBoxSizer* col3 = new wxBoxSizer(wxVERTICAL);
    columns->Add(col3, 0, 0, 0);
    m_CheckInfraredState = Check(page, col3, ID_CHECKBOX_INFRARED_STATE, _("Enable Infrared controller"),
                                 _("Check this box to turn ON the ribbon/infrared controller"), true);
    wxBoxSizer* locks = Row(col3);
    locks->Add(5, 5, 0);
    locks->Add(Label(page, _("SHIFT button locks:")), 0, wxALIGN_CENTER_VERTICAL | kGap, 3);
    m_CheckShiftLock = Check(page, col3, ID_CHECKBOX_SHIFT_LOCK, _("MIDI and USB Outs"),
                             _("Check this box to prevent MIDI outputs from sending events when SHIFT button is "
                               "pressed."),
                             true);
    // Both SHIFT lock boxes are disabled for input, yet UpdateWholeGlobalParamsWindows still sets
    // them from CF_SHIFT_LOCK_OUTS and CF_SHIFT_LOCK_CHANNEL.
    m_CheckShiftLock->Enable(false);
    m_CheckShiftLockChannel = Check(
        page, col3, ID_CHECKBOX_SHIFT_LOCK_CHANNEL, _("VT7Q channel insertion"),
        _("Check this box to prevent Vandoriel 7Q current MIDI channel to be inserted in the MIDI event when "
          "SHIFT button is pressed.\nThis option allows to send fixed MIDI channels when SHIFT button is pressed"),
        false);
    m_CheckShiftLockChannel->Enable(false);
    m_RadioShiftMode = Radio(page, col3, ID_RADIOBOX_SHIFT_MODE, _("SHIFT button mode"), {_("&Push"), _("&Toggle")},
                             _("Select here the behavior of the SHIFT button (push or toggle)"));
    wxBoxSizer* curves = Row(col3);
    curves->Add(Label(page, _("User curves models :")), 0, wxALIGN_CENTER_VERTICAL | kGap, 3);
    m_ButtonEditCurvesModels = new wxButton(page, ID_BUTTON_EDIT_CURVES_MODELS, _("Edit"), wxDefaultPosition,
                                            wxDefaultSize, wxBU_EXACTFIT);
    m_ButtonEditCurvesModels->SetInitialSize(AtLeastBest(m_ButtonEditCurvesModels, wxSize(40, 17)));
    curves->Add(m_ButtonEditCurvesModels, 0, wxALIGN_CENTER_VERTICAL | kGap, 3);
}

// Also touches m_TextTempo, which is not created on this page, so it must run only after both
// parameter pages exist.
void vt7q_config_ui::AttachParamsPageFilters()
{
    m_TextGroupName->SetValidator(wxTextValidator(wxFILTER_ASCII));
    // The same GROUP_NAME_LEN limit is applied again with Left() when the text is stored, which
    // catches text set around this limit.
    m_TextGroupName->SetMaxLength(GROUP_NAME_LEN);
    wxTextValidator digits(wxFILTER_INCLUDE_CHAR_LIST);
    digits.SetCharIncludes("0123456789");
    // Only digits with at most three characters, so the tempo text ranges from 0 to 999 before it
    // is converted.
    m_TextTempo->SetValidator(digits);
    m_TextTempo->SetMaxLength(3);
}

// ---------------------------------------------------------------------------
// Field writes of both pages
// ---------------------------------------------------------------------------

void vt7q_config_ui::WriteCommonField(wxCommandEvent& event, int field, int value)
{
    // Skip lets the event keep propagating. While a SilentUpdate is active, IsSilent is true, so
    // values shown by the refresh are not written back.
    event.Skip();
    if (IsSilent()) return;
    // Refused (and nothing written) outside the field's firmware or list.
    SetCommonField(common_params, CommonField(field), value, fw_version_float);
}

void vt7q_config_ui::OnTextctrGroupNamelUpdated(wxCommandEvent& event)
{
    event.Skip();
    // A CurrentGroup outside 0 to NB_GROUPS-1 (for example -1 before any selection) writes
    // nothing, which keeps the array index in range.
    if (IsSilent() || !m_TextGroupName || CurrentGroup < 0 || CurrentGroup >= NB_GROUPS) return;
    mygroupnames[CurrentGroup] = m_TextGroupName->GetValue().Left(GROUP_NAME_LEN);
}

// Each macro line names an event handler and the common field it corresponds to. The list order is
// free, since each handler stands alone.
PARAMS_FIELD_HANDLER(OnCheckboxMergeUsbInClick, CF_MERGE_FROM_USB_IN)
PARAMS_FIELD_HANDLER(OnCheckboxMergeUsbOutClick, CF_MERGE_TO_USB_OUT1)
PARAMS_FIELD_HANDLER(OnCheckboxMergeMidiInClick, CF_MERGE_FROM_MIDI_IN)
PARAMS_FIELD_HANDLER(OnCheckboxMergeMidiOutClick, CF_MERGE_TO_MIDI_OUT1)
PARAMS_FIELD_HANDLER(OnRadioboxMidiFilterSelected, CF_INPUT_FILTER)
PARAMS_FIELD_HANDLER(OnCheckboxSendsceneFromPcClick, CF_SCENE_FROM_PC)
PARAMS_FIELD_HANDLER(OnChoiceVideoModeSelected, CF_VIDEO_MODE)
PARAMS_FIELD_HANDLER(OnChoiceAnalogModeSelected, CF_ANALOG_HOOK)
PARAMS_FIELD_HANDLER(OnCheckboxLfoStateClick, CF_LFO_ENABLE)
PARAMS_FIELD_HANDLER(OnCheckboxArppStateClick, CF_ARPP_ENABLE)
PARAMS_FIELD_HANDLER(OnCheckboxMotionStateClick, CF_MOTION_ENABLE)
PARAMS_FIELD_HANDLER(OnChoiceCurrentAutomSelected, CF_CURRENT_AUTOM)
PARAMS_FIELD_HANDLER(OnChoiceOperatingModeSelected, CF_OPERATING_MODE)
PARAMS_FIELD_HANDLER(OnCheckboxMackieFaderFbkClick, CF_FADER_FEEDBACK)
PARAMS_FIELD_HANDLER(OnCheckboxInfraredStateClick, CF_RIBBON_ENABLE)
PARAMS_FIELD_HANDLER(OnCheckboxShiftLockClick, CF_SHIFT_LOCK_OUTS)
PARAMS_FIELD_HANDLER(OnCheckboxShiftLockChannelClick, CF_SHIFT_LOCK_CHANNEL)
PARAMS_FIELD_HANDLER(OnRadioboxShiftModeSelected, CF_SHIFT_MODE)

void vt7q_config_ui::OnButtonEditCurvesModelsClick(wxCommandEvent& event)
{
    // Reuses the curve editor's handler with the same event object. Skip is called here as well,
    // so propagation holds either way.
    event.Skip();
    OnButtonEditCurveClick(event);
}

// ---------------------------------------------------------------------------
// Refresh of both pages
// ---------------------------------------------------------------------------

void vt7q_config_ui::ShowCommonField(wxCheckBox* check, int field)
{
    // A check box is ticked only for the value 1; 0 or any other value clears it.
    // COMMON_FIELD_ABSENT leaves the box as it was.
    const int value = GetCommonField(common_params, CommonField(field), fw_version_float);
    if (check && value != COMMON_FIELD_ABSENT) check->SetValue(value == 1);
}

void vt7q_config_ui::ShowCommonField(wxChoice* choice, int field)
{
    const int value = GetCommonField(common_params, CommonField(field), fw_version_float);
    // Example: a stored 3 on the two-item Video mode choice gives wxNOT_FOUND, so no item appears
    // selected while common_params still holds 3.
    if (!choice || value == COMMON_FIELD_ABSENT) return;
    // A value without an item shows no selection; the block keeps it.
    choice->SetSelection(value >= 0 && unsigned(value) < choice->GetCount() ? value : wxNOT_FOUND);
}

void vt7q_config_ui::ShowCommonField(wxRadioBox* radio, int field)
{
    const int value = GetCommonField(common_params, CommonField(field), fw_version_float);
    // Unlike the choice, an out-of-range value does not clear the radio box. Anything outside 0 to
    // count-1 leaves the previous selection in place.
    if (radio && value >= 0 && unsigned(value) < radio->GetCount()) radio->SetSelection(value);
}

void vt7q_config_ui::UpdateWholeGlobalParamsWindows()
{
    // Everything is set silently but the tempo text, whose handler stores the same byte again.
    SilentUpdate silent(this);
    // Uses ChangeValue, which raises no text event, so the name handler does not store the name
    // again.
    if (m_TextGroupName && CurrentGroup >= 0 && CurrentGroup < NB_GROUPS)
        m_TextGroupName->ChangeValue(mygroupnames[CurrentGroup]);
    // One pass refreshes both parameter pages, so it may be called whenever common_params or the
    // firmware version changes.
    ShowCommonField(m_CheckMergeMidiOut, CF_MERGE_TO_MIDI_OUT1);
    ShowCommonField(m_CheckMergeUsbOut, CF_MERGE_TO_USB_OUT1);
    ShowCommonField(m_CheckMergeMidiIn, CF_MERGE_FROM_MIDI_IN);
    ShowCommonField(m_CheckMergeUsbIn, CF_MERGE_FROM_USB_IN);
    ShowCommonField(m_RadioMidiFilter, CF_INPUT_FILTER);
    ShowCommonField(m_ChoiceArppSync, CF_ARPP_SYNC);
    ShowCommonField(m_CheckArppMidiOut1, CF_ARPP_TO_MIDI_OUT1);
    ShowCommonField(m_CheckArppMidiOut2, CF_ARPP_TO_MIDI_OUT2);
    ShowCommonField(m_CheckArppUsbOut, CF_ARPP_TO_USB_OUT);
    ShowCommonField(m_CheckShiftLockChannel, CF_SHIFT_LOCK_CHANNEL);
    // This call and the matching one below have opposite conditions, so the Arpp box is refreshed
    // exactly once. The call sits at this point in the sequence for firmware 15 and later, and
    // lower for older firmware.
    if (!FwBelow(15)) ShowCommonField(m_CheckArppState, CF_ARPP_ENABLE);  // byte 3 bit 5
    ShowCommonField(m_RadioShiftMode, CF_SHIFT_MODE);
    ShowCommonField(m_ChoiceAnalogMode, CF_ANALOG_HOOK);
    ShowCommonField(m_ChoiceMotionSync, CF_MOTION_SYNC);
    ShowCommonField(m_ChoiceLfoSync, CF_LFO_SYNC);
    ShowCommonField(m_CheckInfraredState, CF_RIBBON_ENABLE);
    ShowCommonField(m_CheckLfoState, CF_LFO_ENABLE);
    ShowCommonField(m_CheckMotionState, CF_MOTION_ENABLE);
    ShowCommonField(m_CheckMotionLoop, CF_MOTION_LOOP);
    ShowCommonField(m_CheckS24State, CF_SYNC24_ENABLE);
    ShowCommonField(m_ChoiceS24Sync, CF_SYNC24_SYNC);
    if (FwBelow(15)) ShowCommonField(m_CheckArppState, CF_ARPP_ENABLE);  // byte 1 bit 4
    ShowCommonField(m_ChoiceArppMidiSrc, CF_ARPP_MIDI_SOURCE);
    ShowCommonField(m_CheckGenIntSync, CF_GEN_INT_SYNC);
    ShowCommonField(m_ChoiceExtSyncSrc, CF_EXT_SYNC_SOURCE);
    // SetValue, unlike ChangeValue, emits a text event. The tempo handler then stores the same
    // byte again, as the comment at the top of the method notes.
    if (m_TextTempo) m_TextTempo->SetValue(TempoText(common_params[COMMON_PARAM_TEMPO]));
    ShowCommonField(m_ChoiceCurrentAutom, CF_CURRENT_AUTOM);
    ShowCommonField(m_ChoiceVideoMode, CF_VIDEO_MODE);
    ShowCommonField(m_ChoiceOperatingMode, CF_OPERATING_MODE);
    ShowCommonField(m_ChoiceLfoWave, CF_LFO_WAVE);
    ShowCommonField(m_CheckShiftLock, CF_SHIFT_LOCK_OUTS);
    ShowCommonField(m_CheckMackieFaderFbk, CF_FADER_FEEDBACK);
    ShowCommonField(m_CheckTempoMode, CF_CONTINUOUS_TEMPO);
    ShowCommonField(m_CheckSendsceneFromPc, CF_SCENE_FROM_PC);
    ShowCommonField(m_ChoiceIntSyncType, CF_INT_SYNC_TYPE);
    ShowCommonField(m_ChoiceSmpteFrameRate, CF_SMPTE_RATE);
    // The frame title is refreshed last, after every control reflects common_params.
    if (m_pVT7QMainFrame) m_pVT7QMainFrame->UpdateFrameTitle();
}
