// The panel's parameter checks, built for real: the "Parameter check" box, the
// failing control made current, the order of the checks, the gauge and the commands.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "VT7QView.h"
#include "cross_functions.h"
#include "gui_test_support.h"
#include "pm_stub.h"
#include "vt7q_config_ui.h"
#include "vt7q_ids.h"
#include "vt7q_model_resets.h"

namespace {

// Every check box must carry this caption; ExpectCheckBox fails the test on any other caption.
const char* kCaption = "Parameter check";

std::string Utf8(const wxString& s) { return std::string(s.utf8_str()); }

// What the user sees when the box comes: the box itself and the control made current.
struct Seen {
    // `shown` becomes true only when the box is invoked. A group and slot of -1 mean no box was
    // seen.
    bool shown = false;
    int group = -1;
    int slot = -1;
    wxWindow* parent = nullptr;
    long style = 0;
};

// This is a wxTEST_DIALOG expectation for one wxMessageDialog. Instead of showing the box it
// checks the caption and text, records the state at that moment, and answers as if OK were
// pressed.
class ExpectCheckBox : public wxExpectModalBase<wxMessageDialog, ExpectCheckBox> {
public:
    ExpectCheckBox(const wxString& text, Seen* seen) : m_text(text), m_seen(seen) {}

protected:
    // This runs while the box would be on screen, so the globals it reads show what the code under
    // test did before opening the box, not after.
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        EXPECT_EQ(Utf8(dlg->GetCaption()), kCaption);
        EXPECT_EQ(Utf8(dlg->GetMessage()), Utf8(m_text));
        m_seen->shown = true;
        m_seen->group = CurrentGroup;
        m_seen->slot = ControlIndex;
        m_seen->parent = dlg->GetParent();
        m_seen->style = dlg->GetMessageDialogStyle();
        return wxID_OK;
    }

private:
    wxString m_text;
    // Not owned: it points at the caller's Seen, which must outlive the wxTEST_DIALOG call.
    Seen* m_seen;
};

// The selection as the panel and the view hold it.
struct Selection {
    // `list` is all_selected_ctrl copied out. `highlighted` holds the view's selected item
    // pointers, compared by identity.
    int group, slot;
    std::vector<int> list;
    int comboSelection;
    bool comboEnabled;
    std::vector<const VT7QGraphicalItem*> highlighted;
    std::string controlLabel, groupLabel;

    static Selection Now()
    {
        // The braces follow the field order. IsThisEnabled reads the combo's own enabled flag,
        // independent of its parents.
        Selection s{CurrentGroup, ControlIndex, {}, m_pGroupCombo->GetSelection(), m_pGroupCombo->IsThisEnabled(),
                    {}, Utf8(pui->m_TextControl->GetLabel()), Utf8(pui->m_TextGroup->GetLabel())};
        for (size_t i = 0; i < all_selected_ctrl.size(); ++i) s.list.push_back(all_selected_ctrl[i]);
        for (VT7QGraphicalItem* item : pVT7QView->GetSelectedItems()) s.highlighted.push_back(item);
        return s;
    }
    // The tests use this to prove that a code left every part of the selection as it was, labels
    // and view highlight included.
    bool operator==(const Selection& o) const
    {
        return group == o.group && slot == o.slot && list == o.list && comboSelection == o.comboSelection &&
               comboEnabled == o.comboEnabled && highlighted == o.highlighted && controlLabel == o.controlLabel &&
               groupLabel == o.groupLabel;
    }
};

// The fixture set: default records, names and parameters, all groups checked, firmware 1.8,
// fader feedback off; the current control is slot 8 of group 0 with 8, 9 and 10 selected.
class Checks : public ::testing::Test {
protected:
    void SetUp() override
    {
        vt7q_test::CleanStart();
        ASSERT_TRUE(vt7q_test::StartEditorWithoutDevices());
        // The default set passes every check; the "valid set" cases rely on this, so each case
        // below breaks exactly one thing.
        ResetConfigurationSet(RESET_LOAD_DEFAULT);
        fw_version_float = 1.8f;
        pui->m_SpinStartGroup->SetValue(0);
        // With start 0 and end NB_GROUPS - 1, CheckAllParam walks the transport slots and every
        // group.
        pui->m_SpinEndGroup->SetValue(NB_GROUPS - 1);
        Select(0, 8, {8, 9, 10});
        // This range and value are a marker the checks never leave behind. A test can then tell a
        // gauge that was moved from one that was left alone.
        pui->m_Gauge->SetRange(1307);
        pui->m_Gauge->SetValue(77);
    }
    void TearDown() override
    {
        // DisplayParamErrorDuringATransferKeepsTheList sets this flag; clearing it keeps the
        // transfer state out of the next test.
        programming = false;
        vt7q_test::StopEditorAndCheckBoxes();
        pm_stub::Reset();
    }

public:
    // Sets the selection the way the panel holds it. The group combo follows the group and is
    // enabled only above SLOT_FORWARD, since transport slots belong to no group. The view
    // highlight is updated before the pages are redrawn from the records.
    static void Select(int group, int slot, std::initializer_list<int> list)
    {
        CurrentGroup = group;
        ControlIndex = slot;
        all_selected_ctrl.Clear();
        for (int s : list) all_selected_ctrl.Add(s);
        m_pGroupCombo->SetSelection(group);
        m_pGroupCombo->Enable(slot > SLOT_FORWARD);
        pVT7QView->DisplaySelected();
        pui->UpdateWholeParamWindows();
    }

