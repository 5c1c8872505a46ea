// Transfers of the selected controls and of all controls of the group range.
#include "vt7q_config_ui.h"

#include <algorithm>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "VT7QTest.h"
#include "VT7QView.h"
#include "cross_functions.h"
#include "grouprangewarning.h"
#include "vt7q_ids.h"

namespace {

// Slots 0-4 exist once, and the device knows them only with group 0.
uint8_t WireGroup(int slot) { return static_cast<uint8_t>(slot < NB_TRANSPORT ? 0 : CurrentGroup); }

// A control that does not exist counts as unchecked.
bool Checked(const wxCheckBox* box) { return box && box->IsChecked(); }

// What a command changes while it runs and gives back at its end.
struct SavedSelection {
    // Copies the selection list, the current slot and the current group at construction, before a
    // command starts changing them.
    SavedSelection() : slots(all_selected_ctrl), index(ControlIndex), group(CurrentGroup) {}
    // Restore also reselects the saved group in the combo so that it matches CurrentGroup again.
    void Restore() const
    {
        all_selected_ctrl = slots;
        ControlIndex = index;
        CurrentGroup = group;
        if (m_pGroupCombo) m_pGroupCombo->SetSelection(group);
    }
    wxArrayInt slots;
    int index;
    int group;
};

// The non-transport slots of one group; TransferAll's gauge range counts this many steps per
// group.
const int kStepsPerGroup = NB_CONTROLS - NB_TRANSPORT;

// A single transfer leaves the gauge at 0, whichever way it returns.
struct GaugeReset {
    wxGauge* gauge;
    // Because the reset runs in the destructor, it happens on every return path, including the
    // early return when must_finish_midi is already set.
    ~GaugeReset()
    {
        SetGaugeIfChanged(gauge, 0);
    }
};

}  // namespace

// Requests the current control's MIDI record, and for non-transport slots also its name, unless
// these are ignored in the preferences. The name is requested only if the MIDI step succeeded.
// After a complete answer the received record is checked, the library is marked as needing a save,
// and the check's code is returned; a failed exchange returns its error code instead.
uint8_t vt7q_config_ui::UploadSingleFromVt7Q(int showProgress, bool nonTransport)
{
    const GaugeReset reset{m_Gauge};
    if (must_finish_midi) return 0;
    const int slot = ControlIndex;
    const uint8_t group = WireGroup(slot);
    uint8_t answer[SYSEX_BUF_LEN] = {0};
    uint8_t status = 0;
    int result = 0;  // of the first failing step
    // Maps one exchange to a result: a refused build gives SYSEX_INVALID_REQUEST, an answer not
    // delivered gives 1, and a device status of 240 or more is returned as the error. Any lower
    // status counts as success.
    auto step = [&](uint8_t kind, const std::function<uint8_t(uint8_t*)>& build) {
        const int rc = ExchangeSysex(build, kind, answer, &status, showProgress != 0, group);
        if (rc < 0) return int(SYSEX_INVALID_REQUEST);
        if (rc == 1) return 1;
        return status >= 240 ? int(status) : 0;
    };
    if (!Checked(m_CheckIgnoreMidi)) {
        result = step(SYSEX_REPLY_MIDI_DATA, [&](uint8_t* message) {
            // A request carries only the kind, slot and group, so an empty record and an empty
            // name are enough to build it.
            All_Params none{};
            return Vt7q_Midi_Assign_To_Sysex(SYSEX_MODE_REQUEST, &none, message, uint8_t(slot), group);
        });
    }
    if (result == 0 && nonTransport && !Checked(m_CheckIgnoreLcd) && !must_finish_midi) {
        result = step(SYSEX_REPLY_LCD_DATA, [&](uint8_t* message) {
            uint8_t none[LCD_STRING_LEN + 1] = {0};
            return Vt7q_Lcd_Assign_To_Sysex(SYSEX_MODE_REQUEST, none, message, uint8_t(slot), group);
        });
    }
    uint8_t code = 0;
    if (result != 0) {
        // An event the read did not deliver shows what had come of the answer.
        DisplaySysexError(result == 1 ? uint8_t(SYSEX_MISSING_ANSWER) : uint8_t(result), answer);
        code = static_cast<uint8_t>(result);
    } else if (!must_finish_midi) {
        code = static_cast<uint8_t>(CheckCurrentParam(CurrentGroup, slot));
        need_to_save_lib = true;
        if (showProgress) UpdateWholeParamWindows();
    }
    return code;
}

