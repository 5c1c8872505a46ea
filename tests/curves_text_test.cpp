// The user curves as text: the text form, the check that stores a text into a curve,
// and the generator of the predefined models. No display.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cross_functions.h"
#include "user_curves_text.h"

namespace {

// Worked out with 50-digit decimal arithmetic, not with the code under test; the
// entries the editor fixes (Log 1, Expo 0-7) are in place.
const int kLog[128] = {
      0,   9,  18,  28,  36,  42,  46,  51,  54,  57,  60,  62,  65,  67,  69,  71,
     72,  74,  75,  77,  78,  79,  81,  82,  83,  84,  85,  86,  87,  88,  89,  90,
     90,  91,  92,  93,  93,  94,  95,  96,  96,  97,  97,  98,  99,  99, 100, 100,
    101, 102, 102, 103, 103, 104, 104, 105, 105, 106, 106, 106, 107, 107, 108, 108,
    109, 109, 109, 110, 110, 111, 111, 111, 112, 112, 112, 113, 113, 113, 114, 114,
    114, 115, 115, 115, 116, 116, 116, 117, 117, 117, 117, 118, 118, 118, 119, 119,
    119, 119, 120, 120, 120, 121, 121, 121, 121, 122, 122, 122, 122, 122, 123, 123,
    123, 123, 124, 124, 124, 124, 125, 125, 125, 125, 125, 126, 126, 126, 126, 127,
};
// The Inv Expo expectation in the first test is 127 minus each entry here, as Inv Log is for kLog.
const int kExpo[128] = {
      0,   0,   0,   0,   0,   0,   0,   0,   1,   1,   1,   1,   1,   1,   1,   1,
      1,   1,   1,   2,   2,   2,   2,   2,   2,   2,   2,   2,   2,   3,   3,   3,
      3,   3,   3,   3,   3,   4,   4,   4,   4,   4,   4,   5,   5,   5,   5,   6,
      6,   6,   6,   7,   7,   7,   7,   8,   8,   8,   9,   9,   9,  10,  10,  11,
     11,  11,  12,  12,  13,  13,  14,  15,  15,  16,  16,  17,  18,  18,  19,  20,
     21,  22,  22,  23,  24,  25,  26,  27,  28,  29,  31,  32,  33,  34,  36,  37,
     39,  40,  42,  43,  45,  47,  49,  50,  52,  55,  57,  59,  61,  64,  66,  69,
     71,  74,  77,  80,  83,  86,  90,  93,  97, 101, 105, 109, 113, 118, 122, 127,
};

// A curve holding a value no text can store, so stored entries show.
struct Curve {
    uint8_t v[128];
    // 0xC8 is 200, above the largest value a text or model may store. Any entry still at 200 was
    // never written.
    Curve() { std::memset(v, 0xC8, sizeof v); }
};

// Widens the bytes to ints, so a failed comparison prints numbers rather than characters.
std::vector<int> Entries(const uint8_t* c) { return std::vector<int>(c, c + 128); }

// Each model fills a fresh curve, must report success, and must set the global need_to_save_lib.
// The inverted models are built as 127 minus the forward tables.
TEST(CurveGenerator, ModelsGiveTheirWorkedOutEntries)
{
    std::vector<int> zeros(128, 0), linear(128), invLinear(128), log(kLog, kLog + 128), expo(kExpo, kExpo + 128),
        invLog(128), invExpo(128);
    for (int i = 0; i < 128; ++i) {
        linear[i] = i;
        invLinear[i] = 127 - i;
        invLog[i] = 127 - kLog[i];
        invExpo[i] = 127 - kExpo[i];
    }
    const struct { const char* model; const std::vector<int>& expected; const char* quirk; } cases[] = {
        {"Zeros", zeros, "all zero"},
        {"Linear", linear, "the identity"},
        {"Inv Linear", invLinear, "127 down to 0"},
        {"Log", log, "entry 0 is 0 (log10 0 is -inf), entry 1 fixed at 9; 109 lies 0.0006 below 123"},
        {"Inv Log", invLog, "entry 0 is 127, entry 1 fixed at 118"},
        {"Expo", expo, "entries 0-7 fixed at 0 (the formula gives 1); 51 lies 0.005 above 7"},
        {"Inv Expo", invExpo, "entries 0-7 fixed at 127"},
    };
    for (const auto& c : cases) {
        Curve curve;
        // The flag is global and outlives each case, so it is cleared first. That way each model
        // has to set it on its own.
        need_to_save_lib = false;
        EXPECT_TRUE(GenerateUserCurve(c.model, curve.v)) << c.model;
        EXPECT_EQ(Entries(curve.v), c.expected) << c.model << ": " << c.quirk;
        EXPECT_TRUE(need_to_save_lib) << c.model;
    }
}

// The entries picked are ones where the exact product lies within about 0.005 of a whole number.
// Only truncation of a precise enough result lands on the listed value, for example 122 for Log
// entry 109 rather than 123.
TEST(CurveGenerator, TruncatesWhereTheProductLiesNextToAWholeNumber)
{
    // Rounding, or a formula in single precision, goes wrong on one side of these.
    const struct { const char* model; int index; int value; const char* quirk; } cases[] = {
        {"Log", 109, 122, "60.37 log10 109 = 122.99944: rounding gives 123"},
        {"Log", 15, 71, "= 71.00063: a result just below 71 would truncate to 70"},
        {"Log", 101, 121, "= 121.00088"},
        {"Expo", 18, 1, "e^(18/26.2) = 1.98779: rounding gives 2"},
        {"Expo", 51, 7, "= 7.00458"},
        {"Inv Log", 109, 5, "127 - 122"},
        {"Inv Expo", 18, 126, "127 - 1"},
    };
    for (const auto& c : cases) {
        Curve curve;
        // The return value is checked by the first test; only the entry is looked at here.
        GenerateUserCurve(c.model, curve.v);
        EXPECT_EQ(curve.v[c.index], c.value) << c.model << " entry " << c.index << ": " << c.quirk;
    }
}

// Across 50 runs no entry may exceed 126, and at least one entry must differ from entry 0 of its
// own curve. A constant output therefore fails.
TEST(CurveGenerator, RandomStaysBelow127AndAnUnknownModelKeepsTheCurve)
{
    bool varies = false;
    for (int round = 0; round < 50; ++round) {
        Curve curve;
        ASSERT_TRUE(GenerateUserCurve("Random", curve.v));
        for (int i = 0; i < 128; ++i) {
            ASSERT_LE(curve.v[i], 126) << "entry " << i;
            varies = varies || curve.v[i] != curve.v[0];
        }
    }
    EXPECT_TRUE(varies);

    // The unknown names are near misses: empty, a case change, a trailing space, a longer word.
    // Only exact model names are accepted.
    for (const char* unknown : {"", "log", "Linear ", "Exponential"}) {
        Curve curve;
        // A distinct value at entry 5 makes a stray write to the curve visible in the comparison.
        curve.v[5] = 17;
        const std::vector<int> before = Entries(curve.v);
        need_to_save_lib = false;
        EXPECT_FALSE(GenerateUserCurve(unknown, curve.v)) << '"' << unknown << '"';
        EXPECT_EQ(Entries(curve.v), before) << '"' << unknown << '"';
        // Unlike text checking, the generator sets the library flag even when it rejects the
        // model.
        EXPECT_TRUE(need_to_save_lib) << "an unknown model still marks the library: \"" << unknown << '"';
    }
}

TEST(CurveText, OneDecimalPerLineWithoutATrailingNewline)
{
    uint8_t curve[128] = {};
    curve[0] = 7;
    curve[1] = 100;
    curve[2] = 10;
    curve[127] = 127;
    const wxString text = UserCurveToText(curve);
    EXPECT_TRUE(text.StartsWith("7\n100\n10\n0\n0\n")) << text.Left(20);
    EXPECT_TRUE(text.EndsWith("\n0\n0\n127")) << text.Right(20);
    // 128 lines joined by '\n' without a trailing one give 127 newlines. The length is 2 ("7\n") +
    // 4 + 3 + 124 × 2 ("0\n" each) + 4 − 1 (the last "127" has no newline) = 260.
    EXPECT_EQ(text.Freq('\n'), 127u);
    EXPECT_EQ(UserCurveTextLineCount(text), 128);
    EXPECT_EQ(text.length(), 2u + 4 + 3 + 124 * 2 + 4 - 1);

    // Every value survives the way back.
    uint8_t values[128], back[128];
    // 37 is odd and so coprime with 128, so i → (37i + 11) mod 128 takes every value 0–127 exactly
    // once. For example, i = 0 gives 11 and i = 1 gives 48.
    for (int i = 0; i < 128; ++i) values[i] = static_cast<uint8_t>((i * 37 + 11) % 128);
    ASSERT_EQ(StoreUserCurveText(UserCurveToText(values), back).fault, CURVE_TEXT_OK);
    EXPECT_EQ(Entries(back), Entries(values));
}

// 128 lines "5" with some lines replaced, then an optional suffix.
wxString Lines(std::vector<std::pair<int, const char*>> replaced, int count = 128, const char* suffix = "")
{
    std::vector<std::string> lines(count, "5");
    // Each replaced index must be below count.
    for (const auto& r : replaced) lines[r.first] = r.second;
    wxString text;
    for (int i = 0; i < count; ++i) text << (i ? "\n" : "") << lines[i];
    // The suffix comes after the last line, so "\n" adds an empty 129th line.
    return text + suffix;
}

// number holds the line count for a count fault, or the zero-based faulty line otherwise. Lines
// before a faulty one are stored and the rest are left at 0xC8. A count fault stores nothing, and
// only a clean text sets need_to_save_lib.
TEST(CurveText, CheckStoresLineByLineAndStopsAtTheFirstFault)
{
    // The expected messages put check.number into the format unchanged, so a line fault names its
    // line counted from 0.
    const wxString kCount = "Uncorrect number of values\n(128 values required, found %d)";
    const wxString kChar = "Uncorrect value found at line %d";
    const wxString kRange = "Uncorrect value found at line %d\nAll values must be between 0 and 127";
    const struct {
        wxString text;
        UserCurveTextFault fault;
        int number;    // lines found, or the faulty line
        // The count of leading entries written. Each must be at most 127, and every later entry
        // must still be 0xC8.
        int stored;    // entries stored from line 0 on
        // A value of -1 skips the probe. The last-line case probes entry 126 instead, to show that
        // the lines before the fault were written.
        int value;     // entry `probe` afterwards (-1: not stored)
        int probe;
        const char* quirk;
    } cases[] = {
        {Lines({{0, "0"}, {127, "127"}}), CURVE_TEXT_OK, 0, 128, 127, 127, "both ends of the range"},
        {Lines({{4, "007"}}), CURVE_TEXT_OK, 0, 128, 7, 4, "leading zeros"},
        {Lines({{9, ""}}), CURVE_TEXT_OK, 0, 128, 0, 9, "an empty line reads 0"},
        {Lines({}, 128, "\n"), CURVE_TEXT_LINE_COUNT, 129, 0, -1, 0, "a trailing newline is a 129th line"},
        {"", CURVE_TEXT_LINE_COUNT, 1, 0, -1, 0, "the empty text is one line"},
        {Lines({}, 127), CURVE_TEXT_LINE_COUNT, 127, 0, -1, 0, "one line short"},
        {Lines({{3, "12 "}}), CURVE_TEXT_BAD_CHARACTER, 3, 3, -1, 3, "a trailing space"},
        {Lines({{0, " 12"}}), CURVE_TEXT_BAD_CHARACTER, 0, 0, -1, 0, "a leading space, line 0"},
        {Lines({{5, "+5"}}), CURVE_TEXT_BAD_CHARACTER, 5, 5, -1, 5, "a plus sign"},
        {Lines({{6, "-1"}}), CURVE_TEXT_BAD_CHARACTER, 6, 6, -1, 6, "a minus sign"},
        {Lines({{7, "5\r"}}), CURVE_TEXT_BAD_CHARACTER, 7, 7, -1, 7, "a carriage return (pasted CRLF text)"},
        {Lines({{8, "999x"}}), CURVE_TEXT_BAD_CHARACTER, 8, 8, -1, 8, "characters before the range"},
        {Lines({{10, "0128"}}), CURVE_TEXT_OUT_OF_RANGE, 10, 10, -1, 10, "128 behind a leading zero"},
        {Lines({{127, "128"}}), CURVE_TEXT_OUT_OF_RANGE, 127, 127, 5, 126, "just past 127 on the last line"},
        {Lines({{2, "4294967296"}}), CURVE_TEXT_OUT_OF_RANGE, 2, 2, -1, 2, "2^32 wraps to 0 in 32 bits"},
        {Lines({{2, "4294967423"}}), CURVE_TEXT_OUT_OF_RANGE, 2, 2, -1, 2, "2^32 + 127 wraps to 127"},
        {Lines({{2, "18446744073709551616000"}}), CURVE_TEXT_OUT_OF_RANGE, 2, 2, -1, 2, "past 2^64"},
    };
    // Cases of note: "999x" is a character fault although 999 is out of range, so characters are
    // checked before the range. Values past 2^32 or 2^64 are out of range rather than wrapped into
    // 0–127.
    for (const auto& c : cases) {
        Curve curve;
        need_to_save_lib = false;
        const UserCurveTextCheck check = StoreUserCurveText(c.text, curve.v);
        EXPECT_EQ(check.fault, c.fault) << c.quirk;
        EXPECT_EQ(check.number, c.number) << c.quirk;
        for (int i = 0; i < 128; ++i) {
            if (i < c.stored) {
                EXPECT_LE(curve.v[i], 127) << c.quirk << ": entry " << i << " stored";
            } else {
                EXPECT_EQ(curve.v[i], 0xC8) << c.quirk << ": entry " << i << " untouched";
            }
        }
        if (c.value >= 0) {
            EXPECT_EQ(curve.v[c.probe], c.value) << c.quirk;
        }
        // The flag must be set exactly when the check passes, so a faulty text leaves the library
        // unmarked even though some entries were written.
        EXPECT_EQ(need_to_save_lib, c.fault == CURVE_TEXT_OK) << c.quirk;

        // Picks the message format for each fault. A passing check expects an empty message.
        const wxString format = c.fault == CURVE_TEXT_LINE_COUNT  ? kCount
                                : c.fault == CURVE_TEXT_BAD_CHARACTER ? kChar
                                : c.fault == CURVE_TEXT_OUT_OF_RANGE  ? kRange
                                                                      : wxString();
        const wxString message = format.empty() ? wxString() : wxString::Format(format, c.number);
        EXPECT_EQ(UserCurveTextMessage(check), message) << c.quirk;
    }
}

}  // namespace
