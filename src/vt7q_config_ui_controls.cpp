// Transfers of the selected controls and of all controls of the group range.
#include "vt7q_config_ui.h"

void vt7q_config_ui::OnButtonUploadcurrentfrom7qClick(wxCommandEvent&) { NotAvailable(_("Uploading controls")); }
void vt7q_config_ui::OnButtonUploadallfrom7qClick(wxCommandEvent&) { NotAvailable(_("Uploading controls")); }
void vt7q_config_ui::OnButtonDownloadcurrentto7qClick(wxCommandEvent&) { NotAvailable(_("Downloading controls")); }
void vt7q_config_ui::OnButtonDownloadallto7qClick(wxCommandEvent&) { NotAvailable(_("Downloading controls")); }
