// The preset and template row of the user assignment page in the running editor.
#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "VT7QView.h"
#include "cross_functions.h"
#include "gui_test_support.h"
#include "hex.h"
#include "libconv.h"
#include "vt7q_config_ui.h"
#include "vt7q_ids.h"

using vt7q_test::Pump;

namespace {

// Notebook index of the user assignment page. The test with real clicks selects it first so the
// radio buttons are on screen.
const int kUserPage = 4;

std::string Utf8(const wxString& s) { return std::string(s.utf8_str()); }

// Returns the combo's item texts in display order, as UTF-8 strings.
std::vector<std::string> Items(wxComboBox* combo)
{
    std::vector<std::string> items;
    for (unsigned i = 0; i < combo->GetCount(); ++i) items.push_back(Utf8(combo->GetString(i)));
    return items;
}

std::string Head(const All_Params& r, size_t n = 14) { return vt7q_test::Hex(r.bytes(), n); }

// SetSelection sends no event, so a combobox event carrying the item is built and processed by the
// combo, as if the user had picked it.
void Choose(wxComboBox* combo, int item)
{
    combo->SetSelection(item);
    wxCommandEvent e(wxEVT_COMBOBOX, combo->GetId());
    e.SetInt(item);
    e.SetEventObject(combo);
    combo->ProcessWindowEvent(e);
}

// Finds the item by exact, case-sensitive text. A missing text fails the current test and names
// the text.
void ChooseText(wxComboBox* combo, const wxString& text)
{
    const int item = combo->FindString(text, true);
    ASSERT_NE(item, wxNOT_FOUND) << Utf8(text);
    Choose(combo, item);
}

// SetValue sends no event either, so a radio-button event with value 1 is sent through the button.
void Pick(wxRadioButton* radio)
{
    radio->SetValue(true);
    wxCommandEvent e(wxEVT_RADIOBUTTON, radio->GetId());
    e.SetInt(1);
    e.SetEventObject(radio);
    radio->ProcessWindowEvent(e);
}

// Replaces the selection with the given slots and makes the first one the current control. The
// list must not be empty, because its first element is read.
void Select(std::initializer_list<int> slots)
{
    all_selected_ctrl.Clear();
    for (int s : slots) all_selected_ctrl.Add(s);
    ControlIndex = *slots.begin();
}

// Records full of one byte, each with its own byte 0, and named after their slot.
void FillGroup(int group, uint8_t fill)
{
    for (int s = 0; s < NB_CONTROLS; ++s) {
        All_Params* r = GetParamsPtr(group, s);
        memset(r->bytes(), fill, sizeof *r);
        r->std_mode = uint8_t(0x40 + s);
        mylcdstring[group][s] = wxString::Format("Slot %d", s);
    }
}

// The parameter combo's event after its text was set, as when the user edits it.
bool SendParameter(const wxString& text)
{
    pui->m_ComboPresetparamctrl->ChangeValue(text);
    wxCommandEvent e(wxEVT_COMBOBOX, ID_COMBOBOX_PRESETPARAMCTRL);
    e.SetEventObject(pui->m_ComboPresetparamctrl);
    return pui->m_ComboPresetparamctrl->ProcessWindowEvent(e);
}

// The assignment's own box: OK only, centred, no icon.
class ExpectPlainBox : public wxExpectModalBase<wxMessageDialog, ExpectPlainBox> {
public:
    ExpectPlainBox(const char* caption, const char* text) : m_caption(caption), m_text(text) {}

protected:
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        EXPECT_EQ(dlg->GetCaption(), m_caption);
        EXPECT_EQ(dlg->GetMessage(), m_text);
        const long style = dlg->GetMessageDialogStyle();
        // The style is printed in hex when the check fails.
        EXPECT_EQ(style & (wxYES_NO | wxCANCEL | wxICON_MASK), wxICON_NONE) << std::hex << style;
        EXPECT_TRUE(style & wxCENTRE);
        return wxID_OK;
    }

private:
    wxString m_caption, m_text;
};

