// The application shell built for real: start-up, menus, tool bar, group selector,
// library commands, title, settings and shutdown. No MIDI device is present.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textfile.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "VT7QView.h"
#include "cross_functions.h"
#include "gui_test_support.h"
#include "library_test_support.h"
#include "pm_stub.h"
#include "vt7q_config_ui.h"
#include "vt7q_file_dialogs.h"
#include "vt7q_ids.h"

using vt7q_test::SendMenu;

namespace {

using vt7q_test::SettingsFile;

// Replaces the whole settings file in the temporary home with `text`, creating it if needed. It
// has to run before Start, because the editor reads its settings only during start-up.
void WriteSettings(const wxString& text)
{
    wxFile f(SettingsFile(), wxFile::write);
    f.Write(text);
}

// Fixture for building the real editor with no MIDI device. SetUp clears leftovers from the
// previous test. Each test calls Start itself, so it can write settings or set hooks first.
class Spine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Removes the settings file, empties the list of refused boxes and resets the MIDI stub,
        // so every test starts from defaults.
        vt7q_test::CleanStart();
    }
    void Start()
    {
        // Start-up must show exactly the two "MIDI error" boxes for the missing in and out
        // devices. Any other box fails the test.
        ASSERT_TRUE(vt7q_test::StartEditorWithoutDevices());
        ASSERT_NE(m_pVT7QMainFrame, nullptr);
    }
    void TearDown() override
    {
        // The asker is cleared before the editor closes. Several askers capture locals of the test
        // by reference (`asked`, `path`), and those are gone once the test body returns.
        SetFilePathAsker(nullptr);
        vt7q_test::StopEditorAndCheckBoxes();
        // These globals outlive the frame. StartupStateAndGeometry expects need_to_save_lib false
        // and the cancel test expects FilePath empty, so they are reset here.
        FilePath.clear();
        need_to_save_lib = false;
    }
};

// Expected label, help string and enabled state of one menu item, found by its id.
struct ItemState {
    int id;
    const char* label;
    const char* help;
    bool enabled;
};

// Offline mode came on by itself (no device), so the gating has enabled the library
// and control commands; transfers, library buttons and paste stay off.
const ItemState kMenusAfterStartup[] = {
    {ID_MENU_NEW, "&New ...", "New ...", true},
    {ID_MENU_OPEN, "&Open ...", "Open ...", true},
    {ID_MENU_SAVE, "&Save", "Save", false},
    {ID_MENU_SAVEAS, "&Save as ...", "Save as ...", false},
    {ID_MENU_LOADDEFAULT, "&Load default", "Load default", true},
    {ID_MENU_IMPORT, "&Import Vandoriel Pro lib ...", "Import Vandoriel Pro lib ...", true},
    {ID_MENU_EXPORTTOTEXTFILE, "&Export to text file", "Export to text file", false},
    {ID_MENU_QUIT, "E&xit", "Exit", true},
    {ID_MENU_COPY, "&Copy", "Copy", true},
    {ID_MENU_PASTE, "&Paste", "Paste", false},
    {ID_MENU_CLEAR, "&Clear", "Clear", true},
    {ID_MENU_UPLOADCURRENTFROM7Q, "&Upload Current control from VT7Q", "Upload Current control from VT7Q", false},
    {ID_MENU_UPLOADALLFROM7Q, "&Upload All controls from VT7Q", "Upload All controls from VT7Q", false},
    {ID_MENU_DOWNLOADCURRENTTO7Q, "&Download Current control to VT7Q", "Download Current control to VT7Q", false},
    {ID_MENU_DOWNLOADALLTO7Q, "&Download All controls to VT7Q", "Download All controls to VT7Q", false},
    {ID_MENU_UPLOADALLFROMLIBRARY, "&Load All from library", "Load All from library", false},
    {ID_MENU_DOWNLOADALLTOLIBRARY, "&Save All to library", "Save All to library", false},
    {ID_MENU_CHECKCURRENT, "&Check Current", "Check Current", true},
    {ID_MENU_CHECKALL, "&Check All", "Check All", true},
    {ID_MENU_COPYGROUP, "&Copy", "Copy", true},
    {ID_MENU_PASTEGROUP, "&Paste", "Paste", false},
    {ID_MENU_CLEARGROUP, "&Clear", "Clear", true},
    {ID_MENU_HELP, "&Help", "Help", true},
    {ID_MENU_ABOUT, "&About", "About", true},
};

