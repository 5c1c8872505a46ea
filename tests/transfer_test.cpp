// The transfer frame, the receive loop and the identity exchange, end to end against
// the simulated device behind the PortMidi stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/toolbar.h>

#include "Midi_Ios.h"
#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "cross_functions.h"
#include "gui_test_support.h"
#include "pm_stub.h"
#include "simdevice.h"
#include "vt7q_config_ui.h"
#include "vt7q_ids.h"

using simdev::Fault;
using simdev::Match;
using vt7q_test::betweenPolls;
using vt7q_test::PollPause;
using vt7q_test::PressButton;

namespace {

const char* const kIdentityRequest = "F0 00 3A 5C 00 01 30 0B 7F 00 F7";

// Every test starts a fresh editor with the simulated device already plugged in, and TearDown puts
// back each global that a test in this suite may change, so that no case carries state into the
// next.
class Transfer : public ::testing::Test {
protected:
    void SetUp() override
    {
        vt7q_test::CleanStart();
        // The device is plugged before the editor starts; ports keeps the output and input numbers
        // that the fault, trace and Arrive calls below refer to.
        ports = device.Plug();
        // Tests that swap the pause between polls (the time-out test sleeps a real millisecond)
        // set it back to this same value before they end.
        TransferPollPause = PollPause;
        // A fatal failure here makes gtest skip the test body, so no test runs against an editor
        // that failed to start.
        ASSERT_TRUE(vt7q_test::StartEditor());
        ASSERT_NE(pui, nullptr);
    }
    void TearDown() override
    {
        // The hook is cleared first because several hooks capture a test's locals by reference and
        // must never run after the test has returned.
        betweenPolls = nullptr;
        // FilePath and default_lib_loaded are changed by the button test, and the rest of the
        // suite expects them empty and false.
        FilePath.clear();
        default_lib_loaded = false;
        vt7q_test::StopEditorAndCheckBoxes();
        vt7q_test::CheckAndResetStub();
    }
    // The identity exchange, expecting `boxes` (caption, text) in order.
    void Connect() { PressButton(ID_BUTTON_GET_IDENTITY); }
    static void ExpectIdle() { vt7q_test::ExpectIdle(); }
    // A failed or cancelled exchange must clear the connected flag and put "-" back on all five
    // identity labels, whatever an earlier exchange had shown.
    void ExpectNotConnected()
    {
        EXPECT_FALSE(vt7q_connected);
        for (wxStaticText* l : {pui->m_TextFwVersion, pui->m_TextHwVersion, pui->m_TextYear, pui->m_TextMonth,
                                pui->m_TextSerial})
            EXPECT_EQ(l->GetLabel(), "-");
    }

