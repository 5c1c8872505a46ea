// The Vandoriel Pro text library read into the configuration set.
#include <gtest/gtest.h>

#include "hex.h"

#include <cstring>
#include <string>
#include <vector>

#include "cross_functions.h"
#include "vtpro_import.h"

namespace {

using vt7q_test::Hex;

const char* const kHeader = "[MANUF].Vandoriel.\n[MODEL].Pro.\n[COMMENTS].my setup.\n";

// A set where every record byte is 0xA5 and every name "old", so that what an import
// leaves alone shows.
void FillSentinelSet()
{
    for (int g = 0; g < NB_GROUPS; ++g)
        for (int s = 0; s < NB_CONTROLS; ++s) {
            std::memset(&mycontrol[g][s], 0xA5, sizeof(All_Params));
            mylcdstring[g][s] = "old";
        }
    for (int g = 0; g < NB_GROUPS; ++g) mygroupnames[g] = "kept?";
    std::memset(common_params, 0xEE, COMMON_PARAMS_LEN);
    std::memset(user_curve_1, 0x11, USER_CURVE_LEN);
    std::memset(user_curve_2, 0x22, USER_CURVE_LEN);
    CurrentGroup = 0;
    ControlIndex = 8;
    fw_version_float = 1.8f;
}

struct Checked {
    std::vector<std::pair<int, int>> calls;
    std::vector<uint8_t> codes;  // code per call; 0 past the end
    VtProCheck Hook()
    {
        return [this](int g, int s) {
            const size_t n = calls.size();
            calls.emplace_back(g, s);
            return n < codes.size() ? codes[n] : uint8_t(0);
        };
    }
};

uint8_t Import(const std::string& text, Checked* checked = nullptr)
{
    static Checked none;
    none.calls.clear();
    return ImportVtProText(text.data(), text.size(), (checked ? checked : &none)->Hook());
}

bool IsSentinel(const All_Params& r)
{
    for (int i = 0; i < 32; ++i)
        if (r.bytes()[i] != 0xA5) return false;
    return true;
}

TEST(VtProImport, WorkedExampleLine)
{
    FillSentinelSet();
    Checked checked;
    EXPECT_EQ(Import(std::string(kHeader) + "[K07][G02].03.00.01.03.00.00.00.00.7F.BN07VV.Volume.\n", &checked), 0);
    const All_Params& r = mycontrol[2][15];
    EXPECT_EQ(Hex(r.bytes(), 14), "00 9C 00 03 01 03 00 00 7F 00 00 B0 07 00");
    // The string bytes past the length keep what they held.
    EXPECT_EQ(Hex(r.bytes() + 14, 18), Hex(std::vector<uint8_t>(18, 0xA5).data(), 18));
    EXPECT_EQ(mylcdstring[2][15], "Volume");
    EXPECT_EQ(CurrentGroup, 2);
    EXPECT_EQ(ControlIndex, 15);
    ASSERT_EQ(checked.calls.size(), 1u);
    EXPECT_EQ(checked.calls[0], std::make_pair(2, 15));
    // Nothing else of the records moved.
    for (int g = 0; g < NB_GROUPS; ++g)
        for (int s = 0; s < NB_CONTROLS; ++s)
            if (!(g == 2 && s == 15)) {
                ASSERT_TRUE(IsSentinel(mycontrol[g][s])) << g << "/" << s;
            }
}

TEST(VtProImport, FieldBits)
{
    struct Case {
        const char* what;
        const char* fields;  // h1 to h9
        const char* midi;
        const char* bytes0to10;
    };
    const Case cases[] = {
        {"h1 0x3F: length 31 counts as 21, delay 1", "3F.00.00.00.00.00.00.00.00", "90", "00 9D 00 15 00 00 00 00 00 00 00"},
        {"h1 bits 5-6 are the delay", "61.00.00.00.00.00.00.00.00", "90", "00 9F 00 01 00 00 00 00 00 00 00"},
        {"h3: channel position and chain bits 4-5", "01.00.7F.00.00.00.00.00.00", "90", "00 9C 00 01 1F 00 00 00 00 00 30"},
        {"h4: value position, chain bits 2-3, scene exclude", "01.00.00.FF.00.00.00.00.00", "90", "00 DC 00 01 00 1F 00 00 00 00 0C"},
        {"h5: only bits 5-6 (chain bits 0-1)", "01.00.00.00.FF.00.00.00.00", "90", "00 9C 00 01 00 00 00 00 00 00 03"},
        {"h6: checksum start and crossfade; bit 7 unused", "01.00.00.00.00.FF.00.00.00", "90", "00 9C 00 01 00 00 00 00 00 1F 80"},
        {"h7: only bit 5 (auto-send)", "01.00.00.00.00.00.FF.00.00", "90", "00 BC 00 01 00 00 00 00 00 00 00"},
        {"h2 is not used", "01.FF.00.00.00.00.00.00.00", "90", "00 9C 00 01 00 00 00 00 00 00 00"},
        {"h8 and h9 as whole bytes, lower-case digits", "01.00.00.00.00.00.00.8a.ff", "90", "00 9C 00 01 00 00 00 8A FF 00 00"},
        {"length 0 and nothing else: undefined", "00.00.00.00.00.00.00.00.00", "", "00 00 00 00 00 00 00 00 00 00 00"},
        {"length 0 with a range is still defined", "00.00.00.00.00.00.00.00.7F", "", "00 9C 00 00 00 00 00 00 7F 00 00"},
    };
    for (const Case& c : cases) {
        FillSentinelSet();
        const std::string line = std::string("[K00][G00].") + c.fields + "." + c.midi + ".n.\n";
        Import(std::string(kHeader) + line);
        EXPECT_EQ(Hex(mycontrol[0][8].bytes(), 11), c.bytes0to10) << c.what;
    }
}

TEST(VtProImport, MidiTextPlaceholdersAndDigits)
{
    struct Case {
        const char* what;
        const char* length;
        const char* midi;
        const char* bytes;
    };
    const Case cases[] = {
        {"N, CS and VV read as 0", "04", "FNCSVVF7", "F0 00 00 F7"},
        {"the example's channel and value", "03", "BN07VV", "B0 07 00"},
        {"a non-hex character counts as 0", "02", "GZ9g", "00 90"},
        {"a text shorter than the length gives 0 for the rest", "04", "F07", "F0 70 00 00"},
        {"lower-case digits", "02", "b0ff", "B0 FF"},
        {"42 characters fill 21 bytes", "15", "F001010101010101010101010101010101010101F7",
         "F0 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 F7"},
    };
    for (const Case& c : cases) {
        FillSentinelSet();
        Import(std::string(kHeader) + "[K00][G00]." + c.length + ".00.00.00.00.00.00.00.7F." + c.midi + ".n.\n");
        const All_Params& r = mycontrol[0][8];
        EXPECT_EQ(Hex(r.midi_string, r.midi_string_length), c.bytes) << c.what;
        if (r.midi_string_length < MIDI_STRING_MAX) {
            EXPECT_EQ(r.midi_string[r.midi_string_length], 0xA5) << c.what << ": nothing written past the length";
        }
    }
}

TEST(VtProImport, KeyMapAtItsEdges)
{
    struct Case { int key; int slot; };
    const Case cases[] = {{0, 8}, {31, 39}, {32, 40}, {39, 47}, {40, 58}, {47, 65}, {49, 66},
                          {48, -1}, {50, -1}, {99, -1}};
    for (const Case& c : cases) EXPECT_EQ(VtProSlotFromKey(c.key), c.slot) << "key " << c.key;
}

TEST(VtProImport, SkippedLinesDoNotStopTheLinesAfterThem)
{
    const std::string good = "[K01][G03].01.00.00.00.00.00.00.00.7F.90.after.\n";
    struct Case { const char* what; const char* line; };
    const Case cases[] = {
        {"group 21", "[K00][G21].01.00.00.00.00.00.00.00.7F.90.x.\n"},
        {"key 48", "[K48][G00].01.00.00.00.00.00.00.00.7F.90.x.\n"},
        {"key 99", "[K99][G00].01.00.00.00.00.00.00.00.7F.90.x.\n"},
        {"one-digit key", "[K0][G00].01.00.00.00.00.00.00.00.7F.90.x.\n"},
        {"a sign", "[K+1][G00].01.00.00.00.00.00.00.00.7F.90.x.\n"},
        {"0x before a field", "[K00][G00].0x01.00.00.00.00.00.00.00.7F.90.x.\n"},
        {"a missing dot", "[K00][G00].01.00.00.00.00.00.00.00 7F.90.x.\n"},
        {"a 17-character name", "[K00][G00].01.00.00.00.00.00.00.00.7F.90.12345678901234567.\n"},
        {"a name without its dot", "[K00][G00].01.00.00.00.00.00.00.00.7F.90.x\n"},
        {"something after the name", "[K00][G00].01.00.00.00.00.00.00.00.7F.90.x.y\n"},
    };
    const std::string longText = "[K00][G00].01.00.00.00.00.00.00.00.7F." + std::string(43, '9') + ".x.\n";
    std::vector<Case> rows(std::begin(cases), std::end(cases));
    rows.push_back({"a 43-character MIDI text", longText.c_str()});
    for (const Case& c : rows) {
        FillSentinelSet();
        Checked checked;
        EXPECT_EQ(Import(std::string(kHeader) + c.line + good, &checked), 0) << c.what;
        EXPECT_TRUE(IsSentinel(mycontrol[0][8])) << c.what;
        EXPECT_TRUE(IsSentinel(mycontrol[0][66])) << c.what;
        EXPECT_EQ(mylcdstring[3][9], "after") << c.what;
        EXPECT_EQ(checked.calls.size(), 1u) << c.what;
    }
}

TEST(VtProImport, NameLengths)
{
    FillSentinelSet();
    Import(std::string(kHeader) + "[K00][G00].01.00.00.00.00.00.00.00.7F.90.1234567890ABCDEF.\n" +
           "[K01][G00].01.00.00.00.00.00.00.00.7F.90.1234567890ABCDE.\n" +
           "[K02][G00].01.00.00.00.00.00.00.00.7F.90..\n");
    EXPECT_EQ(mylcdstring[0][8], "1234567890ABCDEF");
    EXPECT_EQ(mylcdstring[0][9], "1234567890ABCDE");
    EXPECT_EQ(mylcdstring[0][10], "");
}

TEST(VtProImport, AtMost147LinesAreRead)
{
    FillSentinelSet();
    std::string text = kHeader;
    for (int i = 0; i < 150; ++i) {
        char line[80];
        std::snprintf(line, sizeof line, "[K%02d][G%02d].01.00.00.00.00.00.00.00.7F.90.n%d.\n", i % 40, i / 40, i);
        text += line;
    }
    Checked checked;
    Import(text, &checked);
    EXPECT_EQ(checked.calls.size(), 147u);
    EXPECT_EQ(mylcdstring[3][8 + 146 % 40], "n146");
    EXPECT_EQ(mylcdstring[3][8 + 147 % 40], "old");
    EXPECT_EQ(CurrentGroup, 3);
    EXPECT_EQ(ControlIndex, 8 + 146 % 40);
}

TEST(VtProImport, StopAtAFailingControlKeepsWhatCameBeforeAndTheDefaults)
{
    FillSentinelSet();
    Checked checked;
    checked.codes = {0, 7};
    const uint8_t code = Import(std::string(kHeader) + "[K00][G01].01.00.00.00.00.00.00.00.7F.90.first.\n" +
                                    "[K01][G01].01.00.00.00.00.00.00.90.10.90.second.\n" +
                                    "[K02][G01].01.00.00.00.00.00.00.00.7F.90.third.\n",
                                &checked);
    EXPECT_EQ(code, 7);
    EXPECT_EQ(mylcdstring[1][8], "first");
    EXPECT_EQ(mylcdstring[1][9], "second");
    EXPECT_EQ(mylcdstring[1][10], "old");
    EXPECT_EQ(CurrentGroup, 1);
    EXPECT_EQ(ControlIndex, 9);
    EXPECT_EQ(checked.calls.size(), 2u);
    // The defaults come all the same.
    EXPECT_EQ(mygroupnames[0], "   Group 00   ");
    EXPECT_EQ(mygroupnames[20], "   Group 20   ");
    EXPECT_EQ(user_curve_1[0], 0);
    EXPECT_EQ(user_curve_1[127], 127);
    EXPECT_EQ(user_curve_2[64], 64);
    uint8_t defaults[COMMON_PARAMS_LEN];
    InitCommonParams(defaults, 1, 1.8f);
    EXPECT_EQ(Hex(common_params, COMMON_PARAMS_LEN), Hex(defaults, COMMON_PARAMS_LEN));
}

TEST(VtProImport, WarningOnTheLastControlIsTheResult)
{
    FillSentinelSet();
    Checked checked;
    checked.codes = {3, 2};
    EXPECT_EQ(Import(std::string(kHeader) + "[K00][G00].01.00.00.00.00.00.00.00.7F.90.a.\n" +
                         "[K01][G00].01.00.00.00.00.00.00.00.7F.90.b.\n",
                     &checked),
              2);
}

TEST(VtProImport, HeaderAndEmptyFiles)
{
    struct Case { const char* what; std::string text; };
    const Case cases[] = {
        {"empty file", ""},
        {"header only", kHeader},
        {"cut inside the header", "[MANUF].Vandoriel.\n[MODEL].P"},
        {"mismatched tags are skipped to their dots", "[MAKER].x.\n[MODEL].y.\n[COMMENTS].z.\n"},
    };
    for (const Case& c : cases) {
        FillSentinelSet();
        Checked checked;
        EXPECT_EQ(Import(c.text, &checked), 0) << c.what;
        EXPECT_TRUE(checked.calls.empty()) << c.what;
        EXPECT_TRUE(IsSentinel(mycontrol[0][8])) << c.what;
        EXPECT_EQ(mygroupnames[5], "   Group 05   ") << c.what;
    }
}

TEST(VtProImport, HeaderSpacingAndCrLf)
{
    FillSentinelSet();
    Import("  [MANUF].a.\r\n\r\n[MODEL].b.  [COMMENTS].c.\r\n\r\n[K05][G00].01.00.00.00.00.00.00.00.7F.90.crlf.\r\n");
    EXPECT_EQ(mylcdstring[0][13], "crlf");
}

}  // namespace
