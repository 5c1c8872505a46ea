// The record checks: the order of the tests and the LCD name characters.
#include <gtest/gtest.h>

#include "codec_support.h"

using namespace codec_test;

namespace {

// Knob 0 on Control Change 7, channel 1: a valid record.
const char* kCc7 = "07 9C 00 03 01 03 00 00 7F 00 00 B0 07 00";

// The slot is the record's own slot number, compared with the chain byte; the code is the first
// failing check's result.
struct CheckCase {
    const char* quirk;
    const char* record;
    uint8_t slot;
    uint8_t code;
};

TEST(CheckMidiStruct, FirstFailingTestGivesTheCode)
{
    // The cases also fix the order of the checks. Undefined comes first, then nibble positions,
    // then a long string without the delay bit (ctrl_options 9C compared with 9D), then min before
    // max, length, duplicates, positions, string bytes, output and chaining. The chain byte is
    // taken without its top bit, so 0x88 is slot 8. 0x43 (67) is the last slot accepted, and a
    // record chained to its own slot fails as chained-on-itself even at 68.
    const CheckCase cases[] = {
        {"worked example is valid", kCc7, 8, PARAM_CHECK_OK},
        {"all zero but chain byte is undefined", "00 00 00 00 00 00 00 00 00 00 05", 8, PARAM_NOT_DEFINED},
        {"undefined ignores a garbage string", "00 00 00 00 00 00 00 00 00 00 00 FF FF", 8, PARAM_NOT_DEFINED},
        {"nibble with value 2 at 0, empty string", "00 00 10 00 00 02 00", 8, PARAM_NIBBLE_POSITIONS},
        {"nibble with value 1 at 0", "07 9C 10 03 01 00 03 00 7F 00 00 B0 07 00", 8, PARAM_NIBBLE_POSITIONS},
        {"nibble with both positions set", "07 9C 10 03 01 02 03 00 7F 00 00 B0 07 00", 8, PARAM_CHECK_OK},
        {"long string without delay comes before the range tests",
         "07 9C 00 0B 00 00 00 C8 7F 00 00 F0 01 02 03 04 05 06 07 08 09 F7", 8, PARAM_LONG_MIDI_STRING},
        {"long string without delay hides a bad string", "07 1C 00 0B 00 00 00 00 7F 00 00 7F FE", 8,
         PARAM_LONG_MIDI_STRING},
        {"long string with 30 ms delay passes",
         "07 9D 00 0B 00 00 00 00 7F 00 00 F0 01 02 03 04 05 06 07 08 09 F7", 8, PARAM_CHECK_OK},
        {"min above 127", "07 9C 00 03 01 03 00 80 7F 00 00 B0 07 00", 8, PARAM_MIN_OUT_OF_RANGE},
        {"min tested before max", "07 9C 00 03 01 03 00 80 80 00 00 B0 07 00", 8, PARAM_MIN_OUT_OF_RANGE},
        {"max above 127", "07 9C 00 03 01 03 00 00 80 00 00 B0 07 00", 8, PARAM_MAX_OUT_OF_RANGE},
        {"min above max", "07 9C 00 03 01 03 00 0A 05 00 00 B0 07 00", 8, PARAM_MIN_ABOVE_MAX},
        {"min equal to max", "07 9C 00 03 01 03 00 05 05 00 00 B0 07 00", 8, PARAM_CHECK_OK},
        {"length 22 with delay", "07 9D 00 16 01 03 00 00 7F 00 00 B0 07 00", 8, PARAM_BAD_STRING_LENGTH},
        {"length 0 of a defined record", "07 9C 00 00 00 00 00 00 7F 00 00 B0", 8, PARAM_BAD_STRING_LENGTH},
        {"channel and value 1 both 0 is no duplicate", "07 9C 00 03 00 00 03 00 7F 00 00 B0 07 00", 8,
         PARAM_CHECK_OK},
        {"channel equals value 1", "07 9C 00 03 02 02 00 00 7F 00 00 B0 07 00", 8, PARAM_DUPLICATE_POSITION},
        {"channel equals value 2", "07 9C 00 03 01 03 01 00 7F 00 00 B0 07 00", 8, PARAM_DUPLICATE_POSITION},
        {"value 1 equals value 2", "07 9C 00 03 00 03 03 00 7F 00 00 B0 07 00", 8, PARAM_DUPLICATE_POSITION},
        {"duplicate before beyond the string", "07 9C 00 03 05 05 00 00 7F 00 00 B0 07 00", 8,
         PARAM_DUPLICATE_POSITION},
        {"channel 4 in a 3-byte string", "07 9C 00 03 04 03 00 00 7F 00 00 B0 07 00", 8,
         PARAM_BAD_CHANNEL_POSITION},
        {"channel tested before value 1", "07 9C 00 03 04 05 00 00 7F 00 00 B0 07 00", 8,
         PARAM_BAD_CHANNEL_POSITION},
        {"value 1 beyond", "07 9C 00 03 01 04 00 00 7F 00 00 B0 07 00", 8, PARAM_BAD_VALUE1_POSITION},
        {"value 2 beyond", "07 9C 00 03 01 03 04 00 7F 00 00 B0 07 00", 8, PARAM_BAD_VALUE2_POSITION},
        {"checksum position beyond", "07 9C 00 03 01 03 00 00 7F 04 00 B0 07 00", 8, PARAM_BAD_CHECKSUM_POSITION},
        {"checksum position at the end", "07 9C 00 03 01 03 00 00 7F 03 00 B0 07 00", 8, PARAM_CHECK_OK},
        {"string starting 7F", "07 9C 00 03 01 03 00 00 7F 00 00 7F 07 00", 8, PARAM_NO_STATUS_BYTE},
        {"string containing FE", "07 9C 00 03 01 03 00 00 7F 00 00 B0 FE 00", 8, PARAM_INVALID_BYTE},
        {"string ending FF", "07 9C 00 03 01 03 00 00 7F 00 00 B0 07 FF", 8, PARAM_INVALID_BYTE},
        {"FD is allowed", "07 9C 00 03 01 03 00 00 7F 00 00 B0 FD 00", 8, PARAM_CHECK_OK},
        {"FE past the length is not seen", "07 9C 00 03 01 03 00 00 7F 00 00 B0 07 00 FE", 8, PARAM_CHECK_OK},
        {"USB only is no output", "07 10 00 03 01 03 00 00 7F 00 00 B0 07 00", 8, PARAM_NO_OUTPUT},
        {"MIDI Out 2 alone", "07 04 00 03 01 03 00 00 7F 00 00 B0 07 00", 8, PARAM_CHECK_OK},
        {"MIDI Out 1 alone", "07 08 00 03 01 03 00 00 7F 00 00 B0 07 00", 8, PARAM_CHECK_OK},
        {"slot 8 chained to 8", "07 9C 00 03 01 03 00 00 7F 00 08 B0 07 00", 8, PARAM_CHAINED_ON_ITSELF},
        {"crossfade bit is not part of the slot", "07 9C 00 03 01 03 00 00 7F 00 88 B0 07 00", 8,
         PARAM_CHAINED_ON_ITSELF},
        {"slot 0 chained to 0 passes", "07 9C 00 03 01 03 00 00 7F 00 00 B0 07 00", 0, PARAM_CHECK_OK},
        {"chained to 67 passes", "07 9C 00 03 01 03 00 00 7F 00 43 B0 07 00", 8, PARAM_CHECK_OK},
        {"chained to 68", "07 9C 00 03 01 03 00 00 7F 00 44 B0 07 00", 8, PARAM_CHAINED_OUT_OF_RANGE},
        {"chained to itself before out of range", "07 9C 00 03 01 03 00 00 7F 00 44 B0 07 00", 68,
         PARAM_CHAINED_ON_ITSELF},
    };
    // The record is const and also copied, so the memcmp proves the check only reads it.
    for (const CheckCase& c : cases) {
        const All_Params p = Record(c.record);
        const All_Params before = p;
        // On failure the first 32 record bytes are printed in hex beside the quirk.
        EXPECT_EQ(CheckMidiStruct(&p, c.slot), c.code) << c.quirk << ": " << Hex(p.bytes(), 32);
        EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0) << c.quirk << ": the record is only read";
    }
}

