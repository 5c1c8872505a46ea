// The user-curve editor inside the running editor: start-up, opening from the "Edit"
// buttons, Update, page changes, Generate, Check && Exit, the close box, the ownership
// of the plot's layers and the editor's state during a transfer.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/cshelp.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "cross_functions.h"
#include "gui_test_support.h"
#include "pm_stub.h"
#include "simdevice.h"
#include "user_curves_text.h"
#include "usercurvesedition.h"
#include "vt7q_config_ui.h"
#include "vt7q_ids.h"

using vt7q_test::betweenPolls;
using vt7q_test::PressButton;
using vt7q_test::Pump;

namespace {

// The editor's curve layer, counting how often it is deleted.
class CountingPlot : public MyPlot {
public:
    // The destructor counts each deletion in `*releases`, so that int must outlive the layer.
    CountingPlot(const uint8_t* curve, int* releases) : MyPlot(curve), m_releases(releases) {}
    ~CountingPlot() override { ++*m_releases; }

private:
    int* m_releases;
};

// 128 lines from a list of values, the rest repeating the last one.
wxString Text(std::vector<int> values)
{
    uint8_t curve[128];
    // `values` must not be empty; entries past its end repeat its last value, so Text({10, 20,
    // 30}) gives 10, 20, 30, 30, and so on.
    for (int i = 0; i < 128; ++i) curve[i] = static_cast<uint8_t>(values[std::min<size_t>(i, values.size() - 1)]);
    return UserCurveToText(curve);
}

// 128 lines of `value`, line `line` holding `what` instead.
wxString TextWithLine(int value, int line, const char* what)
{
    wxString text;
    for (int i = 0; i < 128; ++i) text << (i ? "\n" : "") << (i == line ? wxString(what) : wxString::Format("%d", value));
    return text;
}

void Fill(uint8_t* curve, int first, int step)
{
    // Masked to 7 bits, so the values wrap within 0 to 127: Fill(c, 120, -1) runs 120 down to 0 at
    // entry 120, then 127 at entry 121.
    for (int i = 0; i < 128; ++i) curve[i] = static_cast<uint8_t>((first + i * step) & 0x7F);
}

// Widened to int so failures print numbers rather than characters.
std::vector<int> Entries(const uint8_t* c) { return std::vector<int>(c, c + 128); }

class CurveEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        vt7q_test::CleanStart();
        // The device is plugged before the editor starts.
        ports = device.Plug();
        device.SetIdentity(1, 9, 2, 0, 11, 3, "12345");
        TransferPollPause = vt7q_test::PollPause;
        // Help texts are kept only where a help provider is installed.
        delete wxHelpProvider::Set(new wxSimpleHelpProvider);
        ASSERT_TRUE(vt7q_test::StartEditor());
        ASSERT_NE(pcurveDialog, nullptr);
        dlg = pcurveDialog;
    }
    void TearDown() override
    {
        // Cleared before the editor stops, so a hook capturing a finished test's locals is never
        // called again.
        betweenPolls = nullptr;
        vt7q_test::StopEditorAndCheckBoxes();
        pm_stub::Reset();
        delete wxHelpProvider::Set(nullptr);
    }
    // The user page's curve combo.
    wxComboBox* CurveCombo()
    {
        EXPECT_NE(pui->m_ComboCurvemodel, nullptr);
        return pui->m_ComboCurvemodel;
    }
    void Open(const wxString& curveModel)
    {
        // The handler is called directly rather than through a button press; with no combo, the
        // model text is not set.
        if (pui->m_ComboCurvemodel) pui->m_ComboCurvemodel->SetValue(curveModel);  // absent in one row
        wxCommandEvent e(wxEVT_BUTTON, ID_BUTTON_EDIT_CURVE);
        pui->OnButtonEditCurveClick(e);
        Pump(10);
    }
    // The page shown, switched as a click on its tab does (with the page-changed event).
    void ShowPage(int page)
    {
        // SetSelection, unlike ChangeSelection, sends the page-changed event, and the pump lets
        // its handler run.
        dlg->m_CurvesNotebook->SetSelection(page);
        Pump(5);
    }
    // What the plot shows: the curve of its one layer, read through GetY.
    std::vector<int> Plotted()
    {
        // Exactly one layer, the one MyCurve names, or the values read would not be what is on
        // screen.
        EXPECT_EQ(m_plot->CountLayers(), 1u);
        EXPECT_EQ(m_plot->GetLayer(0), MyCurve);
        std::vector<int> v;
        // Each entry is sampled at i + 0.5, inside its own step of the curve.
        for (int i = 0; i < 128; ++i) v.push_back(static_cast<int>(MyCurve->GetY(i + 0.5)));
        return v;
    }

    simdev::SimDevice device;
    simdev::Ports ports;
    UserCurvesedition* dlg = nullptr;
};

