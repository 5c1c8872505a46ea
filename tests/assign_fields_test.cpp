// The window-free logic of the assignment pages: the same-value mask, the chained-control
// labels, the MIDI string text and its fixed channel, spin text, and the firmware gates.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "assign_fields.h"
#include "cross_functions.h"
#include "hex.h"
#include "vt7q_ids.h"

namespace {

// Control Change 7 on channel 1 with the channel at position 1: B0 07 00.
All_Params BaseRecord()
{
    // BaseRecord zeroes the whole record before copying the 14 header bytes, so every byte past
    // them is a known zero and a flipped byte is the only difference two copies can have.
    All_Params p;
    std::memset(&p, 0, sizeof p);
    const uint8_t head[] = {0x07, 0x9C, 0x00, 0x03, 0x01, 0x03, 0x00, 0x00, 0x7F, 0x00, 0x00, 0xB0, 0x07, 0x00};
    // The header is copied over the start of the record by position, so the byte indices used by
    // the cases below address the same fields as in the record.
    std::memcpy(&p, head, sizeof head);
    return p;
}

// WithString overwrites only the first bytes.size() bytes of the string and keeps the rest of
// BaseRecord's string, so a shorter list still leaves the base bytes past its length in the array.
All_Params WithString(std::initializer_list<uint8_t> bytes, uint8_t position)
{
    All_Params p = BaseRecord();
    p.midi_string_length = static_cast<uint8_t>(bytes.size());
    p.midi_channel_position = position;
    std::copy(bytes.begin(), bytes.end(), p.midi_string);
    return p;
}

// Bits builds a mask with one bit per listed index; for example, Bits({0, 20}) sets bits 0 and 20,
// giving 0x00100001.
uint32_t Bits(std::initializer_list<int> bits)
{
    uint32_t m = 0;
    for (int b : bits) m |= 1u << b;
    return m;
}

// MaskText lists the set bit indices as " 0 20", or " none" for an empty mask, so a failure
// message reads "cleared 0 20, expected none".
std::string MaskText(uint32_t cleared)
{
    std::string s;
    for (int b = 0; b < 32; ++b)
        if (cleared & (1u << b)) s += " " + std::to_string(b);
    return s.empty() ? " none" : s;
}

// SameValueBits keeps a bit set for each field whose value is the same in both records, so the
// inverted result holds the fields that differ. Each case flips bits in one byte of a copy and
// expects exactly the listed field bits to clear.
TEST(SameValueBits, EachByteAndBitClearsItsFieldOnly)
{
    const struct {
        int byte;
        uint8_t flip;
        uint32_t cleared;
        const char* why;
    } cases[] = {
        {3, 0x01, Bits({0, 20}), "length: the string bit goes with it"},
        {1, 0x20, Bits({1}), "autosend"},
        {1, 0x40, Bits({2}), "scene exclude"},
        {1, 0x80, Bits({3}), "switch mode"},
        {1, 0x08, Bits({4}), "MIDI out 1"},
        {1, 0x04, Bits({5}), "MIDI out 2"},
        {1, 0x10, Bits({6}), "USB out"},
        {1, 0x01, Bits({7}), "delay, low bit"},
        {1, 0x02, Bits({7}), "delay, high bit"},
        {0, 0x80, Bits({8}), "event"},
        {0, 0x01, Bits({21}), "CC/Note number"},
        {10, 0x05, Bits({9}), "chained control"},
        {10, 0x80, Bits({10}), "crossfade"},
        {4, 0x02, Bits({11, 22}), "channel position: the fixed channel goes with it"},
        {5, 0x01, Bits({12}), "value position 1"},
        {6, 0x01, Bits({13}), "value position 2"},
        {2, 0x04, Bits({14}), "curve model"},
        {2, 0x10, Bits({17}), "nibble"},
        {2, 0x08, 0, "byte 2 bit 3 has no meaning"},
        {7, 0x01, Bits({15}), "min"},
        {8, 0x01, Bits({16}), "max"},
        {9, 0x03, Bits({18}), "checksum"},
        {12, 0x01, Bits({20}), "a data byte of the string"},
        {11, 0x01, Bits({20}), "the channel nibble, with the channel inserted (position 1)"},
        {15, 0x01, 0, "a byte past the length"},
    };
    // The reference record stays untouched, and each case starts from a fresh copy so that flips
    // never add up across cases.
    const All_Params a = BaseRecord();
    for (const auto& c : cases) {
        All_Params b = a;
        b.bytes()[c.byte] ^= c.flip;
        // Both names are "name", so bit 19, which the LCD name test below drives, stays set in
        // every case.
        const uint32_t cleared = ~SameValueBits(a, "name", b, "name");
        EXPECT_EQ(cleared, c.cleared) << c.why << ": cleared" << MaskText(cleared) << ", expected" << MaskText(c.cleared);
    }
}

// Each pair differs only inside the MIDI string. Bit 20 clears for any difference in the string
// bytes. Bit 22 also clears when the channel position is 0 and the two strings carry different
// fixed channels.
TEST(SameValueBits, StringsAndFixedChannels)
{
    const struct {
        All_Params a, b;
        uint32_t cleared;
        const char* why;
    } cases[] = {
        {WithString({0xB0, 0x07, 0x00, 0x10}, 1), WithString({0xB0, 0x07, 0x00, 0x20}, 1), Bits({20}),
         "a zero byte inside the string does not end the comparison"},
        {WithString({0xB1, 0x07, 0x00}, 0), WithString({0xB1, 0x0A, 0x00}, 0), Bits({20}),
         "fixed channel 2 in both"},
        {WithString({0xB1, 0x07, 0x00}, 0), WithString({0xB2, 0x07, 0x00}, 0), Bits({20, 22}),
         "fixed channels 2 and 3"},
        {WithString({0xF0, 0x7E, 0xF7}, 0), WithString({0xB0, 0x07, 0x00}, 0), Bits({20}),
         "no channel byte reads as channel 1"},
        {WithString({0x07, 0x92, 0x00}, 0), WithString({0x07, 0x93, 0x00}, 0), Bits({20, 22}),
         "the first status byte may come after data bytes"},
        {WithString({0xB1, 0x07, 0x00}, 2), WithString({0xB2, 0x07, 0x00}, 2), Bits({20}),
         "an inserted channel makes the written one irrelevant"},
    };
    for (const auto& c : cases) {
        // Equal empty names keep bit 19 set, so only string and channel bits can clear.
        const uint32_t cleared = ~SameValueBits(c.a, "", c.b, "");
        EXPECT_EQ(cleared, c.cleared) << c.why << ": cleared" << MaskText(cleared);
    }
}

// The string is filled with 21 distinct non-zero bytes and the length byte is set to 30, so the
// comparison must stop at the end of the record's string array instead of at the length.
TEST(SameValueBits, LengthAboveTwentyOneComparesTheRecordOnly)
{
    All_Params a = BaseRecord();
    for (int i = 0; i < MIDI_STRING_MAX; ++i) a.midi_string[i] = static_cast<uint8_t>(0x10 + i);
    a.midi_string_length = 30;
    a.midi_channel_position = 0;
    All_Params b = a;
    // Identical records set all 32 bits, so 0xFFFFFFFF means nothing was found to differ.
    EXPECT_EQ(SameValueBits(a, "", b, ""), 0xFFFFFFFFu) << "nothing past the record is read";
    // A change in the last byte of the array still lies inside the record and clears the string
    // bit.
    b.midi_string[MIDI_STRING_MAX - 1] ^= 1;
    EXPECT_EQ(~SameValueBits(a, "", b, ""), Bits({20})) << "the last byte of the record still counts";
}

// Names are compared exactly, so a case change or a trailing space clears bit 19.
TEST(SameValueBits, LcdNamesAreCaseSensitive)
{
    const All_Params a = BaseRecord();
    EXPECT_EQ(~SameValueBits(a, "Knob", a, "knob"), Bits({19}));
    EXPECT_EQ(~SameValueBits(a, "Knob ", a, "Knob"), Bits({19}));
    EXPECT_EQ(SameValueBits(a, "Knob", a, "Knob"), 0xFFFFFFFFu);
}

// The fixture puts BaseRecord into every group-3 control and every transport record and sets every
// group-3 name to "same". Any cleared bit therefore comes from the change a test makes. The global
// selection is saved here and put back in TearDown.
class SelectionMask : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = all_selected_ctrl;
        for (int s = 0; s < NB_CONTROLS; ++s) {
            *GetParamsPtr(3, s) = BaseRecord();
            mylcdstring[3][s] = "same";
        }
        for (int s = 0; s < NB_TRANSPORT; ++s) mytransport[s] = BaseRecord();
    }
    void TearDown() override { all_selected_ctrl = saved; }
    static wxArrayInt List(std::initializer_list<int> slots)
    {
        wxArrayInt a;
        for (int s : slots) a.Add(s);
        return a;
    }
    // Text joins the values with a trailing space after each one, which is the form of the
    // expected strings, for example "9 10 8 ".
    static std::string Text(const wxArrayInt& a)
    {
        std::string s;
        for (int v : a) s += std::to_string(v) + " ";
        return s;
    }
    wxArrayInt saved;
};

