// The Global and Realtime parameters pages built for real: creation state, every
// handler driven by its event, the refresh, the tempo text, the filters.
#include <gtest/gtest.h>

#include <functional>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/valtext.h>

#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "cross_functions.h"
#include "globals_support.h"
#include "gui_test_support.h"
#include "pm_stub.h"
#include "simdevice.h"
#include "vt7q_config_ui.h"
#include "vt7q_ids.h"

using globals_test::Drive;
using globals_test::FillPattern;
using globals_test::Fw;
using globals_test::Snapshot;

namespace {

// Turns a wxString into UTF-8 so that gtest prints readable text when two strings differ.
std::string Utf8(const wxString& s) { return std::string(s.utf8_str()); }

class Pages : public ::testing::Test {
protected:
    // Each test gets a running editor with the simulated device plugged in.
    void SetUp() override
    {
        vt7q_test::CleanStart();
        device.Plug();
        ASSERT_TRUE(vt7q_test::StartEditor());
        ASSERT_NE(pui, nullptr);
    }
    void TearDown() override
    {
        // Puts back the globals the tests change before the editor stops, so no firmware, group,
        // unsaved flag or path carries over to the next test.
        fw_version_float = 0;
        hw_version_float = 0;
        CurrentGroup = 0;
        need_to_save_lib = false;
        FilePath.clear();
        vt7q_test::StopEditorAndCheckBoxes();
        pm_stub::Reset();
    }
    // Pumping after the switch lets the page-change event and the layout be handled before any key
    // is sent to the page.
    void ShowPage(int page)
    {
        pui->m_Notebook->SetSelection(size_t(page));
        vt7q_test::Pump(50);
    }

