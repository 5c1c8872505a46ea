// The assignment record, its defaults, the slot kinds and the text conversions.
#include <gtest/gtest.h>

#include "hex.h"

#include <cstring>
#include <string>

#include "cross_functions.h"

namespace {

using vt7q_test::Hex;

TEST(Record, FieldOffsetsFollowTheWireLayout)
{
    // Records are compared as raw bytes throughout these tests, so the field offsets must match
    // the byte positions the cases use.
    EXPECT_EQ(offsetof(All_Params, std_mode), 0u);
    EXPECT_EQ(offsetof(All_Params, midi_string_length), 3u);
    EXPECT_EQ(offsetof(All_Params, checksum_first_byte), 9u);
    EXPECT_EQ(offsetof(All_Params, chain_options), 10u);
    EXPECT_EQ(offsetof(All_Params, midi_string), 11u);
}

TEST(Record, AccessorsTouchOnlyTheirBits)
{
    struct Case { const char* what; void (*set)(All_Params&); int byte; uint8_t expect; };
    const Case cases[] = {
        {"note-on event is bit 7 of byte 0", [](All_Params& p) { p.set_midi_event_std_mode(1); }, 0, 0x80},
        {"number is 7 bits, masked", [](All_Params& p) { p.set_cc_note_number_std_mode(0xFF); }, 0, 0x7F},
        {"delay is bits 0-1", [](All_Params& p) { p.set_midi_delay(3); }, 1, 0x03},
        {"out2 bit 2", [](All_Params& p) { p.set_send_to_out2(1); }, 1, 0x04},
        {"out1 bit 3", [](All_Params& p) { p.set_send_to_out1(1); }, 1, 0x08},
        {"usb bit 4", [](All_Params& p) { p.set_send_to_usb(1); }, 1, 0x10},
        {"autosend bit 5", [](All_Params& p) { p.set_autosend(1); }, 1, 0x20},
        {"scene exclude bit 6", [](All_Params& p) { p.set_scene_exclude(1); }, 1, 0x40},
        {"switch mode bit 7", [](All_Params& p) { p.set_switch_mode(1); }, 1, 0x80},
        {"curve model bits 0-2", [](All_Params& p) { p.set_curve_model(6); }, 2, 0x06},
        {"nibble bit 4", [](All_Params& p) { p.set_nibble_ctrl(1); }, 2, 0x10},
        {"chained slot bits 0-6", [](All_Params& p) { p.set_chained_ctrl_numero(66); }, 10, 66},
        {"crossfade bit 7", [](All_Params& p) { p.set_crossfade_chain(1); }, 10, 0x80},
    };
    // Each setter runs on a zeroed record, and all 32 bytes are checked, so a setter that touches
    // a neighbouring byte is caught.
    for (const Case& c : cases) {
        All_Params p;
        std::memset(&p, 0, sizeof p);
        c.set(p);
        for (int i = 0; i < 32; ++i)
            EXPECT_EQ(p.bytes()[i], i == c.byte ? c.expect : 0) << c.what << " byte " << i << ": " << Hex(p.bytes(), 32);
    }
    // On an all-ones record, clearing out1 (bit 3) gives 0xF7, and curve model 0 (bits 0 to 2)
    // gives 0xF8. Setters therefore clear their field and leave the other bits alone.
    All_Params p;
    std::memset(&p, 0xFF, sizeof p);
    p.set_send_to_out1(0);
    p.set_curve_model(0);
    EXPECT_EQ(p.ctrl_options, 0xF7);
    EXPECT_EQ(p.curve_options, 0xF8);
}

TEST(Record, InitMidiStruct)
{
    struct Case { const char* what; uint8_t group, slot; const char* bytes0to13; };
    const Case cases[] = {
        {"transport slot 0", 0, 0, "00 9C 00 03 01 03 00 00 7F 00 00 B0 00 00"},
        {"knob 0 of group 0", 0, 8, "08 9C 00 03 01 03 00 00 7F 00 00 B0 08 00"},
        {"group 1 slot 8 gives 16", 1, 8, "10 9C 00 03 01 03 00 00 7F 00 00 B0 10 00"},
        {"group 15 slot 8 wraps to 0", 15, 8, "00 9C 00 03 01 03 00 00 7F 00 00 B0 00 00"},
        {"group 20 slot 66 gives 98", 20, 66, "62 9C 00 03 01 03 00 00 7F 00 00 B0 62 00"},
    };
    for (const Case& c : cases) {
        All_Params p;
        // The 0xAA fill shows which bytes InitMidiStruct leaves alone: bytes 14 to 31 must still
        // hold it.
        std::memset(&p, 0xAA, sizeof p);
        EXPECT_EQ(InitMidiStruct(&p, c.group, c.slot, 1), &p);
        EXPECT_EQ(Hex(p.bytes(), 14), c.bytes0to13) << c.what;
        for (int i = 14; i < 32; ++i) EXPECT_EQ(p.bytes()[i], 0xAA) << c.what << ": byte " << i << " must stay";
    }
}

TEST(Record, UndefinedKeepsTheStringTail)
{
    All_Params p;
    InitMidiStruct(&p, 3, 20, 1);
    p.midi_string_length = 21;
    for (int i = 0; i < MIDI_STRING_MAX; ++i) p.midi_string[i] = uint8_t(0x10 + i);
    InitMidiStruct(&p, 3, 20, 0);
    // Bytes 0 to 11 are cleared. Since midi_string starts at offset 11, its first entry is cleared
    // too.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(p.bytes()[i], 0) << "byte " << i;
    // Byte i keeps midi_string[i - 11]. For example, byte 12 keeps 0x11.
    for (int i = 12; i < 32; ++i) EXPECT_EQ(p.bytes()[i], uint8_t(0x10 + i - 11)) << "byte " << i;
}

TEST(Record, InitLcdString)
{
    struct Case { uint8_t group, slot; const char* name; };
    // The number follows the same rule as the record: group 12, slot 31 gives 127; group 12, slot
    // 32 gives 128, which wraps to 0; group 11, slot 20 gives 108.
    const Case cases[] = {{0, 8, "    CC # 008"}, {20, 66, "    CC # 098"}, {15, 8, "    CC # 000"}, {12, 31, "    CC # 127"},
                          {12, 32, "    CC # 000"}, {11, 20, "    CC # 108"}};
    for (const Case& c : cases) {
        uint8_t buf[17];
        std::memset(buf, 0x55, sizeof buf);
        EXPECT_EQ(InitLcdString(buf, c.group, c.slot, 1), buf);
        EXPECT_STREQ(reinterpret_cast<char*>(buf), c.name) << int(c.group) << "/" << int(c.slot);
        // Twelve characters and a zero byte fill bytes 0 to 12, so byte 13 keeps its fill.
        EXPECT_EQ(buf[13], 0x55) << "nothing past the zero byte";
    }
    uint8_t buf[17];
    std::memset(buf, 0x55, sizeof buf);
    // The undefined flag writes only the terminating zero.
    InitLcdString(buf, 0, 8, 0);
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(buf[1], 0x55);
}

TEST(Record, InitUserCurves)
{
    uint8_t c[USER_CURVE_LEN];
    // Both modes return 128, the number of entries written.
    EXPECT_EQ(InitUserCurves(c, 1), 128);
    EXPECT_EQ(c[0], 0);
    EXPECT_EQ(c[127], 127);
    EXPECT_EQ(InitUserCurves(c, 0), 128);
    for (uint8_t v : c) EXPECT_EQ(v, 0);
}

TEST(Slots, GetControlType)
{
    const struct { uint8_t slot, kind; } cases[] = {
        {0, 0}, {4, 0}, {5, 1}, {6, 1}, {39, 1}, {49, 1}, {50, 0}, {55, 0}, {65, 0}, {66, 1}, {67, 0}, {68, 254}, {255, 254}};
    for (auto c : cases) EXPECT_EQ(GetControlType(c.slot), c.kind) << "slot " << int(c.slot);
}

TEST(Slots, RecordOfSlotFollowsTheTransportRule)
{
    // Slots below 5 use the transport record in every group, whatever the group index.
    EXPECT_EQ(GetParamsPtr(7, 0), &mytransport[0]);
    EXPECT_EQ(GetParamsPtr(20, 4), &mytransport[4]);
    EXPECT_EQ(GetParamsPtr(7, 5), &mycontrol[7][5]);
    EXPECT_EQ(GetParamsPtr(0, 66), &mycontrol[0][66]);
    // Slot 67 and group 21 lie outside the tables, so these return nullptr.
    EXPECT_EQ(GetParamsPtr(0, 67), nullptr);
    EXPECT_EQ(GetParamsPtr(21, 8), nullptr);
}

TEST(Text, Conversions)
{
    const uint8_t full[16] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P'};
    EXPECT_EQ(BytesToText(full, 16), "ABCDEFGHIJKLMNOP") << "16 bytes without zero make 16 characters";
    const uint8_t cut[6] = {'O', 'K', 0, 'X', 'Y', 0};
    EXPECT_EQ(BytesToText(cut, 16), "OK") << "stops at the first zero byte";
    const uint8_t high[3] = {0xE9, 'a', 0};
    EXPECT_EQ(BytesToText(high, 16), wxString(wxUniChar(0xE9)) + "a") << "one character per byte";

    uint8_t out[17];
    std::memset(out, 0x55, sizeof out);
    // Limited to 16 bytes, so the 17th character is dropped and the zero byte lands at out[16].
    TextToBytes(out, "ABCDEFGHIJKLMNOPQ", 16);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out)), "ABCDEFGHIJKLMNOP");
    std::memset(out, 0x55, sizeof out);
    TextToBytes(out, "", 16);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0x55);
    std::memset(out, 0x55, sizeof out);
    TextToBytes(out, wxString("ab") + wxUniChar(0) + "cd", 16);
    EXPECT_STREQ(reinterpret_cast<char*>(out), "ab") << "stops at a NUL character";
    // U+0141 keeps only its low 8 bits, which gives 0x41.
    TextToBytes(out, wxString(wxUniChar(0x141)), 16);
    EXPECT_EQ(out[0], 0x41) << "low 8 bits of the character";
}

TEST(Versions, WholeTenths)
{
    EXPECT_EQ(VersionTenths(0.0f), 0);
    EXPECT_EQ(VersionTenths(1.8f), 18);
    // The same version built from its digits rounds to the same number of tenths.
    EXPECT_EQ(VersionTenths(VersionFromDigits(1, 8)), 18);
    EXPECT_EQ(VersionTenths(VersionFromDigits(2, 0)), 20);
    for (int maj = 0; maj < 10; ++maj)
        for (int min = 0; min < 10; ++min)
            EXPECT_EQ(VersionTenths(VersionFromDigits(maj, min)), maj * 10 + min);
    fw_version_float = VersionFromDigits(1, 8);
    EXPECT_FALSE(FwBelow(18)) << "firmware 1.8 is not older than 1.8";
    EXPECT_TRUE(FwBelow(19));
    fw_version_float = 0;
    // Version 0 counts as below any positive threshold.
    EXPECT_TRUE(FwBelow(10)) << "no version is below every threshold";
}

}  // namespace
