// The panel frame: construction, the notebook, rows B and C, validators, the event table.
#include "vt7q_config_ui.h"

#include <cstring>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/valtext.h>

#include "cross_functions.h"
#include "libconv.h"
#include "vt7q_ids.h"

int midi_in_devices[MAX_MIDI_DEVICES];
int midi_out_devices[MAX_MIDI_DEVICES];

// Known to the run-time class information, but not creatable by name.
wxIMPLEMENT_CLASS(vt7q_config_ui, wxPanel);

// Each control id is bound to its handler. Several spins are bound to both EVT_SPINCTRL and
// EVT_TEXT, so changes made with the arrows and changes typed in both reach a handler. Enter in
// every assignment field goes to the one OnAssignFieldEnter.
wxBEGIN_EVENT_TABLE(vt7q_config_ui, wxPanel)
    EVT_PAINT(vt7q_config_ui::OnDialogPaint)
    EVT_NOTEBOOK_PAGE_CHANGED(ID_NOTEBOOK, vt7q_config_ui::OnNotebookPageChanged)
    EVT_COMBOBOX(ID_COMBOBOX_MIDI_IN, vt7q_config_ui::OnComboboxMidiInSelected)
    EVT_COMBOBOX(ID_COMBOBOX_MIDI_OUT, vt7q_config_ui::OnComboboxMidiOutSelected)
    EVT_BUTTON(ID_BUTTON_GET_IDENTITY, vt7q_config_ui::OnButtonGetIdentityClick)
    EVT_CHECKBOX(ID_CHECKBOX_IGNORE_MIDI, vt7q_config_ui::OnCheckboxIgnoreMidiClick)
    EVT_CHECKBOX(ID_CHECKBOX_IGNORE_LCD, vt7q_config_ui::OnCheckboxIgnoreLcdClick)
    EVT_CHECKBOX(ID_CHECKBOX_PROG_UNDEF, vt7q_config_ui::OnCheckboxProgUndefClick)
    EVT_CHECKBOX(ID_CHECKBOX_SYNC_GROUP, vt7q_config_ui::OnCheckboxSyncGroupClick)
    EVT_SPINCTRL(ID_SPINCTRL_START_GROUP, vt7q_config_ui::OnSpinctrlStartGroupUpdated)
    EVT_TEXT(ID_SPINCTRL_START_GROUP, vt7q_config_ui::OnSpinctrlStartGroupTextUpdated)
    EVT_SPINCTRL(ID_SPINCTRL_END_GROUP, vt7q_config_ui::OnSpinctrlEndGroupUpdated)
    EVT_TEXT(ID_SPINCTRL_END_GROUP, vt7q_config_ui::OnSpinctrlEndGroupTextUpdated)
    EVT_CHECKBOX(ID_CHECKBOX_OFFLINE, vt7q_config_ui::OnCheckboxOfflineClick)
    EVT_CHOICE(ID_CHOICE_FW_OFFLINE, vt7q_config_ui::OnChoiceFwOfflineSelected)
    EVT_CHOICE(ID_CHOICE_HW_OFFLINE, vt7q_config_ui::OnChoiceHwOfflineSelected)
    EVT_BUTTON(ID_BUTTON_UPLOADCURRENTFROM7Q, vt7q_config_ui::OnButtonUploadcurrentfrom7qClick)
    EVT_BUTTON(ID_BUTTON_CHECK_ALL, vt7q_config_ui::OnButtonCheckAllClick)
    EVT_BUTTON(ID_BUTTON_DOWNLOADCURRENTTO7Q, vt7q_config_ui::OnButtonDownloadcurrentto7qClick)
    EVT_BUTTON(ID_BUTTON_CANCEL, vt7q_config_ui::OnButtonCancelClick)
    EVT_BUTTON(ID_BUTTON_UPLOADALLFROM7Q, vt7q_config_ui::OnButtonUploadallfrom7qClick)
    EVT_BUTTON(ID_BUTTON_LOADALLFROMLIB, vt7q_config_ui::OnButtonLoadallfromlibClick)
    EVT_BUTTON(ID_BUTTON_DOWNLOADALLTO7Q, vt7q_config_ui::OnButtonDownloadallto7qClick)
    EVT_BUTTON(ID_BUTTON_SAVEALLTOLIBRARYFILE, vt7q_config_ui::OnButtonSavealltolibraryfileClick)

    // Global parameters page.
    EVT_TEXT(ID_TEXTCTRL_GROUP_NAME, vt7q_config_ui::OnTextctrGroupNamelUpdated)
    EVT_CHECKBOX(ID_CHECKBOX_MERGE_USB_IN, vt7q_config_ui::OnCheckboxMergeUsbInClick)
    EVT_CHECKBOX(ID_CHECKBOX_MERGE_USB_OUT, vt7q_config_ui::OnCheckboxMergeUsbOutClick)
    EVT_CHECKBOX(ID_CHECKBOX_MERGE_MIDI_IN, vt7q_config_ui::OnCheckboxMergeMidiInClick)
    EVT_CHECKBOX(ID_CHECKBOX_MERGE_MIDI_OUT, vt7q_config_ui::OnCheckboxMergeMidiOutClick)
    EVT_RADIOBOX(ID_RADIOBOX_MIDI_FILTER, vt7q_config_ui::OnRadioboxMidiFilterSelected)
    EVT_CHECKBOX(ID_CHECKBOX_SENDSCENE_FROM_PC, vt7q_config_ui::OnCheckboxSendsceneFromPcClick)
    EVT_CHOICE(ID_CHOICE_VIDEO_MODE, vt7q_config_ui::OnChoiceVideoModeSelected)
    EVT_CHOICE(ID_CHOICE_ANALOG_MODE, vt7q_config_ui::OnChoiceAnalogModeSelected)
    EVT_CHECKBOX(ID_CHECKBOX_LFO_STATE, vt7q_config_ui::OnCheckboxLfoStateClick)
    EVT_CHECKBOX(ID_CHECKBOX_ARPP_STATE, vt7q_config_ui::OnCheckboxArppStateClick)
    EVT_CHECKBOX(ID_CHECKBOX_MOTION_STATE, vt7q_config_ui::OnCheckboxMotionStateClick)
    EVT_CHOICE(ID_CHOICE_CURRENT_AUTOM, vt7q_config_ui::OnChoiceCurrentAutomSelected)
    EVT_CHOICE(ID_CHOICE_OPERATING_MODE, vt7q_config_ui::OnChoiceOperatingModeSelected)
    EVT_CHECKBOX(ID_CHECKBOX_MACKIE_FADER_FBK, vt7q_config_ui::OnCheckboxMackieFaderFbkClick)
    EVT_CHECKBOX(ID_CHECKBOX_INFRARED_STATE, vt7q_config_ui::OnCheckboxInfraredStateClick)
    EVT_CHECKBOX(ID_CHECKBOX_SHIFT_LOCK, vt7q_config_ui::OnCheckboxShiftLockClick)
    EVT_CHECKBOX(ID_CHECKBOX_SHIFT_LOCK_CHANNEL, vt7q_config_ui::OnCheckboxShiftLockChannelClick)
    EVT_RADIOBOX(ID_RADIOBOX_SHIFT_MODE, vt7q_config_ui::OnRadioboxShiftModeSelected)
    EVT_BUTTON(ID_BUTTON_EDIT_CURVES_MODELS, vt7q_config_ui::OnButtonEditCurvesModelsClick)

    // Realtime parameters page.
    EVT_CHECKBOX(ID_CHECKBOX_GEN_INT_SYNC, vt7q_config_ui::OnCheckboxGenIntSyncClick)
    EVT_CHOICE(ID_CHOICE_INT_SYNC_TYPE, vt7q_config_ui::OnChoiceIntSyncTypeSelected)
    EVT_CHOICE(ID_CHOICE_SMPTE_FRAME_RATE, vt7q_config_ui::OnChoiceSMPTEFrameRateSelected)
    EVT_TEXT(ID_TEXTCTRL_TEMPO, vt7q_config_ui::OnTextctrlTempoUpdated)
    EVT_CHECKBOX(ID_CHECKBOX_TEMPO_MODE, vt7q_config_ui::OnCheckboxTempoModeClick)
    EVT_CHOICE(ID_CHOICE_EXT_SYNC_SRC, vt7q_config_ui::OnChoiceExtSyncSrcSelected)
    EVT_CHECKBOX(ID_CHECKBOX_ARPP_MIDI_OUT1, vt7q_config_ui::OnCheckboxArppMidiOut1Click)
    EVT_CHECKBOX(ID_CHECKBOX_ARPP_MIDI_OUT2, vt7q_config_ui::OnCheckboxArppMidiOut2Click)
    EVT_CHECKBOX(ID_CHECKBOX_ARPP_USB_OUT, vt7q_config_ui::OnCheckboxArppUsbOutClick)
    EVT_CHOICE(ID_CHOICE_ARPP_MIDI_SRC, vt7q_config_ui::OnChoiceArppMidiSrcSelected)
    EVT_CHECKBOX(ID_CHECKBOX_MOTION_LOOP, vt7q_config_ui::OnCheckboxMotionLoopClick)
    EVT_CHOICE(ID_CHOICE_LFO_WAVE, vt7q_config_ui::OnChoiceLfoWaveSelected)
    EVT_CHECKBOX(ID_CHECKBOX_S24_STATE, vt7q_config_ui::OnCheckboxS24StateClick)
    EVT_CHOICE(ID_CHOICE_S24_SYNC, vt7q_config_ui::OnChoiceS24SyncSelected)
    EVT_CHOICE(ID_CHOICE_ARPP_SYNC, vt7q_config_ui::OnChoiceArppSyncSelected)
    EVT_CHOICE(ID_CHOICE_MOTION_SYNC, vt7q_config_ui::OnChoiceMotionSyncSelected)
    EVT_CHOICE(ID_CHOICE_LFO_SYNC, vt7q_config_ui::OnChoiceLfoSyncSelected)

    // Common and standard-mode assignment page.
    EVT_CHECKBOX(ID_CHECKBOX_AUTOSEND, vt7q_config_ui::OnCheckboxAutosendClick)
    EVT_CHECKBOX(ID_CHECKBOX_SCENEEXCLUDE, vt7q_config_ui::OnCheckboxSceneexcludeClick)
    EVT_CHECKBOX(ID_CHECKBOX_SENDTOOUT1, vt7q_config_ui::OnCheckboxSendtoout1Click)
    EVT_CHECKBOX(ID_CHECKBOX_SENDTOOUT2, vt7q_config_ui::OnCheckboxSendtoout2Click)
    EVT_CHECKBOX(ID_CHECKBOX_SENDTOOUTUSB, vt7q_config_ui::OnCheckboxSendtooutusbClick)
    EVT_RADIOBOX(ID_RADIOBOX_SWITCHMODE, vt7q_config_ui::OnRadioboxSwitchmodeSelected)
    EVT_RADIOBOX(ID_RADIOBOX_MIDIEVENTSTDMODE, vt7q_config_ui::OnRadioboxMidieventstdmodeSelected)
    EVT_SPINCTRL(ID_SPINCTRL_CCNOTENUMBERSTDMODE, vt7q_config_ui::OnSpinctrlCcnotenumberstdmodeUpdated)
    EVT_TEXT(ID_SPINCTRL_CCNOTENUMBERSTDMODE, vt7q_config_ui::OnSpinctrlCcnotenumberstdmodeTextUpdated)
    EVT_TEXT_ENTER(ID_SPINCTRL_CCNOTENUMBERSTDMODE, vt7q_config_ui::OnAssignFieldEnter)

    // User and Mackie/Logic assignment page, MIDI string and channel.
    EVT_CHECKBOX(ID_CHECKBOX_CROSSFADECHAIN, vt7q_config_ui::OnCheckboxCrossfadechainClick)
    EVT_COMBOBOX(ID_COMBOBOX_MIDIDELAY, vt7q_config_ui::OnComboboxMididelaySelected)
    EVT_COMBOBOX(ID_COMBOBOX_CHAINEDCTRLNUMERO, vt7q_config_ui::OnComboboxChainedctrlnumeroSelected)
    EVT_SPINCTRL(ID_SPINCTRL_MIN_VALUE, vt7q_config_ui::OnSpinctrlMinValueUpdated)
    EVT_TEXT(ID_SPINCTRL_MIN_VALUE, vt7q_config_ui::OnSpinctrlMinValueTextUpdated)
    EVT_SPINCTRL(ID_SPINCTRL_MAX_VALUE, vt7q_config_ui::OnSpinctrlMaxValueUpdated)
    EVT_TEXT(ID_SPINCTRL_MAX_VALUE, vt7q_config_ui::OnSpinctrlMaxValueTextUpdated)
    EVT_CHECKBOX(ID_CHECKBOX_NIBBLE_CTRL, vt7q_config_ui::OnCheckboxNibbleCtrlClick)
    EVT_SPINCTRL(ID_SPINCTRL_MIDICHANNELPOSITION, vt7q_config_ui::OnSpinctrlMidichannelpositionUpdated)
    EVT_TEXT(ID_SPINCTRL_MIDICHANNELPOSITION, vt7q_config_ui::OnSpinctrlMidichannelpositionTextUpdated)
    EVT_SPINCTRL(ID_SPINCTRL_CTRLVALUEPOSITION1, vt7q_config_ui::OnSpinctrlCtrlvalueposition1Updated)
    EVT_TEXT(ID_SPINCTRL_CTRLVALUEPOSITION1, vt7q_config_ui::OnSpinctrlCtrlvalueposition1TextUpdated)
    EVT_SPINCTRL(ID_SPINCTRL_CTRLVALUEPOSITION2, vt7q_config_ui::OnSpinctrlCtrlvalueposition2Updated)
    EVT_TEXT(ID_SPINCTRL_CTRLVALUEPOSITION2, vt7q_config_ui::OnSpinctrlCtrlvalueposition2TextUpdated)
    EVT_COMBOBOX(ID_COMBOBOX_CURVEMODEL, vt7q_config_ui::OnComboboxCurvemodelSelected)
    EVT_BUTTON(ID_BUTTON_EDIT_CURVE, vt7q_config_ui::OnButtonEditCurveClick)
    EVT_COMBOBOX(ID_COMBOBOX_FIXED_CHANNEL, vt7q_config_ui::OnComboboxFixedChannelSelected)
    EVT_CHECKBOX(ID_CHECKBOX_ENABLECHECKSUM, vt7q_config_ui::OnCheckboxEnablechecksumClick)
    EVT_SPINCTRL(ID_SPINCTRL_CHECKSUMFIRSTBYTE, vt7q_config_ui::OnSpinctrlChecksumfirstbyteUpdated)
    EVT_TEXT(ID_SPINCTRL_CHECKSUMFIRSTBYTE, vt7q_config_ui::OnSpinctrlChecksumfirstbyteTextUpdated)
    EVT_TEXT(ID_TEXTCTRL_MIDISTRING, vt7q_config_ui::OnTextctrlMidistringUpdated)
    EVT_TEXT(ID_TEXTCTRL_LCDSTRING, vt7q_config_ui::OnTextctrlLcdstringUpdated)
    EVT_TEXT_ENTER(ID_COMBOBOX_MIDIDELAY, vt7q_config_ui::OnAssignFieldEnter)
    EVT_TEXT_ENTER(ID_COMBOBOX_CHAINEDCTRLNUMERO, vt7q_config_ui::OnAssignFieldEnter)
    EVT_TEXT_ENTER(ID_SPINCTRL_MIN_VALUE, vt7q_config_ui::OnAssignFieldEnter)
    EVT_TEXT_ENTER(ID_SPINCTRL_MAX_VALUE, vt7q_config_ui::OnAssignFieldEnter)
    EVT_TEXT_ENTER(ID_SPINCTRL_MIDICHANNELPOSITION, vt7q_config_ui::OnAssignFieldEnter)
    EVT_TEXT_ENTER(ID_SPINCTRL_CTRLVALUEPOSITION1, vt7q_config_ui::OnAssignFieldEnter)
    EVT_TEXT_ENTER(ID_SPINCTRL_CTRLVALUEPOSITION2, vt7q_config_ui::OnAssignFieldEnter)
    EVT_TEXT_ENTER(ID_COMBOBOX_CURVEMODEL, vt7q_config_ui::OnAssignFieldEnter)
    EVT_TEXT_ENTER(ID_COMBOBOX_FIXED_CHANNEL, vt7q_config_ui::OnAssignFieldEnter)
    EVT_TEXT_ENTER(ID_SPINCTRL_CHECKSUMFIRSTBYTE, vt7q_config_ui::OnAssignFieldEnter)
    EVT_TEXT_ENTER(ID_TEXTCTRL_MIDISTRING, vt7q_config_ui::OnAssignFieldEnter)
    EVT_TEXT_ENTER(ID_TEXTCTRL_LCDSTRING, vt7q_config_ui::OnAssignFieldEnter)

    // Preset and template row.
    EVT_RADIOBUTTON(ID_RADIOBUTTON_PRESET, vt7q_config_ui::OnRadiobuttonPresetSelected)
    EVT_COMBOBOX(ID_COMBOBOX_PRESETCTRL, vt7q_config_ui::OnComboboxPresetctrlSelected)
    EVT_COMBOBOX(ID_COMBOBOX_PRESETPARAMCTRL, vt7q_config_ui::OnComboboxPresetparamctrlSelected)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_STD_TEMPLATE, vt7q_config_ui::OnRadiobuttonStdTemplateSelected)
    EVT_COMBOBOX(ID_COMBOBOX_STDTEMPLATECTRL, vt7q_config_ui::OnComboboxStdtemplatectrlSelected)