    // Its received log shows whether a page handler sent anything.
    simdev::SimDevice device;
};

// ---------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------

// Controls as made, before any refresh: a second panel, built as start-up builds one.
TEST_F(Pages, CreationStateOfBothPages)
{
    // A panel of its own, so its controls show the state they were built with, untouched by the
    // refresh the running editor has done.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "creation", wxDefaultPosition, wxSize(1000, 700));
    vt7q_config_ui* panel = new vt7q_config_ui(frame, ID_PANEL, "", wxDefaultPosition, wxSize(1000, 700), 0);
    struct Check {
        const char* label;
        wxCheckBox* box;
        bool checked, enabled;
        const char* tip;
    };
    // Label, checked state, enabled state and tool tip of each checkbox as built; fader feedback,
    // both SHIFT locks and continuous tempo start disabled.
    const Check checks[] = {
        {"USB In", panel->m_CheckMergeUsbIn, true, true, "Check this box to merge USB incoming MIDI events to outputs"},
        {"USB Out 1", panel->m_CheckMergeUsbOut, true, true,
         "Check this box to retransmit merged input to USB output 1"},
        {"MIDI In", panel->m_CheckMergeMidiIn, true, true, "Check this box to merge incoming MIDI events to outputs"},
        {"MIDI Out 1", panel->m_CheckMergeMidiOut, true, true,
         "Check this box to retransmit merged input to MIDI output 1"},
        {"Send scenes from received Prog. Change", panel->m_CheckSendsceneFromPc, false, true,
         "Check this option to enable sending Vandoriel 7Q scenes from incoming Program Changes (0-99)"},
        {"Enable LFO", panel->m_CheckLfoState, false, true, "Check to turn ON LFO  "},
        {"Enable Arpp", panel->m_CheckArppState, false, true, "Check to turn ON the Arppeggiator"},
        {"Enable Motion", panel->m_CheckMotionState, false, true, "Check to turn ON the Motion sampler"},
        {"Enable Mackie/Logic faders feedback", panel->m_CheckMackieFaderFbk, false, false,
         "Check this option to enable Mackie/Logic faders feedback"},
        {"Enable Infrared controller", panel->m_CheckInfraredState, true, true,
         "Check this box to turn ON the ribbon/infrared controller"},
        {"MIDI and USB Outs", panel->m_CheckShiftLock, true, false,
         "Check this box to prevent MIDI outputs from sending events when SHIFT button is pressed."},
        {"VT7Q channel insertion", panel->m_CheckShiftLockChannel, false, false,
         "Check this box to prevent Vandoriel 7Q current MIDI channel to be inserted in the MIDI event when SHIFT "
         "button is pressed.\nThis option allows to send fixed MIDI channels when SHIFT button is pressed"},
        {"Generate internal Sync.", panel->m_CheckGenIntSync, false, true,
         "- Check if the vt7Q has to generate MIDI clock, start, stop and other realtime events.\n- Check if an "
         "automation must be internally synchronized\n"},
        {"Continuous tempo change", panel->m_CheckTempoMode, false, false,
         "Check this box to enable continuous tempo change mode (Tempo is updated as soon as the encoder is "
         "tweaked)\nUncheck this box to enable tempo change only when the OK button is relaxed"},
        {"Send to MIDI Out 1", panel->m_CheckArppMidiOut1, false, true,
         "Check if the arppeggio must send Notes to MIDI Out 1"},
        {"Send to MIDI Out 2", panel->m_CheckArppMidiOut2, true, true,
         "Check if the arppeggio must send Notes to MIDI Out 2"},
        {"Send also to USB Out", panel->m_CheckArppUsbOut, true, true,
         "Check if the arppeggio must send Notes to USB Outputs"},
        {"Loop playback", panel->m_CheckMotionLoop, true, true, "Check to enable motion loop mode while playing back"},
        {"Enable", panel->m_CheckS24State, false, true, "Check to enable Sync-24 Output"},
    };
    for (const Check& c : checks) {
        // The pointer is checked before it is used, and a null box stops the test.
        ASSERT_NE(c.box, nullptr) << c.label;
        EXPECT_EQ(Utf8(c.box->GetLabel()), c.label);
        EXPECT_EQ(c.box->GetValue(), c.checked) << c.label;
        EXPECT_EQ(c.box->IsEnabled(), c.enabled) << c.label;
        EXPECT_EQ(Utf8(c.box->GetToolTipText()), c.tip) << c.label;
    }
    // The shared tail of the Arpeggiator, Motion Sampler and LFO sync tool tips.
    const std::string sync = "synchronization mode\n- Internal: from the internal timebase\n- External: from the "
                             "selected external input ";
    struct Choice {
        wxChoice* choice;
        std::vector<std::string> items;
        int selection;
        bool enabled;
        std::string tip;
    };
    // As built, most choices select nothing (wxNOT_FOUND); the sync type and the SMPTE rate start
    // on item 0, and only the operating mode starts disabled.
    const Choice choices[] = {
        {panel->m_ChoiceVideoMode, {"Normal", "Inverted"}, wxNOT_FOUND, true, "Select here the video mode"},
        {panel->m_ChoiceAnalogMode, {"Jump", "Hook"}, wxNOT_FOUND, true,
         "Select here the behaviour of all analog controls"},
        {panel->m_ChoiceCurrentAutom, {"Motion sampler", "LFO", "Arppeggio"}, wxNOT_FOUND, true,
         "Select here the Vandoriel 7Q current automation"},
        {panel->m_ChoiceOperatingMode, {"Standard", "Reason 3", "Mackie", "User", "Logic"}, wxNOT_FOUND, false,
         "Select here the Vandoriel 7Q operating mode"},
        {panel->m_ChoiceIntSyncType, {"MIDI Clock", "SMPTE"}, 0, true,
         "Select here if the Vandoriel 7Q generates :\n- A MIDI clock sync\n- A SMPTE sync"},
        {panel->m_ChoiceSmpteFrameRate, {"24 FPS", "25 FPS", "30 FPS dr.", "30 FPS"}, 0, true,
         "Select here the SMPTE Frame rate generated by the Vandoriel 7Q, this option makes sense only if :\n- "
         "Generate internal sync is checked\n- Int sync type is SMPTE\n"},
        {panel->m_ChoiceExtSyncSrc, {"MIDI In", " USB In"}, wxNOT_FOUND, true,
         "Select here the external synchronization source\n(input which receives MIDI Clock, Start, Stop, ...)"},
        {panel->m_ChoiceArppMidiSrc, {"MIDI In", " USB In"}, wxNOT_FOUND, true,
         "Select here the input where are received Notes dedicated to Arppeggio\n(input which receives Note On, "
         "Note Off)"},
        {panel->m_ChoiceLfoWave, {"Sine", "Triangle", "Square", "Random"}, wxNOT_FOUND, true,
         "Select here the type of waveform generated by the LFO"},
        {panel->m_ChoiceS24Sync, {"Internal", "External"}, wxNOT_FOUND, true,
         "Select here the Sync-24 signal must be synchronized from\n- Internal: from the internal timebase\n- "
         "External: from the selected external input "},
        {panel->m_ChoiceArppSync, {"Internal", "External"}, wxNOT_FOUND, true, "Select here the Arppeggiator " + sync},
        {panel->m_ChoiceMotionSync, {"Internal", "External"}, wxNOT_FOUND, true,
         "Select here the Motion Sampler " + sync},
        {panel->m_ChoiceLfoSync, {"Internal", "External"}, wxNOT_FOUND, true, "Select here the LFO " + sync},
    };
    for (const Choice& c : choices) {
        ASSERT_NE(c.choice, nullptr) << c.tip;
        std::vector<std::string> items;
        for (unsigned i = 0; i < c.choice->GetCount(); ++i) items.push_back(Utf8(c.choice->GetString(i)));
        EXPECT_EQ(items, c.items) << c.tip;
        EXPECT_EQ(c.choice->GetSelection(), c.selection) << c.tip;
        EXPECT_EQ(c.choice->IsEnabled(), c.enabled) << c.tip;
        EXPECT_EQ(Utf8(c.choice->GetToolTipText()), c.tip);
    }
    struct Radio {
        wxRadioBox* radio;
        const char* label;
        std::vector<std::string> items;
        const char* tip;
    };
    const Radio radios[] = {
        {panel->m_RadioMidiFilter, "Inputs Filters", {"&Filter Off", "&Realtime", "&Filter All"},
         "Select here if a MIDI filter must be applied on inputs\nSelect the filter type"},
        {panel->m_RadioShiftMode, "SHIFT button mode", {"&Push", "&Toggle"},
         "Select here the behavior of the SHIFT button (push or toggle)"},
    };
    for (const Radio& r : radios) {
        EXPECT_EQ(Utf8(r.radio->GetLabel()), r.label);
        std::vector<std::string> items;
        for (unsigned i = 0; i < r.radio->GetCount(); ++i) items.push_back(Utf8(r.radio->GetString(i)));
        std::vector<std::string> shown;  // the toolkit gives the items without their mnemonics
        for (const std::string& item : r.items) shown.push_back(Utf8(wxStripMenuCodes(item)));
        EXPECT_EQ(items, shown) << r.label;
        // The number of columns equals the number of items, so all items lie in one row.
        EXPECT_EQ(r.radio->GetColumnCount(), r.items.size()) << r.label << ": one row";
        EXPECT_EQ(r.radio->GetSelection(), 0) << r.label;
        EXPECT_EQ(r.radio->GetForegroundColour(), *wxBLACK) << r.label;
        EXPECT_EQ(Utf8(r.radio->GetToolTipText()), r.tip) << r.label;
    }
    // The group name starts empty, 130 pixels wide in a 10-point font, with a validator that keeps
    // it to ASCII.
    EXPECT_EQ(panel->m_TextGroupName->GetValue(), "");
    EXPECT_EQ(panel->m_TextGroupName->GetSize().x, 130);
    EXPECT_EQ(panel->m_TextGroupName->GetFont().GetPointSize(), 10);
    EXPECT_EQ(Utf8(panel->m_TextGroupName->GetToolTipText()), "Enter here the name of each group");
    wxTextValidator* ascii = dynamic_cast<wxTextValidator*>(panel->m_TextGroupName->GetValidator());
    ASSERT_NE(ascii, nullptr);
    EXPECT_TRUE(ascii->HasFlag(wxFILTER_ASCII));
    // The tempo starts empty, 60 pixels wide and centred, with a validator that allows only the
    // characters on its list.
    EXPECT_EQ(panel->m_TextTempo->GetValue(), "");
    EXPECT_EQ(panel->m_TextTempo->GetSize().x, 60);
    EXPECT_TRUE(panel->m_TextTempo->HasFlag(wxTE_CENTRE));
    EXPECT_EQ(Utf8(panel->m_TextTempo->GetToolTipText()),
              "Enter here the tempo of the vt7Q internal timebase\n(from 30 to 255 BPM)");
    wxTextValidator* digits = dynamic_cast<wxTextValidator*>(panel->m_TextTempo->GetValidator());
    ASSERT_NE(digits, nullptr);
    EXPECT_TRUE(digits->HasFlag(wxFILTER_INCLUDE_CHAR_LIST));
    EXPECT_EQ(Utf8(panel->m_ButtonEditCurvesModels->GetLabel()), "Edit");
    EXPECT_EQ(panel->m_ButtonEditCurvesModels->GetToolTipText(), "");
    // Destroy deletes a top-level window only at idle time, so events are pumped to finish it
    // before the next test.
    frame->Destroy();
    vt7q_test::Pump();
}

// ---------------------------------------------------------------------------
// Handlers
// ---------------------------------------------------------------------------

TEST_F(Pages, EachControlWritesOnlyItsBits)
{
    // One control driven to one value at one firmware, and the single byte that may change, with
    // its value before and after.
    struct Case {
        const char* quirk;
        std::function<wxWindow*()> control;
        int tenths;
        int value;
        int byte;  // -1: nothing may change
        uint8_t before, after;
    };
// Builds a lambda that reads pui when the case runs and returns the named control as a plain
// window.
#define C(member) [] { return static_cast<wxWindow*>(pui->member); }
    const Case cases[] = {
        {"USB In sets byte 0 bit 2", C(m_CheckMergeUsbIn), 18, 1, 0, 0x00, 0x04},
        {"USB In clears bit 2 alone", C(m_CheckMergeUsbIn), 18, 0, 0, 0x7F, 0x7B},
        {"USB Out 1 is bit 1", C(m_CheckMergeUsbOut), 18, 1, 0, 0x00, 0x02},
        {"MIDI In is bit 3", C(m_CheckMergeMidiIn), 18, 1, 0, 0x00, 0x08},
        {"MIDI Out 1 is bit 0", C(m_CheckMergeMidiOut), 18, 0, 0, 0x7F, 0x7E},
        {"Filter All sets bits 6 and 4", C(m_RadioMidiFilter), 18, 2, 0, 0x0F, 0x5F},
        {"Realtime after Filter All clears bit 4, keeps 6", C(m_RadioMidiFilter), 18, 1, 0, 0x5F, 0x4F},
        {"Filter Off clears both", C(m_RadioMidiFilter), 18, 0, 0, 0x5F, 0x0F},
        {"a filter item beyond the list is ignored", C(m_RadioMidiFilter), 18, 3, -1, 0, 0},
        {"scenes at 1.8 set byte 34 bit 3", C(m_CheckSendsceneFromPc), 18, 1, 34, 0x07, 0x0F},
        {"scenes at 1.7 change nothing", C(m_CheckSendsceneFromPc), 17, 1, -1, 0, 0},
        {"scenes at version 0 change nothing", C(m_CheckSendsceneFromPc), 0, 1, -1, 0, 0},
        {"Normal writes 1 on a reset block", C(m_ChoiceVideoMode), 10, 0, 5, 0x00, 0x02},
        {"Inverted writes 2", C(m_ChoiceVideoMode), 10, 1, 5, 0x7F, 0x7D},
        {"no video selection is ignored", C(m_ChoiceVideoMode), 10, wxNOT_FOUND, -1, 0, 0},
        {"Hook at version 0 sets byte 4 bit 6", C(m_ChoiceAnalogMode), 0, 1, 4, 0x00, 0x40},
        {"Jump at 1.7 clears it", C(m_ChoiceAnalogMode), 17, 0, 4, 0x7F, 0x3F},
        {"analog mode at 1.8 changes nothing", C(m_ChoiceAnalogMode), 18, 1, -1, 0, 0},
        {"LFO enable is byte 4 bit 3", C(m_CheckLfoState), 18, 1, 4, 0x00, 0x08},
        {"Arpp at 1.4 is byte 1 bit 4", C(m_CheckArppState), 14, 1, 1, 0x00, 0x10},
        {"Arpp at 1.5 is byte 3 bit 5", C(m_CheckArppState), 15, 1, 3, 0x00, 0x20},
        {"Arpp off at 1.5 leaves byte 1 bit 4", C(m_CheckArppState), 15, 0, 3, 0x7F, 0x5F},
        {"Motion enable is byte 4 bit 1", C(m_CheckMotionState), 18, 1, 4, 0x00, 0x02},
        {"Current Arppeggio is byte 11 = 2", C(m_ChoiceCurrentAutom), 18, 2, 11, 0x00, 0x02},
        {"a current automation beyond the list is ignored", C(m_ChoiceCurrentAutom), 18, 3, -1, 0, 0},
        {"User at 1.3 (item 2) is mask value 0x10", C(m_ChoiceOperatingMode), 13, 2, 5, 0x00, 0x10},
        {"User at 1.5 (item 3) is 0x18", C(m_ChoiceOperatingMode), 15, 3, 5, 0x01, 0x19},
        {"Standard at 1.5 clears bits 3-4 only", C(m_ChoiceOperatingMode), 15, 0, 5, 0x7F, 0x67},
        {"User at 1.6 goes into byte 33", C(m_ChoiceOperatingMode), 16, 3, 33, 0x00, 0x03},
        {"Logic at 1.5 is beyond the list", C(m_ChoiceOperatingMode), 15, 4, -1, 0, 0},
        {"mode 2 at 1.0 is beyond the list", C(m_ChoiceOperatingMode), 10, 2, -1, 0, 0},
        {"fader feedback at 1.6 is byte 5 bit 3", C(m_CheckMackieFaderFbk), 16, 1, 5, 0x00, 0x08},
        {"fader feedback below 1.6 changes nothing", C(m_CheckMackieFaderFbk), 15, 1, -1, 0, 0},
        {"infrared/ribbon is byte 4 bit 4", C(m_CheckInfraredState), 18, 1, 4, 0x00, 0x10},
        {"SHIFT output lock is byte 5 bit 0", C(m_CheckShiftLock), 18, 0, 5, 0x7F, 0x7E},
        {"SHIFT channel lock is byte 3 bit 0", C(m_CheckShiftLockChannel), 18, 1, 3, 0x00, 0x01},
        {"Toggle sets byte 3 bit 1", C(m_RadioShiftMode), 18, 1, 3, 0x00, 0x02},
        {"Push clears it", C(m_RadioShiftMode), 18, 0, 3, 0x7F, 0x7D},
        {"internal sync is byte 1 bit 1", C(m_CheckGenIntSync), 18, 1, 1, 0x00, 0x02},
        {"SMPTE at 1.8 sets byte 34 bit 0 only", C(m_ChoiceIntSyncType), 18, 1, 34, 0x0C, 0x0D},
        {"MIDI Clock clears it only", C(m_ChoiceIntSyncType), 18, 0, 34, 0x0F, 0x0E},
        {"sync type at 1.7 changes nothing", C(m_ChoiceIntSyncType), 17, 1, -1, 0, 0},
        {"30 FPS dr. at 1.8 is 2 in bits 1-2", C(m_ChoiceSmpteFrameRate), 18, 2, 34, 0x09, 0x0D},
        {"24 FPS clears bits 1-2 only", C(m_ChoiceSmpteFrameRate), 18, 0, 34, 0x0F, 0x09},
        {"SMPTE rate at version 0 changes nothing", C(m_ChoiceSmpteFrameRate), 0, 3, -1, 0, 0},
        {"a rate beyond the list would reach bit 3", C(m_ChoiceSmpteFrameRate), 18, 4, -1, 0, 0},
        {"continuous tempo at 1.6 is byte 5 bit 4", C(m_CheckTempoMode), 16, 1, 5, 0x08, 0x18},
        {"below 1.6 byte 5 bit 4 is the mode's", C(m_CheckTempoMode), 15, 1, -1, 0, 0},
        {"USB In sync source is byte 1 bit 0", C(m_ChoiceExtSyncSrc), 18, 1, 1, 0x00, 0x01},
        {"arpeggio to MIDI Out 1 is byte 3 bit 3", C(m_CheckArppMidiOut1), 18, 1, 3, 0x00, 0x08},
        {"arpeggio to MIDI Out 2 is byte 3 bit 2", C(m_CheckArppMidiOut2), 18, 0, 3, 0x7F, 0x7B},
        {"arpeggio to USB is byte 3 bit 4", C(m_CheckArppUsbOut), 18, 1, 3, 0x00, 0x10},
        {"arpeggio source USB In is byte 1 bit 3", C(m_ChoiceArppMidiSrc), 18, 1, 1, 0x00, 0x08},
        {"motion loop is byte 4 bit 0", C(m_CheckMotionLoop), 18, 0, 4, 0x7F, 0x7E},
        {"Random keeps bits 0-4", C(m_ChoiceLfoWave), 18, 3, 5, 0x1F, 0x7F},
        {"Sine clears bits 5-6 only", C(m_ChoiceLfoWave), 18, 0, 5, 0x7F, 0x1F},
        {"Sync-24 enable is byte 0 bit 5", C(m_CheckS24State), 18, 1, 0, 0x00, 0x20},
        {"Sync-24 External is byte 1 bit 6", C(m_ChoiceS24Sync), 18, 1, 1, 0x00, 0x40},
        {"a Sync-24 item beyond the list would set bit 7", C(m_ChoiceS24Sync), 18, 2, -1, 0, 0},
        {"arpeggio External is byte 3 bit 6", C(m_ChoiceArppSync), 18, 1, 3, 0x00, 0x40},
        {"motion External is byte 4 bit 5", C(m_ChoiceMotionSync), 18, 1, 4, 0x00, 0x20},
        {"LFO Internal clears byte 4 bit 2", C(m_ChoiceLfoSync), 18, 0, 4, 0x7F, 0x7B},
    };
#undef C
    FilePath = "/tmp/globals.vt7";  // the title carries the star after a file name
    // Every case runs with the unsaved flag off and then on, and in both runs the title must keep
    // its state.
    for (bool mark : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.quirk);
            fw_version_float = Fw(c.tenths);
            need_to_save_lib = mark;
            // The title is refreshed to match the flag and kept, so a handler that changed the
            // flag or the title would show.
            m_pVT7QMainFrame->UpdateFrameTitle();
            const wxString title = m_pVT7QMainFrame->GetTitle();
            // The block gets the support's pattern, and then the case's byte gets its value from
            // before.
            FillPattern(common_params);
            if (c.byte >= 0) common_params[c.byte] = c.before;
            const Snapshot before = Snapshot::Take();
            // Drive fires the control's own event with the given value, as a user's change would.
            Drive(c.control(), c.value);
            // Only the case's byte may differ from before. Standard at 1.5 turns 0x7F into 0x7F &
            // ~0x18 = 0x67, and Random turns 0x1F into 0x1F | (3 << 5) = 0x7F.
            Snapshot want = before;
            if (c.byte >= 0) want.params[size_t(c.byte)] = c.after;
            EXPECT_EQ(Snapshot::Take().Diff(want), "");
            EXPECT_EQ(m_pVT7QMainFrame->GetTitle(), title) << "the star stays as it was";
            EXPECT_EQ(title.EndsWith("*"), mark);
        }
    }
    FilePath.clear();
    // Editing the pages sends nothing to the device.
    EXPECT_TRUE(device.Received().empty()) << device.Dump();
}

