// The two assignment pages built for real: field handlers over the selection,
// the refresh with its colours and enabled states, the gating, the MIDI string editing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "cross_functions.h"
#include "gui_test_support.h"
#include "hex.h"
#include "pm_stub.h"
#include "vt7q_config_ui.h"
#include "vt7q_ids.h"
#include "assign_support.h"

namespace {

using namespace vt7q_test::assign;

// FillAll overwrites every control record in every group and every transport record with one byte
// value, so a field handler's write stands out against a uniform background.
void FillAll(uint8_t value)
{
    std::memset(mycontrol, value, sizeof mycontrol);
    std::memset(mytransport, value, sizeof mytransport);
}

// Fg returns the foreground colour, which the refresh sets to black for a shared value and to blue
// for a differing one.
wxColour Fg(wxWindow* w) { return w->GetForegroundColour(); }

class AssignPages : public vt7q_test::AssignFixture {};

TEST_F(AssignPages, InitialTextsAndLists)
{
    EXPECT_EQ(pui->m_LabelAutosend->GetLabel(), "Auto-send at startup");
    EXPECT_EQ(pui->m_LabelAutosend->GetToolTipText(), "Check if the control has to be sent at startup");
    EXPECT_EQ(pui->m_CheckSendtooutusb->GetToolTipText(), "Check if the control has to be sent to MIDI out USB");
    EXPECT_EQ(pui->m_LabelLenght->GetLabel(), "Lenght");
    // wxStripMenuCodes removes the mnemonic marker so that the item text can be compared as plain
    // text.
    EXPECT_EQ(wxStripMenuCodes(pui->m_RadioMidieventstdmode->GetString(1)), "Note On");
    // The chained-control combo must hold the 62 labels of ChainedControlLabels, in the same
    // order.
    ASSERT_EQ(pui->m_ComboChainedctrlnumero->GetCount(), 62u);
    EXPECT_EQ(pui->m_ComboChainedctrlnumero->GetString(17), "Knob 13 (row 1 - col 5)");
    EXPECT_EQ(pui->m_ComboChainedctrlnumero->GetString(61), "Button 7");
    ASSERT_EQ(pui->m_ComboCurvemodel->GetCount(), 7u);
    EXPECT_EQ(pui->m_ComboCurvemodel->GetString(5), "User 1");
    EXPECT_EQ(pui->m_ComboMididelay->GetString(2), "60");
    EXPECT_EQ(pui->m_ComboFixedChannel->GetCount(), 16u);
    EXPECT_TRUE(pui->m_SpinMinValue->HasFlag(wxSP_WRAP));
    EXPECT_EQ(pui->m_SpinMaxValue->GetMax(), 127);
    EXPECT_EQ(pui->m_SpinChecksumfirstbyte->GetMax(), 21);
    EXPECT_TRUE(pui->m_SpinCtrlvalueposition1->GetToolTipText().StartsWith(
        "Select here where to insert the control value 1 in the MIDI string\n\nIf the control is splitted"));
    EXPECT_EQ(pui->m_TextMidistring->GetFont().GetPointSize(), 10);
}

// Each field handler, from all-zero and from all-ones records, with transport slot 1 and
// knobs 8 and 9 selected in group 0 and in group 3: only the field's bits of those three
// records change (the knobs' in the current group, the transport's shared record).
TEST_F(AssignPages, FieldHandlersWriteTheirBitsIntoEverySelectedRecord)
{
    // The pointer is copied into u so that the row lambdas can capture it by value.
    vt7q_config_ui* u = pui;
    // Each row names the record byte and bit mask of one field, the value the field should store
    // from each fill, and the action that drives the widget.
    struct Row {
        const char* what;
        int byte;
        uint8_t mask;
        uint8_t fromZero;  // field value stored from all-zero records
        uint8_t fromOnes;  // and from all-ones records
        std::function<void(bool ones)> act;
    };
    // A box is ticked from all-zero records and cleared from all-ones records, so each action
    // moves the field away from its filled value.
    const auto check = [](wxCheckBox* box) { return [box](bool ones) { Click(box, !ones); }; };
    // Items are chosen against the fill: for example, delay picks item 2 from zeros and stores 2
    // in the low two bits of byte 1. Chained picks item 4 and stores slot 8 under mask 0x7F,
    // leaving the crossfade bit alone.
    const std::vector<Row> rows = {
        {"autosend", 1, 0x20, 0x20, 0x00, check(u->m_CheckAutosend)},
        {"scene exclude", 1, 0x40, 0x40, 0x00, check(u->m_CheckSceneexclude)},
        {"out 1", 1, 0x08, 0x08, 0x00, check(u->m_CheckSendtoout1)},
        {"out 2", 1, 0x04, 0x04, 0x00, check(u->m_CheckSendtoout2)},
        {"usb", 1, 0x10, 0x10, 0x00, check(u->m_CheckSendtooutusb)},
        {"switch mode", 1, 0x80, 0x80, 0x00, [u](bool ones) { Choose(u->m_RadioSwitchmode, ones ? 0 : 1); }},
        {"event", 0, 0x80, 0x80, 0x00, [u](bool ones) { Choose(u->m_RadioMidieventstdmode, ones ? 0 : 1); }},
        {"CC/Note arrows", 0, 0x7F, 60, 5, [u](bool ones) { SpinTo(u->m_SpinCcnotenumberstdmode, ones ? 5 : 60); }},
        {"CC/Note typed", 0, 0x7F, 60, 5,
         [u](bool ones) { SpinText(u->m_SpinCcnotenumberstdmode, ones ? "5" : "60"); }},
        {"delay", 1, 0x03, 2, 1, [u](bool ones) { Pick(u->m_ComboMididelay, ones ? 1 : 2); }},
        {"chained (crossfade bit kept)", 10, 0x7F, 8, 0,
         [u](bool ones) { Pick(u->m_ComboChainedctrlnumero, ones ? 0 : 4); }},
        {"crossfade", 10, 0x80, 0x80, 0x00, check(u->m_CheckCrossfadechain)},
        {"min", 7, 0xFF, 100, 0, [u](bool ones) { SpinTo(u->m_SpinMinValue, ones ? 0 : 100); }},
        {"max typed", 8, 0xFF, 99, 7, [u](bool ones) { SpinText(u->m_SpinMaxValue, ones ? "7" : "99"); }},
        {"value position 1", 5, 0xFF, 3, 21, [u](bool ones) { SpinTo(u->m_SpinCtrlvalueposition1, ones ? 21 : 3); }},
        {"value position 2", 6, 0xFF, 2, 0, [u](bool ones) { SpinTo(u->m_SpinCtrlvalueposition2, ones ? 0 : 2); }},
        {"nibble", 2, 0x10, 0x10, 0x00, check(u->m_CheckNibbleCtrl)},
        {"curve", 2, 0x07, 6, 0, [u](bool ones) { Pick(u->m_ComboCurvemodel, ones ? 0 : 6); }},
        {"checksum spin", 9, 0xFF, 4, 1, [u](bool ones) { SpinTo(u->m_SpinChecksumfirstbyte, ones ? 1 : 4); }},
        {"checksum box (ticking stores nothing)", 9, 0xFF, 0x00, 0x00, check(u->m_CheckEnablechecksum)},
    };
    const int selected[] = {1, 8, 9};
    for (int group : {0, 3}) {
        CurrentGroup = group;
        for (const Row& row : rows) {
            for (bool ones : {false, true}) {
                // Each run refills the records and reselects slots 1, 8 and 9 with 8 as current,
                // so no run inherits the previous run's writes.
                FillAll(ones ? 0xFF : 0x00);
                Select({1, 8, 9}, 8);
                const Snapshot before = Snapshot::Take();
                row.act(ones);
                const Snapshot after = Snapshot::Take();
                // The expected bytes are the before-snapshot with only the field's masked bits
                // replaced, in the three selected records of the current group.
                std::vector<uint8_t> expected = before.records;
                const uint8_t value = ones ? row.fromOnes : row.fromZero;
                for (int slot : selected) {
                    uint8_t& b = expected[Offset(group, slot, row.byte)];
                    b = static_cast<uint8_t>((b & ~row.mask) | (value & row.mask));
                }
                // Only the first wrong byte is reported for each run, to keep one failure message
                // per field and fill.
                for (size_t i = 0; i < expected.size(); ++i) {
                    if (after.records[i] != expected[i]) {
                        ADD_FAILURE() << row.what << " in group " << group << (ones ? " from ones" : " from zeros")
                                      << ": " << Where(i) << " is " << HexByte(after.records[i]) << ", expected "
                                      << HexByte(expected[i]);
                        break;
                    }
                }
                // A field write must leave the dirty state and the LCD names as they were in the
                // before-snapshot.
                EXPECT_EQ(after.dirty, before.dirty) << row.what;
                EXPECT_TRUE(after.names == before.names) << row.what;
            }
        }
    }
}

// At start-up, the chain, curve and checksum partners are disabled, and the length label shows 0.
TEST_F(AssignPages, EnabledStatesAfterStartUp)
{
    // Start-up showed control 8 of the cleared set: no chain, linear curve, no checksum, no string.
    EXPECT_FALSE(pui->m_CheckCrossfadechain->IsEnabled());
    EXPECT_FALSE(pui->m_ButtonEditCurve->IsEnabled());
    EXPECT_FALSE(pui->m_SpinChecksumfirstbyte->IsEnabled());
    EXPECT_FALSE(pui->m_CheckEnablechecksum->GetValue());
    EXPECT_FALSE(pui->m_ComboFixedChannel->IsEnabled());
    EXPECT_TRUE(pui->m_TextLcdstring->IsEnabled());
    EXPECT_TRUE(pui->m_SpinMinValue->IsEnabled());
    EXPECT_EQ(pui->m_TextMidistringLength->GetLabel(), "0");
}

TEST_F(AssignPages, PicksOutsideTheListStoreNothing)
{
    Select({8, 9}, 8);
    // The records are filled after the selection, so any store from the combos would change a 0x5A
    // byte.
    FillAll(0x5A);
    const Snapshot before = Snapshot::Take();
    for (wxComboBox* combo : {pui->m_ComboMididelay, pui->m_ComboChainedctrlnumero, pui->m_ComboCurvemodel,
                              pui->m_ComboFixedChannel}) {
        // Both the combo's selection and the event's int are wxNOT_FOUND, so the handlers receive
        // a pick that has no list item.
        combo->SetSelection(wxNOT_FOUND);
        wxCommandEvent e(wxEVT_COMBOBOX, combo->GetId());
        e.SetInt(wxNOT_FOUND);
        Send(combo, e);
    }
    EXPECT_TRUE(Snapshot::Take().records == before.records);
}

TEST_F(AssignPages, SpinTextStoresOnlyWholeNumbersInRange)
{
    Select({8}, 8);
    mycontrol[0][8].min_value = 9;
    // An empty text, 200 (above the max of 127) and "1e" are all rejected, so min keeps 9. A valid
    // "12" is then stored.
    for (const char* text : {"", "200", "1e"}) {
        SpinText(pui->m_SpinMinValue, text);
        EXPECT_EQ(mycontrol[0][8].min_value, 9) << "'" << text << "' stores nothing";
    }
    SpinText(pui->m_SpinMinValue, "12");
    EXPECT_EQ(mycontrol[0][8].min_value, 12);
}

// Picking None keeps the crossfade bit and disables its box. Item 61 stores slot 65 under the kept
// bit, giving 0x80 | 65. Unticking the checksum zeroes the byte and the spin and disables the
// spin. Curves 6 and 4 switch Edit on and off.
TEST_F(AssignPages, ChainedNoneAndChecksumClearEnableTheirPartners)
{
    Select({8}, 8);
    mycontrol[0][8].chain_options = 0x80 | 12;
    Pick(pui->m_ComboChainedctrlnumero, 0);
    EXPECT_EQ(mycontrol[0][8].chain_options, 0x80) << "crossfade bit kept";
    EXPECT_FALSE(pui->m_CheckCrossfadechain->IsEnabled());
    Pick(pui->m_ComboChainedctrlnumero, 61);
    EXPECT_EQ(mycontrol[0][8].chain_options, 0x80 | 65);
    EXPECT_TRUE(pui->m_CheckCrossfadechain->IsEnabled());

    mycontrol[0][8].checksum_first_byte = 5;
    Click(pui->m_CheckEnablechecksum, false);
    EXPECT_EQ(mycontrol[0][8].checksum_first_byte, 0);
    EXPECT_EQ(pui->m_SpinChecksumfirstbyte->GetValue(), 0);
    EXPECT_FALSE(pui->m_SpinChecksumfirstbyte->IsEnabled());
    Click(pui->m_CheckEnablechecksum, true);
    EXPECT_TRUE(pui->m_SpinChecksumfirstbyte->IsEnabled());

    Pick(pui->m_ComboCurvemodel, 6);
    EXPECT_TRUE(pui->m_ButtonEditCurve->IsEnabled());
    Pick(pui->m_ComboCurvemodel, 4);
    EXPECT_FALSE(pui->m_ButtonEditCurve->IsEnabled());
}

TEST_F(AssignPages, OneControlShowsItsRecordInBlack)
{
    // The record InitMidiStruct builds here shows as the string B00800, with CC number 8, max 127
    // and channel position 1.
    InitMidiStruct(&mycontrol[0][8], 0, 8, 1);
    mylcdstring[0][8] = "Volume";
    Show({8}, 8);
    EXPECT_EQ(pui->m_TextControl->GetLabel(), "8");
    EXPECT_EQ(Fg(pui->m_TextControl), *wxBLACK);
    for (wxWindow* w : {static_cast<wxWindow*>(pui->m_LabelMaxValue), static_cast<wxWindow*>(pui->m_LabelLcdstring),
                        static_cast<wxWindow*>(pui->m_LabelAutosend), static_cast<wxWindow*>(pui->m_ComboFixedChannel)})
        EXPECT_EQ(Fg(w), *wxBLACK) << w->GetName();
    EXPECT_EQ(pui->m_SpinCcnotenumberstdmode->GetValue(), 8);
    EXPECT_EQ(pui->m_TextMidistring->GetValue(), "B00800");
    EXPECT_EQ(pui->m_TextMidistringLength->GetLabel(), "3");
    EXPECT_EQ(pui->m_TextLcdstring->GetValue(), "Volume");
    EXPECT_EQ(pui->m_SpinMaxValue->GetValue(), 127);
    EXPECT_TRUE(pui->m_CheckSendtoout1->GetValue());
    EXPECT_EQ(pui->m_SpinMidichannelposition->GetValue(), 1);
    // A channel position of 1 shows the fixed-channel combo as "vt7q channel" and keeps it
    // disabled.
    EXPECT_EQ(pui->m_ComboFixedChannel->GetValue(), "vt7q channel");
    EXPECT_FALSE(pui->m_ComboFixedChannel->IsEnabled());
}

// Slot 9 is a copy of slot 8 with max and CC number changed, so only those fields' labels turn
// blue, and the control label shows "*".
TEST_F(AssignPages, DifferingFieldsTurnBlueAndKeepWhatTheyShowed)
{
    InitMidiStruct(&mycontrol[0][8], 0, 8, 1);
    Show({8}, 8);
    mycontrol[0][9] = mycontrol[0][8];
    mycontrol[0][9].max_value = 100;
    mycontrol[0][9].std_mode = 9;
    {
        vt7q_config_ui::SilentUpdate silent(pui);
        // The spin is set to 77, which neither record holds, so the later check shows that a blue
        // field is not overwritten.
        pui->m_SpinMaxValue->SetValue(77);
    }
    Show({8, 9}, 8);
    EXPECT_EQ(pui->m_TextControl->GetLabel(), "*");
    EXPECT_EQ(Fg(pui->m_TextControl), *wxBLUE);
    EXPECT_EQ(Fg(pui->m_LabelMaxValue), *wxBLUE);
    EXPECT_EQ(Fg(pui->m_LabelCcnotenumberstdmode), *wxBLUE);
    EXPECT_EQ(Fg(pui->m_LabelMinValue), *wxBLACK);
    EXPECT_EQ(Fg(pui->m_LabelMidistring), *wxBLACK);
    EXPECT_EQ(pui->m_SpinMaxValue->GetValue(), 77) << "a blue field is left as it was";
    EXPECT_EQ(pui->m_SpinCcnotenumberstdmode->GetValue(), 8);
    EXPECT_EQ(all_selected_ctrl.size(), 2u);
    // Show moves the current control to the end of the global selection.
    EXPECT_EQ(all_selected_ctrl[1], 8) << "the current control goes last";
}

TEST_F(AssignPages, TransportSlotAndSlot49)
{
    Select({8}, 8);
    mylcdstring[0][49] = "Fader R";
    mylcdstring[0][8] = "Knob";
    mytransport[2].ctrl_options = 0x80;
    // The refresh shows slot 8 before the silent write, so the min spin holds 33 when the
    // transport slot comes up.
    pui->UpdateWholeParamWindows();
    {
        vt7q_config_ui::SilentUpdate silent(pui);
        pui->m_SpinMinValue->SetValue(33);
    }
    // For transport slot 2, the LCD text is emptied and disabled, and the per-control fields are
    // disabled but keep their shown values. The switch radio shows item 0, disabled, even though
    // the stored option byte is 0x80.
    Show({2}, 2);
    EXPECT_EQ(pui->m_TextLcdstring->GetValue(), "");
    EXPECT_FALSE(pui->m_TextLcdstring->IsEnabled());
    for (wxWindow* w : PerControlFields())
        EXPECT_FALSE(w->IsEnabled()) << w->GetName();
    EXPECT_EQ(pui->m_SpinMinValue->GetValue(), 33) << "kept its value";
    EXPECT_EQ(pui->m_LabelSwitchmode->GetLabel(), "Button mode");
    EXPECT_EQ(pui->m_RadioSwitchmode->GetSelection(), 0);
    EXPECT_FALSE(pui->m_RadioSwitchmode->IsEnabled());

    // Slot 49 has no LCD name on screen, but its fields are enabled, and the stored name stays in
    // mylcdstring.
    Show({49}, 49);
    EXPECT_EQ(pui->m_TextLcdstring->GetValue(), "");
    EXPECT_FALSE(pui->m_TextLcdstring->IsEnabled());
    EXPECT_TRUE(pui->m_SpinMinValue->IsEnabled());
    EXPECT_EQ(mylcdstring[0][49], "Fader R") << "the emptied text leaves the name alone";
    Show({8}, 8);
    EXPECT_EQ(mylcdstring[0][8], "Knob");
    EXPECT_EQ(pui->m_TextLcdstring->GetValue(), "Knob");
    EXPECT_TRUE(pui->m_TextLcdstring->IsEnabled());
}

// The per-control fields across the transport boundary and the two slots without an LCD
// name, each row after the one before it (firmware 1.8, switch mode 1 in every record).
TEST_F(AssignPages, PerControlFieldsBySlot)
{
    // Each record's min equals its slot, so the min spin shows which record last wrote into it.
    // After transport slot 4 it still shows 8, and after slot 2 it still shows 5.
    for (int s = 0; s < NB_CONTROLS; ++s) {
        All_Params& r = *GetParamsPtr(0, s);
        r.ctrl_options = 0x80;
        r.min_value = static_cast<uint8_t>(s);
        mylcdstring[0][s] = wxString::Format("Name %d", s);
    }
    Show({8}, 8);
    const struct {
        int slot;
        bool fields;      // value positions, curve, min, max, nibble enabled
        int min;          // what the minimum spin shows
        const char* lcd;  // the LCD text
        bool lcdEnabled;
        const char* switchLabel;
        int switchItem;
        bool switchEnabled;
    } rows[] = {
        {4, false, 8, "", false, "Button mode", 0, false},       // last transport slot: fields kept
        {5, true, 5, "Name 5", true, "Control mode", 1, true},   // first analog slot
        {2, false, 5, "", false, "Button mode", 0, false},
        {49, true, 49, "", false, "Control mode", 1, true},      // crossfader R: no LCD name
        {50, true, 50, "Name 50", true, "Button mode", 1, true}, // first button after it
    };
    for (const auto& r : rows) {
        SCOPED_TRACE("slot " + std::to_string(r.slot));
        Show({r.slot}, r.slot);
        for (wxWindow* w : PerControlFields())
            EXPECT_EQ(w->IsEnabled(), r.fields) << w->GetName();
        EXPECT_EQ(pui->m_SpinMinValue->GetValue(), r.min);
        EXPECT_EQ(pui->m_TextLcdstring->GetValue(), r.lcd);
        EXPECT_EQ(pui->m_TextLcdstring->IsEnabled(), r.lcdEnabled);
        EXPECT_EQ(pui->m_LabelSwitchmode->GetLabel(), r.switchLabel);
        EXPECT_EQ(pui->m_RadioSwitchmode->GetSelection(), r.switchItem);
        EXPECT_EQ(pui->m_RadioSwitchmode->IsEnabled(), r.switchEnabled);
        EXPECT_EQ(mylcdstring[0][r.slot], wxString::Format("Name %d", r.slot)) << "the name stays in the set";
    }
}

// "Edit" follows the curve combo whether the user picks a curve or the refresh shows one.
TEST_F(AssignPages, EditButtonForTheUserCurves)
{
    // Curves 5 and 6 enable Edit. The cases are run once through the combo and once through the
    // refresh.
    Select({8}, 8);
    const struct {
        int curve;
        bool edit;
    } cases[] = {{4, false}, {5, true}, {4, false}, {6, true}, {0, false}, {5, true}};
    for (const auto& c : cases) {
        Pick(pui->m_ComboCurvemodel, c.curve);
        EXPECT_EQ(pui->m_ButtonEditCurve->IsEnabled(), c.edit) << "picked " << c.curve;
    }
    for (const auto& c : cases) {
        mycontrol[0][8].curve_options = static_cast<uint8_t>(c.curve);
        Show({8}, 8);
        EXPECT_EQ(pui->m_ButtonEditCurve->IsEnabled(), c.edit) << "shown " << c.curve;
    }
}

// The length and string labels and the fixed channel, black or blue, for two knobs.
TEST_F(AssignPages, StringAndChannelColours)
{
    // Rec holds one knob's string bytes and its channel position.
    struct Rec {
        std::vector<uint8_t> string;
        uint8_t position;
    };
    const struct {
        Rec a, b;
        const char* blue;  // "Lenght", length label, "MIDI string", "Channel ", fixed-channel combo
        const char* quirk;
    } cases[] = {
        {{{0xB0, 0x07, 0x00}, 1}, {{0xB0, 0x07, 0x00}, 1}, "00000", "the same"},
        {{{0xB0, 0x07, 0x00, 0x10}, 1}, {{0xB0, 0x07, 0x00, 0x20}, 1}, "00100", "different after a zero byte"},
        {{{0xB1, 0x07, 0x00}, 0}, {{0xB1, 0x0A, 0x00}, 0}, "00100", "the same fixed channel"},
        {{{0xB1, 0x07, 0x00}, 0}, {{0xB2, 0x07, 0x00}, 0}, "00111", "fixed channels 2 and 3"},
        {{{0xB0, 0x07, 0x00}, 1}, {{0xB0, 0x07}, 1}, "11100", "lengths differ"},
        {{{0xB0, 0x07, 0x00}, 1}, {{0xB0, 0x07, 0x00}, 0}, "00011", "channel positions differ"},
    };
    // The five flags map to the field bits: "Lenght" and the length label follow length bit 0,
    // "MIDI string" follows bit 20, "Channel " follows position bit 11 or fixed-channel bit 22,
    // and the combo follows the same two bits.
    for (const auto& c : cases) {
        const std::pair<int, const Rec*> recs[] = {{8, &c.a}, {9, &c.b}};
        for (const auto& [slot, rec] : recs) {
            // InitMidiStruct runs first, then the length, position and string are overwritten, so
            // only these three parts differ between the two knobs.
            InitMidiStruct(&mycontrol[0][slot], 0, 7, 1);
            mycontrol[0][slot].midi_string_length = static_cast<uint8_t>(rec->string.size());
            mycontrol[0][slot].midi_channel_position = rec->position;
            std::copy(rec->string.begin(), rec->string.end(), mycontrol[0][slot].midi_string);
        }
        Show({8, 9}, 8);
        std::string blue;
        for (wxWindow* w : {static_cast<wxWindow*>(pui->m_LabelLenght),
                            static_cast<wxWindow*>(pui->m_TextMidistringLength),
                            static_cast<wxWindow*>(pui->m_LabelMidistring),
                            static_cast<wxWindow*>(pui->m_LabelFixedChannel),
                            static_cast<wxWindow*>(pui->m_ComboFixedChannel)})
            blue += Fg(w) == *wxBLUE ? '1' : Fg(w) == *wxBLACK ? '0' : '?';
        EXPECT_EQ(blue, c.blue) << c.quirk;
    }
}

TEST_F(AssignPages, LengthLabelShowsTheStoredByte)
{
    for (int i = 0; i < MIDI_STRING_MAX; ++i) mycontrol[0][8].midi_string[i] = static_cast<uint8_t>(0x10 + i);
    mycontrol[0][8].midi_string_length = 30;
    Show({8}, 8);
    // The length label shows byte 3 as stored (30), while the text stops at the 42 characters that
    // the 21-byte array holds.
    EXPECT_EQ(pui->m_TextMidistringLength->GetLabel(), "30") << "byte 3 as it is";
    EXPECT_EQ(pui->m_TextMidistring->GetValue().length(), 42u) << "the string stops at the 21 bytes of the record";
}

// The cases run in order and depend on each other: below 1.8, an analog slot is disabled with item
// 0 and keeps the label and item texts of the slot shown before it, so slot 8 at 1.7 reads "Button
// mode" after slot 55 and "Control mode" after slot 8 at 1.8.
TEST_F(AssignPages, SwitchModeBySlotKindAndFirmware)
{
    const struct {
        int slot;
        float fw;
        const char* label;
        const char* item1;
        int selection;
        bool enabled;
    } cases[] = {
        {55, 1.7f, "Button mode", "&Toggle", 1, true},
        {8, 1.7f, "Button mode", "&Toggle", 0, false},  // analog below 1.8: texts of the last kind shown
        {8, 1.8f, "Control mode", "&Hook", 1, true},
        {8, 1.7f, "Control mode", "&Hook", 0, false},
        {55, 1.8f, "Button mode", "&Toggle", 1, true},
        {66, 1.8f, "Control mode", "&Hook", 1, true},
    };
    for (const auto& c : cases) {
        mycontrol[0][c.slot].ctrl_options = 0x80;
        // The firmware version is a global that Show reads while it refreshes.
        fw_version_float = c.fw;
        Show({c.slot}, c.slot);
        EXPECT_EQ(pui->m_LabelSwitchmode->GetLabel(), c.label) << c.slot << " at " << c.fw;
        EXPECT_EQ(wxStripMenuCodes(pui->m_RadioSwitchmode->GetString(1)), wxStripMenuCodes(c.item1)) << c.slot << " at " << c.fw;
        EXPECT_EQ(pui->m_RadioSwitchmode->GetSelection(), c.selection) << c.slot << " at " << c.fw;
        EXPECT_EQ(pui->m_RadioSwitchmode->IsEnabled(), c.enabled) << c.slot << " at " << c.fw;
    }
}

// Curve 7 and chain slot 2 have no list item, so the combo shows -1. Any non-zero chain slot
// enables the crossfade box, whose tick then follows bit 0x80.
TEST_F(AssignPages, DependentStatesFollowTheRecord)
{
    const struct {
        uint8_t curve, checksum, chain;
        bool edit, checked, spin, crossfade;
        int chainedItem;
    } cases[] = {
        {6, 0, 0, true, false, false, false, 0},
        {4, 3, 12 | 0x80, false, true, true, true, 8},
        {7, 0, 2, false, false, false, true, -1},  // no list item for curve 7 or slot 2
    };
    for (const auto& c : cases) {
        mycontrol[0][8].curve_options = c.curve;
        mycontrol[0][8].checksum_first_byte = c.checksum;
        mycontrol[0][8].chain_options = c.chain;
        const Snapshot before = Snapshot::Take();
        Show({8}, 8);
        EXPECT_EQ(pui->m_ButtonEditCurve->IsEnabled(), c.edit) << int(c.curve);
        EXPECT_EQ(pui->m_CheckEnablechecksum->GetValue(), c.checked) << int(c.checksum);
        EXPECT_EQ(pui->m_SpinChecksumfirstbyte->IsEnabled(), c.spin) << int(c.checksum);
        EXPECT_EQ(pui->m_CheckCrossfadechain->IsEnabled(), c.crossfade) << int(c.chain);
        EXPECT_EQ(pui->m_ComboChainedctrlnumero->GetSelection(), c.chainedItem) << int(c.chain);
        if (c.crossfade) {
            EXPECT_EQ(pui->m_CheckCrossfadechain->GetValue(), (c.chain & 0x80) != 0);
        }
        EXPECT_TRUE(Snapshot::Take().records == before.records) << "the refresh leaves the set as it was";
    }
}

TEST_F(AssignPages, RefreshLeavesTheSetByteIdentical)
{
    // The positions s % 3 give slot 9 position 0, slot 8 position 2 and slot 10 position 1, so the
    // selections below mix channel positions with transport slot 2 and slot 49.
    for (int s = 5; s < NB_CONTROLS; ++s) {
        InitMidiStruct(&mycontrol[0][s], 0, static_cast<uint8_t>(s), 1);
        mycontrol[0][s].midi_channel_position = static_cast<uint8_t>(s % 3);
        mylcdstring[0][s] = wxString::Format("name %d", s);
    }
    for (int s = 0; s < NB_TRANSPORT; ++s) InitMidiStruct(&mytransport[s], 0, static_cast<uint8_t>(s), 1);
    // Slot 9 (position 0) was shown last; slots 8 and 10 come with other positions.
    Show({9}, 9);
    const Snapshot before = Snapshot::Take();
    // Several multi-selections, including one whose current control is not the first, must leave
    // records, names and dirty state byte-for-byte as before.
    Show({8, 9, 10, 49, 2}, 10);
    Show({49, 2}, 2);
    Show({9, 8}, 8);
    const Snapshot after = Snapshot::Take();
    EXPECT_TRUE(after.records == before.records);
    EXPECT_TRUE(after.names == before.names);
    EXPECT_EQ(after.dirty, before.dirty);
}

TEST_F(AssignPages, CurrentControlOutsideTheList)
{
    // Current control 8 is not in the list, so the refresh leaves the list at two entries and
    // shows "*" for a mixed selection.
    Select({9, 10}, 8);
    pui->UpdateWholeParamWindows();
    EXPECT_EQ(all_selected_ctrl.size(), 2u) << "nothing added";
    EXPECT_EQ(pui->m_TextControl->GetLabel(), "*");
}

}  // namespace
