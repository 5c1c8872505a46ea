// The global transfers and the group sync against the simulated device: order,
// lengths, group bytes, gauge and pauses; faults, refusals, write errors and cancel.
#include <gtest/gtest.h>

#include <functional>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include "Midi_Ios.h"
#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "cross_functions.h"
#include "globals_support.h"
#include "gui_test_support.h"
#include "pm_stub.h"
#include "simdevice.h"
#include "vt7q_config_ui.h"
#include "vt7q_ids.h"

using globals_test::FillPattern;
using globals_test::Fw;
using globals_test::Snapshot;
using simdev::Fault;
using simdev::Match;

namespace {

// Every pause length a transfer takes, in order, as RecordPause receives it; Arrange clears it for
// each case.
std::vector<unsigned> g_pauses;
// Optional per-case hook called after each pause is recorded, so a test can act at a chosen point
// of a sequence (press Cancel, set must_finish_midi, sample the gauge); Arrange and TearDown reset
// it to empty.
std::function<void(unsigned)> g_onPause;
// Installed as TransferPause in SetUp, so each pause the sequences ask for lands here and can be
// compared by length and count.
void RecordPause(unsigned ms)
{
    g_pauses.push_back(ms);
    if (g_onPause) g_onPause(ms);
}
// The ids the sequence carries at a firmware, in order.
std::vector<int> IdsAt(int tenths)
{
    // Id 5 comes first, then one id-40 message per group name, then the block ids. At firmware 18
    // the list is 1 + NB_GROUPS + 5 + 1 + 5 + 1 entries long, which the tests take as 34, so
    // NB_GROUPS is 21 (22 messages up to the last name). Firmware 17 gives 33 and firmware 15
    // gives 32.
    std::vector<int> ids = {5};
    for (int g = 0; g < NB_GROUPS; ++g) ids.push_back(40);
    for (int id : {0, 3, 4, 32, 11}) ids.push_back(id);
    // Id 33 joins the sequence only from firmware 1.6 (tenths 16) and id 34 only from 1.8, so
    // lower firmwares send fewer messages.
    if (tenths >= 16) ids.push_back(33);
    for (int id : {1, 36, 37, 38, 39}) ids.push_back(id);
    if (tenths >= 18) ids.push_back(34);
    return ids;
}

// Requests (flags 30, no data) or writes (flags 00, the data) of the ids in order, with the
// id's data length and the group byte: the name's group, else the current group 9.
void ExpectMessages(const simdev::SimDevice& device, const std::vector<int>& ids, bool requests)
{
    // Received() holds only what came after the device's last ClearLog, so callers must clear the
    // log just before the sequence runs.
    const std::vector<pm_stub::Bytes> got = device.Received();
    ASSERT_EQ(got.size(), ids.size()) << device.Dump();
    int name = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        const pm_stub::Bytes& m = got[i];
        const int length = simdev::CommonDataLength(ids[i]);
        // A request carries no data and is 11 bytes. A write adds the id's data length, so with a
        // 14-byte name a write would be 25 bytes. The size check is an ASSERT so that the byte
        // indexing below never reads past a short message.
        ASSERT_EQ(m.size(), size_t(11 + (requests ? 0 : length))) << pm_stub::Hex(m);
        EXPECT_EQ(m[6], requests ? 0x30 : 0x00) << pm_stub::Hex(m);
        EXPECT_EQ(m[7], length) << pm_stub::Hex(m);
        EXPECT_EQ(m[8], ids[i]) << pm_stub::Hex(m);
        // Name messages (id 40) number their groups 0, 1, 2… in the order sent, so the k-th id-40
        // message must carry group k. Every other id carries the current group, which Arrange sets
        // to 9.
        EXPECT_EQ(m[9], ids[i] == 40 ? name++ : 9) << "group byte: " << pm_stub::Hex(m);
    }
}

// The model's name for group g, e.g. "Model name 0". It is 12 characters, so a download must pad
// it with spaces.
std::string Name(int g) { return "Model name " + std::to_string(g); }