    // The MIDI string text of the user page.
    static wxTextCtrl* MidiStringText()
    {
        // EXPECT and not ASSERT, because ASSERT cannot return from a function that returns a
        // value.
        EXPECT_NE(pui->m_TextMidistring, nullptr);
        return pui->m_TextMidistring;
    }
    // The tempo text of the realtime page.
    static wxTextCtrl* TempoText()
    {
        EXPECT_NE(pui->m_TextTempo, nullptr);
        return pui->m_TextTempo;
    }

    // Runs a check: with a text, exactly that box must come; without, none.
    static uint8_t Run(const std::function<uint8_t()>& check, const std::string& text, Seen* seen)
    {
        uint8_t code = 0xEE;
        if (text.empty()) {
            // No expectation is installed, so the check must finish without opening any box.
            code = check();
        } else {
            // wxTEST_DIALOG fails the test if this exact box does not appear while the check runs,
            // or if another box appears.
            wxTEST_DIALOG(code = check(), ExpectCheckBox(wxString::FromUTF8(text.c_str()), seen));
        }
        return code;
    }
};

const char* kNoStatus = "MIDI string must start with a MIDI status";
const char* kBadLcd = "LCD string contains un-allowed (non ascii) caracter(s)";
// Codes 24 and 25 share this text, so a test can tell them apart only by the returned code.
const char* kTempo = "Tempo value is out of range\n30 < Tempo < 255 BPMs";
const char* kFadersHook = "Mackie/Logic fader feedback requires all faders configured in hook mode";
const char* kAnalogHook = "Mackie/Logic fader feedback requires hook mode enabled";
const char* kIncomplete = "Uncomplete MIDI string (A digit is probably missing)";

// The first line of every message that has a header, as in "Group 7 - Control 43\n".
std::string Header(int group, int slot) { return "Group " + std::to_string(group) + " - Control " + std::to_string(slot) + "\n"; }

// ---------------------------------------------------------------------------
// DisplayParamError
// ---------------------------------------------------------------------------
TEST_F(Checks, DisplayParamErrorMakesTheFailingControlCurrentBeforeTheBox)
{
    Seen seen;
    // DisplayParamError returns nothing to compare, so the lambda returns 0 to fit Run.
    Run([] { pui->DisplayParamError(PARAM_NO_STATUS_BYTE, 7, 43); return 0; }, Header(7, 43) + kNoStatus, &seen);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.group, 7) << "current before the box";
    EXPECT_EQ(seen.slot, 43) << "current before the box";
    // The box's parent is compared with the panel's top-level window to show the box belongs to
    // the editor window.
    EXPECT_EQ(seen.parent, wxGetTopLevelParent(pui)) << "the toolkit gives the box the panel's window";
    EXPECT_TRUE(seen.style & wxOK);
    EXPECT_TRUE(seen.style & wxCENTRE);

    const Selection now = Selection::Now();
    EXPECT_EQ(now.group, 7);
    EXPECT_EQ(now.slot, 43);
    // The three slots selected in SetUp collapse to the failing slot alone.
    EXPECT_EQ(now.list, std::vector<int>{43}) << "the control shown is the one edited";
    EXPECT_EQ(now.comboSelection, 7);
    // Slot 43 is above SLOT_FORWARD, so the group combo is enabled for it.
    EXPECT_TRUE(now.comboEnabled);
    ASSERT_EQ(now.highlighted.size(), 1u);
    EXPECT_EQ(now.highlighted[0], &pVT7QView->GetItem(43));
    EXPECT_EQ(now.controlLabel, "43");
    EXPECT_EQ(now.groupLabel, "7");
}

