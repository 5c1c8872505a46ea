// What the refresh of the assignment pages shows, enables and colours, rule by rule on both
// sides of its condition, and the user page's handlers that enable a neighbouring control.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>
#include <wx/button.h>
#include <wx/cshelp.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "cross_functions.h"
#include "hex.h"
#include "vt7q_config_ui.h"
#include "assign_support.h"

namespace {

using namespace vt7q_test::assign;

using Bytes = std::vector<std::pair<int, uint8_t>>;
using Expect = std::vector<std::pair<std::string, std::string>>;

// Every row starts from this record: CC 16, the three outputs, linear, channel inserted at 1,
// the value at 3, range 0-127, no checksum, no chain, string B0 10 00.
const Bytes kBase = {{0, 0x10}, {1, 0x1C}, {2, 0x00}, {3, 3},    {4, 1},     {5, 3},    {6, 0},
                     {7, 0},    {8, 127},  {9, 0},    {10, 0x00}, {11, 0xB0}, {12, 0x10}, {13, 0x00}};

// The other control is shown alone first, so that a field the refresh must leave alone
// still shows the other's value afterwards; then the current control is shown, alone or
// selected together with the other (current last), and the row's action, if any, runs.
struct Row {
    // Label of the row, passed to SCOPED_TRACE so that any failing expectation names the case it
    // came from.
    std::string quirk;
    // Slot of the current control, which is shown last. Its record gets kBase plus `bytes`, and
    // the control label must read this number when it is shown alone.
    int slot = 8;
    Bytes bytes;       // the current record: the base with these bytes
    // Slot shown first. Load copies the current record into it before applying `otherBytes`, so
    // with no `otherBytes` the two records are identical.
    int other = 9;
    Bytes otherBytes;  // the other record: the current's with these bytes
    // When true, the second Show selects both slots with the current one last, and the control
    // label must then read "*" in blue.
    bool together = false;
    int fw = 18, priorFw = -1;  // in tenths; the other is shown at priorFw (-1: fw)
    // Group whose records and names are loaded and shown, and also the expected text of the group
    // label. A non-zero group makes Load fill group 0 with decoys.
    int group = 0;
    // LCD names written into the name table for the current slot and the other slot of `group`.
    wxString name = "Knob", otherName = "Knob";
    // Runs after both Show calls, so it acts on the page as the refresh left it. It is empty for
    // rows that only check the display.
    std::function<void()> act;
    // Pairs of key and expected string. A key is either a Readers entry or "rec[n]"; keys may
    // repeat, and each one is checked.
    Expect expect;

