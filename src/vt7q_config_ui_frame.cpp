// The frame around a device operation and the exchange of one message.
#include "vt7q_config_ui.h"

#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include "Midi_Ios.h"
#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "VT7QView.h"
#include "cross_functions.h"

// A null gauge is ignored, and the value is written only when it differs, so repeated calls with
// the same position do no work.
void SetGaugeIfChanged(wxGauge* gauge, int value)
{
    if (gauge && gauge->GetValue() != value) gauge->SetValue(value);
}

void SetLabelIfChanged(wxStaticText* label, const wxString& text)
{
    if (label && label->GetLabel() != text) label->SetLabel(text);
}

// Only records the selected In and Out port numbers; nothing is opened until Begin and OpenPorts
// run.
vt7q_config_ui::TransferFrame::TransferFrame(vt7q_config_ui* panel) : m_panel(panel)
{
    m_hasPorts = panel->SelectedPorts(&m_in, &m_out);
    // Without both ports the frame stays inert: Begin returns at once, so `programming` is never
    // set and End does nothing.
    if (!m_hasPorts)
        wxMessageBox(_("Please select a MIDI In and a MIDI Out port"), _("VT7Q MIDI Error"), wxOK | wxCENTRE, panel);
}

vt7q_config_ui::TransferFrame::~TransferFrame() { End(); }

void vt7q_config_ui::TransferFrame::Begin()
{
    // A second Begin is ignored, so nesting frames cannot set `programming` twice.
    if (!m_hasPorts || m_begun) return;
    m_begun = true;
    programming = true;
    m_panel->ManageButtons();
    must_finish_midi = false;
}

bool vt7q_config_ui::TransferFrame::OpenPorts()
{
    if (!m_begun) return false;
    // Out is opened before In, and In is tried only once Out is open. The flags make later calls
    // reuse ports already open, and a return of 0 counts as success.
    m_outOpen = m_outOpen || Open_Midi_Out(m_out) == 0;
    if (!m_outOpen) return false;
    m_inOpen = m_inOpen || Open_Midi_In(m_in) == 0;
    return m_inOpen;
}

void vt7q_config_ui::TransferFrame::End()
{
    // End runs at most once per Begin, and the destructor calls it too. It closes only the ports
    // this frame opened.
    if (!m_begun) return;
    m_begun = false;
    if (m_inOpen) Close_Midi_In();
    if (m_outOpen) Close_Midi_Out();
    m_inOpen = m_outOpen = false;
    SetGaugeIfChanged(m_panel->m_Gauge, 0);
    programming = false;
    m_panel->ManageButtons();
    must_finish_midi = false;
    // Runs after `programming` is cleared and the buttons are restored.
    m_panel->EndOfTransferFrame();
}

int vt7q_config_ui::ExchangeSysex(const std::function<uint8_t(uint8_t* message)>& build, uint8_t kind,
                                  uint8_t* answer, uint8_t* status, bool showGauge, uint8_t group)
{
    if (pVT7QView) {
        pVT7QView->UpdateMidiLeds(true, 0);
        pVT7QView->UpdateMidiLeds(true, 1);
    }
    uint8_t message[SYSEX_BUF_LEN];
    *status = SYSEX_INVALID_REQUEST;
    // A builder refusal returns -1 and leaves the status at SYSEX_INVALID_REQUEST. Nothing is
    // sent.
    if (build(message) == SYSEX_INVALID_REQUEST) return -1;
    const int sent = SendSysexToMidiOut(message);
    if (sent < 0) {
        // No reply can come: PortMidi's text once, and the operation stops.
        Debug(static_cast<PmError>(sent));
        must_finish_midi = true;
        *status = 0;
        return 0;
    }
    // Passes no decode buffer and id 0, with a limit of 1000.
    return WaitIncomingSysex(kind, answer, nullptr, 1000, status, showGauge, 0, group);
}
