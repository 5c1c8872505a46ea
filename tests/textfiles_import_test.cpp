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

// Each header tag is followed by a dotted value. Most tests put this in front of their control
// lines. Given alone, it reads no control, so the hook is never called, but the defaults are still
// written.
const char* const kHeader = "[MANUF].Vandoriel.\n[MODEL].Pro.\n[COMMENTS].my setup.\n";

// A set where every record byte is 0xA5 and every name "old", so that what an import
// leaves alone shows.
void FillSentinelSet()
{
    // Every record byte and every name of every slot is overwritten. IsSentinel can then tell a
    // slot the import never touched from one it wrote, even one it wrote as zeros.
    for (int g = 0; g < NB_GROUPS; ++g)
        for (int s = 0; s < NB_CONTROLS; ++s) {
            std::memset(&mycontrol[g][s], 0xA5, sizeof(All_Params));
            mylcdstring[g][s] = "old";
        }
    // The group names, common parameters and both curves get values that are not their defaults,
    // so tests can see the import replace them with "   Group NN   ", InitCommonParams output and
    // identity curves.
    for (int g = 0; g < NB_GROUPS; ++g) mygroupnames[g] = "kept?";
    std::memset(common_params, 0xEE, COMMON_PARAMS_LEN);
    std::memset(user_curve_1, 0x11, USER_CURVE_LEN);
    std::memset(user_curve_2, 0x22, USER_CURVE_LEN);
    // A known selection and firmware before each import. Tests expect CurrentGroup and
    // ControlIndex to end on the last control read, and the default checks pass 1.8 to
    // InitCommonParams to match this firmware value.
    CurrentGroup = 0;
    ControlIndex = 8;
    fw_version_float = 1.8f;
}

// Records each call of the per-control check hook as (group, slot) and answers it with a scripted
// code.
struct Checked {
    std::vector<std::pair<int, int>> calls;
    std::vector<uint8_t> codes;  // code per call; 0 past the end
    // The returned lambda captures this, so the Checked object must outlive the import it is
    // passed to.
    VtProCheck Hook()
    {
        return [this](int g, int s) {
            // The call's index is taken before it is appended. With codes {0, 7}, the first call
            // answers 0, the second 7, and any later call 0.
            const size_t n = calls.size();
            calls.emplace_back(g, s);
            return n < codes.size() ? codes[n] : uint8_t(0);
        };
    }
};

// Returns ImportVtProText's result code. When no Checked is given, the hook of a static object
// with no codes is used, so every control passes with 0.
uint8_t Import(const std::string& text, Checked* checked = nullptr)
{
    static Checked none;
    // The static object's call list is emptied on each use, so it does not grow from test to test.
    none.calls.clear();
    return ImportVtProText(text.data(), text.size(), (checked ? checked : &none)->Hook());
}

// The character codes of a text, in hexadecimal.
std::string Codes(const wxString& text)
{
    std::string out;
    // One hexadecimal code point per character, each followed by a space; "Café" gives "43 61 66
    // E9 ". Names are then compared by code point rather than through any text conversion.
    for (wxUniChar ch : text) out += wxString::Format("%X ", unsigned(ch.GetValue())).ToStdString();
    return out;
}

// The text with each line end replaced by separator.
std::string Separated(std::string text, const std::string& separator)
{
    // The search resumes after the inserted separator, so a separator that itself holds '\n' is
    // not replaced again. "a\nb\n" with "\r\n" gives "a\r\nb\r\n". With an empty separator, the
    // lines are simply joined.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + separator.size()))
        text.replace(at, 1, separator);
    return text;
}