// SelectionSameValueMask reorders the list it is given. The current control is moved to the end
// only when it is already listed, the others keep their order, and a missing current control is
// not added.
TEST_F(SelectionMask, CurrentControlMovesLastOnlyWhenListed)
{
    const struct {
        std::initializer_list<int> list;
        int current;
        const char* after;
    } cases[] = {
        {{8, 9, 10}, 8, "9 10 8 "},
        {{9, 8, 10}, 10, "9 8 10 "},
        {{9, 10}, 8, "9 10 "},  // a right click left the current control out: nothing added
        {{8}, 8, "8 "},
    };
    // The list is rebuilt for each case because the call rewrites it in place.
    for (const auto& c : cases) {
        wxArrayInt list = List(c.list);
        SelectionSameValueMask(list, c.current, 3);
        EXPECT_EQ(Text(list), c.after) << "current " << c.current;
    }
}

// The current record is compared with each other record. With 8 as current, slot 10's max of 100
// clears bit 16 and slot 9's name "other" clears bit 19. Slot 8 then gets max 100 and name
// "other": slot 9 now differs in max (127) and slot 10 in name ("same"), so the same two bits
// clear.
TEST_F(SelectionMask, ComparesTheCurrentRecordWithEveryOther)
{
    mycontrol[3][10].max_value = 100;
    mylcdstring[3][9] = "other";
    wxArrayInt list = List({8, 9, 10});
    EXPECT_EQ(~SelectionSameValueMask(list, 8, 3), Bits({16, 19}));

    // The current control outside the list is still the reference.
    mycontrol[3][8].max_value = 100;
    mylcdstring[3][8] = "other";
    wxArrayInt rest = List({9, 10});
    EXPECT_EQ(~SelectionSameValueMask(rest, 8, 3), Bits({16, 19}));
}

