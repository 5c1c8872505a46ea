// Typing into the assignment pages (MIDI string, LCD name), the fixed channel and the
// channel position, the firmware gating of menus and global controls, and Enter.
#include <gtest/gtest.h>

#include <cstring>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>

#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "VT7QView.h"
#include "assign_fields.h"
#include "cross_functions.h"
#include "gui_test_support.h"
#include "hex.h"
#include "pm_stub.h"
#include "simdevice.h"
#include "vt7q_config_ui.h"
#include "vt7q_ids.h"
#include "assign_support.h"

namespace {

using namespace vt7q_test::assign;

// Formats the group-0 record of a slot as its length, a colon and the bytes in hex, so a two-byte
// string B0 07 compares as "2: B0 07"; the tests compare against this text rather than against raw
// arrays.
std::string StringOf(int slot)
{
    const All_Params& p = *GetParamsPtr(0, slot);
    return std::to_string(p.midi_string_length) + ": " + vt7q_test::Hex(p.midi_string, StringLength(p));
}

// Reinitialises the group-0 record of the slot through InitMidiStruct, then writes the length, the
// channel position and the given bytes. Only bytes.size() bytes are copied, so any bytes past them
// are whatever InitMidiStruct left.
void SetString(int slot, std::initializer_list<uint8_t> bytes, uint8_t position)
{
    All_Params& p = *GetParamsPtr(0, slot);
    InitMidiStruct(&p, 0, static_cast<uint8_t>(slot), 1);
    p.midi_string_length = static_cast<uint8_t>(bytes.size());
    p.midi_channel_position = position;
    std::copy(bytes.begin(), bytes.end(), p.midi_string);
}

// Gives the field focus and pumps events so focus has landed before any key is sent. Each
// character then goes in as its own keystroke, so the field's key filter and text handler run once
// per character, as for a user.
void Type(wxWindow* field, const wxString& text)
{
    field->SetFocus();
    vt7q_test::Pump(20);
    // Focus selects the whole text: type after it instead.
    if (auto* entry = dynamic_cast<wxTextCtrl*>(field)) entry->SetInsertionPointEnd();
    // wxIsupper picks the modifier per character: 'B' is sent with Shift, while '0' and 'b' are
    // sent without.
    for (wxUniChar c : text)
        EXPECT_TRUE(vt7q_test::TypeKey(field, static_cast<int>(c.GetValue()), wxIsupper(c) ? wxMOD_SHIFT : wxMOD_NONE))
            << "the key " << wxString(c) << " never reached the field";
}

// Same focus, pump and caret steps as Type, but for one key code such as WXK_BACK, WXK_DELETE or
// WXK_RETURN, sent with no modifier.
void Key(wxWindow* field, int key)
{
    field->SetFocus();
    vt7q_test::Pump(20);
    if (auto* entry = dynamic_cast<wxTextCtrl*>(field)) entry->SetInsertionPointEnd();
    EXPECT_TRUE(vt7q_test::TypeKey(field, key)) << "key " << key << " never reached the field";
}

// Fixture for the editing tests: it selects notebook page 4, which holds the MIDI string, LCD
// name, fixed channel and position fields used below. It pumps afterwards so the page change is
// handled before a test starts.
class Editing : public vt7q_test::AssignFixture {
protected:
    void SetUp() override
    {
        AssignFixture::SetUp();
        pui->m_Notebook->SetSelection(4);
        vt7q_test::Pump(30);
    }
    // A change of the text as the user makes it (pasting, say), without keystrokes.
    void Edit(const wxString& text)
    {
        // ChangeValue sends no event, and MarkDirty flags the text as modified. The hand-built
        // wxEVT_TEXT, with the control's id, string and object, then reaches the text handler
        // exactly once, with no key filter in between.
        pui->m_TextMidistring->ChangeValue(text);
        pui->m_TextMidistring->MarkDirty();
        wxCommandEvent e(wxEVT_TEXT, ID_TEXTCTRL_MIDISTRING);
        e.SetString(text);
        e.SetEventObject(pui->m_TextMidistring);
        pui->m_TextMidistring->ProcessWindowEvent(e);
    }
    // Item index i of the combo shows channel i + 1: index 9 is "10" and index 4 is "5".
    void PickChannel(int item) { Pick(pui->m_ComboFixedChannel, item); }
    void SpinPosition(int value) { SpinTo(pui->m_SpinMidichannelposition, value); }
};

// Only complete pairs of hex digits are stored. After "B" the record stays empty and the length
// label keeps its old text; after "B0" it holds one byte with length 1. Both selected slots
// receive each byte.
TEST_F(Editing, TypingTheMidiStringStoresEachCompleteByte)
{
    SetString(8, {}, 0);
    SetString(9, {}, 0);
    mycontrol[0][9].max_value = 9;  // shown with the first, differing in another field
    Show({8, 9}, 8);
    // Empties the field without an event, so the first keystroke starts from nothing.
    pui->m_TextMidistring->ChangeValue("");
    const struct {
        char key;
        const char* stored;
        const char* length;
    } steps[] = {
        {'B', "0: ", "-"},  {'0', "1: B0", "1"},       {'0', "1: B0", "1"},
        {'7', "2: B0 07", "2"}, {'7', "2: B0 07", "2"}, {'F', "3: B0 07 7F", "3"},
    };
    // Rows marked "-" expect this earlier label, because no complete byte has been stored yet.
    const wxString before = pui->m_TextMidistringLength->GetLabel();
    for (const auto& s : steps) {
        Type(pui->m_TextMidistring, wxString(s.key));
        EXPECT_EQ(StringOf(8), s.stored) << "after " << s.key;
        EXPECT_EQ(StringOf(9), s.stored) << "after " << s.key << ", second control";
        EXPECT_EQ(pui->m_TextMidistringLength->GetLabel(), std::string(s.length) == "-" ? before : wxString(s.length));
    }
    // Two Backspaces take "B0077F" to "B007", so the length drops to 2. The third byte, 7F, stays
    // in the array beyond the length.
    Key(pui->m_TextMidistring, WXK_BACK);
    Key(pui->m_TextMidistring, WXK_BACK);
    EXPECT_EQ(StringOf(8), "2: B0 07");
    EXPECT_EQ(mycontrol[0][8].midi_string[2], 0x7F) << "past the length, kept";
    EXPECT_EQ(pui->m_TextMidistringLength->GetLabel(), "2");

    // Select-all then Delete empties the field. The record and the length label must keep their
    // previous state, so an empty text is not stored as a zero-length string.
    const std::string kept = StringOf(9);
    pui->m_TextMidistring->SetFocus();
    vt7q_test::Pump(20);
    pui->m_TextMidistring->SelectAll();
    EXPECT_TRUE(vt7q_test::TypeKey(pui->m_TextMidistring, WXK_DELETE)) << "Delete never reached the field";
    EXPECT_EQ(pui->m_TextMidistring->GetValue(), "");
    EXPECT_EQ(StringOf(9), kept) << "emptying stores nothing";
    EXPECT_EQ(pui->m_TextMidistringLength->GetLabel(), "2");

    // Lower-case digits are accepted and stored as the byte 0xB0, shown upper case by the
    // formatter.
    Type(pui->m_TextMidistring, "b0");
    EXPECT_EQ(StringOf(8), "1: B0") << "lower case";
}

// Letters other than a to f, and the space, are refused outright. 23 pairs are 46 digits, but the
// field keeps 42, so the string is capped at 21 bytes.
TEST_F(Editing, MidiStringFilterAndLimit)
{
    SetString(8, {0xB0}, 0);
    Show({8}, 8);
    pui->m_TextMidistring->ChangeValue("");
    Type(pui->m_TextMidistring, "xz g");
    EXPECT_EQ(pui->m_TextMidistring->GetValue(), "") << "only hexadecimal digits";
    wxString many;
    for (int i = 0; i < 23; ++i) many += "9A";
    Type(pui->m_TextMidistring, many);
    EXPECT_EQ(pui->m_TextMidistring->GetValue().length(), 42u);
    EXPECT_EQ(mycontrol[0][8].midi_string_length, 21);
}

// Both slots 8 and 9 are selected, so a value typed in a spin is written to each of them. In "1e2"
// the 'e' is refused, which leaves 12. For the maximum, "20" is in range and is stored; the third
// '0' would make 200, so 20 remains.
TEST_F(Editing, SpinsTakeDigitsOnly)
{
    Show({8, 9}, 8);
    Type(pui->m_SpinMinValue, "1e2");
    EXPECT_EQ(pui->m_SpinMinValue->GetTextValue(), "12") << "the filter refuses e";
    EXPECT_EQ(mycontrol[0][8].min_value, 12);
    EXPECT_EQ(mycontrol[0][9].min_value, 12);
    Type(pui->m_SpinMaxValue, "200");
    EXPECT_EQ(mycontrol[0][8].max_value, 20) << "200 is out of range: the last whole number in range stays";
}

// Runs for group 0 and group 3; 3 - group names the other one. Every name starts as "old" except
// slot 8 of the current group. The 19 typed characters must be cut to 16, written to slots 8 and 9
// only, and leave slot 10 and the other group untouched.
TEST_F(Editing, LcdNameTypedForEverySelectedControl)
{
    for (int group : {0, 3}) {
        SCOPED_TRACE("group " + std::to_string(group));
        CurrentGroup = group;
        for (auto& row : mylcdstring)
            for (auto& n : row) n = "old";
        mylcdstring[group][8] = "";
        Show({8, 9}, 8);
        pui->m_TextLcdstring->ChangeValue("");
        Type(pui->m_TextLcdstring, "Cutoff filter 12345");
        EXPECT_EQ(pui->m_TextLcdstring->GetValue(), "Cutoff filter 12") << "16 characters at most";
        EXPECT_EQ(mylcdstring[group][8], "Cutoff filter 12");
        EXPECT_EQ(mylcdstring[group][9], "Cutoff filter 12");
        EXPECT_EQ(mylcdstring[group][10], "old");
        EXPECT_EQ(mylcdstring[3 - group][8], "old") << "the other group's names stay";
        EXPECT_EQ(mylcdstring[3 - group][9], "old");
    }
}

// The combo follows the typed text. Status C5 has low nibble 5, so it shows channel 6; 90 shows 1.
// A string starting F0 has no channel status byte, which gives "No channel" and disables the
// combo. The three-digit "903" has an incomplete byte, so the combo keeps "1" from the row before.
TEST_F(Editing, FixedChannelFollowsTheText)
{
    SetString(8, {0xB0}, 0);
    Show({8}, 8);
    const struct {
        const char* text;
        const char* shown;
        bool enabled;
    } cases[] = {
        {"C5", "6", true},
        {"F043104C00007E00F7", "No channel", false},
        {"90", "1", true},
        {"903", "1", true},  // odd: left as it was
    };
    for (const auto& c : cases) {
        Edit(c.text);
        EXPECT_EQ(pui->m_ComboFixedChannel->GetValue(), c.shown) << c.text;
        EXPECT_EQ(pui->m_ComboFixedChannel->IsEnabled(), c.enabled) << c.text;
    }
}

// Picking channel 10 sets the low nibble of each channel status byte to 9: 90 becomes 99 and B0
// becomes B9 in slot 8, and C2 becomes C9 in slot 9. Data bytes, F0 and F7 are kept. Slot 10
// starts with 07, so nothing in it changes.
TEST_F(Editing, PickingAFixedChannelRewritesEachSelectedString)
{
    SetString(8, {0x90, 0x3C, 0x7F, 0xB0, 0x07, 0x7F}, 0);
    SetString(9, {0xC2, 0x05, 0xF0, 0xF7}, 0);
    SetString(10, {0x07, 0x7F}, 0);
    // The list puts slot 9 first, and the text field then shows slot 9's string even though slot 8
    // is the current one.
    Show({9, 8, 10}, 8);
    PickChannel(9);  // "10"
    EXPECT_EQ(StringOf(8), "6: 99 3C 7F B9 07 7F");
    EXPECT_EQ(StringOf(9), "4: C9 05 F0 F7");
    EXPECT_EQ(StringOf(10), "2: 07 7F");
    EXPECT_EQ(pui->m_TextMidistring->GetValue(), "C905F0F7") << "from the first of the list";
    for (int s : {8, 9, 10}) EXPECT_EQ(mycontrol[0][s].midi_channel_position, 0) << s;
}

// What the fixed-channel combo shows after each way of reaching it, from a given state.
TEST_F(Editing, FixedChannelStates)
{
    // Each row rebuilds slot 8 as 93 3C 7F at channel position `from`. It then forces the combo to
    // prevText and prevEnabled, and applies one trigger, so the expected values show what that
    // trigger alone writes.
    enum Trigger { kRefresh, kSpin, kTyped };
    const struct {
        const char* quirk;
        Trigger trigger;
        int from, to;  // the channel position shown, then the one the user sets (kSpin)
        const char* prevText;
        bool prevEnabled;
        const char* text;  // the MIDI string text: the record's for a refresh
        const char* shown;
        bool enabled;
    } rows[] = {
        {"refresh, empty string: disabled, text kept", kRefresh, 0, 0, "6", true, "", "6", false},
        {"refresh, channel 6", kRefresh, 0, 0, "vt7q channel", false, "C5", "6", true},
        {"refresh, no channel status byte", kRefresh, 0, 0, "6", true, "F0F7", "No channel", false},
        {"refresh, inserted channel", kRefresh, 2, 2, "6", true, "C5", "vt7q channel", false},
        {"position just 0, odd text: enabled first, text kept", kSpin, 2, 0, "vt7q channel", false, "C53",
         "vt7q channel", true},
        {"position 0 again, odd text", kSpin, 0, 0, "No channel", false, "C53", "No channel", true},
        {"position just 0, empty text", kSpin, 2, 0, "vt7q channel", false, "", "vt7q channel", false},
        {"position just 0: the channel of the text, not of the record", kSpin, 2, 0, "vt7q channel", false, "9E3C",
         "15", true},
        {"position just 0, no channel", kSpin, 2, 0, "vt7q channel", false, "F0F7", "No channel", false},
        {"position set", kSpin, 0, 3, "6", true, "C5", "vt7q channel", false},
        {"typed empty: nothing changes", kTyped, 0, 0, "6", true, "", "6", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.quirk);
        SetString(8, {0x93, 0x3C, 0x7F}, static_cast<uint8_t>(r.from));
        // For refresh rows the record takes the row's text. The empty row also zeroes the length,
        // so the record holds no string at all.
        if (r.trigger == kRefresh) StoreMidiStringText(mycontrol[0][8], r.text);
        if (r.trigger == kRefresh && *r.text == 0) mycontrol[0][8].midi_string_length = 0;
        Show({8}, 8);
        // Show has just set the combo; overwriting it here makes each row start from its own prior
        // state.
        pui->m_ComboFixedChannel->ChangeValue(r.prevText);
        pui->m_ComboFixedChannel->Enable(r.prevEnabled);
        if (r.trigger == kRefresh) {
            Show({8}, 8);
        } else if (r.trigger == kSpin) {
            // The text goes into the field without an event, so the spin handler must read the
            // channel from the field. The row with "9E3C" expects 15 while the record still holds
            // 93.
            pui->m_TextMidistring->ChangeValue(r.text);
            SpinPosition(r.to);
        } else {
            Edit(r.text);
        }
        EXPECT_EQ(pui->m_ComboFixedChannel->GetValue(), r.shown);
        EXPECT_EQ(pui->m_ComboFixedChannel->IsEnabled(), r.enabled);
    }
}

// Slot 8 is at position 0 and slot 9 at position 2, with different channel nibbles.
TEST_F(Editing, PickingAFixedChannelOverDifferingPositions)
{
    SetString(8, {0x91, 0x3C, 0x7F}, 0);
    SetString(9, {0x92, 0x3C, 0x7F}, 2);
    Show({8}, 8);
    Show({8, 9}, 8);  // the position spin keeps the 0 it showed
    ASSERT_TRUE(pui->m_ComboFixedChannel->IsEnabled());
    // A blue label marks the selected strings as differing. After the pick rewrites both to 94 3C
    // 7F at position 0, the label turns black.
    ASSERT_EQ(pui->m_LabelMidistring->GetForegroundColour(), *wxBLUE);
    PickChannel(4);  // "5"
    EXPECT_EQ(StringOf(8), "3: 94 3C 7F");
    EXPECT_EQ(StringOf(9), "3: 94 3C 7F");
    EXPECT_EQ(mycontrol[0][8].midi_channel_position, 0);
    EXPECT_EQ(mycontrol[0][9].midi_channel_position, 0) << "the pick fixes the channel of every selected control";
    EXPECT_EQ(pui->m_LabelMidistring->GetForegroundColour(), *wxBLACK) << "the refresh shows the strings now equal";
    EXPECT_EQ(pui->m_TextMidistring->GetValue(), "943C7F");
    EXPECT_EQ(pui->m_ComboFixedChannel->GetValue(), "5");
    EXPECT_TRUE(pui->m_ComboFixedChannel->IsEnabled());
}

// Moving the position to 2 clears the channel nibble written in the string (93 becomes 90), and
// the combo shows the inserted channel, disabled. Moving back to 0 shows "1", the nibble now in
// the string, and enables the combo again.
TEST_F(Editing, ChannelPositionClearsTheWrittenChannel)
{
    SetString(8, {0x93, 0x3C, 0x7F}, 0);
    Show({8}, 8);
    EXPECT_EQ(pui->m_ComboFixedChannel->GetValue(), "4");
    SpinPosition(2);
    EXPECT_EQ(mycontrol[0][8].midi_channel_position, 2);
    EXPECT_EQ(StringOf(8), "3: 90 3C 7F");
    EXPECT_EQ(pui->m_TextMidistring->GetValue(), "903C7F");
    EXPECT_EQ(pui->m_ComboFixedChannel->GetValue(), "vt7q channel");
    EXPECT_FALSE(pui->m_ComboFixedChannel->IsEnabled());
    SpinPosition(0);
    EXPECT_EQ(mycontrol[0][8].midi_channel_position, 0);
    EXPECT_EQ(pui->m_ComboFixedChannel->GetValue(), "1");
    EXPECT_TRUE(pui->m_ComboFixedChannel->IsEnabled());
}

// Switching between a slot at position 0 (C5, channel 6) and one at position 1 makes the combo
// follow each record in turn. Showing slot 8 leaves its B3 untouched.
TEST_F(Editing, RefreshFromAFixedChannelToAnInsertedOne)
{
    SetString(9, {0xC5, 0x01}, 0);
    SetString(8, {0xB3, 0x07, 0x00}, 1);
    Show({9}, 9);
    EXPECT_EQ(pui->m_ComboFixedChannel->GetValue(), "6");
    EXPECT_TRUE(pui->m_ComboFixedChannel->IsEnabled());
    Show({8}, 8);
    EXPECT_EQ(pui->m_ComboFixedChannel->GetValue(), "vt7q channel");
    EXPECT_FALSE(pui->m_ComboFixedChannel->IsEnabled());
    EXPECT_EQ(StringOf(8), "3: B3 07 00") << "a refresh rewrites no string";
    Show({9}, 9);
    EXPECT_EQ(pui->m_ComboFixedChannel->GetValue(), "6");
    EXPECT_TRUE(pui->m_ComboFixedChannel->IsEnabled());
}

// The version-dependent controls of the global and realtime pages, as the pages build them.
class Gating : public Editing {
protected:
    void SetUp() override
    {
        Editing::SetUp();
        std::memset(common_params, 0, COMMON_PARAMS_LEN);
    }
    void TearDown() override
    {
        vt7q_connected = false;
        offline_mode = false;
        programming = false;
        fw_version_float = 0;
        hw_version_float = 0;
        FilePath.clear();
        default_lib_loaded = false;
        Editing::TearDown();
    }
    // The order of this list fixes the position of each control in the States() string.
    std::vector<wxWindow*> Gated()
    {
        return {pui->m_ChoiceOperatingMode, pui->m_CheckShiftLock,    pui->m_CheckShiftLockChannel,
                pui->m_CheckSendsceneFromPc, pui->m_ChoiceIntSyncType, pui->m_ChoiceSmpteFrameRate,
                pui->m_ChoiceAnalogMode,     pui->m_RadioShiftMode,    pui->m_CheckMackieFaderFbk,
                pui->m_CheckTempoMode,       pui->m_CheckInfraredState};
    }
    // Lists the items with a trailing comma each, e.g. "Standard,User,".
    static std::string Items(wxChoice* c)
    {
        std::string s;
        for (unsigned i = 0; i < c->GetCount(); ++i) s += c->GetString(i).ToStdString() + ",";
        return s;
    }
    // Enabled states of the gated controls in the order of Gated(), as 0 and 1.
    std::string States()
    {
        // For example, "10000010001" means the operating-mode choice, the analog mode choice and
        // the infrared box are enabled, and all the others are disabled.
        std::string s;
        for (wxWindow* w : Gated()) s += w->IsEnabled() ? '1' : '0';
        return s;
    }
};

// Offline mode with one row per firmware step. Below 1.6 the mode is read from bits 3-4 of the
// modes byte, so 2 << 3 means mode 2. That finds no item in the two-item list of 1.0, but is
// "User" at index 2 from 1.1. Mode 3 is past the three items of 1.4, and byte 33 = 5 is past the
// five items of 1.7, so both select nothing.
TEST_F(Gating, OfflineFirmwareAndHardware)
{
    offline_mode = true;
    for (wxWindow* w : Gated()) ASSERT_NE(w, nullptr) << "the pages' own controls";
    const struct {
        const char* quirk;
        int fw, hw;
        uint8_t modes, operatingMode;  // byte 5 (mode in bits 3-4 below 1.6) and byte 33
        const char* items;
        int selection;
        const char* states;  // choice, shift locks, scene, sync type, SMPTE, analog, shift mode, fader, tempo, infrared
        const char* infrared;
    } cases[] = {
        {"1.0: no Reason 3; mode 2 has no item; infrared below hardware 1.2", 10, 11, 2 << 3, 0, "Standard,User,",
         wxNOT_FOUND, "10000010001", "Enable Infrared controller"},
        {"1.1: Reason 3; mode 2 is User; ribbon from hardware 1.2", 11, 12, 2 << 3, 0, "Standard,Reason 3,User,", 2,
         "10000010001", "Enable Ribbon controller"},
        {"1.4: no Mackie yet; the SHIFT locks from 1.4", 14, 11, 3 << 3, 0, "Standard,Reason 3,User,", wxNOT_FOUND,
         "11100010001", "Enable Infrared controller"},
        {"1.5: Mackie; the mode still in byte 5", 15, 12, 2 << 3, 0, "Standard,Reason 3,Mackie,User,", 2,
         "11100010001", "Enable Ribbon controller"},
        {"1.6: Logic; the mode from byte 33; SHIFT mode, fader feedback, tempo mode", 16, 12, 0, 4,
         "Standard,Reason 3,Mackie,User,Logic,", 4, "11100011111", "Enable Ribbon controller"},
        {"1.7: byte 33 beyond the list; byte 5 bits 3-4 are no mode", 17, 20, 3 << 3, 5,
         "Standard,Reason 3,Mackie,User,Logic,", wxNOT_FOUND, "11100011111", "Enable Ribbon controller"},
        {"1.8: scenes, sync type, SMPTE rate; analog mode off", 18, 20, 0, 3, "Standard,Reason 3,Mackie,User,Logic,",
         3, "11111101111", "Enable Ribbon controller"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quirk);
        fw_version_float = Version(c.fw);
        hw_version_float = Version(c.hw);
        common_params[COMMON_PARAM_MODES] = c.modes;
        common_params[COMMON_PARAM_OPERATING_MODE] = c.operatingMode;
        // Copies of the bytes written, to prove the gating reads them without storing back.
        const uint8_t modes = c.modes, operating = c.operatingMode;
        pui->EnableDisableUiFromFwVersion();
        EXPECT_EQ(Items(pui->m_ChoiceOperatingMode), c.items);
        EXPECT_EQ(pui->m_ChoiceOperatingMode->GetSelection(), c.selection);
        EXPECT_EQ(States(), c.states);
        EXPECT_EQ(pui->m_CheckInfraredState->GetLabel(), c.infrared);
        EXPECT_EQ(common_params[COMMON_PARAM_MODES], modes) << "the gating stores nothing";
        EXPECT_EQ(common_params[COMMON_PARAM_OPERATING_MODE], operating);
        // In offline mode the menu bar and its items stay enabled at every version.
        EXPECT_TRUE(m_pMenu->IsEnabled());
        EXPECT_TRUE(pFileMenu->IsEnabled(ID_MENU_NEW));
        EXPECT_TRUE(pParamMenu->IsEnabled(ID_MENU_CHECKALL));
    }
}

// Offline at 1.8, every device command is enabled. Then, with no device and no offline mode, a
// full refresh turns off the file items except Quit, every command, the toolbar and the
// operating-mode choice. The other gated controls keep the state the version gave them.
TEST_F(Gating, WithoutDeviceOrOfflineModeOnlyTheCommandsGoOff)
{
    // Every command that follows the device state, in each menu that holds it.
    const struct {
        wxMenu* menu;
        int id;
        const char* name;
    } commands[] = {
        {pParamMenu, ID_MENU_COPY, "Control Copy"},        {pParamMenu, ID_MENU_CLEAR, "Control Clear"},
        {pParamMenu, ID_MENU_CHECKCURRENT, "Check Current"}, {pParamMenu, ID_MENU_CHECKALL, "Check All"},
        {pGroupMenu, ID_MENU_COPYGROUP, "Group Copy"},      {pGroupMenu, ID_MENU_CLEARGROUP, "Group Clear"},
        {pMenuRightClick, ID_MENU_COPY, "right-click Copy"}, {pMenuRightClick, ID_MENU_CLEAR, "right-click Clear"},
    };
    offline_mode = true;
    fw_version_float = 1.8f;
    pui->EnableDisableUiFromFwVersion();
    for (const auto& c : commands) EXPECT_TRUE(c.menu->IsEnabled(c.id)) << c.name << " offline";
    // Drops the first state, the operating-mode choice, which the no-device check covers on its
    // own.
    const std::string versionStates = States().substr(1);
    offline_mode = false;
    vt7q_connected = false;
    pui->UpdateWholeParamWindows();
    for (int id : {ID_MENU_NEW, ID_MENU_OPEN, ID_MENU_SAVE, ID_MENU_SAVEAS, ID_MENU_EXPORTTOTEXTFILE,
                   ID_MENU_LOADDEFAULT, ID_MENU_IMPORT})
        EXPECT_FALSE(pFileMenu->IsEnabled(id)) << id;
    EXPECT_TRUE(pFileMenu->IsEnabled(ID_MENU_QUIT));
    for (const auto& c : commands) EXPECT_FALSE(c.menu->IsEnabled(c.id)) << c.name << " with no device";
    EXPECT_FALSE(toolBar->IsEnabled());
    EXPECT_FALSE(pui->m_ChoiceOperatingMode->IsEnabled());
    EXPECT_EQ(States().substr(1), versionStates) << "version-dependent controls keep their state";
}

// Connected, with Save, Save As and Export off: the gating alone does not turn them on. With Save
// turned on by hand, the gating leaves it on rather than turning it off. Once the default library
// is loaded, all three come on.
TEST_F(Gating, SaveItemsNeedAPathOrTheDefaults)
{
    vt7q_connected = true;
    pFileMenu->Enable(ID_MENU_SAVE, false);
    pFileMenu->Enable(ID_MENU_SAVEAS, false);
    pFileMenu->Enable(ID_MENU_EXPORTTOTEXTFILE, false);
    pui->EnableDisableUiFromFwVersion();
    for (int id : {ID_MENU_SAVE, ID_MENU_SAVEAS, ID_MENU_EXPORTTOTEXTFILE})
        EXPECT_FALSE(pFileMenu->IsEnabled(id)) << id << " left alone";
    pFileMenu->Enable(ID_MENU_SAVE, true);
    pui->EnableDisableUiFromFwVersion();
    EXPECT_TRUE(pFileMenu->IsEnabled(ID_MENU_SAVE)) << "left alone, not disabled";
    default_lib_loaded = true;
    pui->EnableDisableUiFromFwVersion();
    for (int id : {ID_MENU_SAVE, ID_MENU_SAVEAS, ID_MENU_EXPORTTOTEXTFILE}) EXPECT_TRUE(pFileMenu->IsEnabled(id)) << id;
}

// While programming, a refresh sets the items (New comes back on) but leaves the menu bar and
// toolbar off. After programming ends and the first top menu is enabled again, the next refresh
// enables both bars.
TEST_F(Gating, RefreshDuringATransferEnablesNeitherBar)
{
    offline_mode = true;
    programming = true;
    m_pMenu->EnableTop(0, false);
    m_pMenu->Enable(false);
    toolBar->Enable(false);
    pFileMenu->Enable(ID_MENU_NEW, false);
    pui->UpdateWholeParamWindows();
    EXPECT_FALSE(m_pMenu->IsEnabled());
    EXPECT_FALSE(toolBar->IsEnabled());
    EXPECT_TRUE(pFileMenu->IsEnabled(ID_MENU_NEW)) << "the items are right for when the bars come back";
    programming = false;
    m_pMenu->EnableTop(0, true);
    pui->UpdateWholeParamWindows();
    EXPECT_TRUE(m_pMenu->IsEnabled());
    EXPECT_TRUE(toolBar->IsEnabled());
}

// Enter in a field of the assignment pages must not press "Connect to VT7Q ...".
class EnterKey : public ::testing::Test {
protected:
    // Starts the full editor against a plugged simulated device and requires MIDI in and out to be
    // selected. With both ports open, a press of the connect button would send messages, so an
    // empty receive log shows that Enter did not trigger it.
    void SetUp() override
    {
        vt7q_test::CleanStart();
        device.Plug();
        ASSERT_TRUE(vt7q_test::StartEditor());
        ASSERT_NE(pui, nullptr);
        ASSERT_NE(pui->m_ComboMidiIn->GetSelection(), wxNOT_FOUND);
        ASSERT_NE(pui->m_ComboMidiOut->GetSelection(), wxNOT_FOUND);
    }
    void TearDown() override
    {
        // Stops the editor, then resets the port stub so the next test starts with no ports or
        // messages.
        vt7q_test::StopEditorAndCheckBoxes();
        pm_stub::Reset();
    }
    simdev::SimDevice device;
};

// Presses Enter in each field on its own page. After each press the device must have received
// nothing, and the connected flag must stay false. After the whole loop the identity button must
// still be the frame's default, so the result comes from how the fields handle Enter, not from
// clearing the default.
TEST_F(EnterKey, StaysInTheField)
{
    const struct {
        int page;
        wxWindow* field;
        const char* name;
    } fields[] = {
        {3, pui->m_SpinCcnotenumberstdmode, "CC/Note spin"},
        {4, pui->m_TextMidistring, "MIDI string"},
        {4, pui->m_TextLcdstring, "LCD string"},
        {4, pui->m_ComboChainedctrlnumero, "chained combo"},
        {4, pui->m_SpinMaxValue, "max spin"},
    };
    for (const auto& f : fields) {
        pui->m_Notebook->SetSelection(f.page);
        vt7q_test::Pump(30);
        Key(f.field, WXK_RETURN);
        EXPECT_TRUE(device.Received().empty()) << f.name << ": " << device.Dump();
        EXPECT_FALSE(vt7q_connected) << f.name;
    }
    EXPECT_EQ(m_pVT7QMainFrame->GetDefaultItem(), pui->m_ButtonGetIdentity) << "the button stays the default";
}

}  // namespace