uint8_t vt7q_config_ui::DownloadSingleToVt7Q(int showProgress, bool nonTransport)
{
    const int slot = ControlIndex;
    const uint8_t group = WireGroup(slot);
    // The record is read through WireGroup, so for a transport slot the group-0 copy is sent
    // whatever group is current.
    const All_Params record = *GetParamsPtr(group, slot);
    const GaugeReset reset{m_Gauge};
    if (must_finish_midi) return 0;

    const bool progUndef = Checked(m_CheckProgUndef);
    uint8_t answer[SYSEX_BUF_LEN] = {0};
    uint8_t status = 0;
    // A refused build stops the command ("Invalid request"); an event the read did not
    // deliver shows what had come of the answer, and the command goes on.
    auto unsent = [&](int rc) {
        DisplaySysexError(rc < 0 ? uint8_t(SYSEX_INVALID_REQUEST) : uint8_t(SYSEX_MISSING_ANSWER), answer);
        return rc < 0 ? uint8_t(SYSEX_INVALID_REQUEST) : uint8_t(1);
    };
    if (!Checked(m_CheckIgnoreMidi)) {
        // An undefined record is skipped silently unless the option to program undefined entries
        // is checked.
        if (CheckMidiStruct(&record, uint8_t(slot)) == PARAM_NOT_DEFINED && !progUndef) return 0;
        const int rc = ExchangeSysex(
            [&](uint8_t* message) {
                return Vt7q_Midi_Assign_To_Sysex(SYSEX_MODE_WRITE_ACK, &record, message, uint8_t(slot), group);
            },
            SYSEX_REPLY_MIDI_ACK, answer, &status, showProgress != 0, group);
        if (rc < 0 || rc == 1) return unsent(rc);
        // A device status that is not 0 is shown, but 0 is returned so that the calling loop
        // carries on with the next control.
        if (status != 0) {
            DisplaySysexError(status, answer);
            return 0;
        }
    }
    if (!nonTransport || Checked(m_CheckIgnoreLcd) || must_finish_midi) return 0;
    const wxString& name = mylcdstring[group][slot];
    // An empty name is not sent unless undefined entries are to be programmed.
    if (name.empty() && !progUndef) return 0;
    uint8_t text[LCD_STRING_LEN + 1];
    wxStringToCharEtoile(text, name, LCD_STRING_LEN);
    const int rc = ExchangeSysex(
        [&](uint8_t* message) { return Vt7q_Lcd_Assign_To_Sysex(SYSEX_MODE_WRITE_ACK, text, message, uint8_t(slot), group); },
        SYSEX_REPLY_LCD_ACK, answer, &status, showProgress != 0, group);
    if (rc < 0 || rc == 1) return unsent(rc);
    if (status != 0) DisplaySysexError(status, answer);
    return 0;
}

// On notebook pages 1 and 2 the global parameters are transferred as a whole. Otherwise each
// selected slot is transferred in the saved group, and a result of 5 or more from any slot sets
// must_finish_midi, which ends the loop. Before a download each slot is checked first, and a code
// of 5 or more stops the run before that slot is sent. The saved selection is restored afterwards
// in every case.
void vt7q_config_ui::TransferSelected(bool upload)
{
    TransferFrame frame(this);
    if (!frame.HasPorts()) return;
    frame.Begin();
    const SavedSelection saved;
    if (m_Gauge) {
        if (upload) m_Gauge->SetValue(0);
        // An empty selection still gets a range of 1.
        m_Gauge->SetRange(std::max<int>(1, saved.slots.size()));
    }
    const int page = m_Notebook ? m_Notebook->GetSelection() : 0;
    const bool globals = page == 1 || page == 2;
    if ((globals || !saved.slots.empty()) && frame.OpenPorts()) {
        if (globals) {
            if (upload) UploadSelectedParametersFromVt7Q();
            else DownloadSelectedParametersToVt7Q();
        } else {
            CheckIfDownloadUploadIsComplete();
            for (size_t i = 0; i < saved.slots.size() && !must_finish_midi; ++i) {
                const int slot = saved.slots[i];
                // Slot numbers outside 0..NB_CONTROLS-1 are skipped without using a gauge step's
                // message.
                if (slot < 0 || slot >= NB_CONTROLS) continue;
                SetGaugeIfChanged(m_Gauge, static_cast<int>(i));
                CurrentGroup = saved.group;  // a check message may have moved it
                ControlIndex = slot;
                SetLabelIfChanged(m_TextControl, wxString::Format("%d", slot));
                if (upload) {
                    if (UploadSingleFromVt7Q(0, slot >= NB_TRANSPORT) >= 5) must_finish_midi = true;
                } else if (CheckCurrentParam(saved.group, slot) >= 5) {
                    must_finish_midi = true;
                } else {
                    // The check may have shown a message that moved CurrentGroup and ControlIndex
                    // through MakeControlCurrent, so they are set again before sending.
                    CurrentGroup = saved.group;
                    ControlIndex = slot;
                    if (DownloadSingleToVt7Q(0, slot >= NB_TRANSPORT) >= 5) must_finish_midi = true;
                }
            }
        }
    }
    saved.Restore();
    frame.End();
    if (upload) need_to_save_lib = true;
    UpdateWholeParamWindows();
}