TEST_F(Checks, DisplayParamErrorKeepsTheGroupSelectorOffForTransport)
{
    Seen seen;
    // SLOT_STOP is printed as control 3 in the header, with group 0.
    Run([] { pui->DisplayParamError(PARAM_NO_OUTPUT, 0, SLOT_STOP); return 0; },
        Header(0, 3) + "At least one MIDI output must be selected", &seen);
    EXPECT_EQ(ControlIndex, SLOT_STOP);
    // Slot SLOT_STOP is not above SLOT_FORWARD, so the group combo stays disabled even though the
    // box named group 0.
    EXPECT_FALSE(m_pGroupCombo->IsThisEnabled());
}

TEST_F(Checks, DisplayParamErrorCodesThatSelectNothing)
{
    mycontrol[7][43].midi_string_length = 9;
    const struct {
        uint8_t code;
        std::string text;
    } cases[] = {
        {PARAM_CHECK_OK, Header(7, 43) + "Parameter successfuly checked"},
        {PARAM_NOT_DEFINED, Header(7, 43) + "Warning : Parameter is not defined"},
        {PARAM_LONG_MIDI_STRING,
         Header(7, 43) + "Warning : Long MIDI string (Lenght > 10)\nA MIDI delay should be inserted"},
        {PARAM_TEMPO_TOO_LOW, kTempo},
        {PARAM_TEMPO_TOO_HIGH, kTempo},
        {PARAM_FADER_FEEDBACK_HOOK, kAnalogHook},
    };
    // The codes below still show their box, but none may move the current control, the list, the
    // combo or the highlight.
    const Selection before = Selection::Now();
    for (const auto& c : cases) {
        Seen seen;
        // The code is copied so the lambda can capture it by value.
        const uint8_t code = c.code;
        Run([code] { pui->DisplayParamError(code, 7, 43); return 0; }, c.text, &seen);
        EXPECT_TRUE(seen.shown) << int(c.code);
        EXPECT_TRUE(Selection::Now() == before) << "code " << int(c.code) << " changed the selection";
    }
}

TEST_F(Checks, DisplayParamErrorDuringATransferKeepsTheList)
{
    // This marks a transfer as running; the selection list then comes back as the transfer set it.
    programming = true;
    const std::vector<int> listBefore = Selection::Now().list;
    ASSERT_EQ(listBefore.size(), 3u);
    Seen seen;
    Run([] { pui->DisplayParamError(PARAM_MIN_ABOVE_MAX, 4, 20); return 0; },
        Header(4, 20) + "Control Min value is higher than control Max value", &seen);
    const Selection now = Selection::Now();
    EXPECT_EQ(now.group, 4);
    EXPECT_EQ(now.slot, 20);
    EXPECT_EQ(now.list, listBefore) << "the transfer restores its own list";
    EXPECT_EQ(now.comboSelection, 4);
    // The combo stays disabled even for slot 20, which is above SLOT_FORWARD and would enable it
    // outside a transfer.
    EXPECT_FALSE(now.comboEnabled) << "the selector stays off while the transfer runs";
    ASSERT_EQ(now.highlighted.size(), 1u);
    EXPECT_EQ(now.highlighted[0], &pVT7QView->GetItem(20));
}

// ---------------------------------------------------------------------------
// CheckCurrentParam
// ---------------------------------------------------------------------------
struct CurrentCase {
    const char* quirk;
    std::function<void()> change;
    int group, slot;
    uint8_t code;
    std::string text;  // "" = no box
};

