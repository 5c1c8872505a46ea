// Every item of every choice and check box of the two assignment pages and of the preset
// and template row, picked through its control: what it writes into the selected records,
// and what the refresh shows of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "VT7QTest.h"
#include "cross_functions.h"
#include "hex.h"
#include "std_template_texts.h"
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

// The record of the template item `item` over `r`: byte 0 kept, the outputs and switch
// mode, range 0 to 127, the item's string padded with spaces, its channel and value positions.
void TemplateRecord(All_Params& r, int item)
{
    std::vector<uint8_t> string;
    uint8_t channel = 0, value = 0;
    if (item == 1) {
        string = {0xF0};
    } else if (item == 2 || item == 3) {
        const uint8_t msb = item == 2 ? 0x65 : 0x63;
        string = {0xB0, msb, 0x00, 0xB0, static_cast<uint8_t>(msb - 1), 0x00, 0xB0, 0x06, 0x00};
        value = 9;
    } else if (item >= 4 && item < 261) {
        const uint8_t status = item == 4 ? 0xE0 : item < 133 ? 0xB0 : 0x90;
        const int number = item == 4 ? 0 : item < 133 ? item - 5 : item - 133;
        string = {status, static_cast<uint8_t>(number), 0x00};
        channel = 1;
        value = 3;
    } else if (item >= 261 && item < 389) {
        string = {0xC0, static_cast<uint8_t>(item - 261)};
    } else if (item >= 389) {
        string = {0xF0, 0x7F, 0x7F, 0x06, static_cast<uint8_t>(item - 388), 0xF7};
    }
    const uint8_t head[] = {r.std_mode, 0x9C, 0, static_cast<uint8_t>(string.size()), channel, value, 0, 0, 127, 0, 0};
    std::copy(std::begin(head), std::end(head), r.bytes());
    std::fill(std::begin(r.midi_string), std::end(r.midi_string), 0x20);
    std::copy(string.begin(), string.end(), r.midi_string);
}

std::string StringText(const std::vector<uint8_t>& bytes)
{
    std::string text = Hex(bytes);
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// The page shows the string that every selected control now has, and its length.
void ExpectShownString(const std::vector<uint8_t>& string, const std::string& what)
{
    EXPECT_EQ(pui->m_TextMidistring->GetValue(), StringText(string)) << what;
    EXPECT_EQ(pui->m_TextMidistringLength->GetLabel(), std::to_string(string.size())) << what;
}

// The preset file's parameters as its sources give them.
struct PresetParameter {
    std::string name, lcd;
    std::vector<uint8_t> message;
    uint8_t channel, checksum, value, min, max;
};
using PresetSources = std::map<std::string, std::vector<PresetParameter>>;

std::string Trimmed(const std::string& s)
{
    const size_t first = s.find_first_not_of(" \t\r");
    return first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// "library: NAME" lines, then "long | LCD | hex | channel | checksum | value | min | max"; '#' comments.
PresetSources ReadPresetSources()
{
    PresetSources libraries;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(PRESET_SOURCES))
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file);
        std::string line;
        std::vector<PresetParameter>* library = nullptr;
        while (std::getline(in, line)) {
            line = Trimmed(line.substr(0, line.find('#')));
            if (line.empty()) continue;
            if (line.rfind("library:", 0) == 0) {
                library = &libraries[Trimmed(line.substr(8))];
                continue;
            }
            std::vector<std::string> f;
            std::stringstream fields(line);
            for (std::string field; std::getline(fields, field, '|');) f.push_back(Trimmed(field));
            if (!library || f.size() != 8) {
                ADD_FAILURE() << file << ": " << line;
                continue;
            }
            const auto byte = [](const std::string& n) { return static_cast<uint8_t>(std::stoi(n)); };
            library->push_back({f[0], f[1], vt7q_test::FromHex(f[2]), byte(f[3]), byte(f[4]), byte(f[5]), byte(f[6]),
                                byte(f[7])});
        }
    }
    return libraries;
}

// What a preset parameter makes of `r`: the string and a zero after it, then the fields.
void PresetRecord(All_Params& r, const PresetParameter& p)
{
    const size_t n = p.message.size();
    std::copy(p.message.begin(), p.message.end(), r.midi_string);
    if (n < MIDI_STRING_MAX) r.midi_string[n] = 0;
    const uint8_t head[] = {0, 0x1C, 0, static_cast<uint8_t>(n), p.channel, p.value, 0, p.min, p.max, p.checksum, 0};
    std::copy(std::begin(head), std::end(head), r.bytes());
}

void PickRadio(wxRadioButton* radio)
{
    radio->SetValue(true);
    wxCommandEvent e(wxEVT_RADIOBUTTON, radio->GetId());
    e.SetInt(1);
    Send(radio, e);
}

std::vector<std::string> Items(wxComboBox* combo)
{
    std::vector<std::string> items;
    for (unsigned i = 0; i < combo->GetCount(); ++i) items.push_back(std::string(combo->GetString(i).utf8_str()));
    return items;
}

std::string Text(wxComboBox* combo) { return std::string(combo->GetValue().utf8_str()); }