TEST_F(CurveEditor, StartUpBuildsItHiddenWithItsLayout)
{
    EXPECT_FALSE(dlg->IsShown());
    EXPECT_EQ(dlg->GetParent(), m_pVT7QMainFrame);
    EXPECT_EQ(dlg->GetId(), 10095);
    EXPECT_EQ(ID_USERCURVESEDITION, ID_DIALOG_USER_CURVES);
    EXPECT_EQ(dlg->GetTitle(), "User Curves edition");
    EXPECT_EQ(dlg->GetSize(), wxSize(450, 410));
    const wxRect frame = m_pVT7QMainFrame->GetRect(), box = dlg->GetRect();
    // Within one pixel, because halving odd sizes rounds.
    EXPECT_NEAR(box.x + box.width / 2, frame.x + frame.width / 2, 1) << "centred on the main window";
    EXPECT_NEAR(box.y + box.height / 2, frame.y + frame.height / 2, 1) << "centred on the main window";
    const long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxCLIP_CHILDREN;
    EXPECT_EQ(dlg->GetWindowStyleFlag() & style, style);
    EXPECT_TRUE(dlg->HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
    EXPECT_STREQ(dlg->GetClassInfo()->GetClassName(), L"UserCurvesedition");
    wxObject* byName = wxCreateDynamicObject("UserCurvesedition");
    EXPECT_NE(dynamic_cast<UserCurvesedition*>(byName), nullptr);
    delete byName;
    EXPECT_TRUE(UserCurvesedition::ShowToolTips());
    EXPECT_FALSE(dlg->GetBitmapResource("anything").IsOk());
    EXPECT_FALSE(dlg->GetIconResource("anything").IsOk());

    wxNotebook* nb = dlg->m_CurvesNotebook;
    EXPECT_EQ(nb->GetId(), 10096);
    EXPECT_EQ(nb->GetSize(), wxSize(200, 320));
    EXPECT_EQ(nb->GetBackgroundColour(), wxColour(227, 230, 230));
    ASSERT_EQ(nb->GetPageCount(), 2u);
    EXPECT_EQ(nb->GetPageText(0), "User curve 1");
    EXPECT_EQ(nb->GetPageText(1), "User curve 2");
    EXPECT_EQ(nb->GetPage(0), dlg->m_Curve1Page);
    EXPECT_EQ(nb->GetPage(1), dlg->m_Curve2Page);

    const wxString valuesTip = "Enter here all 128 values corresponding to all 128 control physical positions";
    const wxString updateTip = "Click this button to update the graph";
    const struct { wxWindow* w; int id; const char* label; wxSize size; wxString tip; } controls[] = {
        {dlg->m_Curve1Page, 10097, "", wxDefaultSize, "Select this tab to edit User curve 1"},
        {dlg->m_Curve1Text, 10099, "", wxSize(60, 265), valuesTip},
        {dlg->m_Update1Button, 10101, "Update", wxDefaultSize, updateTip},
        {dlg->m_Curve2Page, 10002, "", wxDefaultSize, "Select this tab to edit User curve 2"},
        {dlg->m_Curve2Text, 10003, "", wxSize(60, 265), valuesTip},
        {dlg->m_Update2Button, 10004, "Update", wxDefaultSize, updateTip},
        {dlg->m_ModelCombo, 10098, "", wxDefaultSize, "Select here the predefined curve model"},
        {dlg->m_GenerateButton, 10100, "Generate", wxSize(-1, 20), "Click to generate the selected curve model"},
        {dlg->m_CheckExitButton, 10000, "Check && Exit", wxSize(110, 20), "Click to check and exit user curve"},
    };
    for (const auto& c : controls) {
        ASSERT_NE(c.w, nullptr) << c.id;
        EXPECT_EQ(c.w->GetId(), c.id);
        if (*c.label) {
            EXPECT_EQ(c.w->GetLabel(), c.label) << c.id;
        }
        // A size of -1 or wxDefaultSize leaves that dimension unchecked.
        if (c.size.x > 0) {
            EXPECT_EQ(c.w->GetSize().x, c.size.x) << c.id;
        }
        if (c.size.y > 0) {
            EXPECT_EQ(c.w->GetSize().y, c.size.y) << c.id;
        }
        EXPECT_EQ(c.w->GetToolTipText(), c.tip) << c.id;
        // The help text matches the tooltip only because SetUp installs a help provider.
        EXPECT_EQ(c.w->GetHelpText(), c.tip) << c.id;
    }
    for (wxTextCtrl* t : {dlg->m_Curve1Text, dlg->m_Curve2Text}) {
        EXPECT_TRUE(t->IsMultiLine());
        EXPECT_TRUE(t->HasFlag(wxWANTS_CHARS));
        EXPECT_EQ(t->GetValue(), "");
    }
    EXPECT_TRUE(dlg->m_Curve1Page->HasFlag(wxCLIP_CHILDREN));
    EXPECT_FALSE(dlg->m_Curve2Page->HasFlag(wxCLIP_CHILDREN));

    const char* const models[] = {"Zeros", "Linear", "Inv Linear", "Log", "Inv Log", "Expo", "Inv Expo", "Random"};
    ASSERT_EQ(dlg->m_ModelCombo->GetCount(), 8u);
    for (unsigned i = 0; i < 8; ++i) EXPECT_EQ(dlg->m_ModelCombo->GetString(i), models[i]);
    EXPECT_EQ(dlg->m_ModelCombo->GetValue(), "Linear");
    EXPECT_EQ(dlg->m_ModelCombo->GetSelection(), 1);

    ASSERT_NE(m_plot, nullptr);
    EXPECT_EQ(m_plot->GetParent(), dlg);
    EXPECT_EQ(m_plot->GetPosition(), wxPoint(173, 43));
    EXPECT_EQ(m_plot->GetSize(), wxSize(256, 256));
    EXPECT_TRUE(m_plot->HasFlag(wxSUNKEN_BORDER));
    EXPECT_EQ(m_plot->GetScaleX(), 128);
    // Before the first opening, the plot has no layer and MyCurve is null.
    EXPECT_EQ(m_plot->CountLayers(), 0u);
    EXPECT_EQ(MyCurve, nullptr);

    // Laid out once shown.
    Open("User 1");
    EXPECT_EQ(nb->GetPosition(), wxPoint(10, 10)) << "border 5 of the row and 5 of the notebook";
    EXPECT_EQ(dlg->GetSize(), wxSize(450, 410));
    // The plot is placed at a fixed position, so the sizer layout on showing does not move it.
    EXPECT_EQ(m_plot->GetPosition(), wxPoint(173, 43)) << "outside the sizers";
}

TEST_F(CurveEditor, BothTabTitlesShowWhole)
{
    Open("User 1");
    Pump(50);
    wxNotebook* nb = dlg->m_CurvesNotebook;
    // Across the row of tabs: each tab once, in order, none cut by a scroll arrow.
    std::vector<int> order, start, end;
    // Scans one row of pixels across the tabs with HitTest, recording the first and last x of each
    // run of the same tab.
    for (int x = 0; x < nb->GetSize().GetWidth(); ++x) {
        const int tab = nb->HitTest(wxPoint(x, 10));
        if (tab == wxNOT_FOUND) continue;
        if (order.empty() || order.back() != tab) {
            order.push_back(tab);
            start.push_back(x);
            end.push_back(x);
        }
        end.back() = x;
    }
    ASSERT_EQ(order, (std::vector<int>{0, 1}));
    // A first tab starting this close to the left edge leaves no room for a scroll arrow.
    EXPECT_LT(start[0], 30) << "no scroll arrow before the first tab";
    for (int tab : {0, 1})
        EXPECT_GE(end[tab] - start[tab] + 1, nb->GetTextExtent(nb->GetPageText(tab)).x) << "tab " << tab;
    EXPECT_EQ(nb->GetFont().GetPointSize(), 7) << "the panel's tab font";
    EXPECT_EQ(nb->GetSize(), wxSize(200, 320));
    // As GTK draws them: the font the toolkit's style gives the controls on the pages.
    for (wxWindow* w : {static_cast<wxWindow*>(dlg->m_Curve1Text), static_cast<wxWindow*>(dlg->m_Update2Button)})
        EXPECT_EQ(w->GetFont().GetPointSize(), dlg->m_ModelCombo->GetFont().GetPointSize())
            << w->GetId() << ": the pages keep the dialog's font";
}

TEST_F(CurveEditor, OpeningPicksThePageFromTheCurveCombo)
{
    // Different fills make it clear which curve the plot shows.
    Fill(user_curve_1, 3, 1);
    Fill(user_curve_2, 120, -1);
    const struct { const char* combo; int page; const char* quirk; } cases[] = {
        {"User 1", 0, "the one text that picks page 0"},
        {"User 2", 1, "user curve 2"},
        {"Linear", 1, "any other text: page 1 (the global page's Edit with a fixed model)"},
        {nullptr, 1, "no curve combo: not \"User 1\""},
    };
    for (const auto& c : cases) {
        dlg->Hide();
        // Starts on the other page so the selection checked below must have been set by the
        // opening.
        dlg->m_CurvesNotebook->ChangeSelection(1 - c.page);
        need_to_save_lib = false;
        wxComboBox* combo = CurveCombo();
        // The combo is removed only for this opening and restored right after, so the fixture's
        // CurveCombo() finds it again.
        if (!c.combo) pui->m_ComboCurvemodel = nullptr;
        Open(c.combo ? c.combo : "");
        pui->m_ComboCurvemodel = combo;
        EXPECT_TRUE(dlg->IsShown()) << c.quirk;
        EXPECT_FALSE(dlg->IsModal()) << c.quirk;
        EXPECT_EQ(dlg->m_CurvesNotebook->GetSelection(), c.page) << c.quirk;
        EXPECT_EQ(dlg->m_Curve1Text->GetValue(), UserCurveToText(user_curve_1)) << c.quirk;
        EXPECT_EQ(dlg->m_Curve2Text->GetValue(), UserCurveToText(user_curve_2)) << c.quirk;
        EXPECT_EQ(Plotted(), Entries(c.page == 0 ? user_curve_1 : user_curve_2)) << c.quirk;
        // Reset before each opening, so only the opening itself can set it.
        EXPECT_TRUE(need_to_save_lib) << "the check before the plot marks the library: " << c.quirk;
    }
}

// Both "Edit" buttons, pressed on their pages, read the user page's curve combo.
TEST_F(CurveEditor, BothEditButtonsOpenTheEditorFromTheCurveCombo)
{
    Fill(user_curve_1, 9, 1);
    Fill(user_curve_2, 100, -1);
    const struct {
        const char* quirk;
        int panelPage, button;
        int model;           // the current record's curve model, shown by the refresh
        const char* typed;   // then typed over the combo's text, when not null
        int page;
    } cases[] = {
        {"page 4, User 1", 4, ID_BUTTON_EDIT_CURVE, CURVE_USER_1, nullptr, 0},
        {"page 4, User 2", 4, ID_BUTTON_EDIT_CURVE, CURVE_USER_2, nullptr, 1},
        {"page 1 with the combo at User 1", 1, ID_BUTTON_EDIT_CURVES_MODELS, CURVE_USER_1, nullptr, 0},
        {"page 1 with a fixed model: page 1", 1, ID_BUTTON_EDIT_CURVES_MODELS, 0, nullptr, 1},
        {"page 1 with a text no item has", 1, ID_BUTTON_EDIT_CURVES_MODELS, CURVE_USER_1, "User 12", 1},
        {"page 4 with the text in lower case", 4, ID_BUTTON_EDIT_CURVE, CURVE_USER_2, "user 1", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quirk);
        dlg->Hide();
        dlg->m_CurvesNotebook->ChangeSelection(1 - c.page);
        CurrentGroup = 0;
        ControlIndex = 8;
        all_selected_ctrl.Clear();
        all_selected_ctrl.Add(8);
        // The model is stored in group 0, control 8, and the refresh shows it in the combo; any
        // typed text then overrides the combo without an event.
        GetParamsPtr(0, 8)->set_curve_model(uint8_t(c.model));
        pui->UpdateWholeParamWindows();
        if (c.typed) CurveCombo()->ChangeValue(c.typed);
        pui->m_Notebook->SetSelection(size_t(c.panelPage));
        Pump(10);
        wxWindow* button = pui->FindWindow(c.button);
        ASSERT_NE(button, nullptr);
        if (c.button == ID_BUTTON_EDIT_CURVE) {
            EXPECT_TRUE(button->IsEnabled()) << "a user curve enables it";
        }
        PressButton(button);
        Pump(10);
        EXPECT_TRUE(dlg->IsShown());
        EXPECT_FALSE(dlg->IsModal());
        EXPECT_EQ(dlg->m_CurvesNotebook->GetSelection(), c.page);
        EXPECT_EQ(Plotted(), Entries(c.page == 0 ? user_curve_1 : user_curve_2));
        // Only the stored model counts; typed text is never written back.
        EXPECT_EQ(GetParamsPtr(0, 8)->curve_model(), c.model) << "the combo's text stores nothing";
    }
}

TEST_F(CurveEditor, OpeningAfterTheCurvesWereReplacedShowsTheNewValues)
{
    Fill(user_curve_1, 0, 1);
    Fill(user_curve_2, 0, 2);
    Open("User 2");
    // Close only hides the editor, so it keeps its text controls for the next opening.
    dlg->Close();
    Pump(10);
    ASSERT_FALSE(dlg->IsShown());
    // A library load or an upload replaces both curves behind the hidden editor,
    // whose page 0 text still shows the old curve 1.
    Fill(user_curve_1, 50, 3);
    Fill(user_curve_2, 7, 5);
    const std::vector<int> loaded1 = Entries(user_curve_1), loaded2 = Entries(user_curve_2);
    Open("User 1");
    EXPECT_EQ(Entries(user_curve_1), loaded1) << "the old text was parsed over the loaded curve";
    EXPECT_EQ(Entries(user_curve_2), loaded2);
    EXPECT_EQ(dlg->m_Curve1Text->GetValue(), UserCurveToText(user_curve_1));
    EXPECT_EQ(Plotted(), loaded1);
}

// What a window shows on the screen: its client area read back after a paint.
wxImage OnScreen(wxWindow* w)
{
    // Repainted and pumped first, so the blit reads what was just drawn.
    w->Refresh();
    w->Update();
    Pump(50);
    const wxSize size = w->GetClientSize();
    // The memory DC is closed at the end of its block, before the bitmap is converted.
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxMemoryDC copy(bitmap);
        wxClientDC screen(w);
        copy.Blit(0, 0, size.x, size.y, &screen, 0, 0);
    }
    return bitmap.ConvertToImage();
}