// Each row breaks one field of a fresh default set and checks one control. The row then expects
// either the code with exactly one box, or no box and a passing result.
TEST_F(Checks, CheckCurrentParamOneFieldPerRow)
{
    const CurrentCase cases[] = {
        {"valid control", [] {}, 2, 10, 0, ""},
        {"valid transport", [] {}, 0, SLOT_PLAY, 0, ""},
        {"undefined control passes silently", [] { std::memset(mycontrol[2][10].bytes(), 0, 12); }, 2, 10, 0, ""},
        {"long string without delay passes though its minimum is bad",
         [] {
             // Length 11 triggers the long-string warning. It stops the check before the minimum
             // 0x80 is looked at, and 0 is returned.
             mycontrol[2][10].midi_string_length = 11;
             mycontrol[2][10].min_value = 0x80;
         },
         2, 10, 0, ""},
        {"transport warning returned as 0",
         [] {
             // A long transport string returns 0 even with FF in it, so the warning is checked
             // first here as well.
             mytransport[SLOT_STOP].midi_string_length = 12;
             mytransport[SLOT_STOP].midi_string[3] = 0xFF;
         },
         0, SLOT_STOP, 0, ""},
        {"transport undefined returned as 0", [] { std::memset(mytransport[SLOT_REC].bytes(), 0, 12); }, 0,
         SLOT_REC, 0, ""},
        {"transport has no LCD name to test", [] { mylcdstring[0][SLOT_PLAY] = "\tjunk"; }, 0, SLOT_PLAY, 0, ""},
        {"transport error, no LCD test", [] { mytransport[SLOT_BACKWARD].midi_string[0] = 0x30; }, 0,
         SLOT_BACKWARD, PARAM_NO_STATUS_BYTE, Header(0, 2) + kNoStatus},
        {"record error with its length", [] { mycontrol[2][10].checksum_first_byte = 4; }, 2, 10,
         PARAM_BAD_CHECKSUM_POSITION, Header(2, 10) + "Checksum position is out of range (0-3)"},
        {"record error comes before the LCD name",
         [] {
             // Both the record and the LCD name are broken; only the record's error shows, so the
             // name is tested last.
             mycontrol[2][10].max_value = 0x90;
             mylcdstring[2][10] = "\tbad";
         },
         2, 10, PARAM_MAX_OUT_OF_RANGE, Header(2, 10) + "Control Max value is out of range (0-127)"},
        {"LCD control character", [] { mylcdstring[2][10] = "Cut\x01off"; }, 2, 10, PARAM_BAD_LCD_STRING,
         Header(2, 10) + kBadLcd},
        {"LCD e acute: its low byte E9 is no printable ASCII",
         [] { mylcdstring[2][10] = wxString::FromUTF8("Caf\xC3\xA9"); }, 2, 10, PARAM_BAD_LCD_STRING,
         Header(2, 10) + kBadLcd},
        {"LCD L stroke: low byte 41 prints, still no ASCII: shown, counts as success",
         [] { mylcdstring[2][10] = wxString::FromUTF8("\xC5\x81odz"); }, 2, 10, 1, Header(2, 10) + kBadLcd},
        {"LCD non-ASCII past the 16 converted characters", [] {
             // Sixteen ASCII characters come first, and "Ł" is the 17th. It is still found and
             // reported, with 1 returned.
             mylcdstring[2][10] = wxString::FromUTF8("0123456789ABCDEF\xC5\x81");
         }, 2, 10, 1, Header(2, 10) + kBadLcd},
        {"odd MIDI string text for a control", [] { MidiStringText()->ChangeValue("B0077"); }, 2, 30,
         PARAM_INCOMPLETE_STRING, Header(2, 30) + kIncomplete},
        {"odd MIDI string text for transport whose record is fine",
         [] { MidiStringText()->ChangeValue("B"); }, 0, SLOT_FORWARD, PARAM_INCOMPLETE_STRING,
         Header(0, 4) + kIncomplete},
        {"odd MIDI string text comes before the record's error",
         [] {
             // The odd text wins over the record's bad maximum, so the text box is checked before
             // the record.
             MidiStringText()->ChangeValue("B0077");
             mycontrol[2][10].max_value = 0x90;
         },
         2, 10, PARAM_INCOMPLETE_STRING, Header(2, 10) + kIncomplete},
        {"even MIDI string text passes", [] { MidiStringText()->ChangeValue("B0077F"); }, 2, 30, 0, ""},
    };
    for (const CurrentCase& c : cases) {
        // Each row starts from defaults. The PLAY name that one row plants and the MIDI string
        // text are cleared, and 8 is made current again.
        ResetConfigurationSet(RESET_LOAD_DEFAULT);
        mylcdstring[0][SLOT_PLAY].clear();
        MidiStringText()->ChangeValue("");
        Select(0, 8, {8, 9, 10});
        c.change();
        Seen seen;
        const int group = c.group, slot = c.slot;
        EXPECT_EQ(Run([group, slot] { return pui->CheckCurrentParam(group, slot); }, c.text, &seen), c.code)
            << c.quirk;
        if (!c.text.empty()) {
            EXPECT_EQ(seen.group, c.group) << c.quirk;
            EXPECT_EQ(seen.slot, c.slot) << c.quirk;
        } else {
            // Select made 8 current. A passing check must leave it there even when another slot
            // was checked.
            EXPECT_EQ(ControlIndex, 8) << c.quirk << ": a passing check selects nothing";
        }
    }
}

// ---------------------------------------------------------------------------
// CheckAllParam
// ---------------------------------------------------------------------------
struct AllCase {
    const char* quirk;
    std::function<void()> change;
    uint8_t code;
    std::string text;  // "" = no box
    int group, slot;   // current after the check
    int gauge;         // -1: the gauge as it was (77)
};