    simdev::SimDevice device;
    simdev::Ports ports;
};

TEST_F(Transfer, ConnectReadsTheIdentity)
{
    // Each row gives the identity the device sends as firmware and hardware major and minor bytes,
    // a two-digit year, a month and five serial digits, and then what the editor must show and
    // store. For example, {1,6} shows as "1.6" and counts as 16 tenths, year 11 shows as "2011",
    // month 3 as "03", and serial "12345" as "1-2345". notice tells whether an Info box is
    // expected; it is expected for firmware 1.6 and 1.8 and not for 1.9 or 1.10.
    const struct {
        uint8_t fw[2], hw[2], year, month;
        const char* serial;
        const char* fwLabel; const char* hwLabel; const char* yearLabel; const char* monthLabel; const char* serialLabel;
        int fwTenths, hwTenths;
        bool notice;
        const char* picture;
        const char* why;
    } cases[] = {
        {{1, 6}, {2, 0}, 11, 3, "12345", "1.6", "2.0", "2011", "03", "1-2345", 16, 20, true, "Ribbon", "the worked reply"},
        {{1, 9}, {1, 2}, 9, 12, "00007", "1.9", "1.2", "2009", "12", "0-0007", 19, 12, false, "Infrared",
         "latest firmware, infrared panel below hardware 2.0"},
        {{1, 8}, {1, 0}, 10, 1, "54321", "1.8", "1.0", "2010", "01", "5-4321", 18, 10, true, "Infrared",
         "1.8 is exactly 1.8"},
        {{1, 10}, {2, 0}, 12, 6, "99999", "1.10", "2.0", "2012", "06", "9-9999", 20, 20, false, "Ribbon",
         "minor 10 reads 1.10 and counts as 2.0"},
    };
    // Only the identity and the message log are reset between rows, so from the second row on,
    // each Connect runs while the editor is still connected from the row before.
    for (const auto& c : cases) {
        device.SetIdentity(c.fw[0], c.fw[1], c.hw[0], c.hw[1], c.year, c.month, c.serial);
        device.ClearLog();
        if (c.notice) {
            wxTEST_DIALOG(Connect(), ExpectBox("Info").Describe(c.why));
        } else {
            Connect();
        }
        // The trace is placed after the exchange, so it labels only the checks that follow.
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(vt7q_connected);
        EXPECT_FALSE(offline_mode);
        EXPECT_EQ(pui->m_TextFwVersion->GetLabel(), c.fwLabel);
        EXPECT_EQ(pui->m_TextHwVersion->GetLabel(), c.hwLabel);
        EXPECT_EQ(pui->m_TextYear->GetLabel(), c.yearLabel);
        EXPECT_EQ(pui->m_TextMonth->GetLabel(), c.monthLabel);
        EXPECT_EQ(pui->m_TextSerial->GetLabel(), c.serialLabel);
        // Versions are compared as whole tenths so that no float equality is needed: 1.10 counts
        // as 20 tenths, the same as 2.0, even though its label reads "1.10".
        EXPECT_EQ(VersionTenths(fw_version_float), c.fwTenths);
        EXPECT_EQ(VersionTenths(hw_version_float), c.hwTenths);
        wxString stored;
        VT7Q_SOFT_config->Read("Offline_Fw_Version", &stored);
        EXPECT_EQ(stored, c.fwLabel);
        // FindString returns wxNOT_FOUND for a label that is not an item, and GetSelection returns
        // the same value when nothing is selected, so this one equality covers both outcomes.
        EXPECT_EQ(pui->m_ChoiceFwOffline->GetSelection(), pui->m_ChoiceFwOffline->FindString(c.fwLabel))
            << "the device's version selected, or none when it is not an item";
        VT7Q_SOFT_config->Read("Offline_Hw_Version", &stored);
        EXPECT_EQ(stored, c.hwLabel);
        EXPECT_EQ(pui->m_ChoiceHwOffline->GetStringSelection(), c.hwLabel);
        VT7Q_SOFT_config->Read("HardwareVersion", &stored);
        // In these rows, hardware 2.0 stores the Ribbon picture, while hardware 1.2 and 1.0 store
        // Infrared.
        EXPECT_EQ(stored, c.picture);
        // Because the log was cleared at the top of the loop, exactly one message means that each
        // connect sends the request once and nothing more.
        ASSERT_EQ(device.Received().size(), 1u) << device.Dump();
        EXPECT_EQ(pm_stub::Hex(device.Received()[0]), kIdentityRequest);
        EXPECT_TRUE(pFileMenu->IsEnabled(ID_MENU_OPEN)) << "connected: the gating enabled the library commands";
        ExpectIdle();
    }
    // The last row's version is still in place after the loop.
    EXPECT_EQ(VersionTenths(fw_version_float), 20);
}

TEST_F(Transfer, PortsOpenOutputFirstAndCloseInputFirst)
{
    device.SetIdentity(1, 9, 2, 0, 11, 3, "12345");
    // The trace is cleared after SetUp so that it holds only the calls made by this one exchange.
    pm_stub::ClearTrace();
    Connect();
    const std::vector<std::string> calls =
        vt7q_test::TracedCalls({"Pm_Open", "Pm_Close", "Pm_SetFilter", "Pm_WriteSysEx"});
    // The output is opened before the input, the filter is set on the input before the request is
    // written, and the input is closed before the output.
    const std::vector<std::string> expected = {
        "Pm_OpenOutput(" + std::to_string(ports.out) + ", null, 1024, null, null, 1)",
        "Pm_OpenInput(" + std::to_string(ports.in) + ", null, 1024, null, null)",
        "Pm_SetFilter(" + std::to_string(ports.in) + ", 0xFF00)",
        "Pm_WriteSysEx(" + std::to_string(ports.out) + ", 20, 11 bytes)",
        "Pm_Close(" + std::to_string(ports.in) + ")",
        "Pm_Close(" + std::to_string(ports.out) + ")",
    };
    EXPECT_EQ(calls, expected);
}

TEST_F(Transfer, FailedExchangesLeaveTheEditorDisconnected)
{
    // arrange runs just before the exchange to set up one way for it to fail; every row names the
    // box it expects, and a null caption would run the exchange without a dialog check.
    struct Case {
        const char* why;
        std::function<void()> arrange;
        const char* caption;  // nullptr: no box
        const char* text;
    };
    const Case cases[] = {
        {"a silent device times out", [&] { device.AddFault(Fault::Silent, Match::Identity()); },
         "VT7Q MIDI Error", "No answer received"},
        {"a reply for another id is ignored", [&] { device.AddFault(Fault::OtherIndex, Match::Identity()); },
         "VT7Q MIDI Error", "No answer received"},
        {"a reply for another group is ignored", [&] { device.AddFault(Fault::OtherGroup, Match::Identity()); },
         "VT7Q MIDI Error", "No answer received"},
        {"a reply cut before its F7 is no answer", [&] { device.AddFault(Fault::Truncate, Match::Identity()); },
         "VT7Q MIDI Error", "No answer received"},
        {"a reply cut after its header is no answer",
         [&] { device.AddFault(Fault::Truncate, Match::Identity(), 10); }, "VT7Q MIDI Error", "No answer received"},
        {"a reply without the request flag is refused",
         [&] {
             // The device itself stays silent, so the reply injected below is the only one the
             // editor can see.
             device.AddFault(Fault::Silent, Match::Identity());
             betweenPolls = [&] {
                 // Being static, the flag lets the injection happen only once, on the first poll
                 // that sees the request in the device's log.
                 static bool sent = false;
                 if (!sent && !device.Received().empty()) {
                     sent = true;
                     // This reply differs from the reply that the receive-loop tests accept only
                     // in its seventh byte, and the editor refuses it with "Invalid request".
                     pm_stub::Arrive(ports.in,
                                     pm_stub::FromHex("F0 00 3A 5C 00 01 50 0B 7F 00 01 06 02 00 0B 03 01 02 03 04 05 F7"));
                 }
             };
         },
         "VT7Q MIDI Error", "Invalid request"},
        {"an output that cannot open", [&] { pm_stub::FailOpen(ports.out, pmHostError); }, "MIDI Error... !", ""},
        {"an input that cannot open", [&] { pm_stub::FailOpen(ports.in, pmHostError); }, "MIDI Error... !", ""},
        {"a poll whose data never comes", [&] { device.AddFault(Fault::Phantom, Match::Identity(), -1); },
         "VT7Q MIDI Error", "Missing or Uncomplete Sysex Answer\nEmpty input buffer"},
    };
    // The faults, the log and any open failure are reset at the start of each row, because rows
    // such as the open failures would otherwise break every row after them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        device.ClearFaults();
        device.ClearLog();
        // pmNoError removes an open failure set by an earlier row.
        pm_stub::FailOpen(ports.out, pmNoError);
        pm_stub::FailOpen(ports.in, pmNoError);
        // Starting out connected shows that a failed exchange actively clears the flag, rather
        // than merely leaving it false.
        vt7q_connected = true;
        c.arrange();
        if (c.caption) {
            wxTEST_DIALOG(Connect(), ExpectBox(c.caption, c.text).Describe(c.why));
        } else {
            Connect();
        }
        // The hook is cleared after each row, so the row that injects a reply does not keep
        // injecting into later rows.
        betweenPolls = nullptr;
        ExpectNotConnected();
        ExpectIdle();
    }
}

