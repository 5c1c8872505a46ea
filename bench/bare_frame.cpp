// Baseline for the start-up benchmark: the toolkit alone, a frame of the editor's size,
// preceded by the same two message boxes the editor shows on a machine without MIDI ports.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>

class BareApp : public wxApp {
public:
    bool OnInit() override
    {
        wxMessageBox("No MIDI In device detected", "MIDI error", wxOK | wxCENTRE);
        wxMessageBox("No MIDI Out device detected", "MIDI error", wxOK | wxCENTRE);
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bare frame", wxDefaultPosition, wxSize(794, 720));
        frame->Show();
        SetTopWindow(frame);
        return true;
    }
};

wxIMPLEMENT_APP(BareApp);