// Each row gets a fresh default set, the full group range, tempo "130" and 4/20 current. The gauge
// is set to range 100 and value 77, so that a check which drives the gauge can be told apart by
// its range of 1307.
void RunAllCases(const AllCase* cases, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const AllCase& c = cases[i];
        ResetConfigurationSet(RESET_LOAD_DEFAULT);
        fw_version_float = 1.8f;
        pui->m_SpinStartGroup->SetValue(0);
        pui->m_SpinEndGroup->SetValue(NB_GROUPS - 1);
        if (pui->m_TextMidistring) pui->m_TextMidistring->ChangeValue("");
        if (pui->m_TextTempo) pui->m_TextTempo->ChangeValue("130");
        Checks::Select(4, 20, {20});
        pui->m_Gauge->SetRange(100);
        pui->m_Gauge->SetValue(77);
        c.change();
        Seen seen;
        EXPECT_EQ(Checks::Run([] { return pui->CheckAllParam(); }, c.text, &seen), c.code) << c.quirk;
        EXPECT_EQ(CurrentGroup, c.group) << c.quirk;
        EXPECT_EQ(ControlIndex, c.slot) << c.quirk;
        // A gauge of -1 marks checks that fail before any record is walked: fader feedback and
        // tempo.
        if (c.gauge < 0) {
            EXPECT_EQ(pui->m_Gauge->GetRange(), 100) << c.quirk << ": the gauge is left alone";
            EXPECT_EQ(pui->m_Gauge->GetValue(), 77) << c.quirk << ": the gauge is left alone";
        } else {
            EXPECT_EQ(pui->m_Gauge->GetRange(), 1307) << c.quirk;
            EXPECT_EQ(pui->m_Gauge->GetValue(), c.gauge) << c.quirk;
        }
    }
}

// The record that most rows break.
All_Params& R() { return mycontrol[2][10]; }
// Switch mode 0 is what these rows call a jump setting.
void Jump(int group, int slot) { mycontrol[group][slot].set_switch_mode(0); }
// Sets the firmware version, turns the fader-feedback mode bit on, and sets or clears the
// analog-hook bit. The set is reset on the next row, so nothing is restored here.
void FaderFeedback(float fw, bool analogHook)
{
    fw_version_float = fw;
    common_params[COMMON_PARAM_MODES] |= CP_FADER_FEEDBACK;
    if (analogHook)
        common_params[COMMON_PARAM_AUTOMATION] |= CP_ANALOG_HOOK;
    else
        common_params[COMMON_PARAM_AUTOMATION] &= uint8_t(~CP_ANALOG_HOOK);
}
void Range(int start, int end)
{
    pui->m_SpinStartGroup->SetValue(start);
    pui->m_SpinEndGroup->SetValue(end);
}

// Slot 10 of group 2 is checked at gauge 5 + 2 * 62 + 5.
const int kGauge2_10 = 134;