// Fixture with one simulated device plugged in for the whole test and the editor started once.
// Each case then calls Arrange to reset the contents and faults instead of restarting the editor.
class GlobalTransfer : public ::testing::Test {
protected:
    void SetUp() override
    {
        vt7q_test::CleanStart();
        // Plug gives the port numbers that Run opens and that the traced PortMidi calls are
        // compared against.
        ports = device.Plug();
        // Both transfer hooks are globals read by the sequences. They must be set before the
        // editor starts, and TearDown clears TransferPause before the stub is checked.
        TransferPollPause = vt7q_test::PollPause;
        TransferPause = RecordPause;
        ASSERT_TRUE(vt7q_test::StartEditor());
        ASSERT_NE(pui, nullptr);
        Arrange();
    }
    // Each case starts here: no faults, no hooks, the device's and the model's contents.
    void Arrange()
    {
        // The hooks and the cancel flag are cleared first, so a lambda left by the previous case
        // cannot fire during this one.
        g_onPause = nullptr;
        vt7q_test::betweenPolls = nullptr;
        must_finish_midi = false;
        device.ClearFaults();
        device.LoadFactoryContents();
        // The device's contents differ from the model's everywhere.
        for (int id = 0; id < 36; ++id) device.SetParam(id, uint8_t((id * 11 + 5) & 0x7F));
        // The tempo is set apart from the loop above with a byte that has bit 7 set, unlike the
        // masked values there. The upload test reads it back through the tempo text field.
        device.SetParam(COMMON_PARAM_TEMPO, 0xB4);
        for (int c : {1, 2})
            for (int i = 0; i < USER_CURVE_LEN; ++i) device.Curve(c)[size_t(i)] = uint8_t((127 - i + c) & 0x7F);
        FillPattern(common_params);
        // Each group gets a distinct name, so a name stored under the wrong group shows up in the
        // snapshot diff.
        for (int g = 0; g < NB_GROUPS; ++g) mygroupnames[g] = Name(g);
        for (int i = 0; i < USER_CURVE_LEN; ++i) user_curve_1[i] = user_curve_2[i] = uint8_t(i / 2);
        CurrentGroup = 9;
        need_to_save_lib = false;
        g_pauses.clear();
    }
    // Restores every global the cases touch, so later test suites start with no connection, no
    // firmware, no file path and no programming flag.
    void TearDown() override
    {
        g_onPause = nullptr;
        vt7q_test::betweenPolls = nullptr;
        programming = false;
        must_finish_midi = false;
        vt7q_connected = false;
        fw_version_float = 0;
        CurrentGroup = 0;
        need_to_save_lib = false;
        FilePath.clear();
        vt7q_test::StopEditorAndCheckBoxes();
        // The pause hook is cleared before CheckAndResetStub, so the stub check runs with no hook
        // pointing into this fixture.
        TransferPause = nullptr;
        vt7q_test::CheckAndResetStub();
    }
    // What the selection command around the sequences does: ports open, `programming` set.
    void Run(const std::function<void()>& sequence)
    {
        must_finish_midi = false;
        programming = true;
        pui->ManageButtons();
        // The output is opened before the input and closed after it, matching the order in the
        // traced frame of the selection-command test.
        ASSERT_EQ(Open_Midi_Out(ports.out), 0);
        ASSERT_EQ(Open_Midi_In(ports.in), 0);
        // The log is cleared after the ports are open, so Received() counts only the sequence's
        // own messages.
        device.ClearLog();
        sequence();
        Close_Midi_In();
        Close_Midi_Out();
        programming = false;
        pui->ManageButtons();
    }
    void Upload() { Run([] { pui->UploadSelectedParametersFromVt7Q(); }); }
    void Download() { Run([] { pui->DownloadSelectedParametersToVt7Q(); }); }
    // The model's value of a step as the device holds it after a transfer.
    static uint8_t ModelByte(int id) { return common_params[id]; }

    // A single device lives for the whole fixture. Arrange resets its faults and contents between
    // cases rather than making a new one.
    simdev::SimDevice device;
    simdev::Ports ports;
};

// ---------------------------------------------------------------------------
// Upload
// ---------------------------------------------------------------------------

TEST_F(GlobalTransfer, UploadAsksEveryIdOfTheFirmwareAndStoresTheReplies)
{
    // One pass per firmware from 1.5 to 1.8, since ids 33 and 34 come and go with the firmware.
    for (int t : {15, 16, 17, 18}) {
        SCOPED_TRACE("firmware " + std::to_string(t));
        Arrange();
        fw_version_float = Fw(t);
        // Any non-empty path works here. It only lets the title end with the changed-mark star
        // checked at the end.
        FilePath = "/tmp/globals.vt7";  // the title shows the star after a file name
        const Snapshot before = Snapshot::Take();
        Upload();
        const std::vector<int> ids = IdsAt(t);
        ExpectMessages(device, ids, true);
        // The expected state starts from the model before the upload and copies in the device's
        // value for each id in the sequence. Any other byte, such as id 2 or 35, must stay as the
        // model had it.
        Snapshot want = before;
        for (int id : {0, 1, 3, 4, 5, 11, 32}) want.params[size_t(id)] = device.Param(id);
        if (t >= 16) want.params[33] = device.Param(33);
        if (t >= 18) want.params[34] = device.Param(34);
        for (int g = 0; g < NB_GROUPS; ++g) want.names[size_t(g)] = device.GroupName(g);
        std::copy(device.Curve(1).begin(), device.Curve(1).end(), want.curve1.begin());
        std::copy(device.Curve(2).begin(), device.Curve(2).end(), want.curve2.begin());
        // A received upload marks the library as needing a save, so the snapshot must expect that
        // flag too.
        want.need_to_save = true;
        EXPECT_EQ(Snapshot::Take().Diff(want), "") << "transferred bytes received, the others untouched";
        EXPECT_EQ(mygroupnames[3], "   Group 03   ") << "the device's filling spaces kept";
        EXPECT_EQ(pui->m_Gauge->GetValue(), 33) << "the upload's gauge reaches 33 whatever the firmware";
        // Exactly three pauses of 10 are taken, and none for the names or block ids. The gauge
        // value of 33 is expected at every firmware, even though firmware 1.5 sends one message
        // fewer.
        EXPECT_EQ(g_pauses, (std::vector<unsigned>{10, 10, 10})) << "after ids 36, 37 and 38";
        EXPECT_EQ(pui->m_TextGroupName->GetValue(), "   Group 09   ") << "the pages refreshed";
        EXPECT_EQ(pui->m_TextTempo->GetValue(), TempoText(device.Param(COMMON_PARAM_TEMPO)));
        EXPECT_TRUE(m_pVT7QMainFrame->GetTitle().EndsWith("*")) << "marked changed";
    }
}