// True only when the record's first 32 bytes all still hold the 0xA5 fill.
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
    // Key 07 and group 02 select slot 15 of group 2. h1 03 is the length, h3 01 and h4 03 the
    // channel and value positions, and h9 7F lands in byte 8. "BN07VV" becomes B0 07 00, because N
    // and VV are read as 0.
    EXPECT_EQ(Import(std::string(kHeader) + "[K07][G02].03.00.01.03.00.00.00.00.7F.BN07VV.Volume.\n", &checked), 0);
    const All_Params& r = mycontrol[2][15];
    // Byte 3 is the length, bytes 4 and 5 come from h3 and h4, and the MIDI text starts at byte
    // 11.
    EXPECT_EQ(Hex(r.bytes(), 14), "00 9C 00 03 01 03 00 00 7F 00 00 B0 07 00");
    // The string bytes past the length keep what they held.
    EXPECT_EQ(Hex(r.bytes() + 14, 18), Hex(std::vector<uint8_t>(18, 0xA5).data(), 18));
    EXPECT_EQ(mylcdstring[2][15], "Volume");
    EXPECT_EQ(CurrentGroup, 2);
    EXPECT_EQ(ControlIndex, 15);
    // The hook runs once per control read, with that control's group and slot.
    ASSERT_EQ(checked.calls.size(), 1u);
    EXPECT_EQ(checked.calls[0], std::make_pair(2, 15));
    // Nothing else of the records moved.
    for (int g = 0; g < NB_GROUPS; ++g)
        for (int s = 0; s < NB_CONTROLS; ++s)
            if (!(g == 2 && s == 15)) {
                // ASSERT ends the loop at the first changed slot, so one stray write gives one
                // message instead of one per slot.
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
    // Each row gives h1 to h9, the MIDI text and the expected bytes 0 to 10. For h4 FF, the low
    // five bits go to byte 5 as 1F, bits 5-6 to byte 10 as 0C, and bit 7 turns byte 1 from 9C to
    // DC. For h1 61, the length is 1 and bits 5-6 set the low bits of byte 1 to 3 (9F).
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
        // One bit at a time, so that a neighbouring bit read instead shows.
        {"h1 bit 5 alone: delay 1", "21.00.00.00.00.00.00.00.00", "90", "00 9D 00 01 00 00 00 00 00 00 00"},
        {"h1 bit 6 alone: delay 2", "41.00.00.00.00.00.00.00.00", "90", "00 9E 00 01 00 00 00 00 00 00 00"},
        {"h1 bit 7 is not used", "81.00.00.00.00.00.00.00.00", "90", "00 9C 00 01 00 00 00 00 00 00 00"},
        {"h3 bit 5 alone: chain bit 4", "01.00.20.00.00.00.00.00.00", "90", "00 9C 00 01 00 00 00 00 00 00 10"},
        {"h3 bit 6 alone: chain bit 5", "01.00.40.00.00.00.00.00.00", "90", "00 9C 00 01 00 00 00 00 00 00 20"},
        {"h3 bit 7 stays out of the chain", "01.00.80.00.00.00.00.00.00", "90", "00 9C 00 01 00 00 00 00 00 00 00"},
        {"h4 bit 5 alone: chain bit 2", "01.00.00.20.00.00.00.00.00", "90", "00 9C 00 01 00 00 00 00 00 00 04"},
        {"h4 bit 6 alone: chain bit 3", "01.00.00.40.00.00.00.00.00", "90", "00 9C 00 01 00 00 00 00 00 00 08"},
        {"h4 bit 7 alone: scene exclude", "01.00.00.80.00.00.00.00.00", "90", "00 DC 00 01 00 00 00 00 00 00 00"},
        {"h5 bit 5 alone: chain bit 0", "01.00.00.00.20.00.00.00.00", "90", "00 9C 00 01 00 00 00 00 00 00 01"},
        {"h5 bit 6 alone: chain bit 1", "01.00.00.00.40.00.00.00.00", "90", "00 9C 00 01 00 00 00 00 00 00 02"},
        {"h5 bits 0-4 and 7 are not used", "01.00.00.00.9F.00.00.00.00", "90", "00 9C 00 01 00 00 00 00 00 00 00"},
        {"h6 bit 6 alone: crossfade", "01.00.00.00.00.40.00.00.00", "90", "00 9C 00 01 00 00 00 00 00 00 80"},
        {"h6 bits 5 and 7 are not used", "01.00.00.00.00.A0.00.00.00", "90", "00 9C 00 01 00 00 00 00 00 00 00"},
        {"h7 bit 5 alone: auto-send", "01.00.00.00.00.00.20.00.00", "90", "00 BC 00 01 00 00 00 00 00 00 00"},
        {"h7 without bit 5 is not used", "01.00.00.00.00.00.DF.00.00", "90", "00 9C 00 01 00 00 00 00 00 00 00"},
        // The undefined-control rule looks at byte 10 too, never at byte 1.
        {"length 0 with only a chained control is defined", "00.00.00.00.20.00.00.00.00", "", "00 9C 00 00 00 00 00 00 00 00 01"},
        {"length 0 with only a crossfade is defined", "00.00.00.00.00.40.00.00.00", "", "00 9C 00 00 00 00 00 00 00 00 80"},
        {"length 0 with only auto-send is undefined", "00.00.00.00.00.00.20.00.00", "", "00 00 00 00 00 00 00 00 00 00 00"},
    };
    for (const Case& c : cases) {
        FillSentinelSet();
        // Every row becomes one line for key 00 of group 00, so it lands in slot 8 of group 0.
        const std::string line = std::string("[K00][G00].") + c.fields + "." + c.midi + ".n.\n";
        Import(std::string(kHeader) + line);
        // Only bytes 0 to 10 are compared; the MIDI bytes from 11 on are covered by the next test.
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
        {"every CS, not the first alone", "04", "F0CSCSF7", "F0 00 00 F7"},
        {"the example's channel and value", "03", "BN07VV", "B0 07 00"},
        {"a non-hex character counts as 0", "02", "GZ9g", "00 90"},
        {"a text shorter than the length gives 0 for the rest", "04", "F07", "F0 70 00 00"},
        {"lower-case digits", "02", "b0ff", "B0 FF"},
        {"42 characters fill 21 bytes", "15", "F001010101010101010101010101010101010101F7",
         "F0 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 F7"},
    };
    for (const Case& c : cases) {
        FillSentinelSet();
        // h9 is 7F, so even a short length leaves the control defined and its MIDI text is read.
        Import(std::string(kHeader) + "[K00][G00]." + c.length + ".00.00.00.00.00.00.00.7F." + c.midi + ".n.\n");
        const All_Params& r = mycontrol[0][8];
        // "F07" with length 04 gives F0, then the lone 7 as 70, then 00 00 for the missing
        // characters.
        EXPECT_EQ(Hex(r.midi_string, r.midi_string_length), c.bytes) << c.what;
        // When the text is shorter than the maximum, the byte just past the length must still be
        // the 0xA5 fill, showing that only length bytes are written.
        if (r.midi_string_length < MIDI_STRING_MAX) {
            EXPECT_EQ(r.midi_string[r.midi_string_length], 0xA5) << c.what << ": nothing written past the length";
        }
    }
}

