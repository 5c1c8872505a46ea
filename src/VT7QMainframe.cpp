/*
 * Builds the main window's menus and tool bar from static tables and handles its library commands
 * (New, Open, Save, Save As, Import, Load default) together with Quit, About and Help. The current
 * library path lives in the global FilePath, and the flags need_to_save_lib and default_lib_loaded
 * decide the title that FrameTitleFor composes. Every save goes through SaveAsWithDialog or OnSave
 * into AfterLibraryWrite, whose SaveOutcome lets OnQuit tell a cancelled offer from a failed
 * write. A close requested during a transfer is vetoed and carried out later by CloseIfPending.
 * The destructor clears the program-wide pointers to the frame's children.
 */
#include "VT7QMainframe.h"

#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

#include <map>
#include <string>
#include <vector>

#include "VT7QTest.h"
#include "cross_functions.h"
#include "libconv.h"
#include "vt7q_config_ui.h"
#include "vt7q_file_dialogs.h"
#include "vt7q_ids.h"
#include "vt7q_model_resets.h"
#include "vtpro_import.h"

// Empty until New, Open, Save As or a command-line load sets it; while it is empty the title has
// no file name, and Save turns into Save As.
wxString FilePath;

wxBEGIN_EVENT_TABLE(VT7QMainFrame, wxFrame)
    EVT_MENU(ID_MENU_QUIT, VT7QMainFrame::OnQuit)
    EVT_MENU(ID_MENU_ABOUT, VT7QMainFrame::About)
    EVT_MENU(ID_MENU_NEW, VT7QMainFrame::OnNew)
    EVT_MENU(ID_MENU_OPEN, VT7QMainFrame::OnOpen)
    EVT_MENU(ID_MENU_SAVE, VT7QMainFrame::OnSave)
    EVT_MENU(ID_MENU_SAVEAS, VT7QMainFrame::OnSaveAs)
    EVT_MENU(ID_MENU_HELP, VT7QMainFrame::OnHelp)
    EVT_MENU(ID_MENU_IMPORT, VT7QMainFrame::OnImport)
    EVT_MENU(ID_MENU_LOADDEFAULT, VT7QMainFrame::OnLoadDefault)
    EVT_MENU(ID_MENU_EXPORTTOTEXTFILE, VT7QMainFrame::OnExportToTextFile)
    EVT_MENU(ID_MENU_COPY, VT7QMainFrame::OnButtonCopy)
    EVT_MENU(ID_MENU_PASTE, VT7QMainFrame::OnButtonPaste)
    EVT_MENU(ID_MENU_CLEAR, VT7QMainFrame::OnButtonClear)
    EVT_MENU(ID_MENU_COPYGROUP, VT7QMainFrame::OnButtonCopyGroup)
    EVT_MENU(ID_MENU_PASTEGROUP, VT7QMainFrame::OnButtonPasteGroup)
    EVT_MENU(ID_MENU_CLEARGROUP, VT7QMainFrame::OnButtonClearGroup)
    EVT_CLOSE(VT7QMainFrame::OnCloseWindow)
wxEND_EVENT_TABLE()

