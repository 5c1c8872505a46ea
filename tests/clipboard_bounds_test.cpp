// The commands that write a control by the slot rule, at the edges of the rule: the last
// transport button (4) against the first group slot (5), and slots 0 and 66, in a group
// other than 0. The template and preset row over a selection across the bar, and copy,
// paste and clear of one control from the Control menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>
#include <wx/combobox.h>

#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "assign_support.h"
#include "cross_functions.h"
#include "gui_test_support.h"
#include "hex.h"
#include "vt7q_config_ui.h"
#include "vt7q_ids.h"

using vt7q_test::SendMenu;
namespace assign = vt7q_test::assign;

namespace {

const int kGroup = 7;

std::string Text(const wxString& s) { return std::string(s.utf8_str()); }
std::string Hex(const All_Params& r, size_t from = 0, size_t n = 32) { return vt7q_test::Hex(r.bytes() + from, n); }

// Every record of groups 0 and 7 and every transport record full of its own byte, byte 0
// telling the slot, and every name of both groups its own, slots 0-4 included: the LCD
// text field writes those entries too, though they mean nothing.
class SlotRule : public vt7q_test::AssignFixture {
protected:
    void SetUp() override
    {
        AssignFixture::SetUp();
        Fill();
    }
    void Fill()
    {
        for (int g : {0, kGroup})
            for (int s = 0; s < NB_CONTROLS; ++s) {
                memset(mycontrol[g][s].bytes(), g == 0 ? 0xEE : 0xDD, sizeof(All_Params));
                mycontrol[g][s].std_mode = uint8_t(0x40 + s);
                mylcdstring[g][s] = Own(g, s);
            }
        for (int s = 0; s < NB_TRANSPORT; ++s) {
            memset(mytransport[s].bytes(), 0xC0 + s, sizeof(All_Params));
            mytransport[s].std_mode = uint8_t(0x40 + s);
        }
        CurrentGroup = kGroup;
        ControlIndex = 8;
        need_to_save_lib = false;
        snapshot = Snapshot();
    }
    static std::string Own(int group, int slot) { return "G" + std::to_string(group) + " S" + std::to_string(slot); }

    // Each record (group 0, 7, transport) and each name of both groups, one line each.
    static std::vector<std::string> Snapshot()
    {
        std::vector<std::string> lines;
        for (int g : {0, kGroup})
            for (int s = 0; s < NB_CONTROLS; ++s) {
                const std::string at = std::to_string(g) + "/" + std::to_string(s);
                lines.push_back("record " + at + ": " + Hex(mycontrol[g][s]));
                lines.push_back("name " + at + ": " + Text(mylcdstring[g][s]));
            }
        for (int s = 0; s < NB_TRANSPORT; ++s)
            lines.push_back("transport " + std::to_string(s) + ": " + Hex(mytransport[s]));
        return lines;
    }
    // What changed since Fill, one line a change ("record 7/5: <now>  (was <before>)").
    std::vector<std::string> Changes() const
    {
        const std::vector<std::string> now = Snapshot();
        std::vector<std::string> changes;
        for (size_t i = 0; i < now.size(); ++i)
            if (now[i] != snapshot[i])
                changes.push_back(now[i] + "  (was " + snapshot[i].substr(snapshot[i].find(": ") + 2) + ")");
        return changes;
    }
    // Which lines changed: the names of the lines, without their contents.
    std::vector<std::string> Changed() const
    {
        std::vector<std::string> which;
        for (const std::string& c : Changes()) which.push_back(c.substr(0, c.find(':')));
        return which;
    }

    std::vector<std::string> snapshot;
};

// The line that holds the record of (7, slot): a transport record for slots 0-4.
std::string Where(int slot)
{
    return slot < NB_TRANSPORT ? "transport " + std::to_string(slot) : "record 7/" + std::to_string(slot);
}
std::string NameAt(int slot) { return "name 7/" + std::to_string(slot); }

std::string Join(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& l : lines) all += "\n  " + l;
    return all;
}

