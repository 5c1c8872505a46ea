// The assignment summary text built from the configuration set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "assignment_summary.h"
#include "cross_functions.h"

namespace {

// The chained-control list, written out by hand.
std::vector<wxString> Labels()
{
    // The list's order fixes each slot's label: a group slot s prints entry s - 4, so slot 8 gets
    // "Knob 0" (entry 4), slot 56 gets "Foot-Switch" (entry 52) and slot 65 gets "Button 7" (entry
    // 61, the last of 62 entries).
    std::vector<wxString> l = {"None", "Ribbon controller", "Joystick X", "Joystick Y"};
    // Knob k sits at row k / 8 and column k % 8, so knob 7 is row 0 - col 7 and knob 9 would be
    // row 1 - col 1.
    for (int k = 0; k < 32; ++k) l.push_back(wxString::Format("Knob %d (row %d - col %d)", k, k / 8, k % 8));
    for (int k = 0; k < 8; ++k) l.push_back(wxString::Format("Slider %d (col %d)", k, k));
    for (const char* t : {"Crossfader L", "Crossfader R", "Backward[Shift]", "Forward[Shift]", "Stop[Shift]",
                          "Play[Shift]", "Rec[Shift]", "Joystick button", "Foot-Switch", "Encoder button"})
        l.push_back(t);
    for (int k = 0; k < 8; ++k) l.push_back(wxString::Format("Button %d", k));
    return l;
}

// Every record undefined, transport strings empty, default group names, no names.
void EmptySet()
{
    // These arrays are process-wide and shared by every test, so each test starts here; a zeroed
    // record prints as "Undefined Control" in the expected lines.
    std::memset(mycontrol, 0, sizeof mycontrol);
    std::memset(mytransport, 0, sizeof mytransport);
    for (int g = 0; g < NB_GROUPS; ++g) {
        // Three spaces pad each side of the name, which gives the header "*****    Group 00
        // *****" once the summary wraps it in "***** " and " *****".
        mygroupnames[g] = wxString::Format("   Group %02d   ", g);
        // A defined slot with an empty name prints three spaces between "[LCD]" and "[MIDI]", as
        // the SlotLines cases check.
        for (int s = 0; s < NB_CONTROLS; ++s) mylcdstring[g][s] = "";
    }
}

// A defined Control Change record with the given string.
void Define(All_Params& r, std::vector<uint8_t> bytes)
{
    // The whole record is zeroed first, so fields not set below, such as min_value, are 0 and
    // nothing from an earlier test remains.
    std::memset(&r, 0, sizeof r);
    r.ctrl_options = 0x9C;
    r.max_value = 127;
    // The length comes from the vector and the copy is not bounded, so callers pass at most
    // MIDI_STRING_MAX bytes.
    r.midi_string_length = uint8_t(bytes.size());
    std::copy(bytes.begin(), bytes.end(), r.midi_string);
}

// A fixed date keeps the text the same on every run; the empty default path leaves "Library file:
// " with nothing after it.
std::string Build(const wxString& path = "") { return BuildAssignmentSummary(path, "2026-12-16", Labels()); }

// The line that starts with the prefix, without its line feed.
std::string LineStarting(const std::string& text, const std::string& prefix, int nth = 0)
{
    size_t at = 0;
    for (;;) {
        // Searching for a line feed before the prefix matches only at the start of a line; the
        // first line of the text has no line feed before it and can never match.
        at = text.find("\n" + prefix, at);
        if (at == std::string::npos) return "<none>";
        if (nth-- == 0) break;
        // Stepping one past the line feed makes the next find skip this match, so nth = 1 gives
        // the second matching line.
        ++at;
    }
    const size_t end = text.find('\n', at + 1);
    // If no line feed follows, end is npos, the length wraps to a huge value and substr takes the
    // rest of the text.
    return text.substr(at + 1, end - at - 1);
}

TEST(Summary, OpeningLinesAndWholeSizeOfAnEmptySet)
{
    EmptySet();
    const std::string text = Build();
    // 172 bytes: three banner lines of 36 stars plus a line feed (111), a blank line (112),
    // "Library file: \n" (127), the date line (144), then the 28-byte transport heading.
    EXPECT_EQ(text.substr(0, 172),
              "************************************\n"
              "* VANDORIEL 7Q ASSIGNMENTS SUMMARY *\n"
              "************************************\n\n"
              "Library file: \n"
              "Date: 2026-12-16\n"
              "\n***** TRANSPORT BAR *****\n\n");
    // A transport line always shows its MIDI string, so with an empty string it ends right after
    // "[MIDI] ".
    EXPECT_EQ(LineStarting(text, "Control 02"), "Control 02 [Backward button] >> [MIDI] ");
    EXPECT_EQ(LineStarting(text, "***** "), "***** TRANSPORT BAR *****");
    // Match 0 is the transport heading, so group g's header is match g + 1.
    EXPECT_EQ(LineStarting(text, "***** ", 1), "*****    Group 00    *****");
    EXPECT_EQ(LineStarting(text, "Control 56"), "Control 56 [Foot-Switch] >> Undefined Control");
    EXPECT_EQ(LineStarting(text, "Control 66"), "Control 66 [LFO] >> Undefined Control");
    // Worked out by hand: 172 opening bytes, 186 for the transport lines, and per group
    // 30 for its header plus 62 x 35 + 1083 for its slot lines.
    EXPECT_EQ(text.size(), 69301u);
    // The line feeds are counted apart from the byte total, which a missing line plus an over-long
    // one could still add up to.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1400);
}

TEST(Summary, GroupLabels)
{
    struct Case { const char* what; wxString name; const char* header; };
    // Per the rows, an empty name or one space falls back to "GROUP nn" with the group number; two
    // spaces are kept as a name; a non-ASCII name also falls back.
    const Case cases[] = {
        {"a name", "Drums", "***** Drums *****"},
        {"the default name", "   Group 07   ", "*****    Group 07    *****"},
        {"empty", "", "***** GROUP 07 *****"},
        {"a single space (the state at start-up)", " ", "***** GROUP 07 *****"},
        {"two spaces are a name", "  ", "*****    *****"},
        {"non-ASCII", wxString::FromUTF8("Caf\xc3\xa9"), "***** GROUP 07 *****"},
    };
    for (const Case& c : cases) {
        EmptySet();
        mygroupnames[7] = c.name;
        // Index 8 is the header of group 7: index 0 is the transport heading.
        EXPECT_EQ(LineStarting(Build(), "***** ", 8), c.header) << c.what;
    }
}

TEST(Summary, SlotLines)
{
    EmptySet();
    Define(mycontrol[0][15], {0xB0, 0x07, 0x00});
    mylcdstring[0][15] = "Volume";
    Define(mycontrol[0][8], {0xB0, 0x0A, 0x00});
    Define(mycontrol[0][9], {0x90, 0x3C});
    // Percent sequences in the name must come out as written, not be read as a format string.
    mylcdstring[0][9] = "50% off %s%n";
    Define(mycontrol[0][66], {0xBF, 0x01});
    mylcdstring[0][66] = "wobble";
    Define(mycontrol[1][5], {0xB0, 0xAB, 0xCD});
    // U+0141 keeps only its low byte, 0x41, which is 'A', so the line shows "Aab".
    mylcdstring[1][5] = wxString::FromUTF8("\xc5\x81" "ab");  // U+0141: its low byte
    // Transport record 3 is labelled "Stop button", and its one byte prints as upper-case hex
    // "FA".
    Define(mytransport[3], {0xFA});
    Define(mycontrol[0][10], {0xB0, 0x0C, 0x00});
    // The NUL in the middle ends the name, so only "ab" is printed.
    mylcdstring[0][10] = wxString("ab") + wxUniChar(0) + "cd";
    mygroupnames[2] = wxString("Dr") + wxUniChar(0) + "ums";
    const std::string text = Build();
    struct Case { const char* what; const char* prefix; int nth; const char* line; };
    const Case cases[] = {
        {"the worked example", "Control 15", 0, "Control 15 [Knob 7 (row 0 - col 7)] >> [LCD] Volume  [MIDI] B00700"},
        {"an empty LCD name: three spaces", "Control 08", 0, "Control 08 [Knob 0 (row 0 - col 0)] >> [LCD]   [MIDI] B00A00"},
        {"a percent sign is copied", "Control 09", 0, "Control 09 [Knob 1 (row 0 - col 1)] >> [LCD] 50% off %s%n  [MIDI] 903C"},
        {"slot 66 is the LFO", "Control 66", 0, "Control 66 [LFO] >> [LCD] wobble  [MIDI] BF01"},
        {"a name above 0xFF: its low byte", "Control 05", 1, "Control 05 [Ribbon controller] >> [LCD] Aab  [MIDI] B0ABCD"},
        {"upper-case hex in a transport line", "Control 03", 0, "Control 03 [Stop button] >> [MIDI] FA"},
        {"an undefined transport still shows its string", "Control 00", 0, "Control 00 [Rec button] >> [MIDI] "},
        {"the last button's label", "Control 65", 0, "Control 65 [Button 7] >> Undefined Control"},
        {"a slider label", "Control 40", 0, "Control 40 [Slider 0 (col 0)] >> Undefined Control"},
        {"a name ends at a NUL character", "Control 10", 0, "Control 10 [Knob 2 (row 0 - col 2)] >> [LCD] ab  [MIDI] B00C00"},
        {"a group name ends at a NUL character", "***** ", 3, "***** Dr *****"},
    };
    // Every case runs against the one text built above.
    for (const Case& c : cases) EXPECT_EQ(LineStarting(text, c.prefix, c.nth), c.line) << c.what;
}

TEST(Summary, LengthsAboveTheLimitWrite21BytesAndNothingPastTheRecord)
{
    // Both lengths exceed the limit; the expected line holds 21 bytes, 0x80 to 0x94, in each case.
    for (uint8_t length : {uint8_t(30), uint8_t(255)}) {
        EmptySet();
        // Slot 9 follows slot 8 in memory: its bytes must not leak into slot 8's line.
        std::memset(&mycontrol[0][8], 0, sizeof(All_Params));
        mycontrol[0][8].ctrl_options = 0x9C;
        mycontrol[0][8].midi_string_length = length;
        // Each byte gets its own value, 0x80 + k, so the hex shows exactly which positions were
        // written.
        for (int k = 0; k < MIDI_STRING_MAX; ++k) mycontrol[0][8].midi_string[k] = uint8_t(0x80 + k);
        // The next record is filled with 0xEE, so any read past slot 8 would show up as "EE" in
        // the line.
        std::memset(&mycontrol[0][9], 0xEE, sizeof(All_Params));
        const std::string line = LineStarting(Build(), "Control 08");
        EXPECT_EQ(line, "Control 08 [Knob 0 (row 0 - col 0)] >> [LCD]   [MIDI] "
                        "808182838485868788898A8B8C8D8E8F9091929394")
            << int(length);
    }
}

TEST(Summary, PathIsCutAt256CharactersAndWrittenAsUtf8)
{
    EmptySet();
    // A path of 300 characters is kept as its first 256: "/" followed by 255 'p'.
    const wxString longPath = "/" + wxString('p', 299);
    EXPECT_EQ(LineStarting(Build(longPath), "Library file: "), "Library file: /" + std::string(255, 'p'));
    const wxString accented = wxString::FromUTF8("/home/z\xc3\xb6\xc3\xa9/lib.vt7");
    EXPECT_EQ(LineStarting(Build(accented), "Library file: "), "Library file: /home/z\xc3\xb6\xc3\xa9/lib.vt7");
    // Characters, not bytes: 256 two-byte characters make 512 bytes.
    std::string cut = "/";
    // cut is "/" plus 255 two-byte characters: 256 characters, 511 bytes.
    for (int i = 0; i < 255; ++i) cut += "\xc3\xa9";
    EXPECT_EQ(LineStarting(Build(wxString::FromUTF8(cut + "\xc3\xa9\xc3\xa9/lib.vt7")), "Library file: "),
              "Library file: " + cut);
}

}  // namespace