TEST(VtProImport, KeyMapAtItsEdges)
{
    struct Case { int key; int slot; };
    // The cases sit at the ends of each run. Keys 0-39 map to key+8, keys 40-47 to key+18, and key
    // 49 to 66; keys 48 and 50 and above have no slot.
    const Case cases[] = {{0, 8}, {31, 39}, {32, 40}, {39, 47}, {40, 58}, {47, 65}, {49, 66},
                          {48, -1}, {50, -1}, {99, -1}};
    for (const Case& c : cases) EXPECT_EQ(VtProSlotFromKey(c.key), c.slot) << "key " << c.key;
}

TEST(VtProImport, SkippedLinesDoNotStopTheLinesAfterThem)
{
    // Key 01 of group 03 is read into slot 9 of group 3. Its name shows that the import carried on
    // past the bad line.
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
    // longText is kept as a string so the pointer taken from it stays valid while rows is in use.
    // Its 43 characters are one more than the 42 that fill 21 bytes.
    std::vector<Case> rows(std::begin(cases), std::end(cases));
    rows.push_back({"a 43-character MIDI text", longText.c_str()});
    // The same skips whatever white space separates the lines, or none.
    for (const char* separator : {"\n", "\r", "\t", " ", ""}) {
        for (const Case& c : rows) {
            // The separator replaces every line end, the header's included.
            const std::string text = Separated(std::string(kHeader) + c.line + good, separator);
            FillSentinelSet();
            Checked checked;
            // The separator is shown in hex because it is blank in a message; the empty one shows
            // as "".
            const std::string where = std::string(c.what) + ", separator \"" + Hex(reinterpret_cast<const uint8_t*>(separator), std::strlen(separator)) + "\"";
            // The bad line adds no error, writes neither slot 8 nor slot 66 of group 0, and makes
            // no hook call. The only call counted is the good line's.
            EXPECT_EQ(Import(text, &checked), 0) << where;
            EXPECT_TRUE(IsSentinel(mycontrol[0][8])) << where;
            EXPECT_TRUE(IsSentinel(mycontrol[0][66])) << where;
            EXPECT_EQ(mylcdstring[3][9], "after") << where;
            EXPECT_EQ(checked.calls.size(), 1u) << where;
        }
    }
}