// With no device, offline mode comes on by itself, and the expectations in kMenusAfterStartup
// follow from that.
TEST_F(Spine, MenusAfterStartup)
{
    Start();
    ASSERT_EQ(m_pMenu->GetMenuCount(), 4u);
    EXPECT_EQ(m_pMenu->GetMenuLabel(0), "&Library file");
    EXPECT_EQ(m_pMenu->GetMenuLabel(1), "&Control");
    EXPECT_EQ(m_pMenu->GetMenuLabel(2), "&Group");
    EXPECT_EQ(m_pMenu->GetMenuLabel(3), "&Help");
    EXPECT_EQ(pFileMenu, m_pMenu->GetMenu(0));
    EXPECT_EQ(pParamMenu, m_pMenu->GetMenu(1));
    EXPECT_EQ(pGroupMenu, m_pMenu->GetMenu(2));
    // wxMenu item counts include separators. They can therefore exceed the table rows for a menu:
    // eight File rows against a count of 10.
    EXPECT_EQ(pFileMenu->GetMenuItemCount(), 10u);
    EXPECT_EQ(pParamMenu->GetMenuItemCount(), 14u);
    EXPECT_EQ(pGroupMenu->GetMenuItemCount(), 3u);
    EXPECT_EQ(m_pMenu->GetMenu(3)->GetMenuItemCount(), 3u);
    for (const ItemState& item : kMenusAfterStartup) {
        // FindItem searches every menu by id. Copy, Paste and Clear each appear twice, but their
        // Control and Group ids differ, so each lookup is unambiguous.
        wxMenuItem* mi = m_pMenu->FindItem(item.id);
        ASSERT_NE(mi, nullptr) << item.id;
        EXPECT_EQ(mi->GetItemLabel(), item.label) << item.id;
        EXPECT_EQ(mi->GetHelp(), item.help) << item.id;
        EXPECT_EQ(mi->IsEnabled(), item.enabled) << item.label << " (" << item.id << ")";
        EXPECT_FALSE(mi->IsCheckable());
    }
}

TEST_F(Spine, ToolBarAndGroupSelector)
{
    Start();
    ASSERT_NE(toolBar, nullptr);
    EXPECT_EQ(toolBar->GetId(), ID_TOOLBAR);
    // The bar as a whole is disabled. The per-tool checks below read each tool's own flag, which
    // is why most of them still report enabled.
    EXPECT_FALSE(toolBar->IsEnabled()) << "disabled at the end of start-up";
    // Tools are gated apart from the menu items. Save and Export are enabled here, although their
    // menu entries are off after start-up.
    const struct { int id; const char* label; const char* help; bool enabled; } tools[] = {
        {ID_MENU_NEW, "New ...", "New library ...", true},
        {ID_MENU_OPEN, "Open ...", "Open library ...", true},
        {ID_MENU_SAVE, "Save ...", "Save library ...", true},
        {ID_MENU_IMPORT, "Import Vandoriel Pro lib ...", "Import Vandoriel Pro library ...", true},
        {ID_MENU_EXPORTTOTEXTFILE, "Export to text file", "Export all assignments to text file", true},
        {ID_MENU_HELP, "Help", "Help", true},
        {ID_MENU_COPY, "Copy", "Copy current control", true},
        {ID_MENU_PASTE, "Paste", "Paste current control", false},
        {ID_MENU_CLEAR, "Clear", "Clear current control", true},
        {ID_MENU_COPYGROUP, "Copy", "Copy current group", true},
        {ID_MENU_PASTEGROUP, "Paste", "Paste current group", false},
        {ID_MENU_CLEARGROUP, "Clear", "Clear current group", true},
    };
    // Starting at -1 lets the first tool sit at position 0. Each later tool must be strictly
    // further right, so the table order is the left-to-right order.
    int previous = -1;
    for (const auto& t : tools) {
        const wxToolBarToolBase* tool = toolBar->FindById(t.id);
        ASSERT_NE(tool, nullptr) << t.label;
        const int pos = toolBar->GetToolPos(t.id);
        EXPECT_GT(pos, previous) << t.label << " keeps its place from left to right";
        previous = pos;
        EXPECT_EQ(tool->GetLabel(), t.label);
        EXPECT_EQ(tool->GetShortHelp(), t.help);
        EXPECT_EQ(toolBar->GetToolEnabled(t.id), t.enabled) << t.label;
    }
    // The count covers tools, separators and the two controls, so it is larger than the twelve
    // rows above.
    EXPECT_EQ(toolBar->GetToolsCount(), 24u) << "tools, separators and the two controls";
    ASSERT_NE(m_pGroupCombo, nullptr);
    EXPECT_EQ(m_pGroupCombo->GetId(), ID_COMBOBOX_GROUP);
    // Entries are the texts "0" to "20", each with client data equal to its index, stored as an
    // integer inside the pointer.
    ASSERT_EQ(m_pGroupCombo->GetCount(), 21u);
    for (unsigned g = 0; g < 21; ++g) {
        EXPECT_EQ(m_pGroupCombo->GetString(g), wxString::Format("%u", g));
        EXPECT_EQ(reinterpret_cast<intptr_t>(m_pGroupCombo->GetClientData(g)), intptr_t(g));
    }
    EXPECT_EQ(m_pGroupCombo->GetSelection(), 0);
}