TEST_F(Transfer, ARefusedReplyKeepsTheEarlierIdentityBytes)
{
    // The first exchange succeeds and fills serial_nb, which gives a known state that the refused
    // reply must leave alone.
    device.SetIdentity(1, 9, 2, 0, 11, 3, "12345");
    Connect();
    ASSERT_TRUE(vt7q_connected);
    uint8_t before[IDENTITY_LEN];
    std::copy(serial_nb, serial_nb + IDENTITY_LEN, before);
    device.AddFault(Fault::Silent, Match::Identity());
    bool sent = false;
    betweenPolls = [&] {
        // The log is not cleared, so a size of 2 means the first connect's request plus this
        // second one; the bad reply arrives only once the second request has gone out.
        if (!sent && device.Received().size() == 2) {
            sent = true;
            pm_stub::Arrive(ports.in, pm_stub::FromHex("F0 00 3A 5C 00 01 50 0B 7F 00 01 07 01 01 0C 04 09 09 09 09 09 F7"));
        }
    };
    wxTEST_DIALOG(Connect(), ExpectBox("VT7Q MIDI Error", "Invalid request"));
    EXPECT_TRUE(std::equal(before, before + IDENTITY_LEN, serial_nb)) << "nothing of the refused reply is kept";
    ExpectNotConnected();
}

TEST_F(Transfer, AWriteErrorIsReportedAndNothingIsAwaited)
{
    // Only the first write fails, which here is the identity request itself.
    pm_stub::FailWrites(ports.out, pmHostError, 1);
    const long before = pm_stub::Polls(ports.in);
    wxTEST_DIALOG(Connect(), ExpectBox("MIDI Error... !"));
    // The time-out takes a thousand polls, so fewer than five shows that the wait loop was skipped
    // and not simply cut short.
    EXPECT_LT(pm_stub::Polls(ports.in) - before, 5) << "no reply is awaited for a message that was not sent";
    ExpectNotConnected();
    ExpectIdle();
}

