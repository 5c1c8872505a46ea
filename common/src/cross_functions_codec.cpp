// The device's SysEx frame: builders of the editor's messages and parsers of
// the device's replies, over caller-owned 128-byte buffers.
#include "cross_functions.h"

#include <cstring>

// Fill_Sysex_Header copies these bytes into bytes 0-5 of every message, and FromThisDevice
// compares replies against them.
const uint8_t kSysexFrame[SYSEX_FRAME_LEN] = {0xF0, 0x00, 0x3A, 0x5C, 0x00, 0x01};

namespace {

// Bit 3 of byte 6 marks an assignment write; requests carry 0x20 instead.
const uint8_t kWriteFlag = 0x08;  // set in the editor's assignment writes
// The payload starts at byte 10, after the frame and the flags, length, index and group bytes
// (6-9).
const unsigned kPayload = 10;
const unsigned kLcdChars = LCD_STRING_LEN;
const unsigned kGroupNameChars = GROUP_NAME_LEN;
const unsigned kRecordHead = 11;  // record bytes 0-10 before the MIDI string
// CheckMidiStruct codes 0, 2 and 3 pass this bound, so a record reported not defined or with a
// long string is still sent.
const uint8_t kLastSendableCode = 4;  // check codes up to 4 are let through

uint8_t Kind(uint8_t flags) { return flags & 0x03; }

bool Printable(uint8_t c) { return c >= 0x20 && c <= 0x7E; }

uint8_t AssignFlags(uint8_t kind, uint8_t mode)
{
    // Examples: an LCD request gives 1 | 0x20 | 0x10 = 0x31, an LCD write with acknowledge gives
    // 0x19, and a plain MIDI write gives 0x0B.
    if (mode == SYSEX_MODE_REQUEST) return uint8_t(kind | SYSEX_FLAG_REQUEST | SYSEX_FLAG_ACK);
    if (mode == SYSEX_MODE_WRITE_ACK) return uint8_t(kind | kWriteFlag | SYSEX_FLAG_ACK);
    return uint8_t(kind | kWriteFlag);
}

// Writes count bytes as nibble pairs; returns the checksum carried on from sum.
uint8_t PutNibbles(const uint8_t* src, unsigned count, uint8_t* out, uint8_t sum)
{
    // The checksum is the sum of all nibbles mod 128: 0x9C gives nibbles 9 and 12 and adds 21.
    for (unsigned i = 0; i < count; ++i) sum = uint8_t((sum + Single_Byte_To_Nibbles(src[i], out + 2 * i)) & 0x7F);
    return sum;
}

// Joins count nibble pairs into dst, adding to sum; false on a nibble above 15.
bool GetNibbles(const uint8_t* in, unsigned count, uint8_t* dst, uint8_t& sum)
{
    for (unsigned i = 0; i < count; ++i) {
        const uint8_t part = Nibbles_To_Single_Byte(dst + i, in + 2 * i);
        // A valid pair sums to at most 30, so 255 can only mean a bad nibble.
        if (part == SYSEX_MISSING_ANSWER) return false;
        sum = uint8_t((sum + part) & 0x7F);
    }
    return true;
}

bool AssignTargetValid(uint8_t slot, uint8_t group)
{
    // Check_invalid_request treats kinds 1 and 3 alike, so the LCD builder shares this test.
    return Check_invalid_request(SYSEX_TYPE_MIDI_ASSIGN, slot, group) == 0;
}

// The maker's frame and the from-device flag.
bool FromThisDevice(const uint8_t* sysex)
{
    return std::memcmp(sysex, kSysexFrame, SYSEX_FRAME_LEN) == 0 && (sysex[6] & SYSEX_FLAG_FROM_DEVICE);
}

uint8_t BuildRequest(uint8_t* sysex, uint8_t flags, uint8_t length, uint8_t index, uint8_t group)
{
    Fill_Sysex_Header(sysex, flags, length, index, group);
    sysex[kPayload] = SYSEX_END;
    // A request has no payload, so byte 10 ends it and the message is 11 bytes long.
    return kPayload + 1;
}

// The header checks of every assignment or parameter reply: 255 for another
// kind or a message that is not this device's, 254 for an index or group out
// of range; else 0 and the length byte from the header check (255 when the
// index or group differ). Another device's message is ignored, never 254.
uint8_t CheckReplyHeader(const uint8_t* sysex, uint8_t kind, uint8_t index, uint8_t group, uint8_t& length)
{
    if (Kind(sysex[6]) != kind || !FromThisDevice(sysex)) return SYSEX_MISSING_ANSWER;
    if (Check_invalid_request(sysex[6], index, group) != 0) return SYSEX_INVALID_REQUEST;
    // On an index or group mismatch the length is 255, which fails every later length test:
    // acknowledges need 0, LCD data needs 32, MIDI data refuses bit 7, and common lengths are at
    // most 64.
    length = Check_Valid_Sysex_Header(sysex, index, group);
    return 0;
}

uint8_t CheckAcknowledge(const uint8_t* sysex, uint8_t length)
{
    if (length != 0 || sysex[kPayload] != SYSEX_END) return SYSEX_MISSING_ANSWER;
    // The ack flag set means the device accepted the write (0); it clear means refused (252).
    return (sysex[6] & SYSEX_FLAG_ACK) ? 0 : SYSEX_BAD_ACK;
}

}  // namespace