// Transport slot 1 is read from mytransport[1], whose min of 5 matches current control 8, so the
// min bit (15) stays set even though mycontrol[3][1] holds 9.
TEST_F(SelectionMask, TransportSlotsUseTheSharedRecords)
{
    mytransport[1].min_value = 5;
    mycontrol[3][1].min_value = 9;  // never read
    wxArrayInt list = List({1, 8});
    mycontrol[3][8].min_value = 5;
    EXPECT_EQ(SelectionSameValueMask(list, 8, 3) & Bits({15}), Bits({15}));
}

// StoreMidiStringText returns the number of bytes stored. An odd-length text stores nothing and
// leaves the record as it was, so "B00" still shows "B0". Deleting back to "B007" stores 2 and
// sets the length to 2, but keeps the third byte 0x7F in the array.
TEST(MidiStringText, TypingOneCharacterAtATime)
{
    All_Params p = BaseRecord();
    // A length of 0 makes the shown text start empty while BaseRecord's bytes stay in the array.
    p.midi_string_length = 0;
    const struct {
        const char* text;
        int stored;
        const char* shown;
    } steps[] = {
        {"B", 0, ""}, {"B0", 1, "B0"}, {"B00", 0, "B0"}, {"B007", 2, "B007"}, {"B007F", 0, "B007"},
        {"B0077F", 3, "B0077F"},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(StoreMidiStringText(p, s.text), s.stored) << s.text;
        EXPECT_EQ(MidiStringText(p), s.shown) << s.text;
    }
    EXPECT_EQ(StoreMidiStringText(p, "B007"), 2) << "deleting two characters";
    EXPECT_EQ(p.midi_string_length, 2);
    EXPECT_EQ(p.midi_string[2], 0x7F) << "the byte past the length stays";
    EXPECT_EQ(StoreMidiStringText(p, ""), 0) << "emptying stores nothing";
    EXPECT_EQ(MidiStringText(p), "B007");
}