TEST_F(Pages, Byte34IsSharedAcrossThePages)
{
    fw_version_float = Fw(18);
    // Runs once with the scenes bit clear and once with it set, so both other fields must keep it
    // either way.
    for (uint8_t scenes : {0x00, 0x08}) {
        common_params[COMMON_PARAM_INT_SYNC] = scenes;
        Drive(pui->m_ChoiceIntSyncType, 1);      // SMPTE
        Drive(pui->m_ChoiceSmpteFrameRate, 2);   // 30 FPS dr.
        Drive(pui->m_ChoiceIntSyncType, 0);      // MIDI Clock
        // SMPTE sets bit 0, rate 2 puts 2 << 1 = 0x04 in bits 1-2, and MIDI Clock clears bit 0
        // again, leaving the scenes bit with 0x04.
        EXPECT_EQ(common_params[COMMON_PARAM_INT_SYNC], scenes | 0x04) << "rate 2, sync type 0, scenes kept";
        Drive(pui->m_CheckSendsceneFromPc, scenes ? 0 : 1);
        // Toggling the scenes checkbox flips bit 3 alone: 0x04 becomes 0x0C, and 0x0C becomes
        // 0x04.
        EXPECT_EQ(common_params[COMMON_PARAM_INT_SYNC], (scenes ^ 0x08) | 0x04) << "the scenes bit alone";
    }
}