// A saw of 16 teeth rising from 8 to 120, each falling near the whole height to the next.
// It stays below the top rows, whose corners the theme's sunken frame paints over.
TEST_F(CurveEditor, ThePlotOnScreenFollowsTheCurveOverTheWholeWindow)
{
    // (i % 8) * 16 + 8 gives 8, 24, ..., 120, repeating every 8 entries.
    for (int i = 0; i < 128; ++i) user_curve_1[i] = static_cast<uint8_t>((i % 8) * 16 + 8);
    ASSERT_EQ(user_curve_1[127], 120);
    Open("User 1");
    const wxImage img = OnScreen(m_plot);
    const int w = img.GetWidth(), h = img.GetHeight();
    ASSERT_EQ(wxSize(w, h), m_plot->GetClientSize());
    ASSERT_GT(w, 128);
    // Fitted to the data: the columns share entries 0 to 127 out evenly, the rows run
    // from 128 at the top to 0 at the bottom.
    const auto rowOf = [&](int value) { return ((128 - value) * (h - 1) * 2 + 128) / 256; };
    const auto isPen = [&](int x, int y) {
        return img.GetRed(x, y) == 0 && img.GetGreen(x, y) == 0 && img.GetBlue(x, y) == 255;
    };
    int previous = -1;
    for (int x = 0; x < w; ++x) {
        // Integer division shares the columns evenly: with w = 256, each entry gets two columns.
        const int entry = x * 128 / w;
        const int row = rowOf(user_curve_1[entry]);
        // The first column has no previous row, so its span is its own row alone.
        const int low = previous < 0 ? row : std::min(previous, row);
        const int high = previous < 0 ? row : std::max(previous, row);
        std::string pen;
        for (int y = 0; y < h; ++y) pen += isPen(x, y) ? '#' : '.';
        const std::string where = "column " + std::to_string(x) + " (entry " + std::to_string(entry) + ", row " +
                                  std::to_string(row) + ", joined from " + std::to_string(previous) + "): " + pen;
        // The pen's blue exactly, one pixel wide: the column's own row, every row joining it
        // to the previous column's, and nothing else.
        ASSERT_TRUE(isPen(x, row)) << where;
        for (int y = low + 1; y < high; ++y) ASSERT_TRUE(isPen(x, y)) << "not joined at row " << y << ", " << where;
        for (int y = 0; y < h; ++y) {
            if (y < low || y > high) {
                ASSERT_FALSE(isPen(x, y)) << "pen at row " << y << ", " << where;
            }
        }
        previous = row;
    }
    // Holds whenever w is above 128, so the scan reaches the last entry.
    EXPECT_EQ((w - 1) * 128 / w, 127) << "the last column shows the last entry";
}

