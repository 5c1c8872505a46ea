/*
 * Decides whether a command event is dropped while a device transfer runs. An event is dropped
 * only when programming is set, its type is one of the listed command types, it is not the Cancel
 * button, and its source belongs to the main frame. Text events are not on the list, so typing
 * still goes through.
 */
#include "vt7q_command_gate.h"

#include <wx/event.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "cross_functions.h"
#include "vt7q_ids.h"

namespace {

bool IsCommand(wxEventType type)
{
    return type == wxEVT_MENU || type == wxEVT_BUTTON || type == wxEVT_COMBOBOX || type == wxEVT_CHOICE ||
           type == wxEVT_CHECKBOX || type == wxEVT_RADIOBOX || type == wxEVT_RADIOBUTTON || type == wxEVT_SPINCTRL;
}

// Commands of other top-level windows (the help book, dialogs) are not the main window's.
bool FromMainWindow(wxObject* source)
{
    wxWindow* window = nullptr;
    if (auto* menu = wxDynamicCast(source, wxMenu))
        window = menu->GetWindow();
    else
        window = wxDynamicCast(source, wxWindow);
    // A source that is neither a window nor a menu attached to one counts as the main window's, so
    // during a transfer it is blocked.
    if (!window) return true;
    return wxGetTopLevelParent(window) == m_pVT7QMainFrame;
}

}  // namespace

bool CommandBlockedDuringTransfer(const wxEvent& event)
{
    if (!programming || !IsCommand(event.GetEventType())) return false;
    // Cancel must pass, or a running transfer could never be stopped.
    if (event.GetEventType() == wxEVT_BUTTON && event.GetId() == ID_BUTTON_CANCEL) return false;
    return FromMainWindow(event.GetEventObject());
}
