// The configuration panel below the front-panel picture: a notebook of five pages,
// the CONTROL and GROUP indicators, eight action buttons, the library path and a gauge.
// The class spans vt7q_config_ui.cpp (frame and event table) and one
// vt7q_config_ui_<area>.cpp per page or area (preferences, global, realtime, assign_standard,
// assign_user, midistring, presets, display, checks, transfer, frame, identity, controls,
// globals_transfer, library, curves, structs, bitmaps).
#pragma once

#include <cstdint>
#include <functional>
#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/icon.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/string.h>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxRadioBox;
class wxComboBox;
class wxGauge;
class wxNotebook;
class wxRadioBox;

class wxSpinCtrl;
class wxSpinEvent;
class wxStaticText;
class wxTextCtrl;
struct StartupPrefs;
struct IdentitySteps;
struct All_Params;

#define SYSEX_BUF_LEN 128
#define MAX_MIDI_DEVICES 32

// PortMidi device numbers of the entries of the MIDI In and MIDI Out lists.
extern int midi_in_devices[MAX_MIDI_DEVICES];
extern int midi_out_devices[MAX_MIDI_DEVICES];
extern unsigned int timer_wait;

class vt7q_config_ui : public wxPanel {
    wxDECLARE_CLASS(vt7q_config_ui);
    wxDECLARE_NO_COPY_CLASS(vt7q_config_ui);
    wxDECLARE_EVENT_TABLE();

public:
    vt7q_config_ui();
    vt7q_config_ui(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                   long style);
    ~vt7q_config_ui() override;

    bool Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();
    // GTK 3 knows some controls' padding only once they are on screen: their sizes are
    // asked for again and the pages laid out anew.
    void LayoutAfterShow();
    static bool ShowToolTips();
    // The panel's font, 8 point unless asked otherwise.
    static wxFont PanelFont(int points = 8);

    // Usable before any panel exists: they read and write no panel state.
    static void InitAllStructs(uint8_t flag);
    static wxString CharEtoileToWxString(const uint8_t* text, unsigned max);
    static void wxStringToCharEtoile(uint8_t* dst, wxString src, unsigned max);
    static wxBitmap GetBitmapResource(const wxString& name);
    static wxIcon GetIconResource(const wxString& name);
    static wxString GetExecutablePath();

    void OnDialogPaint(wxPaintEvent& event);

    // Preferences page.
    void EnumerateMidiDevices();
    void OnComboboxMidiInSelected(wxCommandEvent& event);
    void OnComboboxMidiOutSelected(wxCommandEvent& event);
    void OnCheckboxIgnoreMidiClick(wxCommandEvent& event);
    void OnCheckboxIgnoreLcdClick(wxCommandEvent& event);
    void OnCheckboxProgUndefClick(wxCommandEvent& event);
    void OnCheckboxSyncGroupClick(wxCommandEvent& event);
    void OnSpinctrlStartGroupUpdated(wxSpinEvent& event);
    void OnSpinctrlStartGroupTextUpdated(wxCommandEvent& event);
    void OnSpinctrlEndGroupUpdated(wxSpinEvent& event);
    void OnSpinctrlEndGroupTextUpdated(wxCommandEvent& event);
    void OnCheckboxOfflineClick(wxCommandEvent& event);
    void OnChoiceFwOfflineSelected(wxCommandEvent& event);
    void OnChoiceHwOfflineSelected(wxCommandEvent& event);
    // Start-up puts the stored preferences into the page without running handlers.
    void ApplyStartupPrefs(const StartupPrefs& prefs);
    bool SyncGroupsChecked() const;

    // Display of the model and the firmware gating.
    void UpdateWholeParamWindows();
    void EnableDisableUiFromFwVersion();
    void UpdateWholeGlobalParamsWindows();
    void SetLibraryPathLabel(const wxString& path);

