// The application object: start-up, settings, shutdown.
#pragma once

#include <wx/app.h>

class VT7QApp : public wxApp {
public:
    VT7QApp();
    bool OnInit() override;
    int OnExit() override;
};

extern VT7QApp* pVT7QApp;
