// While a device operation runs only its Cancel button may start anything: every
// other command of the main window (menus, tool bar, accelerators, panel controls)
// is dropped before it reaches a handler.
#pragma once

class wxEvent;

// True when `event` is a command of the main window that must not run now.
bool CommandBlockedDuringTransfer(const wxEvent& event);