    // Transfer frame.
    int WaitIncomingSysex(uint8_t kind, uint8_t* answer, uint8_t* data, unsigned int cycles, uint8_t* status,
                          bool showGauge, uint8_t commonId, uint8_t group);
    void DisplaySysexError(uint8_t status, const uint8_t* answer);
    void OnButtonCancelClick(wxCommandEvent& event);
    void OnNotebookPageChanged(wxNotebookEvent& event);
    void ManageButtons();
    void EnableMidiButtons();
    void DisableMidiButtons();
    void EnableLibraryButtons();
    void DisableLibraryButtons();
    void EnableCancelButton(bool enable);
    // The port numbers of the selected list entries; false when a list has no valid selection.
    bool SelectedPorts(int* inDevice, int* outDevice) const;
    // Last step of every device operation, after `programming` is cleared: a close of the
    // main window that waited for the operation happens here.
    void EndOfTransferFrame();

    // Identity exchange.
    void OnButtonGetIdentityClick(wxCommandEvent& event);
    void CheckIfLatestFirmware();
    // Labels, versions, offline choices and their settings from `serial_nb`.
    void ShowIdentity();

    // The action buttons.
    void OnButtonUploadcurrentfrom7qClick(wxCommandEvent& event);
    void OnButtonUploadallfrom7qClick(wxCommandEvent& event);
    void OnButtonDownloadcurrentto7qClick(wxCommandEvent& event);
    void OnButtonDownloadallto7qClick(wxCommandEvent& event);
    void OnButtonLoadallfromlibClick(wxCommandEvent& event);
    void OnButtonSavealltolibraryfileClick(wxCommandEvent& event);
    void OnButtonCheckAllClick(wxCommandEvent& event);
    uint8_t CheckAllParam();
    uint8_t CheckCurrentParam(int group, int slot);
    // CheckCurrentParam without the panel's MIDI string text: the record and the name.
    uint8_t CheckRecordAndName(int group, int slot);
    void UpdateCurrentGroupOnVt7q();

    // Global parameters page.
    void OnTextctrGroupNamelUpdated(wxCommandEvent& event);
    void OnCheckboxMergeUsbInClick(wxCommandEvent& event);
    void OnCheckboxMergeUsbOutClick(wxCommandEvent& event);
    void OnCheckboxMergeMidiInClick(wxCommandEvent& event);
    void OnCheckboxMergeMidiOutClick(wxCommandEvent& event);
    void OnRadioboxMidiFilterSelected(wxCommandEvent& event);
    void OnCheckboxSendsceneFromPcClick(wxCommandEvent& event);
    void OnChoiceVideoModeSelected(wxCommandEvent& event);
    void OnChoiceAnalogModeSelected(wxCommandEvent& event);
    void OnCheckboxLfoStateClick(wxCommandEvent& event);
    void OnCheckboxArppStateClick(wxCommandEvent& event);
    void OnCheckboxMotionStateClick(wxCommandEvent& event);
    void OnChoiceCurrentAutomSelected(wxCommandEvent& event);
    void OnChoiceOperatingModeSelected(wxCommandEvent& event);
    void OnCheckboxMackieFaderFbkClick(wxCommandEvent& event);
    void OnCheckboxInfraredStateClick(wxCommandEvent& event);
    void OnCheckboxShiftLockClick(wxCommandEvent& event);
    void OnCheckboxShiftLockChannelClick(wxCommandEvent& event);
    void OnRadioboxShiftModeSelected(wxCommandEvent& event);
    void OnButtonEditCurvesModelsClick(wxCommandEvent& event);

    // Realtime parameters page.
    void OnCheckboxGenIntSyncClick(wxCommandEvent& event);
    void OnChoiceIntSyncTypeSelected(wxCommandEvent& event);
    void OnChoiceSMPTEFrameRateSelected(wxCommandEvent& event);
    // Runs on every change, the program's own included: the refresh and the tempo
    // check store their text through it.
    void OnTextctrlTempoUpdated(wxCommandEvent& event);
    void OnCheckboxTempoModeClick(wxCommandEvent& event);
    void OnChoiceExtSyncSrcSelected(wxCommandEvent& event);
    void OnCheckboxArppMidiOut1Click(wxCommandEvent& event);
    void OnCheckboxArppMidiOut2Click(wxCommandEvent& event);
    void OnCheckboxArppUsbOutClick(wxCommandEvent& event);
    void OnChoiceArppMidiSrcSelected(wxCommandEvent& event);
    void OnCheckboxMotionLoopClick(wxCommandEvent& event);
    void OnChoiceLfoWaveSelected(wxCommandEvent& event);
    void OnCheckboxS24StateClick(wxCommandEvent& event);
    void OnChoiceS24SyncSelected(wxCommandEvent& event);
    void OnChoiceArppSyncSelected(wxCommandEvent& event);
    void OnChoiceMotionSyncSelected(wxCommandEvent& event);
    void OnChoiceLfoSyncSelected(wxCommandEvent& event);

