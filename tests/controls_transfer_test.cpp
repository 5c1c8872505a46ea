// Uploads and downloads of the selected controls and of all controls, against the
// simulated device, through the panel's buttons and the Control menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "controls_support.h"
#include "cross_functions.h"
#include "gui_test_support.h"
#include "hex.h"
#include "vt7q_config_ui.h"
#include "vt7q_ids.h"

using controls_test::All;
using controls_test::betweenPolls;
using controls_test::Bytes;
using controls_test::ClearModel;
using controls_test::Controls;
using controls_test::Distinct;
using controls_test::FillDevice;
using controls_test::FillModel;
using controls_test::ModelName;
using controls_test::Name16;
using controls_test::PressButton;
using controls_test::Select;
using controls_test::SetRange;
using simdev::Fault;
using simdev::Match;

namespace {

// The receive loop's own pause between polls, before the fixture puts the test's seam in.
void (*const kRealPollPause)() = TransferPollPause;

// The slot of the last control message the device got, -1 when none.
int LastSlot(const std::vector<pm_stub::Bytes>& received)
{
    // Walks the log from the newest message back, so the first match is the last control message.
    // Messages of ten bytes or fewer are passed over, which also keeps the reads of bytes 6 and 8
    // inside the buffer.
    for (auto it = received.rbegin(); it != received.rend(); ++it)
        if (it->size() > 9 && ((*it)[6] & 0x03) != simdev::kKindCommon) return (*it)[8];
    // -1 means no control message went out at all, which the fault test expects when the ports
    // never opened or the first write failed.
    return -1;
}

// Slot 9 is current inside a three-slot selection. The upload must walk the selection, bring back
// records and names, and leave slot 9 current with the selection intact.
TEST_F(Controls, UploadOfThreeKnobsReplacesThemAndRestoresTheCurrentControl)
{
    // The device gets salt-5 records and 'd' names, unlike anything the model holds, so a slot the
    // upload skipped would show in the comparisons below.
    for (int s : {8, 9, 10}) {
        device.Record(0, s) = Distinct(0, s, 5);
        device.SetLcdName(0, s, Name16(0, s, 'd'));
    }
    Select({8, 9, 10}, 9);
    std::vector<std::string> seen;  // CONTROL label and gauge while each request waits
    size_t heard = 0;
    // Runs on every poll but records only when the device log has grown, so each entry stands for
    // one message while its reply is awaited. Six messages give six entries.
    betweenPolls = [&] {
        if (device.Received().size() == heard) return;
        heard = device.Received().size();
        seen.push_back(std::string(pui->m_TextControl->GetLabel().utf8_str()) + "@" +
                       std::to_string(pui->m_Gauge->GetValue()) + "/" + std::to_string(pui->m_Gauge->GetRange()));
    };
    PressButton(ID_BUTTON_UPLOADCURRENTFROM7Q);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Midi request 8/0", "Lcd request 8/0", "Midi request 9/0",
                                                  "Lcd request 9/0", "Midi request 10/0", "Lcd request 10/0"}))
        << device.Dump();
    // Each slot shows twice, once for its record request and once for its name request. The gauge
    // value is the slot's position in the selection (0, 1, 2) against a range of 3, so slot 10
    // reads "10@2/3".
    EXPECT_EQ(seen, (std::vector<std::string>{"8@0/3", "8@0/3", "9@1/3", "9@1/3", "10@2/3", "10@2/3"}));
    for (int s : {8, 9, 10}) {
        EXPECT_EQ(Bytes(mycontrol[0][s]), Bytes(device.Record(0, s))) << "slot " << s;
        EXPECT_EQ(ModelName(0, s), Name16(0, s, 'd')) << "slot " << s;
    }
    // The upload changed the editor's set, so the library is flagged for saving.
    EXPECT_TRUE(need_to_save_lib);
    EXPECT_EQ(ControlIndex, 9);
    EXPECT_EQ(all_selected_ctrl.size(), 3u);
    EXPECT_EQ(pui->m_TextControl->GetLabel(), "*") << "the panel shows the selection again";
    ExpectIdle();
}