TEST_F(Transfer, TrafficAroundTheReplyIsSkipped)
{
    // arg sets how much of each kind of traffic is added, as the why texts describe. A 300-poll
    // delay still falls well inside the thousand-poll time-out.
    const struct { Fault fault; int arg; const char* why; } cases[] = {
        {Fault::ForeignSysex, 2, "another maker's SysEx before the reply"},
        {Fault::ChannelFirst, 3, "Note On messages before the reply"},
        {Fault::Realtime, 1, "clock and active sensing inside the reply (filtered)"},
        {Fault::OverLong, 200, "a SysEx longer than the buffer before the reply"},
        {Fault::Delay, 300, "a reply 300 polls late"},
    };
    device.SetIdentity(1, 9, 2, 0, 11, 3, "12345");
    for (const auto& c : cases) {
        device.ClearFaults();
        device.AddFault(c.fault, Match::Identity(), c.arg);
        // The flag is cleared before each row, so a true value afterwards can only come from this
        // row's exchange.
        vt7q_connected = false;
        Connect();
        EXPECT_TRUE(vt7q_connected) << c.why << "\n" << device.Dump();
        // The serial label shows that the real reply was parsed, and not one of the messages
        // around it.
        EXPECT_EQ(pui->m_TextSerial->GetLabel(), "1-2345") << c.why;
        ExpectIdle();
    }
}

TEST_F(Transfer, CancelDuringTheWaitDoesNotConnect)
{
    // A delay of 5000 polls is far beyond the thousand-poll time-out, so in this test only Cancel
    // can end the wait.
    device.AddFault(Fault::Delay, Match::Identity(), 5000);
    int polls = 0;
    betweenPolls = [&] {
        // At the twentieth poll the hook checks that the UI is locked while the transfer runs, and
        // then presses Cancel from inside the loop.
        if (++polls == 20) {
            EXPECT_TRUE(pui->m_ButtonCancel->IsEnabled()) << "Cancel is live during the transfer";
            EXPECT_FALSE(pui->m_ButtonGetIdentity->GetParent()->GetParent()->IsEnabled()) << "the notebook is off";
            EXPECT_FALSE(m_pGroupCombo->IsEnabled());
            EXPECT_FALSE(pui->m_ButtonCheckAll->IsEnabled());
            EXPECT_FALSE(m_pMenu->IsEnabled());
            PressButton(ID_BUTTON_CANCEL);
        }
    };
    Connect();
    // The count is still 20, so the hook was not called again: the loop stopped in the same cycle
    // in which Cancel was pressed.
    EXPECT_EQ(polls, 20) << "the wait ends in the cycle of the press";
    ExpectNotConnected();
    ExpectIdle();
    EXPECT_EQ(device.Received().size(), 1u) << "nothing more is sent";
}

// A real click on Cancel ends the wait in the cycle after it has reached the editor: the
// toolkit gets its turn in every polling cycle. The pointer is over Cancel before the
// operation starts, and the click counts from when the display server has taken it.
TEST_F(Transfer, AClickOnCancelEndsTheWait)
{
    device.AddFault(Fault::Delay, Match::Identity(), 5000);
    wxButton* cancel = pui->m_ButtonCancel;
    // The window must be on screen before the pointer is moved, or the pointer position would not
    // match the button.
    ASSERT_TRUE(vt7q_test::WaitUntilShown(pui));
    cancel->Enable();  // a disabled button does not see the pointer; the operation keeps it enabled
    const wxSize size = cancel->GetClientSize();
    // The pointer is placed at the centre of the button's client area.
    ASSERT_TRUE(vt7q_test::MovePointer(cancel, wxPoint(size.x / 2, size.y / 2)));
    const int clickAt = 10;  // a few cycles in, so that a loop that lets the toolkit in rarely misses it
    int polls = 0;
    bool clicked = false;
    betweenPolls = [&] {
        if (++polls != clickAt) return;
        ASSERT_TRUE(cancel->IsEnabled());
        // The click is handed to the display server without running the event loop, so only the
        // transfer loop's own turns for the toolkit can deliver it.
        clicked = vt7q_test::ClickWithoutYielding();
    };
    Connect();
    ASSERT_TRUE(clicked) << "the display server took the click";
    // At most two cycles may pass between handing over the click and the end of the wait.
    EXPECT_LE(polls - clickAt, 2) << "polling cycles after the click had arrived";
    ExpectNotConnected();
    ExpectIdle();
    EXPECT_EQ(device.Received().size(), 1u) << "nothing more is sent";
}