TEST_F(Spine, StartupStateAndGeometry)
{
    Start();
    EXPECT_EQ(m_pVT7QMainFrame->GetTitle(), "QuennelForge VT7Q Configuration software");
    // The frame has a fixed size (no resize border, no maximise box). It may be taller than 720
    // when the panel needs more room.
    EXPECT_GE(m_pVT7QMainFrame->GetSize().GetHeight(), 720) << "720 pixels, or what the panel needs on this toolkit";
    EXPECT_GE(pui->GetSize().GetHeight(), pui->GetBestSize().GetHeight()) << "the panel's last row is inside";
    EXPECT_FALSE(m_pVT7QMainFrame->HasFlag(wxRESIZE_BORDER));
    EXPECT_FALSE(m_pVT7QMainFrame->HasFlag(wxMAXIMIZE_BOX));
    EXPECT_EQ(wxTheApp->GetTopWindow(), m_pVT7QMainFrame);

    const wxSize view = pVT7QView->GetSize();
    const wxRect panel = pui->GetRect();
    // The panel is placed directly under the front-panel picture.
    EXPECT_EQ(panel.GetTop(), view.GetHeight()) << "the panel starts where the picture ends";
    EXPECT_EQ(panel.GetWidth(), view.GetWidth() + 1);
    // wxRect::GetBottom is top+height-1, so this requires GetBottom to equal the client height.
    // With a client height of 700, top+height must be 701.
    EXPECT_EQ(panel.GetBottom() + 1, m_pVT7QMainFrame->GetClientSize().GetHeight() + 1);

    EXPECT_EQ(CurrentGroup, 0);
    // With no stored setting, the selection is control 8 alone.
    EXPECT_EQ(ControlIndex, 8);
    ASSERT_EQ(all_selected_ctrl.GetCount(), 1u);
    EXPECT_EQ(all_selected_ctrl[0], 8);
    EXPECT_TRUE(offline_mode) << "no device: offline by itself";
    EXPECT_FALSE(vt7q_connected);
    EXPECT_FALSE(programming);
    EXPECT_FALSE(need_to_save_lib);
    EXPECT_FALSE(default_lib_loaded);
    // At start-up each group name holds a single space. After New they are empty strings instead.
    for (int g = 0; g < NB_GROUPS; ++g) EXPECT_EQ(mygroupnames[g], " ");
    for (int i = 0; i < COMMON_PARAMS_LEN; ++i) EXPECT_EQ(common_params[i], 0);
    // A midi_string_length of 0 marks a record as undefined.
    EXPECT_EQ(mycontrol[3][20].midi_string_length, 0) << "records undefined";
    EXPECT_TRUE(mylcdstring[3][20].empty());
    EXPECT_TRUE(pui->m_CheckProgUndef->GetValue());
    EXPECT_TRUE(pui->m_CheckSyncGroup->GetValue());
    EXPECT_FALSE(pui->m_CheckIgnoreLcd->GetValue());
    EXPECT_FALSE(pui->m_CheckIgnoreMidi->GetValue());
    EXPECT_TRUE(GroupRangeWarning);
    EXPECT_FALSE(pui->m_ButtonCancel->IsEnabled());
    EXPECT_FALSE(pui->m_ButtonSaveAllToLib->IsEnabled());
    // Settings live only in memory until OnExit writes them. The Exit test below checks the
    // written file.
    EXPECT_FALSE(wxFileExists(SettingsFile())) << "nothing is written before the end";
}

