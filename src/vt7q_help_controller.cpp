/*
 * Builds the help window through the toolkit, then gives every list box in it, at any depth, a
 * size of 150 by 100 before it is first laid out.
 */
#include "vt7q_help_controller.h"

#include <wx/html/helpfrm.h>
#include <wx/listbox.h>

namespace {

void GiveListsRoom(wxWindow* window)
{
    if (wxDynamicCast(window, wxListBox)) window->SetSize(wxSize(150, 100));
    for (wxWindow* child : window->GetChildren()) GiveListsRoom(child);
}

}  // namespace

wxHtmlHelpFrame* VT7QHelpController::CreateHelpFrame(wxHtmlHelpData* data)
{
    wxHtmlHelpFrame* frame = wxHtmlHelpController::CreateHelpFrame(data);
    if (frame) GiveListsRoom(frame);
    return frame;
}