// Each case gives a selection order, a current group and the exact messages the device must get,
// and checks records, names and the current group and control afterwards.
TEST_F(Controls, SelectionsTravelInOrderWithTransportInGroupZero)
{
    const struct {
        int menu;
        std::vector<int> slots;
        int group;
        std::vector<std::string> heard;
        const char* why;
    } cases[] = {
        {ID_MENU_DOWNLOADCURRENTTO7Q, {2, 8, 60}, 3,
         {"Midi write 2/0", "Midi write 8/3", "Lcd write 8/3", "Midi write 60/3", "Lcd write 60/3"},
         "a transport button while group 3 is current: group 0, no LCD name"},
        {ID_MENU_UPLOADCURRENTFROM7Q, {60, 0, 8}, 5,
         {"Midi request 60/5", "Lcd request 60/5", "Midi request 0/0", "Midi request 8/5", "Lcd request 8/5"},
         "selection order, not slot order"},
        {ID_MENU_DOWNLOADCURRENTTO7Q, {4}, 0, {"Midi write 4/0"}, "one transport button"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case starts from fresh model (salt 2) and device (salt 7) sets, so one case's
        // transfer cannot leak into the next.
        FillModel(2);
        FillDevice(device, 7);
        device.ClearLog();
        CurrentGroup = c.group;
        m_pGroupCombo->SetSelection(c.group);
        all_selected_ctrl.Clear();
        for (int s : c.slots) all_selected_ctrl.Add(s);
        // The current control is put last in the selection list.
        ControlIndex = c.slots.back();
        vt7q_test::SendMenu(c.menu);
        EXPECT_EQ(Heard(), c.heard) << device.Dump();
        const bool upload = c.menu == ID_MENU_UPLOADCURRENTFROM7Q;
        for (int s : c.slots) {
            // A transport slot (below NB_TRANSPORT) lives in group 0 on the device whatever group
            // is current, so slot 2 with group 3 current is written as "Midi write 2/0".
            const int g = s < NB_TRANSPORT ? 0 : c.group;
            // GetParamsPtr is read with the current group even for a transport slot, so this
            // checks that it yields the record that travelled to or from group 0.
            EXPECT_EQ(Bytes(*GetParamsPtr(c.group, s)), Bytes(device.Record(g, s))) << "slot " << s;
            // Transport slots carry no LCD name, so only the others are compared by name.
            if (s >= NB_TRANSPORT) {
                EXPECT_EQ(ModelName(g, s), upload ? Name16(g, s, 'd') : Name16(g, s)) << "slot " << s;
            }
        }
        // Slot 9 is never selected. After FillModel(2) it must still hold Distinct(group, 9, 2),
        // which shows that only selected slots are touched.
        EXPECT_EQ(Bytes(mycontrol[c.group][9]), Bytes(Distinct(c.group, 9, 2))) << "an unselected slot untouched";
        EXPECT_EQ(CurrentGroup, c.group);
        EXPECT_EQ(m_pGroupCombo->GetSelection(), c.group);
        EXPECT_EQ(ControlIndex, c.slots.back());
        ExpectIdle();
    }
}

TEST_F(Controls, OptionsDecideWhatTravelsPerControl)
{
    GroupRangeWarning = false;
    // Slot 8 defined and named, 9 undefined and named, 10 defined and unnamed, on both
    // sides. `badTen`: slot 10's record fails the check (min above max).
    const char* const tenFails = "Group 0 - Control 10\nControl Min value is higher than control Max value";
    // Each row gives the button, the three option boxes, whether slot 10 is spoiled, and the exact
    // messages the device must get.
    const struct {
        int button;
        bool ignoreMidi, ignoreLcd, progUndef;
        bool badTen;
        std::vector<std::string> heard;
        const char* why;
    } cases[] = {
        {ID_BUTTON_DOWNLOADCURRENTTO7Q, false, false, false, false,
         {"Midi write 8/0", "Lcd write 8/0", "Midi write 10/0"}, "undefined: nothing of it; unnamed: no name"},
        {ID_BUTTON_DOWNLOADCURRENTTO7Q, false, false, true, false,
         {"Midi write 8/0", "Lcd write 8/0", "Midi write 9/0", "Lcd write 9/0", "Midi write 10/0", "Lcd write 10/0"},
         "forced: the undefined record (a silent check code) and the empty name go as well"},
        {ID_BUTTON_DOWNLOADCURRENTTO7Q, true, false, false, false, {"Lcd write 8/0", "Lcd write 9/0"},
         "no assignments: the names alone, the undefined control's too"},
        {ID_BUTTON_DOWNLOADCURRENTTO7Q, false, true, false, false, {"Midi write 8/0", "Midi write 10/0"},
         "no names: the defined assignments alone"},
        {ID_BUTTON_DOWNLOADCURRENTTO7Q, true, true, true, false, {}, "both ignored: nothing is sent"},
        {ID_BUTTON_DOWNLOADCURRENTTO7Q, true, true, true, true, {},
         "both ignored: nothing is sent, but the checks still run"},
        {ID_BUTTON_DOWNLOADCURRENTTO7Q, true, false, false, true, {"Lcd write 8/0", "Lcd write 9/0"},
         "no assignments: the ignored record still stops its control, name and all"},
        {ID_BUTTON_DOWNLOADCURRENTTO7Q, false, false, true, true,
         {"Midi write 8/0", "Lcd write 8/0", "Midi write 9/0", "Lcd write 9/0"},
         "forced: the check still stops a failing control"},
        {ID_BUTTON_UPLOADCURRENTFROM7Q, true, false, false, false,
         {"Lcd request 8/0", "Lcd request 9/0", "Lcd request 10/0"}, "upload without assignments"},
        {ID_BUTTON_UPLOADCURRENTFROM7Q, false, true, false, false,
         {"Midi request 8/0", "Midi request 9/0", "Midi request 10/0"}, "upload without names"},
        {ID_BUTTON_UPLOADCURRENTFROM7Q, false, false, false, false,
         {"Midi request 8/0", "Lcd request 8/0", "Midi request 9/0", "Lcd request 9/0", "Midi request 10/0",
          "Lcd request 10/0"},
         "upload: undefined and unnamed controls are asked for all the same"},
        {ID_BUTTON_UPLOADCURRENTFROM7Q, false, false, true, false,
         {"Midi request 8/0", "Lcd request 8/0", "Midi request 9/0", "Lcd request 9/0", "Midi request 10/0",
          "Lcd request 10/0"},
         "forcing changes nothing on an upload"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const bool upload = c.button == ID_BUTTON_UPLOADCURRENTFROM7Q;
        // The model is cleared first, so only slots 8 and 10 hold records and only 8 and 9 hold
        // names. That leaves slot 9 undefined (all zero) and slot 10 unnamed.
        ClearModel();
        mycontrol[0][8] = Distinct(0, 8);
        mycontrol[0][10] = Distinct(0, 10);
        // Min 120 above max 10 makes slot 10 fail the parameter check with the box text in
        // `tenFails`.
        if (c.badTen) {
            mycontrol[0][10].min_value = 120;
            mycontrol[0][10].max_value = 10;
        }
        mylcdstring[0][8] = "eight";
        mylcdstring[0][9] = "nine";
        // The device's three slots are zeroed before slots 8 and 10 get salt-9 records, so slot 9
        // is undefined on the device too.
        for (int s : {8, 9, 10}) device.Record(0, s) = All_Params{};
        device.Record(0, 8) = Distinct(0, 8, 9);
        device.Record(0, 10) = Distinct(0, 10, 9);
        device.SetLcdName(0, 8, "dev eight");
        device.SetLcdName(0, 9, "dev nine");
        // An empty name on slot 10 matches the model's unnamed slot 10.
        device.SetLcdName(0, 10, "");
        device.ClearLog();
        pui->m_CheckIgnoreMidi->SetValue(c.ignoreMidi);
        pui->m_CheckIgnoreLcd->SetValue(c.ignoreLcd);
        pui->m_CheckProgUndef->SetValue(c.progUndef);
        Select({8, 9, 10}, 8);
        // Snapshots of the model before the press, compared afterwards with anything the transfer
        // was not meant to change.
        All_Params before[3];
        std::string names[3];
        for (int s : {8, 9, 10}) {
            before[s - 8] = mycontrol[0][s];
            names[s - 8] = ModelName(0, s);
        }
        if (c.badTen) {
            // With a failing slot 10 the press must raise exactly this box; wxTEST_DIALOG fails
            // the test if another box or none appears.
            wxTEST_DIALOG(PressButton(c.button), ExpectBox("Parameter check", tenFails));
        } else {
            PressButton(c.button);
        }
        EXPECT_EQ(Heard(), c.heard) << device.Dump();
        // When the undefined slot 9 is forced out, its record write is the third message (after
        // slot 8's record and name) and must be 34 bytes long.
        if (!upload && c.progUndef && !c.ignoreMidi) {
            EXPECT_EQ(device.Received()[2].size(), 34u) << "an undefined record: string length 0";
        }
        // A forced empty name on slot 10 reaches the device as sixteen spaces, but only when slot
        // 10 passed the check.
        if (!upload && c.progUndef && !c.ignoreLcd && !c.badTen) {
            EXPECT_EQ(device.LcdName(0, 10), std::string(16, ' ')) << "an empty name as 16 spaces";
        }
        for (int s : {8, 9, 10}) {
            // The model changes only on an upload, and then only in the part not ignored: records
            // when assignments count, names when names count. Everything else must equal the
            // snapshot.
            const bool records = upload && !c.ignoreMidi, lcd = upload && !c.ignoreLcd;
            EXPECT_EQ(Bytes(mycontrol[0][s]), Bytes(records ? device.Record(0, s) : before[s - 8])) << "slot " << s;
            EXPECT_EQ(ModelName(0, s), lcd ? device.LcdName(0, s) : names[s - 8]) << "slot " << s;
        }
        // Every row ends with the selection of three and slot 8 current, whatever was sent or
        // stopped.
        EXPECT_EQ(all_selected_ctrl.size(), 3u);
        EXPECT_EQ(ControlIndex, 8);
        ExpectIdle();
    }
}

TEST_F(Controls, AllCoversTheGroupRange)
{
    GroupRangeWarning = false;
    // For the full range 0-20, 5 transport records plus 62 per group over 21 groups gives 1307
    // record messages and 1302 names. The gauge range is 20 * 62 + 67, also 1307. A range above
    // group 0 sends no transport slots, yet the range still counts them: groups 2-3 send 124
    // messages against a range of 129.
    const struct {
        int button;
        int start, end;
        size_t midi, lcd;
        int range;
        bool portsOpened;
        const char* why;
    } cases[] = {
        {ID_BUTTON_DOWNLOADALLTO7Q, 0, 20, 5 + 21 * 62, 21 * 62, 20 * 62 + 67, true, "everything: 1307 controls"},
        {ID_BUTTON_UPLOADALLFROM7Q, 2, 3, 124, 124, 129, true, "no transport buttons after group 0"},
        {ID_BUTTON_DOWNLOADALLTO7Q, 0, 0, 67, 62, 67, true, "group 0 with the transport buttons"},
        {ID_BUTTON_UPLOADALLFROM7Q, 20, 20, 62, 62, 67, true, "the last group"},
        {ID_BUTTON_DOWNLOADALLTO7Q, 5, 2, 0, 0, 5, false, "start above end: nothing, no port opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        FillModel();
        device.ClearLog();
        SetRange(c.start, c.end);
        // A current group and control away from any range, to check that "All" gives them back
        // unchanged.
        CurrentGroup = 7;
        ControlIndex = 12;
        int maxValue = 0;
        int range = -1;
        // Keeps the highest gauge value and the last range seen during the waits.
        betweenPolls = [&] {
            maxValue = std::max(maxValue, pui->m_Gauge->GetValue());
            range = pui->m_Gauge->GetRange();
        };
        pm_stub::ClearTrace();
        All(c.button);
        size_t midi = 0, lcd = 0;
        // Messages whose text starts with "Midi" count as records, and all others as names.
        for (const std::string& h : Heard()) (h.rfind("Midi", 0) == 0 ? midi : lcd)++;
        EXPECT_EQ(midi, c.midi);
        EXPECT_EQ(lcd, c.lcd);
        if (c.portsOpened) {
            EXPECT_EQ(range, c.range);
            // The gauge starts at 0, so after N record messages its highest value is N - 1. Group
            // 0's 67 controls give 66.
            EXPECT_EQ(maxValue, int(c.midi) - 1) << "the gauge counts the controls";
        }
        // Whether Pm_Open was called at all. A start above the end must end the command before any
        // port is opened.
        const bool opened = !vt7q_test::TracedCalls({"Pm_Open"}).empty();
        EXPECT_EQ(opened, c.portsOpened);
        EXPECT_EQ(CurrentGroup, 7);
        EXPECT_EQ(ControlIndex, 12);
        EXPECT_EQ(pui->m_TextGroup->GetLabel(), "7");
        ExpectIdle();
        // The lambda refers to this iteration's locals by reference, so it is cleared before they
        // go out of scope.
        betweenPolls = nullptr;
    }
}

// Downloads the whole set, wipes the model, uploads it again and expects every record and name
// back.
TEST_F(Controls, RoundTripGivesTheSetBack)
{
    GroupRangeWarning = false;
    FillModel(3);
    // One name shorter than 16 characters, to show that it comes back padded with spaces.
    mylcdstring[4][20] = "Short";
    All_Params records[NB_GROUPS][NB_CONTROLS];
    // Byte copies of the records and transport slots, taken before the transfers, serve as the
    // reference.
    std::memcpy(records, mycontrol, sizeof records);
    All_Params transport[NB_TRANSPORT];
    std::memcpy(transport, mytransport, sizeof transport);

    All(ID_BUTTON_DOWNLOADALLTO7Q);
    ClearModel();
    All(ID_BUTTON_UPLOADALLFROM7Q);

    int differ = 0;
    for (int g = 0; g < NB_GROUPS; ++g)
        for (int s = NB_TRANSPORT; s < NB_CONTROLS; ++s) {
            // differ counts every mismatch but only the first three are reported in detail, so a
            // broken round trip does not flood the output. The final EXPECT shows the total.
            if (Bytes(mycontrol[g][s]) != Bytes(records[g][s]) && differ++ < 3)
                ADD_FAILURE() << "record " << g << "/" << s << ": " << Bytes(mycontrol[g][s]);
            // Every other name comes back as Name16 with the default 'n' tag, since FillModel set
            // it and the device received it.
            const std::string name = g == 4 && s == 20 ? "Short           " : Name16(g, s);
            if (ModelName(g, s) != name && differ++ < 3) ADD_FAILURE() << "name " << g << "/" << s << ": " << ModelName(g, s);
        }
    // Transport slots have no names and are compared on their records only.
    for (int s = 0; s < NB_TRANSPORT; ++s) EXPECT_EQ(Bytes(mytransport[s]), Bytes(transport[s])) << "slot " << s;
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(ModelName(4, 20), "Short           ") << "a short name comes back padded";
    ExpectIdle();
}

// Runs "All" over group 1 alone with one fault placed on slot 30, for downloads and uploads. Each
// row checks the box, where the command stopped, and that nothing past that point changed.
TEST_F(Controls, FaultsMidAllEndCleanly)
{
    GroupRangeWarning = false;
    SetRange(1, 1);
    const int at = 30;  // the faulty control, group 1
    // The fault applies to slot 30 of group 1 only.
    const Match there = Match::Slot(at, 1);
    const char* const midiError = "VT7Q MIDI Error";
    const char* const noAnswer = "No answer received";
    const char* const missing = "Missing or Uncomplete Sysex Answer\nEmpty input buffer";
    struct Case {
        const char* why;
        std::function<void(simdev::SimDevice&, const simdev::Ports&)> arrange;
        const char* caption;  // nullptr: no box
        const char* text;
        bool stops;    // at the faulty control (at the first one for the port faults)
        bool atStart;  // nothing transferred at all
    };
    // Builds an arrange step that places fault f, with argument arg, on slot 30 of group 1.
    auto fault = [&](Fault f, int arg = 0) {
        return [=](simdev::SimDevice& d, const simdev::Ports&) { d.AddFault(f, there, arg, 1); };
    };
    // Rows marked `stops` must end at slot 30 with the named box. The others must go on to the
    // last slot, some after reporting a box.
    const Case both[] = {
        {"silent", fault(Fault::Silent), midiError, noAnswer, true, false},
        {"later than the time-out", fault(Fault::Delay, 1500), midiError, noAnswer, true, false},
        {"late but in time", fault(Fault::Delay, 300), nullptr, "", false, false},
        {"cut before the F7", fault(Fault::Truncate), midiError, noAnswer, true, false},
        {"bad checksum", fault(Fault::BadChecksum), midiError, noAnswer, true, false},
        {"another slot", fault(Fault::OtherIndex), midiError, noAnswer, true, false},
        {"another group", fault(Fault::OtherGroup), midiError, noAnswer, true, false},
        {"another maker's SysEx first", fault(Fault::ForeignSysex, 2), nullptr, "", false, false},
        {"Note On first", fault(Fault::ChannelFirst, 2), nullptr, "", false, false},
        {"real-time bytes inside", fault(Fault::Realtime, 3), nullptr, "", false, false},
        {"an over-long SysEx first", fault(Fault::OverLong), nullptr, "", false, false},
        {"a poll whose data never comes: reported, the command goes on", fault(Fault::Phantom, 1), midiError,
         missing, false, false},
        {"a failed write", fault(Fault::WriteError), "MIDI Error... !", "", true, false},
        {"ports that do not open", [](simdev::SimDevice& d, const simdev::Ports&) { d.FailOpen(pmHostError); },
         "MIDI Error... !", "", true, true},
        {"the first write fails",
         [](simdev::SimDevice&, const simdev::Ports& p) { pm_stub::FailWrites(p.out, pmHostError, 1); },
         "MIDI Error... !", "", true, true},
        {"traffic waiting at open",
         [](simdev::SimDevice& d, const simdev::Ports&) { d.PendingAtOpen({0xF8, 0x90, 0x3C, 0x40, 0xF0, 0x01}); },
         nullptr, "", false, false},
    };
    // Every case in `both` runs once as a download and once as an upload; three more rows hold for
    // one direction only.
    std::vector<std::pair<Case, bool>> rows;  // bool: upload
    for (const Case& c : both) rows.push_back({c, false});
    for (const Case& c : both) rows.push_back({c, true});
    rows.push_back({{"a refused acknowledge: reported, the command goes on", fault(Fault::RefuseAck), midiError,
                     "Bad Acknoledge received", false, false},
                    false});
    rows.push_back({{"a bad nibble in the data", fault(Fault::BadNibble), midiError, noAnswer, true, false}, true});
    // With the Echo reply form and a refused acknowledge, the upload must still accept the data
    // reply and go on with no box.
    rows.push_back({{"a refused acknowledge on an upload: a data reply's acknowledge bit is not looked at",
                     [&](simdev::SimDevice& d, const simdev::Ports&) {
                         d.SetDataReplyForm(simdev::DataReplyForm::Echo);  // 0x63: the bit cleared
                         d.AddFault(Fault::RefuseAck, there, 0, 1);
                     },
                     nullptr, "", false, false},
                    true});
    for (const auto& [c, upload] : rows) {
        SCOPED_TRACE(std::string(c.why) + (upload ? " (upload)" : " (download)"));
        // Each row resets faults, the reply form, the open result and the log, and refills both
        // sides, so a fault from one row cannot carry into the next.
        device.ClearFaults();
        device.SetDataReplyForm(simdev::DataReplyForm::Plain);
        device.FailOpen(pmNoError);
        device.ClearLog();
        FillDevice(device, 1);
        // An upload starts from an empty model, so any slot the upload did not reach can be told
        // apart from device data.
        if (upload) ClearModel();
        else FillModel(4);
        c.arrange(device, ports);
        All(upload ? ID_BUTTON_UPLOADALLFROM7Q : ID_BUTTON_DOWNLOADALLTO7Q, c.caption, c.text);
        ExpectIdle();
        const int last = LastSlot(device.Received());
        // A silent device leaves slot 30's message last, a late-but-in-time reply leaves slot
        // NB_CONTROLS - 1 last, and ports that never open give -1.
        EXPECT_EQ(last, c.atStart ? -1 : c.stops ? at : NB_CONTROLS - 1);
        // The receiving side past the stop point holds what it held.
        // An upload keeps nothing of the faulty reply either.
        const int from = c.atStart ? NB_TRANSPORT : c.stops ? at + (upload ? 0 : 1) : NB_CONTROLS;
        for (int s = from; s < NB_CONTROLS; ++s) {
            if (upload) {
                // ASSERT ends the row at the first changed slot instead of reporting every later
                // one.
                ASSERT_EQ(Bytes(mycontrol[1][s]), Bytes(All_Params{})) << "slot " << s;
                ASSERT_TRUE(mylcdstring[1][s].empty()) << "slot " << s;
            } else {
                ASSERT_EQ(Bytes(device.Record(1, s)), Bytes(Distinct(1, s, 1))) << "slot " << s;
            }
        }
        if (!c.stops) {
            const int s = NB_CONTROLS - 1;
            // When the command went on, the last slot holds the other side's data: the device's
            // salt 1 on an upload, the model's salt 4 on a download.
            EXPECT_EQ(Bytes(upload ? mycontrol[1][s] : device.Record(1, s)), Bytes(upload ? Distinct(1, s, 1) : Distinct(1, s, 4)));
        }
        // Write failures a row set on the output port are cleared before the next row.
        pm_stub::FailWrites(ports.out, pmNoError, 0);
    }
}

// Two ways slot 30 of group 1 is refused during a full download. In both, the last messages are
// slot 29's record and name, and nothing of slot 30 or later follows.
TEST_F(Controls, ARefusalStopsTheDownload)
{
    GroupRangeWarning = false;
    SetRange(1, 1);
    const struct {
        std::function<void()> arrange;
        const char* caption;
        const char* text;
        std::vector<std::string> lastHeard;
        const char* why;
    } cases[] = {
        {[] {
             // A 22-byte string length with no delay. As the row says, the check passes it as a
             // warning and the error box comes from building the message.
             mycontrol[1][30].midi_string_length = 22;
             mycontrol[1][30].set_midi_delay(0);
         },
         "VT7Q MIDI Error", "Invalid request", {"Midi write 29/1", "Lcd write 29/1"},
         "a string longer than 21 bytes passes the check as a warning; the builder refuses it"},
        {[] { mylcdstring[1][30] = wxString::FromUTF8("caf\xC3\xA9"); }, "Parameter check",
         "Group 1 - Control 30\nLCD string contains un-allowed (non ascii) caracter(s)",
         {"Midi write 29/1", "Lcd write 29/1"}, "a name the device cannot show: the check stops before the control"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        FillModel();
        FillDevice(device, 1);
        device.ClearLog();
        c.arrange();
        All(ID_BUTTON_DOWNLOADALLTO7Q, c.caption, c.text);
        const std::vector<std::string> heard = Heard();
        ASSERT_GE(heard.size(), 2u);
        // Only the last two messages are compared, which is enough to show where the transfer
        // stopped.
        EXPECT_EQ(std::vector<std::string>(heard.end() - 2, heard.end()), c.lastHeard) << "and nothing after";
        ExpectIdle();
    }
}

// A control the check refuses (5 or more): before a download nothing of it is sent,
// after an upload the received data stays; either way the command stops there with
// the check's box, and gives back the selection it started with.
TEST_F(Controls, ACheckFailureStopsTheCommandAndGivesTheSelectionBack)
{
    GroupRangeWarning = false;
    using Spoil = std::function<void(All_Params&, std::string&)>;
    // Each Spoil breaks the record or the name of one control in a way the check reports.
    const Spoil noString = [](All_Params& p, std::string&) {
        p.midi_string_length = 0;
        std::memset(p.midi_string, 0, sizeof p.midi_string);
    };
    const Spoil minAboveMax = [](All_Params& p, std::string&) {
        p.min_value = 120;
        p.max_value = 10;
    };
    // 0x80 is one past the 0-127 range named in the box.
    const Spoil minOutOfRange = [](All_Params& p, std::string&) { p.min_value = 0x80; };
    // A 12-byte string with no delay, which the check reports only as a warning (code 3 in the
    // rows), so the command goes on.
    const Spoil longString = [](All_Params& p, std::string&) {
        p.midi_string_length = 12;
        p.set_midi_delay(0);
    };
    // A control character inside the name, which the check refuses as non-ASCII.
    const Spoil controlChar = [](All_Params&, std::string& name) { name = "Bad\x01name"; };
    const struct {
        const char* why;
        bool upload, all;  // all: the group range 3-5 (0-0 for a transport slot); else slots 8, 30, 40 of group 4
        int group, slot;   // the spoiled control
        Spoil spoil;
        const char* text;  // the check's box; nullptr: none, the command goes on
        const char* last;  // the last message the device got
    } rows[] = {
        {"download All, code 8 in the middle group: its header, nothing after", false, true, 4, 30, noString,
         "Group 4 - Control 30\nMIDI string lenght is out of range (1-21)", "Lcd write 29/4"},
        {"download All, a transport button: group 0, nothing of it sent", false, true, 0, 2, minAboveMax,
         "Group 0 - Control 2\nControl Min value is higher than control Max value", "Midi write 1/0"},
        {"download All, code 3 is a warning: no box, sent, the command goes on", false, true, 4, 30, longString,
         nullptr, "Lcd write 66/5"},
        {"download selected, code 5, the lowest that stops", false, false, 4, 30, minOutOfRange,
         "Group 4 - Control 30\nControl Min value is out of range (0-127)", "Lcd write 8/4"},
        {"upload All, the received record fails: its box, kept, nothing asked after", true, true, 4, 30, minAboveMax,
         "Group 4 - Control 30\nControl Min value is higher than control Max value", "Lcd request 30/4"},
        {"upload All, a transport button: one box, not two", true, true, 0, 2, noString,
         "Group 0 - Control 2\nMIDI string lenght is out of range (1-21)", "Midi request 2/0"},
        {"upload All, code 3 is a warning: no box, the command goes on", true, true, 4, 30, longString, nullptr,
         "Lcd request 66/5"},
        {"upload selected, code 5 stops", true, false, 4, 30, minOutOfRange,
         "Group 4 - Control 30\nControl Min value is out of range (0-127)", "Lcd request 30/4"},
        {"upload selected, a received name the device should not hold", true, false, 4, 30, controlChar,
         "Group 4 - Control 30\nLCD string contains un-allowed (non ascii) caracter(s)", "Lcd request 30/4"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        FillModel(4);
        FillDevice(device, 1);
        if (r.upload) ClearModel();
        // The control is spoiled on the sending side: the device's record for an upload, the
        // model's for a download.
        All_Params& spoiled = r.upload ? device.Record(r.group, r.slot) : *GetParamsPtr(r.group, r.slot);
        // Transport slots have no name, so their spoil works on an empty string that is then
        // dropped.
        std::string name = r.slot < NB_TRANSPORT ? "" : r.upload ? device.LcdName(r.group, r.slot) : ModelName(r.group, r.slot);
        r.spoil(spoiled, name);
        if (r.slot >= NB_TRANSPORT) {
            if (r.upload) device.SetLcdName(r.group, r.slot, name);
            else mylcdstring[r.group][r.slot] = wxString::FromUTF8(name);
        }
        // A copy of the spoiled record, to compare with what the receiving side ends up holding.
        const All_Params sent = spoiled;
        device.ClearLog();
        // Group 7 lies outside the range 3-5 used for "All", so a command that left another group
        // current would be seen. The selected-controls rows work in group 4 itself.
        const int group = r.all ? 7 : 4;
        wxArrayInt selection;
        for (int s : r.all ? std::vector<int>{8, 12} : std::vector<int>{8, 30, 40}) selection.Add(s);
        CurrentGroup = group;
        m_pGroupCombo->SetSelection(group);
        all_selected_ctrl = selection;
        // As the refresh keeps it: the current control last in the list.
        ControlIndex = selection.Last();
        // A spoiled transport slot gives a range of 0-0. Every other row uses 3-5, putting group 4
        // in the middle.
        const int start = r.slot < NB_TRANSPORT ? 0 : 3, end = r.slot < NB_TRANSPORT ? 0 : 5;
        SetRange(start, end);

        const int button = r.all ? (r.upload ? ID_BUTTON_UPLOADALLFROM7Q : ID_BUTTON_DOWNLOADALLTO7Q)
                                 : (r.upload ? ID_BUTTON_UPLOADCURRENTFROM7Q : ID_BUTTON_DOWNLOADCURRENTTO7Q);
        // "All" answers the proposal with No and expects the check's box only when the row gives a
        // text.
        if (r.all) {
            All(button, r.text ? "Parameter check" : nullptr, r.text ? r.text : "");
        } else if (r.text) {
            wxTEST_DIALOG(PressButton(button), ExpectBox("Parameter check", r.text));
        } else {
            PressButton(button);
        }

        const std::vector<std::string> heard = Heard();
        ASSERT_FALSE(heard.empty()) << device.Dump();
        EXPECT_EQ(heard.back(), r.last) << device.Dump();
        // The spoiled control and those after it on the receiving side.
        std::vector<std::pair<int, int>> later;
        // For the selected rows the controls after the spoiled one are just slot 40 of group 4.
        // For "All" they are every later slot of the spoiled group and every slot from
        // NB_TRANSPORT on in the groups after it, up to the range end.
        if (!r.all) {
            later = {{4, 30}, {4, 40}};
        } else if (r.slot < NB_TRANSPORT) {
            // For a transport slot only group 0 is in range, so the list runs from the spoiled
            // slot to the end of group 0.
            for (int s = r.slot; s < NB_CONTROLS; ++s) later.push_back({0, s});
        } else {
            for (int g = r.group; g <= end; ++g)
                for (int s = g == r.group ? r.slot : NB_TRANSPORT; s < NB_CONTROLS; ++s) later.push_back({g, s});
        }
        for (size_t i = 0; i < later.size(); ++i) {
            const auto [g, s] = later[i];
            const All_Params* model = GetParamsPtr(g, s);
            if (i == 0) {
                // An upload keeps what it received; a download sent it only when the command went on.
                if (r.upload) {
                    EXPECT_EQ(Bytes(*model), Bytes(sent)) << "the received record stays";
                    if (s >= NB_TRANSPORT) {
                        EXPECT_EQ(ModelName(g, s), device.LcdName(g, s));
                    }
                } else {
                    // A download that stopped left the device's salt-1 record. One that went on
                    // sent the spoiled copy, since a warning does not stop it.
                    EXPECT_EQ(Bytes(device.Record(g, s)), Bytes(r.text ? Distinct(g, s, 1) : sent));
                }
                continue;
            }
            // Without a box the command went on, so the later controls changed as in a normal
            // transfer and are not checked.
            if (!r.text) break;  // the command went on: the rest travelled
            if (r.upload) {
                ASSERT_EQ(Bytes(*model), Bytes(All_Params{})) << g << "/" << s;
                ASSERT_TRUE(s < NB_TRANSPORT || mylcdstring[g][s].empty()) << g << "/" << s;
            } else {
                ASSERT_EQ(Bytes(device.Record(g, s)), Bytes(Distinct(g, s, 1))) << g << "/" << s;
            }
        }
        // Whatever happened, the selection comes back in its order, and the current control and
        // group are those the command started with.
        EXPECT_EQ(std::vector<int>(all_selected_ctrl.begin(), all_selected_ctrl.end()),
                  std::vector<int>(selection.begin(), selection.end()));
        EXPECT_EQ(ControlIndex, selection.Last());
        EXPECT_EQ(CurrentGroup, group);
        EXPECT_EQ(m_pGroupCombo->GetSelection(), group);
        EXPECT_EQ(pui->m_TextGroup->GetLabel(), wxString::Format("%d", group));
        ExpectIdle();
    }
}

// The LCD exchange of a control fails after its assignment went through: a download
// reports it (and goes on after a refusal, stops after a time-out), an upload keeps the
// name it had. A Cancel during that step ends the command without a check or a box.
TEST_F(Controls, FaultsOnTheLcdStepOfAControl)
{
    GroupRangeWarning = false;
    const char* const midiError = "VT7Q MIDI Error";
    const char* const noAnswer = "No answer received";
    const std::vector<std::string> both = {"Midi write 8/2", "Lcd write 8/2", "Midi write 9/2", "Lcd write 9/2"};
    const std::vector<std::string> first = {"Midi write 8/2", "Lcd write 8/2"};
    const std::vector<std::string> asked = {"Midi request 8/2", "Lcd request 8/2"};
    // Each row gives the direction, the fault on slot 8's LCD exchange in group 2, whether the
    // real poll pause is used, the box, the messages, and whether slot 8's name still arrived.
    const struct {
        const char* why;
        bool upload;
        std::function<void(simdev::SimDevice&)> arrange;
        bool realPause;       // the receive loop's own 1 ms sleep instead of the test's seam
        const char* caption;  // nullptr: no box
        const char* text;
        std::vector<std::string> heard;
        bool nameTravelled;   // slot 8's name reached the receiving side (a silent device takes it)
    } rows[] = {
        {"a refused name write is reported; the command goes on", false,
         [](simdev::SimDevice& d) { d.AddFault(Fault::RefuseAck, Match::Lcd(8)); }, false, midiError,
         "Bad Acknoledge received", both, false},
        {"a silent device: 1000 polls of 1 ms or more, reported, the command stops", false,
         [](simdev::SimDevice& d) { d.AddFault(Fault::Silent, Match::Lcd(8)); }, true, midiError, noAnswer, first,
         true},
        {"an acknowledge later than the time-out", false,
         [](simdev::SimDevice& d) { d.AddFault(Fault::Delay, Match::Lcd(8), 1500); }, false, midiError, noAnswer,
         first, true},
        {"a failed write of the name", false,
         [](simdev::SimDevice& d) { d.AddFault(Fault::WriteError, Match::Lcd(8)); }, false, "MIDI Error... !", "",
         first, false},
        {"an upload: no name comes", true, [](simdev::SimDevice& d) { d.AddFault(Fault::Silent, Match::Lcd(8)); },
         false, midiError, noAnswer, asked, false},
        {"an upload: a name reply with a bad checksum is refused, the stored name kept", true,
         [](simdev::SimDevice& d) { d.AddFault(Fault::BadChecksum, Match::Lcd(8)); }, false, midiError, noAnswer,
         asked, false},
        {"an upload: a name reply with a bad nibble", true,
         [](simdev::SimDevice& d) { d.AddFault(Fault::BadNibble, Match::Lcd(8)); }, false, midiError, noAnswer,
         asked, false},
        {"an upload cancelled during the name: the invalid record received is not checked", true,
         [](simdev::SimDevice& d) {
             d.Record(2, 8).min_value = 120;
             d.Record(2, 8).max_value = 10;
             d.AddFault(Fault::Delay, Match::Lcd(8), 5000);
             int polls = 0;
             // The lambda holds its own copy of the poll counter (mutable), so it keeps counting
             // after arrange returns. Cancel is pressed on the 20th poll once both of slot 8's
             // requests are out.
             betweenPolls = [&d, polls]() mutable {
                 if (d.Received().size() == 2 && ++polls == 20) PressButton(ID_BUTTON_CANCEL);
             };
         },
         false, nullptr, "", asked, false},
    };
    // The poll pause the fixture put in, saved so a row that switches to the real pause can put it
    // back.
    void (*const seam)() = TransferPollPause;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        FillModel();
        FillDevice(device, 1);
        device.ClearFaults();
        CurrentGroup = 2;
        m_pGroupCombo->SetSelection(2);
        Select({8, 9}, 8);
        r.arrange(device);
        // Taken after arrange, so the upload rows compare with the record as the device holds it,
        // spoiled or not.
        const All_Params deviceRecord = device.Record(2, 8);
        const std::string modelName = ModelName(2, 8), deviceName = device.LcdName(2, 8);
        need_to_save_lib = false;
        device.ClearLog();
        const long polls = pm_stub::Polls(ports.in);
        // Only the silent-device row uses the real 1 ms pause, so only it waits out the time-out
        // in real time.
        if (r.realPause) TransferPollPause = kRealPollPause;
        const auto start = std::chrono::steady_clock::now();
        const int button = r.upload ? ID_BUTTON_UPLOADCURRENTFROM7Q : ID_BUTTON_DOWNLOADCURRENTTO7Q;
        if (r.caption) {
            wxTEST_DIALOG(PressButton(button), ExpectBox(r.caption, r.text));
        } else {
            PressButton(button);
        }
        // Measured around the press, which returns only when the command has ended.
        const auto took = std::chrono::steady_clock::now() - start;
        TransferPollPause = seam;
        betweenPolls = nullptr;
        EXPECT_TRUE(vt7q_test::UnexpectedBoxes().empty()) << vt7q_test::UnexpectedBoxes().front();
        EXPECT_EQ(Heard(), r.heard) << device.Dump();
        if (r.realPause) {
            // At least 1000 polls and at least 1000 ms show that the time-out is counted in polls
            // and that each poll sleeps.
            EXPECT_GE(pm_stub::Polls(ports.in) - polls, 1000) << "the time-out counts 1000 polls";
            EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 1000)
                << "each of them sleeps 1 ms";
        }
        if (r.upload) {
            EXPECT_EQ(Bytes(mycontrol[2][8]), Bytes(deviceRecord)) << "the record had come";
            // An upload whose name step failed keeps the model's own name for slot 8; no upload
            // row has the name arrive.
            EXPECT_EQ(ModelName(2, 8), r.nameTravelled ? deviceName : modelName);
            EXPECT_EQ(Bytes(mycontrol[2][9]), Bytes(Distinct(2, 9))) << "slot 9 not asked for";
        } else {
            EXPECT_EQ(Bytes(device.Record(2, 8)), Bytes(mycontrol[2][8])) << "the record had gone";
            // A download whose name write was refused or failed leaves the device's name. A silent
            // device or a late acknowledge still took the name.
            EXPECT_EQ(device.LcdName(2, 8), r.nameTravelled ? Name16(2, 8) : deviceName);
        }
        // Only an upload marks the library changed, even one that ended with a fault or a Cancel.
        EXPECT_EQ(need_to_save_lib, r.upload);
        EXPECT_EQ(ControlIndex, 8);
        ExpectIdle();
    }
}

// Ports that do not open: the command ends after PortMidi's box, and an upload still
// marks the library changed.
TEST_F(Controls, PortsThatDoNotOpenStillMarkAnUpload)
{
    GroupRangeWarning = false;
    const struct {
        int button;
        bool all, upload;
    } rows[] = {
        {ID_BUTTON_UPLOADCURRENTFROM7Q, false, true},
        {ID_BUTTON_DOWNLOADCURRENTTO7Q, false, false},
        {ID_BUTTON_UPLOADALLFROM7Q, true, true},
        {ID_BUTTON_DOWNLOADALLTO7Q, true, false},
    };
    // The model and the selection are set once; each row then makes the port open fail again
    // before its press.
    FillModel();
    Select({8}, 8);
    for (const auto& r : rows) {
        SCOPED_TRACE((r.upload ? "upload " : "download ") + std::string(r.all ? "all" : "selected"));
        device.FailOpen(pmHostError);
        need_to_save_lib = false;
        if (r.all) {
            All(r.button, "MIDI Error... !");
        } else {
            wxTEST_DIALOG(PressButton(r.button), ExpectBox("MIDI Error... !"));
        }
        // Nothing reached the device because the ports never opened.
        EXPECT_TRUE(device.Received().empty());
        EXPECT_EQ(need_to_save_lib, r.upload);
        ExpectIdle();
    }
    // Normal opening is restored once every row has run.
    device.FailOpen(pmNoError);
}

TEST_F(Controls, CancelInsideTheAssignmentStepSendsNothingMore)
{
    // In both directions slot 8's record exchange is delayed 5 s, and Cancel is pressed on the
    // 20th poll of that wait.
    for (bool upload : {false, true}) {
        SCOPED_TRACE(upload ? "upload" : "download");
        FillModel();
        FillDevice(device, 1);
        const All_Params before = mycontrol[0][8];
        device.ClearFaults();
        device.ClearLog();
        device.AddFault(Fault::Delay, Match::Midi(8), 5000, 1);
        Select({8, 9}, 8);
        int polls = 0;
        betweenPolls = [&] {
            if (++polls == 20) PressButton(ID_BUTTON_CANCEL);
        };
        PressButton(upload ? ID_BUTTON_UPLOADCURRENTFROM7Q : ID_BUTTON_DOWNLOADCURRENTTO7Q);
        betweenPolls = nullptr;
        // Only slot 8's record message went out: no name exchange for slot 8 and nothing of slot
        // 9.
        EXPECT_EQ(Heard(), std::vector<std::string>{upload ? "Midi request 8/0" : "Midi write 8/0"}) << device.Dump();
        // Exactly 20 polls: the wait ends in the same poll in which Cancel was pressed, not at the
        // delayed reply or a time-out.
        EXPECT_EQ(polls, 20) << "the wait ends in the cycle of the press";
        // The upload kept nothing, and the download left the model unchanged.
        EXPECT_EQ(Bytes(mycontrol[0][8]), Bytes(before));
        ExpectIdle();
    }
}

TEST_F(Controls, NoSecondCommandStartsDuringATransfer)
{
    FillModel();
    // A 50 ms delay on slot 8 keeps the transfer waiting long enough for the 10th poll to fire
    // every transfer button and the menu entry.
    device.AddFault(Fault::Delay, Match::Midi(8), 50, 1);
    Select({8}, 8);
    int polls = 0;
    betweenPolls = [&] {
        if (++polls != 10) return;
        for (int id : {ID_BUTTON_DOWNLOADALLTO7Q, ID_BUTTON_UPLOADALLFROM7Q, ID_BUTTON_UPLOADCURRENTFROM7Q,
                       ID_BUTTON_DOWNLOADCURRENTTO7Q})
            PressButton(id);  // no proposal box, no message
        vt7q_test::SendMenu(ID_MENU_DOWNLOADALLTO7Q);
    };
    PressButton(ID_BUTTON_DOWNLOADCURRENTTO7Q);
    // Only the first command's record and name reached the device; none of the presses started
    // another transfer.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Midi write 8/0", "Lcd write 8/0"}));
    ExpectIdle();
}

TEST_F(Controls, ClosingTheWindowDuringAllStopsItThenCloses)
{
    GroupRangeWarning = false;
    FillModel();
    int polls = 0;
    size_t atClose = 0;
    // The window is closed on the 50th poll of a full download.
    betweenPolls = [&] {
        if (++polls != 50) return;
        // The message count at the close; nothing may be added after it.
        atClose = device.Received().size();
        m_pVT7QMainFrame->Close();
    };
    All(ID_BUTTON_DOWNLOADALLTO7Q);
    betweenPolls = nullptr;
    EXPECT_LT(device.Received().size(), 100u) << "the transfer stopped early";
    EXPECT_EQ(device.Received().size(), atClose) << "nothing sent after the close";
    // After the stop, no PortMidi stream is left open and the transfer flag is cleared.
    EXPECT_EQ(pm_stub::OpenStreams(), 0);
    EXPECT_FALSE(programming);
    // Pumps events for up to 200 rounds until the frame pointer is cleared, giving the close that
    // was held during the transfer time to complete.
    for (int i = 0; i < 200 && m_pVT7QMainFrame; ++i) vt7q_test::Pump(5);
    EXPECT_EQ(m_pVT7QMainFrame, nullptr) << "the window closed once the transfer had ended";
    wxTheApp->OnExit();
}

TEST_F(Controls, TheProposalIsAnOperationOfItsOwn)
{
    GroupRangeWarning = false;
    SetRange(0, 0);
    FillModel();
    // No: the controls alone.
    All(ID_BUTTON_DOWNLOADALLTO7Q);
    EXPECT_EQ(Heard().size(), 67u + 62u);
    EXPECT_EQ(pui->m_Notebook->GetSelection(), 3);

    // Yes: the global parameters first, on their page, then the controls. A Cancel
    // during the first operation ends that one only.
    for (bool upload : {true, false}) {
        SCOPED_TRACE(upload ? "upload" : "download");
        device.ClearLog();
        int pageDuring = -1;
        bool busyDuring = false;
        bool cancelled = false;
        // As Cancel does, at the first wait of the global part.
        const auto cancelOnce = [&] {
            if (cancelled) return;
            cancelled = true;
            pageDuring = pui->m_Notebook->GetSelection();
            busyDuring = programming;
            must_finish_midi = true;
        };
        // The upload waits for replies, the download paces itself with fixed pauses.
        static std::function<void()> pauseHook;
        // The upload's first wait is a reply poll and the download's is a fixed pause, so
        // cancelOnce goes into whichever of the two that direction reaches.
        betweenPolls = upload ? std::function<void()>(cancelOnce) : nullptr;
        pauseHook = upload ? std::function<void()>() : std::function<void()>(cancelOnce);
        // Saved so the real pause goes back in after the press.
        void (*const defaultPause)(unsigned) = TransferPause;
        TransferPause = [](unsigned) {
            if (pauseHook) pauseHook();
        };
        wxTEST_DIALOG(PressButton(upload ? ID_BUTTON_UPLOADALLFROM7Q : ID_BUTTON_DOWNLOADALLTO7Q),
                      ExpectBox("Info",
                                upload ? "Click YES button to also Upload Global & Realtime parameters in addition "
                                         "to all assignments\notherwise click NO"
                                       : "Click YES button to also Download Global & Realtime parameters in "
                                         "addition to all assignments\notherwise click NO",
                                wxID_YES));
        betweenPolls = nullptr;
        pauseHook = nullptr;
        TransferPause = defaultPause;
        EXPECT_TRUE(cancelled);
        // During the global part the notebook shows page 1.
        EXPECT_EQ(pageDuring, 1);
        EXPECT_TRUE(busyDuring) << "inside a transfer frame of its own";
        const std::vector<std::string> heard = Heard();
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.front().rfind("Common", 0), 0u) << "the global part comes first: " << heard.front();
        const size_t common = size_t(std::count_if(heard.begin(), heard.end(), [](const std::string& h) {
            return h.rfind("Common", 0) == 0;
        }));
        // Exactly one common message went out before the Cancel ended the global part. The 129
        // control messages after it show the Cancel did not reach the second operation.
        EXPECT_EQ(common, 1u) << "the cancel ended the global part after its first message";
        EXPECT_EQ(heard.size() - common, 67u + 62u) << "the controls all went after the cancelled first part";
        EXPECT_EQ(pui->m_Notebook->GetSelection(), 3);
        ExpectIdle();
    }
}

}  // namespace