    // Common and standard-mode assignment page.
    void OnCheckboxAutosendClick(wxCommandEvent& event);
    void OnCheckboxSceneexcludeClick(wxCommandEvent& event);
    void OnCheckboxSendtoout1Click(wxCommandEvent& event);
    void OnCheckboxSendtoout2Click(wxCommandEvent& event);
    void OnCheckboxSendtooutusbClick(wxCommandEvent& event);
    void OnRadioboxSwitchmodeSelected(wxCommandEvent& event);
    void OnRadioboxMidieventstdmodeSelected(wxCommandEvent& event);
    void OnSpinctrlCcnotenumberstdmodeUpdated(wxSpinEvent& event);
    void OnSpinctrlCcnotenumberstdmodeTextUpdated(wxCommandEvent& event);
    // Enter in a field of the assignment pages stays in the field.
    void OnAssignFieldEnter(wxCommandEvent& event);
    // The same-value mask of the selection; leaves the current control last in the list.
    int CheckCommonCtrlParameters();

    // User and Mackie/Logic assignment page, MIDI string and channel.
    // Both "Edit" buttons (this page's and the global page's) open the curve editor here.
    void OnButtonEditCurveClick(wxCommandEvent& event);
    void OnCheckboxCrossfadechainClick(wxCommandEvent& event);
    void OnComboboxMididelaySelected(wxCommandEvent& event);
    void OnComboboxChainedctrlnumeroSelected(wxCommandEvent& event);
    void OnSpinctrlMinValueUpdated(wxSpinEvent& event);
    void OnSpinctrlMinValueTextUpdated(wxCommandEvent& event);
    void OnSpinctrlMaxValueUpdated(wxSpinEvent& event);
    void OnSpinctrlMaxValueTextUpdated(wxCommandEvent& event);
    void OnCheckboxNibbleCtrlClick(wxCommandEvent& event);
    void OnSpinctrlCtrlvalueposition1Updated(wxSpinEvent& event);
    void OnSpinctrlCtrlvalueposition1TextUpdated(wxCommandEvent& event);
    void OnSpinctrlCtrlvalueposition2Updated(wxSpinEvent& event);
    void OnSpinctrlCtrlvalueposition2TextUpdated(wxCommandEvent& event);
    void OnComboboxCurvemodelSelected(wxCommandEvent& event);
    void OnCheckboxEnablechecksumClick(wxCommandEvent& event);
    void OnSpinctrlChecksumfirstbyteUpdated(wxSpinEvent& event);
    void OnSpinctrlChecksumfirstbyteTextUpdated(wxCommandEvent& event);
    void OnTextctrlLcdstringUpdated(wxCommandEvent& event);
    void OnSpinctrlMidichannelpositionUpdated(wxSpinEvent& event);
    void OnSpinctrlMidichannelpositionTextUpdated(wxCommandEvent& event);
    void OnComboboxFixedChannelSelected(wxCommandEvent& event);
    void OnTextctrlMidistringUpdated(wxCommandEvent& event);
    void UpdateFixedChannelFromMidiString();
    void UpdateMidiStringFromFixedMidiChannel(unsigned char channel);
    int GetMidiChannelFromMidiString(All_Params* params);