class PresetRow : public ::testing::Test {
protected:
    // Removes the settings file so the editor starts from defaults, then starts it without devices
    // and fills group 0 with 0xEE.
    void SetUp() override
    {
        vt7q_test::RemoveFile(vt7q_test::SettingsFile());
        vt7q_test::UnexpectedBoxes().clear();
        ASSERT_TRUE(vt7q_test::StartEditorWithoutDevices());
        ASSERT_NE(pui, nullptr);
        ASSERT_NE(pui->m_ComboStdtemplatectrl, nullptr);
        CurrentGroup = 0;
        FillGroup(0, 0xEE);
    }
    void TearDown() override
    {
        // Loads qnflib.xvt back into RAM, because a test may have replaced it with a fixture or
        // freed it.
        RT_LoadFileInRam("qnflib.xvt");
        vt7q_test::StopEditorAndCheckBoxes();
    }
    // Loads a preset file from the fixture folder and requires a nonzero result. It then picks the
    // preset radio so the lists are refilled from that file.
    static void UseFixture(const char* name)
    {
        const std::string path = std::string(PRESET_FIXTURES) + "/" + name;
        ASSERT_NE(RT_LoadFileInRam(path.c_str()), 0u) << path;
        Pick(pui->m_RadioPreset);
    }
};

}  // namespace

TEST_F(PresetRow, StartsOnTheTemplateSide)
{
    // The row must be the first item of the user page's sizer. Its border covers left, right and
    // top, but not the bottom.
    wxSizerItem* first = m_pVT7QMainFrame ? pui->m_PageAssignUser->GetSizer()->GetItem(size_t(0)) : nullptr;
    ASSERT_TRUE(first && first->IsSizer());
    EXPECT_NE(first->GetSizer()->GetItem(pui->m_RadioPreset), nullptr) << "the row is at the top of the page";
    EXPECT_EQ(first->GetFlag() & (wxLEFT | wxRIGHT | wxTOP | wxBOTTOM), wxLEFT | wxRIGHT | wxTOP);

    EXPECT_FALSE(pui->m_RadioPreset->GetValue());
    EXPECT_TRUE(pui->m_RadioStdTemplate->GetValue());
    for (wxComboBox* c : {pui->m_ComboPresetctrl, pui->m_ComboPresetparamctrl}) {
        EXPECT_FALSE(c->IsEnabled());
        EXPECT_EQ(c->GetCount(), 0u);
    }
    // The library list is sorted, while the parameter list keeps file order, as the example
    // fixture test shows.
    EXPECT_TRUE(pui->m_ComboPresetctrl->HasFlag(wxCB_SORT));
    EXPECT_FALSE(pui->m_ComboPresetparamctrl->HasFlag(wxCB_SORT));
    EXPECT_TRUE(pui->m_ComboStdtemplatectrl->IsEnabled());
    // The template combo holds 399 items, with item 0 "User Defined" selected at start.
    EXPECT_EQ(pui->m_ComboStdtemplatectrl->GetCount(), 399u);
    EXPECT_EQ(pui->m_ComboStdtemplatectrl->GetSelection(), 0);
    EXPECT_EQ(pui->m_ComboStdtemplatectrl->GetValue(), "User Defined");
    const struct {
        wxWindow* w;
        const char* tip;
    } tips[] = {
        {pui->m_RadioPreset, "Click to assign from preset libraries"},
        {pui->m_ComboPresetctrl, "Select here your preset gear"},
        {pui->m_ComboPresetparamctrl, "Select here the preset parameter to assign"},
        {pui->m_RadioStdTemplate, "Click to assign a standard MIDI event"},
        {pui->m_ComboStdtemplatectrl, "Select here the standard MIDI event to assign"},
    };
    for (const auto& t : tips) {
        ASSERT_NE(t.w->GetToolTip(), nullptr) << t.tip;
        EXPECT_EQ(t.w->GetToolTip()->GetTip(), t.tip);
    }
}