TEST_F(GlobalTransfer, UploadFaultsKeepWhatCameBefore)
{
    fw_version_float = Fw(17);
    const std::vector<int> ids = IdsAt(17);
    // Index 32 is the last of the 33 messages at firmware 1.7. Together with index 0 (id 5) and
    // index 11 (the name of group 10), it covers a failure at the start, among the names and at
    // the end.
    const int last = int(ids.size()) - 1;  // id 39
    // One row per way a step can fail: a simulated device fault with its argument, or a cancel.
    // Caption and text give the box the failure must show.
    struct Case {
        const char* quirk;
        bool cancel;  // Cancel pressed while the step's reply is awaited, instead of a fault
        Fault fault;
        int arg;
        const char* caption;  // nullptr: no box
        const char* text;
    };
    const char* const kMidi = "VT7Q MIDI Error";
    const char* const kNoAnswer = "No answer received";
    const Case cases[] = {
        {"a silent device times out", false, Fault::Silent, 0, kMidi, kNoAnswer},
        {"a reply later than 1000 polls", false, Fault::Delay, 1200, kMidi, kNoAnswer},
        {"a reply for another id is no answer", false, Fault::OtherIndex, -1, kMidi, kNoAnswer},
        {"a reply for another group is no answer", false, Fault::OtherGroup, 30, kMidi, kNoAnswer},
        {"a reply cut before its F7", false, Fault::Truncate, 0, kMidi, kNoAnswer},
        {"polls whose data never comes", false, Fault::Phantom, 1, kMidi,
         "Missing or Uncomplete Sysex Answer\nEmpty input buffer"},
        {"a failed write shows PortMidi's text", false, Fault::WriteError, 0, "MIDI Error... !", ""},
        {"cancel while waiting", true, Fault::Silent, 0, nullptr, ""},
    };
    for (const Case& c : cases) {
        // The name of index `at` is group at-1, because names start right after id 5 at index 0.
        // So index 11 is matched as id 40, group 10.
        for (int at : {0, 11, last}) {
            SCOPED_TRACE(std::string(c.quirk) + " at message " + std::to_string(at));
            Arrange();
            fw_version_float = Fw(17);
            // The device counts messages from its start: match the step by id and group.
            const int id = ids[size_t(at)];
            // The cancel row adds no fault. The flag is raised between polls once the device has
            // received the step at `at`, i.e. while that step's reply is awaited.
            if (c.cancel) {
                vt7q_test::betweenPolls = [this, at] {
                    if (int(device.Received().size()) == at + 1) must_finish_midi = true;
                };
            } else {
                device.AddFault(c.fault, Match::Param(id, id == 40 ? at - 1 : 9).Requests(), c.arg);
            }
            const Snapshot before = Snapshot::Take();
            if (c.caption) {
                wxTEST_DIALOG(Upload(), ExpectBox(c.caption, c.text));
            } else {
                Upload();
            }
            // Every step up to the failing one is sent (a failed write is logged too); nothing after it.
            EXPECT_EQ(device.Received().size(), size_t(at + 1)) << device.Dump();
            Snapshot want = before;
            int name = 0;
            // The expected state is rebuilt from the steps before `at`: each name, curve half or
            // parameter that came before the failing step is taken from the device, and nothing at
            // or after it.
            for (int i = 0; i < at; ++i) {
                const int done = ids[size_t(i)];
                if (done == 40) {
                    want.names[size_t(name)] = device.GroupName(name);
                    ++name;
                } else if (done >= 36) {
                    auto& curve = done <= 37 ? want.curve1 : want.curve2;
                    const auto& from = device.Curve(done <= 37 ? 1 : 2);
                    // Each curve id carries 64 points: 36 and 38 fill the first half of curves 1
                    // and 2, and 37 and 39 fill the second half starting at index 64.
                    const size_t half = (done == 37 || done == 39) ? 64 : 0;
                    std::copy(from.begin() + long(half), from.begin() + long(half) + 64, curve.begin() + long(half));
                } else {
                    want.params[size_t(done)] = device.Param(done);
                }
            }
            // Even a stopped upload marks the library changed, because earlier steps already
            // overwrote the model.
            want.need_to_save = true;
            EXPECT_EQ(Snapshot::Take().Diff(want), "");
            // The gauge is expected at 33 whichever step failed, as in the full upload.
            EXPECT_EQ(pui->m_Gauge->GetValue(), 33) << "the gauge still runs to its end";
        }
    }
}