uint8_t Check_invalid_request(uint8_t flags, uint8_t index, uint8_t group)
{
    switch (Kind(flags)) {
    case SYSEX_TYPE_FIRMWARE:
        return 0;
    case SYSEX_TYPE_COMMON_PARAM:
        // Ids 0-40 are valid both ways; 127 is valid only as a request, so writing id 127 gives
        // 254.
        if (index > 40 && !(index == COMMON_PARAM_IDENTITY && (flags & SYSEX_FLAG_REQUEST))) return SYSEX_INVALID_REQUEST;
        break;
    default:
        // Slots 0-66 are valid, and transport slots only in group 0: slot 3 in group 1 gives 254.
        if (index >= NB_CONTROLS || (index < NB_TRANSPORT && group != 0)) return SYSEX_INVALID_REQUEST;
        break;
    }
    // Groups 21 and up are refused for every kind except firmware.
    return group >= NB_GROUPS ? SYSEX_INVALID_REQUEST : 0;
}

uint8_t Check_Valid_Sysex_Header(const uint8_t* sysex, uint8_t index, uint8_t group)
{
    if (!FromThisDevice(sysex) || sysex[8] != index || sysex[9] != group) return SYSEX_MISSING_ANSWER;
    // Returns the length byte as received, unchecked.
    return sysex[7];
}

uint8_t Nibbles_To_Single_Byte(uint8_t* dest, const uint8_t* nibbles)
{
    if (nibbles[0] > 15 || nibbles[1] > 15) return SYSEX_MISSING_ANSWER;
    *dest = uint8_t((nibbles[0] << 4) | nibbles[1]);
    // The sum is at most 30, so it never collides with 255.
    return uint8_t((nibbles[0] + nibbles[1]) & 0x7F);
}

uint8_t Single_Byte_To_Nibbles(uint8_t value, uint8_t* nibbles)
{
    nibbles[0] = value >> 4;
    nibbles[1] = value & 0x0F;
    return uint8_t((nibbles[0] + nibbles[1]) & 0x7F);
}

uint8_t* Fill_Sysex_Header(uint8_t* sysex, uint8_t flags, uint8_t length, uint8_t index, uint8_t group)
{
    std::memcpy(sysex, kSysexFrame, SYSEX_FRAME_LEN);
    sysex[6] = flags;
    sysex[7] = length;
    sysex[8] = index;
    sysex[9] = group;
    return sysex;
}

uint8_t Get_Common_Param_Data_Lenght(uint8_t id)
{
    switch (id) {
    case COMMON_PARAM_TEMPO: return 2;
    case COMMON_PARAM_USER_CURVE_1_LOW:
    case COMMON_PARAM_USER_CURVE_1_HIGH:
    case COMMON_PARAM_USER_CURVE_2_LOW:
    case COMMON_PARAM_USER_CURVE_2_HIGH: return 64;
    case COMMON_PARAM_GROUP_NAME: return 2 * GROUP_NAME_LEN;
    case COMMON_PARAM_IDENTITY: return IDENTITY_LEN;
    default: return 1;
    }
}

uint8_t Vt7q_Lcd_Assign_To_Sysex(uint8_t mode, const uint8_t* text, uint8_t* sysex, uint8_t slot, uint8_t group)
{
    // The target is checked before the clear, so a refused target leaves the caller's buffer
    // untouched.
    if (!AssignTargetValid(slot, group)) return SYSEX_INVALID_REQUEST;
    std::memset(sysex, 0, SYSEX_BUF_LEN);
    if (mode == SYSEX_MODE_REQUEST) return BuildRequest(sysex, AssignFlags(SYSEX_TYPE_LCD_ASSIGN, mode), 0, slot, group);

    uint8_t chars[kLcdChars];
    unsigned n = 0;
    for (; n < kLcdChars && text[n] != 0; ++n) chars[n] = text[n];
    // The text stops at its first zero and is padded with spaces to 16: "ABC" becomes "ABC" and 13
    // spaces.
    for (; n < kLcdChars; ++n) chars[n] = ' ';
    for (uint8_t c : chars)
        if (!Printable(c)) return SYSEX_INVALID_REQUEST;

    Fill_Sysex_Header(sysex, AssignFlags(SYSEX_TYPE_LCD_ASSIGN, mode), 2 * kLcdChars, slot, group);
    const unsigned end = kPayload + 2 * kLcdChars;
    sysex[end] = PutNibbles(chars, kLcdChars, sysex + kPayload, 0);
    sysex[end + 1] = SYSEX_END;
    // The length byte is 32, the checksum sits at byte 42 and the end at 43, so 44 is returned.
    return uint8_t(end + 2);
}

