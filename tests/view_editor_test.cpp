// The front-panel view inside the running editor: the stored variant and the
// start-up highlight, the panel and group selector following a click, and the
// right-click menu's commands reaching the main window.
#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <utility>
#include <vector>

#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "VT7QView.h"
#include "cross_functions.h"
#include "gui_test_support.h"
#include "vt7q_config_ui.h"
#include "vt7q_ids.h"

namespace {

using vt7q_test::SettingsFile;

// SetUp removes the settings file and clears the record of unexpected boxes; each test then writes
// its own settings through Start and starts the editor with no MIDI devices.
class ViewInEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        vt7q_test::RemoveFile(SettingsFile());
        vt7q_test::UnexpectedBoxes().clear();
    }
    void Start(const char* settings = "")
    {
        // The settings text is written to the file as given; the empty default means no variant is
        // stored.
        wxFile(SettingsFile(), wxFile::write).Write(settings);
        ASSERT_TRUE(vt7q_test::StartEditorWithoutDevices());
        ASSERT_NE(pVT7QView, nullptr);
    }
    void TearDown() override
    {
        vt7q_test::StopEditorAndCheckBoxes();
    }
    static void Click(const wxPoint& at, bool command = false)
    {
        // The synthesized press is handled synchronously, in the view's coordinates. In wxWidgets
        // the Control flag is reported as Command on macOS.
        wxMouseEvent event(wxEVT_LEFT_DOWN);
        event.SetPosition(at);
        event.SetControlDown(command);
        event.SetEventObject(pVT7QView);
        pVT7QView->ProcessWindowEvent(event);
    }
    static int HighlightedSlot(size_t i)
    {
        // The slot is found by subtracting the address of item 0 from the highlighted item's
        // address.
        return int(pVT7QView->GetSelectedItems()[i] - &pVT7QView->GetItem(0));
    }
};

}  // namespace

TEST_F(ViewInEditor, StartsWithTheStoredVariantAndTheCurrentControlHighlighted)
{
    // ControlIndex=20 is expected to become the one highlighted slot.
    Start("HardwareVersion=Infrared\nControlIndex=20\n");
    EXPECT_TRUE(pVT7QView->ShowsInfrared());
    EXPECT_EQ(pVT7QView->GetParent(), m_pVT7QMainFrame);
    EXPECT_EQ(pVT7QView->GetRect(), wxRect(0, 0, 800, 338));
    ASSERT_EQ(pVT7QView->GetSelectedItems().size(), 1u);
    EXPECT_EQ(HighlightedSlot(0), 20);
}

TEST_F(ViewInEditor, ClicksRefreshThePanelAndTheGroupSelector)
{
    Start();
    EXPECT_FALSE(pVT7QView->ShowsInfrared()) << "no stored variant: the ribbon picture";
    // Three pixels are added to each item's top-left corner so the click lands inside it; these
    // corners match the hit-test table in the logic tests.
    Click({92 + 3, 23 + 3});  // knob 9
    EXPECT_EQ(pui->m_TextControl->GetLabel(), "9");
    EXPECT_TRUE(m_pGroupCombo->IsEnabled());
    Click({146 + 3, 23 + 3}, true);  // knob 10 added
    EXPECT_EQ(pui->m_TextControl->GetLabel(), "*") << "two controls selected";
    // Rec is slot 0, and selecting it turns the group selector off.
    Click({718 + 3, 148 + 3});  // Rec
    EXPECT_EQ(pui->m_TextControl->GetLabel(), "0");
    EXPECT_FALSE(m_pGroupCombo->IsEnabled());
}

TEST_F(ViewInEditor, RightClickMenuCommandsReachTheMainWindow)
{
    Start();
    wxMenu* menu = pVT7QView->GetRightClickMenu();
    ASSERT_TRUE(menu->IsEnabled(ID_MENU_COPY)) << "offline by itself: Copy is on";

    std::vector<std::pair<int, int>> commands;  // (id, ControlIndex)
    auto record = [&](wxCommandEvent& e) { commands.emplace_back(e.GetId(), ControlIndex); };
    // The handler records each command's id together with the ControlIndex at the moment the
    // command arrives.
    m_pVT7QMainFrame->Bind(wxEVT_MENU, record, ID_MENU_COPY, ID_MENU_CLEAR);
    // When the popup opens, Down and then Return are sent, which chooses the first item.
    vt7q_test::MenuAnswerer chooser(pVT7QView, {WXK_DOWN, WXK_RETURN});  // the first item
    ASSERT_TRUE(vt7q_test::MovePointer(pVT7QView, wxPoint(39 + 3, 67 + 3))) << "knob 16 never under the pointer";
    wxUIActionSimulator().MouseClick(wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(vt7q_test::PumpUntil([&] { return chooser.Closed() == 1 && !commands.empty(); }))
        << chooser.Opened() << " menus opened, " << chooser.Closed() << " closed";
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].first, ID_MENU_COPY);
    EXPECT_EQ(commands[0].second, 16) << "the clicked knob is current when the command arrives";
    ASSERT_EQ(all_selected_ctrl.GetCount(), 1u);
    // The right click made knob 16 current, but the selection is still the single entry 8 it had
    // before.
    EXPECT_EQ(all_selected_ctrl[0], 8) << "the selection stays";
    m_pVT7QMainFrame->Unbind(wxEVT_MENU, record, ID_MENU_COPY, ID_MENU_CLEAR);
}