TEST(VtProImport, FieldsEndAtTheLineEnd)
{
    // Either field of a line cut short would end on the next line.
    const char* const cut[] = {"[K00][G00].01.00.00.00.00.00.00.00.7F.90.x%sname.%s",
                               "[K00][G00].01.00.00.00.00.00.00.00.7F.90%sx.name.%s"};
    for (const char* lineEnd : {"\n", "\r\n", "\r"}) {
        for (const char* line : cut) {
            const std::string where = std::string(line) + ", line end " +
                                      Hex(reinterpret_cast<const uint8_t*>(lineEnd), std::strlen(lineEnd));
            FillSentinelSet();
            // The same line end both splits the cut line and ends it, so a field that ran on would
            // swallow the start of the next line.
            Import(std::string(kHeader) + std::string(wxString::Format(line, lineEnd, lineEnd).utf8_str()) +
                   "[K01][G00].01.00.00.00.00.00.00.00.7F.90.after." + lineEnd);
            // The cut line stores no record, and the line after it is still read into slot 9.
            EXPECT_TRUE(IsSentinel(mycontrol[0][8])) << where;
            EXPECT_EQ(mylcdstring[0][9], "after") << where;
        }
    }
}

TEST(VtProImport, NameLengths)
{
    FillSentinelSet();
    // Names of 16, 15 and 0 characters are all kept as given. A 17-character name skips its line,
    // as tested above.
    Import(std::string(kHeader) + "[K00][G00].01.00.00.00.00.00.00.00.7F.90.1234567890ABCDEF.\n" +
           "[K01][G00].01.00.00.00.00.00.00.00.7F.90.1234567890ABCDE.\n" +
           "[K02][G00].01.00.00.00.00.00.00.00.7F.90..\n");
    EXPECT_EQ(mylcdstring[0][8], "1234567890ABCDEF");
    EXPECT_EQ(mylcdstring[0][9], "1234567890ABCDE");
    EXPECT_EQ(mylcdstring[0][10], "");
}

TEST(VtProImport, NameBytesAreOneCharacterEach)
{
    struct Case { const char* what; std::string name; wxString stored; };
    const Case cases[] = {
        {"a byte above 0x7F is that character", "Caf\xE9", wxString("Caf") + wxUniChar(0xE9)},
        {"0x80 and 0xFF", "\x80x\xFF", wxString(wxUniChar(0x80)) + "x" + wxUniChar(0xFF)},
        {"a zero byte ends the name", std::string("ab\0cd", 5), "ab"},
    };
    // Each name byte becomes the character with that same code, with no multi-byte decoding.
    // "Caf\xE9" gives the code points 43 61 66 E9, and a zero byte ends the name, so "ab\0cd" is
    // stored as "ab".
    for (const Case& c : cases) {
        FillSentinelSet();
        Import(std::string(kHeader) + "[K00][G00].01.00.00.00.00.00.00.00.7F.90." + c.name + ".\n");
        const wxString& name = mylcdstring[0][8];
        // Length is checked on its own, so a dropped or added character is reported apart from the
        // code points.
        EXPECT_EQ(name.length(), c.stored.length()) << c.what;
        EXPECT_EQ(Codes(name), Codes(c.stored)) << c.what;
    }
}