// An upload that stops part-way still shows on the pages what the model now holds, and
// keeps its pauses after the curve halves it no longer asks for.
TEST_F(GlobalTransfer, UploadStoppedPartWayShowsWhatCame)
{
    // Each row makes the device silent for one request, giving a stop before any name and a stop
    // in the middle of the names after group 9's name has arrived.
    const struct {
        const char* quirk;
        int id, group;  // the request the device does not answer
    } rows[] = {
        {"after id 5, the names and id 0", COMMON_PARAM_SHIFT_ARPP, 9},
        {"in the middle of the names, after group 9's", COMMON_PARAM_GROUP_NAME, 12},
    };
    // What the pages show of the block and the names.
    auto page = [] {
        // Captures the text and the state of the check boxes and choices, so the pages can be
        // compared before and after, and against a fresh refresh from the model.
        std::vector<std::string> shown = {std::string(pui->m_TextGroupName->GetValue().utf8_str()),
                                          std::string(pui->m_TextTempo->GetValue().utf8_str())};
        for (wxCheckBox* box : {pui->m_CheckMergeMidiOut, pui->m_CheckMergeUsbOut, pui->m_CheckMergeUsbIn,
                                pui->m_CheckMergeMidiIn, pui->m_CheckShiftLock, pui->m_CheckLfoState})
            shown.push_back(box->GetValue() ? "1" : "0");
        for (wxChoice* choice : {pui->m_ChoiceVideoMode, pui->m_ChoiceLfoWave, pui->m_ChoiceCurrentAutom})
            shown.push_back(std::to_string(choice->GetSelection()));
        return shown;
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.quirk);
        Arrange();
        fw_version_float = Fw(17);
        // The pages are first filled from the model as Arrange left it, so `before` shows the old
        // values and not whatever an earlier case displayed.
        pui->UpdateWholeGlobalParamsWindows();
        const std::vector<std::string> before = page();
        device.AddFault(Fault::Silent, Match::Param(r.id, r.group).Requests());
        wxTEST_DIALOG(Upload(), ExpectBox("VT7Q MIDI Error", "No answer received"));
        EXPECT_EQ(mygroupnames[9], device.GroupName(9)) << "received";
        const std::vector<std::string> shown = page();
        // The device's values differ from Arrange's, so an unchanged page would mean the stopped
        // upload never refreshed it.
        EXPECT_NE(shown, before) << "the received values differ from the old ones";
        // Refreshing again from the model must change nothing, which proves the pages already
        // matched the model after the upload.
        pui->UpdateWholeGlobalParamsWindows();
        EXPECT_EQ(shown, page()) << "the pages show the model";
        EXPECT_EQ(pui->m_TextGroupName->GetValue(), device.GroupName(9));
        // Three 10 ms pauses are expected even though the curve ids were never requested, since
        // both rows stop before them.
        EXPECT_EQ(g_pauses, (std::vector<unsigned>{10, 10, 10})) << "after ids 36, 37 and 38, asked or not";
        EXPECT_EQ(pui->m_Gauge->GetValue(), 33);
    }
}

// ---------------------------------------------------------------------------
// Download
// ---------------------------------------------------------------------------

TEST_F(GlobalTransfer, DownloadWritesEveryIdOfTheFirmware)
{
    // As with the upload, one pass per firmware, checking which ids are written.
    for (int t : {15, 16, 17, 18}) {
        SCOPED_TRACE("firmware " + std::to_string(t));
        Arrange();
        fw_version_float = Fw(t);
        // An empty name and a 20-character name test the padding to 14 spaces and the cut to 14
        // characters.
        mygroupnames[4] = "";
        mygroupnames[5] = "A name of twenty cha";
        device.SetParam(2, 0x22);
        device.SetParam(35, 0x35);
        // The device's own ids 33 and 34 are kept so that firmwares below 1.6 and 1.8 can be shown
        // to leave them alone.
        const uint8_t device33 = device.Param(33), device34 = device.Param(34);
        const Snapshot before = Snapshot::Take();
        Download();
        // A download only reads the model, so the snapshot must be identical, including
        // need_to_save.
        EXPECT_EQ(Snapshot::Take().Diff(before), "") << "the download changes nothing in the model";
        const std::vector<int> ids = IdsAt(t);
        ExpectMessages(device, ids, false);
        // These block ids are written at every firmware, so each must now equal the model's byte.
        for (int id : {0, 1, 3, 4, 5, 11, 32}) EXPECT_EQ(device.Param(id), ModelByte(id)) << id;
        EXPECT_EQ(device.Param(33), t >= 16 ? ModelByte(33) : device33) << "id 33 from 1.6";
        EXPECT_EQ(device.Param(34), t >= 18 ? ModelByte(34) : device34) << "id 34 from 1.8";
        EXPECT_EQ(device.Param(2), 0x22) << "only-stored bytes are never sent";
        EXPECT_EQ(device.Param(35), 0x35);
        EXPECT_EQ(device.GroupName(0), "Model name 0  ") << "filled with spaces";
        EXPECT_EQ(device.GroupName(4), "              ") << "an empty name is 14 spaces";
        EXPECT_EQ(device.GroupName(5), "A name of twen") << "cut to 14";
        for (int i = 0; i < USER_CURVE_LEN; ++i) {
            ASSERT_EQ(device.Curve(1)[size_t(i)], user_curve_1[i]) << i;
            ASSERT_EQ(device.Curve(2)[size_t(i)], user_curve_2[i]) << i;
        }
        // The 22 writes up to the last name are followed by the block and curve writes: 12 at
        // firmware 1.8 and 10 at 1.5.
        const int after = int(ids.size()) - 22;  // writes after the names
        // One 150 ms pause after id 5 and one after each of the 21 names. At 1.8 there are then 11
        // pauses of 100 between the later writes and a final 100 at the end.
        std::vector<unsigned> pauses(22, 150);
        pauses.insert(pauses.end(), size_t(after - 1), 100);
        pauses.push_back(100);
        EXPECT_EQ(g_pauses, pauses) << "150 ms after id 5 and each name, 100 after the others but the last, "
                                       "100 at the end";
        // At firmware 1.8 this is 22 + 12 − 1 = 33, and at 1.5 it is 22 + 10 − 1 = 31.
        EXPECT_EQ(pui->m_Gauge->GetValue(), 22 + after - 1) << "the gauge counts the writes made";
        EXPECT_FALSE(need_to_save_lib);
    }
}