wxEND_EVENT_TABLE()

vt7q_config_ui::vt7q_config_ui() = default;

vt7q_config_ui::vt7q_config_ui(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                               const wxSize& size, long style)
{
    // Create's result is ignored; it always returns true.
    Create(parent, id, caption, pos, size, style);
}

vt7q_config_ui::~vt7q_config_ui() = default;

// The caption is unused, because a panel has no title.
bool vt7q_config_ui::Create(wxWindow* parent, int id, const wxString&, const wxPoint& pos, const wxSize& size,
                            long style)
{
    // Validate and TransferData calls made on the panel also reach the validators on the pages'
    // controls, which are grandchildren of the panel.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    wxPanel::Create(parent, id, pos, size, style, wxPanelNameStr);
    // Given before the controls exist, so that every page's children inherit it.
    SetFont(PanelFont());
    CreateControls();
    Centre(wxBOTH);
    // Called after CreateControls, so every control exists by the time it runs.
    EnumerateMidiDevices();
    return true;
}

bool vt7q_config_ui::ShowToolTips() { return true; }

wxString vt7q_config_ui::GetExecutablePath() { return wxEmptyString; }

void vt7q_config_ui::OnDialogPaint(wxPaintEvent&)
{
    // A paint handler must create a wxPaintDC even when it draws nothing, or the window keeps
    // being marked for repainting.
    wxPaintDC dc(this);
}