namespace {

// Shared by New, Open and Save As, so every library dialog offers only .vt7 files.
const char* const kLibraryWildcard = "VT7 files (*.vt7)|*.vt7";
const int kGroupComboWidth = 80;

// Label and help stay untranslated in the table and go through wxGetTranslation when the menu is
// built; enabled is the item's state at start.
struct MenuItemDef {
    int id;  // wxID_SEPARATOR for a separator
    const char* label;
    const char* help;
    bool enabled;
};

// Every command item but Exit starts disabled; separators ignore the flag.
const MenuItemDef kFileMenu[] = {
    {ID_MENU_NEW, "&New ...", "New ...", false},
    {ID_MENU_OPEN, "&Open ...", "Open ...", false},
    {ID_MENU_SAVE, "&Save", "Save", false},
    {ID_MENU_SAVEAS, "&Save as ...", "Save as ...", false},
    {wxID_SEPARATOR, "", "", true},
    {ID_MENU_LOADDEFAULT, "&Load default", "Load default", false},
    {ID_MENU_IMPORT, "&Import Vandoriel Pro lib ...", "Import Vandoriel Pro lib ...", false},
    {ID_MENU_EXPORTTOTEXTFILE, "&Export to text file", "Export to text file", false},
    {wxID_SEPARATOR, "", "", true},
    {ID_MENU_QUIT, "E&xit", "Exit", true},
};

// These start disabled as well; the transfer, library and check items are caught by the
// application's event table, not by this frame's.
const MenuItemDef kControlMenu[] = {
    {ID_MENU_COPY, "&Copy", "Copy", false},
    {ID_MENU_PASTE, "&Paste", "Paste", false},
    {ID_MENU_CLEAR, "&Clear", "Clear", false},
    {wxID_SEPARATOR, "", "", true},
    {ID_MENU_UPLOADCURRENTFROM7Q, "&Upload Current control from VT7Q", "Upload Current control from VT7Q", false},
    {ID_MENU_UPLOADALLFROM7Q, "&Upload All controls from VT7Q", "Upload All controls from VT7Q", false},
    {ID_MENU_DOWNLOADCURRENTTO7Q, "&Download Current control to VT7Q", "Download Current control to VT7Q", false},
    {ID_MENU_DOWNLOADALLTO7Q, "&Download All controls to VT7Q", "Download All controls to VT7Q", false},
    {wxID_SEPARATOR, "", "", true},
    {ID_MENU_UPLOADALLFROMLIBRARY, "&Load All from library", "Load All from library", false},
    {ID_MENU_DOWNLOADALLTOLIBRARY, "&Save All to library", "Save All to library", false},
    {wxID_SEPARATOR, "", "", true},
    {ID_MENU_CHECKCURRENT, "&Check Current", "Check Current", false},
    {ID_MENU_CHECKALL, "&Check All", "Check All", false},
};

const MenuItemDef kGroupMenu[] = {
    {ID_MENU_COPYGROUP, "&Copy", "Copy", false},
    {ID_MENU_PASTEGROUP, "&Paste", "Paste", false},
    {ID_MENU_CLEARGROUP, "&Clear", "Clear", false},
};

const MenuItemDef kHelpMenu[] = {
    {ID_MENU_HELP, "&Help", "Help", true},
    {wxID_SEPARATOR, "", "", true},
    {ID_MENU_ABOUT, "&About", "About", true},
};

// The array size N is deduced, so the loop walks the whole table with no count to keep in step;
// the returned menu passes to the menu bar once appended.
template <size_t N>
wxMenu* BuildMenu(const MenuItemDef (&items)[N])
{
    wxMenu* menu = new wxMenu;
    for (const MenuItemDef& item : items) {
        if (item.id == wxID_SEPARATOR) {
            menu->AppendSeparator();
            continue;
        }
        menu->Append(item.id, wxGetTranslation(item.label), wxGetTranslation(item.help), wxITEM_NORMAL);
        // Append takes no enabled state, so each item is switched right after it is added.
        menu->Enable(item.id, item.enabled);
    }
    return menu;
}

// A table row with id 0 marks the single place where the "Group : " label and the combo box go.
struct ToolDef {
    int id;  // wxID_SEPARATOR for separators, 0 for the group label and selector
    const char* label;
    const char* shortHelp;
    const char* picture;
    bool enabled;
};

// The two Paste tools start disabled: nothing has been copied yet.
const ToolDef kTools[] = {
    {wxID_SEPARATOR, "", "", "", true},
    {ID_MENU_NEW, "New ...", "New library ...", "new.bmp", true},
    {ID_MENU_OPEN, "Open ...", "Open library ...", "open.bmp", true},
    {ID_MENU_SAVE, "Save ...", "Save library ...", "save.bmp", true},
    {ID_MENU_IMPORT, "Import Vandoriel Pro lib ...", "Import Vandoriel Pro library ...", "import.bmp", true},
    {ID_MENU_EXPORTTOTEXTFILE, "Export to text file", "Export all assignments to text file", "export.bmp", true},
    {wxID_SEPARATOR, "", "", "", true},
    {wxID_SEPARATOR, "", "", "", true},
    {ID_MENU_HELP, "Help", "Help", "help.bmp", true},
    {wxID_SEPARATOR, "", "", "", true},
    {wxID_SEPARATOR, "", "", "", true},
    {ID_MENU_COPY, "Copy", "Copy current control", "copy.bmp", true},
    {ID_MENU_PASTE, "Paste", "Paste current control", "paste.bmp", false},
    {ID_MENU_CLEAR, "Clear", "Clear current control", "clear.bmp", true},
    {wxID_SEPARATOR, "", "", "", true},
    {wxID_SEPARATOR, "", "", "", true},
    {wxID_SEPARATOR, "", "", "", true},
    {0, "", "", "", true},  // "Group : " and the group selector
    {wxID_SEPARATOR, "", "", "", true},
    {wxID_SEPARATOR, "", "", "", true},
    {ID_MENU_COPYGROUP, "Copy", "Copy current group", "copy.bmp", true},
    {ID_MENU_PASTEGROUP, "Paste", "Paste current group", "paste.bmp", false},
    {ID_MENU_CLEARGROUP, "Clear", "Clear current group", "clear.bmp", true},
};

}  // namespace