TEST_F(CurveEditor, EitherUpdatePlotsTheShownPage)
{
    Open("User 1");
    const struct { int page; int button; const char* quirk; } cases[] = {
        {0, 1, "page 0 with its own button"},
        {1, 1, "page 1 with page 0's button"},
        {0, 2, "page 0 with page 1's button"},
        {1, 2, "page 1 with its own button"},
    };
    for (const auto& c : cases) {
        // Refilled for each case so an untouched curve keeps a known first entry.
        Fill(user_curve_1, 1, 0);
        Fill(user_curve_2, 2, 0);
        dlg->m_CurvesNotebook->ChangeSelection(c.page);
        dlg->m_Curve1Text->ChangeValue(Text({10, 20, 30}));
        dlg->m_Curve2Text->ChangeValue(Text({40, 50}));
        // The page shown decides which text is read, whichever Update button is pressed.
        PressButton(c.button == 1 ? dlg->m_Update1Button : dlg->m_Update2Button);
        const std::vector<int> typed = c.page == 0 ? Entries(user_curve_1) : Entries(user_curve_2);
        EXPECT_EQ(std::vector<int>(typed.begin(), typed.begin() + 4),
                  (c.page == 0 ? std::vector<int>{10, 20, 30, 30} : std::vector<int>{40, 50, 50, 50}))
            << c.quirk;
        EXPECT_EQ(c.page == 0 ? user_curve_2[0] : user_curve_1[0], c.page == 0 ? 2 : 1)
            << "the other text is not read: " << c.quirk;
        EXPECT_EQ(Plotted(), typed) << c.quirk;
    }

    // A faulty text: the message, the lines before it stored, the plot keeps its curve.
    dlg->m_CurvesNotebook->ChangeSelection(0);
    Fill(user_curve_1, 9, 0);
    MyPlot* before = MyCurve;
    const std::vector<int> shown = Plotted();
    // A trailing newline makes 129 lines; a wrong count stores nothing and keeps the layer.
    dlg->m_Curve1Text->ChangeValue(Text({5, 6, 7}) + "\n");
    wxTEST_DIALOG(PressButton(dlg->m_Update1Button),
                  ExpectBox("Curve error", "Uncorrect number of values\n(128 values required, found 129)"));
    EXPECT_EQ(MyCurve, before);
    EXPECT_EQ(Plotted(), shown);
    EXPECT_EQ(user_curve_1[0], 9);
}

