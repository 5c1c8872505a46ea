// The window title rule and the clean-up of the stored preferences.
#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/sstream.h>

#include "VT7QMainframe.h"
#include "vt7q_settings.h"

namespace {

// An empty path gives the bare title, even when unsaved. Otherwise " - " and the text after the
// last '/' follow, then " *" when unsaved. A path ending in '/' leaves an empty name.
TEST(Title, FollowsPathAndUnsavedFlag)
{
    const struct { const char* path; bool unsaved; const char* title; const char* why; } cases[] = {
        {"", false, "QuennelForge VT7Q Configuration software", "no library"},
        {"", true, "QuennelForge VT7Q Configuration software", "no star without a library"},
        {"/home/me/lib/My set.vt7", false, "QuennelForge VT7Q Configuration software - My set.vt7", "name after last /"},
        {"/home/me/lib/My set.vt7", true, "QuennelForge VT7Q Configuration software - My set.vt7 *", "star when unsaved"},
        {"plain.vt7", true, "QuennelForge VT7Q Configuration software - plain.vt7 *", "a path without /"},
        {"/tmp/dir/", false, "QuennelForge VT7Q Configuration software - ", "a path ending in /"},
    };
    for (const auto& c : cases) EXPECT_EQ(FrameTitleFor(c.path, c.unsaved), c.title) << c.why;
}

// Parses the text as a wxFileConfig with keys at the top level, so each case is just one or two
// key lines.
StartupPrefs FromText(const char* text)
{
    wxStringInputStream in(text);
    wxFileConfig config(in);
    return ReadStartupPrefs(&config);
}

TEST(Settings, MissingKeysTakeTheirDefaults)
{
    // Empty text, so every key is missing.
    const StartupPrefs p = FromText("");
    EXPECT_EQ(p.currentGroup, 0);
    EXPECT_EQ(p.controlIndex, 8);
    EXPECT_TRUE(p.progUndef);
    EXPECT_FALSE(p.ignoreLcdProg);
    EXPECT_FALSE(p.ignoreMidiProg);
    EXPECT_TRUE(p.syncGroups);
    EXPECT_EQ(p.startGroup, 0);
    EXPECT_EQ(p.endGroup, 20);
    EXPECT_EQ(p.offlineFwVersion, "1.6");
    EXPECT_EQ(p.offlineHwVersion, "2.0");
    EXPECT_TRUE(p.groupWarning);
    // A null store gives the same defaults.
    EXPECT_EQ(ReadStartupPrefs(nullptr).controlIndex, 8) << "no store at all";
}

TEST(Settings, StoredValuesAreCleanedUp)
{
    // ControlIndex is kept from 0 to 66 and otherwise falls back to 8. CurrentGroup is kept from 0
    // to 20, otherwise 0. StartGroup and EndGroup are clamped into 0 to 20, and a malformed value
    // takes its default. A start above the end is not reordered.
    const struct { const char* text; int StartupPrefs::*field; int expect; const char* why; } ints[] = {
        {"ControlIndex=66", &StartupPrefs::controlIndex, 66, "last slot kept"},
        {"ControlIndex=67", &StartupPrefs::controlIndex, 8, "past the last slot"},
        {"ControlIndex=-1", &StartupPrefs::controlIndex, 8, "negative"},
        {"ControlIndex=abc", &StartupPrefs::controlIndex, 8, "malformed"},
        {"ControlIndex=", &StartupPrefs::controlIndex, 8, "empty"},
        {"CurrentGroup=20", &StartupPrefs::currentGroup, 20, "last group kept"},
        {"CurrentGroup=21", &StartupPrefs::currentGroup, 0, "past the last group"},
        {"CurrentGroup=-2", &StartupPrefs::currentGroup, 0, "negative group"},
        {"StartGroup=25", &StartupPrefs::startGroup, 20, "clamped like the spin clamps it"},
        {"EndGroup=-4", &StartupPrefs::endGroup, 0, "clamped to the first group"},
        {"EndGroup=x", &StartupPrefs::endGroup, 20, "malformed end"},
        {"StartGroup=7\nEndGroup=3", &StartupPrefs::startGroup, 7, "start above end is kept"},
    };
    // Member pointers pick the field each case checks, so one loop covers every key.
    for (const auto& c : ints) EXPECT_EQ(FromText(c.text).*(c.field), c.expect) << c.why;

    // ProgUndef keeps only the lowest bit of its number, so 2 is false and 3 is true, while
    // GroupWarning takes any non-zero value as true. A non-numeric value keeps the default.
    const struct { const char* text; bool StartupPrefs::*field; bool expect; const char* why; } bools[] = {
        {"ProgUndef=0", &StartupPrefs::progUndef, false, "false"},
        {"ProgUndef=2", &StartupPrefs::progUndef, false, "only the lowest bit counts"},
        {"ProgUndef=3", &StartupPrefs::progUndef, true, "odd is true"},
        {"ProgUndef=yes", &StartupPrefs::progUndef, true, "malformed keeps the default"},
        {"IgnoreLcdProg=1", &StartupPrefs::ignoreLcdProg, true, "set"},
        {"IgnoreMidiProg=1", &StartupPrefs::ignoreMidiProg, true, "set"},
        {"SyncGroups=0", &StartupPrefs::syncGroups, false, "cleared"},
        {"GroupWarning=2", &StartupPrefs::groupWarning, true, "any non-zero value"},
        {"GroupWarning=0", &StartupPrefs::groupWarning, false, "switched off"},
    };
    for (const auto& c : bools) EXPECT_EQ(FromText(c.text).*(c.field), c.expect) << c.why;

    // An empty version string becomes "1.6". Any other string is kept as stored.
    EXPECT_EQ(FromText("Offline_Fw_Version=").offlineFwVersion, "1.6") << "empty is taken as 1.6";
    EXPECT_EQ(FromText("Offline_Fw_Version=1.9").offlineFwVersion, "1.9");
    EXPECT_EQ(FromText("Offline_Hw_Version=1.2").offlineHwVersion, "1.2");
}

}  // namespace