// Only '/' separates the name, and a path without one is used whole. Example: "/tmp/a/b.vt7" with
// needToSave true gives the main title + " - b.vt7 *". With an empty path no unsaved mark shows,
// whatever needToSave says.
wxString FrameTitleFor(const wxString& filePath, bool needToSave)
{
    wxString title = VT7Q_MAIN_TITLE;
    if (filePath.empty()) return title;
    title += " - ";
    title += filePath.AfterLast('/');
    if (needToSave) title += " *";
    return title;
}

VT7QMainFrame::VT7QMainFrame(wxFrame* parent, const wxChar* title, int x, int y, int w, int h, long style)
    : wxFrame(parent, wxID_ANY, title, wxPoint(x, y), wxSize(w, h), style, wxFrameNameStr)
{
}

VT7QMainFrame::~VT7QMainFrame()
{
    // The help window is a top-level window of its own: it closes with the main window,
    // so the program ends.
    if (pVT7QApp && pVT7QApp->m_HelpController) {
        if (wxFrame* helpFrame = pVT7QApp->m_HelpController->GetFrame()) helpFrame->Close(true);
    }
    // The children go with this window: nothing may reach them afterwards.
    if (m_pVT7QMainFrame == this) {
        // Only the registered frame clears the globals, so a second frame being destroyed leaves
        // them alone.
        m_pVT7QMainFrame = nullptr;
        m_pMenu = nullptr;
        pFileMenu = pParamMenu = pGroupMenu = nullptr;
        toolBar = nullptr;
        m_pGroupCombo = nullptr;
        pVT7QView = nullptr;
        pui = nullptr;
        pcurveDialog = nullptr;
        GrouprangewarningDialog = nullptr;
    }
}

// Menus first, then the menu bar, then the tool bar. It returns false when no tool bar could be
// made or no combo box was created, and OnInit stops the start-up then.
bool VT7QMainFrame::CreateMenusAndToolBar()
{
    pFileMenu = BuildMenu(kFileMenu);
    pParamMenu = BuildMenu(kControlMenu);
    pGroupMenu = BuildMenu(kGroupMenu);
    wxMenu* helpMenu = BuildMenu(kHelpMenu);
    m_pMenu = new wxMenuBar;
    m_pMenu->Append(pFileMenu, _("&Library file"));
    m_pMenu->Append(pParamMenu, _("&Control"));
    m_pMenu->Append(pGroupMenu, _("&Group"));
    m_pMenu->Append(helpMenu, _("&Help"));
    SetMenuBar(m_pMenu);

    toolBar = GetToolBar();
    // A tool bar that already exists is reused; otherwise one is created with ID_TOOLBAR.
    if (!toolBar) toolBar = CreateToolBar(wxTB_HORIZONTAL, ID_TOOLBAR);
    if (!toolBar) return false;
    std::map<std::string, wxBitmap> pictures;  // the copy, paste and clear pictures serve twice, decoded once
    for (const ToolDef& tool : kTools) {
        if (tool.id == wxID_SEPARATOR) {
            toolBar->AddSeparator();
        } else if (tool.id == 0) {
            toolBar->AddControl(new wxStaticText(toolBar, wxID_ANY, _("Group : "), wxDefaultPosition, wxDefaultSize, 0));
            // GTK 3 draws the drop-down arrow inside the width: 50 pixels would hide the number.
            m_pGroupCombo = new wxComboBox(toolBar, ID_COMBOBOX_GROUP, wxEmptyString, wxDefaultPosition,
                                           wxSize(kGroupComboWidth, -1), 0, nullptr, wxCB_READONLY);
            // Items are added in order 0 to NB_GROUPS - 1, so an item's index equals its group
            // number, which OnComboGroupChange and the start-up selection rely on; each item also
            // carries that number as client data.
            wxArrayString groups;
            std::vector<void*> numbers;
            for (int g = 0; g < NB_GROUPS; ++g) {
                groups.Add(wxString::Format("%d", g));
                numbers.push_back(reinterpret_cast<void*>(static_cast<intptr_t>(g)));
            }
            m_pGroupCombo->Append(groups, numbers.data());
            toolBar->AddControl(m_pGroupCombo);
        } else {
            // Keyed by picture file name, so "copy.bmp" is decoded on its first row and reused on
            // the group row.
            auto picture = pictures.find(tool.picture);
            if (picture == pictures.end())
                picture = pictures.emplace(tool.picture, vt7q_config_ui::GetBitmapResource(tool.picture)).first;
            toolBar->AddTool(tool.id, wxGetTranslation(tool.label), picture->second,
                             wxGetTranslation(tool.shortHelp), wxITEM_NORMAL);
            // A tool can only be disabled once it has been added.
            if (!tool.enabled) toolBar->EnableTool(tool.id, false);
        }
    }
    // The tools appear only after Realize.
    toolBar->Realize();
    toolBar->SetRows(1);
    // The combo box exists only if the table held its id-0 row.
    return m_pGroupCombo != nullptr;
}