uint8_t Vt7q_Midi_Assign_To_Sysex(uint8_t mode, const All_Params* params, uint8_t* sysex, uint8_t slot, uint8_t group)
{
    if (!AssignTargetValid(slot, group)) return SYSEX_INVALID_REQUEST;
    std::memset(sysex, 0, SYSEX_BUF_LEN);
    if (mode == SYSEX_MODE_REQUEST) return BuildRequest(sysex, AssignFlags(SYSEX_TYPE_MIDI_ASSIGN, mode), 0, slot, group);

    // A warning code lets the record through without the length test: bound it here.
    const unsigned n = params->midi_string_length;
    if (CheckMidiStruct(params, slot) > kLastSendableCode || n > MIDI_STRING_MAX) return SYSEX_INVALID_REQUEST;

    // The length byte is 2 * (11 + n): for n = 21 it is 64, the checksum sits at 74 and the end at
    // 75, and 76 is returned, within the 128-byte buffer.
    Fill_Sysex_Header(sysex, AssignFlags(SYSEX_TYPE_MIDI_ASSIGN, mode), uint8_t(2 * (kRecordHead + n)), slot, group);
    uint8_t sum = PutNibbles(params->bytes(), kRecordHead, sysex + kPayload, 0);
    // The checksum continues across the record head and the string.
    sum = PutNibbles(params->midi_string, n, sysex + kPayload + 2 * kRecordHead, sum);
    const unsigned end = kPayload + 2 * (kRecordHead + n);
    sysex[end] = sum;
    sysex[end + 1] = SYSEX_END;
    return uint8_t(end + 2);
}

uint8_t Vt7q_Common_Param_To_Sysex(uint8_t mode, uint8_t id, uint8_t* data, uint8_t* sysex, uint8_t group)
{
    const uint8_t length = Get_Common_Param_Data_Lenght(id);
    std::memset(sysex, 0, SYSEX_BUF_LEN);
    if (mode == SYSEX_MODE_REQUEST) {
        if (Check_invalid_request(SYSEX_TYPE_COMMON_PARAM | SYSEX_FLAG_REQUEST, id, group) != 0) return SYSEX_INVALID_REQUEST;
        // The type bits are 0 (common parameter), so the flags are 0x30; the length byte announces
        // the expected data length although no payload follows.
        return BuildRequest(sysex, SYSEX_FLAG_REQUEST | SYSEX_FLAG_ACK, length, id, group);
    }
    if (Check_invalid_request(SYSEX_TYPE_COMMON_PARAM, id, group) != 0) return SYSEX_INVALID_REQUEST;

    uint8_t* payload = sysex + kPayload;
    if (id == COMMON_PARAM_TEMPO) {
        // The tempo byte goes out as two nibbles; common parameter messages carry no checksum
        // byte.
        Single_Byte_To_Nibbles(data[0], payload);
    } else if (id == COMMON_PARAM_GROUP_NAME) {
        unsigned n = 0;
        while (n < kGroupNameChars && data[n] != 0) ++n;
        // The caller's name is padded in place before the printable test, so it stays padded even
        // when refused.
        for (; n < kGroupNameChars; ++n) data[n] = ' ';
        data[kGroupNameChars] = 0;
        for (unsigned i = 0; i < kGroupNameChars; ++i)
            if (!Printable(data[i])) return SYSEX_INVALID_REQUEST;
        PutNibbles(data, kGroupNameChars, payload, 0);
    } else {
        for (unsigned i = 0; i < length; ++i) {
            // Other ids go out raw, so every byte must be a SysEx data byte below 0x80.
            if (data[i] & 0x80) return SYSEX_INVALID_REQUEST;
            payload[i] = data[i];
        }
    }
    Fill_Sysex_Header(sysex, SYSEX_TYPE_COMMON_PARAM, length, id, group);
    payload[length] = SYSEX_END;
    // The message is 10 + length + 1 bytes: 13 for tempo, 39 for a group name, 75 for 64 bytes.
    return uint8_t(kPayload + length + 1);
}

