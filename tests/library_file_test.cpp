// The library file image: writer, reader of the three layouts, name fields, short files.
// Older layouts and cut files are built here from the block table, not by the writer.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "hex.h"
#include "library_file.h"

using vt7q_test::Hex;

namespace {

using Image = std::vector<uint8_t>;

std::unique_ptr<LibrarySet> NewSet() { return std::make_unique<LibrarySet>(); }

// Every byte and name different from its neighbours, names of every length up to the field.
void FillVaried(LibrarySet& s)
{
    // Transport byte i of record t is 0x80 + t * 32 + i, so record 0 holds 0x80..0x9F and record 1
    // holds 0xA0..0xBF; a record read from the wrong place shows at once.
    for (int t = 0; t < NB_TRANSPORT; ++t)
        for (int i = 0; i < 32; ++i) s.transport[t].bytes()[i] = uint8_t(0x80 + t * 32 + i);
    for (int g = 0; g < NB_GROUPS; ++g) {
        for (int slot = SLOT_RIBBON; slot < NB_CONTROLS; ++slot) {
            // The byte formula wraps in uint8_t: group 1, slot 5, byte 2 gives 67 + 65 + 14 = 146
            // = 0x92.
            for (int i = 0; i < 32; ++i) s.controls[g][slot].bytes()[i] = uint8_t(g * 67 + slot * 13 + i * 7);
            wxString name;
            // Names run from 0 to 16 characters, (g + slot) % 17, so lengths up to a full 16-byte
            // LCD field occur. Each character is 0x20 plus something below 0xDF, so it lies in
            // 0x20..0xFE. It fits a byte and is never NUL, so it survives the name field whole.
            for (int i = 0; i < (g + slot) % 17; ++i) name += wxUniChar(0x20 + (g * 5 + slot + i * 11) % 0xDF);
            s.lcd[g][slot] = name;
        }
        wxString group;
        // Group names take 0 to 14 letters, g % 15, up to the full 14-byte field.
        for (int i = 0; i < g % 15; ++i) group += wxUniChar('A' + (g + i) % 26);
        s.groupNames[g] = group;
    }
    // Every parameter byte gets its own value, so a byte that a layout moves or drops shows in the
    // hex comparison.
    for (int i = 0; i < COMMON_PARAMS_LEN; ++i) s.common[i] = uint8_t(0xC0 ^ (i * 3));
    for (int i = 0; i < USER_CURVE_LEN; ++i) {
        // Both curves stay within 0..127: curve 1 counts down from 127, and curve 2 steps by 5,
        // masked to seven bits.
        s.curve1[i] = uint8_t(127 - i);
        s.curve2[i] = uint8_t((i * 5) & 0x7F);
    }
}

// The set a reader starts from in the tests: what it keeps is recognisable.
void FillSentinel(LibrarySet& s)
{
    // Every value here differs from what FillVaried and the zero defaults produce, so a byte the
    // reader kept rather than read can be recognised.
    for (All_Params& r : s.transport) std::memset(r.bytes(), 0xA5, 32);
    for (auto& group : s.controls)
        for (All_Params& r : group) std::memset(r.bytes(), 0xA5, 32);
    for (auto& group : s.lcd)
        for (wxString& name : group) name = "kept lcd";
    for (wxString& name : s.groupNames) name = "kept group";
    std::memset(s.common, 0x5A, COMMON_PARAMS_LEN);  // byte 5 bits 3-4 = 3, byte 4 bit 6 set
    // The curve values 0x33 and 0x44 differ from each other and from the zeros a reader leaves in
    // a curve the file does not hold whole.
    std::memset(s.curve1, 0x33, USER_CURVE_LEN);
    std::memset(s.curve2, 0x44, USER_CURVE_LEN);
}

void ExpectSameSet(const LibrarySet& a, const LibrarySet& b)
{
    // Compares the whole transport array as one hex string that starts at record 0's bytes and
    // runs for the size of the array, so it relies on the records lying back to back.
    EXPECT_EQ(Hex(a.transport[0].bytes(), sizeof a.transport), Hex(b.transport[0].bytes(), sizeof b.transport));
    for (int g = 0; g < NB_GROUPS; ++g) {
        for (int s = SLOT_RIBBON; s < NB_CONTROLS; ++s) {
            // ASSERT rather than EXPECT: the first differing record stops the comparison instead
            // of reporting every record after it.
            ASSERT_EQ(Hex(a.controls[g][s].bytes(), 32), Hex(b.controls[g][s].bytes(), 32)) << g << "/" << s;
            ASSERT_EQ(a.lcd[g][s], b.lcd[g][s]) << g << "/" << s;
        }
        EXPECT_EQ(a.groupNames[g], b.groupNames[g]) << g;
    }
    EXPECT_EQ(Hex(a.common, COMMON_PARAMS_LEN), Hex(b.common, COMMON_PARAMS_LEN));
    EXPECT_EQ(Hex(a.curve1, USER_CURVE_LEN), Hex(b.curve1, USER_CURVE_LEN));
    EXPECT_EQ(Hex(a.curve2, USER_CURVE_LEN), Hex(b.curve2, USER_CURVE_LEN));
}

// The test's own writer of a name field: characters' low bytes up to a NUL, zeros after.
void PutName(Image& out, const wxString& name, size_t len)
{
    // n counts the bytes written. The loop stops at the field length or at an embedded NUL, so len
    // - n is never negative: "AB" in a 16-byte field writes 2 bytes, then 14 zeros.
    size_t n = 0;
    for (wxUniChar c : name) {
        if (n == len || c.GetValue() == 0) break;
        // Only the low byte of each character is kept, so U+0141 is written as 0x41.
        out.push_back(uint8_t(c.GetValue() & 0xFF));
        ++n;
    }
    out.insert(out.end(), len - n, 0);
}

// An image of any layout from the block table: version nullptr writes no header;
// commonBytes lists the parameter bytes the layout keeps, in file order.
Image TableImage(const LibrarySet& s, const char* version, const std::vector<int>& commonBytes)
{
    Image out;
    // The header is the 17 characters "Software Version " followed by the first 16 bytes of
    // version, 33 bytes in all; version must point to at least 16 characters.
    if (version) {
        const char* head = "Software Version ";
        out.insert(out.end(), head, head + 17);
        out.insert(out.end(), version, version + 16);
    }
    // Transport records come first, 32 bytes each; the golden offsets place them at 33..192.
    for (const All_Params& r : s.transport) out.insert(out.end(), r.bytes(), r.bytes() + 32);
    for (int g = 0; g < NB_GROUPS; ++g) {
        // Slots 5 to 66 of each group are written: 62 slots of 32 record bytes plus a 16-byte LCD
        // field, 48 bytes each, so one group takes 62 * 48 = 2976 bytes.
        for (int slot = 5; slot < 67; ++slot) {
            out.insert(out.end(), s.controls[g][slot].bytes(), s.controls[g][slot].bytes() + 32);
            PutName(out, s.lcd[g][slot], 16);
        }
    }
    // The group names follow all the groups at 14 bytes each; with a header they start at 62689.
    for (const wxString& name : s.groupNames) PutName(out, name, 14);
    // Only the listed parameter bytes are written, in list order, so a layout without bytes 34-35
    // skips them and the later bytes move up.
    for (int i : commonBytes) out.push_back(s.common[i]);
    // Curve 1, then curve 2, 128 bytes each, end the image; with a header and 42 parameter bytes
    // the last byte is at 63280.
    out.insert(out.end(), s.curve1, s.curve1 + 128);
    out.insert(out.end(), s.curve2, s.curve2 + 128);
    return out;
}

// Range(0, 2) gives {0, 1, 2}; a from above to gives an empty vector.
std::vector<int> Range(int from, int to)  // from..to inclusive
{
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The current layout keeps all 42 bytes, 0 to 41.
const std::vector<int> kCommonCurrent = Range(0, 41);
// The 1.4 layout keeps 40 bytes, 0-33 and 36-41, so a headered file is 63281 - 2 = 63279 bytes.
const std::vector<int> kCommonV14 = Join(Range(0, 33), Range(36, 41));
// The headerless layout keeps 39 bytes, 0-32 and 36-41, so its file is 63281 - 33 - 3 = 63245
// bytes.
const std::vector<int> kCommonBefore14 = Join(Range(0, 32), Range(36, 41));

TEST(LibraryImage, RoundTripIsByteIdentical)
{
    auto set = NewSet();
    FillVaried(*set);
    const Image first = BuildLibraryImage(*set);
    // 63281 = 33 header + 160 transport + 21 groups * 2976 + 21 names * 14 + 42 parameters + 2 *
    // 128 curve bytes.
    ASSERT_EQ(first.size(), 63281u);
    EXPECT_EQ(std::string(first.begin(), first.begin() + 33), "Software Version 1.6  -  Oct 2011");
    EXPECT_EQ(Hex(first.data(), first.size()), Hex(TableImage(*set, "1.6  -  Oct 2011", kCommonCurrent).data(), 63281))
        << "the writer follows the block table";

    auto fresh = NewSet();
    // Reading back into a default set must report the current layout and restore every field, and
    // writing that set again must give the very same bytes.
    EXPECT_EQ(ReadLibraryImage(first.data(), first.size(), *fresh), LIBRARY_LAYOUT_CURRENT);
    ExpectSameSet(*set, *fresh);
    const Image second = BuildLibraryImage(*fresh);
    EXPECT_TRUE(first == second) << "record bytes past the string length and every parameter byte survive";
}

TEST(LibraryImage, GoldenBytesAtBlockBoundaries)
{
    auto s = NewSet();
    FillVaried(*s);
    // Each marker sits at a block's first or last byte, so an off-by-one in any offset moves it
    // off its row.
    s->transport[0].std_mode = 0xE1;
    // The row table places midi_string[20] at byte 31 of the record, its last byte.
    s->transport[4].midi_string[20] = 0xE2;
    s->controls[0][5].std_mode = 0xE3;
    s->lcd[0][5] = "FIRSTLCDNAME16CH";
    s->controls[0][6].std_mode = 0xE4;
    s->controls[1][5].std_mode = 0xE5;
    s->controls[20][66].midi_string[20] = 0xE6;
    s->lcd[20][66] = "LASTLCDNAME16CHZ";
    s->groupNames[0] = "GroupZeroName1";
    s->groupNames[20] = "Twenty-Name-XY";
    s->common[0] = 0xC7;
    s->common[41] = 0xC8;
    s->curve1[0] = 0x11;
    s->curve1[127] = 0x12;
    s->curve2[0] = 0x13;
    s->curve2[127] = 0x14;
    const Image image = BuildLibraryImage(*s);
    // Traced offsets: group 0 slot 5 starts at 33 + 160 = 193, with its LCD field at 225..240.
    // Group 1 starts at 193 + 2976 = 3169. Group 20 slot 66 starts at 193 + 20 * 2976 + 61 * 48 =
    // 62641, so its byte 31 is at 62672 and its field ends at 62688.
    const struct {
        size_t offset;
        uint8_t byte;
        const char* what;
    } rows[] = {
        {0, 'S', "header text starts the file"},
        {16, ' ', "header text ends with its space"},
        {17, '1', "version string follows"},
        {32, '1', "last character of the version string"},
        {33, 0xE1, "transport record 0, byte 0"},
        {192, 0xE2, "transport record 4, byte 31"},
        {193, 0xE3, "group 0 slot 5 record"},
        {225, 'F', "its LCD field after the 32 record bytes"},
        {240, 'H', "a 16-character name fills the field"},
        {241, 0xE4, "no terminator: slot 6's record comes next"},
        {3169, 0xE5, "group 1 starts 2,976 bytes later"},
        {62672, 0xE6, "group 20 slot 66 record, byte 31"},
        {62688, 'Z', "its LCD field ends the group blocks"},
        {62689, 'G', "group names"},
        {62982, 'Y', "group 20's 14-character name, no terminator"},
        {62983, 0xC7, "parameter byte 0"},
        {63024, 0xC8, "parameter byte 41"},
        {63025, 0x11, "curve 1 entry 0"},
        {63152, 0x12, "curve 1 entry 127"},
        {63153, 0x13, "curve 2 entry 0"},
        {63280, 0x14, "curve 2 entry 127 is the last byte"},
    };
    ASSERT_EQ(image.size(), 63281u);
    // Each byte is compared as a one-byte hex string, so a failure prints both values readably
    // beside the row's label and offset.
    for (const auto& row : rows)
        EXPECT_EQ(Hex(&image[row.offset], 1), Hex(&row.byte, 1)) << row.what << " at " << row.offset;
}

TEST(LibraryImage, NameFields)
{
    const struct {
        wxString name;
        unsigned len;
        const char* field;  // hex
        const char* readBack;
        const char* quirk;
    } rows[] = {
        {"ABCDEFGHIJKLMNOP", 16, "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50", "ABCDEFGHIJKLMNOP",
         "full length: no terminator"},
        {"ABCDEFGHIJKLMNOPQ", 16, "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50", "ABCDEFGHIJKLMNOP",
         "longer than the field: cut"},
        {"AB", 16, "41 42 00 00 00 00 00 00 00 00 00 00 00 00 00 00", "AB", "short: zero filled"},
        {wxString("AB\0CD", 5), 16, "41 42 00 00 00 00 00 00 00 00 00 00 00 00 00 00", "AB",
         "a NUL inside ends the name"},
        {wxString(L"A\u0141B"), 16, "41 41 42 00 00 00 00 00 00 00 00 00 00 00 00 00", "AAB",
         "a character above 0xFF keeps its low byte"},
        {"", 14, "00 00 00 00 00 00 00 00 00 00 00 00 00 00", "", "empty group name"},
        {"Fourteen chars", 14, "46 6F 75 72 74 65 65 6E 20 63 68 61 72 73", "Fourteen chars",
         "full-length group name"},
    };
    for (const auto& row : rows) {
        // The buffer is one byte longer than the longest field and filled with 0xEE, so the byte
        // right after the field shows whether the writer ran past len.
        uint8_t field[17];
        std::memset(field, 0xEE, sizeof field);
        WriteNameField(field, row.name, row.len);
        EXPECT_EQ(Hex(field, row.len), row.field) << row.quirk;
        EXPECT_EQ(field[row.len], 0xEE) << row.quirk << ": nothing past the field";
        // The reader stops at the field end or the first zero, so the 17-character name reads back
        // as its first 16 and "AB\0CD" reads back as "AB".
        EXPECT_EQ(ReadNameField(field, row.len), row.readBack) << row.quirk;
    }
    // The rest of the array is zero-initialised; the reader must stop at byte 2 and never reach
    // "CD".
    const uint8_t zeroInside[16] = {'A', 'B', 0, 'C', 'D'};
    EXPECT_EQ(ReadNameField(zeroInside, 16), "AB") << "the reader stops at the first zero";
}

// Records of the older-layout files: switch_mode clear or set in turn.
void FillSwitchPattern(LibrarySet& s)
{
    // 0xAA and 0x2A differ only in bit 7, and the value alternates with the parity of g + slot:
    // group 0 slot 5 gets 0xAA and slot 6 gets 0x2A.
    for (int g = 0; g < NB_GROUPS; ++g)
        for (int slot = 5; slot < 67; ++slot) s.controls[g][slot].ctrl_options = (g + slot) % 2 ? 0xAA : 0x2A;
    // Every transport record gets 0x2A, so the test can see that no conversion reaches them.
    for (All_Params& r : s.transport) r.ctrl_options = 0x2A;
}

TEST(LibraryImage, OlderLayouts)
{
    // HOOK_ON and HOOK_OFF name the value the conversion must force into bit 7 of slots 5-49;
    // NO_HOOK means the records are read as written.
    enum Hook { NO_HOOK, HOOK_ON, HOOK_OFF };
    // byte4 0x41 has bit 6 set and 0x01 has it clear, which decides between HOOK_ON and HOOK_OFF.
    const struct {
        const char* version;  // nullptr: no header
        uint8_t byte4;
        LibraryLayout layout;
        size_t size;
        Hook hook;
        const char* quirk;
    } rows[] = {
        {nullptr, 0x41, LIBRARY_LAYOUT_BEFORE_14, 63245, HOOK_ON, "headerless: 39 bytes, operating mode from byte 5"},
        {nullptr, 0x01, LIBRARY_LAYOUT_BEFORE_14, 63245, HOOK_OFF, "headerless, global Jump clears switch_mode"},
        {"1.4  -  Mar 2009", 0x41, LIBRARY_LAYOUT_V14, 63279, HOOK_ON, "1.4: 40 bytes, no bytes 34-35"},
        {"1x4 anything ...", 0x01, LIBRARY_LAYOUT_V14, 63279, HOOK_OFF, "only characters 1 and 3 are tested"},
        {"1.5  -  Jan 2010", 0x41, LIBRARY_LAYOUT_CURRENT, 63281, NO_HOOK, "1.5 reads the 42-byte block"},
        {"2.4  -  Oct 2011", 0x41, LIBRARY_LAYOUT_CURRENT, 63281, NO_HOOK, "first character not 1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.quirk);
        auto file = NewSet();
        FillVaried(*file);
        FillSwitchPattern(*file);
        file->common[COMMON_PARAM_AUTOMATION] = row.byte4;
        // 0x19 has bits 3-4 set, so the headerless expectation below is 0x01 in byte 5 and (0x19 &
        // 0x18) >> 3 = 3 in byte 33; the operating mode 0x02 differs from that 3.
        file->common[COMMON_PARAM_MODES] = 0x19;
        file->common[COMMON_PARAM_OPERATING_MODE] = 0x02;
        // Picks the parameter list that the row's layout keeps, so the image size is 63245, 63279
        // or 63281 as the row says.
        const std::vector<int>& bytes = row.layout == LIBRARY_LAYOUT_BEFORE_14 ? kCommonBefore14
                                        : row.layout == LIBRARY_LAYOUT_V14     ? kCommonV14
                                                                               : kCommonCurrent;
        const Image image = TableImage(*file, row.version, bytes);
        ASSERT_EQ(image.size(), row.size);

        auto read = NewSet();
        // Reading into the sentinel set shows what the reader leaves untouched.
        FillSentinel(*read);
        EXPECT_EQ(ReadLibraryImage(image.data(), image.size(), *read), row.layout);

        uint8_t expected[COMMON_PARAMS_LEN];
        std::memcpy(expected, file->common, COMMON_PARAMS_LEN);
        if (row.layout == LIBRARY_LAYOUT_BEFORE_14) {
            expected[5] = 0x01;  // bits 3-4 moved out
            expected[33] = 3;
        }
        // Bytes 34-35 are not in the older files; the reader must zero them rather than keep the
        // sentinel's 0x5A.
        if (row.layout != LIBRARY_LAYOUT_CURRENT) expected[34] = expected[35] = 0;
        EXPECT_EQ(Hex(read->common, COMMON_PARAMS_LEN), Hex(expected, COMMON_PARAMS_LEN));

        for (int g = 0; g < NB_GROUPS; ++g) {
            for (int slot = 5; slot < 67; ++slot) {
                uint8_t want = file->controls[g][slot].ctrl_options;
                // Only slots 5 to 49 take the global hook. Slots 50 to 66 keep the file's
                // alternating bit 7, and the current layout keeps bit 7 everywhere.
                if (slot <= 49 && row.hook == HOOK_ON) want = 0xAA;
                if (slot <= 49 && row.hook == HOOK_OFF) want = 0x2A;
                ASSERT_EQ(Hex(&read->controls[g][slot].ctrl_options, 1), Hex(&want, 1)) << g << "/" << slot;
                // The 21 midi_string bytes must come through the conversion unchanged.
                ASSERT_EQ(Hex(read->controls[g][slot].midi_string, 21), Hex(file->controls[g][slot].midi_string, 21));
            }
        }
        for (int t = 0; t < NB_TRANSPORT; ++t) EXPECT_EQ(read->transport[t].ctrl_options, 0x2A) << "transport untouched";
        // Spot checks that an LCD name, the last group name and curve 2 are still read from their
        // places in each layout.
        EXPECT_EQ(read->lcd[7][30], file->lcd[7][30]);
        EXPECT_EQ(read->groupNames[20], file->groupNames[20]);
        EXPECT_EQ(Hex(read->curve2, 128), Hex(file->curve2, 128));
    }
}

// The conversion sets Hook only in defined records: an undefined one given bit 7 would
// read as a defined record of length 0, which the check and the save refuse.
TEST(LibraryImage, HookConversionLeavesUndefinedRecordsAsTheyAre)
{
    const struct {
        const char* version;
        const std::vector<int>* commonBytes;
        const char* quirk;
    } rows[] = {
        {nullptr, &kCommonBefore14, "headerless layout"},
        {"1.4  -  Mar 2009", &kCommonV14, "1.4 layout"},
    };
    // Three records are made undefined by zeroing their leading bytes; {20, 20, 10} zeroes only
    // bytes 0-9 and keeps the rest from the fills.
    const struct {
        int group, slot;
        size_t zeroBytes;
    } undefined[] = {
        {0, 5, 32},   // the first converted slot, all zero
        {7, 49, 32},  // the last converted slot
        {20, 20, 10}, // bytes 0-9 zero: undefined whatever follows them
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.quirk);
        auto file = NewSet();
        FillVaried(*file);
        FillSwitchPattern(*file);
        file->common[COMMON_PARAM_AUTOMATION] = 0x41;  // global Hook
        for (const auto& u : undefined) std::memset(file->controls[u.group][u.slot].bytes(), 0, u.zeroBytes);
        const Image image = TableImage(*file, row.version, *row.commonBytes);

        auto read = NewSet();
        FillSentinel(*read);
        // The returned layout is not checked here, since OlderLayouts covers it.
        ReadLibraryImage(image.data(), image.size(), *read);
        for (int g = 0; g < NB_GROUPS; ++g) {
            for (int slot = 5; slot <= 49; ++slot) {
                const All_Params& was = file->controls[g][slot];
                const All_Params& now = read->controls[g][slot];
                bool isUndefined = false;
                // A linear search of the three entries for this group and slot.
                for (const auto& u : undefined) isUndefined = isUndefined || (u.group == g && u.slot == slot);
                if (isUndefined) {
                    ASSERT_EQ(Hex(now.bytes(), 32), Hex(was.bytes(), 32)) << g << "/" << slot << " stays undefined";
                    // The check must still call the record undefined, so the conversion left its
                    // bit 7 clear.
                    EXPECT_EQ(CheckMidiStruct(&now, uint8_t(slot)), PARAM_NOT_DEFINED) << g << "/" << slot;
                } else {
                    ASSERT_EQ(Hex(&now.ctrl_options, 1), "AA") << g << "/" << slot << " gets Hook";
                }
            }
        }
    }
}

// What a reader keeps, defaults or zeroes where a current-layout file ends early.
// The model: bytes the file holds are read, the rest is kept; a group name needs
// all 14 bytes, a curve all 128; an LCD field cut by the end names the bytes it holds.
void ExpectCutRead(const LibrarySet& file, const Image& whole, size_t cut, const LibrarySet& read)
{
    auto sentinel = NewSet();
    FillSentinel(*sentinel);
    // A cut before byte 17 leaves no complete header text, so the reader takes the file as
    // headerless and the offsets start at 0; otherwise they start after the 33-byte header.
    const bool headerless = cut < 17;
    const size_t base = headerless ? 0 : 33;
    // Records and LCD names.
    auto recordByte = [&](size_t offset, const All_Params& kept, int i) {
        // A record byte comes from the file when its offset lies before the cut, else from the
        // sentinel: with a cut at 193 + 20, bytes 0-19 of group 0 slot 5 are read and bytes 20-31
        // stay 0xA5.
        return offset + i < cut ? whole[offset + i] : kept.bytes()[i];
    };
    for (int t = 0; t < NB_TRANSPORT; ++t)
        for (int i = 0; i < 32; ++i)
            ASSERT_EQ(read.transport[t].bytes()[i], recordByte(base + t * 32, sentinel->transport[t], i))
                << "transport " << t << " byte " << i;
    uint8_t common[COMMON_PARAMS_LEN];
    std::memcpy(common, sentinel->common, COMMON_PARAMS_LEN);
    // A headerless cut never reaches the parameter block, so the expected bytes are the
    // sentinel's, converted: byte 33 = (0x5A & 0x18) >> 3 = 3, byte 5 = 0x5A & ~0x18 = 0x42, and
    // bytes 34-35 are zero.
    if (headerless) {  // the older layout's derived bytes and hook
        common[33] = uint8_t((common[5] & 0x18) >> 3);
        common[5] &= uint8_t(~0x18);
        common[34] = common[35] = 0;
    } else {
        // With a header, each of the 42 parameter bytes is read only if its offset 62983 + i lies
        // before the cut.
        for (int i = 0; i < COMMON_PARAMS_LEN; ++i)
            if (62983u + i < cut) common[i] = file.common[i];
    }
    for (int g = 0; g < NB_GROUPS; ++g) {
        for (int slot = 5; slot < 67; ++slot) {
            // The record offset is base + 160 transport bytes + 2976 per group + 48 per slot from
            // slot 5; group 3 slot 15 with a header gives 33 + 160 + 8928 + 480 = 9601.
            const size_t offset = base + 160 + g * 2976 + (slot - 5) * 48;
            for (int i = 0; i < 32; ++i) {
                uint8_t want = recordByte(offset, sentinel->controls[g][slot], i);
                // A headerless read applies the global hook: bit 6 of byte 4 moves up to bit 7 of
                // record byte 1 in slots up to 49. The sentinel's 0x5A has bit 6 set, so bit 7
                // ends up set.
                if (headerless && i == 1 && slot <= 49) want = uint8_t((want & 0x7F) | ((common[4] & 0x40) << 1));
                ASSERT_EQ(Hex(&read.controls[g][slot].bytes()[i], 1), Hex(&want, 1))
                    << "group " << g << " slot " << slot << " byte " << i;
            }
            const size_t field = offset + 32;
            wxString name = sentinel->lcd[g][slot];
            // An LCD field that the cut reaches is read up to the cut, its 16 bytes or its first
            // zero; a field beyond the cut keeps "kept lcd".
            if (field < cut) {
                name.clear();
                for (size_t i = field; i < std::min(cut, field + 16) && whole[i] != 0; ++i)
                    name += wxUniChar(unsigned(whole[i]));
            }
            ASSERT_EQ(read.lcd[g][slot], name) << "group " << g << " slot " << slot;
        }
        const size_t field = base + 62656 + g * 14;
        // A group name is taken only when all 14 bytes are present; otherwise the reader gives a
        // 14-character default of three spaces, "Group", the two-digit number and three spaces.
        const wxString name = field + 14 <= cut ? file.groupNames[g] : wxString::Format("   Group %02d   ", g);
        EXPECT_EQ(read.groupNames[g], name) << g;
    }
    EXPECT_EQ(Hex(read.common, COMMON_PARAMS_LEN), Hex(common, COMMON_PARAMS_LEN));
    const uint8_t zeros[128] = {};
    // Each curve is read only if all 128 bytes are present, else it is zero. The offsets are
    // headered ones, and a headerless cut is too short for either curve.
    EXPECT_EQ(Hex(read.curve1, 128), Hex(63025 + 128 <= cut ? file.curve1 : zeros, 128));
    EXPECT_EQ(Hex(read.curve2, 128), Hex(63153 + 128 <= cut ? file.curve2 : zeros, 128));
}

TEST(LibraryImage, ShortFilesAgainstASentinelSet)
{
    // The cuts are offsets into the headered image: 193 + 3 * 2976 + 10 * 48 + 20 falls 20 bytes
    // into group 3 slot 15, and 62689 + 14 * 3 + 6 falls 6 bytes into the fourth group name.
    const struct {
        size_t cut;
        const char* quirk;
    } rows[] = {
        {62689, "ends after the groups: default group names, zero curves, parameters kept"},
        {193 + 3 * 2976 + 10 * 48 + 20, "inside a record: its first 20 bytes read, the rest kept"},
        {193 + 5 * 2976 + 7 * 48 + 32 + 5, "inside an LCD field: the name of the bytes it holds"},
        {62689 + 14 * 3 + 6, "inside the group names: three names read"},
        {62983 + 10, "inside the parameter block: ten bytes read"},
        {63025 + 50, "inside curve 1: both curves zero"},
        {63153 + 127, "one byte short of curve 2: curve 1 read, curve 2 zero"},
        {33, "header only"},
        {20, "inside the version string: current layout, nothing else"},
        {0, "empty: read as headerless, parameters derived from the kept bytes"},
        {10, "part of the header: headerless, the bytes land in transport record 0"},
    };
    auto file = NewSet();
    FillVaried(*file);
    const Image whole = TableImage(*file, "1.6  -  Oct 2011", kCommonCurrent);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.quirk);
        const Image image(whole.begin(), whole.begin() + row.cut);
        auto read = NewSet();
        FillSentinel(*read);
        const LibraryLayout layout = ReadLibraryImage(image.data(), image.size(), *read);
        // Fewer than 17 bytes cannot hold the header text, so the reader reports the headerless
        // layout; from 17 bytes on, it reports the current one.
        EXPECT_EQ(layout, row.cut < 17 ? LIBRARY_LAYOUT_BEFORE_14 : LIBRARY_LAYOUT_CURRENT);
        ExpectCutRead(*file, whole, row.cut, *read);
    }
}

