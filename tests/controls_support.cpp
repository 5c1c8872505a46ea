/*
 * Sets up and drives the fixture for the control-transfer tests against the simulated device.
 * SetUp plugs the device, connects the editor by identity and then clears the device log, so Heard
 * lists only what the test itself sent. Distinct and Name16 give each group, slot and salt its own
 * record and LCD name; FillModel and FillDevice fill both sides with them, the transport records
 * only in group 0. Select and SetRange choose what a transfer covers, and All presses a range
 * button and answers its dialogs.
 */
#include "controls_support.h"

#include <cstring>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "cross_functions.h"
#include "gui_test_support.h"
#include "hex.h"
#include "vt7q_config_ui.h"
#include "vt7q_ids.h"

namespace controls_test {

void Controls::SetUp()
{
    vt7q_test::CleanStart();
    ports = device.Plug();
    // The device's plain reply flags (from-device and kind only), so that no path relies
    // on request flags echoed back.
    device.SetDataReplyForm(simdev::DataReplyForm::Plain);
    device.SetIdentity(1, 9, 2, 0, 11, 3, "12345");
    TransferPollPause = vt7q_test::PollPause;
    ASSERT_TRUE(vt7q_test::StartEditor());
    ASSERT_NE(pui, nullptr);
    PressButton(ID_BUTTON_GET_IDENTITY);
    ASSERT_TRUE(vt7q_connected);
    pui->m_Notebook->SetSelection(3);
    // The checks read the panel's MIDI string text: an odd one would fail every control.
    if (pui->m_TextMidistring) pui->m_TextMidistring->ChangeValue("");
    // The identity exchange above is logged too; clearing here keeps it out of Heard.
    device.ClearLog();
    need_to_save_lib = false;
}

void Controls::TearDown()
{
    betweenPolls = nullptr;
    vt7q_test::StopEditorAndCheckBoxes();
    vt7q_test::CheckAndResetStub();
}

std::vector<std::string> Controls::Heard() const
{
    std::vector<std::string> heard;
    for (const pm_stub::Bytes& m : device.Received()) {
        // A message shorter than 10 bytes has no kind, slot or group to read, so it shows as raw
        // hex.
        if (m.size() < 10) {
            heard.push_back("? " + pm_stub::Hex(m));
            continue;
        }
        const int kind = m[6] & 0x03;
        std::string what = kind == simdev::kKindMidi ? "Midi" : kind == simdev::kKindLcd ? "Lcd" : "Common";
        what += (m[6] & simdev::kFlagRequest) ? " request " : " write ";
        // Byte 8 is printed before byte 9, giving the "slot/group" form the tests expect, such as
        // "Midi write 66/7".
        heard.push_back(what + std::to_string(m[8]) + "/" + std::to_string(m[9]));
    }
    return heard;
}

All_Params Distinct(int group, int slot, int salt)
{
    All_Params p;
    // Zeroing first makes the padding and unused string bytes equal, so Bytes compares whole
    // records.
    std::memset(&p, 0, sizeof p);
    // For group 7, slot 66 and salt 2: (198 + 49 + 2) % 128 = 121.
    const uint8_t n = uint8_t((slot * 3 + group * 7 + salt) % 128);
    p.std_mode = n;
    // For slot 66 in odd group 7: 0x08 | 2 | 0x10 = 0x1A.
    p.ctrl_options = uint8_t(0x08 | (slot % 4) | (group % 2 ? 0x10 : 0));
    p.curve_options = uint8_t((group + salt) % 5);
    p.midi_string_length = 3;
    p.midi_channel_position = 1;
    p.ctrl_value_position_1 = 3;
    p.min_value = uint8_t(slot % 10);
    p.max_value = uint8_t(100 + group);
    p.midi_string[0] = 0xB0;
    p.midi_string[1] = n;
    p.midi_string[2] = 0;
    return p;
}

std::string Name16(int group, int slot, char tag)
{
    // Two-digit fields give 16 characters, for example (7, 66, 'd') gives "G07 S66 d-name73".
    return std::string(wxString::Format("G%02d S%02d %c-name%02d", group, slot, tag, (group + slot) % 100).utf8_str());
}

std::string Bytes(const All_Params& p)
{
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&p);
    return vt7q_test::Hex(b, sizeof p);
}

std::string ModelName(int group, int slot) { return std::string(mylcdstring[group][slot].utf8_str()); }

void ClearModel()
{
    for (int g = 0; g < NB_GROUPS; ++g)
        for (int s = 0; s < NB_CONTROLS; ++s) {
            std::memset(&mycontrol[g][s], 0, sizeof(All_Params));
            mylcdstring[g][s].clear();
        }
    std::memset(mytransport, 0, sizeof mytransport);
}

void FillModel(int salt)
{
    for (int g = 0; g < NB_GROUPS; ++g)
        for (int s = NB_TRANSPORT; s < NB_CONTROLS; ++s) {
            mycontrol[g][s] = Distinct(g, s, salt);
            mylcdstring[g][s] = Name16(g, s);
        }
    for (int s = 0; s < NB_TRANSPORT; ++s) mytransport[s] = Distinct(0, s, salt);
}

void FillDevice(simdev::SimDevice& device, int salt)
{
    for (int g = 0; g < NB_GROUPS; ++g)
        for (int s = NB_TRANSPORT; s < NB_CONTROLS; ++s) {
            device.Record(g, s) = Distinct(g, s, salt);
            device.SetLcdName(g, s, Name16(g, s, 'd'));
        }
    // On the device the five transport records exist only in group 0, with no names.
    for (int s = 0; s < NB_TRANSPORT; ++s) device.Record(0, s) = Distinct(0, s, salt);
}

void Select(const std::vector<int>& slots, int current)
{
    all_selected_ctrl.Clear();
    for (int s : slots) all_selected_ctrl.Add(s);
    ControlIndex = current;
}

void SetRange(int start, int end)
{
    pui->m_SpinStartGroup->SetValue(start);
    pui->m_SpinEndGroup->SetValue(end);
}

void All(int button, const char* caption, const char* text)
{
    if (caption) {
        // The "Info" box is answered with wxID_NO; a second box is expected only when a caption is
        // given.
        wxTEST_DIALOG(PressButton(button), ExpectBox("Info", "", wxID_NO), ExpectBox(caption, text));
    } else {
        wxTEST_DIALOG(PressButton(button), ExpectBox("Info", "", wxID_NO));
    }
}

}  // namespace controls_test
