// Copy, paste and clear from the menus, the tool bar and the right-click menu of the
// running editor, with the simulated device behind the PortMidi stand-in.
#include <gtest/gtest.h>

#include <functional>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "VT7QView.h"
#include "cross_functions.h"
#include "gui_test_support.h"
#include "hex.h"
#include "pm_stub.h"
#include "simdevice.h"
#include "vt7q_config_ui.h"
#include "vt7q_file_dialogs.h"
#include "vt7q_ids.h"

using vt7q_test::betweenPolls;
using vt7q_test::Pump;
using vt7q_test::SendMenu;

namespace {

std::string Head(const All_Params& r, size_t n = 14) { return vt7q_test::Hex(r.bytes(), n); }

// Fixture for clipboard commands sent through the running editor, with the simulated device
// plugged in and the editor connected before each test body runs.
class ClipboardCommands : public ::testing::Test {
protected:
    // Starts from a clean state, plugs the simulated device and gives it an identity, then starts
    // the editor and presses Get identity. Every record is filled with one byte per group, 0x11
    // times (g % 15 + 1): group 0 gets 0x11, group 14 gets 0xFF and group 15 wraps back to 0x11.
    // Byte std_mode then holds the slot number, so records within a group differ. The unsaved mark
    // is cleared last, so each test sees only the mark set by its own commands.
    void SetUp() override
    {
        vt7q_test::CleanStart();
        device.Plug();
        device.SetIdentity(1, 9, 2, 0, 11, 3, "12345");
        TransferPollPause = vt7q_test::PollPause;
        ASSERT_TRUE(vt7q_test::StartEditor());
        ASSERT_NE(pui, nullptr);
        Connect();
        ASSERT_TRUE(vt7q_connected);
        CurrentGroup = 0;
        // The records are reached through GetParamsPtr. The later check on mytransport expects
        // std_mode to equal the slot number, as written here.
        for (int g = 0; g < NB_GROUPS; ++g)
            for (int s = 0; s < NB_CONTROLS; ++s) {
                All_Params* r = GetParamsPtr(g, s);
                memset(r->bytes(), 0x11 * (g % 15 + 1), sizeof *r);
                r->std_mode = uint8_t(s);
                mylcdstring[g][s] = wxString::Format("G%d S%d", g, s);
            }
        need_to_save_lib = false;
    }
    // Hooks are cleared before the editor stops. The betweenPolls lambda of the first test holds
    // references to locals of a test body that has already ended, so no poll may reach it
    // afterwards.
    void TearDown() override
    {
        betweenPolls = nullptr;
        SetFilePathAsker(nullptr);
        FilePath.clear();
        default_lib_loaded = false;
        vt7q_test::StopEditorAndCheckBoxes();
        pm_stub::Reset();
    }
    // Pressing Get identity also runs a full transfer, which the first test watches through
    // betweenPolls.
    static void Connect() { vt7q_test::PressButton(pui->m_ButtonGetIdentity); }
    // Paste control in the tool bar, the Control menu and the right-click menu; Paste group
    // in the tool bar and the Group menu. The items' own state: a disabled bar keeps it.
    static std::string PasteStates()
    {
        std::string s;
        s += toolBar->GetToolEnabled(ID_MENU_PASTE) ? 'T' : '-';
        s += pParamMenu->IsEnabled(ID_MENU_PASTE) ? 'M' : '-';
        s += pVT7QView->GetRightClickMenu()->IsEnabled(ID_MENU_PASTE) ? 'R' : '-';
        s += ' ';
        s += toolBar->GetToolEnabled(ID_MENU_PASTEGROUP) ? 'T' : '-';
        s += pGroupMenu->IsEnabled(ID_MENU_PASTEGROUP) ? 'M' : '-';
        return s;
    }

    simdev::SimDevice device;
};

}  // namespace

