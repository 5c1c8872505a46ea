// The reset levels of the configuration set, in the core: what each level
// writes and what it must leave alone.
#include <gtest/gtest.h>

#include "hex.h"

#include <cstring>
#include <string>

#include "cross_functions.h"
#include "vt7q_model_resets.h"

namespace {

using vt7q_test::Hex;

// Everything a reset may or may not touch, filled with values no reset writes.
void FillWithJunk()
{
    // Every group name, record and LCD string is filled, so a reset that skips one is seen as junk
    // left behind.
    for (int g = 0; g < NB_GROUPS; ++g) {
        mygroupnames[g] = "junk name";
        for (int s = 0; s < NB_CONTROLS; ++s) {
            std::memset(&mycontrol[g][s], 0x6B, sizeof(All_Params));
            mylcdstring[g][s] = "junk";
        }
    }
    for (All_Params& t : mytransport) std::memset(&t, 0x6B, sizeof t);
    // Each region gets its own fill byte, so a write into the wrong region can be told apart.
    std::memset(common_params, 0x7E, COMMON_PARAMS_LEN);
    std::memset(user_curve_1, 0x33, USER_CURVE_LEN);
    std::memset(user_curve_2, 0x44, USER_CURVE_LEN);
    // A two-entry selection, group and index that no reset produces, so any reset that clears them
    // is caught.
    all_selected_ctrl.clear();
    all_selected_ctrl.Add(9);
    all_selected_ctrl.Add(8);
    CurrentGroup = 4;
    ControlIndex = 9;
    std::memset(serial_nb, 0x05, sizeof serial_nb);
    // Both flags start false, so each case shows which level sets them.
    default_lib_loaded = false;
    need_to_save_lib = false;
}

std::string Params() { return Hex(common_params, COMMON_PARAMS_LEN); }

// Selection, current group, identity record and versions: no reset touches them.
void ExpectDeviceStateAndSelectionKept(const char* what)
{
    ASSERT_EQ(all_selected_ctrl.size(), 2u) << what;
    EXPECT_EQ(all_selected_ctrl[0], 9) << what;
    EXPECT_EQ(all_selected_ctrl[1], 8) << what;
    EXPECT_EQ(CurrentGroup, 4) << what;
    EXPECT_EQ(ControlIndex, 9) << what;
    // Twelve bytes of 0x05, as set in FillWithJunk.
    EXPECT_EQ(Hex(serial_nb, sizeof serial_nb), "05 05 05 05 05 05 05 05 05 05 05 05") << what;
}

// All zero bytes, for the levels that leave the common parameters undefined.
const char* kZeroParams =
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
    "00 00 00 00 00 00";
// Defaults: merges 0F, internal sync 02, arpeggiator outputs 1C, byte 4 by the
// firmware, SHIFT locks the outputs 01, current automation LFO 01, tempo 130 = 64.
const char* kDefaultParamsBefore18 =
    "0F 02 00 1C 51 01 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 64 00 00 00 "
    "00 00 00 00 00 00";
// Differs from the table before it only in byte 4, which the reset chooses from fw_version_float.
const char* kDefaultParamsFrom18 =
    "0F 02 00 1C 11 01 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 64 00 00 00 "
    "00 00 00 00 00 00";

TEST(ResetLevels, EachLevelWritesItsRowOfTheSet)
{
    struct Case {
        const char* what;
        ResetLevel level;
        float fw;
        const char* group_name_5;
        const char* record_1_8;   // bytes 0-13 of group 1, slot 8
        const char* lcd_1_8;
        const char* params;
        bool identity_curves;
        bool default_loaded, need_to_save;
    };
    const Case cases[] = {
        {"start-up: undefined, names one space, byte 12 on kept", RESET_STARTUP, 1.9f, " ",
         "00 00 00 00 00 00 00 00 00 00 00 00 6B 6B", "", kZeroParams, false, false, false},
        {"New: undefined, names empty, needs saving", RESET_NEW, 1.9f, "",
         "00 00 00 00 00 00 00 00 00 00 00 00 6B 6B", "", kZeroParams, false, false, true},
        {"Load default below firmware 1.8: analog hook in byte 4", RESET_LOAD_DEFAULT, 1.6f, "   Group 05   ",
         "10 9C 00 03 01 03 00 00 7F 00 00 B0 10 00", "    CC # 016", kDefaultParamsBefore18, true, true, true},
        {"Load default without a device (version 0)", RESET_LOAD_DEFAULT, 0.0f, "   Group 05   ",
         "10 9C 00 03 01 03 00 00 7F 00 00 B0 10 00", "    CC # 016", kDefaultParamsBefore18, true, true, true},
        {"Load default from firmware 1.8", RESET_LOAD_DEFAULT, 1.8f, "   Group 05   ",
         "10 9C 00 03 01 03 00 00 7F 00 00 B0 10 00", "    CC # 016", kDefaultParamsFrom18, true, true, true},
    };
    for (const Case& c : cases) {
        FillWithJunk();
        // Set before the reset because the load-default level picks the byte-4 row from the
        // version. Version 0, meaning no device, gets the row for older firmware.
        fw_version_float = c.fw;
        ResetConfigurationSet(c.level);
        EXPECT_EQ(mygroupnames[5], c.group_name_5) << c.what;
        // The last group's name is compared by length only, because its text carries another group
        // number.
        EXPECT_EQ(mygroupnames[20].length(), std::strlen(c.group_name_5)) << c.what;
        // In the undefined rows, bytes 12 and 13 keep the 0x6B junk, so those levels leave them
        // unwritten.
        EXPECT_EQ(Hex(mycontrol[1][8].bytes(), 14), c.record_1_8) << c.what;
        EXPECT_EQ(mylcdstring[1][8], c.lcd_1_8) << c.what;
        EXPECT_EQ(mylcdstring[20][66].length(), std::strlen(c.lcd_1_8)) << c.what;
        EXPECT_EQ(Params(), c.params) << c.what;
        for (int i = 0; i < USER_CURVE_LEN; ++i) {
            // The identity curve maps entry i to i. Other levels leave all entries zero.
            ASSERT_EQ(user_curve_1[i], c.identity_curves ? i : 0) << c.what << " curve 1 entry " << i;
            ASSERT_EQ(user_curve_2[i], c.identity_curves ? i : 0) << c.what << " curve 2 entry " << i;
        }
        EXPECT_EQ(default_lib_loaded, c.default_loaded) << c.what;
        EXPECT_EQ(need_to_save_lib, c.need_to_save) << c.what;
        ExpectDeviceStateAndSelectionKept(c.what);
    }
    // Reset so that later tests do not inherit a firmware version.
    fw_version_float = 0.0f;
}

TEST(ResetLevels, LoadDefaultGivesTheIdentityCurveAndTheDefaultTransport)
{
    FillWithJunk();
    fw_version_float = 1.9f;
    ResetConfigurationSet(RESET_LOAD_DEFAULT);
    // Samples both ends and the middle of the curve; each entry equals its index.
    const uint8_t ends[] = {user_curve_1[0], user_curve_1[1], user_curve_1[63], user_curve_1[64], user_curve_1[127]};
    EXPECT_EQ(Hex(ends, sizeof ends), "00 01 3F 40 7F");
    EXPECT_EQ(Hex(mytransport[2].bytes(), 14), "02 9C 00 03 01 03 00 00 7F 00 00 B0 02 00")
        << "transport records take group 0";
    EXPECT_EQ(mylcdstring[20][66], "    CC # 098");
    fw_version_float = 0.0f;
}

TEST(ResetLevels, InitAllRecordsLeavesNamesParametersAndCurvesAlone)
{
    // Runs once with the undefined flag and once with the defined flag.
    for (uint8_t flag : {0, 1}) {
        FillWithJunk();
        // Set to true beforehand, to show that InitAllRecords does not clear it.
        need_to_save_lib = true;
        InitAllRecords(flag);
        for (int g = 0; g < NB_GROUPS; ++g) ASSERT_EQ(mygroupnames[g], "junk name") << int(flag);
        for (int i = 0; i < COMMON_PARAMS_LEN; ++i) ASSERT_EQ(common_params[i], 0x7E) << int(flag) << " byte " << i;
        for (int i = 0; i < USER_CURVE_LEN; ++i) {
            ASSERT_EQ(user_curve_1[i], 0x33) << int(flag);
            ASSERT_EQ(user_curve_2[i], 0x44) << int(flag);
        }
        EXPECT_FALSE(default_lib_loaded);
        EXPECT_TRUE(need_to_save_lib);
        ExpectDeviceStateAndSelectionKept(flag ? "flag 1" : "flag 0");
        // Only the defined flag writes an LCD name for slot 8.
        EXPECT_EQ(mylcdstring[0][8], flag ? "    CC # 008" : "");
        EXPECT_EQ(mylcdstring[0][4], "junk") << "no LCD name for the transport slots";
    }
}

}  // namespace
