#include "controls_support.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "cross_functions.h"
#include "gui_test_support.h"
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
        if (m.size() < 10) {
            heard.push_back("? " + pm_stub::Hex(m));
            continue;
        }
        const int kind = m[6] & 0x03;
        std::string what = kind == simdev::kKindMidi ? "Midi" : kind == simdev::kKindLcd ? "Lcd" : "Common";
        what += (m[6] & simdev::kFlagRequest) ? " request " : " write ";
        heard.push_back(what + std::to_string(m[8]) + "/" + std::to_string(m[9]));
    }
    return heard;
}

}  // namespace controls_test
