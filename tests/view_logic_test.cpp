// The view's rules without a display: where each item is hit, how a press
// changes the selection, what the tooltip says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VT7QView.h"

using namespace vt7q_view;

namespace {

// Green picture sizes by kind, in the order of the layout's kinds.
void PictureSizes(wxSize (&sizes)[vt7q_layout::KIND_COUNT])
{
    using namespace vt7q_layout;
    // Each kind's size becomes the size of its items' rectangles. For example, the 34×33 knob
    // placed at (39,23) covers pixels up to (72,55).
    sizes[KIND_BUTTON] = {22, 13};
    sizes[KIND_CROSSFADER_LEFT] = {34, 26};
    sizes[KIND_CROSSFADER_RIGHT] = {36, 26};
    sizes[KIND_ENCODER] = {26, 25};
    sizes[KIND_FOOTSWITCH] = {59, 8};
    sizes[KIND_INFRARED] = {53, 20};
    sizes[KIND_JOYSTICK_BUTTON] = {30, 18};
    sizes[KIND_JOYSTICK_X] = {24, 26};
    sizes[KIND_JOYSTICK_Y] = {29, 21};
    sizes[KIND_KNOB] = {34, 33};
    sizes[KIND_LFO] = {142, 38};
    sizes[KIND_SLIDER] = {21, 46};
    sizes[KIND_RIBBON] = {27, 113};
}

// Slot lists are turned into strings such as "{6,55}", so a failing comparison prints both lists
// in a readable form.
std::string Slots(const std::vector<int>& v)
{
    std::string s = "{";
    for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
    return s + "}";
}

std::vector<int> Vec(const wxArrayInt& a) { return std::vector<int>(a.begin(), a.end()); }

wxArrayInt Arr(const std::vector<int>& v)
{
    wxArrayInt a;
    for (int x : v) a.Add(x);
    return a;
}

}  // namespace

struct HitCase {
    const char* why;
    int x, y;
    std::vector<int> infrared, ribbon;  // slots hit in each variant
};

TEST(ViewHitTest, PointsEdgesAndTheOverlap)
{
    // Edges follow from the sizes above. Rec is 22×13 at (718,148), so (739,160) is its last pixel
    // and x = 740 is outside. Knobs are 53 pixels apart across and 44 down, and knob n is slot n +
    // 8, so knob 31 is slot 39. The 27×113 ribbon ending at (779,164) starts at (753,52).
    const HitCase cases[] = {
        {"Rec top-left corner is inside", 718, 148, {0}, {0}},
        {"Rec bottom-right pixel is inside", 739, 160, {0}, {0}},
        {"one right of Rec is outside", 740, 148, {}, {}},
        {"one below Rec, above its SHIFT button", 718, 161, {}, {}},
        {"Rec[Shift] sits under Rec", 718, 164, {50}, {50}},
        {"Backward[Shift] sits under Backward", 598, 164, {52}, {52}},
        {"Forward is between Backward and Stop", 628, 148, {4}, {4}},
        {"infrared sensor only in its variant", 718, 17, {5}, {}},
        {"ribbon only in its variant", 753, 52, {}, {5}},
        {"ribbon last pixel", 779, 164, {}, {5}},
        {"right of the ribbon", 780, 164, {}, {}},
        {"joystick Y bottom row", 740, 210, {7}, {7}},
        {"joystick X top row, next to Y", 740, 211, {6}, {6}},
        {"joystick X above the button", 731, 218, {6}, {6}},
        {"overlap top-left: X and button", 731, 219, {6, 55}, {6, 55}},
        {"overlap bottom-right: X and button", 745, 236, {6, 55}, {6, 55}},
        {"right of the button: X alone", 746, 219, {6}, {6}},
        {"left of X: button alone", 730, 219, {55}, {55}},
        {"below both", 740, 237, {}, {}},
        {"knob 0 corner", 39, 23, {8}, {8}},
        {"knob 0 last pixel", 72, 55, {8}, {8}},
        {"between knob 0 and knob 1", 73, 23, {}, {}},
        {"knob 9 is row 0 column 1", 92, 23, {9}, {9}},
        {"knob 16 is row 1 column 0", 39, 67, {16}, {16}},
        {"knob 31 last pixel", 447, 187, {39}, {39}},
        {"slider 0 corner", 43, 283, {40}, {40}},
        {"slider 7 last pixel", 437, 328, {47}, {47}},
        {"crossfader left last column", 520, 300, {48}, {48}},
        {"crossfader right first column", 521, 300, {49}, {49}},
        {"foot-switch at the top edge", 501, 2, {56}, {56}},
        {"foot-switch end", 560, 9, {}, {}},
        {"encoder", 516, 75, {57}, {57}},
        {"button 0", 473, 266, {58}, {58}},
        {"button 7 last pixel", 704, 278, {65}, {65}},
        {"LFO corners", 611, 224, {66}, {66}},
        {"origin hits nothing", 0, 0, {}, {}},
        {"outside the view", -1, -1, {}, {}},
    };
    wxSize sizes[vt7q_layout::KIND_COUNT];
    PictureSizes(sizes);
    wxRect infrared[NB_CONTROLS], ribbon[NB_CONTROLS];
    // true asks for the infrared layout and false for the ribbon layout; the rows expect the two
    // layouts to differ only at the sensor and the ribbon.
    LayoutItems(true, sizes, infrared);
    LayoutItems(false, sizes, ribbon);
    for (const HitCase& c : cases) {
        EXPECT_EQ(Slots(HitSlots(infrared, {c.x, c.y})), Slots(c.infrared)) << c.why << " (infrared)";
        EXPECT_EQ(Slots(HitSlots(ribbon, {c.x, c.y})), Slots(c.ribbon)) << c.why << " (ribbon)";
    }
}