TEST_F(Pages, GroupNameGoesToTheCurrentGroupOnly)
{
    // Page 1 holds the group name.
    ShowPage(1);
    // Each group gets its own name, so a write to the wrong group would show.
    for (int g = 0; g < NB_GROUPS; ++g) mygroupnames[g] = wxString::Format("name %d", g);
    CurrentGroup = 7;
    pui->UpdateWholeGlobalParamsWindows();
    EXPECT_EQ(pui->m_TextGroupName->GetValue(), "name 7");
    const Snapshot before = Snapshot::Take();
    pui->m_TextGroupName->SetFocus();
    pui->m_TextGroupName->SelectAll();
    wxUIActionSimulator sim;
    // Seventeen characters are typed, but the control holds fourteen.
    sim.Text("Drums and bass 12");
    vt7q_test::Pump(100);
    EXPECT_EQ(pui->m_TextGroupName->GetValue(), "Drums and bass") << "14 characters at most";
    // XTest types no letter outside the keyboard map: the filter is asked with the key event itself.
    // A refused key is eaten by the filter (handled); an accepted one goes on to the control.
    const struct { wxChar c; bool refused; } keys[] = {{'a', false}, {'~', false}, {0xE9, true}, {0x20AC, true}};
    for (const auto& k : keys) {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_uniChar = k.c;
        // Characters above 127 carry no key code, as a key outside the keyboard map would.
        key.m_keyCode = k.c < 128 ? int(k.c) : WXK_NONE;
        key.SetEventObject(pui->m_TextGroupName);
        // ProcessWindowEvent returns true when a handler took the event, which here means the
        // filter refused the key.
        EXPECT_EQ(pui->m_TextGroupName->ProcessWindowEvent(key), k.refused) << "U+" << std::hex << unsigned(k.c);
    }
    // Only group 7's name may change; the refused keys leave no trace in it.
    Snapshot want = before;
    want.names[7] = "Drums and bass";
    EXPECT_EQ(Snapshot::Take().Diff(want), "") << "group 7 alone, nothing else";
    // Another group shows its own name.
    vt7q_test::ChooseGroup(12);
    EXPECT_EQ(CurrentGroup, 12);
    EXPECT_EQ(pui->m_TextGroupName->GetValue(), "name 12");
    EXPECT_EQ(mygroupnames[12], "name 12");
}