namespace {

// Each page gets a vertical sizer for its builder to fill; the tip goes on the page itself.
wxPanel* AddPage(wxNotebook* notebook, int id, const wxString& title, const wxString& tip)
{
    wxPanel* page = new wxPanel(notebook, id, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    SetTip(page, tip);
    page->SetSizer(new wxBoxSizer(wxVERTICAL));
    notebook->AddPage(page, title);
    return page;
}

// Installed as the preset readers' message hook; the box has no parent and no icon.
void ShowPresetMessage(const wxString& text, const wxString& caption)
{
    wxMessageBox(text, caption, wxOK | wxCENTRE | wxICON_NONE, nullptr);
}

// A caption above a value that starts as "00"; the value label is handed back through value for
// the caller to update.
wxBoxSizer* IndicatorColumn(wxWindow* parent, const wxString& caption, wxStaticText** value)
{
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(parent, wxID_STATIC, caption), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    *value = new wxStaticText(parent, wxID_STATIC, "00");
    column->Add(*value, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    return column;
}

// Label and tip are kept untranslated here and translated only when the button is made.
struct ButtonDef {
    int id;
    const char* label;
    int width;
    const char* tip;
};

// The upper button gets a margin on every side and the lower one none at the bottom, so each pair
// sits tight to the row's edge.
wxBoxSizer* ButtonColumn(wxWindow* parent, const ButtonDef& upper, const ButtonDef& lower, wxButton** upperButton,
                         wxButton** lowerButton)
{
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    *upperButton = new wxButton(parent, upper.id, wxGetTranslation(upper.label), wxDefaultPosition,
                                wxSize(upper.width, 17));
    SetTip(*upperButton, wxGetTranslation(upper.tip));
    column->Add(*upperButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
    *lowerButton = new wxButton(parent, lower.id, wxGetTranslation(lower.label), wxDefaultPosition,
                                wxSize(lower.width, 17));
    SetTip(*lowerButton, wxGetTranslation(lower.tip));
    column->Add(*lowerButton, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, 2);
    return column;
}

}  // namespace

void vt7q_config_ui::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    // Row A: the notebook.
    wxBoxSizer* rowA = new wxBoxSizer(wxHORIZONTAL);
    top->Add(rowA, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    // A fixed width of 800 pixels; the height comes from the pages.
    m_Notebook = new wxNotebook(this, ID_NOTEBOOK, wxDefaultPosition, wxSize(800, -1), wxBK_TOP | wxBORDER_THEME,
                                "notebook");
    m_Notebook->SetBackgroundColour(wxColour(227, 230, 230));
    // Built before the other four pages are added, so it becomes the first tab.
    m_PagePreferences = CreatePreferencesPage(m_Notebook);
    m_PageGlobalParams = AddPage(m_Notebook, ID_PANEL_GLOBAL_PARAMS, _("Global parameters"),
                                 _("Configure the Vandoriel 7Q global parameters in this tab"));
    m_PageRealtimeParams = AddPage(m_Notebook, ID_PANEL_REALTIME_PARAMS, _("Realtime parameters"),
                                   _("Configure the Vandoriel 7Q realtime parameters in this tab"));
    m_PageAssignStandard =
        AddPage(m_Notebook, ID_PANEL_ASSIGN_STANDARD, _("Assign Common && Standard mode"),
                _("Configure the Vandoriel 7Q assignments for Standard mode in this tab, also Configure the Vandoriel "
                  "7Q assignments common to Standard, User and Mackie modes"));
    m_PageAssignUser = AddPage(m_Notebook, ID_PANEL_ASSIGN_USER, _("Assign User && Mackie/Logic modes"),
                               _("Configure the Vandoriel 7Q assignments for User mode in this tab"));
    // The pages are filled only after all five tabs exist.
    CreateGlobalParamsPage();
    CreateRealtimeParamsPage();
    CreateAssignStandardPage(m_PageAssignStandard);
    CreateAssignUserPage(m_PageAssignUser);
    CreatePresetTemplateRow();
    // GTK 3 pads each tab by some 70 pixels: at the panel font the five titles need more
    // than the window's width and the notebook would scroll them. The tabs alone take a
    // smaller font; the pages, made before, keep the panel font.
    m_Notebook->SetOwnFont(PanelFont(7));
    rowA->Add(m_Notebook, 0, wxALIGN_CENTER_VERTICAL, 0);

    // Row B: indicators and the eight buttons.
    wxBoxSizer* rowB = new wxBoxSizer(wxHORIZONTAL);
    top->Add(rowB, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    rowB->Add(IndicatorColumn(this, _("CONTROL"), &m_TextControl), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    rowB->Add(IndicatorColumn(this, _("GROUP"), &m_TextGroup), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    rowB->Add(12, 5, 0);
    // Consecutive entries form columns, with entry 2c above entry 2c+1. Column 0 holds Upload
    // selected above Check all, column 1 Download selected above Cancel, and columns 2 and 3 the
    // four "All" buttons. Widths are 150 pixels in the first two columns and 130 in the last two.
    const ButtonDef buttons[8] = {
        {ID_BUTTON_UPLOADCURRENTFROM7Q, "Upload selected from 7Q", 150,
         "Click to upload current parameters from the Vandoriel 7Q"},
        {ID_BUTTON_CHECK_ALL, "Check all", 150, "Click to check the whole configuration"},
        {ID_BUTTON_DOWNLOADCURRENTTO7Q, "Download selected to 7Q", 150, "Click to download current parameters to the 7Q"},
        {ID_BUTTON_CANCEL, "Cancel", 150, "Click to cancel communication"},
        {ID_BUTTON_UPLOADALLFROM7Q, "Upload All from 7Q", 130, "Click to upload all parameters from the Vandoriel 7Q"},
        {ID_BUTTON_LOADALLFROMLIB, "Load All from library", 130, "Click to load all parameters from library file"},
        {ID_BUTTON_DOWNLOADALLTO7Q, "Download All to 7Q", 130, "Click to download all parameters to the 7Q"},
        {ID_BUTTON_SAVEALLTOLIBRARYFILE, "Save All to library", 130, "Click to save all parameters to library file"},
    };
    // Same order as buttons, so targets[i] receives the button made from buttons[i].
    wxButton** targets[8] = {&m_ButtonUploadCurrent, &m_ButtonCheckAll, &m_ButtonDownloadCurrent, &m_ButtonCancel,
                             &m_ButtonUploadAll, &m_ButtonLoadAllFromLib, &m_ButtonDownloadAll, &m_ButtonSaveAllToLib};
    for (int c = 0; c < 4; ++c) {
        rowB->Add(ButtonColumn(this, buttons[2 * c], buttons[2 * c + 1], targets[2 * c], targets[2 * c + 1]), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, 3);
        // A 39-pixel gap after column 1 separates the "selected" buttons from the "All" buttons,
        // and a 4-pixel spacer ends the row after column 3.
        if (c == 1) rowB->Add(39, 5, 0);
        if (c == 3) rowB->Add(4, 5, 0);
    }

    // Row C: library path and gauge.
    wxBoxSizer* rowC = new wxBoxSizer(wxVERTICAL);
    top->Add(rowC, 0, 0, 0);
    wxBoxSizer* line = new wxBoxSizer(wxHORIZONTAL);
    rowC->Add(line, 0, 0, 0);
    line->Add(3, 5, 0);
    line->Add(new wxStaticText(this, wxID_STATIC, _("Library:"), wxDefaultPosition, wxSize(45, -1)), 0,
              wxALIGN_CENTER_VERTICAL, 0);
    // The path keeps its 450 pixels beside the gauge: a longer one is shortened in the middle.
    m_TextLibrary = new wxStaticText(this, ID_TEXT_LIBRARY, "-", wxDefaultPosition, wxSize(450, -1),
                                     wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_MIDDLE);
    line->Add(m_TextLibrary, 0, wxALIGN_CENTER_VERTICAL, 0);
    // The gauge runs from 0 to 100 and starts at 1.
    m_Gauge = new wxGauge(this, ID_GAUGE, 100, wxDefaultPosition, wxSize(265, 10), wxGA_HORIZONTAL | wxSUNKEN_BORDER);
    m_Gauge->SetValue(1);
    line->Add(m_Gauge, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 2);

    // Keystroke filters only: nothing transfers data through the targets. The group
    // spins accept digits alone (the numeric filter would let "e", ".", "+" and "-" in).
    wxTextValidator digits(wxFILTER_DIGITS);
    // These run after every page builder above, so the controls they touch must already exist by
    // this point.
    m_SpinStartGroup->SetValidator(digits);
    m_SpinEndGroup->SetValidator(digits);
    AttachParamsPageFilters();

    // The preset file, read once into memory; its readers report through the box.
    SetPresetMessageHook(ShowPresetMessage);
    // A bare file name, well within the 512 bytes of QnfLib.
    std::strcpy(QnfLib, "qnflib.xvt");
    // A zero length covers a missing, unopenable, empty, oversized or unreadable file. The panel
    // is still fully built and only this box reports the problem.
    if (RT_LoadFileInRam(QnfLib) == 0) {
        wxMessageBox(_("Cannot load preset file qnflib.xvt\nPlease copy this file to the software directory"),
                     _("Library error"), wxOK | wxCENTRE | wxICON_NONE, nullptr);
    }
}

namespace {
// Children are cleared before their parent, so the whole tree measures its best sizes again on the
// next layout.
void InvalidateBestSizes(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) InvalidateBestSizes(child);
    window->InvalidateBestSize();
}
}  // namespace

void vt7q_config_ui::LayoutAfterShow()
{
    // Best sizes cached before the window was shown are dropped, so each page's Layout measures
    // its controls again.
    InvalidateBestSizes(this);
    // A panel made with the default constructor and never created has no notebook, so only the
    // sizes are cleared.
    if (!m_Notebook) return;
    for (size_t p = 0; p < m_Notebook->GetPageCount(); ++p) m_Notebook->GetPage(p)->Layout();
}

wxFont vt7q_config_ui::PanelFont(int points)
{
    // The face is asked for by name; wxWidgets uses another Swiss-family face when that one is
    // missing.
    return wxFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Lucida Grande",
                  wxFONTENCODING_DEFAULT);
}

void SetTip(wxWindow* window, const wxString& tip)
{
    // The same text serves as context help and as the tooltip.
    window->SetHelpText(tip);
    window->SetToolTip(tip);
}

void vt7q_config_ui::SetLibraryPathLabel(const wxString& path)
{
    // Before CreateControls the label does not exist, so the call does nothing; a long path is
    // shortened in the middle.
    if (m_TextLibrary) m_TextLibrary->SetLabelText(path);
}

void vt7q_config_ui::ReportNotAvailable(wxWindow* parent, const wxString& what)
{
    // The translated suffix is appended to what, so what should already be translated; the box is
    // centred on parent.
    wxMessageBox(what + _(" is not available in this version of the editor."), _("Not available"),
                 wxOK | wxCENTRE | wxICON_INFORMATION, parent);
}

// The box is tied to and centred on this panel.
void vt7q_config_ui::NotAvailable(const wxString& what) { ReportNotAvailable(this, what); }

