// The panel on GTK 3 at the fixed window size: every control shows whole, the five
// tab titles fit without scroll arrows, and the class cannot be created by name.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/gauge.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "gui_test_support.h"
#include "pm_stub.h"
#include "vt7q_config_ui.h"

namespace {

struct SizeRow {
    wxWindow* control;
    const char* name;
};

// Every control of the panel; each page adds its rows under its marker.
std::vector<SizeRow> PanelControls()
{
    return {
        // Preferences page.
        {pui->m_ComboMidiIn, "MIDI In list"},
        {pui->m_ComboMidiOut, "MIDI Out list"},
        {pui->m_ButtonGetIdentity, "Connect to VT7Q ..."},
        {pui->m_TextFwVersion, "firmware label"},
        {pui->m_TextHwVersion, "hardware label"},
        {pui->m_TextYear, "year label"},
        {pui->m_TextMonth, "month label"},
        {pui->m_TextSerial, "serial label"},
        {pui->m_CheckIgnoreMidi, "Ignore MIDI assignments"},
        {pui->m_CheckIgnoreLcd, "Ignore LCD strings"},
        {pui->m_CheckProgUndef, "Force programming undefined controls"},
        {pui->m_CheckSyncGroup, "Sync Vandoriel 7Q group"},
        {pui->m_SpinStartGroup, "From Goup spin"},
        {pui->m_SpinEndGroup, "To Goup spin"},
        {pui->m_CheckOffline, "Offline mode"},
        {pui->m_ChoiceFwOffline, "offline firmware choice"},
        {pui->m_ChoiceHwOffline, "offline hardware choice"},

        // Global parameters page.

        // Realtime parameters page.

        // Common and standard-mode assignment page.

        // User and Mackie/Logic assignment page.

        // Preset and template row.

        // Below the notebook.
        {pui->m_TextControl, "CONTROL number"},
        {pui->m_TextGroup, "GROUP number"},
        {pui->m_TextLibrary, "library path"},
        {pui->m_Gauge, "gauge"},
    };
}

// The eight buttons keep the sizes the layout gives them; their labels must fit.
std::vector<SizeRow> FixedSizeButtons()
{
    return {
        {pui->m_ButtonUploadCurrent, "Upload selected from 7Q"}, {pui->m_ButtonCheckAll, "Check all"},
        {pui->m_ButtonDownloadCurrent, "Download selected to 7Q"}, {pui->m_ButtonCancel, "Cancel"},
        {pui->m_ButtonUploadAll, "Upload All from 7Q"}, {pui->m_ButtonLoadAllFromLib, "Load All from library"},
        {pui->m_ButtonDownloadAll, "Download All to 7Q"}, {pui->m_ButtonSaveAllToLib, "Save All to library"},
    };
}

// The part of the main window's client area a control covers, in client coordinates.
wxRect InClientArea(wxWindow* control)
{
    wxRect r = control->GetScreenRect();
    r.SetPosition(m_pVT7QMainFrame->ScreenToClient(r.GetPosition()));
    return r;
}

class Sizes : public ::testing::Test {
protected:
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
        if (m_pVT7QMainFrame) vt7q_test::StopEditor();
        EXPECT_TRUE(vt7q_test::UnexpectedBoxes().empty()) << vt7q_test::UnexpectedBoxes().front();
        pm_stub::Reset();
    }
};

TEST_F(Sizes, EveryControlShowsWholeInTheWindow)
{
    const wxSize client = m_pVT7QMainFrame->GetClientSize();
    EXPECT_EQ(m_pVT7QMainFrame->GetSize().GetWidth(), 794) << "the window keeps its width";
    for (int page = 0; page < int(pui->m_Notebook->GetPageCount()); ++page) {
        pui->m_Notebook->SetSelection(page);  // every page laid out and shown once
        vt7q_test::Pump(20);
    }
    pui->m_Notebook->SetSelection(0);
    vt7q_test::Pump(20);
    for (const SizeRow& row : PanelControls()) {
        ASSERT_NE(row.control, nullptr) << row.name;
        const wxSize size = row.control->GetSize();
        const wxSize best = row.control->GetBestSize();
        EXPECT_GE(size.GetWidth(), best.GetWidth()) << row.name << ": narrower than GTK 3 draws it";
        EXPECT_GE(size.GetHeight(), best.GetHeight()) << row.name << ": lower than GTK 3 draws it";
        const wxRect where = InClientArea(row.control);
        EXPECT_LE(where.GetRight(), client.GetWidth() - 1) << row.name << ": cut at the window's edge";
        EXPECT_LE(where.GetBottom(), client.GetHeight() - 1) << row.name << ": below the window";
    }
    for (const SizeRow& row : FixedSizeButtons()) {
        wxClientDC dc(row.control);
        dc.SetFont(row.control->GetFont());
        const wxSize text = dc.GetTextExtent(row.control->GetLabel());
        EXPECT_EQ(row.control->GetLabel(), row.name);
        EXPECT_LT(text.GetWidth(), row.control->GetSize().GetWidth()) << row.name << ": label wider than the button";
        EXPECT_LE(text.GetHeight(), row.control->GetSize().GetHeight()) << row.name;
        EXPECT_LE(InClientArea(row.control).GetRight(), client.GetWidth() - 1) << row.name;
    }
}

TEST_F(Sizes, ThePagesTakeThePanelFont)
{
    const int panelPoints = vt7q_config_ui::PanelFont().GetPointSize();
    EXPECT_EQ(panelPoints, 8);
    std::vector<SizeRow> rows = PanelControls();
    for (const SizeRow& b : FixedSizeButtons()) rows.push_back(b);
    for (size_t page = 0; page < pui->m_Notebook->GetPageCount(); ++page)
        rows.push_back({pui->m_Notebook->GetPage(page), "a notebook page"});
    for (const SizeRow& row : rows) {
        if (row.control->GetFont().GetFaceName().IsSameAs("Fixedsys", false)) continue;  // fields of their own font
        EXPECT_EQ(row.control->GetFont().GetPointSize(), panelPoints) << row.name;
    }
}

TEST_F(Sizes, TheFiveTabTitlesFitWithoutScrollArrows)
{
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
    EXPECT_LT(firstStart, 30) << "no scroll arrow before the first tab";
    EXPECT_LT(lastEnd, visible) << "the last tab ends inside the window";
}

TEST(PanelClass, IsRegisteredButCannotBeCreatedByName)
{
    const wxClassInfo* info = wxClassInfo::FindClass("vt7q_config_ui");
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->GetBaseClassName1(), L"wxPanel");
    EXPECT_FALSE(info->IsDynamic());
    EXPECT_EQ(wxCreateDynamicObject("vt7q_config_ui"), nullptr);
}

}  // namespace