// ---------------------------------------------------------------------------
// Tempo
// ---------------------------------------------------------------------------

TEST_F(Pages, TempoKeystrokesStoreEachText)
{
    ShowPage(2);
    wxTextCtrl* tempo = pui->m_TextTempo;
    // ChangeValue sends no text event, so clearing the field stores nothing.
    tempo->ChangeValue("");
    tempo->SetFocus();
    vt7q_test::Pump(50);
    // Each key's stored byte is the number typed so far minus 30, modulo 256: "12" gives 238 and
    // "120" gives 90; a letter and a fourth digit are refused, so text and byte stay as they were.
    const struct { char key; const char* text; int byte; const char* quirk; } keys[] = {
        {'1', "1", 227, "1 BPM wraps"},
        {'x', "1", 227, "a letter is refused at the keystroke"},
        {'2', "12", 238, "12"},
        {'0', "120", 90, "120 BPM"},
        {'5', "120", 90, "three characters at most"},
    };
    for (const auto& k : keys) {
        // TypeKey reports whether the key reached the control; a key that never arrived would make
        // the checks below meaningless, so the test stops.
        ASSERT_TRUE(vt7q_test::TypeKey(tempo, k.key)) << k.quirk << ": the key never reached the tempo";
        EXPECT_EQ(tempo->GetValue(), k.text) << k.quirk;
        EXPECT_EQ(common_params[COMMON_PARAM_TEMPO], k.byte) << k.quirk;
    }
    // SetValue sends a text event, unlike ChangeValue, so the handler stores 226 for the empty
    // text.
    tempo->SetValue("");
    EXPECT_EQ(common_params[COMMON_PARAM_TEMPO], 226) << "an empty text stores 226";
    pui->UpdateWholeGlobalParamsWindows();
    // The refresh shows 226 as 226 + 30 = 256.
    EXPECT_EQ(tempo->GetValue(), "256");
}