// Real mouse clicks on the radio buttons, with the user page shown.
TEST_F(PresetRow, ClickedRadiosSwapTheSides)
{
    pui->m_Notebook->SetSelection(kUserPage);
    Pump(50);
    wxUIActionSimulator sim;
    auto click = [&](wxRadioButton* w) {
        // The pointer goes 6 pixels from the left edge at half the button's height before the
        // click.
        ASSERT_TRUE(vt7q_test::MovePointer(w, wxPoint(6, w->GetSize().y / 2))) << "the pointer never came";
        sim.MouseClick();
        // PumpUntil waits for the click to check the button, failing if it never does.
        EXPECT_TRUE(vt7q_test::PumpUntil([&] { return w->GetValue(); })) << "the click never checked the button";
    };
    click(pui->m_RadioPreset);
    EXPECT_TRUE(pui->m_RadioPreset->GetValue());
    EXPECT_FALSE(pui->m_RadioStdTemplate->GetValue());
    EXPECT_TRUE(pui->m_ComboPresetctrl->IsEnabled());
    EXPECT_TRUE(pui->m_ComboPresetparamctrl->IsEnabled());
    EXPECT_FALSE(pui->m_ComboStdtemplatectrl->IsEnabled());
    EXPECT_EQ(pui->m_ComboPresetctrl->GetValue(), "Select from preset ...");
    EXPECT_EQ(pui->m_ComboPresetparamctrl->GetValue(), "Select parameter ...");
    // No library is selected yet; the combo only shows its placeholder text.
    EXPECT_EQ(pui->m_ComboPresetctrl->GetSelection(), wxNOT_FOUND);
    const auto libraries = Items(pui->m_ComboPresetctrl);
    EXPECT_NE(std::find(libraries.begin(), libraries.end(), "MIDI control changes"), libraries.end());

    click(pui->m_RadioStdTemplate);
    EXPECT_FALSE(pui->m_RadioPreset->GetValue()) << "the buttons form no group: the handler unchecks";
    EXPECT_TRUE(pui->m_RadioStdTemplate->GetValue());
    EXPECT_FALSE(pui->m_ComboPresetctrl->IsEnabled());
    EXPECT_FALSE(pui->m_ComboPresetparamctrl->IsEnabled());
    EXPECT_TRUE(pui->m_ComboStdtemplatectrl->IsEnabled());
    EXPECT_EQ(Items(pui->m_ComboPresetctrl), libraries) << "the preset side keeps its contents";

    // Clicking the already checked template button leaves it checked.
    click(pui->m_RadioStdTemplate);
    EXPECT_TRUE(pui->m_RadioStdTemplate->GetValue()) << "a second click leaves it checked";
}

TEST_F(PresetRow, LibrariesAndParametersFromTheFixtures)
{
    UseFixture("limits.xvt");
    // The fixture has a library name of 127 'N' characters, which the combo lists cut to 33.
    const std::string cut(33, 'N');
    EXPECT_EQ(Items(pui->m_ComboPresetctrl),
              (std::vector<std::string>{"Caps", cut, "No param name", "Param names"}))
        << "sorted, the 127-character name shown cut to 33";
    ChooseText(pui->m_ComboPresetctrl, cut);
    EXPECT_EQ(Items(pui->m_ComboPresetparamctrl), std::vector<std::string>{std::string(127, 'L')})
        << "the cut item still finds its library";
    Select({8});
    ChooseText(pui->m_ComboPresetparamctrl, std::string(127, 'L'));
    // Byte 0 is zero, as for every preset assignment, and the LCD name comes from the fixture.
    EXPECT_EQ(Head(mycontrol[0][8]), "00 1C 00 03 01 03 00 00 7F 00 00 B0 01 00");
    EXPECT_EQ(mylcdstring[0][8], "Long names");

    UseFixture("many.xvt");
    // The combos cap their lists: 512 libraries of 600, and 1024 parameters of 1100 in "Lib 000".
    EXPECT_EQ(pui->m_ComboPresetctrl->GetCount(), 512u) << "600 libraries, room for 512";
    ChooseText(pui->m_ComboPresetctrl, "Lib 000");
    ASSERT_EQ(pui->m_ComboPresetparamctrl->GetCount(), 1024u) << "1100 parameters, room for 1024";
    EXPECT_EQ(pui->m_ComboPresetparamctrl->GetString(0), "P 0000");
    EXPECT_EQ(pui->m_ComboPresetparamctrl->GetString(1023), "P 1023");

    UseFixture("example.xvt");
    ChooseText(pui->m_ComboPresetctrl, "Alpha");
    EXPECT_EQ(Items(pui->m_ComboPresetparamctrl), (std::vector<std::string>{"Volume", "Odd sizes", "Lower case"}))
        << "file order";
    EXPECT_EQ(pui->m_ComboPresetparamctrl->GetValue(), "Select parameter ...");
}

TEST_F(PresetRow, WithoutPresetFileNothingIsListed)
{
    // With no preset file in RAM, picking the preset side shows one error box and lists nothing,
    // but the library combo stays enabled with its placeholder.
    RT_FreeFileInRam();
    wxTEST_DIALOG(Pick(pui->m_RadioPreset),
                  ExpectBox("Error while opening presets", "Cannot open Preset File\nqnflib.xvt missing"));
    EXPECT_EQ(pui->m_ComboPresetctrl->GetCount(), 0u);
    EXPECT_EQ(pui->m_ComboPresetctrl->GetValue(), "Select from preset ...");
    EXPECT_TRUE(pui->m_ComboPresetctrl->IsEnabled());
}

