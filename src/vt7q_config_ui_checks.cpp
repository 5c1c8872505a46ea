// Parameter checks and their messages.
#include "vt7q_config_ui.h"

void vt7q_config_ui::OnButtonCheckAllClick(wxCommandEvent&) { CheckAllParam(); }

int vt7q_config_ui::CheckAllParam()
{
    NotAvailable(_("Checking the configuration"));
    return 0;
}

int vt7q_config_ui::CheckCurrentParam(int, int)
{
    NotAvailable(_("Checking a control"));
    return 0;
}