// Each two-character pair is read as a leading base-16 number. Leading blanks and a sign are
// accepted, reading stops at the first non-hex character, and the result wraps to a byte, so "1G"
// gives 0x01 and "-1" gives 0xFF.
TEST(MidiStringText, PairsByTheStandardConversion)
{
    const struct {
        const char* pair;
        int value;
    } cases[] = {
        {"b0", 0xB0}, {"Ff", 0xFF}, {"G1", 0x00}, {"1G", 0x01}, {" 5", 0x05}, {"-1", 0xFF}, {"+F", 0x0F},
        {"0x", 0x00},
    };
    for (const auto& c : cases) EXPECT_EQ(HexPairValue(c.pair, 0), c.value) << c.pair;
}

TEST(MidiStringText, NeverMoreThanTheRecordHolds)
{
    // The two records sit next to each other in the vector, so a write past the end of the first
    // would show up in the second.
    std::vector<All_Params> two(2, BaseRecord());
    const All_Params neighbour = two[1];
    wxString text;
    // The text holds 30 pairs, but only MIDI_STRING_MAX of them (42 characters) are stored.
    for (int i = 0; i < 30; ++i) text += "9A";
    EXPECT_EQ(StoreMidiStringText(two[0], text), MIDI_STRING_MAX) << "characters past 42 are ignored";
    EXPECT_EQ(two[0].midi_string_length, MIDI_STRING_MAX);
    // With the length byte at 200, the text is still capped at 42 characters.
    two[0].midi_string_length = 200;  // as a file or a device may carry
    EXPECT_EQ(MidiStringText(two[0]).length(), 42u);
    // MidiStringChannel returns the low nibble of the first channel status byte, here 0x9A, giving
    // 0x0A. SetMidiStringChannel takes a channel counted from 1, so 3 writes nibble 2 and turns
    // the last byte into 0x92.
    EXPECT_EQ(MidiStringChannel(two[0]), 0x0A);
    SetMidiStringChannel(two[0], 3);
    EXPECT_EQ(two[0].midi_string[MIDI_STRING_MAX - 1], 0x92);
    EXPECT_EQ(vt7q_test::Hex(two[1].bytes(), 32), vt7q_test::Hex(neighbour.bytes(), 32)) << "neighbour unchanged";
}

// Only the channel status bytes (0x90 and 0xB0 here) take the new nibble: channel 10 writes 9, 1
// writes 0 and 16 writes F. Data bytes, F0 and F7, and the byte past the length are left as they
// were.
TEST(MidiStringText, ChannelRewriteTouchesChannelStatusBytesOnly)
{
    All_Params p = WithString({0x90, 0x3C, 0x7F, 0xB0, 0x07, 0x7F, 0xF0, 0xF7}, 0);
    p.midi_string[8] = 0x95;  // past the length
    SetMidiStringChannel(p, 10);
    EXPECT_EQ(MidiStringText(p), "993C7FB9077FF0F7");
    EXPECT_EQ(p.midi_string[8], 0x95);
    SetMidiStringChannel(p, 1);
    EXPECT_EQ(MidiStringText(p), "903C7FB0077FF0F7");
    SetMidiStringChannel(p, 16);
    EXPECT_EQ(MidiStringText(p), "9F3C7FBF077FF0F7");
}