// A click on Cancel queued while a message of an "All" command is awaited from an instant
// device: the toolkit's turn in the very next polling cycle takes it, so the device gets
// nothing after that message.
TEST_F(Transfer, ACancelClickQueuedDuringAllStopsBeforeTheNextMessage)
{
    device.SetIdentity(1, 9, 2, 0, 11, 3, "12345");
    Connect();
    ASSERT_TRUE(vt7q_connected);
    // The start and end spins cover every group, so Download All walks the whole range.
    GroupRangeWarning = false;
    pui->m_SpinStartGroup->SetValue(0);
    pui->m_SpinEndGroup->SetValue(NB_GROUPS - 1);
    // One record is copied into every slot; its midi_string_length is not zero, so every record
    // counts as defined. Every slot from NB_TRANSPORT on also gets a name, so a download writes
    // names as well as records.
    All_Params record{};
    record.ctrl_options = 0x08;
    record.midi_string_length = 3;
    record.midi_channel_position = 1;
    record.ctrl_value_position_1 = 3;
    record.max_value = 127;
    record.midi_string[0] = 0xB0;
    for (int g = 0; g < NB_GROUPS; ++g)
        for (int s = 0; s < NB_CONTROLS; ++s) {
            *GetParamsPtr(g, s) = record;
            if (s >= NB_TRANSPORT) mylcdstring[g][s] = "Name";
        }
    // clickAt is the number of messages the device must have received before the click is queued.
    // For example, 131 places the click during a name write of group 1, as the why text states.
    const struct { int button; size_t clickAt; const char* why; } cases[] = {
        {ID_BUTTON_DOWNLOADALLTO7Q, 1, "Download All, during the first write (a transport button)"},
        {ID_BUTTON_DOWNLOADALLTO7Q, 8, "Download All, during a record write of group 0"},
        {ID_BUTTON_DOWNLOADALLTO7Q, 131, "Download All, during a name write of group 1"},
        {ID_BUTTON_UPLOADALLFROM7Q, 60, "Upload All, during a request"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        device.ClearLog();
        size_t atClick = 0;
        betweenPolls = [&] {
            // atClick becomes non-zero once the click is queued, which keeps each row to a single
            // click.
            if (atClick || device.Received().size() < c.clickAt) return;
            atClick = device.Received().size();
            auto* click = new wxCommandEvent(wxEVT_BUTTON, ID_BUTTON_CANCEL);
            click->SetEventObject(pui->m_ButtonCancel);
            // wxQueueEvent takes ownership of the heap-allocated event, so the test never deletes
            // it.
            wxQueueEvent(pui->m_ButtonCancel, click);
        };
        // The Info box that the command shows is answered with No.
        wxTEST_DIALOG(PressButton(c.button), ExpectBox("Info", "", wxID_NO));
        betweenPolls = nullptr;
        // atClick equals clickAt, so the click was queued exactly when that message was received.
        ASSERT_EQ(atClick, c.clickAt) << "the click was queued";
        const std::vector<pm_stub::Bytes> received = device.Received();
        // No message may follow the one that was being awaited when the click was queued.
        EXPECT_EQ(received.size() - atClick, 0u)
            << "messages after the click, the first: " << (received.size() > atClick ? pm_stub::Hex(received[atClick]) : "");
        ExpectIdle();
    }
}

TEST_F(Transfer, RefreshAndSecondCommandDuringATransfer)
{
    device.SetIdentity(1, 9, 2, 0, 11, 3, "12345");
    // The 50-poll delay keeps the transfer running long enough for the hook at poll 10 to act.
    device.AddFault(Fault::Delay, Match::Identity(), 50);

    offline_mode = false;
    int polls = 0;
    betweenPolls = [&] {
        if (++polls != 10) return;
        // The refresh runs while the editor claims to be offline, a state that would enable every
        // control, and the flag is set back right after so the transfer itself is unaffected.
        offline_mode = true;  // a refresh that would enable everything
        pui->UpdateWholeParamWindows();
        offline_mode = false;
        EXPECT_FALSE(m_pMenu->IsEnabled()) << "the menu bar stays off while the transfer runs";
        EXPECT_FALSE(toolBar->IsEnabled());
        // If this press started a second exchange, the device would log two requests instead of
        // one.
        PressButton(ID_BUTTON_GET_IDENTITY);  // a second operation cannot start
    };
    Connect();
    EXPECT_TRUE(vt7q_connected);
    EXPECT_EQ(device.Received().size(), 1u) << device.Dump();
    ExpectIdle();
}

TEST_F(Transfer, ClosingTheWindowDuringATransferCancelsItThenCloses)
{
    device.AddFault(Fault::Delay, Match::Identity(), 5000);
    int polls = 0;
    betweenPolls = [&] {
        // The window is closed in the middle of a wait that would otherwise run for 5000 polls.
        if (++polls == 10) m_pVT7QMainFrame->Close();
    };
    Connect();
    // The wait stops within ten polls of the close, and every stream is closed before the window
    // goes away.
    EXPECT_LT(polls, 20);
    EXPECT_FALSE(vt7q_connected);
    EXPECT_EQ(pm_stub::OpenStreams(), 0);
    // The frame pointer becomes null only after the window has closed; the loop pumps events for
    // at most 200 rounds of 5 while waiting for that.
    for (int i = 0; i < 200 && m_pVT7QMainFrame; ++i) vt7q_test::Pump(5);
    EXPECT_EQ(m_pVT7QMainFrame, nullptr) << "the window closed once the transfer had ended";
    wxTheApp->OnExit();
}

TEST_F(Transfer, TheTimeOutIsAThousandPollsOfAMillisecond)
{
    // A real one-millisecond sleep replaces the test pause, so the time-out can be measured in
    // wall time as well as in polls.
    TransferPollPause = [] { wxMilliSleep(1); };
    device.AddFault(Fault::Silent, Match::Identity());
    const long before = pm_stub::Polls(ports.in);
    wxStopWatch watch;
    wxTEST_DIALOG(Connect(), ExpectBox("VT7Q MIDI Error", "No answer received"));
    EXPECT_GE(watch.Time(), 1000);
    // Between 1000 and 1010 polls leaves a little slack over the exact thousand.
    EXPECT_GE(pm_stub::Polls(ports.in) - before, 1000);
    EXPECT_LE(pm_stub::Polls(ports.in) - before, 1010);
    TransferPollPause = PollPause;
    ExpectIdle();
}

// The receive loop alone, on bytes arriving at an open input.
TEST_F(Transfer, ReceiveLoopAssemblesOnlyWholeMessages)
{
    // This reply is 22 bytes long, and the identity it carries has firmware minor 6 and a last
    // serial byte of 5, which the checks below read back. A status of 23 marks the rows in which
    // the reply was accepted.
    const char* const reply = "F0 00 3A 5C 00 01 70 0B 7F 00 01 06 02 00 0B 03 01 02 03 04 05 F7";
    const struct { std::vector<std::string> arrivals; uint8_t status; const char* why; } cases[] = {
        {{reply}, 23, "a whole reply"},
        {{"F0 00 3A 5C 00 01 70 0B 7F 00 01 06 02"}, SYSEX_NO_ANSWER, "cut off: no F7 where it belongs"},
        {{"F0 00 3A 5C 00 01 70 0B", reply}, 23, "an F0 in the middle starts a new message"},
        {{"F0 00 3A 5C 00 01 70 0B 7F 00 01 06 02 00 0B 03 01 F7", "02 03 04 05 F7"}, SYSEX_NO_ANSWER,
         "a short message refused; its tail never completes another"},
        {{"F0 00 3A 5C 00 01 70 0B 7F 01 01 06 02 00 0B 03 01 02 03 04 05 F7", "F0 00 3A 5C 00 01 70 0B 7F 00 01 06 F7"},
         SYSEX_NO_ANSWER, "a short reply is not completed by what an earlier message left in the buffer"},
        {{"90 3C 64", reply}, 23, "a channel message first"},
        {{"F0 00 3A 5C 00 01 70 0B 7F 01 01 06 02 00 0B 03 01 02 03 04 05 F7", reply}, 23,
         "a reply for group 1 first"},
    };
    // Exactly 128 bytes fit the buffer; one more and the message is dropped, listening goes on.
    std::string fits = "F0 00 3A 5C 00 01 70 0B 7F 00";
    // The ten header bytes, 117 bytes of 01 and the closing F7 make exactly 128 bytes.
    for (int i = 0; i < 117; ++i) fits += " 01";
    fits += " F7";
    // The first 29 characters of fits are its ten header bytes. Replacing them with the 11 bytes
    // before the 01s gives 11 + 117 + 1 = 129 bytes.
    const std::string tooLong = "F0 00 3A 5C 00 01 70 0B 7F 00 01" + fits.substr(29);
    struct Extra { std::vector<std::string> arrivals; uint8_t status; const char* why; };
    std::vector<Extra> all;
    for (const auto& c : cases) all.push_back({c.arrivals, c.status, c.why});
    all.push_back({{fits}, SYSEX_NO_ANSWER, "128 bytes are stored whole and refused by their length"});
    all.push_back({{tooLong, reply}, 23, "129 bytes are dropped and the reply after them is taken"});
    for (const auto& c : all) {
        // The ports are opened and closed around each row, so every row's bytes arrive on an input
        // that has just been opened.
        ASSERT_EQ(Open_Midi_Out(ports.out), 0);
        ASSERT_EQ(Open_Midi_In(ports.in), 0);
        for (const std::string& a : c.arrivals) pm_stub::Arrive(ports.in, pm_stub::FromHex(a));
        uint8_t answer[SYSEX_BUF_LEN];
        uint8_t identity[IDENTITY_LEN] = {0};
        uint8_t status = 0;
        must_finish_midi = false;
        // The call returns 0 in every row, whether the reply was accepted or not; status carries
        // the outcome, and 1000 is the time-out in polls.
        EXPECT_EQ(pui->WaitIncomingSysex(SYSEX_REPLY_IDENTITY, answer, identity, 1000, &status, false, 0, 0), 0);
        EXPECT_EQ(status, c.status) << c.why;
        if (c.status == 23) {
            EXPECT_EQ(identity[SN_FW_MINOR], 6) << c.why;
            EXPECT_EQ(identity[SN_SERIAL + 4], 5) << c.why;
        } else {
            EXPECT_EQ(identity[SN_FW_MINOR], 0) << c.why << ": a refused reply changes nothing";
            // Every refused row here ends by timing out, and the time-out sets must_finish_midi.
            EXPECT_TRUE(must_finish_midi) << c.why << ": a time-out ends the operation";
        }
        Close_Midi_In();
        Close_Midi_Out();
    }
    // must_finish_midi is cleared at the end, because a refused row leaves it set.
    must_finish_midi = false;
}

// Each polling cycle takes everything already queued: arrival i comes during the i-th
// pause, and the reply is taken in the cycle its last part arrives in.
TEST_F(Transfer, ReceiveLoopTakesWhatIsQueuedInTheCycleItArrives)
{
    const std::string reply = "F0 00 3A 5C 00 01 70 0B 7F 00 01 06 02 00 0B 03 01 02 03 04 05 F7";
    std::string noise;  // more events than a cycle reads
    // 130 Note On messages make 390 bytes, more than one cycle reads, so the reply behind them has
    // to wait for the next cycle.
    for (int i = 0; i < 130; ++i) noise += "90 3C 64 ";
    // cycles is the number of pauses up to the cycle that takes the reply. The 22-byte reply fills
    // six events because PortMidi packs SysEx data four bytes to an event.
    const struct { std::vector<std::string> arrivals; int cycles; const char* why; } cases[] = {
        {{reply}, 1, "six events of one reply in one cycle"},
        {{"90 3C 64 F0 00 3A 5C 00 01 70 0B 7F 01 01 06 02 00 0B 03 01 02 03 04 05 F7 " + reply}, 1,
         "a channel message and a refused reply before it, all in the same cycle"},
        {{"F0 00 3A 5C 00 01 70 0B 7F 00 01", "06 02 00 0B 03 01 02 03 04 05 F7"}, 2,
         "a reply in two parts: taken when the second comes"},
        {{"", "", reply}, 3, "nothing for two cycles"},
        {{noise + reply}, 2, "at most a buffer's worth of events a cycle: the rest in the next"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Open_Midi_Out(ports.out), 0);
        ASSERT_EQ(Open_Midi_In(ports.in), 0);
        int pauses = 0;
        betweenPolls = [&] {
            // During pause i the hook delivers arrival i; an empty string delivers nothing, and
            // once the list is used up later pauses only count.
            if (pauses < int(c.arrivals.size())) pm_stub::Arrive(ports.in, pm_stub::FromHex(c.arrivals[pauses]));
            ++pauses;
        };
        uint8_t answer[SYSEX_BUF_LEN];
        uint8_t identity[IDENTITY_LEN] = {0};
        uint8_t status = 0;
        must_finish_midi = false;
        EXPECT_EQ(pui->WaitIncomingSysex(SYSEX_REPLY_IDENTITY, answer, identity, 1000, &status, false, 0, 0), 0);
        betweenPolls = nullptr;
        EXPECT_EQ(status, 23) << c.why;
        EXPECT_EQ(identity[SN_FW_MINOR], 6) << c.why;
        EXPECT_EQ(pauses, c.cycles) << c.why;
        // timer_wait counts the same polling cycles as the hook, so after the wait it equals the
        // number of pauses.
        EXPECT_EQ(timer_wait, unsigned(c.cycles)) << c.why;
        Close_Midi_In();
        Close_Midi_Out();
    }
    must_finish_midi = false;
}

TEST(SysexErrorBox, Texts)
{
    uint8_t empty[SYSEX_BUF_LEN] = {0};
    // The answer buffer holds a message that ends in F7, followed by one extra byte that must not
    // appear in the text.
    uint8_t answer[SYSEX_BUF_LEN] = {0xF0, 0x00, 0x3A, 0x5C, 0x00, 0x01, 0x4B, 0x00, 0x08, 0x00, 0xF7, 0x55};
    EXPECT_EQ(SysexErrorText(251, empty), "No answer received");
    EXPECT_EQ(SysexErrorText(252, empty), "Bad Acknoledge received");
    EXPECT_EQ(SysexErrorText(254, empty), "Invalid request");
    EXPECT_EQ(SysexErrorText(255, empty), "Missing or Uncomplete Sysex Answer\nEmpty input buffer");
    // Each byte is printed as two hex digits and a space, including a space after the F7.
    EXPECT_EQ(SysexErrorText(255, answer), "Missing or Uncomplete Sysex Answer\nF0 00 3A 5C 00 01 4B 00 08 00 F7 ")
        << "up to and including the first F7";
    EXPECT_EQ(SysexErrorText(253, answer), "");
    EXPECT_EQ(SysexErrorText(0, answer), "");
    uint8_t full[SYSEX_BUF_LEN];
    // With no F7 anywhere in the buffer, the text stops after 128 bytes, three characters each.
    std::fill(full, full + SYSEX_BUF_LEN, 0x11);
    EXPECT_EQ(SysexErrorText(255, full).length(), wxString("Missing or Uncomplete Sysex Answer\n").length() + 3 * 128)
        << "at most 128 bytes without an F7";
}

TEST_F(Transfer, ButtonsFollowThePageAndTheConnection)
{
    device.SetIdentity(1, 9, 2, 0, 11, 3, "12345");
    Connect();
    ASSERT_TRUE(vt7q_connected);
    // A library path has to be set for the library load command to be enabled.
    FilePath = "/tmp/x.vt7";
    // Page 0 enables no transfer and no library load; pages 1 and 2 enable the current-control
    // transfers and library load; pages 3 and 4 enable the "All" transfers as well.
    const struct { int page; bool selected, all, library; } cases[] = {
        {0, false, false, false}, {1, true, false, true}, {2, true, false, true}, {3, true, true, true},
        {4, true, true, true},
    };
    for (const auto& c : cases) {
        pui->m_Notebook->SetSelection(c.page);
        pui->ManageButtons();
        EXPECT_EQ(pui->m_ButtonUploadCurrent->IsEnabled(), c.selected) << "page " << c.page;
        EXPECT_EQ(pui->m_ButtonDownloadCurrent->IsEnabled(), c.selected) << "page " << c.page;
        EXPECT_EQ(pParamMenu->IsEnabled(ID_MENU_UPLOADCURRENTFROM7Q), c.selected) << "page " << c.page;
        EXPECT_EQ(pui->m_ButtonUploadAll->IsEnabled(), c.all) << "page " << c.page;
        EXPECT_EQ(pui->m_ButtonDownloadAll->IsEnabled(), c.all) << "page " << c.page;
        EXPECT_EQ(pParamMenu->IsEnabled(ID_MENU_DOWNLOADALLTO7Q), c.all) << "page " << c.page;
        EXPECT_EQ(pui->m_ButtonLoadAllFromLib->IsEnabled(), c.library) << "page " << c.page;
        EXPECT_EQ(pParamMenu->IsEnabled(ID_MENU_DOWNLOADALLTOLIBRARY), c.library) << "page " << c.page;
        EXPECT_TRUE(pui->m_ButtonCheckAll->IsEnabled());
        EXPECT_FALSE(pui->m_ButtonCancel->IsEnabled());
    }
    // After disconnecting, moving from page 0 to page 3 enables the library buttons again but not
    // the transfers.
    vt7q_connected = false;
    pui->m_Notebook->SetSelection(0);
    pui->ManageButtons();
    pui->m_Notebook->SetSelection(3);
    pui->ManageButtons();
    EXPECT_TRUE(pui->m_ButtonLoadAllFromLib->IsEnabled()) << "leaving Preferences enables the library buttons";
    EXPECT_FALSE(pui->m_ButtonUploadCurrent->IsEnabled()) << "but not the transfers while not connected";
    FilePath.clear();
    // With defaults loaded and no library path, a library refresh enables Save All but not Load
    // All.
    default_lib_loaded = true;

    pui->DisableLibraryButtons();
    pui->EnableLibraryButtons();
    EXPECT_TRUE(pui->m_ButtonSaveAllToLib->IsEnabled()) << "defaults loaded: Save All only";
    EXPECT_FALSE(pui->m_ButtonLoadAllFromLib->IsEnabled());
    default_lib_loaded = false;
}

}  // namespace