TEST_F(GlobalTransfer, DownloadStopsAtARefusalAWriteErrorOrACancel)
{
    fw_version_float = Fw(18);
    struct Case {
        const char* quirk;
        std::function<void(simdev::SimDevice&)> arrange;
        size_t received;  // messages the device got (a failed write is logged as the last)
        const char* caption;
        const char* text;
    };
    // The expected counts follow IdsAt(18): a refused id 5 sends nothing. Group 6's name stops
    // after id 5 and names 0–5 (7). Id 4 stops after id 5, 21 names, 0 and 3 (24). The failed
    // write of group 9's name is the 11th message and is logged.
    const Case cases[] = {
        {"byte 5 with bit 7 is refused: no name follows", [](simdev::SimDevice&) { common_params[5] = 0x81; }, 0,
         "VT7Q MIDI Error", "Invalid request"},
        {"a name with an e acute stops at its group",
         [](simdev::SimDevice&) { mygroupnames[6] = wxString::FromUTF8("Caf\xC3\xA9"); }, 7, "VT7Q MIDI Error",
         "Invalid request"},
        {"a parameter byte with bit 7 stops there", [](simdev::SimDevice&) { common_params[4] = 0x90; }, 24,
         "VT7Q MIDI Error", "Invalid request"},
        {"a failed write stops at once",
         [](simdev::SimDevice& d) { d.AddFault(Fault::WriteError, Match::Param(40, 9)); }, 11, "MIDI Error... !", ""},
        {"a cancel in the yield after a name",
         [](simdev::SimDevice& d) {
             // After the fifth message (id 5 and names 0–3), Cancel is pressed through CallAfter
             // rather than inside the hook, so the press runs when events are next processed. The
             // expected count of 6 means one more name is written before the sequence stops.
             g_onPause = [&d](unsigned) {
                 if (d.Received().size() == 5)
                     pui->CallAfter([] { vt7q_test::PressButton(pui->m_ButtonCancel); });
             };
         },
         6, nullptr, ""},
        {"a cancel in the yield among the parameters",
         [](simdev::SimDevice& d) {
             // Setting the flag directly in the pause after the 25th write (id 4) must stop the
             // download with nothing more sent.
             g_onPause = [&d](unsigned) {
                 if (d.Received().size() == 25) must_finish_midi = true;
             };
         },
         25, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quirk);
        Arrange();
        fw_version_float = Fw(18);
        // Each row arranges only its own change, after Arrange has reset the rest.
        c.arrange(device);
        const Snapshot before = Snapshot::Take();
        if (c.caption) {
            wxTEST_DIALOG(Download(), ExpectBox(c.caption, c.text));
        } else {
            Download();
        }
        EXPECT_EQ(device.Received().size(), c.received) << device.Dump();
        // Exactly what came before: the same messages as a whole download's first ones.
        EXPECT_EQ(Snapshot::Take().Diff(before), "");
        // The hook captures this case's device by reference. It is cleared so it cannot fire in
        // the next case's Arrange or pauses.
        g_onPause = nullptr;
    }
}