TEST_F(Spine, StoredSelectionIsRestoredAndCleanedUp)
{
    // Each key maps to one piece of state: ProgUndef, SyncGroups and IgnoreLcdProg to the check
    // boxes, GroupWarning to GroupRangeWarning.
    WriteSettings("CurrentGroup=7\nControlIndex=67\nProgUndef=0\nSyncGroups=0\nIgnoreLcdProg=1\nGroupWarning=0\n");
    Start();
    EXPECT_EQ(CurrentGroup, 7);
    EXPECT_EQ(m_pGroupCombo->GetSelection(), 7);
    // 67 is not accepted as a control slot, so the default of 8 is used instead.
    EXPECT_EQ(ControlIndex, 8) << "67 is no slot";
    EXPECT_FALSE(pui->m_CheckProgUndef->GetValue());
    EXPECT_FALSE(pui->m_CheckSyncGroup->GetValue());
    EXPECT_TRUE(pui->m_CheckIgnoreLcd->GetValue());
    EXPECT_FALSE(GroupRangeWarning);
}

TEST_F(Spine, GroupSelectorWritesTheSettingAndExitSavesTheFile)
{
    Start();
    vt7q_test::ChooseGroup(5);
    EXPECT_EQ(CurrentGroup, 5);
    long stored = -1;
    // The config object is updated as soon as the group changes, while the file on disk waits for
    // OnExit.
    EXPECT_TRUE(VT7Q_SOFT_config->Read("CurrentGroup", &stored));
    EXPECT_EQ(stored, 5);
    EXPECT_EQ(ControlIndex, 8) << "the selection is not changed";

    SendMenu(ID_MENU_QUIT);
    // Up to 200 rounds of 5 ms, stopping as soon as the frame's global pointer is cleared by its
    // destruction.
    for (int i = 0; i < 200 && m_pVT7QMainFrame; ++i) vt7q_test::Pump(5);
    EXPECT_EQ(m_pVT7QMainFrame, nullptr) << "Exit closes the main window";
    // No main loop runs this application, so OnExit, which writes the settings file, is called by
    // hand.
    wxTheApp->OnExit();
    wxTextFile file(SettingsFile());
    ASSERT_TRUE(file.Open());
    bool found = false;
    // wxTextFile::Eof is already true while the current line is the last one. That line is never
    // tested in the loop body, so the check below covers it.
    for (wxString line = file.GetFirstLine(); !file.Eof(); line = file.GetNextLine())
        found = found || line == "CurrentGroup=5";
    found = found || file.GetLastLine() == "CurrentGroup=5";
    EXPECT_TRUE(found) << "the settings file holds the group";
}