// The gauge counts one step per transport slot and 62 per group, starting at slot 5. So 2/10 gives
// 5 + 2 * 62 + (10 - 5) = 134, 20/66 gives 5 + 1240 + 61 = 1306, and the full range is 5 + 21 * 62
// = 1307.
TEST_F(Checks, CheckAllParamRecordsOneFieldPerRow)
{
    const std::string h = Header(2, 10);
    const AllCase cases[] = {
        {"valid set: no box, gauge back to 0", [] {}, 0, "", 4, 20, 0},
        {"min", [] { R().min_value = 0x80; }, 5, h + "Control Min value is out of range (0-127)", 2, 10, kGauge2_10},
        {"max", [] { R().max_value = 0x80; }, 6, h + "Control Max value is out of range (0-127)", 2, 10, kGauge2_10},
        {"min above max", [] { R().min_value = 10; R().max_value = 5; }, 7,
         h + "Control Min value is higher than control Max value", 2, 10, kGauge2_10},
        {"length 0 with the fixed fill 21", [] { R().midi_string_length = 0; }, 8,
         h + "MIDI string lenght is out of range (1-21)", 2, 10, kGauge2_10},
        {"channel position, the record's length as fill", [] { R().midi_channel_position = 4; }, 9,
         h + "MIDI channel position is out of range (0-3)", 2, 10, kGauge2_10},
        {"value 1 position", [] { R().ctrl_value_position_1 = 5; }, 10,
         h + "Control Value 1 position is out of range (0-3)", 2, 10, kGauge2_10},
        {"value 2 position", [] { R().ctrl_value_position_2 = 4; }, 11,
         h + "Control Value 2 position is out of range (0-3)", 2, 10, kGauge2_10},
        {"checksum position", [] { R().checksum_first_byte = 5; }, 12,
         h + "Checksum position is out of range (0-3)", 2, 10, kGauge2_10},
        {"no status byte", [] { R().midi_string[0] = 0x30; }, 13, h + kNoStatus, 2, 10, kGauge2_10},
        {"FE in the string", [] { R().midi_string[2] = 0xFE; }, 14, h + "Invalid byte found in MIDI string (FE or FF)",
         2, 10, kGauge2_10},
        {"no output", [] { R().set_send_to_out1(0); R().set_send_to_out2(0); }, 15,
         h + "At least one MIDI output must be selected", 2, 10, kGauge2_10},
        {"chained on itself", [] { R().set_chained_ctrl_numero(10); }, 16, h + "Control chained on itself", 2, 10,
         kGauge2_10},
        {"chained out of range", [] { R().set_chained_ctrl_numero(68); }, 17,
         h + "Control chained on out of range control", 2, 10, kGauge2_10},
        {"duplicate position", [] { R().ctrl_value_position_1 = 1; }, 18,
         h + "Duplicate position found (MIDI channel/Control value 1/Control value 2)", 2, 10, kGauge2_10},
        {"nibbles without value 2 position", [] { R().set_nibble_ctrl(1); }, 20,
         h + "Control value has to be sent as 2 nibbles:\nControl value position 1 (MSB) must not be 0\n"
             "Control value position 2 (LSB) must not be 0",
         2, 10, kGauge2_10},
        {"undefined control passes silently", [] { std::memset(R().bytes(), 0, 12); }, 0, "", 4, 20, 0},
        {"long string without delay hides its bad minimum and string", [] {
             // Length 11 hides both the bad minimum and the missing status byte, so the whole walk
             // ends clean with the gauge back at 0.
             R().midi_string_length = 11;
             R().min_value = 0x80;
             R().midi_string[0] = 0x30;
         }, 0, "", 4, 20, 0},
        {"the first error in group order", [] { mycontrol[5][6].min_value = 0x80; R().max_value = 0x80; }, 6,
         h + "Control Max value is out of range (0-127)", 2, 10, kGauge2_10},
        {"last slot of the last group", [] { mycontrol[20][66].midi_string[0] = 0x30; }, 13,
         Header(20, 66) + kNoStatus, 20, 66, 1306},
        {"first slot of group 0 after the transport", [] { mycontrol[0][5].midi_string[0] = 0x30; }, 13,
         Header(0, 5) + kNoStatus, 0, 5, 5},
        {"transport error reported in group 0", [] { mytransport[SLOT_STOP].midi_string[0] = 0x30; }, 13,
         Header(0, 3) + kNoStatus, 0, 3, 3},
        {"transport warning passes", [] {
             // A long transport string passes even with a maximum of 0x80.
             mytransport[SLOT_STOP].midi_string_length = 12;
             mytransport[SLOT_STOP].max_value = 0x80;
         }, 0, "", 4, 20, 0},
        {"LCD control character", [] { mylcdstring[2][10] = "Tab\there"; }, 21, h + kBadLcd, 2, 10, kGauge2_10},
        {"LCD e acute", [] { mylcdstring[2][10] = wxString::FromUTF8("Caf\xC3\xA9"); }, 21, h + kBadLcd, 2, 10,
         kGauge2_10},
        {"LCD L stroke shows 21, returns 1 and stops before a later error", [] {
             // The first non-ASCII name stops the walk with 1, so the later error at 3/10 is never
             // reported.
             mylcdstring[2][10] = wxString::FromUTF8("\xC5\x81odz");
             mycontrol[3][10].min_value = 0x80;
         }, 1, h + kBadLcd, 2, 10, kGauge2_10},
        {"odd MIDI string text, about the current control", [] { Checks::MidiStringText()->ChangeValue("B0077"); },
         19, Header(4, 20) + kIncomplete, 4, 20, 0},
        {"odd MIDI string text before any record", [] {
             // The odd text is checked before any record, even the broken REC transport. Its
             // header names the current control 4/20, and the gauge stays at 0.
             Checks::MidiStringText()->ChangeValue("B");
             mytransport[SLOT_REC].midi_string[0] = 0x30;
         }, 19, Header(4, 20) + kIncomplete, 4, 20, 0},
    };
    RunAllCases(cases, sizeof cases / sizeof cases[0]);
}

