// The front-panel view in a plain frame: construction from the stored variant,
// presses, hover names, the MIDI lights, the variant switch and the drawing.
#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <string>
#include <vector>

#include "VT7QTest.h"
#include "VT7QView.h"
#include "cross_functions.h"
#include "gui_test_support.h"
#include "vt7q_config_ui.h"
#include "vt7q_ids.h"

using vt7q_test::Pump;
using vt7q_test::PumpUntil;

namespace {

// Formats a slot list as "{8,9,40}", or "{}" when empty, so that a failed comparison prints the
// whole list at once.
std::string Slots(const std::vector<int>& v)
{
    std::string s = "{";
    for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
    return s + "}";
}

// Copies the global selection in its stored order. The tests compare against this order, which is
// the order of addition.
std::vector<int> Selection() { return std::vector<int>(all_selected_ctrl.begin(), all_selected_ctrl.end()); }

// A point of each slot that lies in no other item's rectangle.
wxPoint PointOf(int slot, bool infrared)
{
    // Joystick X (731,211,24,26) and the joystick button (716,219,30,18) overlap. (750,215) is
    // above the button's top edge at 219, and (720,228) is left of X's left edge at 731, so each
    // point hits one item only.
    if (slot == SLOT_JOYSTICK_X) return {750, 215};
    if (slot == SLOT_JOYSTICK_BUTTON) return {720, 228};
    vt7q_layout::ItemPlace p = vt7q_layout::Place(slot, infrared);
    // The offset of 3 pixels stays inside every rectangle, since the smallest item, the 59x8
    // foot-switch, is 8 pixels high.
    return {p.x + 3, p.y + 3};
}

// This point lies in both joystick X (x 731–754, y 211–236) and the joystick button (x 716–745, y
// 219–236), so one press reaches slots 6 and 55.
const wxPoint kOverlap(738, 225);
// This point lies in no item, because the first knob starts at (39,23).
const wxPoint kNowhere(5, 5);

// Each test gets a fresh settings file, frame, group combo and reset globals, so no test depends
// on another.
class ViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared so that TearDown reports only message boxes raised during this test.
        vt7q_test::UnexpectedBoxes().clear();
        m_settingsPath = wxFileName::GetHomeDir() + "/view_test_settings";
        // Removing the file stops values stored by an earlier run, such as HardwareVersion, from
        // steering the view's construction.
        vt7q_test::RemoveFile(m_settingsPath);
        m_config = new wxFileConfig("vt7q_view_test", wxEmptyString, m_settingsPath, wxEmptyString,
                                    wxCONFIG_USE_LOCAL_FILE);
        // The view reads and writes its settings through this global, so it must be set before any
        // view is made.
        VT7Q_SOFT_config = m_config;
        m_frame = new wxFrame(nullptr, wxID_ANY, "view test", wxPoint(0, 0), wxSize(820, 420));
        m_combo = new wxComboBox(m_frame, wxID_ANY, wxEmptyString, wxPoint(0, 360), wxSize(60, -1));
        // The view enables and disables the group selector through this global.
        m_pGroupCombo = m_combo;
        // The structures are reset, then knob 0 (slot 8) in group 0 is made the current and only
        // selected control. No transfer is running and there is no hardware version.
        vt7q_config_ui::InitAllStructs(0);
        CurrentGroup = 0;
        ControlIndex = 8;
        all_selected_ctrl.Clear();
        all_selected_ctrl.Add(8);
        programming = false;
        hw_version_float = 0;
    }

    void TearDown() override
    {
        // The global is cleared before the frame, and the combo with it, is destroyed.
        m_pGroupCombo = nullptr;
        m_frame->Destroy();
        // Destroy on a frame is deferred to idle time, so events are pumped to let the frame
        // really go before the config it may use is deleted.
        Pump(5);
        VT7Q_SOFT_config = nullptr;
        delete m_config;
        programming = false;
        hw_version_float = 0;
        // gtest evaluates the streamed message only when the check fails, so front() is reached
        // only when the list is non-empty.
        EXPECT_TRUE(vt7q_test::UnexpectedBoxes().empty()) << vt7q_test::UnexpectedBoxes().front();
    }

    VT7QView* MakeView()
    {
        // DisplaySelected runs before the first paint, so the initial highlights are already set
        // when the wait ends.
        m_view = new VT7QView(m_frame, 0, 0, 0, 0, 0);
        m_frame->Show();
        m_view->DisplaySelected();
        EXPECT_TRUE(vt7q_test::WaitUntilShown(m_view)) << "the view was never painted";
        return m_view;
    }

    void Press(wxEventType type, const wxPoint& at, bool command = false)
    {
        // A synthetic event is handed straight to the view's handlers without passing through the
        // display. The command flag becomes the Ctrl state that the view checks for adding to the
        // selection.
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetControlDown(command);
        event.SetEventObject(m_view);
        m_view->ProcessWindowEvent(event);
    }
    void Click(const wxPoint& at, bool command = false) { Press(wxEVT_LEFT_DOWN, at, command); }
    // Uses whichever variant the view currently shows, because the ribbon slot sits in a different
    // place in each variant.
    void Click(int slot, bool command = false) { Click(PointOf(slot, m_view->ShowsInfrared()), command); }

    std::vector<int> Highlighted() const
    {
        std::vector<int> slots;
        // Subtracting the address of item 0 gives each item's slot, which holds because the items
        // form one array indexed by slot.
        for (const VT7QGraphicalItem* item : m_view->GetSelectedItems()) slots.push_back(int(item - &m_view->GetItem(0)));
        return slots;
    }

    // Returns -1 when the key is absent. Tests delete the key first, so -1 afterwards proves that
    // nothing was written.
    long StoredControlIndex() const { return m_config->ReadLong("ControlIndex", -1); }

    wxString m_settingsPath;
    wxFileConfig* m_config = nullptr;
    wxFrame* m_frame = nullptr;
    wxComboBox* m_combo = nullptr;
    VT7QView* m_view = nullptr;
};

}  // namespace