TEST(ViewHitTest, OnlyJoystickXAndButtonOverlap)
{
    wxSize sizes[vt7q_layout::KIND_COUNT];
    PictureSizes(sizes);
    for (bool variant : {true, false}) {
        wxRect rects[NB_CONTROLS];
        LayoutItems(variant, sizes, rects);
        // Every pair is checked once, in both layouts, so any new overlap fails here.
        for (int a = 0; a < NB_CONTROLS; ++a)
            for (int b = a + 1; b < NB_CONTROLS; ++b) {
                bool expected = a == SLOT_JOYSTICK_X && b == SLOT_JOYSTICK_BUTTON;
                EXPECT_EQ(rects[a].Intersects(rects[b]), expected) << a << " and " << b;
            }
        // The shared area starts at (731,219) and is 15×18, which makes (745,236) the last
        // overlapping pixel in the hit table.
        EXPECT_EQ(rects[SLOT_JOYSTICK_X].Intersect(rects[SLOT_JOYSTICK_BUTTON]), wxRect(731, 219, 15, 18));
    }
}

TEST(ViewHitTest, AMissingPictureIsNeverHit)
{
    wxSize sizes[vt7q_layout::KIND_COUNT];
    PictureSizes(sizes);
    // The knob keeps its position, but with an empty size it can no longer be hit.
    sizes[vt7q_layout::KIND_KNOB] = wxSize();  // a null bitmap has no size
    wxRect rects[NB_CONTROLS];
    LayoutItems(false, sizes, rects);
    EXPECT_EQ(Slots(HitSlots(rects, {39, 23})), "{}") << "the knob's own corner";
    EXPECT_EQ(rects[8].GetTopLeft(), wxPoint(39, 23));
    EXPECT_EQ(Slots(HitSlots(rects, {43, 283})), "{40}") << "other kinds still hit";
}

struct ClickCase {
    const char* why;
    std::vector<int> selection;
    int current, slot;
    bool command;
    std::vector<int> selectionAfter;
    int currentAfter;
    ClickOutcome outcome;
};

TEST(ViewSelection, LeftClicks)
{
    // A plain click always leaves only the clicked slot and makes it current. A Command-click adds
    // the slot at the end, or removes it and makes the last entry current. It never removes the
    // only entry, and in that case it leaves current unchanged, even when current is not in the
    // selection.
    const ClickCase cases[] = {
        {"plain click replaces the selection", {8, 9}, 9, 12, false, {12}, 12, ClickOutcome::Replaced},
        {"plain click on a selected slot keeps it alone", {8, 9}, 9, 8, false, {8}, 8, ClickOutcome::Replaced},
        {"Command-click adds at the end", {8}, 8, 9, true, {8, 9}, 9, ClickOutcome::Added},
        {"Command-click removes; the last entry becomes current", {8, 9, 10}, 10, 9, true, {8, 10}, 10,
         ClickOutcome::Removed},
        {"removing the current slot picks the last entry, not the one before", {8, 9, 10}, 8, 8, true, {9, 10}, 10,
         ClickOutcome::Removed},
        {"the only entry cannot be removed", {8}, 8, 8, true, {8}, 8, ClickOutcome::Kept},
        {"kept leaves a current slot set by a right click", {8}, 20, 8, true, {8}, 20, ClickOutcome::Kept},
        {"a transport slot is selected like any other", {8}, 8, 0, false, {0}, 0, ClickOutcome::Replaced},
    };
    for (const ClickCase& c : cases) {
        wxArrayInt sel = Arr(c.selection);
        int current = c.current;
        ClickOutcome outcome = ApplyLeftClick(sel, current, c.slot, c.command);
        EXPECT_EQ(Slots(Vec(sel)), Slots(c.selectionAfter)) << c.why;
        EXPECT_EQ(current, c.currentAfter) << c.why;
        EXPECT_EQ(int(outcome), int(c.outcome)) << c.why;
    }
}

