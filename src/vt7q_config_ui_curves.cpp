// Opening the user-curve editor from the panel's "Edit" buttons.
#include "vt7q_config_ui.h"

void vt7q_config_ui::OnButtonEditCurveClick(wxCommandEvent&) { NotAvailable(_("The user-curve editor")); }