TEST_F(Spine, LoadDefaultAndNew)
{
    Start();
    SendMenu(ID_MENU_LOADDEFAULT);
    EXPECT_TRUE(default_lib_loaded);
    // Loading the default library counts as unsaved changes. The title has no star yet because
    // there is no file name to show.
    EXPECT_TRUE(need_to_save_lib);
    EXPECT_EQ(m_pVT7QMainFrame->GetTitle(), "QuennelForge VT7Q Configuration software") << "no star without a file";
    EXPECT_TRUE(pui->m_ButtonSaveAllToLib->IsEnabled()) << "Save All to library at once";
    EXPECT_TRUE(pFileMenu->IsEnabled(ID_MENU_SAVE));
    EXPECT_TRUE(pFileMenu->IsEnabled(ID_MENU_SAVEAS));
    EXPECT_EQ(mygroupnames[3], "   Group 03   ");
    EXPECT_EQ(mylcdstring[0][8], "    CC # 008");
    EXPECT_EQ(user_curve_2[100], 100);
    EXPECT_EQ(mycontrol[1][8].std_mode, 16);

    // The asker stands in for the file dialog. The returned path contains a space, to check that
    // it is kept as one path.
    SetFilePathAsker([](wxWindow*, const wxString& title, const wxString& wildcard, long) {
        EXPECT_EQ(title, "New VT7Q library File");
        EXPECT_EQ(wildcard, "VT7 files (*.vt7)|*.vt7");
        return wxString("/tmp/some folder/fresh.vt7");
    });
    SendMenu(ID_MENU_NEW);
    // New takes the chosen path as the library, clears the loaded contents and drops the default
    // flag. It still counts as unsaved, so the title shows the file name alone followed by a star.
    EXPECT_EQ(FilePath, "/tmp/some folder/fresh.vt7");
    EXPECT_EQ(pui->m_TextLibrary->GetLabel(), "/tmp/some folder/fresh.vt7");
    EXPECT_FALSE(default_lib_loaded);
    EXPECT_TRUE(need_to_save_lib);
    EXPECT_EQ(m_pVT7QMainFrame->GetTitle(), "QuennelForge VT7Q Configuration software - fresh.vt7 *");
    EXPECT_TRUE(mygroupnames[3].empty());
    EXPECT_TRUE(mylcdstring[0][8].empty());
    EXPECT_EQ(user_curve_2[100], 0);
    EXPECT_TRUE(pui->m_ButtonLoadAllFromLib->IsEnabled());
}

TEST_F(Spine, CancelledDialogsChangeNothing)
{
    Start();
    // An empty path means the dialog was cancelled. Each of the four commands must then leave
    // FilePath empty and need_to_save_lib false.
    SetFilePathAsker([](wxWindow*, const wxString&, const wxString&, long) { return wxString(); });
    for (int id : {ID_MENU_NEW, ID_MENU_OPEN, ID_MENU_SAVEAS, ID_MENU_IMPORT}) {
        SendMenu(id);
        EXPECT_TRUE(FilePath.empty()) << id;
        EXPECT_FALSE(need_to_save_lib) << id;
    }
    EXPECT_EQ(m_pVT7QMainFrame->GetTitle(), "QuennelForge VT7Q Configuration software");
}

TEST_F(Spine, FailedSaveKeepsTheUnsavedMark)
{
    Start();
    SendMenu(ID_MENU_LOADDEFAULT);
    // The folder does not exist, so writing must fail. The ASSERT makes sure no earlier run
    // created it.
    const wxString path = "/tmp/vt7q-no-such-folder/kept.vt7";
    ASSERT_FALSE(wxDirExists("/tmp/vt7q-no-such-folder"));
    SetFilePathAsker([&](wxWindow*, const wxString& title, const wxString&, long style) {
        EXPECT_EQ(title, "Save VT7Q library File");
        EXPECT_TRUE(style & wxFD_OVERWRITE_PROMPT);
        return path;
    });
    // Save As first runs the check of all controls, then reports the failed write in a file error
    // box.
    LIBRARY_EXPECTING(SendMenu(ID_MENU_SAVEAS), library_test::CheckAll(),
                      library_test::FileError("Unable to write/overwrite " + path));
    // The chosen path becomes the library path even though nothing was written.
    EXPECT_EQ(FilePath, path);
    EXPECT_TRUE(need_to_save_lib) << "nothing was written, so the changes are still unsaved";
    EXPECT_EQ(m_pVT7QMainFrame->GetTitle(), "QuennelForge VT7Q Configuration software - kept.vt7 *");
}

TEST_F(Spine, AboutBox)
{
    Start();
    wxTEST_DIALOG(SendMenu(ID_MENU_ABOUT),
                  ExpectBox("Quennelforge VT7Q Configuration software",
                            "Vandoriel 7Q Configuration Software\nVersion 1.6  -  Oct 2011"));
}