    // Preset and template row.
    void OnRadiobuttonPresetSelected(wxCommandEvent& event);
    void OnComboboxPresetctrlSelected(wxCommandEvent& event);
    void OnComboboxPresetparamctrlSelected(wxCommandEvent& event);
    void OnRadiobuttonStdTemplateSelected(wxCommandEvent& event);
    void OnComboboxStdtemplatectrlSelected(wxCommandEvent& event);

    // Parameter checks and messages.
    // Shows the message of a check code in the "Parameter check" box; for the codes
    // of one control it first makes that control current (and, outside transfers,
    // the whole selection).
    void DisplayParamError(uint8_t code, int group, int slot);

    // Control transfers.
    // One control, the one in ControlIndex, of CurrentGroup (slots 0-4 travel with group 0).
    // The callers stop the command on a result of 5 or more.
    uint8_t UploadSingleFromVt7Q(int showProgress, bool nonTransport);
    uint8_t DownloadSingleToVt7Q(int showProgress, bool nonTransport);
    // 2 upload, 1 download: on Yes the global parameters first, as an operation of their own.
    void ProposeDownloadUploadGlobalParams(int direction);
    void CheckIfDownloadUploadIsComplete();
    // The warning's notices for these preferences; `height` gets 30 pixels a notice.
    static wxString GroupRangeNotice(bool ignoreMidi, bool ignoreLcd, int startGroup, int endGroup, int* height);

    // Global parameter transfers and group sync.
    // The selection commands run these on the global and realtime pages. The upload gives
    // the last exchange's result (0, 1 for a reply the read did not deliver, 254 for a
    // request not built); the download 0, or 254 for a write not built.
    uint8_t UploadSelectedParametersFromVt7Q();
    uint8_t DownloadSelectedParametersToVt7Q();

    // While a SilentUpdate lives, handlers ignore the events that the program's own
    // writes into controls send; the one mechanism for every page.
    class SilentUpdate {
    public:
        explicit SilentUpdate(vt7q_config_ui* panel) : m_panel(panel) { ++m_panel->m_silentDepth; }
        ~SilentUpdate() { --m_panel->m_silentDepth; }
        SilentUpdate(const SilentUpdate&) = delete;
        SilentUpdate& operator=(const SilentUpdate&) = delete;

    private:
        vt7q_config_ui* m_panel;
    };
    bool IsSilent() const { return m_silentDepth > 0; }

    // Controls (owned by the window tree); null until CreateControls makes them.
    wxNotebook* m_Notebook = nullptr;
    wxPanel* m_PagePreferences = nullptr;
    wxComboBox* m_ComboMidiIn = nullptr;
    wxComboBox* m_ComboMidiOut = nullptr;
    wxButton* m_ButtonGetIdentity = nullptr;
    wxStaticText* m_TextFwVersion = nullptr;
    wxStaticText* m_TextHwVersion = nullptr;
    wxStaticText* m_TextYear = nullptr;
    wxStaticText* m_TextMonth = nullptr;
    wxStaticText* m_TextSerial = nullptr;
    wxCheckBox* m_CheckIgnoreMidi = nullptr;
    wxCheckBox* m_CheckIgnoreLcd = nullptr;
    wxCheckBox* m_CheckProgUndef = nullptr;
    wxCheckBox* m_CheckSyncGroup = nullptr;
    wxSpinCtrl* m_SpinStartGroup = nullptr;
    wxSpinCtrl* m_SpinEndGroup = nullptr;
    wxCheckBox* m_CheckOffline = nullptr;
    wxChoice* m_ChoiceFwOffline = nullptr;
    wxChoice* m_ChoiceHwOffline = nullptr;
    wxPanel* m_PageGlobalParams = nullptr;
    wxPanel* m_PageRealtimeParams = nullptr;
    wxPanel* m_PageAssignStandard = nullptr;
    wxPanel* m_PageAssignUser = nullptr;
    wxStaticText* m_TextControl = nullptr;
    wxStaticText* m_TextGroup = nullptr;
    wxButton* m_ButtonUploadCurrent = nullptr;
    wxButton* m_ButtonCheckAll = nullptr;
    wxButton* m_ButtonDownloadCurrent = nullptr;
    wxButton* m_ButtonCancel = nullptr;
    wxButton* m_ButtonUploadAll = nullptr;
    wxButton* m_ButtonLoadAllFromLib = nullptr;
    wxButton* m_ButtonDownloadAll = nullptr;
    wxButton* m_ButtonSaveAllToLib = nullptr;
    wxStaticText* m_TextLibrary = nullptr;
    wxGauge* m_Gauge = nullptr;

