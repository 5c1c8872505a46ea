// The group-range warning dialog: its built state, its notices, and how it is switched off.
#include <gtest/gtest.h>

#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/fileconf.h>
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
    wxString out = text;
    for (size_t i = 1; i + 1 < out.length(); ++i)
        if (out[i] == '\n' && out[i - 1] != '\n' && out[i + 1] != '\n') out[i] = ' ';
    return out;
}

// The warning, handled by `act` while it is "shown"; returns what `act` returns.
class ExpectWarning : public wxExpectModalBase<Grouprangewarning, ExpectWarning> {
public:
    explicit ExpectWarning(std::function<int(Grouprangewarning*)> act) : m_act(std::move(act)) {}

protected:
    int OnInvoked(Grouprangewarning* dlg) const override { return m_act(dlg); }

private:
    std::function<int(Grouprangewarning*)> m_act;
};

int PressOk(Grouprangewarning* dlg)
{
    PressButton(dlg->m_OkButton);
    return dlg->GetReturnCode();
}

void DownloadAll(const ExpectWarning& warning)
{
    wxTEST_DIALOG(PressButton(ID_BUTTON_DOWNLOADALLTO7Q), ExpectBox("Info", "", wxID_NO),
                  warning);
}

void DownloadAllWithoutWarning()
{
    wxTEST_DIALOG(PressButton(ID_BUTTON_DOWNLOADALLTO7Q), ExpectBox("Info", "", wxID_NO));
}

bool StoredWarning()
{
    bool on = true;
    VT7Q_SOFT_config->Read("GroupWarning", &on, true);
    return on;
}

// Only names, and only group 0: short runs.
void IgnoreMidi()
{
    pui->m_CheckIgnoreMidi->SetValue(true);
    pui->m_SpinStartGroup->SetValue(0);
    pui->m_SpinEndGroup->SetValue(20);
}

TEST_F(Controls, WarningIsBuiltHidden)
{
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
    wxObject* byName = wxCreateDynamicObject("Grouprangewarning");
    EXPECT_NE(dynamic_cast<Grouprangewarning*>(byName), nullptr);
    delete byName;
}

TEST(WarningNotice, OneParagraphPerSkippedPart)
{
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
        int height = -1;
        EXPECT_EQ(std::string(vt7q_config_ui::GroupRangeNotice(c.midi, c.lcd, c.start, c.end, &height).utf8_str()),
                  c.text)
            << c.why;
        EXPECT_EQ(height, c.height) << c.why;
    }
}

TEST_F(Controls, WarningShowsItsNoticesAtTheirSize)
{
    const struct {
        bool midi, lcd;
        int start, end;
        std::string text;
        wxSize size;
    } cases[] = {
        {false, true, 0, 20, kLcdNotice, wxSize(330, 170)},
        {true, true, 1, 20, std::string(kMidiNotice) + kLcdNotice + kGroupsNotice, wxSize(330, 230)},
    };
    for (const auto& c : cases) {
        pui->m_CheckIgnoreMidi->SetValue(c.midi);
        pui->m_CheckIgnoreLcd->SetValue(c.lcd);
        pui->m_SpinStartGroup->SetValue(c.start);
        pui->m_SpinEndGroup->SetValue(c.end);
        const wxPoint before = GrouprangewarningDialog->GetPosition();
        DownloadAll(ExpectWarning([&](Grouprangewarning* dlg) {
            // Wrapped at 315 pixels: the text with line breaks in place of some spaces.
            const wxString shown = dlg->m_WarningText->GetLabelText();
            EXPECT_EQ(std::string(Unwrapped(shown).utf8_str()), c.text);
            for (const wxString& line : wxSplit(shown, '\n', 0))
                EXPECT_LE(dlg->m_WarningText->GetTextExtent(line).x, 315) << line;
            EXPECT_GT(shown.Freq('\n'), wxString(c.text).Freq('\n')) << "it was wrapped";
            EXPECT_EQ(dlg->GetSize(), c.size);
            EXPECT_EQ(dlg->GetPosition(), before) << "the position is kept";
            EXPECT_FALSE(programming) << "before the transfer starts";
            return wxID_CANCEL;
        }));
        ExpectIdle();
    }
}

TEST_F(Controls, OkWithTheBoxCheckedSwitchesTheWarningOffForGood)
{
    IgnoreMidi();
    DownloadAll(ExpectWarning([](Grouprangewarning* dlg) {
        dlg->m_DisableCheckBox->SetValue(true);
        const int rc = PressOk(dlg);
        EXPECT_FALSE(StoredWarning()) << "written at once";
        return rc;
    }));
    EXPECT_FALSE(GroupRangeWarning);
    DownloadAllWithoutWarning();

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
        EXPECT_EQ(PressOk(dlg), ID_DIALOG_GROUP_RANGE_WARNING);
        return dlg->GetReturnCode();
    }));
    EXPECT_TRUE(GroupRangeWarning);
    EXPECT_TRUE(StoredWarning());
}

TEST_F(Controls, TheCloseBoxLeavesTheWarningOnAndTheBoxChecked)
{
    IgnoreMidi();
    DownloadAll(ExpectWarning([](Grouprangewarning* dlg) {
        dlg->m_DisableCheckBox->SetValue(true);
        wxCloseEvent close(wxEVT_CLOSE_WINDOW, dlg->GetId());
        close.SetEventObject(dlg);
        dlg->ProcessWindowEvent(close);
        return wxID_CANCEL;
    }));
    EXPECT_TRUE(GroupRangeWarning);
    EXPECT_TRUE(StoredWarning());
    DownloadAll(ExpectWarning([](Grouprangewarning* dlg) {
        EXPECT_TRUE(dlg->m_DisableCheckBox->IsChecked()) << "the next showing keeps the box";
        return wxID_CANCEL;
    }));
}

TEST_F(Controls, ReturnPressesOk)
{
    Grouprangewarning* dlg = GrouprangewarningDialog;
    dlg->m_DisableCheckBox->SetValue(true);
    dlg->Show();
    ASSERT_TRUE(vt7q_test::WaitUntilShown(dlg)) << "the dialog was never painted";
    dlg->m_DisableCheckBox->SetFocus();
    vt7q_test::Pump(50);
    wxUIActionSimulator().Char(WXK_RETURN);
    EXPECT_TRUE(vt7q_test::PumpUntil([&] { return !dlg->IsShown(); })) << "Ok ended the dialog";
    EXPECT_FALSE(GroupRangeWarning);
    EXPECT_FALSE(StoredWarning());
    EXPECT_TRUE(dlg->m_DisableCheckBox->IsChecked()) << "Return did not toggle the box";
}

}  // namespace
