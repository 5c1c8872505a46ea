/*
 * Defines the application object and the program-wide pointers to its windows, menus and settings,
 * all null until OnInit creates them. OnInit builds the program in numbered steps whose order
 * matters: the tool bar's group combo box must exist before the saved selection is applied, and
 * the command-line file loads last, once every window exists. Menu commands for device transfers
 * and checks go through the application's event table to the panel's own button handlers, while
 * FilterEvent stops commands during a transfer. OnExit releases the help controller and the
 * settings.
 */
#include "VT7QTest.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/spinctrl.h>
#include <wx/sysopt.h>
#include <wx/toolbar.h>

#include "Midi_Ios.h"
#include "VT7QMainframe.h"
#include "VT7QView.h"
#include "grouprangewarning.h"
#include "cross_functions.h"
#include "usercurvesedition.h"
#include "vt7q_command_gate.h"
#include "vt7q_config_ui.h"
#include "vt7q_help_controller.h"
#include "vt7q_ids.h"
#include "vt7q_model_resets.h"
#include "vt7q_settings.h"

// Every user tests these for null; the frame's destructor resets the child pointers when the frame
// goes.
VT7QApp* pVT7QApp = nullptr;
VT7QMainFrame* m_pVT7QMainFrame = nullptr;
wxMenuBar* m_pMenu = nullptr;
wxMenu* pFileMenu = nullptr;
wxMenu* pParamMenu = nullptr;
wxMenu* pGroupMenu = nullptr;
wxToolBar* toolBar = nullptr;
wxComboBox* m_pGroupCombo = nullptr;
VT7QView* pVT7QView = nullptr;
vt7q_config_ui* pui = nullptr;
UserCurvesedition* pcurveDialog = nullptr;
Grouprangewarning* GrouprangewarningDialog = nullptr;
wxFileConfig* VT7Q_SOFT_config = nullptr;
// Replaced from the saved preferences in step 11.
bool GroupRangeWarning = true;
// Filled from the first argument or by MacOpenFile; CheckLoadCommandLineFile rewrites it as an
// absolute path.
wxString LoadFileFromCommandLine;
wxString MyExecPath;

namespace {

// Matches MidiMessageBoxFn, so it can be installed as the MIDI layer's box.
void ShowMidiMessage(const wxString& text, const wxString& caption)
{
    wxMessageBox(text, caption, wxOK | wxCENTRE, nullptr);
}

}  // namespace

// Command events that no window handles reach the application last, so these menu items of the
// frame's menu bar end here.
wxBEGIN_EVENT_TABLE(VT7QApp, wxApp)
    EVT_COMBOBOX(ID_COMBOBOX_GROUP, VT7QApp::OnComboGroupChange)
    EVT_MENU(ID_MENU_UPLOADCURRENTFROM7Q, VT7QApp::OnUploadCurrentfrom7qMenu)
    EVT_MENU(ID_MENU_UPLOADALLFROM7Q, VT7QApp::OnUploadAllfrom7qMenu)
    EVT_MENU(ID_MENU_DOWNLOADCURRENTTO7Q, VT7QApp::OnDownloadCurrentTo7qMenu)
    EVT_MENU(ID_MENU_DOWNLOADALLTO7Q, VT7QApp::OnDownloadAllTo7qMenu)
    EVT_MENU(ID_MENU_UPLOADALLFROMLIBRARY, VT7QApp::OnUploadAllfromLibraryMenu)
    EVT_MENU(ID_MENU_DOWNLOADALLTOLIBRARY, VT7QApp::OnDownloadAllToLibraryMenu)
    EVT_MENU(ID_MENU_CHECKALL, VT7QApp::OnCheckAllMenu)
    EVT_MENU(ID_MENU_CHECKCURRENT, VT7QApp::OnCheckCurrentMenu)
wxEND_EVENT_TABLE()

VT7QApp::VT7QApp()
{
    // Set in the constructor, so the pointer is there before OnInit runs.
    pVT7QApp = this;
    m_pVT7QMainFrame = nullptr;
    m_pMenu = nullptr;
    m_pGroupCombo = nullptr;
    VT7Q_SOFT_config = nullptr;
}

VT7QApp::~VT7QApp()
{
    // Cleared only if it still names this object.
    if (pVT7QApp == this) pVT7QApp = nullptr;
}