TEST(VtProImport, AnyWhiteSpaceSeparatesTheLines)
{
    const char* const lines[] = {"[MANUF].Vandoriel.", "[MODEL].Pro.", "[COMMENTS].my setup.",
                                 "[K07][G02].03.00.01.03.00.00.00.00.7F.BN07VV.Volume.",
                                 "[K00][G00].02.00.01.00.00.00.00.00.7F.CN05.Two words.",
                                 "[K49][G20].01.00.00.00.00.00.00.00.7F.F8.lfo."};
    struct Case { const char* what; const char* separator; };
    const Case cases[] = {{"LF", "\n"}, {"CRLF", "\r\n"}, {"CR alone", "\r"}, {"a tab", "\t"},
                          {"a space", " "}, {"a mixture", " \t\r\n\v\f "}, {"nothing", ""}};
    for (const Case& c : cases) {
        FillSentinelSet();
        std::string text;
        for (const char* line : lines) text += std::string(line) + c.separator;
        Checked checked;
        EXPECT_EQ(Import(text, &checked), 0) << c.what;
        // Three control lines give three hook calls, whatever separates them.
        EXPECT_EQ(checked.calls.size(), 3u) << c.what;
        EXPECT_EQ(Hex(mycontrol[2][15].bytes(), 14), "00 9C 00 03 01 03 00 00 7F 00 00 B0 07 00") << c.what;
        EXPECT_EQ(mylcdstring[2][15], "Volume") << c.what;
        // Length 02 with "CN05" gives C0 05, with N read as 0.
        EXPECT_EQ(Hex(mycontrol[0][8].midi_string, 2), "C0 05") << c.what;
        // The space inside the name is kept even when spaces also separate the lines.
        EXPECT_EQ(mylcdstring[0][8], "Two words") << c.what;
        // Key 49 goes to slot 66, and G20 is still a group that is read, unlike G21.
        EXPECT_EQ(mylcdstring[20][66], "lfo") << c.what;
    }
}

// Lines named n0, n1, ...: slots 8 to 47 of group 0, then of group 1, ...
std::string NumberedLines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        char line[80];
        // Line i uses key i % 40 and group i / 40. For i = 45 that is key 05 of group 01, which
        // lands in slot 13 of group 1 under the name n45.
        std::snprintf(line, sizeof line, "[K%02d][G%02d].01.00.00.00.00.00.00.00.7F.90.n%d.\n", i % 40, i / 40, i);
        text += line;
    }
    return text;
}

TEST(VtProImport, AtMost147AttemptsSkippedLinesIncluded)
{
    // All three lines are skipped, yet each counts toward the 147 attempts.
    const std::string skipped = "[K00][G21].01.00.00.00.00.00.00.00.7F.90.group 21.\n"
                                "[K48][G00].01.00.00.00.00.00.00.00.7F.90.key 48.\n"
                                "[K00][G00].01.00.00.00.00.00.00.00.7F.90.x.y\n";
    struct Case { const char* what; std::string text; int read; };
    const Case cases[] = {
        {"150 lines: the first 147", NumberedLines(150), 147},
        {"three skipped lines, then 147: 144 of them", skipped + NumberedLines(147), 144},
    };
    for (const Case& c : cases) {
        FillSentinelSet();
        Checked checked;
        Import(kHeader + c.text, &checked);
        // 150 lines give 147 calls. After the three skipped lines, only 144 good lines are read.
        EXPECT_EQ(checked.calls.size(), size_t(c.read)) << c.what;
        const int last = c.read - 1;
        EXPECT_EQ(mylcdstring[last / 40][8 + last % 40], wxString::Format("n%d", last)) << c.what;
        EXPECT_EQ(mylcdstring[c.read / 40][8 + c.read % 40], "old") << c.what;
        EXPECT_EQ(CurrentGroup, last / 40) << c.what;
        EXPECT_EQ(ControlIndex, 8 + last % 40) << c.what;
    }
}

