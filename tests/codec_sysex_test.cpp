// The SysEx codec: the device's worked messages, builder refusals and every
// status of every parser, with nothing changed by a refused reply.
#include <gtest/gtest.h>

#include <functional>

#include "codec_support.h"

using namespace codec_test;

namespace {

// The record is 11 fixed bytes plus a string whose length, byte 3, is 3: B0 07 00, 14 bytes in
// all.
const char* kCc7Record = "07 9C 00 03 01 03 00 00 7F 00 00 B0 07 00";
// The message is a 10-byte header, 28 nibbles (length byte 0x1C), a checksum and F7, 40 bytes in
// all. The nibbles sum to 7+9+12+3+1+3+7+15+11+7 = 75 = 0x4B.
const char* kCc7Write =
    "F0 00 3A 5C 00 01 1B 1C 08 00 00 07 09 0C 00 00 00 03 00 01 00 03 00 00 00 00 07 0F 00 00 00 00 "
    "0B 00 00 07 00 00 4B F7";
// "Volume" plus ten spaces is 32 nibbles (length byte 0x20). The letters sum to 92 and the spaces
// to 20, giving 112 = 0x70.
const char* kVolumeWrite =
    "F0 00 3A 5C 00 01 19 20 08 00 05 06 06 0F 06 0C 07 05 06 0D 06 05 "
    "02 00 02 00 02 00 02 00 02 00 02 00 02 00 02 00 02 00 02 00 70 F7";
// "Drum" as the name of group 2, padded with spaces.
const char* kDrumGroupNameReply =
    "F0 00 3A 5C 00 01 40 1C 28 02 "
    "04 04 07 02 07 05 06 0D 02 00 02 00 02 00 02 00 02 00 02 00 02 00 02 00 02 00 02 00 F7";
// The identity reply has flags 0x70, length 0x0B (11 raw bytes) and id 0x7F, so the message is 22
// bytes.
const char* kIdentityReply = "F0 00 3A 5C 00 01 70 0B 7F 00 01 06 02 00 0B 03 01 02 03 04 05 F7";
// Note On 127 on slot 9, a 7-byte string: the 36 nibbles sum to 220 (0xDC), so
// the checksum is 0x5C, not 0xDC as a sum modulo 256 would give.
const char* kHighSumRecord = "FF 9D 00 07 01 03 00 00 7F 00 00 F0 7E 7F 3C 7D 6E F7";
// The 11 + 7 record bytes give 36 nibbles, so the length byte is 0x24.
const char* kHighSumWrite =
    "F0 00 3A 5C 00 01 1B 24 09 00 0F 0F 09 0D 00 00 00 07 00 01 00 03 00 00 00 00 07 0F 00 00 00 00 "
    "0F 00 07 0E 07 0F 03 0C 07 0D 06 0E 0F 07 5C F7";
// "Master Volume": the 32 nibbles sum to 165 (0xA5), checksum 0x25.
const char* kHighSumLcdWrite =
    "F0 00 3A 5C 00 01 19 20 08 00 04 0D 06 01 07 03 07 04 06 05 07 02 02 00 05 06 06 0F 06 0C 07 05 "
    "06 0D 06 05 02 00 02 00 02 00 25 F7";

const uint8_t* Text(const char* s) { return reinterpret_cast<const uint8_t*>(s); }

// The built message equals the expected bytes and the rest of the 128 are zero.
void ExpectMessage(const Guarded<SYSEX_BUF_LEN>& out, uint8_t result, const std::string& hex, const char* what)
{
    const std::vector<uint8_t> want = Bytes(hex);
    ASSERT_EQ(size_t(result), want.size()) << what;
    EXPECT_EQ(Hex(out.data(), want.size()), Hex(want.data(), want.size())) << what;
    for (size_t i = want.size(); i < SYSEX_BUF_LEN; ++i) ASSERT_EQ(out.data()[i], 0) << what << " byte " << i;
    EXPECT_TRUE(out.GuardsIntact()) << what;
}

TEST(SysexBuilders, WorkedExamples)
{
    const All_Params cc7 = Record(kCc7Record);
    const All_Params high_sum = Record(kHighSumRecord);
    uint8_t group3 = 3;
    struct Case {
        const char* what;
        std::function<uint8_t(uint8_t*)> build;
        const char* hex;
    };
    // Flags are 1B for an acknowledged Midi write, 0B for a plain one, and 33 for a Midi request.
    // For Lcd they are 19, 09 and 31. Parameters are always written with 00, and requested with
    // 30.
    const Case cases[] = {
        {"CC 7 acknowledged write, checksum 4B",
         [&](uint8_t* o) { return Vt7q_Midi_Assign_To_Sysex(SYSEX_MODE_WRITE_ACK, &cc7, o, 8, 0); }, kCc7Write},
        {"CC 7 plain write has flags 0B",
         [&](uint8_t* o) { return Vt7q_Midi_Assign_To_Sysex(SYSEX_MODE_WRITE, &cc7, o, 8, 0); },
         "F0 00 3A 5C 00 01 0B 1C 08 00 00 07 09 0C 00 00 00 03 00 01 00 03 00 00 00 00 07 0F 00 00 00 00 "
         "0B 00 00 07 00 00 4B F7"},
        {"any other mode writes like mode 1",
         [&](uint8_t* o) { return Vt7q_Midi_Assign_To_Sysex(7, &cc7, o, 8, 0); },
         "F0 00 3A 5C 00 01 0B 1C 08 00 00 07 09 0C 00 00 00 03 00 01 00 03 00 00 00 00 07 0F 00 00 00 00 "
         "0B 00 00 07 00 00 4B F7"},
        {"nibble sum 220 gives checksum 5C (modulo 128)",
         [&](uint8_t* o) { return Vt7q_Midi_Assign_To_Sysex(SYSEX_MODE_WRITE_ACK, &high_sum, o, 9, 0); },
         kHighSumWrite},
        {"LCD nibble sum 165 gives checksum 25 (modulo 128)",
         [&](uint8_t* o) { return Vt7q_Lcd_Assign_To_Sysex(SYSEX_MODE_WRITE_ACK, Text("Master Volume"), o, 8, 0); },
         kHighSumLcdWrite},
        {"Midi request", [&](uint8_t* o) { return Vt7q_Midi_Assign_To_Sysex(SYSEX_MODE_REQUEST, &cc7, o, 8, 0); },
         "F0 00 3A 5C 00 01 33 00 08 00 F7"},
        {"LCD Volume acknowledged write, checksum 70",
         [&](uint8_t* o) { return Vt7q_Lcd_Assign_To_Sysex(SYSEX_MODE_WRITE_ACK, Text("Volume"), o, 8, 0); },
         kVolumeWrite},
        {"LCD request", [&](uint8_t* o) { return Vt7q_Lcd_Assign_To_Sysex(SYSEX_MODE_REQUEST, Text(""), o, 8, 2); },
         "F0 00 3A 5C 00 01 31 00 08 02 F7"},
        {"empty LCD name is sent as 16 spaces",
         [&](uint8_t* o) { return Vt7q_Lcd_Assign_To_Sysex(SYSEX_MODE_WRITE, Text(""), o, 8, 0); },
         "F0 00 3A 5C 00 01 09 20 08 00 02 00 02 00 02 00 02 00 02 00 02 00 02 00 02 00 02 00 02 00 02 00 "
         "02 00 02 00 02 00 02 00 02 00 20 F7"},
        {"current group 3",
         [&](uint8_t* o) { return Vt7q_Common_Param_To_Sysex(SYSEX_MODE_WRITE, COMMON_PARAM_CURRENT_GROUP, &group3, o, 3); },
         "F0 00 3A 5C 00 01 00 01 07 03 03 F7"},
        {"identity request",
         [&](uint8_t* o) { return Vt7q_Common_Param_To_Sysex(SYSEX_MODE_REQUEST, COMMON_PARAM_IDENTITY, nullptr, o, 0); },
         "F0 00 3A 5C 00 01 30 0B 7F 00 F7"},
        {"tempo request carries the data length 2",
         [&](uint8_t* o) { return Vt7q_Common_Param_To_Sysex(SYSEX_MODE_REQUEST, COMMON_PARAM_TEMPO, nullptr, o, 0); },
         "F0 00 3A 5C 00 01 30 02 20 00 F7"},
        {"acknowledged mode writes flags 00 for parameters",
         [&](uint8_t* o) { return Vt7q_Common_Param_To_Sysex(SYSEX_MODE_WRITE_ACK, COMMON_PARAM_CURRENT_GROUP, &group3, o, 3); },
         "F0 00 3A 5C 00 01 00 01 07 03 03 F7"},
    };
    for (const Case& c : cases) {
        Guarded<SYSEX_BUF_LEN> out;
        ExpectMessage(out, c.build(out.data()), c.hex, c.what);
    }
}

// Each payload follows a header with flags 00, the id's data length, the id and group 5.
TEST(SysexBuilders, ParameterPayloads)
{
    struct Case {
        const char* quirk;
        uint8_t id;
        std::vector<uint8_t> data;
        const char* payload;  // bytes 10 onward, F7 included
    };
    std::vector<uint8_t> curve(64);
    std::string curve_hex;
    for (int i = 0; i < 64; ++i) {
        curve[i] = uint8_t(i * 2);
        curve_hex += Hex(&curve[i], 1) + " ";
    }
    curve_hex += "F7";
    // Tempo 0xE1 is sent high nibble first, as 0E 01. The other payloads go out as raw bytes.
    const Case cases[] = {
        {"tempo may use bit 7: sent as nibbles", COMMON_PARAM_TEMPO, {0xE1}, "0E 01 F7"},
        {"a one-byte parameter is raw", COMMON_PARAM_MODES, {0x7F}, "7F F7"},
        {"user curve half is 64 raw bytes", COMMON_PARAM_USER_CURVE_2_HIGH, curve, curve_hex.c_str()},
        {"group name of 4 characters is padded with ten spaces", COMMON_PARAM_GROUP_NAME,
         {'D', 'r', 'u', 'm', 0, 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'},
         "04 04 07 02 07 05 06 0D 02 00 02 00 02 00 02 00 02 00 02 00 02 00 02 00 02 00 02 00 F7"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> data = c.data;
        Guarded<SYSEX_BUF_LEN> out;
        const uint8_t length = Get_Common_Param_Data_Lenght(c.id);
        const std::string head = "F0 00 3A 5C 00 01 00 " + Hex(&length, 1) + " " + Hex(&c.id, 1) + " 05 ";
        ExpectMessage(out, Vt7q_Common_Param_To_Sysex(SYSEX_MODE_WRITE, c.id, data.data(), out.data(), 5),
                      head + c.payload, c.quirk);
        // The builder writes back into the caller's buffer. Spaces replace everything after "Drum"
        // up to index 13, and index 14 becomes a NUL.
        if (c.id == COMMON_PARAM_GROUP_NAME) {
            EXPECT_EQ(std::string(reinterpret_cast<char*>(data.data())), "Drum          ")
                << "the caller's buffer holds the padded name and a NUL at index 14";
        }
    }
}

// Characters past the sixteenth are dropped, so both names give identical messages.
TEST(SysexBuilders, LcdNameIsCutToSixteen)
{
    Guarded<SYSEX_BUF_LEN> a, b;
    ASSERT_EQ(Vt7q_Lcd_Assign_To_Sysex(SYSEX_MODE_WRITE, Text("0123456789abcdefXYZ"), a.data(), 9, 0), 44);
    ASSERT_EQ(Vt7q_Lcd_Assign_To_Sysex(SYSEX_MODE_WRITE, Text("0123456789abcdef"), b.data(), 9, 0), 44);
    EXPECT_EQ(Hex(a.data(), 128), Hex(b.data(), 128));
}

// Ids 0 to 31 are one byte long, id 32 (tempo) is two nibbles, and 36 to 39 are 64 bytes each. Id
// 40 is 28 nibbles for 14 characters, and 127 (identity) is 11 bytes. Any other id, such as 41,
// 126 or 255, reports 1.
TEST(SysexBuilders, DataLengths)
{
    struct Case { uint8_t id; uint8_t length; };
    const Case cases[] = {{0, 1}, {7, 1}, {31, 1}, {32, 2}, {33, 1}, {35, 1}, {36, 64}, {37, 64}, {38, 64},
                          {39, 64}, {40, 28}, {41, 1}, {126, 1}, {127, 11}, {255, 1}};
    for (const Case& c : cases) EXPECT_EQ(Get_Common_Param_Data_Lenght(c.id), c.length) << "id " << int(c.id);
}

TEST(SysexBuilders, RefusalsReturn254AndStayInTheBuffer)
{
    const All_Params cc7 = Record(kCc7Record);
    All_Params bad_min = Record(kCc7Record);
    bad_min.min_value = 0x80;
    All_Params chained_on_itself = Record(kCc7Record);
    // Setting `chain_options` to 8 makes check code 16 on slot 8. The same record is accepted on
    // slot 9.
    chained_on_itself.chain_options = 8;
    // Check code 3 lets any length through: 22 to 255 must still be refused.
    All_Params long22 = Record("07 9C 00 16 00 00 00 00 7F 00 00 F0");
    All_Params long255 = long22;
    long255.midi_string_length = 255;
    uint8_t bit7 = 0x80, ok = 1;
    uint8_t curve_last_bit7[64] = {};
    curve_last_bit7[63] = 0x80;
    uint8_t bad_name[15] = {'A', 0x7F, 0};
    uint8_t name[15] = {'A', 0};
    struct Case {
        const char* quirk;
        std::function<uint8_t(uint8_t*)> build;
        bool untouched;  // the range checks come before the buffer is cleared
    };
    // Only slot and group range refusals leave the 0x5A fill intact. Record, character and bit-7
    // refusals come after the buffer is cleared, so for those only the guards are checked.
    const Case cases[] = {
        {"Midi slot 3 in group 1", [&](uint8_t* o) { return Vt7q_Midi_Assign_To_Sysex(0, &cc7, o, 3, 1); }, true},
        {"Midi slot 67", [&](uint8_t* o) { return Vt7q_Midi_Assign_To_Sysex(0, &cc7, o, 67, 0); }, true},
        {"Midi group 21", [&](uint8_t* o) { return Vt7q_Midi_Assign_To_Sysex(2, &cc7, o, 8, 21); }, true},
        {"Midi check code 5", [&](uint8_t* o) { return Vt7q_Midi_Assign_To_Sysex(0, &bad_min, o, 8, 0); }, false},
        {"Midi record of slot 8 chained to slot 8, code 16",
         [&](uint8_t* o) { return Vt7q_Midi_Assign_To_Sysex(0, &chained_on_itself, o, 8, 0); }, false},
        {"Midi long string of 22 bytes, check code 3",
         [&](uint8_t* o) { return Vt7q_Midi_Assign_To_Sysex(0, &long22, o, 8, 0); }, false},
        {"Midi long string of 255 bytes, check code 3",
         [&](uint8_t* o) { return Vt7q_Midi_Assign_To_Sysex(1, &long255, o, 8, 0); }, false},
        {"Lcd slot 3 in group 1", [&](uint8_t* o) { return Vt7q_Lcd_Assign_To_Sysex(0, Text("A"), o, 3, 1); }, true},
        {"Lcd slot 67", [&](uint8_t* o) { return Vt7q_Lcd_Assign_To_Sysex(2, Text("A"), o, 67, 0); }, true},
        {"Lcd DEL character", [&](uint8_t* o) { return Vt7q_Lcd_Assign_To_Sysex(0, Text("Vol\x7F"), o, 8, 0); }, false},
        {"Lcd control character", [&](uint8_t* o) { return Vt7q_Lcd_Assign_To_Sysex(1, Text("\nVol"), o, 8, 0); }, false},
        {"parameter write of id 127", [&](uint8_t* o) { return Vt7q_Common_Param_To_Sysex(1, 127, &ok, o, 0); }, false},
        {"parameter request of id 41", [&](uint8_t* o) { return Vt7q_Common_Param_To_Sysex(2, 41, &ok, o, 0); }, false},
        {"parameter request in group 21", [&](uint8_t* o) { return Vt7q_Common_Param_To_Sysex(2, 0, &ok, o, 21); }, false},
        {"parameter write in group 21", [&](uint8_t* o) { return Vt7q_Common_Param_To_Sysex(1, 0, &ok, o, 21); }, false},
        {"parameter byte with bit 7", [&](uint8_t* o) { return Vt7q_Common_Param_To_Sysex(1, 4, &bit7, o, 0); }, false},
        {"user curve half with bit 7 in its last byte: every byte is tested",
         [&](uint8_t* o) { return Vt7q_Common_Param_To_Sysex(1, COMMON_PARAM_USER_CURVE_1_HIGH, curve_last_bit7, o, 0); },
         false},
        {"group name with DEL", [&](uint8_t* o) { return Vt7q_Common_Param_To_Sysex(0, 40, bad_name, o, 0); }, false},
    };
    for (const Case& c : cases) {
        Guarded<SYSEX_BUF_LEN> out(0x5A);
        // SYSEX_INVALID_REQUEST is 254.
        EXPECT_EQ(c.build(out.data()), SYSEX_INVALID_REQUEST) << c.quirk;
        EXPECT_TRUE(out.GuardsIntact()) << c.quirk;
        if (c.untouched) {
            for (size_t i = 0; i < SYSEX_BUF_LEN; ++i) ASSERT_EQ(out.data()[i], 0x5A) << c.quirk;
        }
    }
    Guarded<SYSEX_BUF_LEN> out;
    // Both calls return 2 × 3 + 34 = 40.
    EXPECT_EQ(Vt7q_Midi_Assign_To_Sysex(0, &cc7, out.data(), 3, 0), 40) << "slot 3 is valid in group 0";
    EXPECT_EQ(Vt7q_Midi_Assign_To_Sysex(0, &chained_on_itself, out.data(), 9, 0), 40)
        << "chained to slot 8 is valid on slot 9";
    // The name write is 28 nibbles + 11 = 39 bytes.
    EXPECT_EQ(Vt7q_Common_Param_To_Sysex(1, 40, name, out.data(), 20), 39) << "group 20 is valid";
}

TEST(SysexBuilders, WarningAndUndefinedRecordsAreBuilt)
{
    // The first ten bytes are zero, so the string is not sent. The length byte is 0x16 (22 nibbles
    // for the 11 fixed bytes) and the message is 34 bytes. The checksum 05 is the sum of byte 10's
    // nibbles, 0 and 5.
    All_Params undefined = Record("00 00 00 00 00 00 00 00 00 00 05 B0 07");
    All_Params long11 = Record("07 1C 00 0B 00 00 00 00 7F 00 00 F0 01 02 03 04 05 06 07 08 09 F7");
    Guarded<SYSEX_BUF_LEN> out;
    ExpectMessage(out, Vt7q_Midi_Assign_To_Sysex(0, &undefined, out.data(), 8, 0),
                  "F0 00 3A 5C 00 01 1B 16 08 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 05 "
                  "05 F7",
                  "undefined record sent with n = 0");
    // Warning code 3 is still built: 2 × 11 + 34 = 56 bytes, and the length byte is 2 × (11 + 11)
    // = 44.
    EXPECT_EQ(Vt7q_Midi_Assign_To_Sysex(0, &long11, out.data(), 8, 0), 2 * 11 + 34) << "code 3 is built";
    EXPECT_EQ(out.data()[7], 2 * 11 + 22);
}

TEST(SysexHelpers, NibblesAndRangeAndHeader)
{
    uint8_t dest = 0x33;
    const uint8_t good[2] = {0x0A, 0x05}, bad_high[2] = {0x10, 0x00}, bad_low[2] = {0x00, 0x1F};
    // Both helpers return the sum of the two nibbles (0x0A + 0x05 = 15, 0xF + 0xF = 30), which
    // feeds the checksum. A nibble above 15 gives 255 and leaves the destination as it was.
    EXPECT_EQ(Nibbles_To_Single_Byte(&dest, good), 15);
    EXPECT_EQ(dest, 0xA5);
    dest = 0x33;
    EXPECT_EQ(Nibbles_To_Single_Byte(&dest, bad_high), 255);
    EXPECT_EQ(Nibbles_To_Single_Byte(&dest, bad_low), 255);
    EXPECT_EQ(dest, 0x33) << "a bad nibble leaves the destination unchanged";
    uint8_t pair[2];
    EXPECT_EQ(Single_Byte_To_Nibbles(0xFF, pair), 30);
    EXPECT_EQ(pair[0], 0x0F);
    EXPECT_EQ(pair[1], 0x0F);

    // The low bits of the flags choose the check. Parameters allow ids up to 40, and 127 only with
    // flags 0x70; Lcd and Midi allow slots up to 66, transport slots only in group 0. Groups must
    // be at most 20. Flags 0x02 check nothing and return 0.
    struct Range { const char* quirk; uint8_t flags, index, group, result; };
    const Range ranges[] = {
        {"parameter id 40", 0x00, 40, 0, 0},
        {"parameter id 41", 0x00, 41, 0, 254},
        {"identity without request flag", 0x40, 127, 0, 254},
        {"identity with request flag", 0x70, 127, 0, 0},
        {"parameter group 21", 0x40, 0, 21, 254},
        {"Lcd transport slot in group 0", 0x41, 4, 0, 0},
        {"Lcd transport slot in group 1", 0x41, 4, 1, 254},
        {"Midi slot 66 in group 20", 0x43, 66, 20, 0},
        {"Midi slot 67", 0x43, 67, 0, 254},
        {"Midi group 21", 0x43, 5, 21, 254},
        {"firmware ignores index and group", 0x02, 200, 200, 0},
    };
    for (const Range& r : ranges)
        EXPECT_EQ(Check_invalid_request(r.flags, r.index, r.group), r.result) << r.quirk;

    uint8_t header[10];
    // Fill_Sysex_Header writes exactly 10 bytes and returns its pointer.
    EXPECT_EQ(Fill_Sysex_Header(header, 0x4B, 0x1C, 8, 3), header);
    EXPECT_EQ(Hex(header, 10), "F0 00 3A 5C 00 01 4B 1C 08 03");
    Buffer reply = Message("F0 00 3A 5C 00 01 4B 1C 08 03 F7");
    // On a match it returns byte 7, here 0x1C; otherwise 255. Flags 0x0B fail because they lack
    // 0x40, the bit that 0x4B carries.
    EXPECT_EQ(Check_Valid_Sysex_Header(reply.data(), 8, 3), 0x1C);
    EXPECT_EQ(Check_Valid_Sysex_Header(reply.data(), 9, 3), 255) << "another index";
    EXPECT_EQ(Check_Valid_Sysex_Header(reply.data(), 8, 2), 255) << "another group";
    reply[6] = 0x0B;
    EXPECT_EQ(Check_Valid_Sysex_Header(reply.data(), 8, 3), 255) << "not from the device";
    reply[6] = 0x4B;
    reply[3] = 0x5D;
    EXPECT_EQ(Check_Valid_Sysex_Header(reply.data(), 8, 3), 255) << "another maker";
}

// A row of a parser table: a change of a valid reply, the arguments and the status.
struct ReplyCase {
    const char* quirk;
    std::function<void(Buffer&)> change;
    uint8_t kind;
    uint8_t slot;
    uint8_t group;
    uint8_t status;
};

void NoChange(Buffer&) {}

// Runs each row on a copy of the reply into a guarded output pre-filled with a
// pattern; a refused reply (240 and above) must leave the output as it was.
template <size_t OutSize, typename Parse>
void RunReplyTable(const Buffer& valid, const std::vector<ReplyCase>& cases, Parse parse)
{
    for (const ReplyCase& c : cases) {
        Buffer reply = valid;
        c.change(reply);
        const Buffer sent = reply;
        // The output is pre-filled with 0x3C, so an untouched output can be recognised.
        Guarded<OutSize> out(0x3C);
        const uint8_t status = parse(c.kind, out.data(), reply.data(), c.slot, c.group);
        EXPECT_EQ(status, c.status) << c.quirk << ": " << Hex(reply.data(), 80);
        EXPECT_TRUE(out.GuardsIntact()) << c.quirk;
        EXPECT_EQ(Hex(reply.data(), 128), Hex(sent.data(), 128)) << c.quirk << ": the reply is only read";
        // Statuses of 240 and above (252, 254, 255) are refusals. Lower values are message sizes,
        // which is why a data status that would reach 240 must itself be refused.
        if (status >= 240) {
            for (size_t i = 0; i < OutSize; ++i)
                ASSERT_EQ(out.data()[i], 0x3C) << c.quirk << ": refused reply changed byte " << i;
        }
    }
}

// Sets the checksum byte of an assignment data reply whose payload runs to the checksum at `at`.
void FixChecksum(Buffer& r, unsigned at)
{
    // The byte is the sum of bytes 10 to at − 1, all of them nibbles, kept to 7 bits. For
    // kCc7Write, 75 gives 0x4B.
    unsigned sum = 0;
    for (unsigned i = 10; i < at; ++i) sum += r[i];
    r[at] = uint8_t(sum & 0x7F);
}

TEST(SysexParsers, MidiAssignStatuses)
{
    Buffer data = Message(kCc7Write);
    // 0x43 is the Midi low bits 3 with 0x40 set, marking a reply from the device.
    data[6] = 0x43;  // a data reply: kind 3, from the device
    const Buffer ack = Message("F0 00 3A 5C 00 01 5B 00 08 00 F7");
    const uint8_t D = SYSEX_REPLY_MIDI_DATA, A = SYSEX_REPLY_MIDI_ACK;
    auto parse = [](uint8_t kind, uint8_t* out, const uint8_t* r, uint8_t slot, uint8_t group) {
        return Vt7q_Sysex_To_Midi_Assign(kind, reinterpret_cast<All_Params*>(out), r, slot, group);
    };
    // An acknowledge missing only its ack bit (0x5B → 0x4B) gives 252, while every other mismatch
    // gives 255. A slot or group awaited out of range gives 254 whatever the reply holds.
    RunReplyTable<sizeof(All_Params)>(ack, {
        {"accepted acknowledge", NoChange, A, 8, 0, 0},
        {"acknowledge without the ack flag", [](Buffer& r) { r[6] = 0x4B; }, A, 8, 0, 252},
        {"acknowledge for slot 9", [](Buffer& r) { r[8] = 0x09; }, A, 8, 0, 255},
        {"acknowledge for group 1", [](Buffer& r) { r[9] = 0x01; }, A, 8, 0, 255},
        {"acknowledge of an Lcd write", [](Buffer& r) { r[6] = 0x59; }, A, 8, 0, 255},
        {"acknowledge from the editor itself", [](Buffer& r) { r[6] = 0x1B; }, A, 8, 0, 255},
        {"acknowledge with a length", [](Buffer& r) { r[7] = 0x01; }, A, 8, 0, 255},
        {"acknowledge without F7 at byte 10", [](Buffer& r) { r[10] = 0x00; }, A, 8, 0, 255},
        {"acknowledge awaited for slot 67", NoChange, A, 67, 0, 254},
        {"acknowledge awaited for slot 3 in group 1", [](Buffer& r) { r[8] = 3; r[9] = 1; }, A, 3, 1, 254},
        {"data reply when an acknowledge is awaited", [&](Buffer& r) { r = data; }, A, 8, 0, 255},
    }, parse);
    // The status is length byte + 12: 0x1C + 12 = 40. The length byte is not checked against the
    // payload, so 0x30 still parses and returns 60. A byte of 0xE4 would return 0xF0 = 240, so it
    // is refused like a zero length.
    RunReplyTable<sizeof(All_Params)>(data, {
        {"data reply returns the length byte plus 12", NoChange, D, 8, 0, 0x1C + 12},
        {"any kind but the acknowledge reads data", NoChange, 0, 8, 0, 0x1C + 12},
        {"the ack flag is not looked at", [](Buffer& r) { r[6] = 0x5B; }, D, 8, 0, 0x1C + 12},
        {"the length byte is not compared", [](Buffer& r) { r[7] = 0x30; }, D, 8, 0, 0x30 + 12},
        {"length byte 0", [](Buffer& r) { r[7] = 0x00; }, D, 8, 0, 255},
        {"length byte with bit 7 would reach 240", [](Buffer& r) { r[7] = 0xE4; }, D, 8, 0, 255},
        {"another kind", [](Buffer& r) { r[6] = 0x41; }, D, 8, 0, 255},
        {"not from the device", [](Buffer& r) { r[6] = 0x03; }, D, 8, 0, 255},
        {"another maker", [](Buffer& r) { r[2] = 0x3B; }, D, 8, 0, 255},
        {"another slot", NoChange, D, 9, 0, 255},
        {"nibble above 15 in the head", [](Buffer& r) { r[12] = 0x10; }, D, 8, 0, 255},
        {"nibble above 15 in the string", [](Buffer& r) { r[35] = 0x17; }, D, 8, 0, 255},
        {"bad checksum", [](Buffer& r) { r[38] = 0x4C; }, D, 8, 0, 255},
        {"F7 missing after the checksum", [](Buffer& r) { r[39] = 0x00; }, D, 8, 0, 255},
        {"cut off after its header", [](Buffer& r) { std::memset(r.data() + 10, 0, 118); }, D, 8, 0, 255},
        {"decoded string length 22", [](Buffer& r) {
             // Bytes 16 and 17 hold the nibbles of record byte 3, the string length, set here to
             // 0x16 = 22. The string nibbles are filled up to 32 + 44, then a valid checksum and
             // F7 are added. A well-formed 22-byte string is refused, as the builder also refuses
             // it.
             r[16] = 0x01; r[17] = 0x06;
             for (unsigned i = 38; i < 32 + 44; ++i) r[i] = 0x01;
             FixChecksum(r, 32 + 44);
             r[32 + 45] = 0xF7;
         }, D, 8, 0, 255},
        {"decoded string length FF", [](Buffer& r) {
             // A length of 0xFF leaves no room in 128 bytes: the checksum lands at 127 and no F7
             // follows.
             r[16] = 0x0F; r[17] = 0x0F;
             for (unsigned i = 32; i < 127; ++i) r[i] = 0x01;
             FixChecksum(r, 127);
         }, D, 8, 0, 255},
        {"group 21 awaited", NoChange, D, 8, 21, 254},
    }, parse);
}

// Data replies whose nibbles sum above 128: the checksum is the sum modulo 128.
TEST(SysexParsers, ChecksumIsTheNibbleSumModulo128)
{
    Buffer midi = Message(kHighSumWrite);
    midi[6] = 0x43;
    All_Params record;
    std::memset(&record, 0, sizeof record);
    // 0x24 + 12 = 48 is the message size.
    EXPECT_EQ(Vt7q_Sysex_To_Midi_Assign(SYSEX_REPLY_MIDI_DATA, &record, midi.data(), 9, 0), 0x24 + 12)
        << Hex(midi.data(), 48);
    EXPECT_EQ(Hex(record.bytes(), 18), kHighSumRecord);

    Buffer lcd = Message(kHighSumLcdWrite);
    lcd[6] = 0x41;
    uint8_t text[LCD_STRING_LEN + 1];
    // The 0x5A fill means the NUL at index 16 must be written by the parser.
    std::memset(text, 0x5A, sizeof text);
    EXPECT_EQ(Vt7q_Sysex_To_Lcd_Assign(SYSEX_REPLY_LCD_DATA, text, lcd.data(), 8, 0), 44) << Hex(lcd.data(), 44);
    EXPECT_EQ(Hex(text, sizeof text), Hex(reinterpret_cast<const uint8_t*>("Master Volume   "), 17));
}

TEST(SysexParsers, MidiDataReplacesOnlyTheSentBytes)
{
    Buffer data = Message(kCc7Write);
    data[6] = 0x43;
    All_Params target;
    std::memset(&target, 0xEE, sizeof target);
    // Only the 14 sent bytes are replaced, and bytes 14 to 31 keep 0xEE.
    ASSERT_EQ(Vt7q_Sysex_To_Midi_Assign(SYSEX_REPLY_MIDI_DATA, &target, data.data(), 8, 0), 40);
    EXPECT_EQ(Hex(target.bytes(), 32),
              "07 9C 00 03 01 03 00 00 7F 00 00 B0 07 00 EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE");
}

TEST(SysexParsers, LcdAssignStatuses)
{
    Buffer data = Message(kVolumeWrite);
    data[6] = 0x41;
    const Buffer ack = Message("F0 00 3A 5C 00 01 59 00 08 00 F7");
    const uint8_t D = SYSEX_REPLY_LCD_DATA, A = SYSEX_REPLY_LCD_ACK;
    auto parse = [](uint8_t kind, uint8_t* out, const uint8_t* r, uint8_t slot, uint8_t group) {
        return Vt7q_Sysex_To_Lcd_Assign(kind, out, r, slot, group);
    };
    // The Lcd acknowledge uses flags 0x59. Without its ack bit (0x49) the status is 252.
    RunReplyTable<LCD_STRING_LEN + 1>(ack, {
        {"accepted acknowledge", NoChange, A, 8, 0, 0},
        {"acknowledge without the ack flag", [](Buffer& r) { r[6] = 0x49; }, A, 8, 0, 252},
        {"acknowledge for another slot", NoChange, A, 9, 0, 255},
        {"acknowledge of a Midi write", [](Buffer& r) { r[6] = 0x5B; }, A, 8, 0, 255},
        {"acknowledge without F7 at byte 10", [](Buffer& r) { r[10] = 0x7F; }, A, 8, 0, 255},
        {"acknowledge awaited for slot 0 in group 2", [](Buffer& r) { r[8] = 0; r[9] = 2; }, A, 0, 2, 254},
    }, parse);
    // The reply's characters are not range-checked, so a 0x01 from the device is accepted even
    // though the builder refuses control characters. The length byte must be 32; a length of 31 is
    // refused.
    RunReplyTable<LCD_STRING_LEN + 1>(data, {
        {"data reply returns 44", NoChange, D, 8, 0, 44},
        {"the characters are not tested", [](Buffer& r) { r[10] = 0x00; r[11] = 0x01; FixChecksum(r, 42); }, D, 8, 0, 44},
        {"length 31", [](Buffer& r) { r[7] = 31; }, D, 8, 0, 255},
        {"acknowledge when data is awaited", [&](Buffer& r) { r = ack; }, D, 8, 0, 255},
        {"nibble above 15", [](Buffer& r) { r[20] = 0x10; }, D, 8, 0, 255},
        {"bad checksum", [](Buffer& r) { r[42] = 0x71; }, D, 8, 0, 255},
        {"F7 missing after the checksum", [](Buffer& r) { r[43] = 0x00; }, D, 8, 0, 255},
        {"cut off after its header: zero nibbles sum to a zero checksum",
         [](Buffer& r) { std::memset(r.data() + 10, 0, 118); }, D, 8, 0, 255},
        {"another group", NoChange, D, 8, 1, 255},
        {"slot 67 awaited", NoChange, D, 67, 0, 254},
    }, parse);

    uint8_t text[LCD_STRING_LEN + 1];
    ASSERT_EQ(Vt7q_Sysex_To_Lcd_Assign(D, text, data.data(), 8, 0), 44);
    // The device's padding is returned as spaces, not trimmed.
    EXPECT_STREQ(reinterpret_cast<char*>(text), "Volume          ") << "the device's filling spaces are kept";
}

TEST(SysexParsers, CommonParamStatuses)
{
    const Buffer identity = Message(kIdentityReply);
    auto parse = [](uint8_t id, uint8_t* out, const uint8_t* r, uint8_t, uint8_t group) {
        return Vt7q_Sysex_To_Common_Param(id, out, r, group);
    };
    const uint8_t I = COMMON_PARAM_IDENTITY;
    // The identity reply status is 22 + 1 = 23. Flags 0x50 lack the request bit and give 254.
    // Another maker gives 255 even with the same flags, so the header is checked before the range.
    RunReplyTable<11>(identity, {
        {"identity reply", NoChange, I, 0, 0, 23},
        {"identity without the request flag", [](Buffer& r) { r[6] = 0x50; }, I, 0, 0, 254},
        {"identity reply of another kind", [](Buffer& r) { r[6] = 0x73; }, I, 0, 0, 255},
        {"another maker's message is ignored, not refused as invalid", [](Buffer& r) { r[1] = 0x43; r[6] = 0x50; },
         I, 0, 0, 255},
        {"the editor's own request echoed is ignored", [](Buffer& r) { r[6] = 0x30; }, I, 0, 0, 255},
        {"identity for group 1", NoChange, I, 0, 1, 255},
        {"identity of length 10", [](Buffer& r) { r[7] = 10; }, I, 0, 0, 255},
        {"identity without F7 at byte 21", [](Buffer& r) { r[21] = 0x05; }, I, 0, 0, 255},
        {"identity cut off after its header", [](Buffer& r) { std::memset(r.data() + 10, 0, 118); }, I, 0, 0, 255},
        {"id 41 awaited", [](Buffer& r) { r[8] = 41; }, 41, 0, 0, 254},
    }, parse);
    uint8_t serial[11];
    ASSERT_EQ(Vt7q_Sysex_To_Common_Param(I, serial, identity.data(), 0), 23);
    // The eleven bytes are copied raw, with no nibble decoding.
    EXPECT_EQ(Hex(serial, 11), "01 06 02 00 0B 03 01 02 03 04 05") << "fw 1.6, hw 2.0, year 11, month 3, serial 12345";

    // The tempo nibbles 0E 01 decode to 0xE1. The status is length 2 + 12 = 14.
    const Buffer tempo = Message("F0 00 3A 5C 00 01 40 02 20 04 0E 01 F7");
    RunReplyTable<1>(tempo, {
        {"tempo reply", NoChange, COMMON_PARAM_TEMPO, 0, 4, 14},
        {"tempo reply of length 1", [](Buffer& r) { r[7] = 1; r[11] = 0xF7; }, COMMON_PARAM_TEMPO, 0, 4, 255},
        {"tempo nibble above 15", [](Buffer& r) { r[10] = 0x10; }, COMMON_PARAM_TEMPO, 0, 4, 255},
        {"reply for id 33", [](Buffer& r) { r[8] = 33; }, COMMON_PARAM_TEMPO, 0, 4, 255},
    }, parse);
    const Buffer modes = Message("F0 00 3A 5C 00 01 50 01 05 00 FF F7");
    // A raw reply byte of 0xFF is accepted although the builder refuses bit 7. The status is 1 +
    // 12 = 13.
    RunReplyTable<1>(modes, {
        {"bit 7 of a raw byte is not tested", NoChange, COMMON_PARAM_MODES, 0, 0, 13},
        {"group 21 awaited", [](Buffer& r) { r[9] = 21; }, COMMON_PARAM_MODES, 0, 21, 254},
    }, parse);
    uint8_t byte = 0;
    ASSERT_EQ(Vt7q_Sysex_To_Common_Param(COMMON_PARAM_TEMPO, &byte, tempo.data(), 4), 14);
    EXPECT_EQ(byte, 0xE1);

    const Buffer name = Message(kDrumGroupNameReply);
    // The status is 28 + 12 = 40. Byte 37 is the last name nibble.
    RunReplyTable<15>(name, {
        {"group name reply", NoChange, COMMON_PARAM_GROUP_NAME, 0, 2, 40},
        {"group name nibble above 15", [](Buffer& r) { r[37] = 0x20; }, COMMON_PARAM_GROUP_NAME, 0, 2, 255},
    }, parse);
    uint8_t text[15];
    std::memset(text, 0x5A, sizeof text);  // the terminator at index 14 must be written, not found
    ASSERT_EQ(Vt7q_Sysex_To_Common_Param(COMMON_PARAM_GROUP_NAME, text, name.data(), 2), 40);
    // "Drum", ten spaces and a NUL at index 14.
    EXPECT_EQ(Hex(text, sizeof text), "44 72 75 6D 20 20 20 20 20 20 20 20 20 20 00");
}

// A user-curve reply decoded first leaves the parser's scratch (on the same stack frame,
// called from here) holding its 64 bytes: a group name decoded next must still end with
// a terminator of its own, not with what the curve left at index 14.
TEST(SysexParsers, GroupNameTerminatorIsWrittenAfterALongerReply)
{
    // Flags 0x40, length 0x40 (64 raw bytes) and id 0x24, the first user-curve half, followed by
    // 64 bytes of 0x7E.
    std::string curveHex = "F0 00 3A 5C 00 01 40 40 24 00";
    for (int i = 0; i < 64; ++i) curveHex += " 7E";
    const Buffer curve = Message(curveHex + " F7");
    const Buffer name = Message(kDrumGroupNameReply);
    const uint8_t* curveReply = curve.data();
    const uint8_t* nameReply = name.data();
    uint8_t entries[64];
    uint8_t text[15];
    std::memset(text, 0x5A, sizeof text);
    // Back to back: no other call between them reuses that stack.
    const uint8_t curveStatus = Vt7q_Sysex_To_Common_Param(COMMON_PARAM_USER_CURVE_1_LOW, entries, curveReply, 0);
    const uint8_t nameStatus = Vt7q_Sysex_To_Common_Param(COMMON_PARAM_GROUP_NAME, text, nameReply, 2);
    // 76 is 64 + 12. entries[14] holding 0x7E confirms the curve reply left that value where a
    // 15-byte name would end.
    ASSERT_EQ(curveStatus, 76);
    ASSERT_EQ(entries[14], 0x7E);
    ASSERT_EQ(nameStatus, 40);
    EXPECT_EQ(Hex(text, sizeof text), "44 72 75 6D 20 20 20 20 20 20 20 20 20 20 00");
}

}  // namespace