    // Global parameters page controls.
    wxTextCtrl* m_TextGroupName = nullptr;
    wxCheckBox* m_CheckMergeUsbIn = nullptr;
    wxCheckBox* m_CheckMergeUsbOut = nullptr;
    wxCheckBox* m_CheckMergeMidiIn = nullptr;
    wxCheckBox* m_CheckMergeMidiOut = nullptr;
    wxRadioBox* m_RadioMidiFilter = nullptr;
    wxCheckBox* m_CheckSendsceneFromPc = nullptr;
    wxChoice* m_ChoiceVideoMode = nullptr;
    wxChoice* m_ChoiceAnalogMode = nullptr;
    wxCheckBox* m_CheckLfoState = nullptr;
    wxCheckBox* m_CheckArppState = nullptr;
    wxCheckBox* m_CheckMotionState = nullptr;
    wxChoice* m_ChoiceCurrentAutom = nullptr;
    wxChoice* m_ChoiceOperatingMode = nullptr;
    wxCheckBox* m_CheckMackieFaderFbk = nullptr;
    wxCheckBox* m_CheckInfraredState = nullptr;
    wxCheckBox* m_CheckShiftLock = nullptr;
    wxCheckBox* m_CheckShiftLockChannel = nullptr;
    wxRadioBox* m_RadioShiftMode = nullptr;
    wxButton* m_ButtonEditCurvesModels = nullptr;

    // Realtime parameters page controls.
    wxTextCtrl* m_TextTempo = nullptr;
    wxCheckBox* m_CheckGenIntSync = nullptr;
    wxChoice* m_ChoiceIntSyncType = nullptr;
    wxChoice* m_ChoiceSmpteFrameRate = nullptr;
    wxCheckBox* m_CheckTempoMode = nullptr;
    wxChoice* m_ChoiceExtSyncSrc = nullptr;
    wxCheckBox* m_CheckArppMidiOut1 = nullptr;
    wxCheckBox* m_CheckArppMidiOut2 = nullptr;
    wxCheckBox* m_CheckArppUsbOut = nullptr;
    wxChoice* m_ChoiceArppMidiSrc = nullptr;
    wxCheckBox* m_CheckMotionLoop = nullptr;
    wxChoice* m_ChoiceLfoWave = nullptr;
    wxCheckBox* m_CheckS24State = nullptr;
    wxChoice* m_ChoiceS24Sync = nullptr;
    wxChoice* m_ChoiceArppSync = nullptr;
    wxChoice* m_ChoiceMotionSync = nullptr;
    wxChoice* m_ChoiceLfoSync = nullptr;

    // Common and standard-mode assignment page controls.
    wxCheckBox* m_CheckAutosend = nullptr;
    wxCheckBox* m_CheckSceneexclude = nullptr;
    wxCheckBox* m_CheckSendtoout1 = nullptr;
    wxCheckBox* m_CheckSendtoout2 = nullptr;
    wxCheckBox* m_CheckSendtooutusb = nullptr;
    wxRadioBox* m_RadioSwitchmode = nullptr;
    wxRadioBox* m_RadioMidieventstdmode = nullptr;
    wxSpinCtrl* m_SpinCcnotenumberstdmode = nullptr;
    // The labels beside them (the refresh colours them).
    wxStaticText* m_LabelAutosend = nullptr;
    wxStaticText* m_LabelSceneexclude = nullptr;
    wxStaticText* m_LabelSendtoout1 = nullptr;
    wxStaticText* m_LabelSendtoout2 = nullptr;
    wxStaticText* m_LabelSendtooutusb = nullptr;
    wxStaticText* m_LabelSwitchmode = nullptr;
    wxStaticText* m_LabelMidieventstdmode = nullptr;
    wxStaticText* m_LabelCcnotenumberstdmode = nullptr;