// The download's pace, as (pause, gauge during it): after a refused step the names still
// count and pause one by one, then the end's pause follows.
TEST_F(GlobalTransfer, DownloadKeepsItsPaceAfterARefusal)
{
    using Pace = std::vector<std::pair<unsigned, int>>;
    // Each name's pause is paired with the gauge read during it: 0 after id 5, then 1 + g after
    // group g's name.
    Pace names = {{150, 0}};  // after id 5
    for (int g = 0; g < NB_GROUPS; ++g) names.push_back({150, 1 + g});
    Pace whole;
    // At firmware 1.8 the twelve writes after the names pause at 100 with the gauge at 22 up to
    // 32. The pause after the last write sees 33.
    for (int gauge = 22; gauge < 33; ++gauge) whole.push_back({100, gauge});
    whole.push_back({100, 33});  // the end's pause after the last write
    const struct {
        const char* quirk;
        std::function<void()> arrange;
        size_t received;
        Pace after;  // the pauses after the names
    } rows[] = {
        {"everything sent at 1.8", [] {}, 34, whole},
        {"a refused name: the later names pause without being sent",
         [] { mygroupnames[6] = wxString::FromUTF8("Caf\xC3\xA9"); }, 7, {{100, 21}}},
        {"byte 5 refused: nothing sent, the same pace", [] { common_params[5] = 0x81; }, 0, {{100, 21}}},
        {"a refused parameter ends the sequence after the end's pause", [] { common_params[4] = 0x90; }, 24,
         {{100, 22}, {100, 23}, {100, 23}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.quirk);
        Arrange();
        fw_version_float = Fw(18);
        r.arrange();
        Pace pace;
        g_onPause = [&pace](unsigned ms) { pace.push_back({ms, pui->m_Gauge->GetValue()}); };
        // Only the full row runs without a box. Every refusal row expects the "Invalid request"
        // box.
        if (r.received == 34) {
            Download();
        } else {
            wxTEST_DIALOG(Download(), ExpectBox("VT7Q MIDI Error", "Invalid request"));
        }
        g_onPause = nullptr;
        EXPECT_EQ(device.Received().size(), r.received) << device.Dump();
        // Every row shares the 22 name pauses, so even after a refused name or id 5 the later
        // names keep their 150 ms pace while not being sent.
        Pace want = names;
        want.insert(want.end(), r.after.begin(), r.after.end());
        EXPECT_EQ(pace, want);
        // Guards the index below, so a short record fails cleanly instead of reading past the end.
        ASSERT_GT(pace.size(), 6u);
        EXPECT_EQ(pace[6], (std::pair<unsigned, int>{150, 6})) << "after group 5's name";
    }
}

// ---------------------------------------------------------------------------
// The selection commands on pages 1 and 2
// ---------------------------------------------------------------------------

// The PortMidi calls that open or close a stream, in order.
std::vector<std::string> OpensAndCloses() { return vt7q_test::TracedCalls({"Pm_Open", "Pm_Close"}); }

// The buttons and menu items on pages 1 and 2 must run a whole global sequence between one open
// and one close of the ports, leave the control records alone and keep page, group and selection.
TEST_F(GlobalTransfer, SelectionCommandsOnTheGlobalPagesRunTheSequenceInOneFrame)
{
    struct Case {
        const char* quirk;
        int page;
        int id;  // the button's or the Control menu item's
        bool menu, upload;
    };
    const Case cases[] = {
        {"Upload selected from 7Q on page 1", 1, ID_BUTTON_UPLOADCURRENTFROM7Q, false, true},
        {"Download selected to 7Q on page 1", 1, ID_BUTTON_DOWNLOADCURRENTTO7Q, false, false},
        {"the upload button on page 2", 2, ID_BUTTON_UPLOADCURRENTFROM7Q, false, true},
        {"the download button on page 2", 2, ID_BUTTON_DOWNLOADCURRENTTO7Q, false, false},
        {"the Control menu's upload on page 1", 1, ID_MENU_UPLOADCURRENTFROM7Q, true, true},
        {"the Control menu's download on page 2", 2, ID_MENU_DOWNLOADCURRENTTO7Q, true, false},
    };
    // The exact open and close calls expected, in order: output, then input, then input closed,
    // then output closed, each once.
    const std::vector<std::string> frame = {
        "Pm_OpenOutput(" + std::to_string(ports.out) + ", null, 1024, null, null, 1)",
        "Pm_OpenInput(" + std::to_string(ports.in) + ", null, 1024, null, null)",
        "Pm_Close(" + std::to_string(ports.in) + ")",
        "Pm_Close(" + std::to_string(ports.out) + ")",
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quirk);
        Arrange();
        fw_version_float = Fw(17);
        vt7q_connected = true;
        // Controls selected, with records of their own: none of them may travel.
        all_selected_ctrl.Clear();
        // Three controls are selected with distinct std_mode values, so any control record sent or
        // replaced by the command shows in the records comparison.
        for (int s : {2, 8, 60}) all_selected_ctrl.Add(s);
        ControlIndex = 8;
        for (int s : {2, 8, 60}) GetParamsPtr(CurrentGroup, s)->std_mode = uint8_t(s);
        // The page is switched and events are pumped, so the buttons and menu states for this page
        // are settled before the checks.
        pui->m_Notebook->SetSelection(size_t(c.page));
        vt7q_test::Pump(20);
        // Log and trace are cleared after the page switch, so only the command's own messages and
        // calls are compared.
        device.ClearLog();
        pm_stub::ClearTrace();
        const Snapshot before = Snapshot::Take();
        if (c.menu) {
            ASSERT_TRUE(pParamMenu->IsEnabled(c.id)) << "the menu item is live on this page";
            vt7q_test::SendMenu(c.id);
        } else {
            ASSERT_TRUE(pui->FindWindow(c.id)->IsEnabled()) << "the button is live on this page";
            vt7q_test::PressButton(c.id);
        }
        ExpectMessages(device, IdsAt(17), c.upload);
        EXPECT_EQ(OpensAndCloses(), frame) << "the ports opened and closed once";
        EXPECT_FALSE(programming);
        EXPECT_FALSE(must_finish_midi);
        EXPECT_EQ(pm_stub::OpenStreams(), 0);
        // Unlike Run, the real command resets the gauge to 0 at the end of its frame.
        EXPECT_EQ(pui->m_Gauge->GetValue(), 0) << "the frame's end resets the gauge";
        EXPECT_TRUE(pui->m_Notebook->IsEnabled());
        EXPECT_EQ(pui->m_Notebook->GetSelection(), c.page);
        const Snapshot after = Snapshot::Take();
        // The global sequences exchange only the block and names, so the control records must be
        // exactly as before.
        EXPECT_EQ(after.records, before.records) << "no control record exchanged";
        EXPECT_EQ(all_selected_ctrl.size(), 3u);
        EXPECT_EQ(ControlIndex, 8);
        EXPECT_EQ(CurrentGroup, 9);
        if (c.upload) {
            EXPECT_EQ(common_params[COMMON_PARAM_TEMPO], device.Param(COMMON_PARAM_TEMPO));
            EXPECT_EQ(after.names[0], device.GroupName(0));
            EXPECT_EQ(g_pauses, (std::vector<unsigned>{10, 10, 10}));
            EXPECT_TRUE(need_to_save_lib);
        } else {
            EXPECT_EQ(after.Diff(before), "") << "a download changes nothing in the model";
            EXPECT_EQ(device.Param(COMMON_PARAM_TEMPO), common_params[COMMON_PARAM_TEMPO]);
            EXPECT_EQ(device.GroupName(0), "Model name 0  ");
        }
    }
}

