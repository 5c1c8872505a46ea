// Reading and writing library files.
#include "VT7QMainframe.h"

#include <vector>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "VT7QTest.h"
#include "library_file.h"
#include "vt7q_config_ui.h"

// The box has no parent, so it is not tied to the main window.
void ShowFileError(const wxString& text)
{
    wxMessageBox(text, _("File I/O Error..."), wxOK | wxICON_WARNING, nullptr);
}

namespace {

// Without the panel there is nothing to redraw.
void RefreshPanel()
{
    if (!pui) return;
    pui->UpdateWholeParamWindows();
    pui->UpdateWholeGlobalParamsWindows();
}

}  // namespace

// The first busy cursor covers only the read, so it is gone before the error box shows. The path
// and flags change only in AdoptOpenedLibrary, after this returns true.
bool VT7QMainFrame::LoadAllFromLibraryFile(const wxString& path)
{
    LibraryLayout layout = LIBRARY_LAYOUT_CURRENT;
    bool read;
    {
        wxBusyCursor busy;
        read = LoadLibraryFile(path, &layout);
    }
    if (!read) {
        ShowFileError(_("Unable to read ") + path);
        return false;
    }
    wxBusyCursor busy;
    if (layout == LIBRARY_LAYOUT_BEFORE_14) {
        wxMessageBox(_("The library file format has changed from configuration software version 1.4\n"
                       "This library will be automatically converted to the new format\n"
                       "Please save your library after the conversion"),
                     _("Library format ..."), wxOK | wxICON_WARNING, nullptr);
    }
    // The set is snapshot as a file image so that, after the check, a plain comparison shows
    // whether the check changed anything.
    const std::vector<uint8_t> loaded = BuildLibraryImage(ProcessWideSet());
    // The pages show the loaded set before the check reads them.
    RefreshPanel();
    if (pui) pui->CheckAllParam();
    // A value the check corrected (a tempo out of range) leaves the set unlike the file.
    m_loadCorrected = BuildLibraryImage(ProcessWideSet()) != loaded;
    if (m_loadCorrected) need_to_save_lib = true;
    RefreshPanel();  // and the title
    return true;
}

bool VT7QMainFrame::SaveAllToLibraryFile(const wxString& path)
{
    bool written;
    {
        wxBusyCursor busy;
        // A non-zero check result means the check refused the set; it has shown its message, the
        // file is not touched and false is returned.
        if (pui && pui->CheckAllParam() != 0) {
            UpdateFrameTitle();
            return false;
        }
        written = SaveLibraryFile(path);
    }
    if (!written) {
        ShowFileError(_("Unable to write/overwrite ") + path);
        return false;
    }
    UpdateFrameTitle();
    return true;
}
