// parse(build(x)) == x over many generated records, names and parameters,
// for every message kind and builder mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "codec_support.h"

using namespace codec_test;

namespace {

// 9 is not a named mode. It is included because any non-request mode is built like a plain write.
const uint8_t kWriteModes[] = {SYSEX_MODE_WRITE_ACK, SYSEX_MODE_WRITE, 9};
const int kRounds = 1500;

// The fixed seed makes every run draw the same records, so a failing round can be reproduced.
struct Gen {
    std::mt19937 rng{20240607};
    // Gives a value from 0 to n − 1; n must be nonzero.
    unsigned Below(unsigned n) { return unsigned(rng() % n); }
    uint8_t Byte() { return uint8_t(rng()); }

    // A record the builder sends: check code 0, 2 or 3.
    All_Params Record(uint8_t slot)
    {
        // The 32 bytes start random, so fields not set below keep arbitrary values.
        All_Params p;
        for (int i = 0; i < 32; ++i) p.bytes()[i] = Byte();
        // One round in eight makes an undefined record, one in eight a long string without delay,
        // and six in eight a fully built record.
        switch (Below(8)) {
        case 0:  // undefined: bytes 0-9 zero, the rest anything
            std::memset(p.bytes(), 0, 10);
            return p;
        case 1:  // long string without delay: let through unchecked, length up to 21
            p.midi_string_length = uint8_t(11 + Below(11));
            p.set_midi_delay(0);
            p.set_nibble_ctrl(0);
            return p;
        default:
            break;
        }
        // The length runs from 1 to MIDI_STRING_MAX. For 11 or more bytes a nonzero delay is
        // forced, so this branch never produces the case-1 shape.
        const unsigned len = 1 + Below(MIDI_STRING_MAX);
        p.midi_string_length = uint8_t(len);
        if (len >= 11 && p.midi_delay() == 0) p.set_midi_delay(uint8_t(1 + Below(3)));
        // The low bits take 0 to 6 (bits 0-2), and bit 4 is 0 or 1.
        p.curve_options = uint8_t(Below(7) | (Below(2) << 4));
        // Distinct positions 1..len or 0; with nibbles both value positions are set.
        std::vector<uint8_t> unused(len);
        for (unsigned i = 0; i < len; ++i) unused[i] = uint8_t(i + 1);
        std::shuffle(unused.begin(), unused.end(), rng);
        // Positions are popped from the shuffled list, so no two fields share one. A field that
        // may be zero gets 0 one time in three, and every field gets 0 once the list is empty.
        auto take = [&](bool may_be_zero) -> uint8_t {
            if (unused.empty() || (may_be_zero && Below(3) == 0)) return 0;
            const uint8_t v = unused.back();
            unused.pop_back();
            return v;
        };
        p.midi_channel_position = take(true);
        p.ctrl_value_position_1 = take(!p.nibble_ctrl());
        p.ctrl_value_position_2 = take(!p.nibble_ctrl());
        // With a length of 1 or 2 the list can run out, leaving a value position at 0. Nibble mode
        // needs both positions, so it is cleared.
        if (p.ctrl_value_position_1 == 0 || p.ctrl_value_position_2 == 0) p.set_nibble_ctrl(0);
        p.min_value = uint8_t(Below(128));
        // The maximum is min + 0..(127 − min), so min ≤ max ≤ 127. For example, min 100 draws from
        // Below(28), giving 100 to 127.
        p.max_value = uint8_t(p.min_value + Below(128 - p.min_value));
        p.checksum_first_byte = uint8_t(Below(len + 1));
        // The first byte is 0x80 to 0xFD and the rest are 0 to 0xFD, so 0xFE and 0xFF are never
        // generated.
        p.midi_string[0] = uint8_t(0x80 + Below(0x7E));
        for (unsigned i = 1; i < MIDI_STRING_MAX; ++i) p.midi_string[i] = uint8_t(Below(0xFE));
        // At least one output is always enabled.
        if (!p.send_to_out1() && !p.send_to_out2()) p.set_send_to_out1(1);
        unsigned chained;
        // The chained control is 0 to 67 but never the record's own slot, except on slot 0. A
        // record chained to its own slot is refused with code 16.
        do chained = Below(68); while (chained == slot && slot != 0);
        p.set_chained_ctrl_numero(uint8_t(chained));
        return p;
    }

