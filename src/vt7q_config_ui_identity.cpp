// The identity exchange behind "Connect to VT7Q ..." and the newer-firmware notice.
#include "vt7q_config_ui.h"

#include <wx/choice.h>
#include <wx/fileconf.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include "Midi_Ios.h"
#include "VT7QTest.h"
#include "VT7QView.h"
#include "cross_functions.h"
#include "identity_outcome.h"

#define VT7Q_FIRMWARE_PAGE_DEFAULT "http://www.quennelforge.com/vt7q/firmware"

void vt7q_config_ui::CheckIfLatestFirmware()
{
    // The notice appears only when FwBelow(19) holds. It runs after each successful connect and
    // after each firmware pick in offline mode, so it can appear again on each of those.
    if (!FwBelow(19)) return;
    wxString page = VT7Q_FIRMWARE_PAGE_DEFAULT;
    // Read keeps the default when the key is absent. Without a configuration object the default
    // page is used.
    if (VT7Q_SOFT_config) VT7Q_SOFT_config->Read("FirmwareDownloadPage", &page, VT7Q_FIRMWARE_PAGE_DEFAULT);
    wxMessageBox(_("A new Vandoriel 7Q firmware is available, please visit\n") + page, _("Info"),
                 wxOK | wxICON_INFORMATION, nullptr);
}

namespace {

// A version that is not among the items leaves the choice without selection.
void SelectVersionItem(wxChoice* choice, const wxString& label, const char* key)
{
    // When no item matches, SelectItemByText clears the selection. The label is still written
    // under the key either way.
    SelectItemByText(choice, label);
    if (VT7Q_SOFT_config) VT7Q_SOFT_config->Write(key, label);
}

}  // namespace

void vt7q_config_ui::ShowIdentity()
{
    // "%1d" only sets a minimum width, so major 1 and minor 8 give "1.8". That text must match a
    // choice item for SelectVersionItem to select it.
    m_TextFwVersion->SetLabel(wxString::Format("%1d.%1d", serial_nb[SN_FW_MAJOR], serial_nb[SN_FW_MINOR]));
    m_TextHwVersion->SetLabel(wxString::Format("%1d.%1d", serial_nb[SN_HW_MAJOR], serial_nb[SN_HW_MINOR]));
    // The year is held as two digits after 2000: 5 shows as "2005" and 23 as "2023".
    m_TextYear->SetLabel(wxString::Format("20%02d", serial_nb[SN_YEAR]));
    m_TextMonth->SetLabel(wxString::Format("%02d", serial_nb[SN_MONTH]));
    // Five serial digits are read from SN_SERIAL onward, and the first is split off by a dash:
    // 1,2,3,4,5 shows as "1-2345".
    m_TextSerial->SetLabel(wxString::Format("%1d-%1d%1d%1d%1d", serial_nb[SN_SERIAL], serial_nb[SN_SERIAL + 1],
                                            serial_nb[SN_SERIAL + 2], serial_nb[SN_SERIAL + 3],
                                            serial_nb[SN_SERIAL + 4]));
    // The float versions come from the same serial_nb digits as the labels, so the shown text and
    // the values in effect agree.
    fw_version_float = VersionFromDigits(serial_nb[SN_FW_MAJOR], serial_nb[SN_FW_MINOR]);
    hw_version_float = VersionFromDigits(serial_nb[SN_HW_MAJOR], serial_nb[SN_HW_MINOR]);
    // The offline choices and stored offline versions follow the connected device, so a later
    // switch to offline mode starts from it.
    SelectVersionItem(m_ChoiceFwOffline, m_TextFwVersion->GetLabel(), "Offline_Fw_Version");
    SelectVersionItem(m_ChoiceHwOffline, m_TextHwVersion->GetLabel(), "Offline_Hw_Version");
}

IdentitySteps vt7q_config_ui::RequestIdentity(uint8_t* answer)
{
    if (pVT7QView) {
        pVT7QView->UpdateMidiLeds(true, 0);
        pVT7QView->UpdateMidiLeds(true, 1);
    }
    uint8_t message[SYSEX_BUF_LEN];
    // The struct is value-initialised, so built, sent, waited and cancelled start at zero.
    IdentitySteps steps = {};
    // The status is preset to a missing answer, so an early return after a failed build or send
    // carries that status.
    steps.status = SYSEX_MISSING_ANSWER;
    steps.built = Vt7q_Common_Param_To_Sysex(SYSEX_MODE_REQUEST, COMMON_PARAM_IDENTITY, serial_nb, message, 0);
    // A request that cannot be built is never sent, and sent stays zero.
    if (steps.built == SYSEX_INVALID_REQUEST) return steps;
    steps.sent = SendSysexToMidiOut(message);
    // A nonzero send result is returned as it is. The click handler reports it as a PmError.
    if (steps.sent != 0) return steps;
    // The wait takes the identity reply for the current group, with 1000 as its limit. The answer
    // and serial_nb are filled here, and ShowIdentity reads serial_nb afterwards.
    steps.waited = WaitIncomingSysex(SYSEX_REPLY_IDENTITY, answer, serial_nb, 1000, &steps.status, true, 0,
                                     static_cast<uint8_t>(CurrentGroup));
    // This is set only when the wait returned 0, the status is still 0 and must_finish_midi is
    // set.
    steps.cancelled = steps.waited == 0 && steps.status == 0 && must_finish_midi;
    return steps;
}

void vt7q_config_ui::OnButtonGetIdentityClick(wxCommandEvent& event)
{
    event.Skip();
    TransferFrame frame(this);
    if (!frame.HasPorts()) return;

    // The flag and labels are cleared before the ports open. A failed attempt therefore leaves no
    // identity from an earlier connection on show.
    vt7q_connected = false;
    for (wxStaticText* label : {m_TextFwVersion, m_TextHwVersion, m_TextYear, m_TextMonth, m_TextSerial})
        label->SetLabel("-");
    frame.Begin();
    if (!frame.OpenPorts()) return;

    // The buffer is zeroed, so DisplaySysexError gets defined bytes even when no reply arrived.
    uint8_t answer[SYSEX_BUF_LEN] = {0};
    const IdentitySteps steps = RequestIdentity(answer);
    switch (IdentityOutcome(steps)) {
    case IdentityEnd::Connected:
        // ShowIdentity runs first, so the versions it sets are in place for the firmware check and
        // the refreshes that follow.
        ShowIdentity();
        vt7q_connected = true;
        offline_mode = false;
        CheckIfLatestFirmware();
        UpdateWholeParamWindows();
        if (pVT7QView) pVT7QView->UpdateGuiFromHwVersion();
        break;
    case IdentityEnd::SysexError: DisplaySysexError(steps.status, answer); break;
    case IdentityEnd::WriteError: Debug(static_cast<PmError>(steps.sent)); break;
    // Nothing is reported, and the labels keep the "-" set before the request.
    case IdentityEnd::Quiet: break;
    }
}