uint8_t Vt7q_Sysex_To_Lcd_Assign(uint8_t reply_kind, uint8_t* text, const uint8_t* sysex, uint8_t slot, uint8_t group)
{
    uint8_t length = 0;
    const uint8_t header = CheckReplyHeader(sysex, SYSEX_TYPE_LCD_ASSIGN, slot, group, length);
    if (header != 0) return header;
    // An acknowledge carries no payload; only the flags decide the result.
    if (reply_kind == SYSEX_REPLY_LCD_ACK) return CheckAcknowledge(sysex, length);

    if (length != 2 * kLcdChars) return SYSEX_MISSING_ANSWER;
    // Decoding into a local buffer changes text only on full success; 16 characters plus a closing
    // zero.
    uint8_t decoded[kLcdChars + 1];
    uint8_t sum = 0;
    if (!GetNibbles(sysex + kPayload, kLcdChars, decoded, sum)) return SYSEX_MISSING_ANSWER;
    decoded[kLcdChars] = 0;
    const unsigned end = kPayload + 2 * kLcdChars;
    // The checksum byte must equal the 7-bit sum of the 32 nibbles.
    if (sysex[end] != sum || sysex[end + 1] != SYSEX_END) return SYSEX_MISSING_ANSWER;
    std::memcpy(text, decoded, sizeof decoded);
    return uint8_t(end + 2);
}

uint8_t Vt7q_Sysex_To_Midi_Assign(uint8_t reply_kind, All_Params* params, const uint8_t* sysex, uint8_t slot, uint8_t group)
{
    uint8_t length = 0;
    const uint8_t header = CheckReplyHeader(sysex, SYSEX_TYPE_MIDI_ASSIGN, slot, group, length);
    if (header != 0) return header;
    if (reply_kind == SYSEX_REPLY_MIDI_ACK) return CheckAcknowledge(sysex, length);

    // A length byte with bit 7 set is no SysEx data byte (and would not stay below 240).
    if (length == 0 || (length & 0x80)) return SYSEX_MISSING_ANSWER;
    // Starting from the caller's record means string bytes beyond n keep their old values.
    All_Params decoded = *params;
    uint8_t sum = 0;
    if (!GetNibbles(sysex + kPayload, kRecordHead, decoded.bytes(), sum)) return SYSEX_MISSING_ANSWER;
    const unsigned n = decoded.midi_string_length;
    // A string longer than 21 bytes is refused before any of it is read.
    if (n > MIDI_STRING_MAX) return SYSEX_MISSING_ANSWER;
    if (!GetNibbles(sysex + kPayload + 2 * kRecordHead, n, decoded.midi_string, sum)) return SYSEX_MISSING_ANSWER;
    const unsigned end = kPayload + 2 * (kRecordHead + n);
    // The checksum position follows from the decoded string length, not from the header's length
    // byte.
    if (sysex[end] != sum || sysex[end + 1] != SYSEX_END) return SYSEX_MISSING_ANSWER;
    *params = decoded;
    // For n = 4 the length byte is 30 and 42 is returned, matching the end at byte 41.
    return uint8_t(length + 12);
}

uint8_t Vt7q_Sysex_To_Common_Param(uint8_t id, uint8_t* data, const uint8_t* sysex, uint8_t group)
{
    uint8_t length = 0;
    const uint8_t header = CheckReplyHeader(sysex, SYSEX_TYPE_COMMON_PARAM, id, group, length);
    if (header != 0) return header;
    const uint8_t expected = Get_Common_Param_Data_Lenght(id);
    // Common replies carry no checksum, so the end byte follows the payload directly.
    if (length != expected || sysex[kPayload + expected] != SYSEX_END) return SYSEX_MISSING_ANSWER;

    // 64 bytes is the longest payload this path expects.
    uint8_t decoded[64];
    unsigned count = expected;
    uint8_t sum = 0;
    if (id == COMMON_PARAM_TEMPO || id == COMMON_PARAM_GROUP_NAME) {
        // Tempo comes back as 2 nibbles to 1 byte; a group name as 28 nibbles to 14 bytes, then a
        // zero to make 15.
        count = expected / 2;
        if (!GetNibbles(sysex + kPayload, count, decoded, sum)) return SYSEX_MISSING_ANSWER;
        if (id == COMMON_PARAM_GROUP_NAME) decoded[count++] = 0;
    } else {
        // Identity (11), curve (64) and one-byte values are copied raw.
        std::memcpy(decoded, sysex + kPayload, count);
    }
    std::memcpy(data, decoded, count);
    // Returns length + 12: 14 for tempo, 40 for a group name, 76 for a curve, 23 for identity.
    return uint8_t(length + 12);
}