// First offers the global parameters, which runs the selected-transfer handler on page 1. Then
// every transport slot, when the range starts at group 0, and every other slot of the groups
// start..end are transferred one at a time, until a result of 5 or more sets must_finish_midi.
void vt7q_config_ui::TransferAll(bool upload)
{
    ProposeDownloadUploadGlobalParams(upload ? 2 : 1);
    TransferFrame frame(this);
    if (!frame.HasPorts()) return;
    const SavedSelection saved;
    CheckIfDownloadUploadIsComplete();
    frame.Begin();
    const int start = m_SpinStartGroup ? m_SpinStartGroup->GetValue() : 0;
    const int end = m_SpinEndGroup ? m_SpinEndGroup->GetValue() : NB_GROUPS - 1;
    if (m_Gauge) {
        m_Gauge->SetValue(0);
        // With start 0 and end 20, the range is 20 * kStepsPerGroup + NB_CONTROLS, which equals
        // NB_TRANSPORT + 21 * kStepsPerGroup, the final value of k. The max keeps the range at
        // least NB_TRANSPORT when end is below start.
        m_Gauge->SetRange(std::max((end - start) * kStepsPerGroup + NB_CONTROLS, NB_TRANSPORT));
    }
    const bool nothing = start != 0 && start > end;
    if (!nothing && frame.OpenPorts()) {
        int k = 0;
        // Returns false to stop the whole run. The group and slot are set again before a download
        // because the check before it may have moved them.
        auto one = [&](int group, int slot) {
            CurrentGroup = group;
            ControlIndex = slot;
            const bool nonTransport = slot >= NB_TRANSPORT;
            if (upload) {
                const uint8_t result = UploadSingleFromVt7Q(0, nonTransport);
                if (result >= 5) return false;
                // The transport buttons are checked once more, as received.
                if (!nonTransport && !must_finish_midi && CheckCurrentParam(group, slot) >= 5) return false;
                return true;
            }
            if (CheckCurrentParam(group, slot) >= 5) return false;
            CurrentGroup = group;
            ControlIndex = slot;
            return DownloadSingleToVt7Q(0, nonTransport) < 5;
        };
        if (start == 0) {
            for (int slot = 0; slot < NB_TRANSPORT && !must_finish_midi; ++slot) {
                SetGaugeIfChanged(m_Gauge, k);
                if (!one(0, slot)) must_finish_midi = true;
                ++k;
            }
        }
        // The spin values are not clamped here, so g < NB_GROUPS keeps the loop inside the tables.
        for (int g = start; g <= end && g < NB_GROUPS && !must_finish_midi; ++g) {
            for (int slot = NB_TRANSPORT; slot < NB_CONTROLS && !must_finish_midi; ++slot) {
                SetGaugeIfChanged(m_Gauge, k);
                SetLabelIfChanged(m_TextControl, wxString::Format("%d", slot));
                SetLabelIfChanged(m_TextGroup, wxString::Format("%d", g));
                if (!one(g, slot)) must_finish_midi = true;
                ++k;
            }
        }
    }
    if (upload) need_to_save_lib = true;
    frame.End();
    saved.Restore();
    if (upload && pVT7QView) pVT7QView->DisplaySelected();
    UpdateWholeParamWindows();
}

void vt7q_config_ui::OnButtonUploadcurrentfrom7qClick(wxCommandEvent& event)
{
    // Skip comes first so that other handlers still see the click even when no transfer starts
    // during a running device operation.
    event.Skip();
    if (!programming) TransferSelected(true);
}