    // User and Mackie/Logic assignment page controls.
    wxComboBox* m_ComboCurvemodel = nullptr;
    wxTextCtrl* m_TextMidistring = nullptr;
    wxComboBox* m_ComboMididelay = nullptr;
    wxComboBox* m_ComboChainedctrlnumero = nullptr;
    wxCheckBox* m_CheckCrossfadechain = nullptr;
    wxSpinCtrl* m_SpinMinValue = nullptr;
    wxSpinCtrl* m_SpinMaxValue = nullptr;
    wxSpinCtrl* m_SpinMidichannelposition = nullptr;
    wxSpinCtrl* m_SpinCtrlvalueposition1 = nullptr;
    wxSpinCtrl* m_SpinCtrlvalueposition2 = nullptr;
    wxButton* m_ButtonEditCurve = nullptr;
    wxCheckBox* m_CheckNibbleCtrl = nullptr;
    wxComboBox* m_ComboFixedChannel = nullptr;
    wxCheckBox* m_CheckEnablechecksum = nullptr;
    wxSpinCtrl* m_SpinChecksumfirstbyte = nullptr;
    wxStaticText* m_TextMidistringLength = nullptr;
    wxTextCtrl* m_TextLcdstring = nullptr;
    // The labels beside them (the refresh colours them).
    wxStaticText* m_LabelMididelay = nullptr;
    wxStaticText* m_LabelChainedctrlnumero = nullptr;
    wxStaticText* m_LabelCrossfadechain = nullptr;
    wxStaticText* m_LabelMinValue = nullptr;
    wxStaticText* m_LabelMaxValue = nullptr;
    wxStaticText* m_LabelMidichannelposition = nullptr;
    wxStaticText* m_LabelCtrlvalueposition1 = nullptr;
    wxStaticText* m_LabelCtrlvalueposition2 = nullptr;
    wxStaticText* m_LabelCurvemodel = nullptr;
    wxStaticText* m_LabelNibbleCtrl = nullptr;
    wxStaticText* m_LabelFixedChannel = nullptr;
    wxStaticText* m_LabelEnablechecksum = nullptr;
    wxStaticText* m_LabelChecksumfirstbyte = nullptr;
    wxStaticText* m_LabelMidistring = nullptr;
    wxStaticText* m_LabelLenght = nullptr;
    wxStaticText* m_LabelLcdstring = nullptr;

    // Preset and template row controls.
    class wxRadioButton* m_RadioPreset = nullptr;
    wxComboBox* m_ComboPresetctrl = nullptr;
    wxComboBox* m_ComboPresetparamctrl = nullptr;
    class wxRadioButton* m_RadioStdTemplate = nullptr;
    wxComboBox* m_ComboStdtemplatectrl = nullptr;

private:
    wxPanel* CreatePreferencesPage(wxNotebook* notebook);
    void SetVersionFromChoice(wxChoice* choice, int majorIndex, int minorIndex, float* version,
                              wxStaticText* label);
    // Lights, the identity request and the wait for its reply, on open ports.
    IdentitySteps RequestIdentity(uint8_t* answer);

    // Global parameters page helpers.
    void CreateGlobalParamsPage();
    // The group name's and the tempo's keystroke filters and length limits.
    void AttachParamsPageFilters();
    // What every field handler of both pages does: skip the event and, unless the
    // program is writing into the controls, store the value in its CommonField.
    void WriteCommonField(wxCommandEvent& event, int field, int value);
    void ShowCommonField(wxCheckBox* check, int field);
    void ShowCommonField(wxChoice* choice, int field);
    void ShowCommonField(wxRadioBox* radio, int field);

    // Realtime parameters page helpers.
    void CreateRealtimeParamsPage();