TEST_F(Pages, CheckAllCorrectsATypedTempo)
{
    fw_version_float = Fw(17);
    ShowPage(2);
    pui->m_TextTempo->ChangeValue("");
    pui->m_TextTempo->SetFocus();
    // "300" is stored as 300 - 30 - 256 = 14, which reads back as 44 BPM.
    ASSERT_TRUE(vt7q_test::TypeText(pui->m_TextTempo, "300")) << "the keys never reached the tempo";
    EXPECT_EQ(common_params[COMMON_PARAM_TEMPO], 14) << "300 is stored as 44 BPM";
    // The check reports the range in a message box and changes the tempo to 255 in both the field
    // and the block.
    wxTEST_DIALOG(pui->CheckAllParam(),
                  ExpectBox("Parameter check", "Tempo value is out of range\n30 < Tempo < 255 BPMs"));
    EXPECT_EQ(pui->m_TextTempo->GetValue(), "255");
    EXPECT_EQ(common_params[COMMON_PARAM_TEMPO], 225) << "the correction reaches the block";
}

// ---------------------------------------------------------------------------
// Refresh
// ---------------------------------------------------------------------------

TEST_F(Pages, RefreshLeavesAnyBlockUnchanged)
{
    const int thresholds[] = {0, 10, 11, 14, 15, 16, 17, 18, 19};
    // A patterned block, an all-0x7F block and an all-zero block.
    std::vector<std::array<uint8_t, COMMON_PARAMS_LEN>> blocks(3);
    FillPattern(blocks[0].data());
    blocks[1].fill(0x7F);
    blocks[2].fill(0x00);
    for (int t : thresholds) {
        fw_version_float = Fw(t);
        for (const auto& block : blocks) {
            // Every tempo byte at every version with all three blocks is 9 × 3 × 256 = 6912
            // refreshes. ASSERT stops at the first failure rather than reporting thousands.
            for (int tempo = 0; tempo < 256; ++tempo) {
                std::memcpy(common_params, block.data(), COMMON_PARAMS_LEN);
                common_params[COMMON_PARAM_TEMPO] = uint8_t(tempo);
                const Snapshot before = Snapshot::Take();
                pui->UpdateWholeGlobalParamsWindows();
                // A refresh only reads the block; any byte written shows in Diff.
                ASSERT_EQ(Snapshot::Take().Diff(before), "") << "firmware " << t << ", tempo " << tempo;
                ASSERT_EQ(pui->m_TextTempo->GetValue(), TempoText(uint8_t(tempo)));
            }
        }
    }
    EXPECT_TRUE(device.Received().empty());
}