TEST_F(Spine, DesktopOpenedFile)
{
    Start();
    const wxString absolute = wxFileName::GetCwd() + "/dir/My set.vt7";
    ASSERT_FALSE(wxFileExists(absolute));
    // MacOpenFile makes the path absolute against the working folder and resolves "some/..". The
    // result, cwd + "/dir/My set.vt7", does not exist, so reading it fails.
    LIBRARY_EXPECTING(pVT7QApp->MacOpenFile("some/../dir/My set.vt7"),
                      library_test::FileError("Unable to read " + absolute));
    EXPECT_EQ(LoadFileFromCommandLine, absolute) << "absolute, dots resolved";
    EXPECT_TRUE(FilePath.empty()) << "a file that cannot be read does not become the library";
    EXPECT_FALSE(need_to_save_lib);
    EXPECT_EQ(m_pVT7QMainFrame->GetTitle(), "QuennelForge VT7Q Configuration software");

    pVT7QApp->MacOpenFile("");
    EXPECT_TRUE(LoadFileFromCommandLine.empty()) << "an empty path forgets the pending one";
    // Cleared again so that no pending path reaches a later test, even if the check above failed.
    LoadFileFromCommandLine.clear();
}

TEST_F(Spine, CloseBoxClosesWithoutOfferingToSave)
{
    Start();
    SendMenu(ID_MENU_LOADDEFAULT);
    SetFilePathAsker([](wxWindow*, const wxString&, const wxString&, long) {
        ADD_FAILURE() << "no dialog on the close box";
        return wxString();
    });
    // Close(false) is a close that can be vetoed, as from the window's close box. Unsaved changes
    // from Load default must not bring up a save dialog.
    m_pVT7QMainFrame->Close(false);
    for (int i = 0; i < 200 && m_pVT7QMainFrame; ++i) vt7q_test::Pump(5);
    EXPECT_EQ(m_pVT7QMainFrame, nullptr);
    wxTheApp->OnExit();
}

TEST_F(Spine, ExitWithUnsavedChangesOffersSaveAsAndStillEnds)
{
    Start();
    SendMenu(ID_MENU_LOADDEFAULT);
    int asked = 0;
    // Exit with unsaved changes asks for a Save As path exactly once. Cancelling it with an empty
    // path still lets the frame close.
    SetFilePathAsker([&](wxWindow*, const wxString& title, const wxString&, long) {
        EXPECT_EQ(title, "Save VT7Q library File");
        ++asked;
        return wxString();
    });
    SendMenu(ID_MENU_QUIT);
    for (int i = 0; i < 200 && m_pVT7QMainFrame; ++i) vt7q_test::Pump(5);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(m_pVT7QMainFrame, nullptr) << "cancelling the Save As does not stop the exit";
    wxTheApp->OnExit();
}

}  // namespace

namespace {

TEST_F(Spine, HelpOpensTheBookAndClosesWithTheMainWindow)
{
    Start();
    // Help opens this book from the working folder, so the test runs from the folder that holds
    // it.
    ASSERT_TRUE(wxFileExists("vt7q_cfg_soft_hlp_v16.htb")) << "the working folder holds the help book";
    SendMenu(ID_MENU_HELP);
    vt7q_test::Pump(50);
    wxHtmlHelpController* help = pVT7QApp->m_HelpController;
    ASSERT_NE(help, nullptr);
    wxFrame* frame = help->GetFrame();
    ASSERT_NE(frame, nullptr) << "the help window is open";
    EXPECT_TRUE(frame->IsShown());
    EXPECT_GT(help->GetHelpWindow()->GetData()->GetContentsArray().size(), 4u) << "the book's contents are loaded";

    m_pVT7QMainFrame->Close(true);
    // The help frame is a top-level window of its own. Waiting for every top-level window to go
    // checks that closing the main frame also closes help.
    for (int i = 0; i < 200 && (m_pVT7QMainFrame || wxTopLevelWindows.GetCount() > 0); ++i) vt7q_test::Pump(5);
    EXPECT_EQ(wxTopLevelWindows.GetCount(), 0u) << "no window keeps the program alive";
    wxTheApp->OnExit();
}

}  // namespace
