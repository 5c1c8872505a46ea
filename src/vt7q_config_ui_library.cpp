// The panel's library buttons.
#include "vt7q_config_ui.h"

void vt7q_config_ui::OnButtonLoadallfromlibClick(wxCommandEvent&) { NotAvailable(_("Reading library files")); }
void vt7q_config_ui::OnButtonSavealltolibraryfileClick(wxCommandEvent&) { NotAvailable(_("Writing library files")); }