TEST_F(GlobalTransfer, AFailingGlobalUploadThroughItsCommandShowsOneBox)
{
    fw_version_float = Fw(17);
    vt7q_connected = true;
    pui->m_Notebook->SetSelection(2);
    vt7q_test::Pump(20);
    // The request for the tempo id (index 25 at firmware 1.7) gets no reply, so the upload stops
    // there.
    device.AddFault(Fault::Silent, Match::Param(COMMON_PARAM_TEMPO, 9).Requests());
    device.ClearLog();
    pm_stub::ClearTrace();
    // A second box, from the command itself, would fail the test as unexpected.
    wxTEST_DIALOG(vt7q_test::SendMenu(ID_MENU_UPLOADCURRENTFROM7Q),
                  ExpectBox("VT7Q MIDI Error", "No answer received"));
    // 22 messages up to the last name, plus ids 0, 3 and 4, plus the unanswered tempo request,
    // make 26.
    EXPECT_EQ(device.Received().size(), 22u + 4u) << "id 5, the names, ids 0, 3, 4 and the failing 32";
    // Two opens and two closes even though the sequence failed, so the frame still closes both
    // ports.
    EXPECT_EQ(OpensAndCloses().size(), 4u);
    EXPECT_FALSE(programming);
    EXPECT_EQ(pm_stub::OpenStreams(), 0);
    EXPECT_TRUE(vt7q_test::UnexpectedBoxes().empty());
}

// ---------------------------------------------------------------------------
// Group sync
// ---------------------------------------------------------------------------

TEST_F(GlobalTransfer, GroupSyncSendsOneMessageInItsOwnFrame)
{
    struct Case {
        const char* quirk;
        bool sync, connected;
        const char* sent;  // nullptr: nothing opened
    };
    // The expected bytes are compared as text. The message is 12 bytes, matching the length in the
    // traced write.
    const Case cases[] = {
        {"checked and connected", true, true, "F0 00 3A 5C 00 01 00 01 07 0C 0C F7"},
        {"not checked", false, true, nullptr},
        {"not connected", true, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quirk);
        // These cases do not call Arrange, so each sets the check box and connection itself. The
        // group chosen is 12 in every row.
        pui->m_CheckSyncGroup->SetValue(c.sync);
        vt7q_connected = c.connected;
        device.ClearLog();
        pm_stub::ClearTrace();
        vt7q_test::ChooseGroup(12);
        EXPECT_EQ(CurrentGroup, 12);
        const std::vector<std::string> calls = vt7q_test::TracedCalls({"Pm_Open", "Pm_Close", "Pm_WriteSysEx"});
        // With the box unchecked or no connection, choosing a group must open no port and send
        // nothing, though CurrentGroup still changes.
        if (!c.sent) {
            EXPECT_TRUE(calls.empty());
            EXPECT_TRUE(device.Received().empty());
            continue;
        }
        ASSERT_EQ(device.Received().size(), 1u) << device.Dump();
        EXPECT_EQ(pm_stub::Hex(device.Received()[0]), c.sent);
        EXPECT_EQ(device.CurrentGroup(), 12);
        // The sync opens its own frame around a single write and closes input, then output, just
        // as the selection commands do.
        const std::vector<std::string> order = {
            "Pm_OpenOutput(" + std::to_string(ports.out) + ", null, 1024, null, null, 1)",
            "Pm_OpenInput(" + std::to_string(ports.in) + ", null, 1024, null, null)",
            "Pm_WriteSysEx(" + std::to_string(ports.out) + ", 20, 12 bytes)",
            "Pm_Close(" + std::to_string(ports.in) + ")",
            "Pm_Close(" + std::to_string(ports.out) + ")",
        };
        EXPECT_EQ(calls, order);
        EXPECT_FALSE(programming);
        EXPECT_FALSE(must_finish_midi);
        EXPECT_EQ(pm_stub::OpenStreams(), 0);
        EXPECT_TRUE(pui->m_Notebook->IsEnabled()) << "the buttons managed again";
    }
}