TEST_F(Checks, CheckAllParamGroupRange)
{
    const AllCase cases[] = {
        {"transport and groups outside 3-5 are not checked", [] {
             // With range 3 to 5, errors in the transport, in group 2 and in group 6 are all
             // skipped.
             Range(3, 5);
             mytransport[SLOT_REC].midi_string[0] = 0x30;
             mycontrol[2][66].midi_string[0] = 0x30;
             mycontrol[6][5].midi_string[0] = 0x30;
         }, 0, "", 4, 20, 0},
        {"an error in the middle group: its header, gauge 62 + 7", [] {
             // The gauge counts from the start group: (4 - 3) * 62 + (12 - 5) = 69.
             Range(3, 5);
             mycontrol[4][12].min_value = 0x80;
         }, 5, Header(4, 12) + "Control Min value is out of range (0-127)", 4, 12, 69},
        {"first slot of the start group: gauge 0 without transport", [] {
             // With start group 3 the transport is not walked, so slot 5 of group 3 is step 0.
             Range(3, 5);
             mycontrol[3][5].min_value = 0x80;
         }, 5, Header(3, 5) + "Control Min value is out of range (0-127)", 3, 5, 0},
        {"last group of the range is checked", [] {
             // Last slot of the last group in range: 2 * 62 + 61 = 185.
             Range(3, 5);
             mycontrol[5][66].min_value = 0x80;
         }, 5, Header(5, 66) + "Control Min value is out of range (0-127)", 5, 66, 185},
        {"one group: 0 to 0 checks the transport", [] {
             // A start of group 0 includes the transport. FORWARD (slot 4) fails at step 4, and
             // the error in group 1 lies outside the range.
             Range(0, 0);
             mycontrol[1][5].min_value = 0x80;
             mytransport[SLOT_FORWARD].min_value = 0x80;
         }, 5, Header(0, 4) + "Control Min value is out of range (0-127)", 0, 4, 4},
    };
    RunAllCases(cases, sizeof cases / sizeof cases[0]);
}

TEST_F(Checks, CheckAllParamFaderFeedbackByFirmware)
{
    const AllCase cases[] = {
        {"1.8: first jump slider in group order", [] {
             // At 1.8 with the hook on, the first jump slider found fails with 27. Group 7 is
             // reported before group 9, and the gauge is not touched.
             FaderFeedback(1.8f, true);
             Jump(9, 40);
             Jump(7, 43);
         }, 27, Header(7, 43) + kFadersHook, 7, 43, -1},
        {"1.8: first jump slider in slot order", [] {
             // Within one group, 41 is reported before 43.
             FaderFeedback(1.8f, true);
             Jump(7, 43);
             Jump(7, 41);
         }, 27, Header(7, 41) + kFadersHook, 7, 41, -1},
        {"1.8: all 21 groups whatever the range", [] {
             // The slider scan ignores the group range and reaches group 20.
             FaderFeedback(1.8f, true);
             Range(3, 5);
             Jump(20, 47);
         }, 27, Header(20, 47) + kFadersHook, 20, 47, -1},
        {"1.8: a jump knob is no slider", [] {
             // Slots 39 and 48 are not scanned as sliders, while 40, 41, 43 and 47 are.
             FaderFeedback(1.8f, true);
             Jump(7, 39);
             Jump(7, 48);
         }, 0, "", 4, 20, 0},
        {"1.8: the analog hook bit is not looked at", [] { FaderFeedback(1.8f, false); }, 0, "", 4, 20, 0},
        {"1.7: analog hook off, no header", [] { FaderFeedback(1.7f, false); }, 26, kAnalogHook, 4, 20, -1},
        {"1.6: analog hook off", [] { FaderFeedback(1.6f, false); }, 26, kAnalogHook, 4, 20, -1},
        {"1.7: jump sliders are not looked at", [] {
             // Before 1.8 only the analog-hook bit counts; with it on, jump sliders pass.
             FaderFeedback(1.7f, true);
             Jump(7, 43);
         }, 0, "", 4, 20, 0},
        {"1.5: no fader-feedback test", [] {
             // At 1.5 the fader-feedback test does not run at all.
             FaderFeedback(1.5f, false);
             Jump(7, 43);
         }, 0, "", 4, 20, 0},
        {"fader feedback off", [] {
             fw_version_float = 1.8f;
             common_params[COMMON_PARAM_MODES] &= uint8_t(~CP_FADER_FEEDBACK);
             Jump(7, 43);
         }, 0, "", 4, 20, 0},
        {"fader feedback before the records", [] {
             // The fader-feedback test runs before the records, so the bad minimum is never
             // reached.
             FaderFeedback(1.7f, false);
             R().min_value = 0x80;
         }, 26, kAnalogHook, 4, 20, -1},
        {"fader feedback before the odd text", [] {
             // It also runs before the MIDI string text check.
             FaderFeedback(1.8f, true);
             Jump(0, 40);
             Checks::MidiStringText()->ChangeValue("B");
         }, 27, Header(0, 40) + kFadersHook, 0, 40, -1},
    };
    RunAllCases(cases, sizeof cases / sizeof cases[0]);
}

