// The Vandoriel Pro text library import and the assignment summary export.
#include "VT7QMainframe.h"

#include "VT7QTest.h"
#include "vt7q_config_ui.h"

void VT7QMainFrame::OnExportToTextFile(wxCommandEvent&)
{
    vt7q_config_ui::ReportNotAvailable(m_pVT7QMainFrame, _("Export to text file"));
}

int VT7QMainFrame::ImportVtProLibrary(const wxString&)
{
    vt7q_config_ui::ReportNotAvailable(m_pVT7QMainFrame, _("Import of Vandoriel Pro libraries"));
    return 1;
}
