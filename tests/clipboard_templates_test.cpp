// The standard template table: the texts, the LCD names and the record each item writes.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <set>

#include "cross_functions.h"
#include "hex.h"
#include "std_template_texts.h"
#include "std_templates.h"

namespace {

// The text is converted to a UTF-8 std::string so it compares with plain literals and failures
// print readably.
std::string Text(int item) { return std::string(StdTemplateText(item).utf8_str()); }

}  // namespace

TEST(StdTemplates, Texts)
{
    // Each case pairs a table index with its exact text. The quirk names the edge being pinned and
    // is printed on failure.
    const struct {
        int item;
        const char* text;
        const char* quirk;
    } cases[] = {
        {0, "User Defined", "first fixed item"},
        {4, "Pitch Bend", "last fixed item"},
        {5, "CC#0 : Bnk Msb", "first controller, named"},
        {6, "CC#1 :Modulation", "no space after the colon"},
        {8, "CC#3 :", "unnamed: nothing after the colon"},
        {16, "CC#11:Expression", "no space around the colon"},
        {79, "CC#74:Brigthness", "the misspelling is the text"},
        {100, "CC#95 :Phas Dpth", "named"},
        {124, "CC#119 :", "unnamed, three digits"},
        {105, "CC#100 : RPN Lsb", "three digits, named"},
        {132, "CC#127 : Poly On", "last controller"},
        {133, "Note 0 :C-1", "first note, octave -1"},
        {134, "Note 1 :C#-1", "sharp in the first octave"},
        {144, "Note 11 :B-1", "last note of the first octave"},
        {193, "Note 60 :C4", "middle C"},
        {253, "Note 120 :C9", "first note of the last octave"},
        {260, "Note 127 :G9", "last note"},
        {261, "Program Ch 0", "first program"},
        {388, "Program Ch 127", "last program"},
        {389, "MMC Stop", "first MMC"},
        {391, "MMC Deferred Play", "the one text over 16"},
        {396, "MMC Rec Ready", "command 8"},
        {398, "MMC Eject", "last item"},
        {399, "", "past the table"},
        {-1, "", "no selection"},
    };
    // The layout follows from the cases: items 5 to 132 are controllers 0 to 127, and 133 to 260
    // are notes 0 to 127. For example, item 16 is 5 + 11, "CC#11:Expression", and item 193 is 133
    // + 60, "Note 60 :C4".
    for (const auto& c : cases) EXPECT_EQ(Text(c.item), c.text) << c.quirk;

    int named = 0;
    std::set<std::string> all;
    // Inserting every text into a set removes duplicates, so the size check below fails if any two
    // items share a text.
    for (int item = 0; item < STD_TEMPLATE_COUNT; ++item) {
        all.insert(Text(item));
        const std::string t = Text(item);
        // A controller counts as named when its text does not end at the colon, as unnamed ones
        // like "CC#3 :" do.
        if (item >= STD_TEMPLATE_FIRST_CC && item < STD_TEMPLATE_FIRST_NOTE && t.back() != ':') ++named;
    }
    EXPECT_EQ(all.size(), 399u) << "399 items, all different";
    EXPECT_EQ(named, 41);
}

// Every hand-named text word for word: the named controllers with their own spacing,
// the ten MMC commands in command order, the twelve note names of one octave.
TEST(StdTemplates, HandNamedTexts)
{
    // The named-controller list comes from the test support header, and the static_assert ties its
    // length to the 41 counted in Texts.
    const auto& controllers = vt7q_test::kNamedControllers;
    static_assert(std::size(controllers) == 41, "the 41 named controllers");
    for (const auto& c : controllers) EXPECT_EQ(Text(STD_TEMPLATE_FIRST_CC + c.n), c.text) << "controller " << c.n;

    const auto& mmc = vt7q_test::kMmcTexts;
    // MMC command c (1 to 10) sits at item FIRST_MMC + c - 1. For example, Stop is item 389 with
    // command 1.
    for (int c = 1; c <= 10; ++c) {
        const int item = STD_TEMPLATE_FIRST_MMC + c - 1;
        EXPECT_EQ(Text(item), mmc[c - 1]) << "MMC command " << c;
        All_Params r{};
        ASSERT_TRUE(ApplyStdTemplate(item, &r));
        // Byte 4 of the string F0 7F 7F 06 cc F7 is the command, so each MMC item must put its own
        // number there.
        EXPECT_EQ(r.midi_string[4], c) << mmc[c - 1] << " sends its own command";
    }

    const char* notes[] = {"Note 60 :C4",  "Note 61 :C#4", "Note 62 :D4",  "Note 63 :D#4",
                           "Note 64 :E4",  "Note 65 :F4",  "Note 66 :F#4", "Note 67 :G4",
                           "Note 68 :G#4", "Note 69 :A4",  "Note 70 :A#4", "Note 71 :B4"};
    // Note 60 is C4, so the octave is n / 12 - 1 and the twelve notes from 60 to 71 cover octave
    // 4.
    for (int k = 0; k < 12; ++k) EXPECT_EQ(Text(STD_TEMPLATE_FIRST_NOTE + 60 + k), notes[k]);
}

TEST(StdTemplates, LcdNamesAreTheTextsCutTo16)
{
    // Item 391 is the only text longer than 16 characters; its LCD name is the first 16
    // characters.
    EXPECT_EQ(StdTemplateLcdName(391), "MMC Deferred Pla");
    for (int item = 0; item < STD_TEMPLATE_COUNT; ++item) {
        if (item == 391) continue;
        // Every other text must already fit in 16 characters, and its LCD name must be the text
        // unchanged.
        ASSERT_LE(StdTemplateText(item).length(), 16u) << item;
        ASSERT_EQ(StdTemplateLcdName(item), StdTemplateText(item)) << item;
    }
}