    void Target(uint8_t& slot, uint8_t& group)
    {
        // Group 0 may use any slot. Other groups skip the first NB_TRANSPORT slots, which the
        // builders refuse outside group 0.
        group = uint8_t(Below(NB_GROUPS));
        slot = uint8_t(group == 0 ? Below(NB_CONTROLS) : NB_TRANSPORT + Below(NB_CONTROLS - NB_TRANSPORT));
    }

    // 0 to 16 printable characters and a NUL.
    std::vector<uint8_t> Name(unsigned max)
    {
        // The name has 0 to max characters, each 0x20 + 0..0x5E (0x20 to 0x7E), followed by a NUL.
        std::vector<uint8_t> s(Below(max + 1));
        for (uint8_t& c : s) c = uint8_t(0x20 + Below(0x5F));
        s.push_back(0);
        return s;
    }
};

TEST(RoundTrip, MidiAssignRecords)
{
    Gen gen;
    int codes[32] = {};
    for (int round = 0; round < kRounds; ++round) {
        uint8_t slot, group;
        gen.Target(slot, group);
        const All_Params sent = gen.Record(slot);
        const uint8_t code = CheckMidiStruct(&sent, slot);
        // Codes above 3 would make the builder refuse the record.
        ASSERT_LE(code, 3) << Hex(sent.bytes(), 32);
        ++codes[code];
        const unsigned n = sent.midi_string_length;
        for (uint8_t mode : kWriteModes) {
            Buffer msg{};
            // The message is 34 bytes plus two nibbles per string byte: 40 for a 3-byte string.
            ASSERT_EQ(Vt7q_Midi_Assign_To_Sysex(mode, &sent, msg.data(), slot, group), 2 * n + 34);
            All_Params got;
            // `got` is filled at random and copied first. This shows the parser writes exactly the
            // 11 fixed bytes plus n string bytes and leaves the rest.
            for (int i = 0; i < 32; ++i) got.bytes()[i] = gen.Byte();
            const All_Params before = got;
            const Buffer reply = AsDeviceReply(msg);
            ASSERT_EQ(Vt7q_Sysex_To_Midi_Assign(SYSEX_REPLY_MIDI_DATA, &got, reply.data(), slot, group), 2 * n + 34)
                << Hex(reply.data(), 80);
            const unsigned sent_bytes = 11 + n;
            for (unsigned i = 0; i < 32; ++i)
                ASSERT_EQ(got.bytes()[i], i < sent_bytes ? sent.bytes()[i] : before.bytes()[i])
                    << "byte " << i << " of " << Hex(sent.bytes(), 32);
        }
    }
    // These counts confirm the generator really reaches each check code it aims at.
    EXPECT_GT(codes[PARAM_CHECK_OK], kRounds / 2);
    EXPECT_GT(codes[PARAM_NOT_DEFINED], 0);
    EXPECT_GT(codes[PARAM_LONG_MIDI_STRING], 0);
}

// A shorter name comes back padded with spaces to LCD_STRING_LEN. Both messages are always 44
// bytes.
TEST(RoundTrip, LcdNames)
{
    Gen gen;
    for (int round = 0; round < kRounds; ++round) {
        uint8_t slot, group;
        gen.Target(slot, group);
        const std::vector<uint8_t> name = gen.Name(LCD_STRING_LEN);
        for (uint8_t mode : kWriteModes) {
            Buffer msg{};
            ASSERT_EQ(Vt7q_Lcd_Assign_To_Sysex(mode, name.data(), msg.data(), slot, group), 44);
            uint8_t got[LCD_STRING_LEN + 1];
            const Buffer reply = AsDeviceReply(msg);
            ASSERT_EQ(Vt7q_Sysex_To_Lcd_Assign(SYSEX_REPLY_LCD_DATA, got, reply.data(), slot, group), 44);
            std::string want(reinterpret_cast<const char*>(name.data()));
            want.resize(LCD_STRING_LEN, ' ');
            ASSERT_EQ(std::string(reinterpret_cast<char*>(got)), want);
        }
    }
}

// For every id 0 to 40, a value is built then parsed, with `sent` copied per mode because the
// builder pads a group name in place.
TEST(RoundTrip, CommonParameters)
{
    Gen gen;
    for (int round = 0; round < kRounds / 10; ++round) {
        const uint8_t group = uint8_t(gen.Below(NB_GROUPS));
        for (unsigned id = 0; id <= 40; ++id) {
            std::vector<uint8_t> data;
            unsigned size = 1;
            if (id == COMMON_PARAM_GROUP_NAME) {
                data = gen.Name(GROUP_NAME_LEN);
                data.resize(GROUP_NAME_LEN + 1, 0);
                size = GROUP_NAME_LEN + 1;
            } else {
                size = Get_Common_Param_Data_Lenght(uint8_t(id));
                // Tempo has a data length of 2 (two nibbles) but one byte in memory. Since it
                // travels as nibbles, it may use all 8 bits; raw one-byte values stay below 128
                // because bit 7 is refused.
                if (id == COMMON_PARAM_TEMPO) size = 1;
                data.resize(size);
                for (uint8_t& b : data) b = id == COMMON_PARAM_TEMPO ? gen.Byte() : uint8_t(gen.Below(128));
            }
            for (uint8_t mode : kWriteModes) {
                std::vector<uint8_t> sent = data;
                Buffer msg{};
                const uint8_t length = Get_Common_Param_Data_Lenght(uint8_t(id));
                // The builder returns length + 11, the message size. The parser returns one more,
                // length + 12: a one-byte parameter gives 12 and 13.
                ASSERT_EQ(Vt7q_Common_Param_To_Sysex(mode, uint8_t(id), sent.data(), msg.data(), group), length + 11);
                // The 0xEE fill exposes any byte the parser fails to write.
                std::vector<uint8_t> got(size, 0xEE);
                const Buffer reply = AsDeviceReply(msg);
                ASSERT_EQ(Vt7q_Sysex_To_Common_Param(uint8_t(id), got.data(), reply.data(), group), length + 12)
                    << "id " << id;
                ASSERT_EQ(Hex(got.data(), size), Hex(sent.data(), size)) << "id " << id;
            }
        }
    }
}

// A request is the 10-byte header plus F7. Each parser returns 255 for it and writes nothing.
TEST(RoundTrip, RequestsAreNotDataReplies)
{
    // A request echoed back carries no payload: no parser takes it as data.
    Gen gen;
    for (int round = 0; round < 200; ++round) {
        uint8_t slot, group;
        gen.Target(slot, group);
        All_Params p = gen.Record(slot);
        const All_Params before = p;
        Buffer msg{};
        ASSERT_EQ(Vt7q_Midi_Assign_To_Sysex(SYSEX_MODE_REQUEST, &p, msg.data(), slot, group), 11);
        EXPECT_EQ(Vt7q_Sysex_To_Midi_Assign(SYSEX_REPLY_MIDI_DATA, &p, AsDeviceReply(msg).data(), slot, group), 255);
        EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
        // A request carries no name, so an empty string is passed.
        ASSERT_EQ(Vt7q_Lcd_Assign_To_Sysex(SYSEX_MODE_REQUEST, reinterpret_cast<const uint8_t*>(""), msg.data(), slot, group), 11);
        uint8_t text[LCD_STRING_LEN + 1] = {};
        EXPECT_EQ(Vt7q_Sysex_To_Lcd_Assign(SYSEX_REPLY_LCD_DATA, text, AsDeviceReply(msg).data(), slot, group), 255);
    }
}

}  // namespace