TEST_F(ViewTest, BuildsItselfFromTheStoredVariant)
{
    // Only the exact string "Infrared" selects the infrared picture. Lower-case "infrared",
    // "Ribbon" and a missing key all give the ribbon variant.
    const struct {
        const char* stored;  // nullptr: no key
        bool infrared;
    } cases[] = {{nullptr, false}, {"Infrared", true}, {"infrared", false}, {"Ribbon", false}};
    for (const auto& c : cases) {
        if (c.stored)
            m_config->Write("HardwareVersion", c.stored);
        else
            m_config->DeleteEntry("HardwareVersion");
        VT7QView* view = MakeView();
        const char* what = c.stored ? c.stored : "(none)";
        EXPECT_EQ(view->GetSize(), wxSize(800, 338)) << what;
        EXPECT_EQ(view->ShowsInfrared(), c.infrared) << what;
        // The ribbon slot changes both place and size with the variant: (718,17) at 53x20 for
        // infrared, and (753,52) at 27x113 for the ribbon.
        EXPECT_EQ(view->GetItem(SLOT_RIBBON).item_rect, c.infrared ? wxRect(718, 17, 53, 20) : wxRect(753, 52, 27, 113))
            << what;
        // The "absent" default would show up if construction had written a key that was not there.
        EXPECT_EQ(m_config->Read("HardwareVersion", "absent"), c.stored ? c.stored : "absent")
            << "construction writes nothing back";
        // Each view is destroyed and pumped away before the next case, so only one view ever
        // exists at a time.
        view->Destroy();
        Pump(5);
    }
}

