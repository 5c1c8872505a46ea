// Firmware messages and the firmware text file.
#include "cross_functions.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const uint8_t kStartCount = 127;  // the count a type 0 message must carry
// A short message ends with SYSEX_END at index 8, so its length is 9; the zero written at index 9
// lies outside that length.
const unsigned kShortMessage = 9;
// Indices 8 to 10 hold the three address bytes, so the words start at 11.
const unsigned kBlockData = 11;   // first data byte of a block message
// The address goes out as 2 + 7 + 7 bits, so 16 bits is the most it can carry.
const uint32_t kMaxAddress = 0xFFFF;
// The file's block check is the sum of the words kept to 14 bits.
const uint32_t kCheckMask = 0x3FFF;

// The device's pattern, and two bytes that fit inside SysEx.
bool WordSendable(uint32_t word)
{
    // The 0x7F7F test requires both bytes to have their top bit clear, so 0x7F00 can pass but
    // 0x0080 never can.
    return (word & FIRMWARE_WORD_PATTERN) == FIRMWARE_WORD_PATTERN && (word & ~uint32_t(0x7F7F)) == 0;
}

// Writes a header with zero offsets, then SYSEX_END, and returns its length.
uint8_t ShortMessage(uint8_t* sysex, uint8_t flags, uint8_t length)
{
    Fill_Sysex_Header(sysex, flags, length, 0, 0);
    sysex[8] = SYSEX_END;
    sysex[9] = 0;
    return kShortMessage;
}

// Returns -1 for anything else, which ends ReadHex's digit loop.
int HexDigit(int c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// White space, then one to max_digits hexadecimal digits.
bool ReadHex(FILE* f, unsigned max_digits, uint32_t& value)
{
    int c = std::fgetc(f);
    while (IsSpace(c)) c = std::fgetc(f);
    value = 0;
    unsigned digits = 0;
    while (HexDigit(c) >= 0) {
        value = value * 16 + uint32_t(HexDigit(c));
        // Stops at the limit without reading further, so digits that run together split into
        // fields: "1A2B" read with a limit of 2 gives 0x1A, then 0x2B.
        if (++digits == max_digits) return true;
        c = std::fgetc(f);
    }
    // Puts back the character that ended the number so that ReadSeparator sees it; EOF is not
    // pushed back.
    if (c != EOF) std::ungetc(c, f);
    // A field with no digit at all, such as ";" at once, fails.
    return digits > 0;
}

// Skips no white space, so "12 ;" fails: the ";" must follow the last digit directly.
bool ReadSeparator(FILE* f) { return std::fgetc(f) == ';'; }

// A block's words, then its 14-bit check and ";".
bool ReadBlock(FILE* f, std::vector<uint32_t>& words)
{
    // Example: 0x3F7F + 0x0101 = 0x4080, kept to 14 bits it is 0x0080.
    uint32_t sum = 0;
    for (uint32_t& word : words) {
        // Each word is read straight into its slot, and any word the device could not take rejects
        // the whole file.
        if (!ReadHex(f, 4, word) || !WordSendable(word)) return false;
        sum = (sum + word) & kCheckMask;
    }
    uint32_t check = 0;
    return ReadHex(f, 4, check) && check == sum && ReadSeparator(f);
}

// Holds a parsed file, so the caller's buffers are written only after every check has passed.
struct BfwContent {
    uint8_t header[FIRMWARE_HEADER_LEN];
    std::vector<uint32_t> block1, block2;
};

// The expected layout is header bytes of two hex digits each, ";", the first count, ";", the
// second count, ";", then each block as its words, its check and ";".
bool ReadBfw(FILE* f, uint32_t capacity1, uint32_t capacity2, BfwContent& out)
{
    for (uint8_t& b : out.header) {
        uint32_t v = 0;
        if (!ReadHex(f, 2, v)) return false;
        b = uint8_t(v);
    }
    uint32_t count1 = 0, count2 = 0;
    if (!ReadSeparator(f) || !ReadHex(f, 4, count1) || !ReadSeparator(f) || !ReadHex(f, 4, count2) || !ReadSeparator(f))
        return false;
    // Rejects counts above the capacities before resizing, so the later copy stays within the
    // caller's arrays.
    if (count1 > capacity1 || count2 > capacity2) return false;
    out.block1.resize(count1);
    out.block2.resize(count2);
    return ReadBlock(f, out.block1) && ReadBlock(f, out.block2);
}

}  // namespace

