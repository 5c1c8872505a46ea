// The whole-set resets of the panel class, usable without a panel.
#include <gtest/gtest.h>

#include "cross_functions.h"
#include "vt7q_config_ui.h"

TEST(Resets, InitAllStructs)
{
    vt7q_config_ui::InitAllStructs(1);
    // Starts at SLOT_RIBBON, because slots below it are transport slots and hold no LCD names.
    for (int g = 0; g < NB_GROUPS; ++g)
        for (int s = SLOT_RIBBON; s < NB_CONTROLS; ++s) {
            ASSERT_EQ(mylcdstring[g][s].length(), 12u) << g << "/" << s;
            // std_mode is (slot + 8 * group) modulo 128. Group 20, slot 66 gives 226 mod 128 = 98,
            // which matches the LCD name below.
            ASSERT_EQ(mycontrol[g][s].std_mode, (s + 8 * g) % 128);
        }
    EXPECT_EQ(mylcdstring[20][66], "    CC # 098");
    EXPECT_EQ(mytransport[3].std_mode, 3) << "transport records take group 0";

    vt7q_config_ui::InitAllStructs(0);
    for (int g = 0; g < NB_GROUPS; ++g)
        for (int s = SLOT_RIBBON; s < NB_CONTROLS; ++s) {
            ASSERT_TRUE(mylcdstring[g][s].empty());
            ASSERT_EQ(mycontrol[g][s].midi_string_length, 0);
        }
    // midi_string starts at byte 11, so midi_string[1] is byte 12. It keeps the 8 left by the
    // defined reset above.
    EXPECT_EQ(mycontrol[0][8].midi_string[1], 8) << "byte 12 survives the undefined reset";
}

TEST(Resets, TextConversionsOfThePanelClass)
{
    const uint8_t name[] = "Volume";
    EXPECT_EQ(vt7q_config_ui::CharEtoileToWxString(name, 16), "Volume");
    uint8_t out[15];
    // Limited to 14 characters with a zero byte after them, which fits the 15-byte buffer exactly.
    vt7q_config_ui::wxStringToCharEtoile(out, "A group name longer", 14);
    EXPECT_STREQ(reinterpret_cast<char*>(out), "A group name l");
}
