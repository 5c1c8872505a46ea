// Copy, paste and clear of a control and of a group.
#include "VT7QMainframe.h"

#include "VT7QTest.h"
#include "vt7q_config_ui.h"

namespace {
void NotAvailable(const wxString& what) { vt7q_config_ui::ReportNotAvailable(m_pVT7QMainFrame, what); }
}  // namespace

void VT7QMainFrame::OnButtonCopy(wxCommandEvent&) { NotAvailable(_("Copy of a control")); }
void VT7QMainFrame::OnButtonPaste(wxCommandEvent&) { NotAvailable(_("Paste of a control")); }
void VT7QMainFrame::OnButtonClear(wxCommandEvent&) { NotAvailable(_("Clear of a control")); }
void VT7QMainFrame::OnButtonCopyGroup(wxCommandEvent&) { NotAvailable(_("Copy of a group")); }
void VT7QMainFrame::OnButtonPasteGroup(wxCommandEvent&) { NotAvailable(_("Paste of a group")); }
void VT7QMainFrame::OnButtonClearGroup(wxCommandEvent&) { NotAvailable(_("Clear of a group")); }