TEST(VtProImport, StopAtAFailingControlKeepsWhatCameBeforeAndTheDefaults)
{
    FillSentinelSet();
    Checked checked;
    // The first control passes with 0 and the second answers 7, so the import stops there and
    // returns 7.
    checked.codes = {0, 7};
    const uint8_t code = Import(std::string(kHeader) + "[K00][G01].01.00.00.00.00.00.00.00.7F.90.first.\n" +
                                    "[K01][G01].01.00.00.00.00.00.00.90.10.90.second.\n" +
                                    "[K02][G01].01.00.00.00.00.00.00.00.7F.90.third.\n",
                                &checked);
    EXPECT_EQ(code, 7);
    EXPECT_EQ(mylcdstring[1][8], "first");
    // The failing control's name is already stored and the selection stays on it (slot 9), but the
    // third line is never read.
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

TEST(VtProImport, CodesAbove4Stop)
{
    struct Case { uint8_t code; size_t checked; };
    // Codes 2 to 4 let all three lines be read, and the result is 0 because the later calls answer
    // 0. Codes 5 and 21 stop after the first call and are returned.
    const Case cases[] = {{2, 3}, {3, 3}, {4, 3}, {5, 1}, {21, 1}};
    for (const Case& c : cases) {
        FillSentinelSet();
        Checked checked;
        checked.codes = {c.code};
        const uint8_t code = Import(std::string(kHeader) + "[K00][G00].01.00.00.00.00.00.00.00.7F.90.a.\n" +
                                        "[K01][G00].01.00.00.00.00.00.00.00.7F.90.b.\n" +
                                        "[K02][G00].01.00.00.00.00.00.00.00.7F.90.c.\n",
                                    &checked);
        EXPECT_EQ(checked.calls.size(), c.checked) << "first code " << int(c.code);
        EXPECT_EQ(code, c.checked == 1 ? c.code : 0) << "first code " << int(c.code);
    }
}

TEST(VtProImport, DefaultParametersFollowTheFirmware)
{
    // Before 1.8 the analog mode is global, and the defaults set it to Hook.
    struct Case { float fw; bool globalHook; };
    const Case cases[] = {{0.0f, true}, {1.7f, true}, {1.8f, false}, {1.9f, false}};
    for (const Case& c : cases) {
        FillSentinelSet();
        // The firmware is set after FillSentinelSet, which puts it back to 1.8.
        fw_version_float = c.fw;
        // With only the header, no control is read, but the defaults are still written for this
        // firmware.
        Import(kHeader);
        uint8_t defaults[COMMON_PARAMS_LEN];
        InitCommonParams(defaults, 1, c.fw);
        EXPECT_EQ(Hex(common_params, COMMON_PARAMS_LEN), Hex(defaults, COMMON_PARAMS_LEN)) << "firmware " << c.fw;
        EXPECT_EQ((common_params[COMMON_PARAM_AUTOMATION] & CP_ANALOG_HOOK) != 0, c.globalHook) << "firmware " << c.fw;
    }
}

TEST(VtProImport, WarningOnTheLastControlIsTheResult)
{
    FillSentinelSet();
    Checked checked;
    // Both controls are read, and the result is the second control's 2, not the first's 3.
    checked.codes = {3, 2};
    EXPECT_EQ(Import(std::string(kHeader) + "[K00][G00].01.00.00.00.00.00.00.00.7F.90.a.\n" +
                         "[K01][G00].01.00.00.00.00.00.00.00.7F.90.b.\n",
                     &checked),
              2);
}

TEST(VtProImport, HeaderAndEmptyFiles)
{
    struct Case { const char* what; std::string text; };
    // None of these reaches a control line. Each returns 0, calls no hook, leaves slot 8 untouched
    // and still writes the default group names.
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
    // Leading spaces, blank CRLF lines and two tags on one line are all accepted, and key 05 lands
    // in slot 13.
    Import("  [MANUF].a.\r\n\r\n[MODEL].b.  [COMMENTS].c.\r\n\r\n[K05][G00].01.00.00.00.00.00.00.00.7F.90.crlf.\r\n");
    EXPECT_EQ(mylcdstring[0][13], "crlf");
}

}  // namespace