// Once something is copied, the Paste entries stay enabled through device gating, New, Load
// default and a running transfer.
TEST_F(ClipboardCommands, PasteEntriesStayEnabledOnceSomethingWasCopied)
{
    EXPECT_EQ(PasteStates(), "--- --") << "both start disabled";
    SendMenu(ID_MENU_COPY);
    EXPECT_EQ(PasteStates(), "TMR --");
    SendMenu(ID_MENU_COPYGROUP);
    EXPECT_EQ(PasteStates(), "TMR TM");

    vt7q_connected = false;  // the gating to no device and back
    pui->UpdateWholeParamWindows();
    // The whole tool bar goes off while its Paste tools keep their own enabled state, as
    // PasteStates reads it.
    EXPECT_FALSE(toolBar->IsEnabled());
    EXPECT_FALSE(pParamMenu->IsEnabled(ID_MENU_COPY)) << "Copy follows the gating";
    EXPECT_EQ(PasteStates(), "TMR TM");
    vt7q_connected = true;
    pui->UpdateWholeParamWindows();
    EXPECT_TRUE(toolBar->IsEnabled());
    EXPECT_EQ(PasteStates(), "TMR TM");

    // Any path request during New or Load default gets this temporary .vt7 name instead of opening
    // a file dialog.
    const wxString path = wxFileName::CreateTempFileName("clip") + ".vt7";
    SetFilePathAsker([&](wxWindow*, const wxString&, const wxString&, long) { return path; });
    SendMenu(ID_MENU_NEW);
    EXPECT_EQ(PasteStates(), "TMR TM") << "after New";
    SendMenu(ID_MENU_LOADDEFAULT);
    EXPECT_EQ(PasteStates(), "TMR TM") << "after Load default";

    std::string during;
    bool barOff = false;
    // Only the first call records anything, because `during` is no longer empty after it. The
    // states checked are therefore those at the first poll of the transfer.
    betweenPolls = [&] {
        if (!during.empty()) return;
        during = PasteStates();
        barOff = !toolBar->IsEnabled() && !m_pMenu->IsEnabled();
    };
    Connect();
    EXPECT_TRUE(barOff) << "the transfer disables the whole bars";
    EXPECT_EQ(during, "TMR TM") << "while the transfer runs";
    EXPECT_EQ(PasteStates(), "TMR TM") << "after it";
    EXPECT_TRUE(toolBar->IsEnabled());
}