// Test 1 looks at bytes 0 to 9: any one of them set makes the record defined,
// and the later tests then give their own codes.
TEST(CheckMidiStruct, EachOfTheFirstTenBytesMakesARecordDefined)
{
    // Each case sets one byte and leaves the rest zero, so the code returned shows which later
    // check the byte reaches. With only min_value set, min is 1 and max is 0, hence min above max.
    // With only the length set to 1, the single string byte is 00, hence no status byte.
    const CheckCase cases[] = {
        {"std_mode alone", "07", 8, PARAM_BAD_STRING_LENGTH},
        {"ctrl_options alone", "00 08", 8, PARAM_BAD_STRING_LENGTH},
        {"curve_options alone", "00 00 01", 8, PARAM_BAD_STRING_LENGTH},
        {"string length alone: the string has no status byte", "00 00 00 01", 8, PARAM_NO_STATUS_BYTE},
        {"channel position alone", "00 00 00 00 01", 8, PARAM_BAD_STRING_LENGTH},
        {"value 1 position alone", "00 00 00 00 00 01", 8, PARAM_BAD_STRING_LENGTH},
        {"value 2 position alone", "00 00 00 00 00 00 01", 8, PARAM_BAD_STRING_LENGTH},
        {"min_value alone is above max_value", "00 00 00 00 00 00 00 01", 8, PARAM_MIN_ABOVE_MAX},
        {"max_value alone", "00 00 00 00 00 00 00 00 01", 8, PARAM_BAD_STRING_LENGTH},
        {"checksum_first_byte alone", "00 00 00 00 00 00 00 00 00 01", 8, PARAM_BAD_STRING_LENGTH},
        {"chain_options alone is still undefined", "00 00 00 00 00 00 00 00 00 00 09", 8, PARAM_NOT_DEFINED},
    };
    for (const CheckCase& c : cases) {
        const All_Params p = Record(c.record);
        EXPECT_EQ(CheckMidiStruct(&p, c.slot), c.code) << c.quirk << ": " << Hex(p.bytes(), 32);
    }
}

