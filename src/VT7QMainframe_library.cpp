// Reading and writing library files.
#include "VT7QMainframe.h"

#include "VT7QTest.h"
#include "vt7q_config_ui.h"

bool VT7QMainFrame::LoadAllFromLibraryFile(const wxString&)
{
    vt7q_config_ui::ReportNotAvailable(m_pVT7QMainFrame, _("Reading library files"));
    return false;
}

bool VT7QMainFrame::SaveAllToLibraryFile(const wxString&)
{
    vt7q_config_ui::ReportNotAvailable(m_pVT7QMainFrame, _("Writing library files"));
    return false;
}
