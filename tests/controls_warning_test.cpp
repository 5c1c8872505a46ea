// The group-range warning dialog: its built state, its notices, and how it is switched off.
#include <gtest/gtest.h>

#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/fileconf.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "controls_support.h"
#include "gui_test_support.h"
#include "grouprangewarning.h"
#include "vt7q_config_ui.h"
#include "vt7q_ids.h"

using controls_test::Controls;
using controls_test::PressButton;

namespace {

// The three notices that tests compare against, always joined in the order MIDI, LCD, groups; the
// first two end with a blank line and the last with a single newline, so joined notices stay
// separated as paragraphs.
const char* const kMidiNotice =
    "Please note MIDI assignments will NOT be Downloaded/Uploaded unless you UNcheck \"Ignore MIDI ...\" option in "
    "the preference panel\n\n";
const char* const kLcdNotice =
    "Please note LCD strings will NOT be Downloaded/Uploaded unless you UNcheck \"Ignore LCD ...\" option in the "
    "preference panel\n\n";
const char* const kGroupsNotice =
    "Please note Some groups will NOT be Downloaded/Uploaded unless you do not limit the group range in the "
    "preference panel\n";

// A wrapped label back as one line a paragraph.
wxString Unwrapped(const wxString& text)
{
    // Turns each single newline, one with a non-newline on both sides, into a space, and keeps
    // double newlines; "ab\ncd\n\nef" becomes "ab cd\n\nef". The first and last characters are
    // never examined.
    wxString out = text;
    for (size_t i = 1; i + 1 < out.length(); ++i)
        if (out[i] == '\n' && out[i - 1] != '\n' && out[i + 1] != '\n') out[i] = ' ';
    return out;
}

// The warning, handled by `act` while it is "shown"; returns what `act` returns.
class ExpectWarning : public wxExpectModalBase<Grouprangewarning, ExpectWarning> {
public:
    // wxExpectModalBase lets wxTEST_DIALOG intercept the dialog's ShowModal; `act` decides how the
    // test answers it.
    explicit ExpectWarning(std::function<int(Grouprangewarning*)> act) : m_act(std::move(act)) {}

protected:
    // Runs in place of the modal loop, and its return value becomes what ShowModal returns to the
    // code under test.
    int OnInvoked(Grouprangewarning* dlg) const override { return m_act(dlg); }

private:
    std::function<int(Grouprangewarning*)> m_act;
};

// Presses Ok as a click would, then reads back the return code that Ok's handler set, so the
// caller can hand that code on as ShowModal's result.
int PressOk(Grouprangewarning* dlg)
{
    PressButton(dlg->m_OkButton);
    return dlg->GetReturnCode();
}

// Download All first asks the Info question, answered No here, and only then shows the warning;
// wxTEST_DIALOG expects exactly this order of dialogs and fails if either is missing.
void DownloadAll(const ExpectWarning& warning)
{
    wxTEST_DIALOG(PressButton(ID_BUTTON_DOWNLOADALLTO7Q), ExpectBox("Info", "", wxID_NO),
                  warning);
}

// Only the Info question is expected, so a warning shown here fails the test as an unexpected
// dialog.
void DownloadAllWithoutWarning()
{
    wxTEST_DIALOG(PressButton(ID_BUTTON_DOWNLOADALLTO7Q), ExpectBox("Info", "", wxID_NO));
}

// A missing "GroupWarning" entry reads as true, so the warning counts as off only once false has
// been written.
bool StoredWarning()
{
    bool on = true;
    VT7Q_SOFT_config->Read("GroupWarning", &on, true);
    return on;
}

// Only names, and only group 0: short runs.
void IgnoreMidi()
{
    // Checking the MIDI box is enough to make the notice non-empty; the range 0 to 20 adds no
    // groups notice, as the notice cases below show.
    pui->m_CheckIgnoreMidi->SetValue(true);
    pui->m_SpinStartGroup->SetValue(0);
    pui->m_SpinEndGroup->SetValue(20);
}

TEST_F(Controls, WarningIsBuiltHidden)
{
    // The dialog is built once at start-up and left hidden; its label holds the placeholder "-"
    // until a notice is set.
    Grouprangewarning* dlg = GrouprangewarningDialog;
    ASSERT_NE(dlg, nullptr);
    EXPECT_FALSE(dlg->IsShown());
    EXPECT_EQ(dlg->GetId(), ID_DIALOG_GROUP_RANGE_WARNING);
    EXPECT_EQ(dlg->GetTitle(), "Group range warning");
    EXPECT_EQ(dlg->GetParent(), m_pVT7QMainFrame);
    EXPECT_TRUE(dlg->HasFlag(wxSTAY_ON_TOP));
    EXPECT_TRUE(dlg->HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
    EXPECT_EQ(dlg->m_WarningText->GetLabel(), "-");
    EXPECT_EQ(dlg->m_WarningText->GetId(), wxID_STATIC);
    EXPECT_EQ(dlg->m_DisableCheckBox->GetLabel(), "Disable this warning");
    EXPECT_EQ(dlg->m_DisableCheckBox->GetId(), ID_CHECKBOX_DISABLE_WARNING);
    EXPECT_FALSE(dlg->m_DisableCheckBox->IsChecked());
    EXPECT_EQ(dlg->m_DisableCheckBox->GetToolTipText(), "Check this option to disable group range warning");
    EXPECT_EQ(dlg->m_OkButton->GetLabel(), "Ok");
    EXPECT_EQ(dlg->GetDefaultItem(), dlg->m_OkButton);
    ASSERT_EQ(dlg->GetIcons().GetIconCount(), 1u);
    EXPECT_TRUE(dlg->GetIcons().GetIconByIndex(0).IsOk());
    EXPECT_EQ(dlg->GetIcons().GetIconByIndex(0).GetWidth(), 16);
    EXPECT_FALSE(Grouprangewarning::GetIconResource("warning.gif").IsOk());
    EXPECT_FALSE(Grouprangewarning::GetBitmapResource("warning_ico.gif").IsOk());
    EXPECT_TRUE(Grouprangewarning::ShowToolTips());
    // Creation by class name needs the class registered with wxWidgets' dynamic RTTI; the object
    // made is the test's own and is deleted right after.
    wxObject* byName = wxCreateDynamicObject("Grouprangewarning");
    EXPECT_NE(dynamic_cast<Grouprangewarning*>(byName), nullptr);
    delete byName;
}

TEST(WarningNotice, OneParagraphPerSkippedPart)
{
    // Each notice adds 30 to the height, so one notice gives 30 and all three give 90. Only the
    // range 0 to 20 counts as unlimited: 0..19, 1..20 and a start past the end all add the groups
    // notice.
    const struct {
        bool midi, lcd;
        int start, end;
        std::string text;
        int height;
        const char* why;
    } cases[] = {
        {false, false, 0, 20, "", 0, "nothing skipped: no warning"},
        {false, true, 0, 20, kLcdNotice, 30, "names ignored"},
        {true, false, 0, 20, kMidiNotice, 30, "assignments ignored"},
        {false, false, 0, 19, kGroupsNotice, 30, "the last group left out"},
        {false, false, 1, 20, kGroupsNotice, 30, "the first group left out"},
        {false, false, 5, 2, kGroupsNotice, 30, "an empty range"},
        {true, true, 1, 20, std::string(kMidiNotice) + kLcdNotice + kGroupsNotice, 90, "all three, in this order"},
    };
    for (const auto& c : cases) {
        // Preset to -1 so the "no warning" case proves that 0 is written, not merely left
        // untouched.
        int height = -1;
        EXPECT_EQ(std::string(vt7q_config_ui::GroupRangeNotice(c.midi, c.lcd, c.start, c.end, &height).utf8_str()),
                  c.text)
            << c.why;
        EXPECT_EQ(height, c.height) << c.why;
    }
}

// The label's lines, each as long as 315 pixels allow: a line plus the next line's first word
// of the same paragraph would not fit.
void ExpectWrappedAt315(wxStaticText* label)
{
    // The escape character 0 turns off backslash escaping; the blank line between paragraphs comes
    // out as an empty string.
    const wxArrayString lines = wxSplit(label->GetLabelText(), '\n', 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(label->GetTextExtent(lines[i]).x, 315) << "too long: " << lines[i];
        // No wrap check across a paragraph's end: the last line, an empty line, or the line just
        // before one.
        if (i + 1 == lines.size() || lines[i].empty() || lines[i + 1].empty()) continue;  // a paragraph's end
        // If the line plus the next line's first word still fit in 315 pixels, the label broke the
        // line too early.
        const wxString longer = lines[i] + " " + lines[i + 1].BeforeFirst(' ');
        EXPECT_GT(label->GetTextExtent(longer).x, 315) << "wrapped short: " << lines[i];
    }
}

// The dialog shown for real (not modally) and laid out by GTK: each control at least its best
// size, inside the client area, none over another.
void ExpectControlsWholeWhenShown(Grouprangewarning* dlg, const char* why)
{
    // Only a real, non-modal showing lets GTK size and place the children; before the pump, their
    // rectangles are not final.
    dlg->Show();
    vt7q_test::Pump(100);
    // Child rectangles are in client coordinates, so the client area starts at the origin.
    const wxRect client(wxPoint(0, 0), dlg->GetClientSize());
    wxWindow* const controls[] = {dlg->m_WarningText, dlg->m_DisableCheckBox, dlg->m_OkButton};
    for (wxWindow* w : controls) {
        const wxRect r = w->GetRect();
        const wxSize best = w->GetBestSize();
        const std::string name(w->GetLabel().Left(20).utf8_str());
        EXPECT_GE(r.width, best.x) << name << ": " << why;
        EXPECT_GE(r.height, best.y) << name << ": " << why;
        EXPECT_TRUE(client.Contains(r)) << name << " outside the client area " << client.width << "x"
                                        << client.height << ": " << why;
    }
    // Every pair of the three controls, (0,1), (0,2) and (1,2), must not overlap.
    for (size_t a = 0; a < 3; ++a)
        for (size_t b = a + 1; b < 3; ++b)
            EXPECT_FALSE(controls[a]->GetRect().Intersects(controls[b]->GetRect())) << a << " and " << b << ": " << why;
    // No taller than needed: the button's border ends at the bottom edge, unless the
    // caller's height already had room to spare.
    EXPECT_TRUE(dlg->m_OkButton->GetRect().GetBottom() + 1 + 5 == client.height || dlg->GetSize().y == 170)
        << "button ends at " << dlg->m_OkButton->GetRect().GetBottom() << " in " << client.height << ": " << why;
    // Hidden and pumped again so the next case starts from a hidden dialog.
    dlg->Hide();
    vt7q_test::Pump(20);
}

TEST_F(Controls, WarningShowsItsNoticesAtTheHeightTheyNeed)
{
    const struct {
        bool midi, lcd;
        int start, end;
        std::string text;
        // For one, two and three notices this gives 170, 200 and 230.
        int partHeight;  // the caller's height, 140 + 30 a notice
        int height;      // 0: grown to the controls
        const char* why;
    } cases[] = {
        {false, true, 0, 20, kLcdNotice, 170, 170, "one notice: the caller's height has room"},
        {true, true, 0, 20, std::string(kMidiNotice) + kLcdNotice, 200, 0, "two: no room for Ok at 200"},
        {true, true, 1, 20, std::string(kMidiNotice) + kLcdNotice + kGroupsNotice, 230, 0,
         "three: the check box squeezed at 230"},
    };
    for (const auto& c : cases) {
        pui->m_CheckIgnoreMidi->SetValue(c.midi);
        pui->m_CheckIgnoreLcd->SetValue(c.lcd);
        pui->m_SpinStartGroup->SetValue(c.start);
        pui->m_SpinEndGroup->SetValue(c.end);
        // Taken before the download, so a resize for the notices must not move the dialog.
        const wxPoint before = GrouprangewarningDialog->GetPosition();
        DownloadAll(ExpectWarning([&](Grouprangewarning* dlg) {
            const wxString shown = dlg->m_WarningText->GetLabelText();
            EXPECT_EQ(std::string(Unwrapped(shown).utf8_str()), c.text) << c.why;
            ExpectWrappedAt315(dlg->m_WarningText);
            // The width stays 330 whatever the number of notices; only the height changes.
            EXPECT_EQ(dlg->GetSize().x, 330) << c.why;
            // A zero height means only a lower bound is known: the dialog must grow past the
            // caller's height.
            if (c.height) {
                EXPECT_EQ(dlg->GetSize().y, c.height) << c.why;
            } else {
                EXPECT_GT(dlg->GetSize().y, c.partHeight) << c.why;
            }
            EXPECT_EQ(dlg->GetPosition(), before) << "the position is kept: " << c.why;
            // The warning comes before the transfer, so no programming is under way yet.
            EXPECT_FALSE(programming) << "before the transfer starts";
            ExpectControlsWholeWhenShown(dlg, c.why);
            return wxID_CANCEL;
        }));
        ExpectIdle();
    }
}

// The proposal of the "All" commands: a Yes/No question, answered No.
class ExpectProposal : public wxExpectModalBase<wxMessageDialog, ExpectProposal> {
public:
    explicit ExpectProposal(const char* text) : m_text(text) {}

protected:
    // Checks the question box and answers No. The warning's label still holding "-" shows the
    // question comes before the warning text is set.
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        EXPECT_EQ(std::string(dlg->GetCaption().utf8_str()), "Info");
        EXPECT_EQ(std::string(dlg->GetMessage().utf8_str()), m_text);
        const long style = dlg->GetMessageDialogStyle();
        // Masking with the three button flags leaves exactly Yes/No: no OK or Cancel bits.
        EXPECT_EQ(style & (wxYES_NO | wxOK | wxCANCEL), wxYES_NO) << std::hex << "style 0x" << style;
        EXPECT_EQ(style & wxICON_MASK, wxICON_QUESTION) << std::hex << "style 0x" << style;
        EXPECT_EQ(GrouprangewarningDialog->m_WarningText->GetLabel(), "-") << "before the warning";
        return wxID_NO;
    }

private:
    std::string m_text;
};

TEST_F(Controls, TheAllCommandsAskFirstWithAQuestionBox)
{
    const struct { int button; const char* text; } cases[] = {
        {ID_BUTTON_UPLOADALLFROM7Q,
         "Click YES button to also Upload Global & Realtime parameters in addition to all assignments\n"
         "otherwise click NO"},
        {ID_BUTTON_DOWNLOADALLTO7Q,
         "Click YES button to also Download Global & Realtime parameters in addition to all assignments\n"
         "otherwise click NO"},
    };
    for (const auto& c : cases) {
        // Nothing exchanged: both parts ignored, so the warning follows the proposal.
        pui->m_CheckIgnoreMidi->SetValue(true);
        pui->m_CheckIgnoreLcd->SetValue(true);
        // Reset for each row so the "-" check in ExpectProposal means something for the second
        // command as well.
        GrouprangewarningDialog->m_WarningText->SetLabel("-");
        wxTEST_DIALOG(PressButton(c.button), ExpectProposal(c.text),
                      ExpectWarning([](Grouprangewarning*) { return wxID_CANCEL; }));
        EXPECT_TRUE(Heard().empty()) << c.button;
        ExpectIdle();
    }
}

TEST_F(Controls, OkWithTheBoxCheckedSwitchesTheWarningOffForGood)
{
    IgnoreMidi();
    // StoredWarning is read inside the handler, before ShowModal returns, so the configuration
    // must already be written when Ok is pressed.
    DownloadAll(ExpectWarning([](Grouprangewarning* dlg) {
        dlg->m_DisableCheckBox->SetValue(true);
        const int rc = PressOk(dlg);
        EXPECT_FALSE(StoredWarning()) << "written at once";
        return rc;
    }));
    // The global flag is cleared as well, so the next Download All skips the warning.
    EXPECT_FALSE(GroupRangeWarning);
    DownloadAllWithoutWarning();

    // A restart rereads the configuration, so the false written above must survive it.
    vt7q_test::StopEditor();
    ASSERT_TRUE(vt7q_test::StartEditor());
    EXPECT_FALSE(GroupRangeWarning) << "also after a restart";
    IgnoreMidi();
    DownloadAllWithoutWarning();
    ExpectIdle();
}

TEST_F(Controls, OkWithTheBoxClearKeepsTheWarning)
{
    IgnoreMidi();
    DownloadAll(ExpectWarning([](Grouprangewarning* dlg) {
        // Ok ends the dialog with the dialog's own id as the return code, not wxID_OK.
        EXPECT_EQ(PressOk(dlg), ID_DIALOG_GROUP_RANGE_WARNING);
        return dlg->GetReturnCode();
    }));
    EXPECT_TRUE(GroupRangeWarning);
    EXPECT_TRUE(StoredWarning());
}

// The selection commands warn as the "All" commands do, before the first message; on the
// global pages they move the parameters and warn of nothing.
TEST_F(Controls, SelectionCommandsWarnOfALimitedGroupRange)
{
    // With the range 1 to 20, the commands on pages 3 and 4 warn and then send 2 messages for
    // control 8; on page 2 the same command sends 34 messages and no warning.
    const struct {
        int page, id;
        bool menu, warns;
    } rows[] = {
        {3, ID_BUTTON_UPLOADCURRENTFROM7Q, false, true},
        {3, ID_BUTTON_DOWNLOADCURRENTTO7Q, false, true},
        {4, ID_MENU_DOWNLOADCURRENTTO7Q, true, true},
        {2, ID_BUTTON_UPLOADCURRENTFROM7Q, false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE("page " + std::to_string(r.page) + ", command " + std::to_string(r.id));
        pui->m_SpinStartGroup->SetValue(1);
        pui->m_SpinEndGroup->SetValue(20);
        pui->m_Notebook->SetSelection(size_t(r.page));
        all_selected_ctrl.Clear();
        all_selected_ctrl.Add(8);
        ControlIndex = 8;
        // Cleared so Received() counts only this command's messages.
        device.ClearLog();
        auto run = [&r] {
            if (r.menu) vt7q_test::SendMenu(r.id);
            else PressButton(r.id);
        };
        if (r.warns) {
            bool shown = false;
            wxTEST_DIALOG(run(), ExpectWarning([&](Grouprangewarning* dlg) {
                shown = true;
                EXPECT_EQ(std::string(Unwrapped(dlg->m_WarningText->GetLabelText()).utf8_str()), kGroupsNotice);
                EXPECT_TRUE(device.Received().empty()) << "before the first message";
                return PressOk(dlg);
            }));
            EXPECT_TRUE(shown);
            EXPECT_EQ(device.Received().size(), 2u) << "then the control travels";
        } else {
            run();
            EXPECT_EQ(device.Received().size(), 34u) << "the global parameters, no warning";
        }
        ExpectIdle();
    }
}

TEST_F(Controls, TheCloseBoxLeavesTheWarningOnAndTheBoxChecked)
{
    IgnoreMidi();
    DownloadAll(ExpectWarning([](Grouprangewarning* dlg) {
        dlg->m_DisableCheckBox->SetValue(true);
        // A close event built with the dialog's id and object and processed directly, as the close
        // box would send it.
        wxCloseEvent close(wxEVT_CLOSE_WINDOW, dlg->GetId());
        close.SetEventObject(dlg);
        dlg->ProcessWindowEvent(close);
        return wxID_CANCEL;
    }));
    // Closing, unlike Ok, writes nothing even with the box checked.
    EXPECT_TRUE(GroupRangeWarning);
    EXPECT_TRUE(StoredWarning());
    DownloadAll(ExpectWarning([](Grouprangewarning* dlg) {
        // The check box is not reset between showings.
        EXPECT_TRUE(dlg->m_DisableCheckBox->IsChecked()) << "the next showing keeps the box";
        return wxID_CANCEL;
    }));
}

TEST_F(Controls, ReturnPressesOk)
{
    Grouprangewarning* dlg = GrouprangewarningDialog;
    // The box is checked first, so a Return that toggled it instead of pressing Ok would leave it
    // clear.
    dlg->m_DisableCheckBox->SetValue(true);
    dlg->Show();
    // The simulated key goes to the real focused window, so the dialog must be painted and the
    // focus set first.
    ASSERT_TRUE(vt7q_test::WaitUntilShown(dlg)) << "the dialog was never painted";
    dlg->m_DisableCheckBox->SetFocus();
    vt7q_test::Pump(50);
    wxUIActionSimulator().Char(WXK_RETURN);
    // Return reaches Ok as the default item while the focus sits on the check box.
    EXPECT_TRUE(vt7q_test::PumpUntil([&] { return !dlg->IsShown(); })) << "Ok ended the dialog";
    EXPECT_FALSE(GroupRangeWarning);
    EXPECT_FALSE(StoredWarning());
    EXPECT_TRUE(dlg->m_DisableCheckBox->IsChecked()) << "Return did not toggle the box";
}

}  // namespace
