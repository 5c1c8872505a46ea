// The messages of the check codes and the tempo text check, without a display.
#include <gtest/gtest.h>

#include <string>

#include "cross_functions.h"
#include "param_messages.h"

namespace {

// Converts to UTF-8 so that EXPECT_EQ compares plain std::string values and a failure prints
// readable text instead of a wxString.
std::string Utf8(const wxString& s) { return std::string(s.utf8_str()); }

struct TextCase {
    int code;
    // Only codes 9 to 12 show this length, as the upper bound "(0-7)"; every other text is fixed.
    const char* text;  // for a string length of 7
};

// Every text as the device's users know it, misspellings included.
const TextCase kTexts[] = {
    {0, "Parameter successfuly checked"},
    {1, "Unknown error"},
    {2, "Warning : Parameter is not defined"},
    {3, "Warning : Long MIDI string (Lenght > 10)\nA MIDI delay should be inserted"},
    {4, "Unknown error"},
    {5, "Control Min value is out of range (0-127)"},
    {6, "Control Max value is out of range (0-127)"},
    {7, "Control Min value is higher than control Max value"},
    {8, "MIDI string lenght is out of range (1-21)"},
    {9, "MIDI channel position is out of range (0-7)"},
    {10, "Control Value 1 position is out of range (0-7)"},
    {11, "Control Value 2 position is out of range (0-7)"},
    {12, "Checksum position is out of range (0-7)"},
    {13, "MIDI string must start with a MIDI status"},
    {14, "Invalid byte found in MIDI string (FE or FF)"},
    {15, "At least one MIDI output must be selected"},
    {16, "Control chained on itself"},
    {17, "Control chained on out of range control"},
    {18, "Duplicate position found (MIDI channel/Control value 1/Control value 2)"},
    {19, "Uncomplete MIDI string (A digit is probably missing)"},
    {20, "Control value has to be sent as 2 nibbles:\nControl value position 1 (MSB) must not be 0\n"
         "Control value position 2 (LSB) must not be 0"},
    {21, "LCD string contains un-allowed (non ascii) caracter(s)"},
    {22, "Unknown error"},
    {23, "LCD string must be 16 car. lenght"},
    {24, "Tempo value is out of range\n30 < Tempo < 255 BPMs"},
    {25, "Tempo value is out of range\n30 < Tempo < 255 BPMs"},
    {26, "Mackie/Logic fader feedback requires hook mode enabled"},
    {27, "Mackie/Logic fader feedback requires all faders configured in hook mode"},
    {28, "Unknown error"},
    {100, "Unknown error"},
    {255, "Unknown error"},
};

// The code is cast to uint8_t as ParamCodeText takes it, so 100 and 255 go through the same path
// as the gaps 1, 4, 22 and 28, which all give "Unknown error".
TEST(ParamCodeText, EveryCodeWithItsFill)
{
    for (const TextCase& c : kTexts)
        EXPECT_EQ(Utf8(ParamCodeText(uint8_t(c.code), 7)), c.text) << "code " << c.code;
}

// The length fills only the four position codes. Code 9 with 21 gives "(0-21)" and code 12 with 0
// gives "(0-0)". Code 3 keeps its fixed "> 10" and code 8 keeps "(1-21)" even with length 3.
TEST(ParamCodeText, OnlyThePositionCodesTakeTheStringLength)
{
    EXPECT_EQ(Utf8(ParamCodeText(9, 21)), "MIDI channel position is out of range (0-21)");
    EXPECT_EQ(Utf8(ParamCodeText(12, 0)), "Checksum position is out of range (0-0)");
    EXPECT_EQ(Utf8(ParamCodeText(3, 21)), "Warning : Long MIDI string (Lenght > 10)\nA MIDI delay should be inserted");
    EXPECT_EQ(Utf8(ParamCodeText(8, 3)), "MIDI string lenght is out of range (1-21)");
}

// The fixture writes lengths into the global records that ParamErrorMessage reads. It saves two of
// them first so later tests see them unchanged.
class ParamErrorMessageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_t = mytransport[2];
        saved_c = mycontrol[7][43];
        mytransport[2].midi_string_length = 4;
        mycontrol[7][43].midi_string_length = 13;
        // Length 2 differs from the 13 of group 7, so a lookup that ignored the group would give
        // "(0-2)" and fail the group-7 case.
        mycontrol[0][43].midi_string_length = 2;  // another group's record of the same slot
    }
    void TearDown() override
    {
        mytransport[2] = saved_t;
        mycontrol[7][43] = saved_c;
        mycontrol[0][43].midi_string_length = 0;
    }
    All_Params saved_t{}, saved_c{};
};

