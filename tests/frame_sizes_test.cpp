// The panel on GTK 3 at the window's fixed size, which fits a 900-pixel-high screen:
// every control of the five pages, the preset row and the rows below the notebook shows
// whole and none overlaps another, at start-up and after the program changes labels and
// items; the five tab titles fit without scroll arrows, and the class cannot be created
// by name.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "cross_functions.h"
#include "gui_test_support.h"
#include "pm_stub.h"
#include "simdevice.h"
#include "vt7q_config_ui.h"

namespace {

// How a control's size is judged.
enum class Fit {
    Best,   // at least its best size both ways
    Label,  // a 17-pixel button below the notebook: its label fits inside
    Entry,  // a text control: GTK raises a realised entry's best height, so the height is
            // judged against a plain entry and the font; the width against `shows` when given,
            // else the best width
};

// Being negative, kBelow never matches a notebook page index, and the page loop in
// ExpectEveryControlWhole starts from it so the rows below the notebook are checked first.
const int kBelow = -1;  // rows B and C, below the notebook

// One line of the size table; with the defaults a row is judged only against its best size, since
// a null shows skips the text check and a minWidth of 0 always passes.
struct SizeRow {
    wxWindow* control;
    const char* name;
    int page;  // notebook page, or kBelow
    Fit fit = Fit::Best;
    const char* shows = nullptr;  // a text that must show whole in the control
    int minWidth = 0;             // the width the layout gives at least
};

// Every control of the panel with a pointer, page by page.
std::vector<SizeRow> PanelControls()
{
    // The pointers are read from pui when the table is built, so it must be called after the
    // editor has started; the page numbers must follow the notebook's order, because ExpectWhole
    // asserts each control's parent is that page.
    vt7q_config_ui* u = pui;
    return {
        // Preferences page.
        {u->m_ComboMidiIn, "MIDI In list", 0},
        {u->m_ComboMidiOut, "MIDI Out list", 0},
        {u->m_ButtonGetIdentity, "Connect to VT7Q ...", 0},
        {u->m_TextFwVersion, "firmware label", 0},
        {u->m_TextHwVersion, "hardware label", 0},
        {u->m_TextYear, "year label", 0},
        {u->m_TextMonth, "month label", 0},
        {u->m_TextSerial, "serial label", 0},
        {u->m_CheckIgnoreMidi, "Ignore MIDI assignments", 0},
        {u->m_CheckIgnoreLcd, "Ignore LCD strings", 0},
        {u->m_CheckProgUndef, "Force programming undefined controls", 0},
        {u->m_CheckSyncGroup, "Sync Vandoriel 7Q group", 0},
        {u->m_SpinStartGroup, "From Goup spin", 0},
        {u->m_SpinEndGroup, "To Goup spin", 0},
        {u->m_CheckOffline, "Offline mode", 0},
        {u->m_ChoiceFwOffline, "offline firmware choice", 0},
        {u->m_ChoiceHwOffline, "offline hardware choice", 0},

        // Global parameters page.
        {u->m_TextGroupName, "group name", 1, Fit::Entry, "Group 19"},
        {u->m_CheckMergeUsbIn, "merge USB In", 1},
        {u->m_CheckMergeUsbOut, "merge USB Out 1", 1},
        {u->m_CheckMergeMidiIn, "merge MIDI In", 1},
        {u->m_CheckMergeMidiOut, "merge MIDI Out 1", 1},
        {u->m_RadioMidiFilter, "input filters", 1},
        {u->m_CheckSendsceneFromPc, "scenes from Prog. Change", 1},
        {u->m_ChoiceVideoMode, "video mode", 1},
        {u->m_ChoiceAnalogMode, "analog mode", 1},
        {u->m_CheckLfoState, "Enable LFO", 1},
        {u->m_CheckArppState, "Enable Arpp", 1},
        {u->m_CheckMotionState, "Enable Motion", 1},
        {u->m_ChoiceCurrentAutom, "current automation", 1},
        {u->m_ChoiceOperatingMode, "operating mode", 1},
        {u->m_CheckMackieFaderFbk, "faders feedback", 1},
        {u->m_CheckInfraredState, "infrared/ribbon", 1},
        {u->m_CheckShiftLock, "SHIFT locks outs", 1},
        {u->m_CheckShiftLockChannel, "SHIFT locks channel", 1},
        {u->m_RadioShiftMode, "SHIFT button mode", 1},
        {u->m_ButtonEditCurvesModels, "curves Edit", 1},

        // Realtime parameters page.
        {u->m_TextTempo, "tempo", 2, Fit::Entry, "888"},
        {u->m_CheckGenIntSync, "internal sync", 2},
        {u->m_ChoiceIntSyncType, "sync type", 2},
        {u->m_ChoiceSmpteFrameRate, "SMPTE rate", 2},
        {u->m_CheckTempoMode, "continuous tempo", 2},
        {u->m_ChoiceExtSyncSrc, "external sync source", 2},
        {u->m_CheckArppMidiOut1, "arpp to MIDI Out 1", 2},
        {u->m_CheckArppMidiOut2, "arpp to MIDI Out 2", 2},
        {u->m_CheckArppUsbOut, "arpp to USB Out", 2},
        {u->m_ChoiceArppMidiSrc, "arpp MIDI source", 2},
        {u->m_CheckMotionLoop, "motion loop", 2},
        {u->m_ChoiceLfoWave, "LFO wave", 2},
        {u->m_CheckS24State, "Sync-24 enable", 2},
        {u->m_ChoiceS24Sync, "Sync-24 sync", 2},
        {u->m_ChoiceArppSync, "arpp sync", 2},
        {u->m_ChoiceMotionSync, "motion sync", 2},
        {u->m_ChoiceLfoSync, "LFO sync", 2},

        // Common and standard-mode assignment page.
        {u->m_CheckAutosend, "autosend", 3},
        {u->m_CheckSceneexclude, "scene", 3},
        {u->m_CheckSendtoout1, "out1", 3},
        {u->m_CheckSendtoout2, "out2", 3},
        {u->m_CheckSendtooutusb, "usb", 3},
        {u->m_RadioSwitchmode, "switch mode", 3},
        {u->m_RadioMidieventstdmode, "event", 3},
        {u->m_SpinCcnotenumberstdmode, "CC/Note spin", 3},
        {u->m_LabelAutosend, "autosend label", 3},
        {u->m_LabelSceneexclude, "scene label", 3},
        {u->m_LabelSendtoout1, "out1 label", 3},
        {u->m_LabelSendtoout2, "out2 label", 3},
        {u->m_LabelSendtooutusb, "usb label", 3},
        {u->m_LabelSwitchmode, "switch mode label", 3},
        {u->m_LabelMidieventstdmode, "event label", 3},
        {u->m_LabelCcnotenumberstdmode, "CC/Note label", 3},

        // User and Mackie/Logic assignment page.
        {u->m_ComboMididelay, "delay", 4},
        {u->m_ComboChainedctrlnumero, "chained", 4},
        {u->m_CheckCrossfadechain, "crossfade", 4},
        {u->m_SpinMinValue, "min", 4},
        {u->m_SpinMaxValue, "max", 4},
        {u->m_SpinMidichannelposition, "channel position", 4},
        {u->m_SpinCtrlvalueposition1, "V1", 4},
        {u->m_SpinCtrlvalueposition2, "V2", 4},
        {u->m_ComboCurvemodel, "curve", 4},
        {u->m_ButtonEditCurve, "edit", 4},
        {u->m_CheckNibbleCtrl, "nibble", 4},
        {u->m_ComboFixedChannel, "fixed channel", 4, Fit::Best, "vt7q channel"},
        {u->m_CheckEnablechecksum, "checksum box", 4},
        {u->m_SpinChecksumfirstbyte, "checksum spin", 4},
        {u->m_TextMidistring, "MIDI string", 4, Fit::Entry, nullptr, 350},
        {u->m_TextMidistringLength, "length", 4},
        {u->m_TextLcdstring, "LCD", 4, Fit::Entry, nullptr, 145},
        {u->m_LabelLcdstring, "LCD label", 4},
        {u->m_LabelMididelay, "delay label", 4},
        {u->m_LabelChainedctrlnumero, "chained label", 4},
        {u->m_LabelCrossfadechain, "crossfade label", 4},
        {u->m_LabelMinValue, "min label", 4},
        {u->m_LabelMaxValue, "max label", 4},
        {u->m_LabelMidichannelposition, "channel position label", 4},
        {u->m_LabelCtrlvalueposition1, "V1 label", 4},
        {u->m_LabelCtrlvalueposition2, "V2 label", 4},
        {u->m_LabelCurvemodel, "curve label", 4},
        {u->m_LabelNibbleCtrl, "nibble label", 4},
        {u->m_LabelFixedChannel, "fixed channel label", 4},
        {u->m_LabelEnablechecksum, "checksum box label", 4},
        {u->m_LabelChecksumfirstbyte, "checksum spin label", 4},
        {u->m_LabelMidistring, "MIDI string label", 4},
        {u->m_LabelLenght, "Lenght label", 4},

        // Preset and template row.
        {u->m_RadioPreset, "Use preset", 4},
        {u->m_ComboPresetctrl, "preset library", 4, Fit::Best, nullptr, 180},
        {u->m_ComboPresetparamctrl, "preset parameter", 4, Fit::Best, nullptr, 150},
        {u->m_RadioStdTemplate, "Use standard template", 4},
        {u->m_ComboStdtemplatectrl, "standard template", 4},

        // Below the notebook.
        {u->m_TextControl, "CONTROL number", kBelow},
        {u->m_TextGroup, "GROUP number", kBelow},
        {u->m_TextLibrary, "library path", kBelow},
        {u->m_Gauge, "gauge", kBelow},
        {u->m_ButtonUploadCurrent, "Upload selected from 7Q", kBelow, Fit::Label},
        {u->m_ButtonCheckAll, "Check all", kBelow, Fit::Label},
        {u->m_ButtonDownloadCurrent, "Download selected to 7Q", kBelow, Fit::Label},
        {u->m_ButtonCancel, "Cancel", kBelow, Fit::Label},
        {u->m_ButtonUploadAll, "Upload All from 7Q", kBelow, Fit::Label},
        {u->m_ButtonLoadAllFromLib, "Load All from library", kBelow, Fit::Label},
        {u->m_ButtonDownloadAll, "Download All to 7Q", kBelow, Fit::Label},
        {u->m_ButtonSaveAllToLib, "Save All to library", kBelow, Fit::Label},
    };
}

// The part of the main window's client area a control covers, in client coordinates.
wxRect InClientArea(wxWindow* control)
{
    // Controls sit inside the panel and notebook pages, so their own rectangles are relative to
    // their parents; only the screen position is converted, the size stays the same, which lets
    // ExpectWhole compare them with the frame's client size.
    wxRect r = control->GetScreenRect();
    r.SetPosition(m_pVT7QMainFrame->ScreenToClient(r.GetPosition()));
    return r;
}

class Sizes : public ::testing::Test {
protected:
    // Two stub ports are registered before StartEditor, so the editor starts with MIDI devices
    // present, and the boxes record is emptied so TearDown sees only boxes from this test.
    void SetUp() override
    {
        vt7q_test::UnexpectedBoxes().clear();
        pm_stub::Reset();
        pm_stub::SetDevices({{"VT7Q USB In", true, false}, {"VT7Q USB Out", false, true}});
        ASSERT_TRUE(vt7q_test::StartEditor());
        ASSERT_NE(pui, nullptr);
    }
    void TearDown() override
    {
        // StopEditor runs only while the frame pointer is set.
        if (m_pVT7QMainFrame) vt7q_test::StopEditor();
        // gtest streams the message only when the expectation fails, so front() is called only on
        // a non-empty list.
        EXPECT_TRUE(vt7q_test::UnexpectedBoxes().empty()) << vt7q_test::UnexpectedBoxes().front();
        pm_stub::Reset();
    }
};

// One control against its row: its size, its page's edges, the window's edges.
void ExpectWhole(const SizeRow& row, const std::string& name)
{
    // The size the layout gave, against the size GTK 3 asks for.
    wxWindow* w = row.control;
    const wxSize size = w->GetSize();
    const wxSize best = w->GetBestSize();
    switch (row.fit) {
    case Fit::Best:
        EXPECT_GE(size.GetWidth(), best.GetWidth()) << name << ": narrower than GTK 3 draws it";
        EXPECT_GE(size.GetHeight(), best.GetHeight()) << name << ": lower than GTK 3 draws it";
        break;
    // The label is measured with the button's own font on a client DC; the label must equal the
    // table name, so that name is the button's text, and its width must be strictly below the
    // button's while its height may equal it.
    case Fit::Label: {
        wxClientDC dc(w);
        dc.SetFont(w->GetFont());
        const wxSize text = dc.GetTextExtent(w->GetLabel());
        EXPECT_EQ(w->GetLabel(), name);
        EXPECT_LT(text.GetWidth(), size.GetWidth()) << name << ": label wider than the button";
        EXPECT_LE(text.GetHeight(), size.GetHeight()) << name << ": label higher than the button";
        break;
    }
    // With a shows text the width is judged by that text further down instead of the best width.
    case Fit::Entry: {
        if (!row.shows) {
            EXPECT_GE(size.GetWidth(), best.GetWidth()) << name << ": narrower than GTK 3 draws it";
        }
        // A throwaway entry on the same parent gives the height an unrealised plain entry asks
        // for; it is destroyed at once so it does not linger among the parent's children.
        wxTextCtrl* plain = new wxTextCtrl(w->GetParent(), wxID_ANY);
        const int plainHeight = plain->GetBestSize().GetHeight();
        plain->Destroy();
        EXPECT_GE(size.GetHeight(), plainHeight) << name << ": lower than a plain entry";
        // For example, a font with a character height of 13 pixels needs a control at least 19
        // pixels high.
        EXPECT_GE(size.GetHeight(), w->GetCharHeight() + 6) << name << ": lower than its font";
        break;
    }
    }
    // The text must fit with 8 pixels to spare and also fit the width the control itself reports
    // for that text; e.g. a 60-pixel text needs at least 68 pixels and at least what
    // GetSizeFromTextSize(60) returns.
    if (row.shows) {
        const int text = w->GetTextExtent(row.shows).GetWidth();
        EXPECT_GE(size.GetWidth(), text + 8) << name << ": \"" << row.shows << "\" does not show whole";
        // GetSizeFromTextSize is a wxControl member, so the cast is asserted before it is used.
        ASSERT_TRUE(dynamic_cast<wxControl*>(w)) << name;
        EXPECT_GE(size.GetWidth(), static_cast<wxControl*>(w)->GetSizeFromTextSize(text).GetWidth())
            << name << ": \"" << row.shows << "\" does not show whole";
    }
    EXPECT_GE(size.GetWidth(), row.minWidth) << name;
    // The control must belong directly to its page, and its rectangle, in the page's coordinates,
    // must lie inside the page's client area starting at 0,0.
    if (row.page != kBelow) {
        wxWindow* page = pui->m_Notebook->GetPage(size_t(row.page));
        ASSERT_EQ(w->GetParent(), page) << name << " is not on page " << row.page;
        EXPECT_TRUE(wxRect(wxPoint(0, 0), page->GetClientSize()).Contains(w->GetRect()))
            << name << ": cut at its page's edge";
    }
    // GetRight and GetBottom are the last pixel inside the rectangle, so they are compared with
    // the last client pixel, width minus 1 and height minus 1.
    const wxSize client = m_pVT7QMainFrame->GetClientSize();
    const wxRect where = InClientArea(w);
    EXPECT_LE(where.GetRight(), client.GetWidth() - 1) << name << ": cut at the window's edge";
    EXPECT_LE(where.GetBottom(), client.GetHeight() - 1) << name << ": below the window";
}

// Each row of the table, then every other window of the pages and below the notebook: a
// control there needs a row; labels and lines are judged at their best size.
void ExpectEveryControlWhole()
{
    // The set of named controls tells table rows apart from the other children found on each page.
    const std::vector<SizeRow> rows = PanelControls();
    std::set<wxWindow*> named;
    for (const SizeRow& row : rows) {
        ASSERT_NE(row.control, nullptr) << row.name;
        named.insert(row.control);
    }
    wxNotebook* nb = pui->m_Notebook;
    // Every page is selected once before any measuring, so no page is judged before it has been
    // laid out.
    for (int page = 0; page < int(nb->GetPageCount()); ++page) {
        nb->SetSelection(page);  // every page laid out and shown once
        vt7q_test::Pump(20);
    }
    // The loop runs from kBelow, then pages 0 to 4, each selected before its rows and children are
    // checked.
    for (int page = kBelow; page < int(nb->GetPageCount()); ++page) {
        if (page != kBelow) {
            nb->SetSelection(page);
            vt7q_test::Pump(30);
        }
        for (const SizeRow& row : rows)
            if (row.page == page) ExpectWhole(row, row.name);
        // For the rows below the notebook the parent is the panel itself, whose children include
        // the notebook, skipped next.
        wxWindow* parent = page == kBelow ? static_cast<wxWindow*>(pui) : nb->GetPage(page);
        std::vector<std::pair<wxRect, std::string>> shown;
        // Hidden windows are skipped altogether; every shown child, named or not, joins the list
        // for the overlap check, and only unnamed ones are checked here on their own.
        for (wxWindow* w : parent->GetChildren()) {
            if (w == nb || !w->IsShown()) continue;
            const std::string what = std::string(wxString(w->GetClassInfo()->GetClassName()).utf8_str()) + " \"" +
                                     std::string(w->GetLabel().utf8_str()) + "\"";
            shown.emplace_back(w->GetRect(), what);
            if (named.count(w)) continue;
            // An unnamed child may only be a static text or a static line, and it is judged at its
            // best size with the page of the loop.
            EXPECT_TRUE(wxDynamicCast(w, wxStaticText) || wxDynamicCast(w, wxStaticLine))
                << what << " on page " << page << ": a control without a row in the table";
            ExpectWhole({w, "", page}, what);
        }
        // Each pair of shown siblings is compared once; all their rectangles share the parent's
        // coordinates, so any intersection is a real overlap.
        for (size_t a = 0; a < shown.size(); ++a)
            for (size_t b = a + 1; b < shown.size(); ++b)
                EXPECT_FALSE(shown[a].first.Intersects(shown[b].first))
                    << shown[a].second << " and " << shown[b].second << " overlap on page " << page;
    }
    // Page 0 is selected again, so the window is left on the first page whatever follows.
    nb->SetSelection(0);
    vt7q_test::Pump(20);
}

// The whole window, menu and tool bars included, leaves room for a desktop's title and
// top bar on a 900-pixel-high screen.
const int kWindowHeightMax = 830;

TEST_F(Sizes, EveryControlShowsWholeInTheWindow)
{
    // The width must stay exactly 794 pixels, and the height, bars included, at most
    // kWindowHeightMax.
    EXPECT_EQ(m_pVT7QMainFrame->GetSize().GetWidth(), 794) << "the window keeps its width";
    EXPECT_LE(m_pVT7QMainFrame->GetSize().GetHeight(), kWindowHeightMax) << "too high for a 900-pixel screen";
    ExpectEveryControlWhole();
}

// Labels and items the program changes after the layout: after each of these, in turn,
// every control still shows whole and none overlaps another.
class SizesInUse : public ::testing::Test {
protected:
    // The settings file in the home folder is removed before start-up so the editor does not start
    // from a group and slot kept by an earlier run; the poll pause is swapped for a no-op, its
    // original saved to put back, and the simulated device is plugged before StartEditor.
    void SetUp() override
    {
        vt7q_test::RemoveFile(wxFileName::GetHomeDir() + "/.vt7q_config_soft");
        vt7q_test::UnexpectedBoxes().clear();
        pm_stub::Reset();
        savedPause = TransferPollPause;
        TransferPollPause = [] {};
        device.Plug();
        ASSERT_TRUE(vt7q_test::StartEditor());
        ASSERT_NE(pui, nullptr);
    }
    void TearDown() override
    {
        // TearDown puts back every global the states change: the versions set by Versions, the
        // group set for group 19, and the slot index and selection set by Current, so later tests
        // start from zero.
        if (m_pVT7QMainFrame) vt7q_test::StopEditor();
        vt7q_test::RemoveFile(wxFileName::GetHomeDir() + "/.vt7q_config_soft");  // the group and slot it kept
        TransferPollPause = savedPause;
        fw_version_float = 0;
        hw_version_float = 0;
        CurrentGroup = 0;
        ControlIndex = 0;
        all_selected_ctrl.Clear();
        EXPECT_TRUE(vt7q_test::UnexpectedBoxes().empty()) << vt7q_test::UnexpectedBoxes().front();
        pm_stub::Reset();
    }
    // The simulated device lives as long as the test; savedPause holds the pause function replaced
    // in SetUp.
    simdev::SimDevice device;
    void (*savedPause)() = nullptr;
};

// The globals are set first so the two calls after them run with the new version numbers.
void Versions(float fw, float hw)
{
    fw_version_float = fw;
    hw_version_float = hw;
    pui->EnableDisableUiFromFwVersion();
    pui->UpdateWholeParamWindows();
}

// The selection is rebuilt from the given slots and the first one becomes ControlIndex, so the
// list must not be empty; the parameter windows are refreshed last.
void Current(std::initializer_list<int> slots)
{
    all_selected_ctrl.Clear();
    for (int slot : slots) all_selected_ctrl.Add(slot);
    ControlIndex = *slots.begin();
    pui->UpdateWholeParamWindows();
}

// The states are applied one after another on the same window with no reset between them, so each
// starts from the ones before it: the knob at 1.9 runs after the versions were set to 1.9 and 2.0.
TEST_F(SizesInUse, EveryControlShowsWholeAfterTheProgramChangesItsText)
{
    const struct {
        const char* quirk;
        std::function<void()> make;
    } states[] = {
        {"connected: year, month and serial longer than their \"-\"",
         [] {
             // A button event with the button's id and object, processed on the button, goes
             // through the handlers a click would reach; the connection and the serial label are
             // then asserted.
             wxCommandEvent e(wxEVT_BUTTON, pui->m_ButtonGetIdentity->GetId());
             e.SetEventObject(pui->m_ButtonGetIdentity);
             pui->m_ButtonGetIdentity->ProcessWindowEvent(e);
             ASSERT_TRUE(vt7q_connected);
             ASSERT_NE(pui->m_TextSerial->GetLabel(), "-");
         }},
        {"firmware 1.0, hardware 1.0: the infrared label, two operating modes", [] { Versions(1.0f, 1.0f); }},
        {"firmware 1.9, hardware 2.0 again: five operating modes, the ribbon label", [] { Versions(1.9f, 2.0f); }},
        {"a button current: \"Button mode\", Push and Toggle", [] { Current({SLOT_BUTTON_0}); }},
        {"a knob current at 1.9: \"Control mode\", Jump and Hook", [] { Current({SLOT_KNOB_0}); }},
        {"a transport button current", [] { Current({SLOT_PLAY}); }},
        {"two knobs of different records: the star and the blue labels",
         [] {
             // The second knob's record is given a different std_mode and string length from the
             // first, so selecting both shows mixed values and the control number reads "*".
             mycontrol[CurrentGroup][SLOT_KNOB_0 + 1].std_mode = 0x85;
             mycontrol[CurrentGroup][SLOT_KNOB_0 + 1].midi_string_length = 3;
             Current({SLOT_KNOB_0, SLOT_KNOB_0 + 1});
             ASSERT_EQ(pui->m_TextControl->GetLabel(), "*");
         }},
        {"a MIDI string of 21 bytes: its two-digit length",
         [] {
             All_Params& rec = mycontrol[CurrentGroup][SLOT_KNOB_0];
             rec.midi_string_length = 21;
             // Byte 0 is F0, byte 20 is F7 and the 19 bytes between are 7F, 21 bytes in all, so
             // the length label needs two digits.
             for (int i = 0; i < 21; ++i) rec.midi_string[i] = uint8_t(i == 0 ? 0xF0 : i == 20 ? 0xF7 : 0x7F);
             Current({SLOT_KNOB_0});
             ASSERT_EQ(pui->m_TextMidistringLength->GetLabel(), "21");
         }},
        {"a library in a deep folder: a path longer than its label's room",
         [] {
             pui->SetLibraryPathLabel("/home/someone/Documents/Vandoriel 7Q/Libraries/Studio A/Live sets/"
                                      "Autumn tour 2026/Second night encore.vt7");
         }},
        {"group 19 current: a two-digit group number",
         [] {
             // CurrentGroup is set before Current so the refresh shows group 19; TearDown sets it
             // back to 0.
             CurrentGroup = 19;
             Current({SLOT_KNOB_0 + 31});
         }},
    };
    for (const auto& state : states) {
        // SCOPED_TRACE adds the state's quirk to every failure reported inside this pass.
        SCOPED_TRACE(state.quirk);
        state.make();
        vt7q_test::Pump(20);
        ExpectEveryControlWhole();
    }
}

// A machine without MIDI ports starts offline, after its two boxes.
TEST(SizesOffline, EveryControlShowsWholeAfterAStartWithoutPorts)
{
    // Without a fixture this test does its own setup and cleanup; no stub devices are registered
    // after Reset, and the offline box must be ticked once the editor has started.
    vt7q_test::UnexpectedBoxes().clear();
    pm_stub::Reset();
    ASSERT_TRUE(vt7q_test::StartEditorWithoutDevices());
    ASSERT_NE(pui, nullptr);
    ASSERT_TRUE(pui->m_CheckOffline->GetValue());
    EXPECT_LE(m_pVT7QMainFrame->GetSize().GetHeight(), kWindowHeightMax) << "too high for a 900-pixel screen";
    ExpectEveryControlWhole();
    vt7q_test::StopEditor();
    EXPECT_TRUE(vt7q_test::UnexpectedBoxes().empty()) << vt7q_test::UnexpectedBoxes().front();
    pm_stub::Reset();
}

TEST_F(Sizes, ThePagesTakeThePanelFont)
{
    // The notebook pages are added as rows so that the pages themselves are checked too, beside
    // every control in the table.
    const int panelPoints = vt7q_config_ui::PanelFont().GetPointSize();
    EXPECT_EQ(panelPoints, 8);
    std::vector<SizeRow> rows = PanelControls();
    for (size_t page = 0; page < pui->m_Notebook->GetPageCount(); ++page)
        rows.push_back({pui->m_Notebook->GetPage(page), "a notebook page", int(page)});
    for (const SizeRow& row : rows) {
        // Controls whose face is Fixedsys, compared without case, keep their own font and are
        // skipped.
        if (row.control->GetFont().GetFaceName().IsSameAs("Fixedsys", false)) continue;  // fields of their own font
        EXPECT_EQ(row.control->GetFont().GetPointSize(), panelPoints) << row.name;
    }
}

TEST_F(Sizes, TheFiveTabTitlesFitWithoutScrollArrows)
{
    // The scan walks every x across the notebook at y = 10, where HitTest gives a tab index or
    // wxNOT_FOUND; repeats of the same tab are collapsed, so 0, 0, 1, 1, 2 gives 0, 1, 2, and a
    // tab seen again after another would appear twice and fail the order check.
    wxNotebook* nb = pui->m_Notebook;
    ASSERT_EQ(nb->GetPageCount(), 5u);
    // Across the row of tabs: each tab once, in order, the first at the left edge, the
    // last ending inside the part of the notebook the window shows.
    const int visible = m_pVT7QMainFrame->GetClientSize().GetWidth() - InClientArea(nb).GetLeft();
    std::vector<int> order;
    int lastEnd = -1;
    int firstStart = -1;
    for (int x = 0; x < nb->GetSize().GetWidth(); ++x) {
        const int tab = nb->HitTest(wxPoint(x, 10));
        if (tab == wxNOT_FOUND) continue;
        if (order.empty() || order.back() != tab) order.push_back(tab);
        if (firstStart < 0) firstStart = x;
        lastEnd = x;
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    // A scroll arrow before the tabs would push the first tab 30 pixels or more from the left
    // edge.
    EXPECT_LT(firstStart, 30) << "no scroll arrow before the first tab";
    EXPECT_LT(lastEnd, visible) << "the last tab ends inside the window";
}

TEST(PanelClass, IsRegisteredButCannotBeCreatedByName)
{
    // The class must be registered under its name with wxPanel as base; the base name is compared
    // as a wide string.
    const wxClassInfo* info = wxClassInfo::FindClass("vt7q_config_ui");
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->GetBaseClassName1(), L"wxPanel");
    // A class registered without a constructor function is not dynamic, so wxCreateDynamicObject
    // returns null for it.
    EXPECT_FALSE(info->IsDynamic());
    EXPECT_EQ(wxCreateDynamicObject("vt7q_config_ui"), nullptr);
}

}  // namespace
