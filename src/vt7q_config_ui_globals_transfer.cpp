// Transfers of the global and realtime parameters, and the current-group message.
#include "vt7q_config_ui.h"

void vt7q_config_ui::UpdateCurrentGroupOnVt7q() {}