TEST_F(ViewTest, ItemRectanglesFollowTheItemTable)
{
    // Positions from the item table, sizes from the picture table (ribbon variant).
    const struct { int slot; wxRect rect; const char* why; } cases[] = {
        {SLOT_REC, {718, 148, 22, 13}, "Rec, a button"},
        {SLOT_BACKWARD, {598, 148, 22, 13}, "Backward"},
        {SLOT_FORWARD, {628, 148, 22, 13}, "Forward, the last transport slot"},
        {SLOT_RIBBON, {753, 52, 27, 113}, "the ribbon"},
        {SLOT_JOYSTICK_X, {731, 211, 24, 26}, "joystick X"},
        {SLOT_JOYSTICK_Y, {727, 190, 29, 21}, "joystick Y"},
        {8, {39, 23, 34, 33}, "knob 0, first row and column"},
        {15, {414, 23, 34, 33}, "knob 7, last column"},
        {33, {92, 155, 34, 33}, "knob 25, last row, second column"},
        {39, {414, 155, 34, 33}, "knob 31"},
        {40, {43, 283, 21, 46}, "slider 0"},
        {47, {417, 283, 21, 46}, "slider 7"},
        {SLOT_CROSSFADER_L, {487, 299, 34, 26}, "crossfader left"},
        {SLOT_CROSSFADER_R, {521, 299, 36, 26}, "crossfader right"},
        {SLOT_SHIFT_0, {718, 164, 22, 13}, "SHIFT under Rec"},
        {SLOT_SHIFT_0 + 2, {598, 164, 22, 13}, "SHIFT under Backward"},
        {SLOT_JOYSTICK_BUTTON, {716, 219, 30, 18}, "joystick button"},
        {SLOT_FOOTSWITCH, {501, 2, 59, 8}, "foot-switch"},
        {SLOT_ENCODER_BUTTON, {516, 75, 26, 25}, "encoder"},
        {SLOT_BUTTON_0, {473, 266, 22, 13}, "button 0"},
        {SLOT_BUTTON_0 + 7, {683, 266, 22, 13}, "button 7"},
        {SLOT_LFO, {470, 187, 142, 38}, "the LFO"},
    };
    VT7QView* view = MakeView();
    for (const auto& c : cases) {
        const VT7QGraphicalItem& item = view->GetItem(c.slot);
        EXPECT_EQ(item.item_rect, c.rect) << c.why;
        // ASSERT stops this test before a null picture pointer would be dereferenced.
        ASSERT_TRUE(item.bmp_green && item.bmp_red) << c.why;
        EXPECT_EQ(item.bmp_green->GetSize(), c.rect.GetSize()) << c.why;
        EXPECT_EQ(item.bmp_red->GetSize(), c.rect.GetSize()) << c.why;
    }
    // Equal pointers show that items of one kind share a single picture object rather than holding
    // copies.
    EXPECT_EQ(view->GetItem(8).bmp_green, view->GetItem(39).bmp_green) << "knobs share one picture";
    EXPECT_EQ(view->GetItem(SLOT_REC).bmp_green, view->GetItem(SLOT_BUTTON_0).bmp_green) << "so do buttons";
}

TEST_F(ViewTest, TheRightClickMenuBelongsToTheView)
{
    VT7QView* view = MakeView();
    // The view creates the menu and publishes it through the global pMenuRightClick. All three
    // entries start disabled.
    wxMenu* menu = view->GetRightClickMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(pMenuRightClick, menu);
    const struct {
        int id;
        const char* label;
        const char* help;
    } items[] = {{ID_MENU_COPY, "&Copy", "Copy"}, {ID_MENU_PASTE, "&Paste", "Paste"}, {ID_MENU_CLEAR, "&Clear", "Clear"}};
    ASSERT_EQ(menu->GetMenuItemCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        wxMenuItem* item = menu->FindItemByPosition(i);
        EXPECT_EQ(item->GetId(), items[i].id);
        EXPECT_EQ(item->GetItemLabel(), items[i].label);
        EXPECT_EQ(item->GetHelp(), items[i].help);
        EXPECT_FALSE(item->IsEnabled()) << items[i].label;
    }
    view->Destroy();
    Pump(5);
    // Destroying the view must reset the global, or later code would reach a deleted menu.
    EXPECT_EQ(pMenuRightClick, nullptr) << "no menu outlives its view";
}

TEST_F(ViewTest, PlainClicksSelectOneControl)
{
    MakeView();
    Click(9);
    EXPECT_EQ(Slots(Selection()), "{9}");
    EXPECT_EQ(ControlIndex, 9);
    EXPECT_EQ(Slots(Highlighted()), "{9}");
    EXPECT_EQ(StoredControlIndex(), 9);
    EXPECT_TRUE(m_combo->IsEnabled());

    // Rec is slot 0. Transport controls turn the group selector off, and a knob click turns it
    // back on.
    Click(SLOT_REC);
    EXPECT_EQ(Slots(Selection()), "{0}");
    EXPECT_EQ(Slots(Highlighted()), "{0}");
    EXPECT_EQ(StoredControlIndex(), 0);
    EXPECT_FALSE(m_combo->IsEnabled()) << "the group selector is off for transport buttons";

    // Both items under the point are handled in slot order, so joystick X (6) is selected first
    // and then replaced by the button (55).
    Click(kOverlap);
    EXPECT_EQ(Slots(Selection()), "{55}") << "both items handled, the later one wins";
    EXPECT_EQ(ControlIndex, 55);
    EXPECT_EQ(Slots(Highlighted()), "{55}");
    EXPECT_TRUE(m_combo->IsEnabled());
}