TEST(StdTemplates, RecordsOverARecordFullOfFF)
{
    // Bytes 1 to 10, then the string bytes in use; the rest of the string must be spaces.
    const struct {
        int item;
        // Bytes 1 to 10 of the record; byte 0 is not in the table because the template leaves it
        // alone.
        std::vector<uint8_t> head;  // bytes 1 to 10
        std::vector<uint8_t> string;
        const char* quirk;
    } cases[] = {
        {0, {0x9C, 0, 0, 0, 0, 0, 0, 0x7F, 0, 0}, {}, "user defined: no string at all"},
        {1, {0x9C, 0, 1, 0, 0, 0, 0, 0x7F, 0, 0}, {0xF0}, "SysEx start"},
        {2, {0x9C, 0, 9, 0, 9, 0, 0, 0x7F, 0, 0}, {0xB0, 0x65, 0, 0xB0, 0x64, 0, 0xB0, 0x06, 0}, "RPN"},
        {3, {0x9C, 0, 9, 0, 9, 0, 0, 0x7F, 0, 0}, {0xB0, 0x63, 0, 0xB0, 0x62, 0, 0xB0, 0x06, 0}, "NRPN"},
        {4, {0x9C, 0, 3, 1, 3, 0, 0, 0x7F, 0, 0}, {0xE0, 0, 0}, "pitch bend"},
        {5, {0x9C, 0, 3, 1, 3, 0, 0, 0x7F, 0, 0}, {0xB0, 0, 0}, "controller 0"},
        {12, {0x9C, 0, 3, 1, 3, 0, 0, 0x7F, 0, 0}, {0xB0, 0x07, 0}, "volume"},
        {132, {0x9C, 0, 3, 1, 3, 0, 0, 0x7F, 0, 0}, {0xB0, 0x7F, 0}, "controller 127"},
        {133, {0x9C, 0, 3, 1, 3, 0, 0, 0x7F, 0, 0}, {0x90, 0, 0}, "note 0"},
        {260, {0x9C, 0, 3, 1, 3, 0, 0, 0x7F, 0, 0}, {0x90, 0x7F, 0}, "note 127"},
        {261, {0x9C, 0, 2, 0, 0, 0, 0, 0x7F, 0, 0}, {0xC0, 0}, "program 0"},
        {388, {0x9C, 0, 2, 0, 0, 0, 0, 0x7F, 0, 0}, {0xC0, 0x7F}, "program 127"},
        {389, {0x9C, 0, 6, 0, 0, 0, 0, 0x7F, 0, 0}, {0xF0, 0x7F, 0x7F, 0x06, 0x01, 0xF7}, "MMC stop is 1"},
        {396, {0x9C, 0, 6, 0, 0, 0, 0, 0x7F, 0, 0}, {0xF0, 0x7F, 0x7F, 0x06, 0x08, 0xF7}, "rec ready is 8"},
        {398, {0x9C, 0, 6, 0, 0, 0, 0, 0x7F, 0, 0}, {0xF0, 0x7F, 0x7F, 0x06, 0x0A, 0xF7}, "eject is 10"},
    };
    for (const auto& c : cases) {
        All_Params r;
        // Filling with FF makes any byte the template fails to write stand out in the comparison.
        memset(r.bytes(), 0xFF, sizeof r);
        ASSERT_TRUE(ApplyStdTemplate(c.item, &r)) << c.quirk;
        // For item 12 the expected record is FF, then 9C 00 03 01 03 00 00 7F 00 00, then B0 07
        // 00, then spaces (0x20) to the record's end.
        std::vector<uint8_t> expected = {0xFF};  // byte 0 is kept
        expected.insert(expected.end(), c.head.begin(), c.head.end());
        expected.insert(expected.end(), c.string.begin(), c.string.end());
        expected.resize(sizeof r, 0x20);
        // Comparing hex strings rather than raw bytes makes a failure print both records in full.
        EXPECT_EQ(vt7q_test::Hex(r.bytes(), sizeof r), vt7q_test::Hex(expected.data(), expected.size())) << c.quirk;
    }
}

TEST(StdTemplates, OutsideTheTableWritesNothing)
{
    // Items outside the table are refused: below zero, one past the last, and far past it.
    for (int item : {-1, STD_TEMPLATE_COUNT, 1000}) {
        All_Params r;
        memset(r.bytes(), 0xAB, sizeof r);
        EXPECT_FALSE(ApplyStdTemplate(item, &r));
        // A refused item must leave the record untouched; the first 32 bytes are checked against
        // the AB fill.
        for (int i = 0; i < 32; ++i) ASSERT_EQ(r.bytes()[i], 0xAB) << item << " byte " << i;
    }
}

TEST(StdTemplates, UserDefinedLeavesARecordTheCheckRefuses)
{
    // The user-defined item writes 9C into byte 1, which makes the record defined, but leaves its
    // string length at 0. The check therefore refuses it for bad length rather than treating it as
    // undefined.
    All_Params r{};
    ASSERT_TRUE(ApplyStdTemplate(STD_TEMPLATE_USER, &r));
    EXPECT_EQ(CheckMidiStruct(&r, 8), PARAM_BAD_STRING_LENGTH);
    // Applying a controller template over that same record is enough to make it pass.
    ASSERT_TRUE(ApplyStdTemplate(12, &r));
    EXPECT_EQ(CheckMidiStruct(&r, 8), PARAM_CHECK_OK) << "a controller item gives a valid record";
}