TEST(CheckMidiStruct, TwentyOneByteStringIsWalkedWhole)
{
    // The delay bit (9D) allows a long string, and the length is 0x15, that is 21.
    All_Params p = Record("07 9D 00 15 01 03 00 00 7F 00 00");
    // F0 is the status byte and every other byte is 01, so all 21 are valid before the last one is
    // spoiled.
    for (int i = 0; i < MIDI_STRING_MAX; ++i) p.midi_string[i] = i == 0 ? 0xF0 : 0x01;
    EXPECT_EQ(CheckMidiStruct(&p, 8), PARAM_CHECK_OK);
    // Only the final byte changes, so the failure proves the check reaches the last of the 21
    // bytes.
    p.midi_string[MIDI_STRING_MAX - 1] = 0xFE;
    EXPECT_EQ(CheckMidiStruct(&p, 8), PARAM_INVALID_BYTE) << "the last of 21 bytes is tested";
}

TEST(CheckLcdString, PrintableAsciiInTheFirstSixteen)
{
    // By these cases a good name gives 1, not PARAM_CHECK_OK.
    struct Case { const char* quirk; const char* text; uint8_t code; };
    // Only the first 16 characters are checked, and space (0x20) and tilde (0x7E) are the accepted
    // limits. A bad character at the 16th position fails, while one at the 17th is never looked
    // at.
    const Case cases[] = {
        {"empty name", "", 1},
        {"plain name", "Volume", 1},
        {"space and tilde are the bounds", " ~ ~ ~ ~", 1},
        {"tab", "Vol\tume", PARAM_BAD_LCD_STRING},
        {"DEL 7F", "Vol\x7Fume", PARAM_BAD_LCD_STRING},
        {"high byte", "Vol\xE9", PARAM_BAD_LCD_STRING},
        {"bad 16th character", "abcdefghijklmno\x01", PARAM_BAD_LCD_STRING},
        {"bad 17th character is not seen", "abcdefghijklmnop\x01", 1},
    };
    // The check takes raw bytes, so the literal is reinterpreted as uint8_t.
    for (const Case& c : cases)
        EXPECT_EQ(CheckLcdString(reinterpret_cast<const uint8_t*>(c.text)), c.code) << c.quirk;
}

}  // namespace
