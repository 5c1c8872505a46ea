// The configuration panel below the front-panel picture: a notebook of five pages,
// the CONTROL and GROUP indicators, eight action buttons, the library path and a gauge.
// The class spans several files: vt7q_config_ui.cpp (frame and event table),
// vt7q_config_ui_preferences.cpp, vt7q_config_ui_display.cpp, vt7q_config_ui_transfer.cpp,
// vt7q_config_ui_identity.cpp, vt7q_config_ui_structs.cpp, vt7q_config_ui_bitmaps.cpp,
// vt7q_config_ui_checks.cpp, vt7q_config_ui_controls.cpp, vt7q_config_ui_library.cpp and
// vt7q_config_ui_globals_transfer.cpp.
#pragma once

#include <cstdint>
#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/string.h>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxGauge;
class wxNotebook;
class wxRadioBox;

class wxSpinCtrl;
class wxSpinEvent;
class wxStaticText;
class wxTextCtrl;
struct StartupPrefs;

#define SYSEX_BUF_LEN 128
#define MAX_MIDI_DEVICES 32

// PortMidi device numbers of the entries of the MIDI In and MIDI Out lists.
extern int midi_in_devices[MAX_MIDI_DEVICES];
extern int midi_out_devices[MAX_MIDI_DEVICES];
extern unsigned int timer_wait;

class vt7q_config_ui : public wxPanel {
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(vt7q_config_ui);
    wxDECLARE_EVENT_TABLE();

public:
    vt7q_config_ui();
    vt7q_config_ui(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                   long style);
    ~vt7q_config_ui() override;

    bool Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();
    static bool ShowToolTips();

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

    // Identity exchange.
    void OnButtonGetIdentityClick(wxCommandEvent& event);
    void CheckIfLatestFirmware();
    // Labels, versions, offline choices and their settings from `serial_nb`.
    void ShowIdentity();

    // Commands whose operations are not part of this version yet: they say so.
    static void ReportNotAvailable(wxWindow* parent, const wxString& what);
    void OnButtonUploadcurrentfrom7qClick(wxCommandEvent& event);
    void OnButtonUploadallfrom7qClick(wxCommandEvent& event);
    void OnButtonDownloadcurrentto7qClick(wxCommandEvent& event);
    void OnButtonDownloadallto7qClick(wxCommandEvent& event);
    void OnButtonLoadallfromlibClick(wxCommandEvent& event);
    void OnButtonSavealltolibraryfileClick(wxCommandEvent& event);
    void OnButtonCheckAllClick(wxCommandEvent& event);
    uint8_t CheckAllParam();
    uint8_t CheckCurrentParam(int group, int slot);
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

    // User and Mackie/Logic assignment page, MIDI string and channel.
    // Both "Edit" buttons (this page's and the global page's) open the curve editor here.
    void OnButtonEditCurveClick(wxCommandEvent& event);

    // Preset and template row.

    // Parameter checks and messages.
    // Shows the message of a check code in the "Parameter check" box; for the codes
    // of one control it first makes that control current (and, outside transfers,
    // the whole selection).
    void DisplayParamError(uint8_t code, int group, int slot);

    // Control transfers.

    // Global parameter transfers and group sync.
    // The selection commands run these on the global and realtime pages.
    void UploadSelectedParametersFromVt7Q();
    void DownloadSelectedParametersToVt7Q();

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

    // User and Mackie/Logic assignment page controls.
    wxComboBox* m_ComboCurvemodel = nullptr;
    wxTextCtrl* m_TextMidistring = nullptr;

    // Preset and template row controls.

private:
    wxPanel* CreatePreferencesPage(wxNotebook* notebook);
    void SetVersionFromChoice(wxChoice* choice, int majorIndex, int minorIndex, float* version,
                              wxStaticText* label);
    void NotAvailable(const wxString& what);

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

    // Preset and template row helpers.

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

    // Global parameter transfers helpers.

    int m_silentDepth = 0;
};

// The text of the transfer error box for a status and the answer buffer.
wxString SysexErrorText(uint8_t status, const uint8_t* answer);
// The answer of one awaited reply kind handed to its parser (slot: ControlIndex).
uint8_t ParseReply(uint8_t kind, uint8_t* answer, uint8_t* data, uint8_t commonId, uint8_t group);
// What the receive loop does between two polls (1 ms; tests may make it free).
extern void (*TransferPollPause)();
// The fixed pauses of the global transfers, in ms (tests record them without waiting).
extern void (*TransferPause)(unsigned int ms);

// Every control with a tooltip carries the same text as its help text.
void SetTip(wxWindow* window, const wxString& tip);

// Digits of a version item such as "1.8"; false when the text is not digit, point, digit.
bool VersionDigitsFromText(const wxString& text, uint8_t* major, uint8_t* minor);