// An empty text gives FIXED_EMPTY and an odd character count gives FIXED_ODD. Otherwise the first
// channel status byte gives FIXED_CHANNEL with its nibble as the item; in "7FEF" that byte is EF,
// after a data byte, so the item is 15. Texts with no channel status byte give FIXED_NONE.
TEST(MidiStringText, FixedChannelOfAText)
{
    const struct {
        const char* text;
        FixedChannelKind kind;
        int item;
    } cases[] = {
        {"", FIXED_EMPTY, 0},
        {"C", FIXED_ODD, 0},
        {"C5", FIXED_CHANNEL, 5},
        {"c5", FIXED_CHANNEL, 5},
        {"7FEF", FIXED_CHANNEL, 15},
        {"F043104C00007E00F7", FIXED_NONE, 0},
        {"7F7F", FIXED_NONE, 0},
    };
    for (const auto& c : cases) {
        const FixedChannel f = FixedChannelFromText(c.text);
        EXPECT_EQ(f.kind, c.kind) << c.text;
        if (c.kind == FIXED_CHANNEL) {
            EXPECT_EQ(f.item, c.item) << c.text;
        }
    }
    // In a record, a string with no channel status byte reads as nibble 0, the same value as
    // channel 1.
    EXPECT_EQ(MidiStringChannel(WithString({0x07, 0xC5}, 0)), 5);
    EXPECT_EQ(MidiStringChannel(WithString({0xF0, 0x07}, 0)), 0);
}

// Item 0 is None, and items 4 to 35 are knobs 0 to 31 at row n/8 and column n%8; for example, item
// 17 is knob 13, at row 1 and column 5. Sliders start at item 36 and buttons end at item 61. Items
// outside 0 to 61 give an empty label.
TEST(ChainedControls, LabelsOfTheList)
{
    const struct {
        int item;
        const char* label;
    } cases[] = {
        {0, "None"},
        {1, "Ribbon controller"},
        {3, "Joystick Y"},
        {4, "Knob 0 (row 0 - col 0)"},
        {17, "Knob 13 (row 1 - col 5)"},
        {35, "Knob 31 (row 3 - col 7)"},
        {36, "Slider 0 (col 0)"},
        {43, "Slider 7 (col 7)"},
        {44, "Crossfader L"},
        {45, "Crossfader R"},
        {46, "Backward[Shift]"},
        {50, "Rec[Shift]"},
        {51, "Joystick button"},
        {52, "Foot-Switch"},
        {53, "Encoder button"},
        {54, "Button 0"},
        {61, "Button 7"},
        {62, ""},
        {-1, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ChainedControlLabel(c.item), c.label) << c.item;
    const std::vector<wxString> all = ChainedControlLabels();
    ASSERT_EQ(all.size(), 62u);
    // Putting the labels into a set catches any two items that share a label.
    EXPECT_EQ(std::set<wxString>(all.begin(), all.end()).size(), 62u) << "every label names one control";
}

// Stored slot 0 maps to item 0, and slots 1 to 4 have no item. From slot 5 on, the item is the
// slot minus 4, up to slot 65 as item 61. The reverse mapping adds 4 back, except for item 0.
TEST(ChainedControls, ItemsAndStoredSlots)
{
    const struct {
        int slot;
        int item;
    } cases[] = {{0, 0}, {1, -1}, {4, -1}, {5, 1}, {8, 4}, {12, 8}, {65, 61}, {66, -1}, {127, -1}};
    for (const auto& c : cases) EXPECT_EQ(ChainedItemFromSlot(c.slot), c.item) << c.slot;
    EXPECT_EQ(ChainedSlotFromItem(0), 0);
    EXPECT_EQ(ChainedSlotFromItem(4), 8);
    EXPECT_EQ(ChainedSlotFromItem(61), 65);
}

// Only a string of digits inside [min, max] is accepted. Leading zeros are allowed, while blanks,
// signs, exponents and values too large for an int are rejected.
TEST(SpinText, OnlyWholeNumbersInRange)
{
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"", false, 0},  {"0", true, 0},     {"127", true, 127}, {"128", false, 0}, {"007", true, 7},
        {"-1", false, 0}, {"1e", false, 0}, {" 5", false, 0},   {"99999999999", false, 0},
    };
    for (const auto& c : cases) {
        // The value -5 lies outside the range, so it shows whether a rejected text still wrote
        // through the pointer.
        int v = -5;
        EXPECT_EQ(ParseSpinText(c.text, 0, 127, &v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : -5) << c.text;
    }
}

