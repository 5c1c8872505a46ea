// The frame around device operations: which buttons and menu items are live.
#include "vt7q_config_ui.h"

#include <portmidi.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/toolbar.h>

#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "Midi_Ios.h"
#include "cross_functions.h"
#include "sysex_assembler.h"
#include "usercurvesedition.h"
#include "vt7q_ids.h"

// Counts the polling cycles of the current wait; WaitIncomingSysex resets it to 0 and stops when
// it reaches the cycle budget.
unsigned int timer_wait = 0;

namespace {

// A null button is skipped, so callers need not check which buttons exist.
void EnableButton(wxButton* button, bool enable)
{
    if (button) button->Enable(enable);
}

// Enable is only called for ids the parameter menu actually holds.
void EnableControlItem(int id, bool enable)
{
    if (pParamMenu && pParamMenu->FindItem(id)) pParamMenu->Enable(id, enable);
}

}  // namespace

// The wait loop checks this flag after each toolkit turn and returns at once with status 0.
void vt7q_config_ui::OnButtonCancelClick(wxCommandEvent& event)
{
    must_finish_midi = true;
    event.Skip();
}

// The page decides which transfer buttons apply, so every page change recomputes them.
void vt7q_config_ui::OnNotebookPageChanged(wxNotebookEvent& event)
{
    ManageButtons();
    event.Skip();
}

void vt7q_config_ui::EnableCancelButton(bool enable) { EnableButton(m_ButtonCancel, enable); }

// While programming, everything but Cancel and the group selector is locked, and the function
// returns early. Otherwise page 0 gets no library or MIDI buttons. For example, page 1 with a
// device connected enables the current-control transfers but not the transfer-all ones.
void vt7q_config_ui::ManageButtons()
{
    // With no notebook the page counts as 0, so the library and MIDI buttons stay disabled.
    const int page = m_Notebook ? m_Notebook->GetSelection() : 0;
    if (pcurveDialog) pcurveDialog->Enable(!programming);
    if (programming) {
        if (m_Notebook) m_Notebook->Enable(false);
        EnableGroupSelectorForCurrentControl();
        DisableLibraryButtons();
        DisableMidiButtons();
        EnableButton(m_ButtonCancel, true);
        if (m_pMenu) m_pMenu->Enable(false);
        if (toolBar) toolBar->Enable(false);
        EnableButton(m_ButtonCheckAll, false);
        return;
    }
    if (m_Notebook) m_Notebook->Enable(true);
    EnableGroupSelectorForCurrentControl();
    EnableButton(m_ButtonCancel, false);
    if (page == 0) {
        DisableLibraryButtons();
        DisableMidiButtons();
    } else {
        EnableLibraryButtons();
        EnableMidiButtons();
    }
    EnableButton(m_ButtonCheckAll, true);
    if (m_pMenu) m_pMenu->Enable(true);
    // The tool bar's commands need a device or offline mode, like their menu items.
    if (toolBar) toolBar->Enable(vt7q_connected || offline_mode);
}

void vt7q_config_ui::EndOfTransferFrame()
{
    // A close asked for during the operation cancelled it; the window closes now.
    if (m_pVT7QMainFrame) m_pVT7QMainFrame->CloseIfPending();
}

// Disables unconditionally, whether or not a device is connected.
void vt7q_config_ui::DisableMidiButtons()
{
    for (wxButton* b : {m_ButtonUploadCurrent, m_ButtonDownloadCurrent, m_ButtonUploadAll, m_ButtonDownloadAll})
        EnableButton(b, false);
    for (int id : {ID_MENU_UPLOADCURRENTFROM7Q, ID_MENU_UPLOADALLFROM7Q, ID_MENU_DOWNLOADCURRENTTO7Q,
                   ID_MENU_DOWNLOADALLTO7Q})
        EnableControlItem(id, false);
}

// Without a device nothing changes, so buttons disabled earlier stay disabled.
void vt7q_config_ui::EnableMidiButtons()
{
    if (!vt7q_connected) return;
    EnableButton(m_ButtonUploadCurrent, true);
    EnableButton(m_ButtonDownloadCurrent, true);
    EnableControlItem(ID_MENU_UPLOADCURRENTFROM7Q, true);
    EnableControlItem(ID_MENU_DOWNLOADCURRENTTO7Q, true);
    const int page = m_Notebook ? m_Notebook->GetSelection() : 0;
    // Pages 1 and 2 offer only the current control; on page 3, for example, the transfer-all
    // commands are live as well.
    const bool all = page != 1 && page != 2;
    EnableButton(m_ButtonUploadAll, all);
    EnableButton(m_ButtonDownloadAll, all);
    EnableControlItem(ID_MENU_UPLOADALLFROM7Q, all);
    EnableControlItem(ID_MENU_DOWNLOADALLTO7Q, all);
}

