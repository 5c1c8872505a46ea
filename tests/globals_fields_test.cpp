// The fields of the global and realtime pages over the 42-byte block: masks,
// firmware places and conditions, lists, the tempo text and the sent group name.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "cross_functions.h"
#include "hex.h"

using vt7q_test::Hex;

namespace {

using Block = std::array<uint8_t, COMMON_PARAMS_LEN>;

// An upper firmware bound above every tested version, so a row that ends below it has no upper
// limit.
const int kNever = 1000;

// Where a field lives under firmware from <= v < below, and how its values are stored
// (enc empty: the value shifted into the mask).
struct Place {
    // Firmware bounds are in tenths of a version: from 15 below 16 is version 1.5 only.
    CommonField field;
    const char* name;
    int from, below;
    int byte;
    uint8_t mask;
    // The number of values the field offers; values 0 to items - 1 are written, anything else is
    // refused.
    int items;
    // The bits stored for each item, indexed by item; when empty, the item is shifted into the
    // mask.
    std::vector<uint8_t> enc;
};

// One row per field and firmware range. A field whose place moves has several rows with adjoining
// ranges: arpeggio enable is byte 1 bit 4 below 1.5 and byte 3 bit 5 from 1.5. The list is built
// once.
const std::vector<Place>& Places()
{
    static const std::vector<Place> places = {
        {CF_MERGE_TO_MIDI_OUT1, "merge to MIDI Out 1", 0, kNever, 0, 0x01, 2, {}},
        {CF_MERGE_TO_USB_OUT1, "merge to USB Out 1", 0, kNever, 0, 0x02, 2, {}},
        {CF_MERGE_FROM_USB_IN, "merge from USB In", 0, kNever, 0, 0x04, 2, {}},
        {CF_MERGE_FROM_MIDI_IN, "merge from MIDI In", 0, kNever, 0, 0x08, 2, {}},
        {CF_INPUT_FILTER, "input filter: bit 6, then bit 4 with it", 0, kNever, 0, 0x50, 3, {0x00, 0x40, 0x50}},
        {CF_SYNC24_ENABLE, "Sync-24 enable", 0, kNever, 0, 0x20, 2, {}},
        {CF_EXT_SYNC_SOURCE, "external sync source", 0, kNever, 1, 0x01, 2, {}},
        {CF_GEN_INT_SYNC, "generate internal sync", 0, kNever, 1, 0x02, 2, {}},
        {CF_ARPP_MIDI_SOURCE, "arpeggio MIDI source", 0, kNever, 1, 0x08, 2, {}},
        {CF_SYNC24_SYNC, "Sync-24 sync", 0, kNever, 1, 0x40, 2, {}},
        {CF_SHIFT_LOCK_CHANNEL, "SHIFT channel lock", 0, kNever, 3, 0x01, 2, {}},
        {CF_SHIFT_MODE, "SHIFT mode", 0, kNever, 3, 0x02, 2, {}},
        {CF_ARPP_TO_MIDI_OUT2, "arpeggio to MIDI Out 2", 0, kNever, 3, 0x04, 2, {}},
        {CF_ARPP_TO_MIDI_OUT1, "arpeggio to MIDI Out 1", 0, kNever, 3, 0x08, 2, {}},
        {CF_ARPP_TO_USB_OUT, "arpeggio to USB", 0, kNever, 3, 0x10, 2, {}},
        {CF_ARPP_SYNC, "arpeggio sync", 0, kNever, 3, 0x40, 2, {}},
        {CF_ARPP_ENABLE, "arpeggio enable in byte 1 below 1.5", 0, 15, 1, 0x10, 2, {}},
        {CF_ARPP_ENABLE, "arpeggio enable in byte 3 from 1.5", 15, kNever, 3, 0x20, 2, {}},
        {CF_MOTION_LOOP, "motion loop", 0, kNever, 4, 0x01, 2, {}},
        {CF_MOTION_ENABLE, "motion enable", 0, kNever, 4, 0x02, 2, {}},
        {CF_LFO_SYNC, "LFO sync", 0, kNever, 4, 0x04, 2, {}},
        {CF_LFO_ENABLE, "LFO enable", 0, kNever, 4, 0x08, 2, {}},
        {CF_RIBBON_ENABLE, "infrared/ribbon enable", 0, kNever, 4, 0x10, 2, {}},
        {CF_MOTION_SYNC, "motion sync", 0, kNever, 4, 0x20, 2, {}},
        {CF_ANALOG_HOOK, "global analog mode below 1.8 only", 0, 18, 4, 0x40, 2, {}},
        {CF_SHIFT_LOCK_OUTS, "SHIFT output lock", 0, kNever, 5, 0x01, 2, {}},
        {CF_VIDEO_MODE, "video mode writes 1 or 2", 0, kNever, 5, 0x06, 2, {0x02, 0x04}},
        {CF_FADER_FEEDBACK, "fader feedback from 1.6", 16, kNever, 5, 0x08, 2, {}},
        {CF_CONTINUOUS_TEMPO, "continuous tempo from 1.6", 16, kNever, 5, 0x10, 2, {}},
        {CF_LFO_WAVE, "LFO wave, two bits", 0, kNever, 5, 0x60, 4, {}},
        {CF_CURRENT_AUTOM, "current automation, the whole byte", 0, kNever, 11, 0xFF, 3, {}},
        {CF_OPERATING_MODE, "operating mode at 1.0: Standard, User", 0, 11, 5, 0x18, 2, {}},
        {CF_OPERATING_MODE, "operating mode at 1.1-1.4: + Reason 3", 11, 15, 5, 0x18, 3, {}},
        {CF_OPERATING_MODE, "operating mode at 1.5: + Mackie", 15, 16, 5, 0x18, 4, {}},
        {CF_OPERATING_MODE, "operating mode in byte 33 from 1.6: + Logic", 16, kNever, 33, 0xFF, 5, {}},
        {CF_INT_SYNC_TYPE, "internal sync type from 1.8", 18, kNever, 34, 0x01, 2, {}},
        {CF_SMPTE_RATE, "SMPTE rate from 1.8", 18, kNever, 34, 0x06, 4, {}},
        {CF_SCENE_FROM_PC, "scenes from Program Change from 1.8", 18, kNever, 34, 0x08, 2, {}},
    };
    return places;
}

// Returns the first row for the field whose range holds the version, or null when the field does
// not exist there; analog mode at 18 is null, since its row stops below 18.
const Place* PlaceAt(CommonField field, int tenths)
{
    for (const Place& p : Places())
        if (p.field == field && tenths >= p.from && tenths < p.below) return &p;
    return nullptr;
}

// The shift is the index of the mask's lowest set bit. For mask 0x60 the shift is 5: value 3 gives
// 0x60, and value 4 gives 0x80 & 0x60 = 0, so values wider than the mask lose their upper bits.
uint8_t Shifted(uint8_t mask, int value)
{
    int shift = 0;
    while (!(mask & (1 << shift))) ++shift;
    return uint8_t((value << shift) & mask);
}

// Splits tenths into major and minor digits, so 18 gives VersionFromDigits(1, 8); version 0 maps
// straight to 0.0f.
float Fw(int tenths) { return tenths == 0 ? 0.0f : VersionFromDigits(uint8_t(tenths / 10), uint8_t(tenths % 10)); }

// Blocks the writes start from: all clear, and every usable bit set (tempo with bit 7).
std::vector<Block> Bases()
{
    // All clear, and 0x7F everywhere, so bit 7 is set only in the tempo byte.
    Block clear{};
    Block set;
    set.fill(0x7F);
    set[COMMON_PARAM_TEMPO] = 0xFF;
    return {clear, set};
}

// Version 0 and every firmware bound of the table, with the versions on either side of the bounds.
const int kThresholds[] = {0, 10, 11, 14, 15, 16, 17, 18, 19};

TEST(CommonFieldTable, EveryFieldIsCovered)
{
    // Each CommonField value from 0 to CF_COUNT - 1 must appear in at least one row.
    for (int f = 0; f < CF_COUNT; ++f) {
        bool listed = false;
        for (const Place& p : Places()) listed = listed || p.field == f;
        EXPECT_TRUE(listed) << "field " << f;
    }
}

// For each version, field and base block, an absent field reads as absent and refuses writes,
// while a present field writes each of its items into its own bits only and reads the same item
// back.
TEST(CommonFieldTable, WritesOnlyTheFieldsBitsUnderItsFirmware)
{
    for (int t : kThresholds) {
        const float fw = Fw(t);
        for (int f = 0; f < CF_COUNT; ++f) {
            const CommonField field = CommonField(f);
            const Place* place = PlaceAt(field, t);
            for (const Block& base : Bases()) {
                // A field absent at this version must refuse every write and leave all of the
                // block's bytes as they were.
                if (!place) {
                    SCOPED_TRACE("field " + std::to_string(f) + " at " + std::to_string(t));
                    EXPECT_FALSE(CommonFieldExists(field, fw));
                    EXPECT_EQ(GetCommonField(base.data(), field, fw), COMMON_FIELD_ABSENT);
                    for (int v : {0, 1}) {
                        Block b = base;
                        EXPECT_FALSE(SetCommonField(b.data(), field, v, fw));
                        EXPECT_EQ(Hex(b.data(), b.size()), Hex(base.data(), base.size())) << "absent: untouched";
                    }
                    continue;
                }
                SCOPED_TRACE(std::string(place->name) + " at " + std::to_string(t));
                EXPECT_TRUE(CommonFieldExists(field, fw));
                EXPECT_EQ(CommonFieldItems(field, fw), place->items);
                for (int v = 0; v < place->items; ++v) {
                    Block b = base;
                    EXPECT_TRUE(SetCommonField(b.data(), field, v, fw)) << v;
                    Block want = base;
                    // With an item list the bits come from it, so input filter item 2 gives 0x50;
                    // otherwise the item is shifted into the mask, so LFO wave item 2 gives 2 << 5
                    // = 0x40.
                    const uint8_t bits = place->enc.empty() ? Shifted(place->mask, v) : place->enc[size_t(v)];
                    // The mask's bits are cleared in the base byte and the item's bits are put in.
                    // Video mode item 0 on the all-set base gives (0x7F & ~0x06) | 0x02 = 0x7B.
                    want[size_t(place->byte)] = uint8_t((base[size_t(place->byte)] & ~place->mask) | bits);
                    EXPECT_EQ(Hex(b.data(), b.size()), Hex(want.data(), want.size())) << "value " << v;
                    EXPECT_EQ(GetCommonField(b.data(), field, fw), v) << "read back";
                }
                // Outside the list: it would spill into a neighbour or set bit 7.
                for (int v : {wxNOT_FOUND, place->items, place->items + 1, 128, 255}) {
                    Block b = base;
                    EXPECT_FALSE(SetCommonField(b.data(), field, v, fw)) << v;
                    EXPECT_EQ(Hex(b.data(), b.size()), Hex(base.data(), base.size())) << "refused " << v;
                }
            }
        }
    }
}

// Raw stored bytes that match no item, or that belong to another field at that firmware, and what
// a read shows for them.
TEST(CommonFieldTable, StoredValuesWithoutAnItem)
{
    struct Case { const char* quirk; CommonField field; int tenths; int byte; uint8_t value; int shown; };
    const Case cases[] = {
        {"current automation 3 is no item", CF_CURRENT_AUTOM, 18, 11, 3, COMMON_FIELD_NO_ITEM},
        {"current automation 0x7F is no item", CF_CURRENT_AUTOM, 18, 11, 0x7F, COMMON_FIELD_NO_ITEM},
        {"User (1) at 1.0", CF_OPERATING_MODE, 10, 5, 0x08, 1},
        {"mode 2 has no item at 1.0", CF_OPERATING_MODE, 10, 5, 0x10, COMMON_FIELD_NO_ITEM},
        {"version 0 offers two modes too", CF_OPERATING_MODE, 0, 5, 0x18, COMMON_FIELD_NO_ITEM},
        {"User (2) at 1.3 is mask value 0x10", CF_OPERATING_MODE, 13, 5, 0x10, 2},
        {"mode 3 has no item at 1.4", CF_OPERATING_MODE, 14, 5, 0x18, COMMON_FIELD_NO_ITEM},
        {"0x18 is User at 1.5", CF_OPERATING_MODE, 15, 5, 0x18, 3},
        {"byte 5 bits 3-4 are not the mode at 1.6", CF_OPERATING_MODE, 16, 5, 0x18, 0},
        {"byte 33 above 4", CF_OPERATING_MODE, 16, 33, 5, COMMON_FIELD_NO_ITEM},
        {"0x18 is fader feedback at 1.6", CF_FADER_FEEDBACK, 16, 5, 0x18, 1},
        {"0x18 is continuous tempo at 1.6", CF_CONTINUOUS_TEMPO, 16, 5, 0x18, 1},
        {"bit 4 without bit 6 reads Filter Off", CF_INPUT_FILTER, 0, 0, 0x10, 0},
        {"video 0 of a reset block shows Normal", CF_VIDEO_MODE, 0, 5, 0x00, 0},
        {"video 3 shows Inverted (bit 2)", CF_VIDEO_MODE, 0, 5, 0x06, 1},
        {"arpeggiator at 1.4 is byte 1 bit 4", CF_ARPP_ENABLE, 14, 1, 0x10, 1},
        {"byte 1 bit 4 is not the arpeggiator at 1.5", CF_ARPP_ENABLE, 15, 1, 0x10, 0},
    };
    for (const Case& c : cases) {
        // A zero block with one byte set, so the case's value is the only thing in it.
        Block b{};
        b[size_t(c.byte)] = c.value;
        const Block before = b;
        EXPECT_EQ(GetCommonField(b.data(), c.field, Fw(c.tenths)), c.shown) << c.quirk;
        EXPECT_EQ(Hex(b.data(), b.size()), Hex(before.data(), before.size())) << c.quirk << ": reading writes nothing";
    }
}

TEST(CommonFieldTable, OperatingModeListGrowsWithTheFirmware)
{
    // The number of operating modes at each firmware bound and on either side of it.
    const struct { int tenths; int count; } cases[] = {{0, 2}, {10, 2}, {11, 3}, {14, 3}, {15, 4}, {16, 5}, {18, 5}};
    for (const auto& c : cases) EXPECT_EQ(OperatingModeCount(Fw(c.tenths)), c.count) << c.tenths;
}

TEST(TempoByteFromText, EveryByteAndTheTypedTexts)
{
    // Every stored byte, turned into its text and back, must give the same byte.
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(TempoByteFromText(TempoText(uint8_t(b))), b) << "the refreshed text stores its byte again: " << b;
    // The stored byte is the typed number minus 30, modulo 256: "120" gives 90, "1" gives 1 - 30 =
    // -29, so 227, and "300" gives 270 - 256 = 14; text that is not a number counts as 0, giving
    // 226.
    const struct { const char* quirk; const char* text; int byte; } cases[] = {
        {"typing 1", "1", 227},
        {"then 2", "12", 238},
        {"then 0: 120 BPM", "120", 90},
        {"an empty text counts as 0", "", 226},
        {"300 wraps to 44 BPM", "300", 14},
        {"30 BPM", "030", 0},
        {"255 BPM", "255", 225},
        {"256 BPM", "256", 226},
        {"a non-digit makes it no number", "12a", 226},
        {"a sign is no digit", "-5", 226},
        {"long texts stay exact modulo 256", "1000000000130", 100},
        {"and do not overflow", "99999999999999999999999999999999", 0xE1},
    };
    for (const auto& c : cases) EXPECT_EQ(TempoByteFromText(c.text), c.byte) << c.quirk;
}

TEST(GroupNameToSendBytes, FirstFourteenUtf8BytesThenZeros)
{
    const struct { const char* quirk; wxString name; const char* bytes; } cases[] = {
        {"short names end in zeros", "Ab", "41 62 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"20 characters are cut to 14", "ABCDEFGHIJKLMNOPQRST", "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 00"},
        {"an e acute becomes two bytes above 0x7F", wxString::FromUTF8("\xC3\xA9t\xC3\xA9"),
         "C3 A9 74 C3 A9 00 00 00 00 00 00 00 00 00 00"},
        {"cut in the middle of a character", wxString::FromUTF8("ABCDEFGHIJKLM\xC3\xA9"),
         "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D C3 00"},
        {"empty", "", "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
    };
    for (const auto& c : cases) {
        // Two bytes longer than the name field, so writing can be checked at the byte after the
        // fifteen.
        uint8_t out[GROUP_NAME_LEN + 2];
        // A marker in every byte shows which bytes the call wrote.
        std::fill(out, out + sizeof out, 0xEE);
        GroupNameToSendBytes(c.name, out);
        // The first fifteen bytes: fourteen name bytes and one more, all zero past the name.
        EXPECT_EQ(Hex(out, GROUP_NAME_LEN + 1), c.bytes) << c.quirk;
        EXPECT_EQ(out[GROUP_NAME_LEN + 1], 0xEE) << c.quirk << ": 15 bytes written, no more";
    }
}

}  // namespace