TEST(Gating, OperatingModeItemsByFirmware)
{
    // The tenths come from the float versions the identity gives; 1.4f and 1.8f are below
    // the decimal 1.4 and 1.8, so a comparison with those constants would be wrong.
    const struct {
        float version;
        const char* items;
    } cases[] = {
        {0.0f, "Standard,User,"},
        {1.0f, "Standard,User,"},
        {1.1f, "Standard,Reason 3,User,"},
        {1.4f, "Standard,Reason 3,User,"},
        {1.5f, "Standard,Reason 3,Mackie,User,"},
        {1.6f, "Standard,Reason 3,Mackie,User,Logic,"},
        {1.8f, "Standard,Reason 3,Mackie,User,Logic,"},
    };
    for (const auto& c : cases) {
        std::string got;
        // VersionTenths turns the float version into whole tenths, and each item is then gated on
        // those tenths.
        for (const char* s : OperatingModeItems(VersionTenths(c.version))) got += std::string(s) + ",";
        EXPECT_EQ(got, c.items) << c.version;
    }
    // OperatingModeItem maps a stored mode to its position in the gated list, or -1. Stored 1 is
    // item 1 (User) at 1.0, stored 4 is item 4 (Logic) at 1.6, and stored 5 has no item at 1.8.
    EXPECT_EQ(OperatingModeItem(1, 10), 1) << "User under 1.0";
    EXPECT_EQ(OperatingModeItem(2, 10), -1) << "a stored value without an item shows none";
    EXPECT_EQ(OperatingModeItem(4, 16), 4);
    EXPECT_EQ(OperatingModeItem(5, 18), -1);
}

// Each gate gets one '1' or '0' per firmware version in the list, so one string shows both sides
// of its threshold.
TEST(Gating, VersionGatesEitherSideOfTheirThresholds)
{
    // States at firmware 0, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8 (from the float versions).
    const float versions[] = {0.0f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f};
    const struct {
        int id;
        const char* states;
    } cases[] = {
        {ID_CHECKBOX_SHIFT_LOCK, "0011111"},        {ID_CHECKBOX_SHIFT_LOCK_CHANNEL, "0011111"},
        {ID_CHECKBOX_SENDSCENE_FROM_PC, "0000001"}, {ID_CHOICE_INT_SYNC_TYPE, "0000001"},
        {ID_CHOICE_SMPTE_FRAME_RATE, "0000001"},    {ID_CHOICE_ANALOG_MODE, "1111110"},
        {ID_RADIOBOX_SHIFT_MODE, "0000111"},        {ID_CHECKBOX_MACKIE_FADER_FBK, "0000111"},
        {ID_CHECKBOX_TEMPO_MODE, "0000111"},
    };
    // The size check makes sure that every gate in VersionGates has a case here.
    ASSERT_EQ(VersionGates().size(), std::size(cases));
    for (const auto& c : cases) {
        const VersionGate* gate = nullptr;
        // If two gates shared an id, the last match would be the one checked.
        for (const VersionGate& g : VersionGates())
            if (g.id == c.id) gate = &g;
        ASSERT_NE(gate, nullptr) << c.id;
        std::string got;
        for (float v : versions) got += GateEnabled(*gate, VersionTenths(v)) ? '1' : '0';
        EXPECT_EQ(got, c.states) << c.id;
    }
}

// The label changes between 1.1 and 1.2, and version 0 reads as infrared.
TEST(Gating, InfraredOrRibbonLabelByHardware)
{
    EXPECT_STREQ(InfraredStateLabel(0), "Enable Infrared controller");
    EXPECT_STREQ(InfraredStateLabel(VersionTenths(1.1f)), "Enable Infrared controller");
    EXPECT_STREQ(InfraredStateLabel(VersionTenths(1.2f)), "Enable Ribbon controller");
    EXPECT_STREQ(InfraredStateLabel(VersionTenths(2.0f)), "Enable Ribbon controller");
}

}  // namespace