TEST(LibraryImage, HookConversionTouchesSlots5To49Only)
{
    auto s = NewSet();
    // Only ctrl_options matter here, so the set gets just the alternating pattern.
    FillSwitchPattern(*s);
    // 0xFF has bit 6 set, so every record in slots 5-49 must get bit 7, whatever the pattern gave
    // it.
    UpdateIndividualHookFromOldGlobal(s->controls, 0xFF);
    for (int g = 0; g < NB_GROUPS; ++g) {
        EXPECT_EQ(s->controls[g][5].ctrl_options, 0xAA);
        EXPECT_EQ(s->controls[g][49].ctrl_options, 0xAA);
        EXPECT_EQ(s->controls[g][50].ctrl_options, (g + 50) % 2 ? 0xAA : 0x2A) << "buttons keep theirs";
        EXPECT_EQ(s->controls[g][66].ctrl_options, (g + 66) % 2 ? 0xAA : 0x2A) << "the LFO keeps its own";
    }
    // 0xBF sets every bit except 6, so bit 7 must be cleared again: group 4 slot 20 went from 0x2A
    // to 0xAA and must return to 0x2A.
    UpdateIndividualHookFromOldGlobal(s->controls, 0xBF);
    EXPECT_EQ(s->controls[4][20].ctrl_options, 0x2A) << "only bit 6 of the automation byte counts";
}

}  // namespace
