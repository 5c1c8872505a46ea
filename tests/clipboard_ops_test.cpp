// Copy, paste and clear over the configuration set, compared as whole-set snapshots.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "clipboard_ops.h"
#include "cross_functions.h"
#include "hex.h"

namespace {

// Holds a full copy of the configuration set: group records, transports, LCD names and group
// names. Take returns it on the heap.
struct Snapshot {
    All_Params records[NB_GROUPS][NB_CONTROLS];
    All_Params transports[NB_TRANSPORT];
    wxString names[NB_GROUPS][NB_CONTROLS];
    wxString groups[NB_GROUPS];

    static std::unique_ptr<Snapshot> Take()
    {
        auto s = std::make_unique<Snapshot>();
        for (int g = 0; g < NB_GROUPS; ++g) {
            for (int c = 0; c < NB_CONTROLS; ++c) {
                s->records[g][c] = mycontrol[g][c];
                s->names[g][c] = mylcdstring[g][c];
            }
            s->groups[g] = mygroupnames[g];
        }
        for (int t = 0; t < NB_TRANSPORT; ++t) s->transports[t] = mytransport[t];
        return s;
    }
    // A slot below NB_TRANSPORT names the shared transport record whatever the group. For example,
    // Record(3, 2) is transports[2], while Record(3, 8) is records[3][8]. This mirrors how the ops
    // treat those slots.
    All_Params& Record(int g, int slot) { return slot < NB_TRANSPORT ? transports[slot] : records[g][slot]; }
};

// Hex text of all bytes of a record, used in failure messages.
std::string RecordText(const All_Params& r) { return vt7q_test::Hex(r.bytes(), sizeof r); }

// The first place where the set differs from the expected one, or "" when equal.
std::string FirstDifference(const Snapshot& expected, const Snapshot& actual)
{
    // Records are compared byte for byte over their whole size, not field by field.
    auto differs = [](const All_Params& a, const All_Params& b) { return memcmp(&a, &b, sizeof a) != 0; };
    for (int t = 0; t < NB_TRANSPORT; ++t)
        if (differs(expected.transports[t], actual.transports[t]))
            return "transport " + std::to_string(t) + ": expected " + RecordText(expected.transports[t]) +
                   "\n got " + RecordText(actual.transports[t]);
    for (int g = 0; g < NB_GROUPS; ++g) {
        if (expected.groups[g] != actual.groups[g]) return "group name " + std::to_string(g);
        // Slots below SLOT_RIBBON are skipped in records, since Record sends those slots to the
        // transports compared above.
        for (int s = SLOT_RIBBON; s < NB_CONTROLS; ++s) {
            const std::string where = "(" + std::to_string(g) + ", " + std::to_string(s) + ")";
            if (differs(expected.records[g][s], actual.records[g][s]))
                return "record " + where + ": expected " + RecordText(expected.records[g][s]) + "\n got " +
                       RecordText(actual.records[g][s]);
            if (expected.names[g][s] != actual.names[g][s])
                return "name " + where + ": expected \"" + std::string(expected.names[g][s].utf8_str()) +
                       "\" got \"" + std::string(actual.names[g][s].utf8_str()) + "\"";
        }
    }
    return "";
}

// Every record and every name of the set differs from every other; the clipboard is as at start.
class ClipboardOps : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int g = 0; g < NB_GROUPS; ++g) {
            for (int s = 0; s < NB_CONTROLS; ++s) {
                uint8_t* b = mycontrol[g][s].bytes();
                // Fills each record with the pattern g*7 + s*3 + i*11 + 1, taken modulo 256. For
                // example, (0, 0) byte 2 is 23. Bytes 0 and 1 are then overwritten with the slot
                // and the group, so no two records match.
                for (int i = 0; i < 32; ++i) b[i] = uint8_t(g * 7 + s * 3 + i * 11 + 1);
                b[0] = uint8_t(s);
                b[1] = uint8_t(g);
                // For the last slot the next slot wraps to 0, giving 0x80.
                b[10] = uint8_t(0x80 | ((s + 1) % NB_CONTROLS));  // chained control, crossfade
                mylcdstring[g][s] = wxString::Format("G%02d S%02d", g, s);
            }
            mygroupnames[g] = wxString::Format("Group %d", g);
        }
        for (int t = 0; t < NB_TRANSPORT; ++t) {
            uint8_t* b = mytransport[t].bytes();
            // Transport bytes count down from 0xF0. For example, transport 1 byte 0 is 0xEB, so no
            // transport matches a group record.
            for (int i = 0; i < 32; ++i) b[i] = uint8_t(0xF0 - t * 5 - i);
        }
        // Empties the clipboard. The "name of no group copy is empty" case relies on
        // mylcdstringCopy starting empty.
        mycontrolCopy = All_Params{};
        mylcdstringCopy.clear();
        need_to_save_lib = false;
    }
};

}  // namespace