TEST_F(ViewTest, PressesThatChangeNothing)
{
    MakeView();
    Click(12);
    // Deleting the key lets a StoredControlIndex of -1 show that none of the following presses
    // wrote a setting.
    m_config->DeleteEntry("ControlIndex");

    Click(kNowhere);
    EXPECT_EQ(Slots(Selection()), "{12}") << "a press on no item";
    EXPECT_EQ(StoredControlIndex(), -1);

    // While a transfer runs, left and right presses both leave the selection and current control
    // untouched.
    programming = true;
    Click(20);
    Press(wxEVT_RIGHT_DOWN, PointOf(20, false));
    EXPECT_EQ(Slots(Selection()), "{12}") << "presses are ignored during a transfer";
    EXPECT_EQ(ControlIndex, 12);
    programming = false;

    // Outside group 0, transport presses only raise an info box. wxTEST_DIALOG makes each call
    // fail unless exactly that box appears.
    CurrentGroup = 3;
    wxTEST_DIALOG(Click(SLOT_STOP), ExpectBox("Info", "Select Group 0 to assign Transport Buttons"));
    wxTEST_DIALOG(Press(wxEVT_RIGHT_DOWN, PointOf(SLOT_PLAY, false)),
                  ExpectBox("Info", "Select Group 0 to manage Transport Buttons"));
    EXPECT_EQ(Slots(Selection()), "{12}");
    EXPECT_EQ(ControlIndex, 12);
    EXPECT_EQ(Slots(Highlighted()), "{12}");
    EXPECT_EQ(StoredControlIndex(), -1);
    EXPECT_TRUE(m_combo->IsEnabled());

    // Selected even in group 3, because SHIFT slots are not subject to the group-0 rule.
    Click(SLOT_SHIFT_0);
    EXPECT_EQ(Slots(Selection()), "{50}") << "the SHIFT row belongs to every group";
}

// Steps run in sequence on one selection. Removing the current control makes the last remaining
// entry current, and Ctrl-clicking the only entry left keeps it. At the overlap, slots 6 and 55
// are each toggled on their own.
TEST_F(ViewTest, CommandClicksKeepHighlightsEqualToTheSelection)
{
    MakeView();
    const struct {
        const char* why;
        wxPoint at;
        std::string selection;
        int current;
    } steps[] = {
        {"add a knob", PointOf(9, false), "{8,9}", 9},
        {"add a slider", PointOf(40, false), "{8,9,40}", 40},
        {"remove the current control: the last entry is current", PointOf(40, false), "{8,9}", 9},
        {"remove the first", PointOf(8, false), "{9}", 9},
        {"the last control stays", PointOf(9, false), "{9}", 9},
        {"overlap: both added", kOverlap, "{9,6,55}", 55},
        {"overlap: both removed", kOverlap, "{9}", 9},
        {"joystick X alone", PointOf(6, false), "{9,6}", 6},
        {"overlap: 6 removed, 55 added", kOverlap, "{9,55}", 55},
    };
    for (const auto& s : steps) {
        // The key is deleted before every step, so each Ctrl-click must rewrite it, even one that
        // leaves the selection unchanged.
        m_config->DeleteEntry("ControlIndex");
        Click(s.at, true);
        EXPECT_EQ(Slots(Selection()), s.selection) << s.why;
        EXPECT_EQ(ControlIndex, s.current) << s.why;
        EXPECT_EQ(Slots(Highlighted()), s.selection) << s.why;
        EXPECT_EQ(StoredControlIndex(), s.current) << s.why << ": written even when nothing changed";
    }
}

// From {6}, the first overlap click tries to remove 6 but keeps it as the only entry, then adds
// 55. The second click removes 6, which is no longer alone, then keeps 55 because it is now the
// only entry.
TEST_F(ViewTest, OverlapWithTheOnlySelectedControl)
{
    MakeView();
    Click(6);
    Click(kOverlap, true);
    EXPECT_EQ(Slots(Selection()), "{6,55}") << "6 stays as the only entry, 55 is added";
    EXPECT_EQ(Slots(Highlighted()), "{6,55}");
    Click(kOverlap, true);
    EXPECT_EQ(Slots(Selection()), "{55}") << "6 removed, then 55 is the only entry";
    EXPECT_EQ(Slots(Highlighted()), "{55}");
}