// A close that cannot be vetoed (Close(true), as OnQuit uses) goes through even during a transfer.
// Otherwise must_finish_midi asks the transfer to stop, and m_closeAfterTransfer remembers the
// request for CloseIfPending.
void VT7QMainFrame::OnCloseWindow(wxCloseEvent& event)
{
    if (programming && event.CanVeto()) {
        must_finish_midi = true;
        m_closeAfterTransfer = true;
        event.Veto();
        return;
    }
    event.Skip();
}

// Does nothing unless a close was vetoed and no transfer runs any longer. The flag is cleared
// first so the close is issued once, and CallAfter lets the current event finish before the window
// closes.
void VT7QMainFrame::CloseIfPending()
{
    if (!m_closeAfterTransfer || programming) return;
    m_closeAfterTransfer = false;
    CallAfter([this] { Close(); });
}

void VT7QMainFrame::UpdateFrameTitle() { SetTitle(FrameTitleFor(FilePath, need_to_save_lib)); }

void VT7QMainFrame::ShowChosenLibraryPath()
{
    if (pui) pui->SetLibraryPathLabel(FilePath);
}

// Never returns SAVE_CANCELLED. The library buttons come back on and the title is refreshed
// whether or not the write succeeded.
VT7QMainFrame::SaveOutcome VT7QMainFrame::AfterLibraryWrite(bool written)
{
    if (pui) pui->EnableLibraryButtons();
    // A refused or failed write keeps the unsaved mark, so Exit still offers to save.
    if (written) {
        need_to_save_lib = false;
        default_lib_loaded = false;
    }
    UpdateFrameTitle();
    return written ? SAVE_WRITTEN : SAVE_FAILED;
}

void VT7QMainFrame::OnQuit(wxCommandEvent&)
{
    // Cancelling the offer still ends the program; a save that failed does not.
    if (need_to_save_lib && SaveAsWithDialog() == SAVE_FAILED) return;
    // The in-memory file is freed before the forced close.
    RT_FreeFileInRam();
    Close(true);
}

void VT7QMainFrame::About(wxCommandEvent&)
{
    wxMessageBox(wxString::Format(_("Vandoriel 7Q Configuration Software\nVersion %s"), VT7Q_SOFTWARE_VERSION),
                 _("Quennelforge VT7Q Configuration software"), wxOK | wxCENTRE, nullptr);
}

