// The parameter block: defaults by firmware version and the fields whose place
// depends on the firmware.
#include <gtest/gtest.h>

#include <cmath>

#include "codec_support.h"

using namespace codec_test;

namespace {

// Each row starts from a block filled with 0xFF, so any byte the function skipped would read FF.
// The expected hex therefore shows that all 42 checked bytes are written, and that they are zero
// outside the listed defaults. The guard check shows nothing past the block is touched.
TEST(InitCommonParams, ClearsAndSetsDefaultsByWholeTenths)
{
    // `flag` 0 gives an all-zero block even at 1.8, while 1 and 2 both give the defaults. Across
    // the rows only byte 4 moves with the version: it is 0x51 below 1.8 and 0x11 from 1.8, a
    // difference of 0x40.
    struct Case { const char* quirk; uint8_t flag; float fw; const char* block; };
    // Bytes 0 to 35; 36 to 41 are zero in every row.
    const Case cases[] = {
        {"flag 0 clears all", 0, 1.8f,
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"no version is below 1.8", 1, 0.0f,
         "0F 02 00 1C 51 01 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 64 00 00 00"},
        {"firmware 1.7 sets global hook", 1, VersionFromDigits(1, 7),
         "0F 02 00 1C 51 01 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 64 00 00 00"},
        {"firmware 1.8 leaves hook to each control", 1, VersionFromDigits(1, 8),
         "0F 02 00 1C 11 01 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 64 00 00 00"},
        {"a float a hair below 1.8 is still firmware 1.8", 2, std::nextafter(1.8f, 0.0f),
         "0F 02 00 1C 11 01 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 64 00 00 00"},
        {"firmware 1.9", 1, 1.9f,
         "0F 02 00 1C 11 01 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 64 00 00 00"},
    };
    // A version of 0.0 counts as below 1.8. The nextafter row shows the version is compared in
    // whole tenths, so 1.79999… behaves as 1.8.
    for (const Case& c : cases) {
        Guarded<COMMON_PARAMS_LEN> block(0xFF);
        // The function returns the pointer it was given.
        EXPECT_EQ(InitCommonParams(block.data(), c.flag, c.fw), block.data()) << c.quirk;
        EXPECT_EQ(Hex(block.data(), 36), c.block) << c.quirk;
        EXPECT_EQ(Hex(block.data() + 36, 6), "00 00 00 00 00 00") << c.quirk;
        EXPECT_TRUE(block.GuardsIntact()) << c.quirk;
    }
}

// The input filter is read from bits 6 and 4 of byte 0. Item 0 means neither bit is set, 1 means
// bit 6 alone, and 2 means both bits. Bit 4 without bit 6 reads as 0, so it cannot be told apart
// from no filter.
TEST(CommonParamFields, InputFilterAndVideoMode)
{
    struct Case { const char* quirk; uint8_t byte0; uint8_t item; };
    const Case filters[] = {
        {"neither bit", 0x0F, 0}, {"bit 6 alone is realtime", 0x40, 1},
        {"bits 6 and 4 filter all", 0x50, 2}, {"bit 4 without bit 6 reads off", 0x10, 0},
    };
    for (const Case& c : filters) {
        uint8_t p[COMMON_PARAMS_LEN] = {c.byte0};
        EXPECT_EQ(GetInputFilter(p), c.item) << c.quirk;
    }
    // Starting from 0x2F, item 2 ORs in 0x50 to give 0x7F, and item 1 ORs in only 0x40 to give
    // 0x6F. Item 0 clears both bits, back to 0x2F, so the other six bits of the byte survive each
    // set.
    uint8_t p[COMMON_PARAMS_LEN] = {0x2F};
    SetInputFilter(p, 2);
    EXPECT_EQ(p[0], 0x7F);
    SetInputFilter(p, 1);
    EXPECT_EQ(p[0], 0x6F);
    SetInputFilter(p, 0);
    EXPECT_EQ(p[0], 0x2F) << "the merges and Sync-24 are kept";

    // 0x79 has bit 2 clear and reads Normal. Inverted sets bit 2 (0x7D). Normal then clears bit 2
    // and also sets bit 1 (0x7B). Reading only looks at bit 2, so 0x06, with both bits set, is
    // Inverted.
    uint8_t m[COMMON_PARAMS_LEN] = {};
    m[COMMON_PARAM_MODES] = 0x79;
    EXPECT_EQ(GetVideoMode(m), VIDEO_MODE_NORMAL) << "a reset block shows Normal";
    SetVideoMode(m, VIDEO_MODE_INVERTED);
    EXPECT_EQ(m[COMMON_PARAM_MODES], 0x7D);
    EXPECT_EQ(GetVideoMode(m), VIDEO_MODE_INVERTED);
    SetVideoMode(m, VIDEO_MODE_NORMAL);
    EXPECT_EQ(m[COMMON_PARAM_MODES], 0x7B);
    m[COMMON_PARAM_MODES] = 0x06;
    EXPECT_EQ(GetVideoMode(m), VIDEO_MODE_INVERTED) << "bit 2 decides";
}

// Below 1.6 the mode sits in bits 3-4 of the modes byte: 0x18 >> 3 = 3. From 1.6 the dedicated
// byte is read as it is, here 4.
TEST(CommonParamFields, OperatingModeAndArpeggiatorFollowTheFirmware)
{
    uint8_t p[COMMON_PARAMS_LEN] = {};
    p[COMMON_PARAM_MODES] = 0x18;
    p[COMMON_PARAM_OPERATING_MODE] = 4;
    EXPECT_EQ(GetOperatingMode(p, VersionFromDigits(1, 5)), 3) << "User from bits 3-4 at 1.5";
    EXPECT_EQ(GetOperatingMode(p, VersionFromDigits(1, 6)), 4) << "byte 33 from 1.6";
    EXPECT_EQ(GetOperatingMode(p, 0.0f), 3) << "no version is below 1.6";

    // Below 1.6, mode 1 is stored as 1 << 3 = 0x08 in bits 3-4, replacing 0x18. From 1.6 only the
    // dedicated byte is written. In each case the other location keeps its value.
    SetOperatingMode(p, 1, VersionFromDigits(1, 4));
    EXPECT_EQ(p[COMMON_PARAM_MODES], 0x08);
    EXPECT_EQ(p[COMMON_PARAM_OPERATING_MODE], 4) << "byte 33 is not touched below 1.6";
    SetOperatingMode(p, 2, VersionFromDigits(1, 7));
    EXPECT_EQ(p[COMMON_PARAM_OPERATING_MODE], 2);
    EXPECT_EQ(p[COMMON_PARAM_MODES], 0x08) << "fader feedback and tempo bits are not touched from 1.6";

    // The arpeggiator flag lives in a different byte and bit before and from 1.5. Each getter
    // reads, and each setter writes, only the location of its version.
    uint8_t a[COMMON_PARAMS_LEN] = {};
    a[COMMON_PARAM_SYNC] = CP_ARPP_ENABLE_OLD;
    EXPECT_EQ(GetArppEnable(a, VersionFromDigits(1, 4)), 1) << "bit 4 of byte 1 below 1.5";
    EXPECT_EQ(GetArppEnable(a, VersionFromDigits(1, 5)), 0) << "bit 5 of byte 3 from 1.5";
    SetArppEnable(a, 1, VersionFromDigits(1, 5));
    EXPECT_EQ(a[COMMON_PARAM_SHIFT_ARPP], CP_ARPP_ENABLE);
    SetArppEnable(a, 0, VersionFromDigits(1, 4));
    EXPECT_EQ(a[COMMON_PARAM_SYNC], 0);
    EXPECT_EQ(a[COMMON_PARAM_SHIFT_ARPP], CP_ARPP_ENABLE) << "the other bit is not touched";
}

// The text is the byte plus 30, as three digits: 0 → "030", 225 → "255", 255 → "285".
TEST(CommonParamFields, TempoText)
{
    struct Case { uint8_t byte; const char* text; };
    const Case cases[] = {{0, "030"}, {100, "130"}, {225, "255"}, {226, "256"}, {255, "285"}};
    for (const Case& c : cases) EXPECT_EQ(TempoText(c.byte), c.text) << int(c.byte);
    // TempoByte stores bpm − 30 in a byte and wraps rather than clamps. 29 gives −1 → 255, 286
    // gives 256 → 0, and 0 gives −30 → 226.
    struct Bpm { int bpm; uint8_t byte; };
    const Bpm bpms[] = {{30, 0}, {130, 100}, {255, 225}, {29, 255}, {286, 0}, {0, 226}};
    for (const Bpm& b : bpms) EXPECT_EQ(TempoByte(b.bpm), b.byte) << b.bpm << " BPM";
}

}  // namespace