// A preset parameter is written to each selected slot, including a transport. It clears byte 0 and
// gives group slots the preset's LCD name.
TEST_F(PresetRow, APresetParameterFillsEverySelectedControl)
{
    UseFixture("example.xvt");
    ChooseText(pui->m_ComboPresetctrl, "Alpha");
    Select({8, SLOT_STOP, 40});
    ChooseText(pui->m_ComboPresetparamctrl, "Volume");
    for (int slot : {8, SLOT_STOP, 40}) {
        SCOPED_TRACE(slot);
        const All_Params& r = *GetParamsPtr(0, slot);
        EXPECT_EQ(Head(r, 15), "00 1C 00 03 01 03 00 00 7F 00 00 B0 07 00 00") << "byte 0 cleared, unlike a template";
        // Only the bytes up to the string's end are written; the string bytes after it keep the
        // 0xEE fill.
        EXPECT_EQ(r.midi_string[4], 0xEE) << "string bytes past the zero stay";
    }
    EXPECT_EQ(mylcdstring[0][8], "Volume");
    EXPECT_EQ(mylcdstring[0][40], "Volume");
    EXPECT_EQ(mylcdstring[0][SLOT_STOP], "Slot 3") << "a transport gets no LCD name";
    EXPECT_EQ(Head(mycontrol[0][9], 2), "49 EE") << "an unselected control stays";
    // A preset assignment leaves the unsaved mark as it was.
    EXPECT_FALSE(need_to_save_lib);
}

TEST_F(PresetRow, AnUnknownLibraryGivesTwoBoxesAndChangesNothing)
{
    UseFixture("example.xvt");
    ChooseText(pui->m_ComboPresetctrl, "Alpha");
    // The library text is changed to an unknown name without an event, so the lookup on the next
    // parameter event fails.
    pui->m_ComboPresetctrl->ChangeValue("Gamma");
    Select({8, 9});
    pui->m_ComboPresetparamctrl->ChangeValue("Volume");
    wxCommandEvent e(wxEVT_COMBOBOX, ID_COMBOBOX_PRESETPARAMCTRL);
    e.SetEventObject(pui->m_ComboPresetparamctrl);
    // Two boxes come in this order: the open error, then the plain "No parameter found" box.
    wxTEST_DIALOG(pui->m_ComboPresetparamctrl->ProcessWindowEvent(e),
                  ExpectBox("Error while opening presets", "Library not found"),
                  ExpectPlainBox("Library error", "No parameter found"));
    for (int slot : {8, 9}) {
        // For example, slot 8 keeps "48 EE".
        EXPECT_EQ(Head(mycontrol[0][slot], 2), wxString::Format("%02X EE", 0x40 + slot).ToStdString());
        EXPECT_EQ(mylcdstring[0][slot], wxString::Format("Slot %d", slot));
    }
}

// The regular preset file, loaded back in TearDown, is used without a fixture. The resulting
// record must pass CheckMidiStruct for slot 20.
TEST_F(PresetRow, OurPresetFileEndToEnd)
{
    Pick(pui->m_RadioPreset);
    ChooseText(pui->m_ComboPresetctrl, "MIDI control changes");
    Select({20});
    ChooseText(pui->m_ComboPresetparamctrl, "CC 7 Channel Volume (MSB)");
    EXPECT_EQ(Head(mycontrol[0][20], 15), "00 1C 00 03 01 03 00 00 7F 00 00 B0 07 00 00");
    EXPECT_EQ(mylcdstring[0][20], "Volume");
    EXPECT_EQ(CheckMidiStruct(&mycontrol[0][20], 20), PARAM_CHECK_OK);
}