    // Assignment pages helpers.
    void CreateAssignStandardPage(wxPanel* page);
    void CreateAssignUserPage(wxPanel* page);
    // bytes[byte] = (bytes[byte] & ~mask) | (value & mask) in every selected record.
    static void WriteSelectedBits(int byte, uint8_t mask, unsigned value);
    void StoreChannelPosition(int position);
    void ShowStandardFields(const All_Params& rec, uint32_t mask);
    void ShowUserFields(const All_Params& rec, uint32_t mask);
    void ShowSwitchMode(const All_Params& rec, bool same);
    void ApplyVersionGates();

    // Preset and template row helpers.
    // The row at the top of the user assignment page.
    void CreatePresetTemplateRow();
    // The chosen library's full name (an item may show it cut), or the text as typed.
    wxString PresetLibraryName() const;

    // Checks helpers.
    // 0, or the code of the tempo text (corrected through the notifying setter) after its box.
    uint8_t CheckTempoParam();
    // 0, or the fader-feedback code by firmware after its box.
    uint8_t CheckFaderFeedbackParam();
    // 0, 21 (bad character) or 1 (not ASCII) after the box of 21.
    uint8_t CheckLcdParam(int group, int slot);
    bool MidiStringTextIsOdd() const;
    void MakeControlCurrent(int group, int slot);
    void SetCheckGauge(int value);

    // Control transfers helpers.
    // The frame of one device operation. Begin: `programming` set, everything but Cancel
    // disabled, `must_finish_midi` clear. OpenPorts: the output, then the input. The end
    // (End or the destructor, once Begin ran): the input, then the output closed, gauge 0,
    // `programming` and `must_finish_midi` clear, the buttons back, a pending close done.
    class TransferFrame {
    public:
        // Takes the port numbers; HasPorts() is false (and a box says so) without them.
        explicit TransferFrame(vt7q_config_ui* panel);
        ~TransferFrame();
        TransferFrame(const TransferFrame&) = delete;
        TransferFrame& operator=(const TransferFrame&) = delete;
        bool HasPorts() const { return m_hasPorts; }
        void Begin();
        bool OpenPorts();
        void End();

    private:
        vt7q_config_ui* m_panel;
        int m_in = -1;
        int m_out = -1;
        bool m_hasPorts = false;
        bool m_begun = false;
        bool m_inOpen = false;
        bool m_outOpen = false;
    };
    // One exchange: the lights, the message `build` makes sent, the wait for `kind`.
    // Returns -1 when the builder refused (nothing sent), else the wait's result (1: an
    // event the read did not deliver) with its status; 0 and `must_finish_midi` set after
    // a failed write, which PortMidi's box has reported.
    int ExchangeSysex(const std::function<uint8_t(uint8_t* message)>& build, uint8_t kind, uint8_t* answer,
                      uint8_t* status, bool showGauge, uint8_t group);
    void TransferSelected(bool upload);
    void TransferAll(bool upload);

    // Global parameter transfers helpers.

    int m_silentDepth = 0;
};

// The text of the transfer error box for a status and the answer buffer.
wxString SysexErrorText(uint8_t status, const uint8_t* answer);
// The answer of one awaited reply kind handed to its parser (slot: ControlIndex).
uint8_t ParseReply(uint8_t kind, uint8_t* answer, uint8_t* data, uint8_t commonId, uint8_t group);
// A transfer's gauge and CONTROL/GROUP labels, changed only when what they show changes:
// the toolkit repaints in every polling cycle, once for each change.
void SetGaugeIfChanged(wxGauge* gauge, int value);
void SetLabelIfChanged(wxStaticText* label, const wxString& text);
// What the receive loop does between two polls (1 ms; tests may make it free).
extern void (*TransferPollPause)();
// The fixed pauses of the global transfers, in ms (tests record them without waiting).
extern void (*TransferPause)(unsigned int ms);

// Every control with a tooltip carries the same text as its help text.
void SetTip(wxWindow* window, const wxString& tip);

// Selects the item whose text equals `text`, ignoring case; with none, no item is
// selected and the result is false.
bool SelectItemByText(wxChoice* choice, const wxString& text);

// Digits of a version item such as "1.8"; false when the text is not digit, point, digit.
bool VersionDigitsFromText(const wxString& text, uint8_t* major, uint8_t* minor);
