// The main window: menus, tool bar, library-file commands and the window title.
#pragma once

#include <cstdint>
#include <wx/frame.h>
#include <wx/list.h>
#include <wx/string.h>

#include "library_file.h"

#define VT7Q_SOFTWARE_VERSION LIBRARY_SOFTWARE_VERSION
#define VT7Q_MAIN_TITLE "QuennelForge VT7Q Configuration software"

extern wxString FilePath;

class VT7QMainFrame : public wxFrame {
public:
    VT7QMainFrame(wxFrame* parent, const wxChar* title, int x, int y, int w, int h, long style);
    ~VT7QMainFrame() override;

    // Start-up step 6: the four menus, the menu bar and the tool bar with the group selector.
    bool CreateMenusAndToolBar();

    void OnQuit(wxCommandEvent& event);
    void About(wxCommandEvent& event);
    void OnNew(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnImport(wxCommandEvent& event);
    void OnLoadDefault(wxCommandEvent& event);
    void OnExportToTextFile(wxCommandEvent& event);
    void OnButtonCopy(wxCommandEvent& event);
    void OnButtonPaste(wxCommandEvent& event);
    void OnButtonClear(wxCommandEvent& event);
    void OnButtonCopyGroup(wxCommandEvent& event);
    void OnButtonPasteGroup(wxCommandEvent& event);
    void OnButtonClearGroup(wxCommandEvent& event);

    // Closing while a device operation runs cancels it first; the window closes after.
    void OnCloseWindow(wxCloseEvent& event);
    void CloseIfPending();

    void UpdateFrameTitle();
    void CheckLoadCommandLineFile();

    // Library file operations; true when the file was read or written. A load whose
    // check corrected what was read sets need_to_save_lib.
    bool LoadAllFromLibraryFile(const wxString& path);
    bool SaveAllToLibraryFile(const wxString& path);
    // The Vandoriel Pro text library import: 0 on success, 22 when the file cannot be
    // read, else the check code of the last control checked.
    uint8_t ImportVtProLibrary(const wxString& path);

    int m_CopiedGroup = 0;

private:
    enum SaveOutcome { SAVE_CANCELLED, SAVE_WRITTEN, SAVE_FAILED };
    SaveOutcome SaveAsWithDialog();
    void ShowChosenLibraryPath();
    // After a library file was read: it becomes the current library, saved unless the
    // load corrected it.
    void AdoptOpenedLibrary(const wxString& path);
    SaveOutcome AfterLibraryWrite(bool written);

    wxList m_unused;
    bool m_closeAfterTransfer = false;
    bool m_loadCorrected = false;  // the last load's check changed the set it read
    wxDECLARE_EVENT_TABLE();
};

// The box of a failed file operation ("File I/O Error...", warning icon, no parent).
void ShowFileError(const wxString& text);

// The window title for a library path and the unsaved flag.
wxString FrameTitleFor(const wxString& filePath, bool needToSave);