TEST_F(Checks, CheckAllParamCorrectsTheTempoThroughItsHandler)
{
    wxTextCtrl* tempo = TempoText();
    // Page 2 shows the tempo text, and pumping lets it appear before keys are typed into it.
    pui->m_Notebook->SetSelection(2);
    vt7q_test::Pump(20);
    std::vector<std::string> notified;
    // This records each text event and then skips, so the panel's own tempo handler still runs
    // after it.
    tempo->Bind(wxEVT_TEXT, [&](wxCommandEvent& e) {
        notified.push_back(Utf8(e.GetString()));
        e.Skip();  // on to the tempo handler
    });
    // The button's result cannot be read, so this returns a value that is never compared.
    auto click = [] {
        vt7q_test::PressButton(pui->m_ButtonCheckAll);
        return uint8_t(0xEE);
    };
    const struct {
        const char* quirk;
        const char* typed;
        uint8_t typedByte;  // what the handler stored from the keystrokes
        uint8_t code;
        const char* after;
        uint8_t byte;  // byte 32 after the check
        bool button;   // through "Check all" instead of the call (its result unused)
    } cases[] = {
        // The bounds and the parse are pinned by the tempo text function's own table.
        {"a valid tempo goes on to the next check", "255", 225, 0, "255", 225, false},
        {"300 becomes 255", "300", 14, PARAM_TEMPO_TOO_HIGH, "255", 225, false},
        {"12 becomes 030", "12", 238, PARAM_TEMPO_TOO_LOW, "030", 0, false},
        {"Check all: 999 becomes 255", "999", 201, PARAM_TEMPO_TOO_HIGH, "255", 225, true},
        {"Check all: 0 becomes 030", "0", 226, PARAM_TEMPO_TOO_LOW, "030", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quirk);
        Select(4, 20, {20});
        // The next box: a tempo error stops the check before it.
        FaderFeedback(1.7f, false);
        // ChangeValue sends no text event, so clearing does not run the handler.
        tempo->ChangeValue("");
        tempo->SetFocus();
        vt7q_test::Pump(20);
        ASSERT_TRUE(vt7q_test::TypeText(tempo, c.typed)) << "the keys never reached the tempo";
        ASSERT_EQ(Utf8(tempo->GetValue()), c.typed);
        ASSERT_EQ(common_params[COMMON_PARAM_TEMPO], c.typedByte) << "typed, stored by the handler";
        // Typing sent events too. Clearing leaves only the events the check itself causes.
        notified.clear();
        Seen seen;
        const bool bad = c.code != PARAM_CHECK_OK;
        // A bad tempo must show the tempo box. A good one goes on to the fader-feedback test,
        // which 1.7 with the hook off fails with its own box.
        const uint8_t code = Run(c.button ? std::function<uint8_t()>(click) : [] { return pui->CheckAllParam(); },
                                 bad ? kTempo : kAnalogHook, &seen);
        if (!c.button) {
            EXPECT_EQ(code, bad ? c.code : PARAM_FADER_FEEDBACK_HOOK);
        }
        EXPECT_EQ(Utf8(tempo->GetValue()), c.after);
        EXPECT_EQ(common_params[COMMON_PARAM_TEMPO], c.byte) << "byte 32 from the corrected text";
        if (bad) {
            // The corrected text reaches the handler as exactly one text event, so the byte is
            // stored from the corrected text.
            EXPECT_EQ(notified, std::vector<std::string>{c.after}) << "the handler sees the correction";
        } else {
            EXPECT_TRUE(notified.empty());
        }
        EXPECT_EQ(ControlIndex, 20) << "the tempo selects no control";
    }
}

// ---------------------------------------------------------------------------
// The commands
// ---------------------------------------------------------------------------
TEST_F(Checks, ButtonAndMenusRunTheirCheck)
{
    Seen seen;
    // The button gives back no code, so 0 is returned only to fit Run.
    auto click = [] {
        vt7q_test::PressButton(pui->m_ButtonCheckAll);
        return uint8_t(0);
    };
    auto menu = [](int id) {
        return [id] {
            vt7q_test::SendMenu(id);
            return uint8_t(0);
        };
    };
    // A valid set: nothing shown, the gauge at 0.
    Run(click, "", &seen);
    // On a valid set, Check all leaves the gauge at 0.
    EXPECT_EQ(pui->m_Gauge->GetValue(), 0);
    Run(menu(ID_MENU_CHECKALL), "", &seen);
    Run(menu(ID_MENU_CHECKCURRENT), "", &seen);

    // Two errors are planted. Check all meets 0/9 first in group order, even though 4/20 is
    // current.
    mycontrol[2][10].min_value = 0x80;
    mycontrol[0][9].max_value = 0x80;
    const std::string all = Header(0, 9) + "Control Max value is out of range (0-127)";
    Run(click, all, &seen);
    // Check all made 0/9 current, so 2/10 is selected again before each command.
    Select(2, 10, {10});
    Run(menu(ID_MENU_CHECKALL), all, &seen);
    Select(2, 10, {10});
    // Check current checks only the current control 2/10 and finds its minimum, not the error at
    // 0/9.
    Run(menu(ID_MENU_CHECKCURRENT), Header(2, 10) + "Control Min value is out of range (0-127)", &seen);
}

}  // namespace