// Templates write bytes 1 to 31 of every selected slot, including a transport, and give group
// slots the template's LCD text.
TEST_F(PresetRow, TemplatesFillEverySelectedControl)
{
    Select({8, SLOT_PLAY, 40});
    const std::string spaces15 = "20 20 20 20 20 20 20 20 20 20 20 20 20 20 20";
    const struct {
        int item;
        const char* record;  // bytes 1 to 16; the string bytes after them are spaces
        const char* lcd;
    } cases[] = {
        {12, "9C 00 03 01 03 00 00 7F 00 00 B0 07 00 20 20 20", "CC#7 : Volume"},
        {388, "9C 00 02 00 00 00 00 7F 00 00 C0 7F 20 20 20 20", "Program Ch 127"},
        {391, "9C 00 06 00 00 00 00 7F 00 00 F0 7F 7F 06 03 F7", "MMC Deferred Pla"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lcd);
        Choose(pui->m_ComboStdtemplatectrl, c.item);
        for (int slot : {8, SLOT_PLAY, 40}) {
            const All_Params& r = *GetParamsPtr(0, slot);
            // Templates keep byte 0, while presets clear it.
            EXPECT_EQ(r.std_mode, 0x40 + slot) << "each keeps its own byte 0";
            EXPECT_EQ(vt7q_test::Hex(r.bytes() + 1, 16), c.record);
            // Bytes 17 to 31 are all spaces (0x20), for every template case.
            EXPECT_EQ(vt7q_test::Hex(r.bytes() + 17, 15), spaces15);
        }
        EXPECT_EQ(mylcdstring[0][8], c.lcd);
        EXPECT_EQ(mylcdstring[0][40], c.lcd);
        EXPECT_EQ(mylcdstring[0][SLOT_PLAY], "Slot 1") << "a transport gets no LCD name";
    }
    // Template assignments also leave the unsaved mark as it was.
    EXPECT_FALSE(need_to_save_lib);

    const All_Params before = mycontrol[0][8];
    // Typed text matches no item, so the event carries wxNOT_FOUND and the handler writes nothing.
    pui->m_ComboStdtemplatectrl->ChangeValue("typed");
    wxCommandEvent e(wxEVT_COMBOBOX, ID_COMBOBOX_STDTEMPLATECTRL);
    e.SetInt(wxNOT_FOUND);
    e.SetEventObject(pui->m_ComboStdtemplatectrl);
    ASSERT_EQ(pui->m_ComboStdtemplatectrl->GetSelection(), wxNOT_FOUND);
    pui->m_ComboStdtemplatectrl->ProcessWindowEvent(e);
    EXPECT_EQ(Head(mycontrol[0][8], 32), Head(before, 32)) << "no item: nothing written";
}

// A left click on a control resets the template combo's display to "User Defined" without a
// combobox event. The record assigned before therefore stays.
TEST_F(PresetRow, ALeftClickShowsUserDefinedAndKeepsTheRecord)
{
    Select({9});
    Choose(pui->m_ComboStdtemplatectrl, 12);
    const All_Params assigned = mycontrol[0][9];
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetPosition({92 + 3, 23 + 3});  // knob 9
    click.SetEventObject(pVT7QView);
    pVT7QView->ProcessWindowEvent(click);
    Pump(20);
    EXPECT_EQ(pui->m_ComboStdtemplatectrl->GetSelection(), 0);
    EXPECT_EQ(pui->m_ComboStdtemplatectrl->GetValue(), "User Defined");
    EXPECT_EQ(Head(mycontrol[0][9], 32), Head(assigned, 32)) << "the template handler did not run";
    EXPECT_EQ(mylcdstring[0][9], "CC#7 : Volume");
}

TEST_F(PresetRow, AssignmentsGoToTheCurrentGroup)
{
    // Assignments land in CurrentGroup, here 3, while the same slots in group 0 keep their 0xEE
    // fill and names.
    CurrentGroup = 3;
    FillGroup(3, 0xDD);
    Select({8, 40});
    Choose(pui->m_ComboStdtemplatectrl, 12);
    for (int slot : {8, 40}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(Head(mycontrol[3][slot]),
                  wxString::Format("%02X 9C 00 03 01 03 00 00 7F 00 00 B0 07 00", 0x40 + slot));
        EXPECT_EQ(mylcdstring[3][slot], "CC#7 : Volume");
        EXPECT_EQ(Head(mycontrol[0][slot], 2), wxString::Format("%02X EE", 0x40 + slot)) << "group 0 stays";
        EXPECT_EQ(mylcdstring[0][slot], wxString::Format("Slot %d", slot));
    }
    // After the assignment, the page fields show the new record: the MIDI string in hex, its
    // length of 3 bytes and the LCD text.
    EXPECT_EQ(pui->m_TextMidistring->GetValue(), "B00700") << "the page shows the new record";
    EXPECT_EQ(pui->m_TextLcdstring->GetValue(), "CC#7 : Volume");
    EXPECT_EQ(pui->m_TextMidistringLength->GetLabel(), "3");

    // Switching to the preset side afterwards writes to group 3 as well.
    UseFixture("example.xvt");
    ChooseText(pui->m_ComboPresetctrl, "Alpha");
    ChooseText(pui->m_ComboPresetparamctrl, "Volume");
    for (int slot : {8, 40}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(Head(mycontrol[3][slot]), "00 1C 00 03 01 03 00 00 7F 00 00 B0 07 00");
        EXPECT_EQ(mylcdstring[3][slot], "Volume");
        EXPECT_EQ(mylcdstring[0][slot], wxString::Format("Slot %d", slot)) << "group 0 stays";
    }
    EXPECT_EQ(pui->m_TextLcdstring->GetValue(), "Volume");
}