TEST_F(CurveEditor, PageChangeChecksOnlyAPlausiblePage)
{
    Fill(user_curve_1, 0, 1);
    Fill(user_curve_2, 0, 0);
    Open("User 1");
    // Text({77}) without its last line, 127 lines.
    const wxString lines127 = Text({77}).BeforeLast('\n');
    const struct {
        int selection;
        wxString text2;
        int storedAt, stored;  // user_curve_2[storedAt] = stored before the change
        int entry0;            // user_curve_2[0] afterwards
        bool plotted, skipped;
        const char* message;
        const char* quirk;
    } cases[] = {
        {1, Text({77}), 9, 0, 77, true, true, nullptr, "page 1, 128 lines, curve in range: checked and plotted"},
        {1, Text({77}) + "\n", 9, 0, 0, false, false, nullptr, "129 lines: ignored, no message"},
        {1, lines127, 9, 0, 0, false, false, nullptr, "127 lines: ignored, no message"},
        {1, Text({77}), 9, 200, 0, false, false, nullptr, "a stored entry above 127: ignored"},
        {1, Text({77}), 127, 127, 77, true, true, nullptr, "127 stored in the last entry: plotted"},
        {1, Text({77}), 127, 128, 0, false, false, nullptr, "128 stored in the last entry: ignored"},
        {1, Text({77}), 0, 128, 128, false, false, nullptr, "128 stored in the first entry: ignored"},
        {1, TextWithLine(7, 127, "1x"), 9, 0, 7, false, true, "Uncorrect value found at line 127",
         "128 lines with a letter: the check runs, complains, stores the lines before"},
        {1, TextWithLine(7, 5, "128"), 9, 0, 7, false, true,
         "Uncorrect value found at line 5\nAll values must be between 0 and 127",
         "a line of 128: the check runs and refuses it"},
        {1, TextWithLine(7, 5, "127"), 9, 0, 7, true, true, nullptr, "a line of 127: checked and plotted"},
        {2, Text({77}), 9, 0, 0, false, false, nullptr, "no such page"},
        {-1, Text({77}), 9, 0, 0, false, false, nullptr, "no page"},
    };
    for (const auto& c : cases) {
        // Curve 1 plotted from page 0, then the page shown switched without an event.
        dlg->m_CurvesNotebook->ChangeSelection(0);
        // Puts curve 1 on the plot first, so a handler that plots nothing leaves it unchanged.
        dlg->DisplayCurves();
        PressButton(dlg->m_Update1Button);
        Fill(user_curve_2, 0, 0);
        // A single stored value puts one out-of-range entry into curve 2 at index 0, 9 or 127.
        user_curve_2[c.storedAt] = static_cast<uint8_t>(c.stored);
        if (c.selection == 1) dlg->m_CurvesNotebook->ChangeSelection(1);
        const std::vector<int> before = Plotted();
        dlg->m_Curve2Text->ChangeValue(c.text2);
        // Only a selection of 1 with 128 lines and every tested stored entry at most 127 lets the
        // check run; then the event is skipped.
        wxBookCtrlEvent e(wxEVT_NOTEBOOK_PAGE_CHANGED, dlg->m_CurvesNotebook->GetId(), c.selection, 0);
        e.SetEventObject(dlg->m_CurvesNotebook);
        if (c.message) {
            wxTEST_DIALOG(dlg->OnNotebookPagePageChanged(e), ExpectBox("Curve error", c.message));
        } else {
            dlg->OnNotebookPagePageChanged(e);
        }
        EXPECT_EQ(e.GetSkipped(), c.skipped) << c.quirk;
        EXPECT_EQ(user_curve_2[0], c.entry0) << c.quirk;
        EXPECT_EQ(Plotted(), c.plotted ? Entries(user_curve_2) : before) << c.quirk;
    }

    // A click on the tab goes the same way.
    dlg->m_CurvesNotebook->ChangeSelection(1);
    dlg->m_Curve1Text->ChangeValue(Text({33}));
    // Shows that a real tab change to page 0 runs the same check for curve 1.
    ShowPage(0);
    EXPECT_EQ(user_curve_1[0], 33);
    EXPECT_EQ(Plotted(), Entries(user_curve_1));
}

