// Built-in pictures served outside the panel's picture table.
#pragma once

#include <wx/icon.h>

// The 16 x 16 warning icon of the group-range warning dialog ("warning_ico.gif").
wxIcon GetWarningIcon();