struct OverlapCase {
    const char* why;
    std::vector<int> selection;
    bool command;
    std::vector<int> selectionAfter;
    int currentAfter;
};

// A press in the overlap handles slot 6, then slot 55, each by its own place.
TEST(ViewSelection, PressInTheOverlapDecidesEachItemByItself)
{
    const OverlapCase cases[] = {
        {"plain: 55 ends alone and current", {8}, false, {55}, 55},
        {"6 is the only entry and stays; 55 is added", {6}, true, {6, 55}, 55},
        {"6 is removed; 55 is then the only entry and stays", {6, 55}, true, {55}, 55},
        {"both added", {8}, true, {8, 6, 55}, 55},
        {"both removed", {8, 6, 55}, true, {8}, 8},
        {"6 added; 55 removed among two", {55}, true, {6}, 6},
    };
    for (const OverlapCase& c : cases) {
        wxArrayInt sel = Arr(c.selection);
        // Each row starts with the last selected entry as the current slot.
        int current = c.selection.back();
        // The two slots are applied in the order a press in the overlap handles them, and each
        // call sees the selection the one before it left.
        for (int slot : {SLOT_JOYSTICK_X, SLOT_JOYSTICK_BUTTON}) ApplyLeftClick(sel, current, slot, c.command);
        EXPECT_EQ(Slots(Vec(sel)), Slots(c.selectionAfter)) << c.why;
        EXPECT_EQ(current, c.currentAfter) << c.why;
    }
}

TEST(ViewSelection, TransportSlotsAreLockedOutsideGroupZero)
{
    // Slots 0 to 4 are locked in every group except group 0; the SHIFT slots and the ribbon are
    // never locked.
    for (int slot = 0; slot <= 4; ++slot) {
        EXPECT_FALSE(TransportLocked(slot, 0)) << slot;
        EXPECT_TRUE(TransportLocked(slot, 3)) << slot;
    }
    EXPECT_FALSE(TransportLocked(SLOT_SHIFT_0, 3)) << "SHIFT slots belong to each group";
    EXPECT_FALSE(TransportLocked(SLOT_RIBBON, 20));
}

TEST(ViewHover, TooltipText)
{
    All_Params undefined{};
    // A record whose midi_string_length is 0 reads as undefined, whatever chain_options holds.
    undefined.midi_string_length = 0;
    undefined.chain_options = 5;  // byte 10 is not looked at
    All_Params defined{};
    defined.max_value = 127;
    All_Params failing{};
    // A min_value of 200 fails a range check, but the record still counts as defined, so the
    // tooltip shows its name.
    failing.min_value = 200;  // fails a range check, still defined

    struct {
        const char* why;
        const All_Params* record;
        wxString name, expected;
    } cases[] = {
        {"undefined record", &undefined, "Volume", "Undefined"},
        {"empty name gives 16 spaces", &defined, "", wxString(' ', 16)},
        {"short name is padded", &defined, "Vol", "Vol             "},
        {"16 characters stay", &defined, "0123456789ABCDEF", "0123456789ABCDEF"},
        {"longer names are cut", &defined, "0123456789ABCDEFGH", "0123456789ABCDEF"},
        {"cut at the first NUL", &defined, wxString("AB\0CD", 5), "AB              "},
        {"a record failing another check shows its name", &failing, "Cutoff", "Cutoff          "},
    };
    // The name is cut at the first NUL, then cut or padded with spaces to exactly 16 characters.
    for (const auto& c : cases) EXPECT_EQ(HoverText(*c.record, 8, c.name), c.expected) << c.why;
}