void vt7q_config_ui::DisableLibraryButtons()
{
    EnableButton(m_ButtonLoadAllFromLib, false);
    EnableButton(m_ButtonSaveAllToLib, false);
    EnableControlItem(ID_MENU_UPLOADALLFROMLIBRARY, false);
    EnableControlItem(ID_MENU_DOWNLOADALLTOLIBRARY, false);
}

void vt7q_config_ui::EnableLibraryButtons()
{
    // A library file allows both load and save. A default library that was only loaded allows save
    // alone. Otherwise nothing is enabled.
    if (!FilePath.empty()) {
        EnableButton(m_ButtonLoadAllFromLib, true);
        EnableButton(m_ButtonSaveAllToLib, true);
        EnableControlItem(ID_MENU_UPLOADALLFROMLIBRARY, true);
        EnableControlItem(ID_MENU_DOWNLOADALLTOLIBRARY, true);
    } else if (default_lib_loaded) {
        EnableButton(m_ButtonSaveAllToLib, true);
    }
}

// ---------------------------------------------------------------------------
// The receive loop
// ---------------------------------------------------------------------------

namespace {

// One millisecond per cycle, so a budget of N cycles lasts at least N milliseconds.
void DefaultPollPause() { wxMilliSleep(1); }

// The toolkit's turn between two polls: repaints, and a click on Cancel, which ends the
// wait at once.
void LetInputThrough() { wxYieldIfNeeded(); }

// While a wait runs, the toolkit's turns send no update-UI events: the editor handles none,
// every command but Cancel is disabled, and walking all windows for them in each cycle
// costs more than the cycle's own work.
class UpdateUiPaused {
public:
    // Saves the interval and sets -1, which turns update-UI events off; the destructor puts the
    // interval back on every return path of the wait.
    UpdateUiPaused() : m_interval(wxUpdateUIEvent::GetUpdateInterval()) { wxUpdateUIEvent::SetUpdateInterval(-1); }
    ~UpdateUiPaused() { wxUpdateUIEvent::SetUpdateInterval(m_interval); }
    UpdateUiPaused(const UpdateUiPaused&) = delete;
    UpdateUiPaused& operator=(const UpdateUiPaused&) = delete;

private:
    long m_interval;
};

// Events read in one polling cycle at most: a whole buffer of four-byte words.
const int kEventsPerPoll = SYSEX_ASSEMBLER_LEN;

}  // namespace

// A function pointer, so the pause between polls can be replaced.
void (*TransferPollPause)() = DefaultPollPause;

// Decodes a completed message with the core decoder for the awaited kind, using the current
// control as the slot. SYSEX_MISSING_ANSWER means the message does not fit, and the caller keeps
// listening. Acknowledgements are decoded into scratch storage, because only their status matters.
uint8_t ParseReply(uint8_t kind, uint8_t* answer, uint8_t* data, uint8_t commonId, uint8_t group)
{
    const int slot = ControlIndex;
    switch (kind) {
    case SYSEX_REPLY_MIDI_ACK: {
        All_Params scratch;
        return Vt7q_Sysex_To_Midi_Assign(SYSEX_REPLY_MIDI_ACK, &scratch, answer, uint8_t(slot), group);
    }
    case SYSEX_REPLY_LCD_ACK: {
        // Slots below SLOT_RIBBON have no LCD text.
        if (slot < SLOT_RIBBON) return SYSEX_MISSING_ANSWER;
        uint8_t text[LCD_STRING_LEN + 1];
        return Vt7q_Sysex_To_Lcd_Assign(SYSEX_REPLY_LCD_ACK, text, answer, uint8_t(slot), group);
    }
    case SYSEX_REPLY_MIDI_DATA: {
        All_Params* target = GetParamsPtr(group, slot);
        if (!target) return SYSEX_MISSING_ANSWER;
        return Vt7q_Sysex_To_Midi_Assign(SYSEX_REPLY_MIDI_DATA, target, answer, uint8_t(slot), group);
    }
    case SYSEX_REPLY_LCD_DATA: {
        if (slot < SLOT_RIBBON || group >= NB_GROUPS) return SYSEX_MISSING_ANSWER;
        uint8_t text[LCD_STRING_LEN + 1] = {0};
        const uint8_t status = Vt7q_Sysex_To_Lcd_Assign(SYSEX_REPLY_LCD_DATA, text, answer, uint8_t(slot), group);
        // The decoded text is stored in the group's names only when the status is below 240.
        if (status < 240) mylcdstring[group][slot] = BytesToText(text, LCD_STRING_LEN);
        return status;
    }
    case SYSEX_REPLY_COMMON_PARAM:
        return Vt7q_Sysex_To_Common_Param(commonId, data, answer, group);
    case SYSEX_REPLY_IDENTITY:
        // Identity replies are always decoded for group 0.
        return Vt7q_Sysex_To_Common_Param(COMMON_PARAM_IDENTITY, data, answer, 0);
    default:
        return SYSEX_MISSING_ANSWER;
    }
}