TEST_F(GlobalTransfer, GroupSyncWriteErrorAndOpenFailureAreReported)
{
    pui->m_CheckSyncGroup->SetValue(true);
    vt7q_connected = true;
    auto pick = [] { vt7q_test::ChooseGroup(3); };
    // The next write on the output fails, so the first pick shows PortMidi's error box and nothing
    // reaches the device.
    pm_stub::FailWrites(ports.out, pmHostError, 1);
    wxTEST_DIALOG(pick(), ExpectBox("MIDI Error... !"));
    EXPECT_TRUE(device.Received().empty());
    // Opening the input fails. Since the output is opened first, the later check of zero open
    // streams shows it was closed again.
    pm_stub::FailOpen(ports.in, pmHostError);
    wxTEST_DIALOG(pick(), ExpectBox("MIDI Error... !"));
    EXPECT_TRUE(device.Received().empty());
    EXPECT_EQ(pm_stub::OpenStreams(), 0) << "the output opened first is closed again";
    EXPECT_FALSE(programming);
    EXPECT_FALSE(must_finish_midi);
}

// ---------------------------------------------------------------------------
// What the two sequences return
// ---------------------------------------------------------------------------

TEST_F(GlobalTransfer, SequencesReturnTheirLastResult)
{
    // Runs each sequence inside Run and checks the byte it returns, alongside the box it shows.
    struct Case {
        const char* quirk;
        bool upload;
        std::function<void(simdev::SimDevice&)> arrange;
        int result;
        const char* caption;  // nullptr: no box
        const char* text;
    };
    const char* const kMidi = "VT7Q MIDI Error";
    // Results seen here: 0 for success, for a time-out, for a failed write and for a cancel; 1 for
    // a reply the read never delivers; 254 for a request or write that could not be built.
    const Case cases[] = {
        {"upload: every reply came", true, [](simdev::SimDevice&) {}, 0, nullptr, ""},
        {"upload: a time-out ends the wait normally", true,
         [](simdev::SimDevice& d) { d.AddFault(Fault::Silent, Match::Param(32, 9).Requests()); }, 0, kMidi,
         "No answer received"},
        {"upload: a reply the read does not deliver", true,
         [](simdev::SimDevice& d) { d.AddFault(Fault::Phantom, Match::Param(0, 9).Requests(), 1); }, 1, kMidi,
         "Missing or Uncomplete Sysex Answer\nEmpty input buffer"},
        {"upload: a request not built (group 21)", true, [](simdev::SimDevice&) { CurrentGroup = 21; }, 254, kMidi,
         "Invalid request"},
        {"upload: a cancel during a wait", true,
         [](simdev::SimDevice& d) {
             // Raises the cancel flag between polls once three requests have gone out (id 5 and
             // names 0 and 1), while the third request's reply is awaited.
             vt7q_test::betweenPolls = [&d] {
                 if (d.Received().size() == 3) must_finish_midi = true;
             };
         },
         0, nullptr, ""},
        {"upload: a failed write", true,
         [](simdev::SimDevice& d) { d.AddFault(Fault::WriteError, Match::Param(40, 2)); }, 0, "MIDI Error... !", ""},
        {"download: every write made", false, [](simdev::SimDevice&) {}, 0, nullptr, ""},
        {"download: a name not built", false,
         [](simdev::SimDevice&) { mygroupnames[6] = wxString::FromUTF8("Caf\xC3\xA9"); }, 254, kMidi,
         "Invalid request"},
        {"download: a parameter not built", false, [](simdev::SimDevice&) { common_params[4] = 0x90; }, 254, kMidi,
         "Invalid request"},
        {"download: a failed write", false,
         [](simdev::SimDevice& d) { d.AddFault(Fault::WriteError, Match::Param(40, 9)); }, 0, "MIDI Error... !", ""},
        {"download: a cancel among the parameters", false,
         [](simdev::SimDevice& d) {
             g_onPause = [&d](unsigned) {
                 if (d.Received().size() == 25) must_finish_midi = true;
             };
         },
         0, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quirk);
        Arrange();
        fw_version_float = Fw(18);
        c.arrange(device);
        // 0xEE is not among the expected results, so a sequence that never assigned `result` fails
        // the check.
        uint8_t result = 0xEE;
        auto sequence = [&] {
            Run([&] {
                result = c.upload ? pui->UploadSelectedParametersFromVt7Q() : pui->DownloadSelectedParametersToVt7Q();
            });
        };
        if (c.caption) {
            wxTEST_DIALOG(sequence(), ExpectBox(c.caption, c.text));
        } else {
            sequence();
        }
        EXPECT_EQ(result, c.result) << "returned 0x" << std::hex << int(result);
        // The group-21 row changes CurrentGroup. It is put back at once so the group never stays
        // out of range between cases.
        CurrentGroup = 9;
    }
}

}  // namespace