TEST_F(CurveEditor, GenerateFillsTheShownCurveAndRewritesBothTexts)
{
    // An empty `first` means the curve keeps its fill, 5 or 6.
    const struct { const char* combo; int page; const char* model; std::vector<int> first; const char* quirk; } cases[] = {
        {"User 2", 1, "Log", {0, 9, 18, 28, 36}, "page 1: curve 2; the text of page 0 loses its edits"},
        {"User 2", 1, "Sine", {}, "unknown model: curve kept, library still marked, texts rewritten"},
        {"User 1", 0, "Inv Linear", {127, 126, 125, 124, 123}, "page 0: curve 1"},
    };
    for (const auto& c : cases) {
        Fill(user_curve_1, 5, 0);
        Fill(user_curve_2, 6, 0);
        Open(c.combo);
        dlg->m_Curve1Text->ChangeValue(Text({99}));
        dlg->m_Curve2Text->ChangeValue(Text({98}));
        dlg->m_ModelCombo->SetValue(c.model);
        need_to_save_lib = false;
        PressButton(dlg->m_GenerateButton);
        uint8_t* target = c.page == 0 ? user_curve_1 : user_curve_2;
        uint8_t* other = c.page == 0 ? user_curve_2 : user_curve_1;
        const std::vector<int> first(target, target + 5);
        // Generate writes only the curve of the page shown, then rewrites both texts from the
        // stored curves, dropping typed edits.
        EXPECT_EQ(first, c.first.empty() ? std::vector<int>(5, c.page == 0 ? 5 : 6) : c.first) << c.quirk;
        EXPECT_EQ(other[0], c.page == 0 ? 6 : 5) << "the other curve is not read from its text: " << c.quirk;
        EXPECT_EQ(dlg->m_Curve1Text->GetValue(), UserCurveToText(user_curve_1)) << c.quirk;
        EXPECT_EQ(dlg->m_Curve2Text->GetValue(), UserCurveToText(user_curve_2)) << c.quirk;
        EXPECT_TRUE(need_to_save_lib) << c.quirk;
        EXPECT_EQ(Plotted(), Entries(target)) << c.quirk;
        dlg->Hide();
    }
}

