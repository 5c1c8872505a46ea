// The Vandoriel Pro text library import and the assignment summary export.
#include "VT7QMainframe.h"

#include <vector>
#include <wx/datetime.h>
#include <wx/filedlg.h>

#include "VT7QTest.h"
#include "assign_fields.h"
#include "assignment_summary.h"
#include "cross_functions.h"
#include "vt7q_config_ui.h"
#include "vt7q_file_dialogs.h"
#include "vtpro_import.h"

void VT7QMainFrame::OnExportToTextFile(wxCommandEvent&)
{
    const wxString path = AskFilePath(this, _("Export all assignments to text file"), "TXT files (*.txt)|*.txt",
                                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (path.empty()) return;
    // A refused check has shown its message; the chosen file stays as it was.
    if (!pui || pui->CheckAllParam() != 0) return;
    if (!WriteAssignmentSummary(path, FilePath, wxDateTime::Now().Format("%Y-%m-%d"), ChainedControlLabels()))
        ShowFileError(_("Unable to create ") + path);
}

uint8_t VT7QMainFrame::ImportVtProLibrary(const wxString& path)
{
    std::vector<char> text;
    if (!ReadVtProFile(path, &text)) {
        ShowFileError(_("Unable to read ") + path);
        return VTPRO_UNREADABLE;
    }
    // The panel's MIDI string text belongs to the control shown before: only the imported
    // record and name are checked.
    const uint8_t code = ImportVtProText(text.data(), text.size(), [](int group, int slot) {
        return pui ? pui->CheckRecordAndName(group, slot) : uint8_t(0);
    });
    // The set now holds the imported controls and the defaults: unsaved until written.
    need_to_save_lib = true;
    if (pui) pui->UpdateWholeParamWindows();
    return code;
}