void vt7q_config_ui::OnButtonDownloadcurrentto7qClick(wxCommandEvent& event)
{
    event.Skip();
    if (!programming) TransferSelected(false);
}

void vt7q_config_ui::OnButtonUploadallfrom7qClick(wxCommandEvent& event)
{
    event.Skip();
    if (!programming) TransferAll(true);
}

void vt7q_config_ui::OnButtonDownloadallto7qClick(wxCommandEvent& event)
{
    event.Skip();
    if (!programming) TransferAll(false);
}

// Direction 2 means upload and 1 means download; any other value shows an empty question. Unless
// the answer is Yes, nothing happens. Otherwise the notebook is switched to page 1, so that
// TransferSelected takes its global-parameters branch, and afterwards it is switched back to the
// earlier page; -1 means no page was selected.
void vt7q_config_ui::ProposeDownloadUploadGlobalParams(int direction)
{
    wxString text;
    if (direction == 2)
        text = _("Click YES button to also Upload Global & Realtime parameters in addition to all assignments\notherwise click NO");
    else if (direction == 1)
        text = _("Click YES button to also Download Global & Realtime parameters in addition to all assignments\notherwise click NO");
    if (wxMessageBox(text, _("Info"), wxYES_NO | wxICON_QUESTION, nullptr) != wxYES) return;
    const int page = m_Notebook ? m_Notebook->GetSelection() : 0;
    if (m_Notebook) m_Notebook->SetSelection(1);
    const int id = direction == 2 ? ID_BUTTON_UPLOADCURRENTFROM7Q : ID_BUTTON_DOWNLOADCURRENTTO7Q;
    // The handler is called directly with a made-up button event whose source is the matching
    // button.
    wxCommandEvent selected(wxEVT_BUTTON, id);
    selected.SetEventObject(FindWindow(id));
    if (direction == 2) OnButtonUploadcurrentfrom7qClick(selected);
    else if (direction == 1) OnButtonDownloadcurrentto7qClick(selected);
    if (m_Notebook && page >= 0) m_Notebook->SetSelection(page);
}

// Each notice adds 30 to the height, so all three together give 90 and the caller sizes the dialog
// to 140 + 90 = 230. The range notice appears when the range is anything other than
// 0..NB_GROUPS-1.
wxString vt7q_config_ui::GroupRangeNotice(bool ignoreMidi, bool ignoreLcd, int startGroup, int endGroup, int* height)
{
    wxString text;
    int h = 0;
    if (ignoreMidi) {
        text += _("Please note MIDI assignments will NOT be Downloaded/Uploaded unless you UNcheck \"Ignore MIDI ...\" option in the preference panel\n\n");
        h += 30;
    }
    if (ignoreLcd) {
        text += _("Please note LCD strings will NOT be Downloaded/Uploaded unless you UNcheck \"Ignore LCD ...\" option in the preference panel\n\n");
        h += 30;
    }
    if (startGroup != 0 || endGroup != NB_GROUPS - 1) {
        text += _("Please note Some groups will NOT be Downloaded/Uploaded unless you do not limit the group range in the preference panel\n");
        h += 30;
    }
    if (height) *height = h;
    return text;
}

void vt7q_config_ui::CheckIfDownloadUploadIsComplete()
{
    Grouprangewarning* dialog = GrouprangewarningDialog;
    // The warning appears only when the option is on, the dialog and its text exist, and at least
    // one notice applies.
    if (!GroupRangeWarning || !dialog || !dialog->m_WarningText) return;
    int height = 0;
    const wxString text =
        GroupRangeNotice(Checked(m_CheckIgnoreMidi), Checked(m_CheckIgnoreLcd),
                         m_SpinStartGroup ? m_SpinStartGroup->GetValue() : 0,
                         m_SpinEndGroup ? m_SpinEndGroup->GetValue() : NB_GROUPS - 1, &height);
    if (text.empty()) return;
    dialog->m_WarningText->SetLabel(text);
    // The text is wrapped at 315 so that it fits inside the dialog's width of 330.
    dialog->m_WarningText->Wrap(315);
    dialog->SetSize(330, 140 + height);  // the position is kept
    dialog->Layout();
    // The dialog is modal, so the transfer waits until it is closed.
    dialog->ShowModal();
}
