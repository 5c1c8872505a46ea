// The edges of the control transfers, against the simulated device: where the transport
// bar ends (slots 4 and 5), the ends of a group (5 and 66) and of the group range (0/1,
// 19/20), and the longest MIDI string and LCD name a control carries.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <wx/combobox.h>
#include <wx/spinctrl.h>

#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "controls_support.h"
#include "cross_functions.h"
#include "gui_test_support.h"
#include "hex.h"
#include "vt7q_config_ui.h"
#include "vt7q_ids.h"

using controls_test::All;
using controls_test::Bytes;
using controls_test::Controls;
using controls_test::Distinct;
using controls_test::FillDevice;
using controls_test::FillModel;
using controls_test::ModelName;
using controls_test::Name16;
using controls_test::PressButton;
using controls_test::Select;
using controls_test::SetRange;

namespace {

// The group current while a command runs: not 0, so that a transport button sent with the
// current group, or a group slot with group 0, shows.
const int kGroup = 7;
// The salts of the editor's and the device's contents.
const int kModel = 2, kDevice = 7;

// The LCD text field also writes the entries of slots 0-4 (they mean nothing); a transfer
// must neither send nor replace them.
std::string Stray(int group, int slot) { return "stray " + std::to_string(group) + "/" + std::to_string(slot); }

void Prepare(simdev::SimDevice& device)
{
    FillModel(kModel);
    FillDevice(device, kDevice);
    for (int g = 0; g < NB_GROUPS; ++g)
        for (int s = 0; s < NB_TRANSPORT; ++s) mylcdstring[g][s] = Stray(g, s);
    device.ClearFaults();
    device.ClearLog();
    CurrentGroup = kGroup;
    m_pGroupCombo->SetSelection(kGroup);
}

// "" when the device heard what was expected, else the first message that differs.
std::string FirstDifference(const std::vector<std::string>& expected, const std::vector<std::string>& heard)
{
    for (size_t i = 0; i < std::max(expected.size(), heard.size()); ++i) {
        const std::string e = i < expected.size() ? expected[i] : "(nothing)";
        const std::string h = i < heard.size() ? heard[i] : "(nothing)";
        if (e != h)
            return "message " + std::to_string(i) + " of " + std::to_string(heard.size()) + ": expected " + e +
                   ", heard " + h;
    }
    return "";
}

// After a transfer of (group, slot) that did or did not happen: where its record and its
// LCD name are, on both sides. A slot of 0-4 has the transport record and no name.
void ExpectControl(const simdev::SimDevice& device, bool upload, int group, int slot, bool travelled)
{
    SCOPED_TRACE("group " + std::to_string(group) + " slot " + std::to_string(slot) +
                 (travelled ? ", transferred" : ", left alone"));
    const int g = slot < NB_TRANSPORT ? 0 : group;
    if (upload) {
        EXPECT_EQ(Bytes(*GetParamsPtr(group, slot)), Bytes(Distinct(g, slot, travelled ? kDevice : kModel)));
    } else {
        EXPECT_EQ(Bytes(device.Record(group, slot)), Bytes(Distinct(g, slot, travelled ? kModel : kDevice)));
    }
    if (slot < NB_TRANSPORT) {
        EXPECT_EQ(ModelName(group, slot), Stray(group, slot)) << "no name for a transport button";
        EXPECT_EQ(ModelName(0, slot), Stray(0, slot)) << "no name for a transport button";
        return;
    }
    if (upload) {
        EXPECT_EQ(ModelName(group, slot), Name16(group, slot, travelled ? 'd' : 'n'));
    } else {
        EXPECT_EQ(device.LcdName(group, slot), Name16(group, slot, travelled ? 'n' : 'd'));
    }
}

// A selection transfer takes each slot by its own side of the transport bar: slots 0-4
// as the transport records in group 0 without a name, 5-66 in the current group with
// their names. Slots 49 and 50 are where the analog controls end.
TEST_F(Controls, SelectedTransfersSplitAtTheTransportBar)
{
    const struct {
        std::vector<int> slots;
        std::vector<std::string> download, upload;
        const char* why;
    } rows[] = {
        {{4}, {"Midi write 4/0"}, {"Midi request 4/0"}, "the last transport button"},
        {{5}, {"Midi write 5/7", "Lcd write 5/7"}, {"Midi request 5/7", "Lcd request 5/7"},
         "the first slot after the bar"},
        {{0}, {"Midi write 0/0"}, {"Midi request 0/0"}, "the first transport button"},
        {{66}, {"Midi write 66/7", "Lcd write 66/7"}, {"Midi request 66/7", "Lcd request 66/7"}, "the last slot"},
        {{49, 50},
         {"Midi write 49/7", "Lcd write 49/7", "Midi write 50/7", "Lcd write 50/7"},
         {"Midi request 49/7", "Lcd request 49/7", "Midi request 50/7", "Lcd request 50/7"},
         "the last analog control and the first shifted button"},
        {{5, 4, 66, 0},
         {"Midi write 5/7", "Lcd write 5/7", "Midi write 4/0", "Midi write 66/7", "Lcd write 66/7", "Midi write 0/0"},
         {"Midi request 5/7", "Lcd request 5/7", "Midi request 4/0", "Midi request 66/7", "Lcd request 66/7",
          "Midi request 0/0"},
         "one selection across the bar: each slot by its own side"},
    };
    for (const auto& r : rows) {
        for (bool upload : {false, true}) {
            SCOPED_TRACE(std::string(r.why) + (upload ? " (upload)" : " (download)"));
            Prepare(device);
            Select(r.slots, r.slots.back());
            PressButton(upload ? ID_BUTTON_UPLOADCURRENTFROM7Q : ID_BUTTON_DOWNLOADCURRENTTO7Q);
            EXPECT_EQ(FirstDifference(upload ? r.upload : r.download, Heard()), "") << device.Dump();
            for (int s : r.slots) {
                ExpectControl(device, upload, kGroup, s, true);
                if (s >= NB_TRANSPORT) ExpectControl(device, upload, 0, s, false);
            }
            ExpectControl(device, upload, kGroup, 6, false);
            EXPECT_EQ(CurrentGroup, kGroup);
            EXPECT_EQ(ControlIndex, r.slots.back());
            ExpectIdle();
        }
    }
}

// The "All" commands: the five transport buttons first, in group 0, only when the range
// starts at group 0; then slots 5 to 66 of every group of the range, both ends included.
TEST_F(Controls, AllRunsFromTheTransportBarToTheLastSlotOfTheLastGroup)
{
    GroupRangeWarning = false;
    const struct {
        bool upload;
        int start, end;
        bool transport;  // the transport buttons travel
        const char* why;
    } rows[] = {
        {false, 0, 19, true, "download from group 0: the transport buttons; group 20 left out"},
        {true, 0, 19, true, "upload from group 0: the transport buttons; group 20 left out"},
        {false, 1, 20, false, "download from group 1: no transport button; up to the last group"},
        {true, 1, 20, false, "upload from group 1: no transport button; up to the last group"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        Prepare(device);
        SetRange(r.start, r.end);
        Select({12}, 12);
        const std::string verb = r.upload ? " request " : " write ";
        std::vector<std::string> expected;
        if (r.transport)
            for (int s = 0; s < NB_TRANSPORT; ++s) expected.push_back("Midi" + verb + std::to_string(s) + "/0");
        for (int g = r.start; g <= r.end; ++g)
            for (int s = NB_TRANSPORT; s < NB_CONTROLS; ++s) {
                const std::string at = std::to_string(s) + "/" + std::to_string(g);
                expected.push_back("Midi" + verb + at);
                expected.push_back("Lcd" + verb + at);
            }
        All(r.upload ? ID_BUTTON_UPLOADALLFROM7Q : ID_BUTTON_DOWNLOADALLTO7Q);
        EXPECT_EQ(FirstDifference(expected, Heard()), "");
        for (int s : {0, 4}) ExpectControl(device, r.upload, kGroup, s, r.transport);
        // Each end of the range and the group past it.
        for (int g : {r.start - 1, r.start, r.end, r.end + 1}) {
            if (g < 0 || g >= NB_GROUPS) continue;
            for (int s : {5, 66}) ExpectControl(device, r.upload, g, s, g >= r.start && g <= r.end);
        }
        EXPECT_EQ(CurrentGroup, kGroup);
        EXPECT_EQ(ControlIndex, 12);
        ExpectIdle();
    }
}

// The longest MIDI string (21 bytes) and LCD name (16 characters) travel whole both ways;
// one byte more is refused: by the builder on a download, as a reply that never comes on
// an upload. A shorter name is filled up with spaces on the device.
TEST_F(Controls, TheLongestStringAndNameTravelWhole)
{
    const std::string full = "ABCDEFGHIJKLMNOP", short15 = "ABCDEFGHIJKLMNO";
    const struct {
        bool upload;
        int length;        // of the MIDI string of slot 66
        std::string name;  // the sending side's LCD name
        const char* box;   // the "VT7Q MIDI Error" text, nullptr: none
        std::vector<std::string> heard;
        std::string received;  // the name on the receiving side afterwards
        const char* why;
    } rows[] = {
        {false, 21, full, nullptr, {"Midi write 66/7", "Lcd write 66/7"}, full, "download: the longest string and name"},
        {false, 22, full, "Invalid request", {}, "", "download: a byte too many, nothing sent"},
        {false, 1, short15, nullptr, {"Midi write 66/7", "Lcd write 66/7"}, short15 + " ",
         "download: the shortest string, a name filled up"},
        {true, 21, full, nullptr, {"Midi request 66/7", "Lcd request 66/7"}, full, "upload: the longest string and name"},
        {true, 22, full, "No answer received", {"Midi request 66/7"}, "",
         "upload: a reply with a byte too many is no answer"},
        {true, 1, short15, nullptr, {"Midi request 66/7", "Lcd request 66/7"}, short15 + " ",
         "upload: the shortest string, the name as the device fills it"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        Prepare(device);
        All_Params sent = Distinct(kGroup, 66, 9);
        sent.midi_string_length = uint8_t(r.length);
        for (int i = 0; i < MIDI_STRING_MAX; ++i) sent.midi_string[i] = uint8_t(i == 0 ? 0xB0 : i);
        if (r.length == 1) sent.midi_channel_position = sent.ctrl_value_position_1 = 0;
        // Without a MIDI delay a long string is a warning that skips the length check: the
        // builder and the parser are what hold to the 21 bytes.
        sent.set_midi_delay(0);
        if (r.upload) {
            device.Record(kGroup, 66) = sent;
            device.SetLcdName(kGroup, 66, r.name);
        } else {
            mycontrol[kGroup][66] = sent;
            mylcdstring[kGroup][66] = r.name;
        }
        const All_Params before = r.upload ? mycontrol[kGroup][66] : device.Record(kGroup, 66);
        const std::string nameBefore = r.upload ? ModelName(kGroup, 66) : device.LcdName(kGroup, 66);
        Select({66}, 66);
        const int button = r.upload ? ID_BUTTON_UPLOADCURRENTFROM7Q : ID_BUTTON_DOWNLOADCURRENTTO7Q;
        if (r.box) {
            wxTEST_DIALOG(PressButton(button), ExpectBox("VT7Q MIDI Error", r.box));
        } else {
            PressButton(button);
        }
        EXPECT_EQ(Heard(), r.heard) << device.Dump();
        const All_Params& got = r.upload ? mycontrol[kGroup][66] : device.Record(kGroup, 66);
        const std::string name = r.upload ? ModelName(kGroup, 66) : device.LcdName(kGroup, 66);
        // The record's head and its string bytes.
        const size_t used = 11 + size_t(r.length);
        if (r.box) {
            EXPECT_EQ(Bytes(got), Bytes(before)) << "the receiving side keeps its record";
            EXPECT_EQ(name, nameBefore) << "and its name";
        } else {
            EXPECT_EQ(vt7q_test::Hex(got.bytes(), used), vt7q_test::Hex(sent.bytes(), used));
            EXPECT_EQ(name, r.received);
        }
        ExpectIdle();
    }
}

}  // namespace