// Copy commands leave the set unmarked, while every paste and clear sets need_to_save_lib and adds
// " *" to the title.
TEST_F(ClipboardCommands, TheSixCommandsChangeTheSetAndTheUnsavedMark)
{
    // The title shows this path's file name, as checked after the loop.
    FilePath = "/tmp/some library.vt7";
    ControlIndex = 8;
    CurrentGroup = 3;
    const struct {
        int id;
        bool unsaved;
        const char* what;
    } steps[] = {
        {ID_MENU_COPY, false, "copy (3, 8)"},       {ID_MENU_COPYGROUP, false, "copy group 3"},
        {ID_MENU_PASTE, true, "paste on (3, 8)"},  {ID_MENU_CLEAR, true, "clear (3, 8)"},
        {ID_MENU_PASTEGROUP, true, "paste group 3 on itself"}, {ID_MENU_CLEARGROUP, true, "clear group 3"},
    };
    for (const auto& step : steps) {
        // Resetting the mark and refreshing the windows drops the star before each command, so the
        // title check sees only what this step did.
        need_to_save_lib = false;
        pui->UpdateWholeParamWindows();
        SendMenu(step.id);
        EXPECT_EQ(need_to_save_lib, step.unsaved) << step.what;
        EXPECT_EQ(m_pVT7QMainFrame->GetTitle().EndsWith(" *"), step.unsaved) << step.what;
    }
    EXPECT_EQ(m_pVT7QMainFrame->GetTitle(), wxString(VT7Q_MAIN_TITLE) + " - some library.vt7 *");
    // Only the first 12 bytes are checked, because a clear zeroes those and leaves the rest.
    EXPECT_EQ(Head(mycontrol[3][8], 12), "00 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(Head(mycontrol[3][66], 12), "00 00 00 00 00 00 00 00 00 00 00 00") << "the whole group cleared";
    EXPECT_EQ(mycontrol[4][8].std_mode, 8) << "another group stays";
    // Group 3 is not group 0, so ClearGroup leaves the transports alone.
    EXPECT_EQ(mytransport[2].std_mode, 2) << "group 3 clears no transport";
    EXPECT_EQ(ControlIndex, 8);
    EXPECT_EQ(CurrentGroup, 3);

    // Across groups: copy (5, 20), paste on (9, 21); copy group 5, paste into group 9.
    CurrentGroup = 5;
    ControlIndex = 20;
    SendMenu(ID_MENU_COPY);
    SendMenu(ID_MENU_COPYGROUP);
    CurrentGroup = 9;
    ControlIndex = 21;
    SendMenu(ID_MENU_PASTE);
    EXPECT_EQ(Head(mycontrol[9][21], 32), Head(mycontrol[5][20], 32));
    EXPECT_EQ(mylcdstring[9][21], "G5 S20");
    // The edit comes after Copy group, and Paste group reads the group at paste time, so slot 30
    // of group 9 gets the edited value.
    mycontrol[5][30].max_value = 0x42;  // after the group copy
    SendMenu(ID_MENU_PASTEGROUP);
    EXPECT_EQ(mycontrol[9][30].max_value, 0x42);
    EXPECT_EQ(mylcdstring[9][30], "G5 S30");
}

// The right-click menu acts on the control under the pointer: ControlIndex moves there while the
// selection stays on control 8.
TEST_F(ClipboardCommands, RightClickPasteAndClearActOnTheClickedControl)
{
    all_selected_ctrl.Clear();
    all_selected_ctrl.Add(8);
    ControlIndex = 8;
    pui->UpdateWholeParamWindows();
    SendMenu(ID_MENU_COPY);  // knob 8

    // Opens the right-click menu on a control and takes its n-th entry.
    auto rightClick = [](const wxPoint& at, int entry) {
        bool done = false;
        // Skip lets the editor's own handler run after this note is taken.
        auto note = [&](wxCommandEvent& e) {
            done = true;
            e.Skip();
        };
        m_pVT7QMainFrame->Bind(wxEVT_MENU, note, ID_MENU_COPY, ID_MENU_CLEAR);
        // The keys go only once the menu is up (a loaded machine may take a while to
        // show it); a menu still up at the deadline is closed so the test cannot hang.
        bool opened = false, sent = false;
        auto onOpen = [&](wxMenuEvent& e) {
            opened = true;
            e.Skip();
        };
        pVT7QView->Bind(wxEVT_MENU_OPEN, onOpen);
        wxStopWatch sw;
        wxTimer chooser;
        // Ticks every 100 ms. It sends the keys once after the menu has opened, and after five
        // seconds without an event it sends Escape on each tick.
        chooser.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            wxUIActionSimulator keys;
            if (opened && !sent) {
                sent = true;
                for (int i = 0; i < entry; ++i) keys.Char(WXK_DOWN);
                keys.Char(WXK_RETURN);
            } else if (!done && sw.Time() > 5000) {
                keys.Char(WXK_ESCAPE);
            }
        });
        chooser.Start(100);
        if (vt7q_test::MovePointer(pVT7QView, at)) wxUIActionSimulator().MouseClick(wxMOUSE_BTN_RIGHT);
        while (!done && sw.Time() < 6000) Pump(10);
        chooser.Stop();
        // Both handlers capture locals of this lambda by reference, so they are unbound before it
        // returns.
        pVT7QView->Unbind(wxEVT_MENU_OPEN, onOpen);
        m_pVT7QMainFrame->Unbind(wxEVT_MENU, note, ID_MENU_COPY, ID_MENU_CLEAR);
        return done;
    };
    ASSERT_TRUE(rightClick({39 + 3, 67 + 3}, 2));  // knob 16, Paste
    EXPECT_EQ(Head(mycontrol[0][16], 32), Head(mycontrol[0][8], 32));
    EXPECT_EQ(mylcdstring[0][16], "G0 S8");
    EXPECT_EQ(ControlIndex, 16);
    ASSERT_TRUE(rightClick({92 + 3, 23 + 3}, 3));  // knob 9, Clear
    EXPECT_EQ(Head(mycontrol[0][9], 12), "00 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_TRUE(mylcdstring[0][9].empty());
    EXPECT_EQ(ControlIndex, 9);
    ASSERT_EQ(all_selected_ctrl.GetCount(), 1u);
    EXPECT_EQ(all_selected_ctrl[0], 8) << "the selection stays";
    // Byte 0 of control 8 is still its slot number from SetUp, so neither the paste nor the clear
    // wrote there.
    EXPECT_EQ(Head(mycontrol[0][8], 1), "08") << "the selected control is not touched";
    EXPECT_TRUE(need_to_save_lib);
}