TEST_F(CurveEditor, CheckAndExitStoresBothTextsOrStopsAtTheFirstFault)
{
    const struct {
        wxString text1, text2;
        const char* message;  // null: no message
        bool shown;
        int curve1, curve2;  // entry 0 afterwards
        int curve2at3;       // entry 3 afterwards
        bool marked;
        const char* quirk;
    } cases[] = {
        {Text({11}), Text({22}), nullptr, false, 11, 22, 22, true, "both valid: stored, hidden"},
        {Text({11}), TextWithLine(22, 3, "12 "), "Uncorrect value found at line 3", true, 11, 22, 2, true,
         "page 1 faulty at line 3: curve 1 and lines 0-2 of curve 2 stored"},
        {Text({11}) + "\n", Text({22}), "Uncorrect number of values\n(128 values required, found 129)", true, 1, 2, 2,
         false, "page 0 faulty: page 1 not examined"},
    };
    for (const auto& c : cases) {
        Fill(user_curve_1, 1, 0);
        Fill(user_curve_2, 2, 0);
        Open("User 1");
        ASSERT_EQ(m_plot->CountLayers(), 1u);
        dlg->m_Curve1Text->ChangeValue(c.text1);
        dlg->m_Curve2Text->ChangeValue(c.text2);
        need_to_save_lib = false;
        if (c.message) {
            wxTEST_DIALOG(PressButton(dlg->m_CheckExitButton), ExpectBox("Curve error", c.message));
        } else {
            PressButton(dlg->m_CheckExitButton);
        }
        Pump(10);
        EXPECT_EQ(dlg->IsShown(), c.shown) << c.quirk;
        EXPECT_EQ(user_curve_1[0], c.curve1) << c.quirk;
        EXPECT_EQ(user_curve_2[0], c.curve2) << c.quirk;
        EXPECT_EQ(user_curve_2[3], c.curve2at3) << c.quirk;
        EXPECT_EQ(need_to_save_lib, c.marked) << c.quirk;
        // Check && Exit removes the layer whether or not a fault stopped it.
        EXPECT_EQ(m_plot->CountLayers(), 0u) << "the plot is blank after Check && Exit: " << c.quirk;
        if (c.shown) {
            // Until the next Update.
            dlg->m_Curve1Text->ChangeValue(Text({44}));
            // After a fault the dialog stays open, and the next Update plots again.
            PressButton(dlg->m_Update1Button);
            EXPECT_EQ(Plotted(), Entries(user_curve_1)) << c.quirk;
            dlg->Hide();
        }
    }
}

TEST_F(CurveEditor, TheCloseBoxHidesWithoutACheckAndTheNextOpeningWorks)
{
    Fill(user_curve_1, 4, 0);
    Open("User 1");
    dlg->m_Curve1Text->ChangeValue("not a curve");
    dlg->Close();  // what the close box does
    Pump(10);
    EXPECT_FALSE(dlg->IsShown());
    EXPECT_EQ(user_curve_1[0], 4);
    Open("User 1");
    EXPECT_TRUE(dlg->IsShown());
    EXPECT_EQ(dlg->m_Curve1Text->GetValue(), UserCurveToText(user_curve_1));
    EXPECT_EQ(Plotted(), Entries(user_curve_1));
}