// Returns 1 only when Pm_Read yields nothing after Pm_Poll reported data. Otherwise it returns 0,
// and status holds the decoded result, 0 on cancel, or SYSEX_NO_ANSWER after `cycles` polls
// without a fitting reply.
int vt7q_config_ui::WaitIncomingSysex(uint8_t kind, uint8_t* answer, uint8_t* data, unsigned int cycles,
                                      uint8_t* status, bool showGauge, uint8_t commonId, uint8_t group)
{
    // The assembler writes straight into `answer`, so both buffers must have the same length.
    static_assert(SYSEX_BUF_LEN == SYSEX_ASSEMBLER_LEN, "the answer buffer is the assembler's");
    *status = SYSEX_MISSING_ANSWER;
    timer_wait = 0;
    if (showGauge && m_Gauge) {
        SetGaugeIfChanged(m_Gauge, 0);
        m_Gauge->SetRange(static_cast<int>(cycles));
    }

    // A polling cycle: the pause, the toolkit's turn (Cancel), then every event already
    // queued (a bounded number), so that a reply is handled in the cycle it arrives in.
    const UpdateUiPaused noUpdateUi;
    SysexAssembler assembler(answer);
    while (timer_wait < cycles && !must_finish_midi) {
        if (showGauge) SetGaugeIfChanged(m_Gauge, static_cast<int>(timer_wait));
        TransferPollPause();
        LetInputThrough();
        // A cancel arriving during the toolkit turn ends the wait before any more input is read.
        if (must_finish_midi) {
            EmptyMidiInBuffer();
            *status = 0;
            return 0;
        }
        ++timer_wait;
        // At most kEventsPerPoll events are read per cycle, so a flood of input cannot hold off
        // the next toolkit turn.
        for (int n = 0; n < kEventsPerPoll && Pm_Poll(midiIn) == pmGotData; ++n) {
            PmEvent event;
            const int read = Pm_Read(midiIn, &event, 1);
            // `status` is still SYSEX_MISSING_ANSWER here.
            if (read == 0) {
                EmptyMidiInBuffer();
                return 1;
            }
            if (read < 0) break;  // an error: ignored until the next cycle
            // An event is only parsed once Feed returns true; until then the next event is read.
            if (!assembler.Feed(static_cast<uint32_t>(event.message))) continue;
            const uint8_t result = ParseReply(kind, answer, data, commonId, group);
            if (result != SYSEX_MISSING_ANSWER) {
                EmptyMidiInBuffer();
                *status = result;
                return 0;
            }
            // Discards the unwanted message, so the next one assembles from its start.
            assembler.Restart();  // not the awaited reply: listen on
        }
    }

    EmptyMidiInBuffer();
    if (must_finish_midi) {
        *status = 0;
    } else {
        *status = SYSEX_NO_ANSWER;
        // Leaving the flag set makes any later wait that starts before the flag is cleared return
        // at once with status 0.
        must_finish_midi = true;
    }
    return 0;
}

// Returns an empty string for statuses it does not know. For a missing answer, an all-zero buffer
// is reported as empty. Otherwise the bytes are dumped in hex up to and including the first F7, so
// F0 01 F7 gives "F0 01 F7 ".
wxString SysexErrorText(uint8_t status, const uint8_t* answer)
{
    switch (status) {
    case SYSEX_NO_ANSWER: return _("No answer received");
    case SYSEX_BAD_ACK: return _("Bad Acknoledge received");
    case SYSEX_INVALID_REQUEST: return _("Invalid request");
    case SYSEX_MISSING_ANSWER: {
        wxString text = _("Missing or Uncomplete Sysex Answer\n");
        bool empty = true;
        for (int i = 0; i < SYSEX_BUF_LEN; ++i) empty = empty && answer[i] == 0;
        if (empty) return text + _("Empty input buffer");
        for (int i = 0; i < SYSEX_BUF_LEN; ++i) {
            text += wxString::Format("%02X ", answer[i]);
            if (answer[i] == 0xF7) break;
        }
        return text;
    }
    default: return wxEmptyString;
    }
}

void vt7q_config_ui::DisplaySysexError(uint8_t status, const uint8_t* answer)
{
    wxMessageBox(SysexErrorText(status, answer), _("VT7Q MIDI Error"), wxOK | wxCENTRE, this);
}
