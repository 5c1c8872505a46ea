// Every item of every choice and check box of the two assignment pages, picked through
// its control: what it writes into the selected records, and what the refresh shows of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "VT7QTest.h"
#include "cross_functions.h"
#include "hex.h"
#include "vt7q_config_ui.h"
#include "assign_support.h"

namespace {

using namespace vt7q_test::assign;
using vt7q_test::Hex;

const int kGroup = 5;
// A transport slot, the first knob and the last knob; the last knob is the current control.
const std::vector<int> kSelection = {SLOT_BACKWARD, SLOT_KNOB_0, SLOT_KNOB_0 + 31};
const int kCurrent = SLOT_KNOB_0 + 31;

void SelectThree() { Select({kSelection[0], kSelection[1], kSelection[2]}, kCurrent); }

// Items in the order they are picked: forward through the list, then back to the first,
// so that every item is picked after another one, and each end after its neighbour.
std::vector<int> Walk(int count)
{
    std::vector<int> order;
    for (int i = 0; i < count; ++i) order.push_back(i);
    for (int i = count - 2; i >= 0; --i) order.push_back(i);
    return order;
}

uint8_t Mix(int group, int slot, int byte)
{
    return static_cast<uint8_t>((((group * NB_CONTROLS + slot) * 32 + byte) * 2654435761u) >> 24);
}

// Every record of a different mix of bits (the complement of it when `inverted`), its
// MIDI string 3 to 11 bytes long with a non-channel status, a data byte and a channel
// status byte first, a channel status byte just past its end, channel position 0; every
// slot named after itself.
void FillSet(bool inverted)
{
    for (int g = 0; g < NB_GROUPS; ++g) {
        for (int s = 0; s < NB_CONTROLS; ++s) {
            All_Params& r = s < NB_TRANSPORT ? mytransport[s] : mycontrol[g][s];
            for (int i = 0; i < static_cast<int>(sizeof r); ++i)
                r.bytes()[i] = static_cast<uint8_t>(Mix(g, s, i) ^ (inverted ? 0xFF : 0x00));
            const int length = 3 + (g + s) % 9;
            r.midi_string_length = static_cast<uint8_t>(length);
            r.midi_channel_position = 0;
            r.midi_string[0] = static_cast<uint8_t>(0xF0 | (s & 0x07));
            r.midi_string[1] = static_cast<uint8_t>(s & 0x7F);
            r.midi_string[2] = static_cast<uint8_t>((0x80 + 0x10 * ((g + s) % 7)) | (s & 0x0F));
            r.midi_string[length] = 0xE9;
            mylcdstring[g][s] = wxString::Format("G%d S%d", g, s);
        }
    }
}

// What picking an item does to one selected record.
using Change = std::function<void(All_Params&, int item)>;

Change Bits(int byte, uint8_t mask, std::function<unsigned(int)> value)
{
    return [=](All_Params& r, int item) {
        uint8_t& b = r.bytes()[byte];
        b = static_cast<uint8_t>((b & ~mask) | (value(item) & mask));
    };
}

Change Bit(int byte, uint8_t mask)
{
    return Bits(byte, mask, [](int item) { return item ? 0xFFu : 0u; });
}

std::vector<std::string> Numbers(int from, int to)
{
    std::vector<std::string> texts;
    for (int i = from; i <= to; ++i) texts.push_back(std::to_string(i));
    return texts;
}

// The chained-control list: item k names slot k + 4.
std::vector<std::string> ChainedTexts()
{
    std::vector<std::string> t = {"None", "Ribbon controller", "Joystick X", "Joystick Y"};
    for (int k = 0; k < 32; ++k)
        t.push_back("Knob " + std::to_string(k) + " (row " + std::to_string(k / 8) + " - col " +
                    std::to_string(k % 8) + ")");
    for (int k = 0; k < 8; ++k) t.push_back("Slider " + std::to_string(k) + " (col " + std::to_string(k) + ")");
    for (const char* s : {"Crossfader L", "Crossfader R", "Backward[Shift]", "Forward[Shift]", "Stop[Shift]",
                          "Play[Shift]", "Rec[Shift]", "Joystick button", "Foot-Switch", "Encoder button"})
        t.push_back(s);
    for (int k = 0; k < 8; ++k) t.push_back("Button " + std::to_string(k));
    return t;
}

bool IsChannelStatus(uint8_t b) { return b >= 0x80 && b <= 0xEF; }

// One choice or check box: its items, how the user picks one, what that writes, a record
// that the refresh shows as that item, and the item the control shows.
struct Choice {
    const char* name;
    wxWindow* control;
    int count;
    wxItemContainerImmutable* list;  // none for a check box
    std::vector<std::string> texts;  // the list's items, when it has texts of its own
    std::function<void(int)> pick;
    Change write;
    Change give;  // empty: the record `write` makes
    std::function<int()> shown;
    int slot;  // the control shown for the refresh
};

int CheckShown(wxCheckBox* box) { return box->GetValue() ? 1 : 0; }

Choice CheckBox(const char* name, wxCheckBox* box, int byte, uint8_t bit)
{
    return {name, box, 2, nullptr, {}, [box](int item) { Click(box, item != 0); }, Bit(byte, bit), {},
            [box] { return CheckShown(box); }, kCurrent};
}

// A radio box of two items storing 1 for its second item; it shows the bit while enabled.
Choice Radio(const char* name, wxRadioBox* radio, int byte, int slot)
{
    return {name, radio, 2, radio, {}, [radio](int item) { Choose(radio, item); }, Bit(byte, 0x80), {},
            [radio] { return radio->IsEnabled() ? radio->GetSelection() : -1; }, slot};
}

Choice List(const char* name, wxComboBox* combo, std::vector<std::string> items, Change write)
{
    const int count = static_cast<int>(items.size());
    return {name, combo, count, combo, std::move(items), [combo](int item) { Pick(combo, item); }, std::move(write), {},
            [combo] { return combo->GetSelection(); }, kCurrent};
}

std::vector<Choice> Choices()
{
    vt7q_config_ui* u = pui;
    const auto itself = [](int item) { return static_cast<unsigned>(item); };

    // The box shows the bit only while a control is chained.
    Choice crossfade = CheckBox("crossfade", u->m_CheckCrossfadechain, 10, 0x80);
    crossfade.give = [](All_Params& r, int item) {
        if ((r.chain_options & 0x7F) == 0) r.chain_options |= 12;
        Bit(10, 0x80)(r, item);
    };
    crossfade.shown = [box = u->m_CheckCrossfadechain] { return box->IsEnabled() ? CheckShown(box) : -1; };

    // Ticking stores nothing, clearing stores 0. Shown: ticked with the spin enabled and
    // showing the start byte, or cleared with the spin disabled at 0.
    Choice checksum = CheckBox("checksum", u->m_CheckEnablechecksum, 9, 0);
    checksum.write = [](All_Params& r, int item) {
        if (!item) r.checksum_first_byte = 0;
    };
    checksum.give = [](All_Params& r, int item) { r.checksum_first_byte = item ? 21 : 0; };
    checksum.shown = [box = u->m_CheckEnablechecksum, spin = u->m_SpinChecksumfirstbyte] {
        const bool on = box->GetValue();
        return on == spin->IsEnabled() && spin->GetValue() == (on ? 21 : 0) ? CheckShown(box) : -1;
    };

    // Every channel status byte within the string takes the channel; position 0 stays.
    Choice fixed = List("fixed channel", u->m_ComboFixedChannel, Numbers(1, 16), [](All_Params& r, int item) {
        r.midi_channel_position = 0;
        for (int i = 0; i < std::min<int>(r.midi_string_length, MIDI_STRING_MAX); ++i)
            if (IsChannelStatus(r.midi_string[i]))
                r.midi_string[i] = static_cast<uint8_t>((r.midi_string[i] & 0xF0) | item);
    });
    // Shown: the first channel status byte decides, after a system byte and a data byte.
    fixed.give = [](All_Params& r, int item) {
        const uint8_t string[] = {0xF8, 0x05, static_cast<uint8_t>((0x80 + 0x10 * (item % 7)) | item),
                                  static_cast<uint8_t>(0xB0 | ((item + 1) % 16))};
        r.midi_channel_position = 0;
        r.midi_string_length = sizeof string;
        std::copy(std::begin(string), std::end(string), r.midi_string);
    };
    fixed.shown = [combo = u->m_ComboFixedChannel] {
        const int item = combo->GetSelection();
        return combo->IsEnabled() && combo->GetValue() == wxString::Format("%d", item + 1) ? item : -1;
    };

    return {
        Radio("switch mode, shown for a knob (Jump, Hook)", u->m_RadioSwitchmode, 1, kCurrent),
        Radio("switch mode, shown for a button (Push, Toggle)", u->m_RadioSwitchmode, 1, SLOT_BUTTON_0 + 7),
        Radio("MIDI event (Control Change, Note On)", u->m_RadioMidieventstdmode, 0, kCurrent),
        CheckBox("auto-send", u->m_CheckAutosend, 1, 0x20),
        CheckBox("scene exclude", u->m_CheckSceneexclude, 1, 0x40),
        CheckBox("MIDI out 1", u->m_CheckSendtoout1, 1, 0x08),
        CheckBox("MIDI out 2", u->m_CheckSendtoout2, 1, 0x04),
        CheckBox("USB out", u->m_CheckSendtooutusb, 1, 0x10),
        CheckBox("nibble", u->m_CheckNibbleCtrl, 2, 0x10),
        crossfade,
        checksum,
        List("MIDI delay", u->m_ComboMididelay, {"None", "30", "60", "90"}, Bits(1, 0x03, itself)),
        // Item k stores slot k + 4, "None" 0; the crossfade bit stays.
        List("chained control", u->m_ComboChainedctrlnumero, ChainedTexts(),
             Bits(10, 0x7F, [](int item) { return item ? item + 4u : 0u; })),
        List("curve model", u->m_ComboCurvemodel,
             {"Linear", "Inv linear", "Log.", "Inv log.", "Random", "User 1", "User 2"}, Bits(2, 0x07, itself)),
        fixed,
    };
}

class AssignChoices : public vt7q_test::AssignFixture {
protected:
    void SetUp() override
    {
        AssignFixture::SetUp();
        CurrentGroup = kGroup;
    }
};

TEST_F(AssignChoices, ListsHoldTheirItems)
{
    for (const Choice& c : Choices()) {
        if (!c.list) continue;
        ASSERT_EQ(c.list->GetCount(), static_cast<unsigned>(c.count)) << c.name;
        for (size_t i = 0; i < c.texts.size(); ++i)
            EXPECT_EQ(std::string(c.list->GetString(i).utf8_str()), c.texts[i]) << c.name << " item " << i;
    }
}

// Each item picked after another one, over two sets of records whose bits are each
// other's complement: only the field's bits change, in the three selected records of
// the current group (the transport's shared record among them), nothing else anywhere.
TEST_F(AssignChoices, EveryItemWritesItsFieldIntoEverySelectedRecord)
{
    for (const Choice& c : Choices()) {
        for (bool inverted : {false, true}) {
            FillSet(inverted);
            Show({kCurrent}, kCurrent);
            SelectThree();
            for (int item : Walk(c.count)) {
                Snapshot expected = Snapshot::Take();
                for (int slot : kSelection) c.write(expected.Record(kGroup, slot), item);
                EXPECT_TRUE(c.control->IsEnabled()) << c.name << ": the user can pick item " << item;
                c.pick(item);
                const std::string diff = FirstDifference(Snapshot::Take(), expected);
                EXPECT_EQ(diff, "") << c.name << ", item " << item << (inverted ? ", inverted set" : "");
                if (!diff.empty()) break;
            }
        }
    }
}

// The refresh with one control selected shows each item, whatever it showed before.
TEST_F(AssignChoices, TheRefreshShowsEveryItem)
{
    for (const Choice& c : Choices()) {
        for (bool inverted : {false, true}) {
            FillSet(inverted);
            for (int item : Walk(c.count)) {
                All_Params& r = *GetParamsPtr(kGroup, c.slot);
                (c.give ? c.give : c.write)(r, item);
                const All_Params record = r;
                Show({c.slot}, c.slot);
                EXPECT_EQ(c.shown(), item) << c.name << " in slot " << c.slot << (inverted ? ", inverted set" : "")
                                           << ", record " << Hex(record.bytes(), 11);
                EXPECT_EQ(Hex(r.bytes(), sizeof r), Hex(record.bytes(), sizeof record)) << "the refresh keeps it";
            }
        }
    }
}

}  // namespace
