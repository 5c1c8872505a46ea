// Transfers of the global and realtime parameters, and the current-group message.
#include "vt7q_config_ui.h"

void vt7q_config_ui::UploadSelectedParametersFromVt7Q() { NotAvailable(_("Uploading global parameters")); }
void vt7q_config_ui::DownloadSelectedParametersToVt7Q() { NotAvailable(_("Downloading global parameters")); }
void vt7q_config_ui::UpdateCurrentGroupOnVt7q() {}