// Types 0, 3 and 4 build short messages, and types 1 and 2 build a block of words with its address
// and checksum. The function returns the length, or SYSEX_INVALID_REQUEST.
uint8_t Vt7q_Firmware_To_Sysex(uint8_t type, uint32_t address, uint8_t count, const uint32_t* words, uint8_t* sysex)
{
    // Clearing the whole buffer leaves every byte the message does not set at zero.
    std::memset(sysex, 0, SYSEX_BUF_LEN);
    switch (type) {
    case 0:
        if (count != kStartCount) return SYSEX_INVALID_REQUEST;
        return ShortMessage(sysex, 0x1A, 0x7F);
    case 3:
    case 4:
        if (count != 0) return SYSEX_INVALID_REQUEST;
        return ShortMessage(sysex, type == 3 ? 0x36 : 0x16, 0);
    case 1:
    case 2:
        break;
    default:
        return SYSEX_INVALID_REQUEST;
    }
    // The length byte is 2 × count, for example 6 for 3 words.
    if (count < 1 || count > FIRMWARE_MAX_BLOCK_WORDS || address > kMaxAddress) return SYSEX_INVALID_REQUEST;
    Fill_Sysex_Header(sysex, type == 1 ? 0x1A : 0x3A, uint8_t(2 * count), 0, 0);
    // Example: address 0x1234 gives the bytes 0x00, 0x24, 0x34.
    sysex[8] = uint8_t((address >> 14) & 0x03);
    sysex[9] = uint8_t((address >> 7) & 0x7F);
    sysex[10] = uint8_t(address & 0x7F);
    uint8_t sum = 0;
    for (unsigned i = 0; i < count; ++i) {
        // A bad word stops the fill halfway, and only the return value marks the buffer as
        // invalid.
        if (!WordSendable(words[i])) return SYSEX_INVALID_REQUEST;
        const uint8_t high = uint8_t(words[i] >> 8), low = uint8_t(words[i] & 0xFF);
        sysex[kBlockData + 2 * i] = high;
        sysex[kBlockData + 2 * i + 1] = low;
        // The checksum is the sum of all data bytes, kept to 7 bits.
        sum = uint8_t((sum + high + low) & 0x7F);
    }
    sysex[kBlockData + 2 * count] = sum;
    sysex[kBlockData + 2 * count + 1] = SYSEX_END;
    // The total length is 11 + 2 × count + 2, for example 19 for 3 words.
    return uint8_t(kBlockData + 2 * count + 2);
}

uint8_t Vt7q_Sysex_To_Firmware(uint8_t mode, const uint8_t* sysex)
{
    // Only a device reply in mode 1 is accepted: the frame, then flags in byte 6, then SYSEX_END
    // at byte 7.
    if (std::memcmp(sysex, kSysexFrame, SYSEX_FRAME_LEN) != 0 || (sysex[6] & 0x03) != SYSEX_TYPE_FIRMWARE ||
        !(sysex[6] & SYSEX_FLAG_FROM_DEVICE) || mode != 1 || sysex[7] != SYSEX_END)
        return SYSEX_MISSING_ANSWER;
    return (sysex[6] & SYSEX_FLAG_ACK) ? 0 : SYSEX_BAD_ACK;
}

uint8_t Vt7q_BfwFile_To_Firmwares(const char* path, uint8_t* header, uint32_t* count1, uint32_t* count2,
                                  uint32_t* words1, uint32_t* words2, uint32_t capacity1, uint32_t capacity2)
{
    FILE* f = std::fopen(path, "r");
    if (!f) return SYSEX_FILE_ERROR;
    BfwContent content;
    const bool ok = ReadBfw(f, capacity1, capacity2, content);
    // The file is closed before the result is checked, so both the success and failure paths close
    // it.
    std::fclose(f);
    if (!ok) return SYSEX_FILE_ERROR;

    // On any failure none of the outputs is touched.
    std::memcpy(header, content.header, sizeof content.header);
    *count1 = uint32_t(content.block1.size());
    *count2 = uint32_t(content.block2.size());
    std::copy(content.block1.begin(), content.block1.end(), words1);
    std::copy(content.block2.begin(), content.block2.end(), words2);
    return 0;
}
