#include "VT7QTest.h"

#include <wx/frame.h>

VT7QApp* pVT7QApp = nullptr;

VT7QApp::VT7QApp() { pVT7QApp = this; }

bool VT7QApp::OnInit()
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "QuennelForge VT7Q Configuration software");
    frame->Show();
    SetTopWindow(frame);
    return true;
}

int VT7QApp::OnExit() { return 0; }