bool VT7QApp::OnInit()
{
    // The desktop hands the document to open as the first argument.
    if (argc > 1) LoadFileFromCommandLine = argv[1];

    // Port errors of the MIDI layer appear as modal boxes.
    SetMidiMessageBox(ShowMidiMessage);

    // 1-3: settings store, device state, selection.
    VT7Q_SOFT_config = OpenSettingsStore();
    programming = false;
    vt7q_connected = false;
    offline_mode = false;
    default_lib_loaded = false;
    // Emptied with room reserved for every control; step 11 adds the current control as its one
    // entry.
    all_selected_ctrl.Clear();
    all_selected_ctrl.Alloc(NB_CONTROLS);

    // 4-5: the fixed-size main window.
    wxSystemOptions::SetOption("window-default-variant", 1);
    // GetMetric gives -1 for a metric it cannot tell, which counts as 0. Example: border 1 and
    // edge 2 give 2 * 3 + 794 = 800 pixels of width.
    const int border = std::max(0, wxSystemSettings::GetMetric(wxSYS_BORDER_X)) +
                       std::max(0, wxSystemSettings::GetMetric(wxSYS_EDGE_X));
    m_pVT7QMainFrame = new VT7QMainFrame(nullptr, wxT(VT7Q_MAIN_TITLE), -1, -1, 2 * border + 794, 720,
                                         wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxCLIP_CHILDREN);
    if (!m_pVT7QMainFrame) return false;
    m_pVT7QMainFrame->SetAutoLayout(true);

    // 6: menus and tool bar.
    if (!m_pVT7QMainFrame->CreateMenusAndToolBar()) return false;

    // 7: the front-panel view, which sizes itself to its picture.
    pVT7QView = new VT7QView(m_pVT7QMainFrame, wxPoint(0, 0), wxSize(0, 0), 0);

    // 8: the panel below it, reaching one pixel past the client area.
    int clientHeight = m_pVT7QMainFrame->GetClientSize().GetHeight();
    // Created at a default place; the SetSize below moves it under the view.
    pui = new vt7q_config_ui(m_pVT7QMainFrame, ID_PANEL, _("Vandoriel 7Q configuration software"),
                             wxDefaultPosition, wxSize(806, 305), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    const wxSize viewSize = pVT7QView->GetSize();
    // GTK 3 controls are taller than the 720-pixel window was drawn for: the window
    // grows as much as the panel needs, so its last row (library path, gauge) shows
    // whole above the panel's one pixel below the client area.
    const int missing = viewSize.GetHeight() + pui->GetBestSize().GetHeight() - clientHeight;
    if (missing > 0) {
        m_pVT7QMainFrame->SetSize(m_pVT7QMainFrame->GetSize() + wxSize(0, missing));
        clientHeight = m_pVT7QMainFrame->GetClientSize().GetHeight();
    }
    // The panel starts where the view ends and is one pixel wider than the view. Example: a view
    // 800 x 338 and a client height of 680 give a panel at y 338, sized 801 x 343.
    pui->SetSize(0, viewSize.GetHeight(), viewSize.GetWidth() + 1, clientHeight + 1 - viewSize.GetHeight());
    pui->SetFont(vt7q_config_ui::PanelFont());
    MyExecPath = vt7q_config_ui::GetExecutablePath();

    // 9: show.
    m_pVT7QMainFrame->Centre(wxBOTH);
    m_pVT7QMainFrame->Show(true);
    pVT7QView->Show(true);
    SetTopWindow(m_pVT7QMainFrame);
    // Called only after the frame is shown.
    pui->LayoutAfterShow();

    // 10: the start-up reset.
    ResetConfigurationSet(RESET_STARTUP);

    // 11: preferences and the last selection.
    const StartupPrefs prefs = ReadStartupPrefs(VT7Q_SOFT_config);
    CurrentGroup = prefs.currentGroup;
    ControlIndex = prefs.controlIndex;
    all_selected_ctrl.Add(ControlIndex);
    pui->ApplyStartupPrefs(prefs);
    // Relies on step 6 having created the combo box; the selection index is the group number.
    m_pGroupCombo->SetSelection(CurrentGroup);
    EnableGroupSelectorForCurrentControl();
    GroupRangeWarning = prefs.groupWarning;

    // 12: refresh, then the transfer and library commands off.
    pVT7QView->DisplaySelected();
    pui->UpdateWholeParamWindows();
    pui->UpdateWholeGlobalParamsWindows();
    pui->DisableMidiButtons();
    // The library buttons stay off until New, Open or Load default enables them.
    pui->DisableLibraryButtons();
    pui->EnableCancelButton(false);

    // 13-15: image handlers, the help book.
    wxInitAllImageHandlers();
    // The book holds HTML pages: the file system names their type from the extension
    // instead of loading the desktop's whole MIME database on the first lookup.
    wxSystemOptions::SetOption("filesys.no-mimetypesmanager", 1);
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    SetVendorName("Quennel Forge");
    SetAppName("Vandoriel 7Q Configuration software Help");
    // Creates the default configuration now, after the vendor and application names are set, so it
    // is named after them; OnExit deletes it through Set(nullptr).
    wxConfigBase::Get(true);
    m_HelpController = new VT7QHelpController;
    // A relative name, looked up from the current working directory.
    m_HelpController->AddBook(wxFileName("vt7q_cfg_soft_hlp_v16.htb"), false);

    // 16: the user-curve editor, hidden.
    pcurveDialog = new UserCurvesedition(m_pVT7QMainFrame, ID_USERCURVESEDITION, _("User Curves edition"),
                                         wxDefaultPosition, wxSize(450, 410),
                                         wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxCLIP_CHILDREN);

    // 17: the group-range warning, hidden.
    GrouprangewarningDialog = new Grouprangewarning(m_pVT7QMainFrame, ID_DIALOG_GROUP_RANGE_WARNING,
                                                    _("Group range warning"), wxDefaultPosition, wxSize(330, 180),
                                                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP |
                                                        wxTAB_TRAVERSAL);

    // 18-19.
    toolBar->Enable(false);
    // Runs last, so the load finds the panel, view and dialogs in place.
    m_pVT7QMainFrame->CheckLoadCommandLineFile();
    return true;
}

int VT7QApp::OnExit()
{
    // The help controller goes before the settings and the default configuration.
    delete m_HelpController;
    m_HelpController = nullptr;
    delete VT7Q_SOFT_config;  // writes the settings file
    VT7Q_SOFT_config = nullptr;
    // Set returns the previous default configuration, which is deleted here.
    delete wxConfigBase::Set(nullptr);
    for (int g = 0; g < NB_GROUPS; ++g) {
        mygroupnames[g].clear();
        // Only slots from SLOT_RIBBON on carry an LCD string that is cleared.
        for (int s = SLOT_RIBBON; s < NB_CONTROLS; ++s) mylcdstring[g][s].clear();
    }
    return 0;
}

void EnableGroupSelectorForCurrentControl()
{
    // Disabled during a transfer and for controls up to SLOT_FORWARD.
    if (m_pGroupCombo) m_pGroupCombo->Enable(!programming && ControlIndex > SLOT_FORWARD);
}

// Event_Processed ends all handling of the event; Event_Skip lets normal handling go on.
int VT7QApp::FilterEvent(wxEvent& event)
{
    // Counted as handled: a menu command that is merely ignored goes on to the window.
    return CommandBlockedDuringTransfer(event) ? Event_Processed : Event_Skip;
}

void VT7QApp::MacOpenFile(const wxString& fileName)
{
    LoadFileFromCommandLine = fileName;
    // Before OnInit has made the frame, only the name is stored and the end of OnInit loads it.
    if (m_pVT7QMainFrame) m_pVT7QMainFrame->CheckLoadCommandLineFile();
}

void VT7QApp::OnComboGroupChange(wxCommandEvent&)
{
    if (!m_pGroupCombo) return;
    const int sel = m_pGroupCombo->GetSelection();
    // A selection of -1 (none) or out of range changes nothing.
    if (sel < 0 || sel >= NB_GROUPS) return;
    CurrentGroup = sel;
    // Saved at once, so the next start can restore the group.
    if (VT7Q_SOFT_config) VT7Q_SOFT_config->Write("CurrentGroup", CurrentGroup);
    if (!pui) return;
    pui->UpdateWholeParamWindows();
    pui->UpdateWholeGlobalParamsWindows();
    // The device hears of the change only when group sync is checked and it is connected.
    if (pui->SyncGroupsChecked() && vt7q_connected) pui->UpdateCurrentGroupOnVt7q();
}

void VT7QApp::OnUploadCurrentfrom7qMenu(wxCommandEvent& event)
{
    // Each menu command passes its event on to the panel button handler that does the same job,
    // and does nothing when there is no panel.
    if (pui) pui->OnButtonUploadcurrentfrom7qClick(event);
}

void VT7QApp::OnUploadAllfrom7qMenu(wxCommandEvent& event)
{
    if (pui) pui->OnButtonUploadallfrom7qClick(event);
}

void VT7QApp::OnDownloadCurrentTo7qMenu(wxCommandEvent& event)
{
    if (pui) pui->OnButtonDownloadcurrentto7qClick(event);
}

void VT7QApp::OnDownloadAllTo7qMenu(wxCommandEvent& event)
{
    if (pui) pui->OnButtonDownloadallto7qClick(event);
}

void VT7QApp::OnUploadAllfromLibraryMenu(wxCommandEvent& event)
{
    if (pui) pui->OnButtonLoadallfromlibClick(event);
}

void VT7QApp::OnDownloadAllToLibraryMenu(wxCommandEvent& event)
{
    if (pui) pui->OnButtonSavealltolibraryfileClick(event);
}

void VT7QApp::OnCheckAllMenu(wxCommandEvent&)
{
    if (pui) pui->CheckAllParam();
}

void VT7QApp::OnCheckCurrentMenu(wxCommandEvent&)
{
    if (pui) pui->CheckCurrentParam(CurrentGroup, ControlIndex);
}