// One bit of the block at a time, every control of both pages read: only the bit's own
// control may change (neighbouring bits of a byte are different fields).
TEST_F(Pages, RefreshShowsEachBitInItsOwnControl)
{
    struct Shown {
        const char* name;
        std::function<int()> read;
    };
// A checkbox reads as 0 or 1.
#define CHECK(label, member) {label, [] { return int(pui->member->GetValue()); }}
// A selection reads as its item, or wxNOT_FOUND when nothing is selected.
#define ITEM(label, member) {label, [] { return pui->member->GetSelection(); }}
    const Shown shown[] = {
        CHECK("USB In", m_CheckMergeUsbIn), CHECK("USB Out 1", m_CheckMergeUsbOut),
        CHECK("MIDI In", m_CheckMergeMidiIn), CHECK("MIDI Out 1", m_CheckMergeMidiOut),
        ITEM("Inputs Filters", m_RadioMidiFilter), CHECK("Send scenes", m_CheckSendsceneFromPc),
        ITEM("Video mode", m_ChoiceVideoMode), ITEM("Analog mode", m_ChoiceAnalogMode),
        CHECK("Enable LFO", m_CheckLfoState), CHECK("Enable Arpp", m_CheckArppState),
        CHECK("Enable Motion", m_CheckMotionState), ITEM("Current", m_ChoiceCurrentAutom),
        ITEM("Operating mode", m_ChoiceOperatingMode), CHECK("Fader feedback", m_CheckMackieFaderFbk),
        CHECK("Infrared", m_CheckInfraredState), CHECK("MIDI and USB Outs", m_CheckShiftLock),
        CHECK("Channel insertion", m_CheckShiftLockChannel), ITEM("SHIFT button mode", m_RadioShiftMode),
        CHECK("Generate internal Sync.", m_CheckGenIntSync), ITEM("Int Sync Type", m_ChoiceIntSyncType),
        ITEM("SMPTE rate", m_ChoiceSmpteFrameRate), CHECK("Continuous tempo", m_CheckTempoMode),
        ITEM("Ext Sync. source", m_ChoiceExtSyncSrc), CHECK("Send to MIDI Out 1", m_CheckArppMidiOut1),
        CHECK("Send to MIDI Out 2", m_CheckArppMidiOut2), CHECK("Send also to USB Out", m_CheckArppUsbOut),
        ITEM("MIDI Source", m_ChoiceArppMidiSrc), CHECK("Loop playback", m_CheckMotionLoop),
        ITEM("Wave type", m_ChoiceLfoWave), CHECK("Sync-24 Enable", m_CheckS24State),
        ITEM("Sync24 Sync", m_ChoiceS24Sync), ITEM("Arpp. Sync", m_ChoiceArppSync),
        ITEM("Motion Sync", m_ChoiceMotionSync), ITEM("LFO Sync", m_ChoiceLfoSync),
        {"Tempo", [] { return wxAtoi(pui->m_TextTempo->GetValue()); }},
    };
#undef CHECK
#undef ITEM
    // One value per control, in table order, so before and after compare entry by entry.
    auto read = [&shown] {
        std::vector<int> values;
        for (const Shown& s : shown) values.push_back(s.read());
        return values;
    };
    const struct {
        int tenths, byte;
        uint8_t bits;
        // For example byte 32 = 0x01 shows Tempo=31 (1 + 30), and byte 5 = 0x40 shows Wave type=2
        // (0x40 >> 5). Byte 0 = 0x10 alone changes nothing, since the filter needs bit 6, and byte
        // 34 at 1.7 is ignored.
        const char* changed;  // "control=value " for each control that changed
    } rows[] = {
        {18, 0, 0x01, "MIDI Out 1=1 "}, {18, 0, 0x02, "USB Out 1=1 "}, {18, 0, 0x04, "USB In=1 "},
        {18, 0, 0x08, "MIDI In=1 "}, {18, 0, 0x10, ""}, {18, 0, 0x20, "Sync-24 Enable=1 "},
        {18, 0, 0x40, "Inputs Filters=1 "},
        {18, 1, 0x01, "Ext Sync. source=1 "}, {18, 1, 0x02, "Generate internal Sync.=1 "}, {18, 1, 0x04, ""},
        {18, 1, 0x08, "MIDI Source=1 "}, {18, 1, 0x10, ""}, {18, 1, 0x20, ""}, {18, 1, 0x40, "Sync24 Sync=1 "},
        {14, 1, 0x10, "Enable Arpp=1 "},
        {18, 3, 0x01, "Channel insertion=1 "}, {18, 3, 0x02, "SHIFT button mode=1 "},
        {18, 3, 0x04, "Send to MIDI Out 2=1 "}, {18, 3, 0x08, "Send to MIDI Out 1=1 "},
        {18, 3, 0x10, "Send also to USB Out=1 "}, {18, 3, 0x20, "Enable Arpp=1 "}, {18, 3, 0x40, "Arpp. Sync=1 "},
        {14, 3, 0x20, ""},
        {18, 4, 0x01, "Loop playback=1 "}, {18, 4, 0x02, "Enable Motion=1 "}, {18, 4, 0x04, "LFO Sync=1 "},
        {18, 4, 0x08, "Enable LFO=1 "}, {18, 4, 0x10, "Infrared=1 "}, {18, 4, 0x20, "Motion Sync=1 "},
        {18, 4, 0x40, ""}, {17, 4, 0x40, "Analog mode=1 "},
        {18, 5, 0x01, "MIDI and USB Outs=1 "}, {18, 5, 0x02, ""}, {18, 5, 0x04, "Video mode=1 "},
        {18, 5, 0x08, "Fader feedback=1 "}, {18, 5, 0x10, "Continuous tempo=1 "}, {18, 5, 0x20, "Wave type=1 "},
        {18, 5, 0x40, "Wave type=2 "}, {14, 5, 0x08, "Operating mode=1 "}, {14, 5, 0x10, "Operating mode=2 "},
        {18, 11, 0x01, "Current=1 "}, {18, 11, 0x02, "Current=2 "},
        {18, 32, 0x01, "Tempo=31 "},
        {18, 33, 0x01, "Operating mode=1 "}, {18, 33, 0x04, "Operating mode=4 "},
        {18, 34, 0x01, "Int Sync Type=1 "}, {18, 34, 0x02, "SMPTE rate=1 "}, {18, 34, 0x04, "SMPTE rate=2 "},
        {18, 34, 0x08, "Send scenes=1 "}, {17, 34, 0x0F, ""},
    };
    for (const auto& r : rows) {
        fw_version_float = Fw(r.tenths);
        // Each row starts from the zero block, refreshed so that every control shows it.
        std::memset(common_params, 0, COMMON_PARAMS_LEN);
        pui->UpdateWholeGlobalParamsWindows();
        const std::vector<int> before = read();
        // Only this byte is set, so any control that changes reads that byte.
        common_params[r.byte] = r.bits;
        pui->UpdateWholeGlobalParamsWindows();
        const std::vector<int> after = read();
        std::string changed;
        // Lists the controls that changed as "name=value " in table order, to compare with the
        // row's text.
        for (size_t i = 0; i < after.size(); ++i)
            if (after[i] != before[i]) changed += std::string(shown[i].name) + "=" + std::to_string(after[i]) + " ";
        EXPECT_EQ(changed, r.changed) << "firmware " << r.tenths << ", byte " << r.byte << " = "
                                      << vt7q_test::Hex(&r.bits, 1);
    }
}