// The template and preset assignments write every selected control by the slot rule:
// slots 0-4 into the transport records and without a name, 5-66 into the current group
// with the item's name. Nothing else changes.
TEST_F(SlotRule, TheRowWritesEachSelectedSlotOnItsSideOfTheBar)
{
    const struct {
        int item;  // a template item, -1: the preset "Volume" of our preset file
        std::vector<int> slots;
        const char* head;  // bytes 1 to 13 of every written record
        const char* name;
        const char* why;
    } rows[] = {
        {12, {4, 5, 0, 66}, "9C 00 03 01 03 00 00 7F 00 00 B0 07 00", "CC#7 : Volume", "a template, slots in order"},
        {391, {66, 0, 5, 4}, "9C 00 06 00 00 00 00 7F 00 00 F0 7F 7F", "MMC Deferred Pla",
         "the template of the longest name, slots in reverse"},
        {-1, {5, 4, 66, 0}, "1C 00 03 01 03 00 00 7F 00 00 B0 07 00", "Volume", "a preset"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        Fill();
        assign::Select(r.slots, r.slots.front());
        if (r.item >= 0) {
            assign::Pick(pui->m_ComboStdtemplatectrl, r.item);
        } else {
            pui->m_ComboPresetctrl->ChangeValue("MIDI control changes");
            pui->m_ComboPresetparamctrl->ChangeValue("CC 7 Channel Volume (MSB)");
            wxCommandEvent e(wxEVT_COMBOBOX, ID_COMBOBOX_PRESETPARAMCTRL);
            assign::Send(pui->m_ComboPresetparamctrl, e);
        }
        std::vector<std::string> expected;
        for (int s : r.slots) {
            SCOPED_TRACE(s);
            const All_Params& written = *GetParamsPtr(kGroup, s);
            EXPECT_EQ(Hex(written, 1, 13), r.head);
            expected.push_back(Where(s));
            if (s >= NB_TRANSPORT) {
                EXPECT_EQ(Text(mylcdstring[kGroup][s]), r.name);
                expected.push_back(NameAt(s));
            }
        }
        std::vector<std::string> changed = Changed();
        std::sort(changed.begin(), changed.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(changed, expected) << Join(Changes());
    }
}

// Copy and paste of one control, in group 7, from the Control menu: the record travels
// between the transport and the group slots either way; the name is copied from and
// pasted onto slots 5-66 only. A copy of a transport button leaves the name of the last
// group slot copied in the clipboard.
TEST_F(SlotRule, CopyAndPasteTakeTheNameOnlyFromAndOntoGroupSlots)
{
    const struct {
        int from, to;
        const char* name;  // the name of (7, to) afterwards; nullptr: untouched, and no line changes
        const char* why;
    } rows[] = {
        {4, 5, "G7 S20", "from the last transport button: the clipboard keeps the earlier name"},
        {5, 4, nullptr, "onto the last transport button: the record only"},
        {0, 66, "G7 S20", "from the first transport button onto the last slot"},
        {66, 0, nullptr, "from the last slot onto the first transport button"},
        {5, 66, "G7 S5", "between the first and the last group slot: the name goes"},
        {66, 5, "G7 S66", "and back"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        Fill();
        ControlIndex = 20;
        SendMenu(ID_MENU_COPY);  // what the clipboard held before: (7, 20) and its name
        const std::string copied = Hex(*GetParamsPtr(kGroup, r.from));
        ControlIndex = r.from;
        SendMenu(ID_MENU_COPY);
        EXPECT_TRUE(Changes().empty()) << "a copy changes nothing" << Join(Changes());
        ControlIndex = r.to;
        SendMenu(ID_MENU_PASTE);
        EXPECT_EQ(Hex(*GetParamsPtr(kGroup, r.to)), copied);
        std::vector<std::string> expected = {Where(r.to)};
        if (r.name) {
            EXPECT_EQ(Text(mylcdstring[kGroup][r.to]), r.name);
            expected.push_back(NameAt(r.to));
        }
        EXPECT_EQ(Changed(), expected) << Join(Changes());
        EXPECT_TRUE(need_to_save_lib);
    }
}

// Clear of one control in group 7: the record of the slot undefined (bytes 0-11 zero, the
// rest kept), and the name emptied for slots 5-66 only.
TEST_F(SlotRule, ClearEmptiesTheNameOnlyOfAGroupSlot)
{
    const struct {
        int slot;
        const char* why;
    } rows[] = {
        {4, "the last transport button: its record, no name"},
        {5, "the first group slot: the current group's record and name"},
        {0, "the first transport button"},
        {66, "the last slot"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        Fill();
        const std::string tail = Hex(*GetParamsPtr(kGroup, r.slot), 12, 20);
        ControlIndex = r.slot;
        SendMenu(ID_MENU_CLEAR);
        EXPECT_EQ(Hex(*GetParamsPtr(kGroup, r.slot), 0, 12), "00 00 00 00 00 00 00 00 00 00 00 00");
        EXPECT_EQ(Hex(*GetParamsPtr(kGroup, r.slot), 12, 20), tail);
        std::vector<std::string> expected = {Where(r.slot)};
        if (r.slot >= NB_TRANSPORT) {
            EXPECT_EQ(Text(mylcdstring[kGroup][r.slot]), "");
            expected.push_back(NameAt(r.slot));
        }
        EXPECT_EQ(Changed(), expected) << Join(Changes());
        EXPECT_TRUE(need_to_save_lib);
    }
}

}  // namespace