TEST_F(CurveEditor, TheButtonsPassTheirEventsOn)
{
    Open("User 1");
    // Member-function pointers let each handler be called directly with its own event.
    const struct { void (UserCurvesedition::*handler)(wxCommandEvent&); const char* name; } cases[] = {
        {&UserCurvesedition::OnButtonUpdateGraphClick, "Update of page 0"},
        {&UserCurvesedition::OnButtonUpdateGraph2Click, "Update of page 1"},
        {&UserCurvesedition::OnButtonGenerateClick, "Generate"},
        {&UserCurvesedition::OnButtonSaveClick, "Check && Exit"},
    };
    for (const auto& c : cases) {
        wxCommandEvent e(wxEVT_BUTTON);
        (dlg->*c.handler)(e);
        // Each handler skips its event, so it is passed on to further handlers.
        EXPECT_TRUE(e.GetSkipped()) << c.name;
    }
    EXPECT_FALSE(dlg->IsShown()) << "Check && Exit with valid texts";
}

TEST_F(CurveEditor, EachCurveLayerIsReleasedOnce)
{
    const struct { const char* step; std::function<void()> run; } steps[] = {
        {"Update", [&] { PressButton(dlg->m_Update1Button); }},
        {"page change", [&] { ShowPage(1); }},
        {"Generate", [&] { PressButton(dlg->m_GenerateButton); }},
        {"opening again", [&] { Open("User 2"); }},
        {"Check && Exit", [&] { PressButton(dlg->m_CheckExitButton); }},
    };
    for (const auto& s : steps) {
        Open("User 1");
        int releases = 0;
        // Deletes the layer the opening made and puts a counting one in its place.
        m_plot->DelLayer(MyCurve, true);
        MyCurve = new CountingPlot(user_curve_1, &releases);
        m_plot->AddLayer(MyCurve);
        s.run();
        Pump(5);
        // Each step must delete the counting layer exactly once, whether by replacing it or by
        // clearing the plot.
        EXPECT_EQ(releases, 1) << s.step;
        EXPECT_LE(m_plot->CountLayers(), 1u) << s.step;
        // After Check && Exit MyCurve still names the deleted layer: the next plot must not release it again.
        Open("User 1");
        PressButton(dlg->m_Update1Button);
        EXPECT_EQ(releases, 1) << s.step << ", then two plots";
        EXPECT_EQ(m_plot->CountLayers(), 1u) << s.step;
    }

    // Stopping the editor deletes the last layer and nulls both the dialog and plot pointers.
    int releases = 0;
    m_plot->DelLayer(MyCurve, true);
    MyCurve = new CountingPlot(user_curve_1, &releases);
    m_plot->AddLayer(MyCurve);
    vt7q_test::StopEditor();
    EXPECT_EQ(releases, 1) << "program end";
    EXPECT_EQ(pcurveDialog, nullptr);
    EXPECT_EQ(m_plot, nullptr);
}

TEST_F(CurveEditor, ATransferDisablesTheEditorUntilItEnds)
{
    Open("User 1");
    ASSERT_TRUE(dlg->IsEnabled());
    std::vector<bool> seen;
    // Called between device polls during the transfer, recording whether the dialog or Generate
    // could be used.
    betweenPolls = [&] { seen.push_back(dlg->IsEnabled() || dlg->m_GenerateButton->IsEnabled()); };
    wxWindow* connect = pui->FindWindow(ID_BUTTON_GET_IDENTITY);
    ASSERT_NE(connect, nullptr);
    PressButton(connect);
    ASSERT_TRUE(vt7q_connected);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 0) << "Generate or Check && Exit usable mid-transfer";
    EXPECT_TRUE(dlg->IsEnabled()) << "idle again";
    EXPECT_TRUE(dlg->m_CheckExitButton->IsEnabled());
}

TEST_F(CurveEditor, TheTextControlCountsLinesAsTheCheckDoes)
{
    // With no trailing newline the text is 128 lines, a trailing newline makes 129, and an empty
    // text counts as 1; the control and UserCurveTextLineCount must agree on all three.
    const wxString text = Text({1, 2, 3});
    const struct { wxString value; int lines; const char* quirk; } cases[] = {
        {text, 128, "the text form"},
        {text + "\n", 129, "a newline after the 128th value"},
        {"", 1, "empty"},
    };
    for (const auto& c : cases) {
        dlg->m_Curve1Text->ChangeValue(c.value);
        EXPECT_EQ(dlg->m_Curve1Text->GetNumberOfLines(), c.lines) << c.quirk;
        EXPECT_EQ(UserCurveTextLineCount(dlg->m_Curve1Text->GetValue()), c.lines) << c.quirk;
    }
}

}  // namespace