// Each case pastes one record onto another and checks that the paste changed exactly the target in
// the whole set.
TEST_F(ClipboardOps, CopyAndPasteAcrossKindsAndGroups)
{
    const struct {
        int earlier_group, earlier_slot;  // a copy made before, -1 for none
        int from_group, from_slot, to_group, to_slot;
        const char* name;  // the LCD name the target gets, nullptr for none (a transport target)
        const char* quirk;
    } cases[] = {
        {-1, -1, 3, 8, 5, 9, "G03 S08", "group slot to group slot: all 32 bytes and the name"},
        {-1, -1, 0, 66, 7, 5, "G00 S66", "from group 0 to slot 5 of another group"},
        {-1, -1, 4, 5, 4, 6, "G04 S05", "slot 5 is a group slot: no transport record involved"},
        {-1, -1, 3, 8, 0, 2, nullptr, "group slot to a transport: record only, no name written"},
        {-1, -1, 0, 2, 0, 8, "", "transport to group slot: the name of no group copy is empty"},
        {6, 40, 0, 2, 9, 8, "G06 S40", "transport to group slot: the name of the last group copy"},
        {-1, -1, 0, 1, 0, 3, nullptr, "transport to transport"},
    };
    // SetUp runs again for every case, so each one starts from a fresh set and an empty clipboard.
    for (const auto& c : cases) {
        SetUp();
        SCOPED_TRACE(c.quirk);
        // The earlier copy is taken from a group slot and leaves its name on the clipboard.
        // Copying a transport afterwards keeps that name, so the (9, 8) target gets "G06 S40".
        if (c.earlier_group >= 0) CopyControl(c.earlier_group, c.earlier_slot);
        auto expected = Snapshot::Take();
        // The expected set is the snapshot with the paste applied by hand. A null name means the
        // target is a transport and no name is written.
        expected->Record(c.to_group, c.to_slot) = expected->Record(c.from_group, c.from_slot);
        if (c.name) expected->names[c.to_group][c.to_slot] = c.name;

        need_to_save_lib = false;
        CopyControl(c.from_group, c.from_slot);
        EXPECT_FALSE(need_to_save_lib) << "a copy marks nothing";
        PasteControl(c.to_group, c.to_slot);
        EXPECT_EQ(FirstDifference(*expected, *Snapshot::Take()), "");
        EXPECT_TRUE(need_to_save_lib);
    }
}

// Clearing zeroes the first 12 bytes of the record and empties its name when the slot is a group
// slot.
TEST_F(ClipboardOps, ClearUndefinesOneRecordKeepingItsStringBytes)
{
    const struct {
        int group, slot;
        const char* quirk;
    } cases[] = {
        {3, 8, "a group slot: record undefined, name empty"},
        {0, 5, "slot 5 in group 0 is no transport"},
        {0, 4, "a transport: no name touched"},
        {12, 66, "the last slot"},
    };
    for (const auto& c : cases) {
        SetUp();
        SCOPED_TRACE(c.quirk);
        auto expected = Snapshot::Take();
        All_Params& r = expected->Record(c.group, c.slot);
        memset(r.bytes(), 0, 12);  // bytes 12 to 31 stay
        if (c.slot >= SLOT_RIBBON) expected->names[c.group][c.slot].clear();
        ClearControl(c.group, c.slot);
        EXPECT_EQ(FirstDifference(*expected, *Snapshot::Take()), "");
        EXPECT_TRUE(need_to_save_lib);

        // A second clear on an already cleared record leaves the set as it is but marks it again.
        need_to_save_lib = false;
        ClearControl(c.group, c.slot);
        EXPECT_EQ(FirstDifference(*expected, *Snapshot::Take()), "") << "clearing again changes nothing";
        EXPECT_TRUE(need_to_save_lib) << "clearing an undefined record still marks the set";
    }
}

// CopyGroup only stores the group number, and PasteGroup reads the records and names of that group
// when it runs.
TEST_F(ClipboardOps, PasteGroupReadsTheCopiedGroupAtPasteTime)
{
    int copied = 0;
    CopyGroup(4, &copied);
    EXPECT_EQ(copied, 4);
    EXPECT_FALSE(need_to_save_lib) << "copying a group marks nothing";
    mycontrol[4][20].min_value = 0x42;  // edits after the copy travel with the paste
    mylcdstring[4][20] = "Edited";

    auto expected = Snapshot::Take();
    // Only slots from SLOT_RIBBON are copied, so transports and group names take no part in a
    // group paste.
    for (int s = SLOT_RIBBON; s < NB_CONTROLS; ++s) {
        expected->records[7][s] = expected->records[4][s];
        expected->names[7][s] = expected->names[4][s];
    }
    PasteGroup(copied, 7);
    EXPECT_EQ(FirstDifference(*expected, *Snapshot::Take()), "") << "transports and group names stay";
    EXPECT_EQ(mycontrol[7][20].min_value, 0x42);
    EXPECT_TRUE(need_to_save_lib);

    need_to_save_lib = false;
    // Pasting group 7 onto itself changes no byte, yet the mark is set.
    PasteGroup(7, 7);
    EXPECT_EQ(FirstDifference(*expected, *Snapshot::Take()), "");
    EXPECT_TRUE(need_to_save_lib) << "a group pasted onto itself still marks the set";
}

// Clearing group 0 also zeroes the first 12 bytes of every transport, while group 9 leaves them.
// The group name stays in both cases.
TEST_F(ClipboardOps, ClearGroupTakesTheTransportsOnlyInGroupZero)
{
    for (int g : {0, 9}) {
        SetUp();
        SCOPED_TRACE(g);
        auto expected = Snapshot::Take();
        if (g == 0)
            for (auto& t : expected->transports) memset(t.bytes(), 0, 12);
        for (int s = SLOT_RIBBON; s < NB_CONTROLS; ++s) {
            memset(expected->records[g][s].bytes(), 0, 12);
            expected->names[g][s].clear();
        }
        ClearGroup(g);
        EXPECT_EQ(FirstDifference(*expected, *Snapshot::Take()), "") << "the group name stays";
        EXPECT_TRUE(need_to_save_lib);
    }
}