// The path is adopted before the reset, and the panel pages are redrawn after it so they show the
// new set.
void VT7QMainFrame::OnNew(wxCommandEvent&)
{
    // A chooser in which a new name can be typed; New writes nothing, so no overwrite question.
    const wxString path = AskFilePath(this, _("New VT7Q library File"), kLibraryWildcard, wxFD_SAVE);
    if (path.empty()) return;
    FilePath = path;
    ShowChosenLibraryPath();
    if (pui) pui->EnableLibraryButtons();
    ResetConfigurationSet(RESET_NEW);
    if (pui) {
        pui->UpdateWholeParamWindows();
        pui->UpdateWholeGlobalParamsWindows();
    }
}

void VT7QMainFrame::OnOpen(wxCommandEvent&)
{
    const wxString path =
        AskFilePath(this, _("Open VT7Q library File"), kLibraryWildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (path.empty()) return;
    // A file that cannot be read changes neither the set, the path nor the flags.
    if (!LoadAllFromLibraryFile(path)) return;
    AdoptOpenedLibrary(path);
}

void VT7QMainFrame::AdoptOpenedLibrary(const wxString& path)
{
    FilePath = path;
    ShowChosenLibraryPath();
    default_lib_loaded = false;
    need_to_save_lib = m_loadCorrected;
    if (pui) {
        pui->EnableLibraryButtons();
        pui->EnableDisableUiFromFwVersion();  // Save, Save As and Export follow the path
    }
    UpdateFrameTitle();
}

// With no path yet, the Save As dialog is shown instead.
void VT7QMainFrame::OnSave(wxCommandEvent& event)
{
    if (FilePath.empty()) {
        OnSaveAs(event);
        return;
    }
    AfterLibraryWrite(SaveAllToLibraryFile(FilePath));
}

void VT7QMainFrame::OnSaveAs(wxCommandEvent&) { SaveAsWithDialog(); }

// An empty path means the dialog was cancelled and nothing changes. A chosen path becomes FilePath
// before the write, so a failed write still leaves the new path current with the unsaved mark
// kept.
VT7QMainFrame::SaveOutcome VT7QMainFrame::SaveAsWithDialog()
{
    const wxString path =
        AskFilePath(this, _("Save VT7Q library File"), kLibraryWildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (path.empty()) return SAVE_CANCELLED;
    FilePath = path;
    ShowChosenLibraryPath();
    return AfterLibraryWrite(SaveAllToLibraryFile(FilePath));
}

// Without a help controller the command does nothing.
void VT7QMainFrame::OnHelp(wxCommandEvent&)
{
    if (pVT7QApp && pVT7QApp->m_HelpController) pVT7QApp->m_HelpController->DisplayContents();
}

// The read failure's box comes from ImportVtProLibrary. A non-zero check code skips the Save As
// offer, and the pages are still redrawn with what was imported.
void VT7QMainFrame::OnImport(wxCommandEvent&)
{
    const wxString path = AskFilePath(this, _("Import Vandoriel Pro library File"), "VTL files (*.vtl)|*.vtl", wxFD_OPEN);
    if (path.empty()) return;
    const uint8_t code = ImportVtProLibrary(path);
    if (code == VTPRO_UNREADABLE) return;
    // Only a Save As that wrote the file clears the unsaved mark.
    if (code == 0) SaveAsWithDialog();
    if (pui) {
        pui->UpdateWholeParamWindows();
        pui->UpdateWholeGlobalParamsWindows();
    }
}

// FilePath is kept, and nothing here touches the title.
void VT7QMainFrame::OnLoadDefault(wxCommandEvent&)
{
    ResetConfigurationSet(RESET_LOAD_DEFAULT);
    if (pui) {
        pui->EnableLibraryButtons();
        pui->UpdateWholeParamWindows();
        pui->UpdateWholeGlobalParamsWindows();
    }
}

// Called at the end of OnInit and from MacOpenFile. The path is made absolute and stored back, so
// "../lib.vt7" started in /a/b becomes "/a/lib.vt7" both for the load and for the title.
void VT7QMainFrame::CheckLoadCommandLineFile()
{
    if (LoadFileFromCommandLine.empty()) return;
    wxFileName name(LoadFileFromCommandLine);
    name.Normalize(wxPATH_NORM_TILDE | wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    LoadFileFromCommandLine = name.GetFullPath();
    if (!LoadAllFromLibraryFile(LoadFileFromCommandLine)) return;
    AdoptOpenedLibrary(LoadFileFromCommandLine);
}