    // The modifiers are rvalue-qualified, so they apply only to temporaries such as those One,
    // After or Two return. Each moves the row out so that calls chain, as in After(...).Fw(17,
    // 18). Fw with one argument resets priorFw to -1, so both Shows then use the same firmware.
    Row Fw(int tenths, int prior = -1) &&
    {
        fw = tenths;
        priorFw = prior;
        return std::move(*this);
    }
    // Sets the group used for the records, the names and the expected group label.
    Row Group(int g) &&
    {
        group = g;
        return std::move(*this);
    }
    // The first name goes to the current slot, the second to the other.
    Row Names(const wxString& current, const wxString& previous) &&
    {
        name = current;
        otherName = previous;
        return std::move(*this);
    }
    // Replaces both slots but keeps the bytes already given, so a Two row can move its records
    // elsewhere. For example, Slots(2, 8) makes a transport button current after a knob.
    Row Slots(int current, int previous) &&
    {
        slot = current;
        other = previous;
        return std::move(*this);
    }
    // Stores the action run after both Shows; the expectations then read the page and the record
    // as the action left them.
    Row Then(std::function<void()> action) &&
    {
        act = std::move(action);
        return std::move(*this);
    }
};

// Builds a row whose current control is shown after a neighbour. The other slot is 9 when slot is
// 8 and 8 otherwise, so the two never coincide, and with no otherBytes both records match.
Row One(std::string quirk, int slot, Bytes bytes, Expect e)
{
    Row r;
    r.quirk = std::move(quirk);
    r.slot = slot;
    r.bytes = std::move(bytes);
    r.other = slot == 8 ? 9 : 8;
    r.expect = std::move(e);
    return r;
}

// Like One, but with the first-shown slot and its byte overrides chosen. This lets a field the
// refresh leaves alone be seen still showing the other's value. For example, the "no chain" row
// shows crossfade ticked from slot 9's 0x8C while slot 8's byte 10 is 0.
Row After(std::string quirk, int other, Bytes otherBytes, int slot, Bytes bytes, Expect e)
{
    Row r = One(std::move(quirk), slot, std::move(bytes), std::move(e));
    r.other = other;
    r.otherBytes = std::move(otherBytes);
    return r;
}

// Knobs 8 (current) and 9 selected, their records differing in `otherBytes` only.
Row Two(std::string quirk, Bytes bytes, Bytes otherBytes, Expect e)
{
    // Builds on After and only sets `together`, so Show selects 9 and then 8.
    Row r = After(std::move(quirk), 9, std::move(otherBytes), 8, std::move(bytes), std::move(e));
    r.together = true;
    return r;
}

// Readings are turned into strings so that each expectation is one string compare; booleans become
// "1" or "0".
std::string Flag(bool b) { return b ? "1" : "0"; }
std::string Num(int n) { return std::to_string(n); }
// wxString readings are converted so they compare with the std::string expectations.
std::string Text(const wxString& s) { return s.ToStdString(); }

// The coloured controls of each displayed field, named after the field.
struct Coloured {
    // Name used in the BlueFields output and in the rows' "blue" expectations.
    const char* field;
    // Order matters: the indices BlueFields prints for a partly blue field are positions in this
    // vector. For example, "checksum[0,2]" means the spin and the first-byte label.
    std::vector<wxWindow*> windows;
};

// The list order is the order BlueFields reports in, which is why rows expect "length,string" and
// "position,fixed" rather than the reverse.
std::vector<Coloured> ColouredFields(vt7q_config_ui* u)
{
    return {
        {"length", {u->m_LabelLenght, u->m_TextMidistringLength}},
        {"autosend", {u->m_LabelAutosend}},
        {"scene", {u->m_LabelSceneexclude}},
        {"switch", {u->m_LabelSwitchmode, u->m_RadioSwitchmode}},
        {"out1", {u->m_LabelSendtoout1}},
        {"out2", {u->m_LabelSendtoout2}},
        {"usb", {u->m_LabelSendtooutusb}},
        {"delay", {u->m_ComboMididelay, u->m_LabelMididelay}},
        {"event", {u->m_LabelMidieventstdmode, u->m_RadioMidieventstdmode}},
        {"number", {u->m_LabelCcnotenumberstdmode}},
        {"chained", {u->m_ComboChainedctrlnumero, u->m_LabelChainedctrlnumero}},
        {"crossfade", {u->m_CheckCrossfadechain, u->m_LabelCrossfadechain}},
        {"position", {u->m_SpinMidichannelposition, u->m_LabelMidichannelposition}},
        {"min", {u->m_LabelMinValue}},
        {"max", {u->m_LabelMaxValue}},
        {"v1", {u->m_SpinCtrlvalueposition1, u->m_LabelCtrlvalueposition1}},
        {"v2", {u->m_SpinCtrlvalueposition2, u->m_LabelCtrlvalueposition2}},
        {"curve", {u->m_ComboCurvemodel, u->m_LabelCurvemodel}},
        {"nibble", {u->m_CheckNibbleCtrl, u->m_LabelNibbleCtrl}},
        {"checksum",
         {u->m_SpinChecksumfirstbyte, u->m_CheckEnablechecksum, u->m_LabelChecksumfirstbyte,
          u->m_LabelEnablechecksum}},
        {"lcd", {u->m_LabelLcdstring}},
        {"string", {u->m_LabelMidistring}},
        {"fixed", {u->m_ComboFixedChannel, u->m_LabelFixedChannel}},
    };
}

// The fields whose controls are blue, in display order: "max", or "checksum[0,2]" when
// only some of a field's controls are, "min?" for a colour that is neither black nor blue.
std::string BlueFields(vt7q_config_ui* u)
{
    // Builds one part per field and joins the parts with commas.
    std::string out;
    for (const Coloured& c : ColouredFields(u)) {
        // `which` gathers the indices of the blue windows; `odd` records any colour other than
        // black or blue.
        std::string part, which;
        size_t blue = 0;
        bool odd = false;
        for (size_t i = 0; i < c.windows.size(); ++i) {
            const wxColour fg = c.windows[i]->GetForegroundColour();
            // Compares by colour value, so any colour equal to blue counts as blue.
            if (fg == *wxBLUE) {
                ++blue;
                which += (which.empty() ? "" : ",") + Num(int(i));
            } else if (fg != *wxBLACK) {
                odd = true;
            }
        }
        // If all windows are blue the part is the bare name; if some are, it is the name with
        // their indices; if none are, there is no part.
        if (blue == c.windows.size()) part = c.field;
        else if (blue > 0) part = std::string(c.field) + "[" + which + "]";
        // An odd colour replaces whatever part was built, even when other windows are blue, so
        // "min?" hides a partial blue.
        if (odd) part = std::string(c.field) + "?";
        // Fields with no part are skipped, so a page that is all black yields the empty string the
        // "all black" rows expect.
        if (!part.empty()) out += (out.empty() ? "" : ",") + part;
    }
    return out;
}

// Joins the first two items only, after stripping mnemonic markers, giving for example
// "Push,Toggle" or "Jump,Hook". Any later item is not read.
std::string RadioItems(wxRadioBox* r)
{
    return Text(wxControl::RemoveMnemonics(r->GetString(0)) + "," + wxControl::RemoveMnemonics(r->GetString(1)));
}

// What each expectation key reads off the widgets.
std::map<std::string, std::function<std::string()>> Readers(vt7q_config_ui* u)
{
    // The lambdas capture the UI pointer and read the widgets only when called, so one map built
    // before the loop serves every row.
    return {
        {"blue", [u] { return BlueFields(u); }},
        // auto-send, scene exclude, out 1, out 2, USB
        {"boxes",
         [u] {
             // One digit per box, in the order listed. The base byte 1 of 0x1C gives "00111", and
             // adding 0x20 gives "10111".
             std::string s;
             for (wxCheckBox* b : {u->m_CheckAutosend, u->m_CheckSceneexclude, u->m_CheckSendtoout1,
                                   u->m_CheckSendtoout2, u->m_CheckSendtooutusb})
                 s += Flag(b->GetValue());
             return s;
         }},
        {"switch.label", [u] { return Text(u->m_LabelSwitchmode->GetLabel()); }},
        {"switch.items", [u] { return RadioItems(u->m_RadioSwitchmode); }},
        {"switch.item", [u] { return Num(u->m_RadioSwitchmode->GetSelection()); }},
        {"switch.on", [u] { return Flag(u->m_RadioSwitchmode->IsEnabled()); }},
        {"switch.tip",
         [u] {
             // Tooltip and help text must agree. When they do, the reading is that text; otherwise
             // both are returned, so the failure shows each.
             const wxString tip = u->m_RadioSwitchmode->GetToolTipText();
             const wxString help = u->m_RadioSwitchmode->GetHelpText();
             return Text(tip == help ? tip : "tip '" + tip + "', help '" + help + "'");
         }},
        {"event", [u] { return Num(u->m_RadioMidieventstdmode->GetSelection()); }},
        {"number", [u] { return Num(u->m_SpinCcnotenumberstdmode->GetValue()); }},
        {"delay", [u] { return Num(u->m_ComboMididelay->GetSelection()); }},
        {"chained", [u] { return Num(u->m_ComboChainedctrlnumero->GetSelection()); }},
        {"crossfade", [u] { return Flag(u->m_CheckCrossfadechain->GetValue()); }},
        {"crossfade.on", [u] { return Flag(u->m_CheckCrossfadechain->IsEnabled()); }},
        {"position", [u] { return Num(u->m_SpinMidichannelposition->GetValue()); }},
        {"min", [u] { return Num(u->m_SpinMinValue->GetValue()); }},
        {"max", [u] { return Num(u->m_SpinMaxValue->GetValue()); }},
        {"v1", [u] { return Num(u->m_SpinCtrlvalueposition1->GetValue()); }},
        {"v2", [u] { return Num(u->m_SpinCtrlvalueposition2->GetValue()); }},
        {"curve", [u] { return Num(u->m_ComboCurvemodel->GetSelection()); }},
        {"nibble", [u] { return Flag(u->m_CheckNibbleCtrl->GetValue()); }},
        // in the order of PerControlFields
        {"fields.on",
         [u] {
             // One digit per window, "1" for enabled, so "000000" means all six fields are
             // disabled.
             std::string s;
             for (wxWindow* w : PerControlFields()) s += Flag(w->IsEnabled());
             return s;
         }},
        {"edit.on", [u] { return Flag(u->m_ButtonEditCurve->IsEnabled()); }},
        {"checksum", [u] { return Flag(u->m_CheckEnablechecksum->GetValue()); }},
        {"checksum.spin", [u] { return Num(u->m_SpinChecksumfirstbyte->GetValue()); }},
        {"checksum.spin.on", [u] { return Flag(u->m_SpinChecksumfirstbyte->IsEnabled()); }},
        {"lcd", [u] { return Text(u->m_TextLcdstring->GetValue()); }},
        {"lcd.on", [u] { return Flag(u->m_TextLcdstring->IsEnabled()); }},
        {"string", [u] { return Text(u->m_TextMidistring->GetValue()); }},
        {"length", [u] { return Text(u->m_TextMidistringLength->GetLabel()); }},
        {"fixed", [u] { return Text(u->m_ComboFixedChannel->GetValue()); }},
        {"fixed.on", [u] { return Flag(u->m_ComboFixedChannel->IsEnabled()); }},
    };
}

// "rec[9]": byte 9 of the current record, in hexadecimal.
bool RecordByteKey(const std::string& key, int* byte)
{
    // The prefix test comes first, so back() is never reached on an empty key, and a key failing
    // either test is looked up in the readers instead. stoi then reads the digits after "rec[" and
    // stops at the closing bracket, so "rec[10]" gives 10.
    if (key.rfind("rec[", 0) != 0 || key.back() != ']') return false;
    *byte = std::stoi(key.substr(4));
    return true;
}

// Expected tooltip and help text of the switch radio box: the first for button slots, the second
// for analog controls.
const char* const kButtonTip = "Select here the switch behavior (push-button type, toggle)";
const char* const kAnalogTip = "Select here the control behavior (Jump or Hook mode)";

// The five switch expectations with the button wording. `item` is the expected selection and
// `enabled` whether the box may be used, so one call checks the label, items, selection, state and
// tip together.
Expect ButtonMode(int item, bool enabled)
{
    return {{"switch.label", "Button mode"},
            {"switch.items", "Push,Toggle"},
            {"switch.item", Num(item)},
            {"switch.on", Flag(enabled)},
            {"switch.tip", kButtonTip}};
}

// The same five checks with the analog wording.
Expect ControlMode(int item, bool enabled)
{
    return {{"switch.label", "Control mode"},
            {"switch.items", "Jump,Hook"},
            {"switch.item", Num(item)},
            {"switch.on", Flag(enabled)},
            {"switch.tip", kAnalogTip}};
}

// Appends b after a without merging keys, so a key present in both is checked twice.
Expect Plus(Expect a, const Expect& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Fixture for these rows: it wraps the base fixture with a help provider and loads each row's
// records and names.
class AssignDisplay : public vt7q_test::AssignFixture {
protected:
    // Help texts are kept only where a help provider is installed.
    void SetUp() override
    {
        // Set returns the previous provider, which is deleted here. The provider is installed
        // before the base setup, so it is present from the start.
        delete wxHelpProvider::Set(new wxSimpleHelpProvider);
        AssignFixture::SetUp();
    }
    void TearDown() override
    {
        // The base teardown runs first, while the provider is still installed. Set(nullptr) then
        // removes it, and the simple provider it returns is deleted.
        AssignFixture::TearDown();
        delete wxHelpProvider::Set(nullptr);
    }
    void Load(const Row& r)
    {
        // Clears both record tables and every name, so nothing a previous row loaded can carry
        // over into this one.
        std::memset(mycontrol, 0, sizeof mycontrol);
        std::memset(mytransport, 0, sizeof mytransport);
        for (auto& row : mylcdstring)
            for (auto& n : row) n.clear();
        // The group whose records and names the rows expect to see shown.
        CurrentGroup = r.group;
        All_Params& current = *GetParamsPtr(r.group, r.slot);
        // The base is written first and the row's overrides after, so a byte listed in `bytes`
        // wins over kBase.
        for (const auto& [byte, value] : kBase) current.bytes()[byte] = value;
        for (const auto& [byte, value] : r.bytes) current.bytes()[byte] = value;
        All_Params& other = *GetParamsPtr(r.group, r.other);
        // Whole-record copy, so the other record equals the current one except for `otherBytes`.
        other = current;
        for (const auto& [byte, value] : r.otherBytes) other.bytes()[byte] = value;
        // Names go to the row's group only; other groups keep their cleared names unless the
        // decoys below set them.
        mylcdstring[r.group][r.slot] = r.name;
        mylcdstring[r.group][r.other] = r.otherName;
        // Runs only for a non-zero group, because in group 0 the decoys would overwrite the row's
        // own records.
        if (r.group != 0) {
            // Decoys: what group 0 holds for the same slots must not show.
            mylcdstring[0][r.slot] = mylcdstring[0][r.other] = "group 0";
            // Filling group 0's records with 0x55 makes them differ from kBase, so a value read
            // from the wrong group would show.
            std::memset(GetParamsPtr(0, r.slot), 0x55, sizeof(All_Params));
            std::memset(GetParamsPtr(0, r.other), 0x55, sizeof(All_Params));
        }
    }
};

// Runs every row through the same sequence: load, show the other control, show the current one,
// act, then check.
TEST_F(AssignDisplay, EveryRuleOnBothSides)
{
    vt7q_config_ui* u = pui;
    // Factories that each return an action for Then. The action picks a combo item or sets the
    // checksum box through Pick and Click, so the page's own handlers run.
    const auto pickChained = [u](int item) { return [u, item] { Pick(u->m_ComboChainedctrlnumero, item); }; };
    const auto pickCurve = [u](int item) { return [u, item] { Pick(u->m_ComboCurvemodel, item); }; };
    const auto tickChecksum = [u](bool on) { return [u, on] { Click(u->m_CheckEnablechecksum, on); }; };

    // Rows are grouped by rule. Within a group, the other record usually holds the opposite bits,
    // so a field the refresh failed to write would show the wrong value.
    const std::vector<Row> rows = {
        // Crossfade box: enabled iff byte 10 bits 0-6 are not 0; shows bit 7 only then.
        After("no chain: None, crossfade disabled and keeping its tick", 9, {{10, 0x8C}}, 8, {{10, 0x00}},
              {{"chained", "0"}, {"crossfade.on", "0"}, {"crossfade", "1"}}),
        After("byte 10 with only the crossfade bit: still None and disabled, the tick not shown", 9, {{10, 0x0C}}, 8,
              {{10, 0x80}}, {{"chained", "0"}, {"crossfade.on", "0"}, {"crossfade", "0"}}),
        After("chained to slot 5 (first item): enabled, unticked", 9, {{10, 0x80}}, 8, {{10, 0x05}},
              {{"chained", "1"}, {"crossfade.on", "1"}, {"crossfade", "0"}}),
        One("chained to slot 65 (last item) with crossfade: enabled, ticked", 8, {{10, 0xC1}},
            {{"chained", "61"}, {"crossfade.on", "1"}, {"crossfade", "1"}}),
        After("chained to slot 1, which has no item: no item, crossfade enabled all the same", 9, {{10, 0x0C}}, 8,
              {{10, 0x01}}, {{"chained", "-1"}, {"crossfade.on", "1"}}),

        // "Edit": enabled iff the curve item shown is 5 or more.
        After("Random (4): Edit disabled", 9, {{2, 0x05}}, 8, {{2, 0x04}}, {{"curve", "4"}, {"edit.on", "0"}}),
        After("User 1 (5): Edit enabled", 9, {{2, 0x04}}, 8, {{2, 0x05}}, {{"curve", "5"}, {"edit.on", "1"}}),
        After("User 2 (6): Edit enabled", 9, {{2, 0x00}}, 8, {{2, 0x06}}, {{"curve", "6"}, {"edit.on", "1"}}),
        After("byte 2 with only the nibble bit: Linear, Edit disabled, nibble ticked", 9, {{2, 0x06}}, 8, {{2, 0x10}},
              {{"curve", "0"}, {"edit.on", "0"}, {"nibble", "1"}}),
        After("Random with the nibble bit (0x14): Edit disabled", 9, {{2, 0x05}}, 8, {{2, 0x14}},
              {{"curve", "4"}, {"edit.on", "0"}, {"nibble", "1"}}),
        After("User 2 without the nibble bit: nibble unticked", 9, {{2, 0x10}}, 8, {{2, 0x06}},
              {{"curve", "6"}, {"nibble", "0"}}),
        After("curve 7 has no item: none selected, Edit disabled", 9, {{2, 0x06}}, 8, {{2, 0x07}},
              {{"curve", "-1"}, {"edit.on", "0"}}),

        // Checksum: box ticked and spin enabled iff byte 9 is not 0.
        After("checksum byte 0: unticked, spin 0 disabled", 9, {{9, 5}}, 8, {{9, 0}},
              {{"checksum", "0"}, {"checksum.spin", "0"}, {"checksum.spin.on", "0"}}),
        After("checksum from byte 1 (lowest): ticked, spin enabled", 9, {{9, 0}}, 8, {{9, 1}},
              {{"checksum", "1"}, {"checksum.spin", "1"}, {"checksum.spin.on", "1"}}),
        After("checksum from byte 21 (highest)", 9, {{9, 0}}, 8, {{9, 21}},
              {{"checksum", "1"}, {"checksum.spin", "21"}, {"checksum.spin.on", "1"}}),

        // Byte 1: each check box reads its own bit only; the delay bits 0-1; switch mode bit 7.
        After("byte 1 = 0x20: auto-send only", 9, {{1, 0xDF}}, 8, {{1, 0x20}},
              {{"boxes", "10000"}, {"delay", "0"}, {"switch.item", "0"}}),
        After("byte 1 = 0x40: scene exclude only", 9, {{1, 0xBF}}, 8, {{1, 0x40}},
              {{"boxes", "01000"}, {"delay", "0"}, {"switch.item", "0"}}),
        After("byte 1 = 0x08: out 1 only", 9, {{1, 0xF7}}, 8, {{1, 0x08}},
              {{"boxes", "00100"}, {"delay", "0"}, {"switch.item", "0"}}),
        After("byte 1 = 0x04: out 2 only", 9, {{1, 0xFB}}, 8, {{1, 0x04}},
              {{"boxes", "00010"}, {"delay", "0"}, {"switch.item", "0"}}),
        After("byte 1 = 0x10: USB only", 9, {{1, 0xEF}}, 8, {{1, 0x10}},
              {{"boxes", "00001"}, {"delay", "0"}, {"switch.item", "0"}}),
        After("byte 1 with only switch mode: every box clear, Hook", 9, {{1, 0x7F}}, 8, {{1, 0x80}},
              {{"boxes", "00000"}, {"delay", "0"}, {"switch.item", "1"}}),
        After("byte 1 with only the delay bits: 90 ms (last item), every box clear", 9, {{1, 0xFC}}, 8, {{1, 0x03}},
              {{"boxes", "00000"}, {"delay", "3"}, {"switch.item", "0"}}),

        // Byte 0: event bit 7, number bits 0-6.
        After("byte 0 with only the event bit: Note On, number 0", 9, {{0, 0x7F}}, 8, {{0, 0x80}},
              {{"event", "1"}, {"number", "0"}}),
        After("byte 0 = 0x7F: Control Change, number 127", 9, {{0, 0x80}}, 8, {{0, 0x7F}},
              {{"event", "0"}, {"number", "127"}}),
        After("the whole-byte fields and the string", 9, {{3, 2}, {4, 2}, {5, 4}, {6, 5}, {7, 9}, {8, 100}}, 8, {},
              {{"length", "3"},
               {"string", "B01000"},
               {"position", "1"},
               {"v1", "3"},
               {"v2", "0"},
               {"min", "0"},
               {"max", "127"}}),

        // LCD text: emptied and disabled for slots 0-4 and 49, the name of the current group elsewhere.
        After("slot 0 (first transport): LCD emptied, disabled", 48, {}, 0, {}, {{"lcd", ""}, {"lcd.on", "0"}})
            .Names("Rec", "Fader L"),
        After("slot 4 (last transport): LCD emptied, disabled", 48, {}, 4, {}, {{"lcd", ""}, {"lcd.on", "0"}})
            .Names("Forward", "Fader L"),
        After("slot 5 (first analog): LCD shown, enabled", 49, {}, 5, {}, {{"lcd", "Ribbon"}, {"lcd.on", "1"}})
            .Names("Ribbon", "Fader R"),
        After("slot 48 (crossfader L): LCD shown, enabled", 49, {}, 48, {},
              {{"lcd", "Fader L"}, {"lcd.on", "1"}, {"fields.on", "111111"}})
            .Names("Fader L", "Fader R"),
        After("slot 49 (crossfader R): LCD emptied, disabled, the other fields enabled", 48, {}, 49, {},
              {{"lcd", ""}, {"lcd.on", "0"}, {"fields.on", "111111"}})
            .Names("Fader R", "Fader L"),
        After("slot 50 (first shifted button): LCD shown, enabled", 49, {}, 50, {},
              {{"lcd", "Bwd Shift"}, {"lcd.on", "1"}, {"fields.on", "111111"}})
            .Names("Bwd Shift", "Fader R"),
        After("slot 66 (LFO) in group 5: the name of group 5", 49, {}, 66, {}, {{"lcd", "LFO"}, {"lcd.on", "1"}})
            .Names("LFO", "Fader R")
            .Group(5),

        // The six per-control fields: disabled for slots 0-4, keeping what they showed; enabled from 5.
        After("slot 0: the six fields disabled, keeping the knob's values", 8,
              {{2, 0x15}, {5, 7}, {6, 8}, {7, 33}, {8, 99}}, 0, {{7, 9}},
              {{"fields.on", "000000"}, {"v1", "7"}, {"v2", "8"}, {"curve", "5"}, {"min", "33"}, {"max", "99"},
               {"nibble", "1"}}),
        After("slot 4: the six fields disabled", 8, {{7, 33}}, 4, {{7, 9}}, {{"fields.on", "000000"}, {"min", "33"}}),
        After("slot 5: the six fields enabled and shown", 4, {{7, 33}}, 5, {{7, 9}},
              {{"fields.on", "111111"}, {"min", "9"}}),
        After("slot 66: the six fields enabled", 0, {{7, 33}}, 66, {{7, 9}}, {{"fields.on", "111111"}, {"min", "9"}}),

        // Switch mode by slot kind and firmware.
        After("slot 0 with switch mode 1: Push, disabled", 8, {}, 0, {{1, 0x9C}}, ButtonMode(0, false)),
        After("slot 4 with switch mode 1: Push, disabled", 8, {}, 4, {{1, 0x9C}}, ButtonMode(0, false)),
        After("slot 50 (first shifted button) with switch mode 1: Toggle", 8, {}, 50, {{1, 0x9C}}, ButtonMode(1, true)),
        After("slot 65 (last button) with switch mode 0, firmware 1.0: Push, enabled at any firmware", 8,
              {{1, 0x9C}}, 65, {{1, 0x1C}}, ButtonMode(0, true))
            .Fw(10, 18),
        After("slot 55 with switch mode 1 and no firmware: Toggle", 8, {}, 55, {{1, 0x9C}}, ButtonMode(1, true)).Fw(0),
        After("slot 5 (first analog) from firmware 1.8: Hook", 55, {}, 5, {{1, 0x9C}}, ControlMode(1, true)),
        After("slot 49 (last fader) at firmware 1.9: Hook", 55, {}, 49, {{1, 0x9C}}, ControlMode(1, true)).Fw(19),
        After("slot 66 (LFO) from firmware 1.8 with switch mode 0: Jump", 55, {{1, 0x9C}}, 66, {{1, 0x1C}},
              ControlMode(0, true)),
        After("slot 5 below firmware 1.8: item 0, disabled, the button texts shown before kept", 55, {}, 5,
              {{1, 0x9C}}, ButtonMode(0, false))
            .Fw(17),
        After("slot 66 below firmware 1.8 after an analog control at 1.8: the analog texts kept", 8, {}, 66,
              {{1, 0x9C}}, ControlMode(0, false))
            .Fw(17, 18),
        After("slot 49 without any firmware: disabled", 50, {}, 49, {{1, 0x9C}}, ButtonMode(0, false)).Fw(0),

        // The fixed-channel combo as the refresh leaves it.
        After("channel position 1: vt7q channel, disabled", 9, {{4, 0}, {3, 1}, {11, 0xC5}}, 8,
              {{4, 1}, {3, 1}, {11, 0xC5}}, {{"fixed", "vt7q channel"}, {"fixed.on", "0"}}),
        After("channel position 21 (highest): vt7q channel, disabled", 9, {{4, 0}, {3, 1}, {11, 0xC5}}, 8,
              {{4, 21}, {3, 1}, {11, 0xC5}}, {{"fixed", "vt7q channel"}, {"fixed.on", "0"}}),
        After("fixed, C5: channel 6, enabled", 9, {{4, 1}}, 8, {{4, 0}, {3, 1}, {11, 0xC5}},
              {{"fixed", "6"}, {"fixed.on", "1"}}),
        After("fixed, 7F EF: the highest channel byte, channel 16", 9, {{4, 1}}, 8,
              {{4, 0}, {3, 2}, {11, 0x7F}, {12, 0xEF}}, {{"fixed", "16"}, {"fixed.on", "1"}}),
        After("fixed, F0 80: F0 carries no channel, 80 the lowest channel byte", 9, {{4, 1}}, 8,
              {{4, 0}, {3, 2}, {11, 0xF0}, {12, 0x80}}, {{"fixed", "1"}, {"fixed.on", "1"}}),
        After("fixed, 7F F0 F7: No channel, disabled", 9, {{4, 0}, {3, 1}, {11, 0xC5}}, 8,
              {{4, 0}, {3, 3}, {11, 0x7F}, {12, 0xF0}, {13, 0xF7}}, {{"fixed", "No channel"}, {"fixed.on", "0"}}),
        After("fixed, empty string: disabled, the text shown before kept", 9, {{4, 0}, {3, 1}, {11, 0xC5}}, 8,
              {{4, 0}, {3, 0}}, {{"string", ""}, {"length", "0"}, {"fixed", "6"}, {"fixed.on", "0"}}),

        // Two knobs differing in one field: that field's controls turn blue and keep what they
        // showed (the other's value), every other field stays black.
        Two("the same records: all black", {}, {}, {{"blue", ""}}),
        Two("lengths differ, the shorter a prefix of the longer: length and string together", {{3, 2}}, {{3, 3}},
            {{"blue", "length,string"}, {"length", "3"}, {"string", "B01000"}}),
        Two("auto-send differs", {}, {{1, 0x3C}}, {{"blue", "autosend"}, {"boxes", "10111"}}),
        Two("scene exclude differs", {}, {{1, 0x5C}}, {{"blue", "scene"}, {"boxes", "01111"}}),
        Two("switch mode differs", {}, {{1, 0x9C}}, {{"blue", "switch"}, {"switch.item", "1"}, {"switch.on", "1"}}),
        Two("out 1 differs", {}, {{1, 0x14}}, {{"blue", "out1"}, {"boxes", "00011"}}),
        Two("out 2 differs", {}, {{1, 0x18}}, {{"blue", "out2"}, {"boxes", "00101"}}),
        Two("USB differs", {}, {{1, 0x0C}}, {{"blue", "usb"}, {"boxes", "00110"}}),
        Two("delay differs in bit 0", {}, {{1, 0x1D}}, {{"blue", "delay"}, {"delay", "1"}}),
        Two("delay differs in bit 1", {}, {{1, 0x1E}}, {{"blue", "delay"}, {"delay", "2"}}),
        Two("event differs", {}, {{0, 0x90}}, {{"blue", "event"}, {"event", "1"}}),
        Two("number differs", {}, {{0, 0x11}}, {{"blue", "number"}, {"number", "17"}}),
        Two("chained control differs in bit 6 only (1 and 65), crossfade the same", {{10, 0x01}}, {{10, 0x41}},
            {{"blue", "chained"}, {"chained", "61"}, {"crossfade.on", "1"}}),
        Two("crossfade differs, chained control the same", {{10, 0x88}}, {{10, 0x08}},
            {{"blue", "crossfade"}, {"crossfade", "0"}, {"chained", "4"}}),
        Two("channel positions differ: position and fixed channel together", {}, {{4, 2}},
            {{"blue", "position,fixed"}, {"position", "2"}}),
        Two("channel positions 0 and 1, the same string: position and fixed channel", {{4, 0}}, {{4, 1}},
            {{"blue", "position,fixed"}, {"position", "1"}}),
        Two("value position 1 differs", {}, {{5, 7}}, {{"blue", "v1"}, {"v1", "7"}}),
        Two("value position 2 differs", {}, {{6, 9}}, {{"blue", "v2"}, {"v2", "9"}}),
        Two("curve differs in bit 0 (4 and 5): Edit follows the User 1 kept, not the record", {{2, 0x04}},
            {{2, 0x05}}, {{"blue", "curve"}, {"curve", "5"}, {"edit.on", "1"}}),
        Two("curve 6 and Random: Edit follows the Random kept", {{2, 0x06}}, {{2, 0x04}},
            {{"blue", "curve"}, {"curve", "4"}, {"edit.on", "0"}}),
        Two("min differs", {}, {{7, 12}}, {{"blue", "min"}, {"min", "12"}}),
        Two("max differs", {}, {{8, 100}}, {{"blue", "max"}, {"max", "100"}}),
        Two("nibble differs, curve the same", {}, {{2, 0x10}}, {{"blue", "nibble"}, {"nibble", "1"}, {"curve", "0"}}),
        Two("byte 2 differs only in bit 3, which is no field: all black", {}, {{2, 0x08}}, {{"blue", ""}}),
        Two("checksum differs", {}, {{9, 3}},
            {{"blue", "checksum"}, {"checksum", "1"}, {"checksum.spin", "3"}, {"checksum.spin.on", "1"}}),
        Two("LCD names differ in case only", {}, {}, {{"blue", "lcd"}, {"lcd", "knob"}}).Names("Knob", "knob"),
        Two("strings of one length differing after a zero byte", {{3, 4}, {11, 0xB0}, {12, 0x07}, {13, 0}, {14, 0x10}},
            {{14, 0x20}}, {{"blue", "string"}, {"string", "B0070020"}, {"length", "4"}}),
        Two("fixed, the same channel in different strings: string only", {{4, 0}, {11, 0xB1}, {12, 0x07}},
            {{12, 0x0A}}, {{"blue", "string"}, {"fixed", "2"}, {"fixed.on", "1"}}),
        Two("fixed, channels 2 and 3: string and fixed channel", {{4, 0}, {11, 0xB1}, {12, 0x07}}, {{11, 0xB2}},
            {{"blue", "string,fixed"}, {"fixed", "3"}, {"fixed.on", "1"}}),
        Two("fixed, no channel byte and channel 1 count as the same channel",
            {{4, 0}, {11, 0xF0}, {12, 0x07}, {13, 0xF7}}, {{11, 0xB0}},
            {{"blue", "string"}, {"string", "B007F7"}, {"fixed", "1"}}),
        Two("inserted channel, the strings' channels 2 and 3: string only", {{11, 0xB1}}, {{11, 0xB2}},
            {{"blue", "string"}, {"fixed", "vt7q channel"}}),
        Two("max differs in group 5: the records of the current group", {}, {{8, 100}},
            {{"blue", "max"}, {"max", "100"}})
            .Group(5),
        Two("transport button current, a knob differing in max: min to nibble skipped, max stays black", {},
            {{8, 100}},
            Plus({{"blue", ""}, {"max", "100"}, {"fields.on", "000000"}, {"lcd.on", "0"}}, ButtonMode(0, false)))
            .Slots(2, 8),
        Two("a knob current, a transport button differing in max: max blue", {}, {{8, 100}},
            {{"blue", "max"}, {"max", "100"}, {"fields.on", "111111"}})
            .Slots(8, 2),

        // The user page's handlers that enable a neighbour, through the controls.
        One("chained 8 with crossfade, None picked: crossfade disabled, its tick and bit kept", 8, {{10, 0x88}},
            {{"crossfade.on", "0"}, {"crossfade", "1"}, {"rec[10]", "80"}})
            .Then(pickChained(0)),
        One("no chain, the ribbon (item 1) picked: crossfade enabled", 8, {{10, 0x00}},
            {{"crossfade.on", "1"}, {"rec[10]", "05"}})
            .Then(pickChained(1)),
        One("crossfade bit without a chain, Button 7 (item 61) picked: crossfade enabled, bit kept", 8, {{10, 0x80}},
            {{"crossfade.on", "1"}, {"rec[10]", "C1"}})
            .Then(pickChained(61)),
        One("User 2 with nibble, Random picked: Edit disabled", 8, {{2, 0x16}}, {{"edit.on", "0"}, {"rec[2]", "14"}})
            .Then(pickCurve(4)),
        One("Random, User 1 picked: Edit enabled", 8, {{2, 0x04}}, {{"edit.on", "1"}, {"rec[2]", "05"}})
            .Then(pickCurve(5)),
        One("Linear, User 2 picked: Edit enabled", 8, {{2, 0x00}}, {{"edit.on", "1"}, {"rec[2]", "06"}})
            .Then(pickCurve(6)),
        One("no checksum, box ticked: spin enabled, nothing stored", 8, {{9, 0}},
            {{"checksum.spin.on", "1"}, {"checksum.spin", "0"}, {"rec[9]", "00"}})
            .Then(tickChecksum(true)),
        One("checksum from byte 5, box cleared: spin 0 and disabled, 0 stored", 8, {{9, 5}},
            {{"checksum.spin.on", "0"}, {"checksum.spin", "0"}, {"rec[9]", "00"}})
            .Then(tickChecksum(false)),
    };

    // Built once; its lambdas read the live widget state.
    const auto readers = Readers(u);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.quirk);
        Load(r);
        // The other control is shown under priorFw when it is set, so texts the refresh leaves
        // untouched at the current firmware are the ones laid down at the earlier firmware. Fw(17,
        // 18) shows the knob at 1.8 and slot 66 at 1.7, and the row expects the "Control mode"
        // texts to be kept.
        fw_version_float = Version(r.priorFw >= 0 ? r.priorFw : r.fw);
        // Shows the other control alone, with itself as the current one.
        Show({r.other}, r.other);
        // Firmware for the current control; it stays set while the action runs.
        fw_version_float = Version(r.fw);
        // When shown together, the current slot is listed last and passed as the current one.
        if (r.together) Show({r.other, r.slot}, r.slot);
        else Show({r.slot}, r.slot);
        // Handlers run only after the refresh, so they change what it showed.
        if (r.act) r.act();

        // A multiple selection shows "*" in blue; a single control shows its slot number in black.
        EXPECT_EQ(Text(u->m_TextControl->GetLabel()), r.together ? "*" : Num(r.slot));
        EXPECT_EQ(u->m_TextControl->GetForegroundColour(), r.together ? *wxBLUE : *wxBLACK);
        EXPECT_EQ(Text(u->m_TextGroup->GetLabel()), Num(r.group));
        // Records whether the row checks "blue" itself.
        bool blueListed = false;
        for (const auto& [key, want] : r.expect) {
            int byte = 0;
            std::string got;
            // "rec[n]" keys read the current slot's record after the action, as one byte in hex
            // written the way the rows write it, such as "05".
            if (RecordByteKey(key, &byte)) {
                got = vt7q_test::Hex(GetParamsPtr(r.group, r.slot)->bytes() + byte, 1);
            } else if (readers.count(key)) {
                got = readers.at(key)();
            } else {
                ADD_FAILURE() << "no reader for " << key;
                continue;
            }
            // This point is reached only after a reading succeeded, so an unknown key never counts
            // as "blue".
            blueListed = blueListed || key == "blue";
            // The key is streamed with the failure, so the mismatched field is named.
            EXPECT_EQ(got, want) << key;
        }
        // Rows that do not mention "blue" still require every field to be black, so a stray colour
        // fails any row.
        if (!blueListed) {
            EXPECT_EQ(BlueFields(u), "") << "blue";
        }
    }
}

}  // namespace