TEST_F(Pages, RefreshShowsTheBlockByFirmware)
{
    struct Case {
        const char* quirk;
        int tenths;
        std::vector<std::pair<int, uint8_t>> bytes;
        std::function<void()> expect;
    };
    // A zero tempo byte shows as 30 BPM, three digits wide.
    const Case cases[] = {
        {"a zero block", 18, {},
         [] {
             EXPECT_EQ(pui->m_TextTempo->GetValue(), "030");
             EXPECT_EQ(pui->m_RadioMidiFilter->GetSelection(), 0);
             EXPECT_EQ(pui->m_ChoiceVideoMode->GetSelection(), 0);
             EXPECT_EQ(pui->m_ChoiceOperatingMode->GetSelection(), 0);
             EXPECT_EQ(pui->m_ChoiceCurrentAutom->GetSelection(), 0);
             EXPECT_FALSE(pui->m_CheckInfraredState->GetValue());
         }},
        {"bit 4 without bit 6 shows Filter Off", 18, {{0, 0x10}},
         [] { EXPECT_EQ(pui->m_RadioMidiFilter->GetSelection(), 0); }},
        {"Filter All and the merges", 18, {{0, 0x5D}},
         [] {
             // 0x5D is bits 6, 4, 3, 2 and 0: Filter All, merges to MIDI Out 1, from USB In and
             // from MIDI In; bit 1 is clear, so USB Out 1 stays off.
             EXPECT_EQ(pui->m_RadioMidiFilter->GetSelection(), 2);
             EXPECT_TRUE(pui->m_CheckMergeMidiOut->GetValue());
             EXPECT_FALSE(pui->m_CheckMergeUsbOut->GetValue());
             EXPECT_TRUE(pui->m_CheckMergeUsbIn->GetValue());
             EXPECT_TRUE(pui->m_CheckMergeMidiIn->GetValue());
         }},
        {"current automation 3 shows no selection", 18, {{11, 3}},
         [] { EXPECT_EQ(pui->m_ChoiceCurrentAutom->GetSelection(), wxNOT_FOUND); }},
        {"0x18 is User at 1.5", 15, {{5, 0x18}},
         [] {
             EXPECT_EQ(pui->m_ChoiceOperatingMode->GetSelection(), 3);
             // At 1.5 byte 5 bits 3-4 are the mode, so fader feedback keeps the value set before
             // the refresh.
             EXPECT_FALSE(pui->m_CheckMackieFaderFbk->GetValue()) << "kept from before";
         }},
        {"0x18 is both flags at 1.6, the mode from byte 33", 16, {{5, 0x18}, {33, 4}},
         [] {
             // At 1.6 byte 33 = 4 is Logic, while 0x18 in byte 5 is fader feedback and continuous
             // tempo.
             EXPECT_EQ(pui->m_ChoiceOperatingMode->GetSelection(), 4);
             EXPECT_TRUE(pui->m_CheckMackieFaderFbk->GetValue());
             EXPECT_TRUE(pui->m_CheckTempoMode->GetValue());
         }},
        {"arpeggiator at 1.4 from byte 1 bit 4", 14, {{1, 0x10}},
         [] { EXPECT_TRUE(pui->m_CheckArppState->GetValue()); }},
        {"arpeggiator at 1.5 from byte 3 bit 5", 15, {{1, 0x10}},
         [] { EXPECT_FALSE(pui->m_CheckArppState->GetValue()); }},
        {"byte 34 at 1.8", 18, {{34, 0x0D}},
         [] {
             // 0x0D is bits 0, 2 and 3: SMPTE, rate 0x04 >> 1 = 2, and scenes.
             EXPECT_TRUE(pui->m_CheckSendsceneFromPc->GetValue());
             EXPECT_EQ(pui->m_ChoiceIntSyncType->GetSelection(), 1);
             EXPECT_EQ(pui->m_ChoiceSmpteFrameRate->GetSelection(), 2);
         }},
        {"byte 34 below 1.8 leaves the controls", 17, {{34, 0x00}},
         [] {
             // Below 1.8 byte 34 is not read, so the values set before the refresh stay.
             EXPECT_TRUE(pui->m_CheckSendsceneFromPc->GetValue());
             EXPECT_EQ(pui->m_ChoiceSmpteFrameRate->GetSelection(), 3);
         }},
        {"analog mode below 1.8 from byte 4 bit 6", 17, {{4, 0x40}},
         [] { EXPECT_EQ(pui->m_ChoiceAnalogMode->GetSelection(), 1); }},
        {"analog mode from 1.8 keeps what it showed", 18, {{4, 0x40}},
         [] { EXPECT_EQ(pui->m_ChoiceAnalogMode->GetSelection(), 0); }},
        {"video bit 2 shows Inverted; wave and the realtime bytes", 18,
         {{5, 0x65}, {1, 0x4B}, {3, 0x5D}, {4, 0x2F}, {32, 0x64}},
         [] {
             // Byte 5 = 0x65: bit 2 gives Inverted, bits 5-6 give wave 3 (Random), and bit 0 gives
             // the SHIFT output lock.
             EXPECT_EQ(pui->m_ChoiceVideoMode->GetSelection(), 1);
             EXPECT_EQ(pui->m_ChoiceLfoWave->GetSelection(), 3);
             EXPECT_TRUE(pui->m_CheckShiftLock->GetValue());
             // Byte 1 = 0x4B: bits 0, 1, 3 and 6 are the USB sync source, internal sync, the USB
             // arpeggio source and Sync-24 External.
             EXPECT_EQ(pui->m_ChoiceExtSyncSrc->GetSelection(), 1);
             EXPECT_TRUE(pui->m_CheckGenIntSync->GetValue());
             EXPECT_EQ(pui->m_ChoiceArppMidiSrc->GetSelection(), 1);
             EXPECT_EQ(pui->m_ChoiceS24Sync->GetSelection(), 1);
             // Byte 3 = 0x5D: bits 0, 2, 3, 4 and 6 are set; bit 1 is clear, so the SHIFT mode
             // shows Push.
             EXPECT_TRUE(pui->m_CheckShiftLockChannel->GetValue());
             EXPECT_EQ(pui->m_RadioShiftMode->GetSelection(), 0);
             EXPECT_TRUE(pui->m_CheckArppMidiOut2->GetValue());
             EXPECT_TRUE(pui->m_CheckArppMidiOut1->GetValue());
             EXPECT_TRUE(pui->m_CheckArppUsbOut->GetValue());
             EXPECT_EQ(pui->m_ChoiceArppSync->GetSelection(), 1);
             // Byte 4 = 0x2F: bits 0, 1, 2, 3 and 5 are set; bit 4 is clear, so infrared stays
             // off.
             EXPECT_TRUE(pui->m_CheckMotionLoop->GetValue());
             EXPECT_TRUE(pui->m_CheckMotionState->GetValue());
             EXPECT_EQ(pui->m_ChoiceLfoSync->GetSelection(), 1);
             EXPECT_TRUE(pui->m_CheckLfoState->GetValue());
             EXPECT_FALSE(pui->m_CheckInfraredState->GetValue());
             EXPECT_EQ(pui->m_ChoiceMotionSync->GetSelection(), 1);
             // Byte 32 = 0x64 is 100, shown as 100 + 30 = 130 BPM.
             EXPECT_EQ(pui->m_TextTempo->GetValue(), "130");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quirk);
        // What the controls showed before: the gated ones must keep it.
        pui->m_CheckMackieFaderFbk->SetValue(false);
        pui->m_CheckSendsceneFromPc->SetValue(true);
        pui->m_ChoiceSmpteFrameRate->SetSelection(3);
        pui->m_ChoiceAnalogMode->SetSelection(0);
        fw_version_float = Fw(c.tenths);
        std::memset(common_params, 0, COMMON_PARAMS_LEN);
        for (const auto& b : c.bytes) common_params[b.first] = b.second;
        const Snapshot before = Snapshot::Take();
        pui->UpdateWholeGlobalParamsWindows();
        c.expect();
        // The refresh must leave the block as it found it.
        EXPECT_EQ(Snapshot::Take().Diff(before), "");
    }
}

}  // namespace