// The lookup uses the combo texts at event time, not the selections. The library text "Beta" wins
// over the chosen Alpha, and the parameter text wins over the selected "Lower case".
TEST_F(PresetRow, TheComboTextsNameTheLookup)
{
    UseFixture("example.xvt");
    Select({8});
    // Alpha picked, then its text edited; "Lower case" picked, then its text edited.
    const struct {
        const char* library;
        const char* parameter;
        const char* head;
        const char* lcd;
    } cases[] = {
        {"Alpha", "Volume", "00 1C 00 03 01 03 00 00 7F 00 00 B0 07 00", "Volume"},
        {"Beta", "After name", "00 1C 00 03 01 03 00 01 7E 00 00 90 40 7F", "After"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameter);
        ChooseText(pui->m_ComboPresetctrl, "Alpha");
        pui->m_ComboPresetctrl->ChangeValue(c.library);
        pui->m_ComboPresetparamctrl->SetSelection(pui->m_ComboPresetparamctrl->FindString("Lower case"));
        // A successful assignment lets the event go on, so ProcessWindowEvent returns false.
        EXPECT_FALSE(SendParameter(c.parameter)) << "done: the event goes on";
        EXPECT_EQ(Head(mycontrol[0][8]), c.head);
        EXPECT_EQ(mylcdstring[0][8], c.lcd);
    }
}

// A parameter missing from the library shows two boxes and stops the event there. No refresh
// follows, so the page still shows the earlier two-control selection.
TEST_F(PresetRow, AFailedAssignmentEndsThere)
{
    UseFixture("example.xvt");
    ChooseText(pui->m_ComboPresetctrl, "Alpha");
    Select({8, 9});
    pui->UpdateWholeParamWindows();
    // Control 10 is selected without a refresh, so the page's control label still shows "*" from
    // the two-control selection.
    Select({10});  // not shown yet
    bool handled = false;
    wxTEST_DIALOG(handled = SendParameter("Missing"), ExpectBox("Error while opening presets", "Control not found"),
                  ExpectPlainBox("Library error", "No parameter found"));
    EXPECT_TRUE(handled) << "the event stops at the failed assignment";
    EXPECT_EQ(pui->m_TextControl->GetLabel(), "*") << "no refresh";
    // Control 10 keeps its fill: byte 0 0x4A, then 0xEE.
    EXPECT_EQ(Head(mycontrol[0][10], 2), "4A EE");
}

// Picking the preset side again empties the parameter list and its selection, and refills the
// library list with the same number of items as before.
TEST_F(PresetRow, UsePresetStartsTheListsAfresh)
{
    UseFixture("example.xvt");
    const unsigned libraries = pui->m_ComboPresetctrl->GetCount();
    ChooseText(pui->m_ComboPresetctrl, "Alpha");
    ASSERT_EQ(pui->m_ComboPresetparamctrl->GetCount(), 3u);
    Pick(pui->m_RadioStdTemplate);
    EXPECT_EQ(pui->m_ComboPresetparamctrl->GetCount(), 3u) << "the template side leaves the lists filled";
    Pick(pui->m_RadioPreset);
    EXPECT_EQ(pui->m_ComboPresetparamctrl->GetCount(), 0u);
    EXPECT_EQ(pui->m_ComboPresetparamctrl->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(pui->m_ComboPresetparamctrl->GetValue(), "Select parameter ...");
    EXPECT_EQ(pui->m_ComboPresetctrl->GetCount(), libraries) << "filled again, not twice";
    EXPECT_EQ(pui->m_ComboPresetctrl->GetValue(), "Select from preset ...");
}