TEST_F(ParamErrorMessageTest, HeaderAndRecordLength)
{
    const struct {
        const char* quirk;
        int code, group, slot;
        const char* text;
    } cases[] = {
        {"header line before the text", 27, 7, 43,
         "Group 7 - Control 43\nMackie/Logic fader feedback requires all faders configured in hook mode"},
        {"length from the record of group and slot", 9, 7, 43,
         "Group 7 - Control 43\nMIDI channel position is out of range (0-13)"},
        {"transport length from the transport record, whatever the group", 11, 7, 2,
         "Group 7 - Control 2\nControl Value 2 position is out of range (0-4)"},
        {"a silent code still has its header", 0, 3, 8, "Group 3 - Control 8\nParameter successfuly checked"},
        {"unknown code with header", 22, 0, 5, "Group 0 - Control 5\nUnknown error"},
        {"tempo low has no header", 24, 7, 43, "Tempo value is out of range\n30 < Tempo < 255 BPMs"},
        {"tempo high has no header", 25, 7, 43, "Tempo value is out of range\n30 < Tempo < 255 BPMs"},
        {"analog hook has no header", 26, 7, 43, "Mackie/Logic fader feedback requires hook mode enabled"},
        {"slot outside the group gives length 0, no crash", 10, 0, 67,
         "Group 0 - Control 67\nControl Value 1 position is out of range (0-0)"},
    };
    // Each message is "Group g - Control s\n" plus the code's text, filled from the record of that
    // group and slot. Code 9 at 7/43 reads length 13 and shows "(0-13)". Slot 2 is a transport
    // slot, so it reads mytransport[2] (length 4) and not mycontrol[7][2]. Slot 67 lies past the
    // group and gives length 0.
    for (const auto& c : cases)
        EXPECT_EQ(Utf8(ParamErrorMessage(uint8_t(c.code), c.group, c.slot)), c.text) << c.quirk;
}

// All 256 byte values are covered. Codes 0, 2 and 3 select no control but keep the header. Codes
// 24 to 26 select nothing and drop the header.
TEST(ParamCodeSelectsControl, AllButTheSilentAndGlobalCodes)
{
    for (int code = 0; code < 256; ++code) {
        const bool silent = code == 0 || code == 2 || code == 3;
        const bool global = code >= 24 && code <= 26;
        EXPECT_EQ(ParamCodeSelectsControl(uint8_t(code)), !silent && !global) << "code " << code;
        EXPECT_EQ(ParamCodeHasHeader(uint8_t(code)), !global) << "code " << code;
    }
}

TEST(CheckTempoText, BoundsAndBoundedParse)
{
    const struct {
        const char* quirk;
        const char* text;
        uint8_t code;
        const char* corrected;  // "" when the text is left alone
    } cases[] = {
        {"lowest tempo passes", "30", 0, ""},
        {"leading zeros count as digits", "030", 0, ""},
        {"highest tempo passes", "255", 0, ""},
        {"one below the range", "29", PARAM_TEMPO_TOO_LOW, "030"},
        {"one above the range", "256", PARAM_TEMPO_TOO_HIGH, "255"},
        {"far above", "300", PARAM_TEMPO_TOO_HIGH, "255"},
        {"well below", "12", PARAM_TEMPO_TOO_LOW, "030"},
        {"empty reads 0", "", PARAM_TEMPO_TOO_LOW, "030"},
        {"letters read 0", "abc", PARAM_TEMPO_TOO_LOW, "030"},
        {"digits then a letter read 0", "130x", PARAM_TEMPO_TOO_LOW, "030"},
        {"a sign is not a digit", "-130", PARAM_TEMPO_TOO_LOW, "030"},
        {"a space is not a digit", " 130", PARAM_TEMPO_TOO_LOW, "030"},
        {"256 plus 2^32 wraps to 256 in 32 bits: still too high", "4294967552", PARAM_TEMPO_TOO_HIGH, "255"},
        {"2^32 + 100 wraps into the range in 32 bits: still too high", "4294967396", PARAM_TEMPO_TOO_HIGH, "255"},
        {"2^64 + 130 wraps into the range in 64 bits: still too high", "18446744073709551746",
         PARAM_TEMPO_TOO_HIGH, "255"},
        {"a long run of digits", "99999999999999999999999999999999999999999", PARAM_TEMPO_TOO_HIGH, "255"},
    };
    // The output starts as "untouched" so the test can tell a written correction from one left
    // alone. A passing tempo must not touch it.
    for (const auto& c : cases) {
        wxString corrected = "untouched";
        EXPECT_EQ(CheckTempoText(c.text, &corrected), c.code) << c.quirk;
        // An empty `corrected` in the table means the text must still read "untouched".
        EXPECT_EQ(Utf8(corrected), *c.corrected ? c.corrected : "untouched") << c.quirk;
    }
}

// Any non-digit, even after digits as in "12a", reads 0. Values too large for 32 or 64 bits stay
// above 255 instead of wrapping back into the tempo range.
TEST(TempoTextValue, DigitsOnlyAndSaturating)
{
    EXPECT_EQ(TempoTextValue("130"), 130u);
    EXPECT_EQ(TempoTextValue("0"), 0u);
    EXPECT_EQ(TempoTextValue("12a"), 0u);
    EXPECT_GT(TempoTextValue("4294967396"), 255u);
    EXPECT_GT(TempoTextValue("18446744073709551746"), 255u);
}

}  // namespace