// DisplaySelected highlights only ControlIndex (10) and leaves the three-entry list as it is.
TEST_F(ViewTest, DisplaySelectedHighlightsOnlyTheCurrentControl)
{
    MakeView();
    Click(8);
    Click(9, true);
    Click(10, true);
    m_view->DisplaySelected();
    EXPECT_EQ(Slots(Highlighted()), "{10}");
    EXPECT_EQ(Slots(Selection()), "{8,9,10}") << "the selection list stays";

    Click(9, true);
    EXPECT_EQ(Slots(Selection()), "{8,10}");
    EXPECT_EQ(Slots(Highlighted()), "{10}") << "a removed control is never highlighted";

    Click(11);
    EXPECT_EQ(Slots(Highlighted()), Slots(Selection())) << "a plain click restores agreement";
}

// Each case builds its selection with a plain click followed by Ctrl-clicks. A right press then
// sets ControlIndex to the slot in any group, including transport in group 0 and SHIFT in group 2,
// without touching the selection, highlights or settings.
TEST_F(ViewTest, ARightPressMakesTheControlCurrentAndKeepsTheSelection)
{
    const struct {
        std::vector<int> selection;
        int group, slot;
        const char* why;
    } cases[] = {
        {{8}, 0, 20, "a knob becomes current without being highlighted"},
        {{8, 9, 10}, 2, SLOT_SHIFT_0, "a SHIFT slot in another group; the three stay selected"},
        {{12}, 0, SLOT_REC, "a transport control in group 0"},
        {{40}, 5, SLOT_RIBBON, "the ribbon in group 5"},
    };
    MakeView();
    for (const auto& c : cases) {
        CurrentGroup = c.group;
        Click(c.selection.front());
        for (size_t i = 1; i < c.selection.size(); ++i) Click(c.selection[i], true);
        const int before = ControlIndex;
        m_config->DeleteEntry("ControlIndex");
        std::vector<int> current;  // ControlIndex while each menu is up
        {
            // The answerer records ControlIndex each time the menu opens and dismisses it with
            // Escape. The block ends it before the checks run.
            vt7q_test::MenuAnswerer escape(m_view, {WXK_ESCAPE}, [&] { current.push_back(ControlIndex); });
            Press(wxEVT_RIGHT_DOWN, PointOf(c.slot, false));  // returns when the menu has closed
        }
        EXPECT_EQ(Slots(current), Slots({c.slot})) << c.why << ": one menu, the slot current while it is up";
        EXPECT_EQ(ControlIndex, c.slot) << c.why;
        // Guards against a case where the slot was already current, which would prove nothing.
        EXPECT_NE(before, ControlIndex) << c.why;
        EXPECT_EQ(Slots(Selection()), Slots(c.selection)) << c.why;
        EXPECT_EQ(Slots(Highlighted()), Slots(c.selection)) << c.why << ": the highlights stay";
        EXPECT_EQ(StoredControlIndex(), -1) << c.why << ": the settings stay";
    }
    CurrentGroup = 0;
}

