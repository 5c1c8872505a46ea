// The Vandoriel Pro text library import and the assignment summary export.
#include "VT7QMainframe.h"

#include <cstdio>
#include <vector>
#include <wx/msgdlg.h>

#include "VT7QTest.h"
#include "cross_functions.h"
#include "vt7q_config_ui.h"
#include "vtpro_import.h"

namespace {

void FileErrorBox(const wxString& text)
{
    wxMessageBox(text, _("File I/O Error..."), wxOK | wxICON_WARNING, nullptr);
}

// The whole file, or false when it cannot be opened.
bool ReadWholeFile(const wxString& path, std::vector<char>* bytes)
{
    FILE* f = std::fopen(path.fn_str(), "rb");
    if (!f) return false;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes->insert(bytes->end(), chunk, chunk + n);
    std::fclose(f);
    return true;
}

}  // namespace

void VT7QMainFrame::OnExportToTextFile(wxCommandEvent&)
{
    vt7q_config_ui::ReportNotAvailable(m_pVT7QMainFrame, _("Export to text file"));
}

uint8_t VT7QMainFrame::ImportVtProLibrary(const wxString& path)
{
    std::vector<char> text;
    if (!ReadWholeFile(path, &text)) {
        FileErrorBox(_("Unable to read ") + path);
        return VTPRO_UNREADABLE;
    }
    const uint8_t code = ImportVtProText(text.data(), text.size(), [](int group, int slot) {
        return pui ? uint8_t(pui->CheckCurrentParam(group, slot)) : uint8_t(0);
    });
    // The set now holds the imported controls and the defaults: unsaved until written.
    need_to_save_lib = true;
    if (pui) pui->UpdateWholeParamWindows();
    return code;
}