TEST_F(AssignChoices, EveryTemplateWritesItsRecordAndName)
{
    wxComboBox* templates = pui->m_ComboStdtemplatectrl;
    ASSERT_EQ(templates->GetCount(), 399u);
    for (int item = 0; item < 399; ++item)
        ASSERT_EQ(std::string(templates->GetString(item).utf8_str()), vt7q_test::TemplateText(item)) << item;
    FillSet(false);
    Show({kCurrent}, kCurrent);
    SelectThree();
    for (int item : Walk(399)) {
        Snapshot expected = Snapshot::Take();
        for (int slot : kSelection) {
            TemplateRecord(expected.Record(kGroup, slot), item);
            if (slot >= SLOT_RIBBON) expected.Name(kGroup, slot) = vt7q_test::TemplateText(item).substr(0, 16);
        }
        Pick(templates, item);
        const std::string what = "template " + std::to_string(item) + " " + vt7q_test::TemplateText(item);
        const std::string diff = FirstDifference(Snapshot::Take(), expected);
        ASSERT_EQ(diff, "") << what;
        const All_Params& r = expected.Record(kGroup, kCurrent);
        ExpectShownString(std::vector<uint8_t>(r.midi_string, r.midi_string + r.midi_string_length), what);
    }
}

// Each radio button picked after the other: which one is checked, which combos can be
// used, the preset libraries listed; no record changes.
TEST_F(AssignChoices, TheRadioButtonsSwapTheSides)
{
    std::vector<std::string> libraries;
    for (const auto& [name, parameters] : ReadPresetSources()) libraries.push_back(name);
    FillSet(false);
    const Snapshot before = Snapshot::Take();
    for (bool preset : {true, false, true, false}) {
        const std::string what = preset ? "Use preset" : "Use standard template";
        PickRadio(preset ? pui->m_RadioPreset : pui->m_RadioStdTemplate);
        EXPECT_EQ(pui->m_RadioPreset->GetValue(), preset) << what;
        EXPECT_EQ(pui->m_RadioStdTemplate->GetValue(), !preset) << what;
        EXPECT_EQ(pui->m_ComboPresetctrl->IsEnabled(), preset) << what;
        EXPECT_EQ(pui->m_ComboPresetparamctrl->IsEnabled(), preset) << what;
        EXPECT_EQ(pui->m_ComboStdtemplatectrl->IsEnabled(), !preset) << what;
        std::vector<std::string> listed = Items(pui->m_ComboPresetctrl);
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, libraries) << what << ": every library once";
        if (preset) {
            EXPECT_EQ(Text(pui->m_ComboPresetctrl), "Select from preset ...");
            EXPECT_EQ(Text(pui->m_ComboPresetparamctrl), "Select parameter ...");
            EXPECT_EQ(pui->m_ComboPresetparamctrl->GetCount(), 0u);
        }
        EXPECT_EQ(FirstDifference(Snapshot::Take(), before), "") << what;
    }
}

// Each library picked after another one lists its own parameters in file order.
TEST_F(AssignChoices, EveryPresetLibraryListsItsParameters)
{
    const PresetSources sources = ReadPresetSources();
    PickRadio(pui->m_RadioPreset);
    wxComboBox* libraries = pui->m_ComboPresetctrl;
    ASSERT_EQ(libraries->GetCount(), sources.size());
    FillSet(false);
    const Snapshot before = Snapshot::Take();
    for (int item : Walk(static_cast<int>(libraries->GetCount()))) {
        Pick(libraries, item);
        const std::string name = Text(libraries);
        const auto library = sources.find(name);
        ASSERT_NE(library, sources.end()) << "item " << item << " '" << name << "'";
        std::vector<std::string> expected;
        for (const PresetParameter& p : library->second) expected.push_back(p.name);
        ASSERT_EQ(Items(pui->m_ComboPresetparamctrl), expected) << name;
        EXPECT_EQ(Text(pui->m_ComboPresetparamctrl), "Select parameter ...") << name;
    }
    EXPECT_EQ(FirstDifference(Snapshot::Take(), before), "") << "listing writes nothing";
}

// Each parameter of each library, picked after another one, fills the three selected
// records of the current group and names the two knobs.
TEST_F(AssignChoices, EveryPresetParameterWritesItsRecordAndName)
{
    const PresetSources sources = ReadPresetSources();
    PickRadio(pui->m_RadioPreset);
    wxComboBox* libraries = pui->m_ComboPresetctrl;
    wxComboBox* parameters = pui->m_ComboPresetparamctrl;
    for (unsigned library = 0; library < libraries->GetCount(); ++library) {
        Pick(libraries, static_cast<int>(library));
        const auto source = sources.find(Text(libraries));
        ASSERT_NE(source, sources.end()) << Text(libraries);
        const std::vector<PresetParameter>& params = source->second;
        ASSERT_EQ(parameters->GetCount(), params.size()) << source->first;
        FillSet(library % 2 != 0);
        Show({kCurrent}, kCurrent);
        SelectThree();
        for (int item : Walk(static_cast<int>(params.size()))) {
            const PresetParameter& p = params[item];
            Snapshot expected = Snapshot::Take();
            for (int slot : kSelection) {
                PresetRecord(expected.Record(kGroup, slot), p);
                if (slot >= SLOT_RIBBON) expected.Name(kGroup, slot) = p.lcd;
            }
            Pick(parameters, item);
            const std::string what = source->first + ": " + p.name;
            ASSERT_EQ(FirstDifference(Snapshot::Take(), expected), "") << what;
            ExpectShownString(p.message, what);
        }
    }
}

}  // namespace