// A real right click at the overlap opens two menus one after the other, first for joystick X (6)
// and then for the button (55), leaving 55 current.
TEST_F(ViewTest, RightPressesMakeTheControlCurrentAndOpenTheMenu)
{
    MakeView();
    Click(8);
    std::vector<int> shown;  // ControlIndex while each menu is up
    vt7q_test::MenuAnswerer escape(m_view, {WXK_ESCAPE}, [&] { shown.push_back(ControlIndex); });
    ASSERT_TRUE(vt7q_test::MovePointer(m_view, kOverlap)) << "the pointer never reached the view";
    wxUIActionSimulator().MouseClick(wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(escape.WaitClosed(2)) << escape.Opened() << " menus opened, " << escape.Closed() << " closed";
    EXPECT_EQ(Slots(shown), "{6,55}") << "one menu per item under the pointer";
    EXPECT_EQ(ControlIndex, 55);
    EXPECT_EQ(Slots(Selection()), "{8}") << "the selection and highlights stay";
    EXPECT_EQ(Slots(Highlighted()), "{8}");
}

TEST_F(ViewTest, HoverShowsTheLcdNameOfTheCurrentGroup)
{
    MakeView();
    // Slot 8 gets different names in groups 0 and 1, so the group lookup can be seen. Slot 10 is
    // defined with an empty name.
    InitMidiStruct(&mycontrol[0][8], 0, 8, 1);
    mylcdstring[0][8] = "Cutoff";
    InitMidiStruct(&mycontrol[1][8], 1, 8, 1);
    mylcdstring[1][8] = "Resonance in group one";
    InitMidiStruct(&mycontrol[0][6], 0, 6, 1);
    mylcdstring[0][6] = "Joy X";
    InitMidiStruct(&mycontrol[0][55], 0, 55, 1);
    mylcdstring[0][55] = "Joy button";
    InitMidiStruct(&mycontrol[0][10], 0, 10, 1);  // defined, empty name

    // Sends a motion event and returns the tooltip the view set. The cases run in order, so a case
    // that sets nothing sees the previous text.
    auto hover = [&](const wxPoint& at) {
        Press(wxEVT_MOTION, at);
        return m_view->GetToolTipText();
    };
    // Names are padded or cut to 16 characters: "Cutoff" (6) gains 10 spaces, an empty name
    // becomes 16 spaces, and "Resonance in group one" is cut to its first 16 characters.
    const struct {
        const char* why;
        int group;
        wxPoint at;
        wxString tip;
    } cases[] = {
        {"a defined control", 0, PointOf(8, false), "Cutoff          "},
        {"an undefined control", 0, PointOf(9, false), "Undefined"},
        {"over no item the text stays", 0, kNowhere, "Undefined"},
        {"a transport button sets no text", 0, PointOf(SLOT_REC, false), "Undefined"},
        {"a defined control with an empty name", 0, PointOf(10, false), wxString(' ', 16)},
        {"the overlap shows the later item", 0, kOverlap, "Joy button      "},
        {"the current group's record and name, cut to 16", 1, PointOf(8, false), "Resonance in gro"},
    };
    for (const auto& c : cases) {
        CurrentGroup = c.group;
        EXPECT_EQ(hover(c.at), c.tip) << c.why;
    }
    programming = true;
    // The motion is ignored, so the tooltip keeps the text from the last case.
    EXPECT_EQ(hover(PointOf(9, false)), "Resonance in gro") << "ignored during a transfer";
}

TEST_F(ViewTest, MidiLightsFlashFor30Milliseconds)
{
    MakeView();
    m_view->UpdateMidiLeds(false, 0);
    EXPECT_FALSE(m_view->IsMidiLedLit(0)) << "off while stopped does nothing";
    EXPECT_FALSE(m_view->IsMidiLedTimerRunning(0));

    m_view->UpdateMidiLeds(true, 0);
    EXPECT_TRUE(m_view->IsMidiLedLit(0));
    EXPECT_TRUE(m_view->IsMidiLedTimerRunning(0));
    EXPECT_FALSE(m_view->IsMidiLedLit(1)) << "which 0 is the MIDI-in light";

    // Again 20 ms later; 35 ms after the first call the light is still on. Only a look taken
    // less than 30 ms after the second call tells: when a busy machine oversleeps, try again.
    auto out = [&](int which) { return !m_view->IsMidiLedLit(which) && !m_view->IsMidiLedTimerRunning(which); };
    bool told = false;
    for (int attempt = 0; attempt < 20 && !told; ++attempt) {
        if (attempt > 0) {
            // On each retry, wait for the earlier flash to end, then make a fresh first call.
            ASSERT_TRUE(PumpUntil([&] { return out(0); })) << "the light stays on";
            m_view->UpdateMidiLeds(true, 0);
        }
        wxMilliSleep(20);
        wxStopWatch sinceSecond;
        m_view->UpdateMidiLeds(true, 0);
        wxMilliSleep(15);
        Pump(0);
        const bool lit = m_view->IsMidiLedLit(0);
        // With the first call at 0 ms and the second at 20, a timer that was not restarted goes
        // out at 30 and a restarted one at 50. A look at about 35 ms shows which. A look taken 30
        // ms or more after the second call cannot tell them apart, so that attempt is retried.
        if (sinceSecond.Time() >= 30) continue;
        told = true;
        EXPECT_TRUE(lit) << "the second call restarted the timer";
    }
    EXPECT_TRUE(told) << "20 tries, each slept 30 ms or more past the second call";
    EXPECT_TRUE(PumpUntil([&] { return out(0); })) << "the light goes out";

    // The which value 1 lights MIDI out, and any other value, such as 7, lights MIDI in.
    m_view->UpdateMidiLeds(true, 1);
    EXPECT_TRUE(m_view->IsMidiLedLit(1)) << "which 1 is the MIDI-out light";
    EXPECT_FALSE(m_view->IsMidiLedLit(0));
    m_view->UpdateMidiLeds(true, 7);
    EXPECT_TRUE(m_view->IsMidiLedLit(0)) << "any other value is the MIDI-in light";
    EXPECT_TRUE(PumpUntil([&] { return out(0) && out(1); })) << "both lights go out";
}

TEST_F(ViewTest, HardwareVersionChoosesThePicture)
{
    MakeView();
    Click(SLOT_RIBBON);
    const struct {
        float hw;
        bool infrared;
        const char* stored;
    } cases[] = {{1.2f, true, "Infrared"}, {2.0f, false, "Ribbon"}, {1.9f, true, "Infrared"},
                 {2.1f, false, "Ribbon"},  {0.0f, true, "Infrared"}};
    // Versions 0.0, 1.2 and 1.9 choose infrared and 2.0 and 2.1 choose the ribbon. Each switch
    // stores the variant name and moves and resizes the ribbon slot, which is slot 5.
    for (const auto& c : cases) {
        hw_version_float = c.hw;
        m_view->UpdateGuiFromHwVersion();
        EXPECT_EQ(m_view->ShowsInfrared(), c.infrared) << c.hw;
        EXPECT_EQ(m_config->Read("HardwareVersion", ""), c.stored) << c.hw;
        EXPECT_EQ(m_view->GetItem(SLOT_RIBBON).item_rect.GetTopLeft(),
                  c.infrared ? wxPoint(718, 17) : wxPoint(753, 52))
            << c.hw;
        EXPECT_EQ(m_view->GetItem(SLOT_RIBBON).bmp_green->GetSize(),
                  c.infrared ? wxSize(53, 20) : wxSize(27, 113))
            << c.hw;
        EXPECT_EQ(Slots(Highlighted()), "{5}") << "the highlights stay";
    }
}

namespace {

// The pixels drawn in `where` must equal those of `expected` from `from` on.
::testing::AssertionResult SameArea(const wxImage& drawn, const wxRect& where, const wxImage& expected,
                                    const wxPoint& from)
{
    // Pixels of the area that fall outside the drawn image are skipped. The first mismatch is
    // reported in view coordinates.
    for (int y = 0; y < where.height; ++y)
        for (int x = 0; x < where.width; ++x) {
            int dx = where.x + x, dy = where.y + y;
            if (dx < 0 || dy < 0 || dx >= drawn.GetWidth() || dy >= drawn.GetHeight()) continue;
            int sx = from.x + x, sy = from.y + y;
            if (drawn.GetRed(dx, dy) != expected.GetRed(sx, sy) || drawn.GetGreen(dx, dy) != expected.GetGreen(sx, sy) ||
                drawn.GetBlue(dx, dy) != expected.GetBlue(sx, sy))
                return ::testing::AssertionFailure() << "first difference at view (" << dx << ", " << dy << ")";
        }
    return ::testing::AssertionSuccess();
}

}  // namespace

// The panel is drawn into an 800x338 memory bitmap once for each variant. Highlighted controls
// must show their green picture.
TEST_F(ViewTest, EachHighlightIsDrawnOnItsControl)
{
    MakeView();
    for (float hw : {1.0f, 2.0f}) {
        hw_version_float = hw;
        m_view->UpdateGuiFromHwVersion();
        const bool infrared = m_view->ShowsInfrared();
        const char* variant = infrared ? " (infrared)" : " (ribbon)";
        const wxImage front =
            vt7q_config_ui::GetBitmapResource(infrared ? "design_front_cs_v10.bmp" : "design_front_cs_v11.bmp")
                .ConvertToImage();
        auto draw = [&] {
            wxBitmap canvas(800, 338);
            {
                wxMemoryDC dc(canvas);
                m_view->DrawPanel(dc);
            }
            return canvas.ConvertToImage();
        };
        auto green = [&](int slot) { return m_view->GetItem(slot).bmp_green->ConvertToImage(); };
        auto rect = [&](int slot) { return m_view->GetItem(slot).item_rect; };

        Click(8);
        wxImage one = draw();
        EXPECT_TRUE(SameArea(one, rect(8), green(8), wxPoint(0, 0))) << variant;
        // The front picture is drawn 10 pixels to the left, so the view pixel at x matches the
        // front picture's pixel at x+10.
        EXPECT_TRUE(SameArea(one, rect(9), front, rect(9).GetTopLeft() + wxPoint(10, 0)))
            << "an unselected knob shows the front picture, drawn 10 pixels to the left" << variant;

        // Every control selected, added in slot order: the joystick button is drawn over joystick X.
        for (int slot = 0; slot < NB_CONTROLS; ++slot)
            if (slot != 8) Click(PointOf(slot, infrared), true);
        // All slots must be selected, or the per-slot checks below would test unselected controls.
        ASSERT_EQ(all_selected_ctrl.GetCount(), size_t(NB_CONTROLS));
        m_view->UpdateMidiLeds(true, 0);
        wxImage all = draw();
        for (int slot = 0; slot < NB_CONTROLS; ++slot) {
            if (slot == SLOT_JOYSTICK_X) continue;
            EXPECT_TRUE(SameArea(all, rect(slot), green(slot), wxPoint(0, 0))) << "slot " << slot << variant;
        }
        // These strips are the parts of joystick X not covered by the button: the rows above y
        // 219, and the columns right of x 745.
        for (wxRect part : {wxRect(731, 211, 24, 8), wxRect(746, 219, 9, 18)})
            EXPECT_TRUE(SameArea(all, part, green(SLOT_JOYSTICK_X), part.GetTopLeft() - rect(SLOT_JOYSTICK_X).GetTopLeft()))
                << "joystick X outside the overlap" << variant;
        // The MIDI-in light's area is 12x7, the size of led_yellow.bmp.
        EXPECT_TRUE(SameArea(all, wxRect(724, 105, 12, 7),
                             vt7q_config_ui::GetBitmapResource("led_yellow.bmp").ConvertToImage(), wxPoint(0, 0)))
            << "the lit MIDI-in light" << variant;
        EXPECT_TRUE(SameArea(all, wxRect(724, 118, 12, 7), front, wxPoint(734, 118))) << "MIDI out stays dark";
        EXPECT_TRUE(PumpUntil([&] { return !m_view->IsMidiLedLit(0); })) << variant;
        // After the flash ends, a fresh drawing shows the front picture again at the light's
        // place.
        EXPECT_TRUE(SameArea(draw(), wxRect(724, 105, 12, 7), front, wxPoint(734, 105))) << "the light went out";
    }
}

// Real pointer presses through the display: Ctrl-clicks on one control of each kind.
TEST_F(ViewTest, CtrlClicksOnTheScreen)
{
    MakeView();
    m_frame->Raise();
    ASSERT_TRUE(vt7q_test::MovePointer(m_view, kNowhere)) << "the pointer never reached the view";
    int presses = 0;
    auto count = [&presses](wxMouseEvent& e) {
        ++presses;
        e.Skip();
    };
    // The counter calls Skip so the view's own handler still receives each press.
    m_view->Bind(wxEVT_LEFT_DOWN, count);
    // Every slot is clicked at its ribbon-variant point, since a fresh settings file leaves the
    // view in the ribbon variant.
    const int slots[] = {SLOT_REC, SLOT_RIBBON, SLOT_JOYSTICK_X, SLOT_JOYSTICK_Y, 39, 40, SLOT_CROSSFADER_L,
                         SLOT_CROSSFADER_R, SLOT_SHIFT_0, SLOT_JOYSTICK_BUTTON, SLOT_FOOTSWITCH, SLOT_ENCODER_BUTTON,
                         SLOT_BUTTON_0, SLOT_LFO};
    wxUIActionSimulator sim;
    sim.KeyDown(WXK_CONTROL);
    for (int slot : slots) {
        sim.MouseMove(m_view->ClientToScreen(PointOf(slot, false)));
        sim.MouseClick();
    }
    sim.KeyUp(WXK_CONTROL);
    EXPECT_TRUE(PumpUntil([&] { return presses == 14; })) << presses << " of 14 presses arrived";
    // Slot 8 stays first, then each slot in click order: Rec 0, ribbon 5, joystick X 6 and Y 7,
    // knob 39, slider 40, crossfaders 48 and 49, SHIFT 50, joystick button 55, foot-switch 56,
    // encoder 57, button 58, LFO 66.
    EXPECT_EQ(Slots(Selection()), "{8,0,5,6,7,39,40,48,49,50,55,56,57,58,66}");
    EXPECT_EQ(Slots(Highlighted()), Slots(Selection()));

    // Ctrl is already released, so this plain click at the overlap replaces the whole selection
    // with 55.
    sim.MouseMove(m_view->ClientToScreen(kOverlap));
    sim.MouseClick();
    EXPECT_TRUE(PumpUntil([&] { return presses == 15; })) << presses << " of 15 presses arrived";
    EXPECT_EQ(Slots(Selection()), "{55}") << "a plain click without Ctrl";
    m_view->Unbind(wxEVT_LEFT_DOWN, count);
}
