// The application object: start-up, settings, shutdown, and the relays of the
// Control menu to the configuration panel.
#pragma once

#include <wx/app.h>
#include <wx/string.h>

class wxComboBox;
class wxFileConfig;
class wxHtmlHelpController;
class wxMenu;
class wxMenuBar;
class wxToolBar;
class VT7QMainFrame;
class VT7QView;
class vt7q_config_ui;
class UserCurvesedition;
class Grouprangewarning;

class VT7QApp : public wxApp {
public:
    VT7QApp();
    ~VT7QApp() override;

    bool OnInit() override;
    int OnExit() override;
    // Drops the main window's commands while a device operation runs.
    int FilterEvent(wxEvent& event) override;

    // The desktop's request to open a document (here: the first command-line argument).
    void MacOpenFile(const wxString& fileName);

    void OnComboGroupChange(wxCommandEvent& event);
    void OnUploadCurrentfrom7qMenu(wxCommandEvent& event);
    void OnUploadAllfrom7qMenu(wxCommandEvent& event);
    void OnDownloadCurrentTo7qMenu(wxCommandEvent& event);
    void OnDownloadAllTo7qMenu(wxCommandEvent& event);
    void OnUploadAllfromLibraryMenu(wxCommandEvent& event);
    void OnDownloadAllToLibraryMenu(wxCommandEvent& event);
    void OnCheckAllMenu(wxCommandEvent& event);
    void OnCheckCurrentMenu(wxCommandEvent& event);

    wxHtmlHelpController* m_HelpController = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};

extern VT7QApp* pVT7QApp;
extern VT7QMainFrame* m_pVT7QMainFrame;
extern wxMenuBar* m_pMenu;
extern wxMenu* pFileMenu;
extern wxMenu* pParamMenu;
extern wxMenu* pGroupMenu;
extern wxToolBar* toolBar;
extern wxComboBox* m_pGroupCombo;
extern VT7QView* pVT7QView;
extern vt7q_config_ui* pui;
extern UserCurvesedition* pcurveDialog;
extern Grouprangewarning* GrouprangewarningDialog;
extern wxFileConfig* VT7Q_SOFT_config;
extern bool GroupRangeWarning;
extern wxString LoadFileFromCommandLine;
extern wxString MyExecPath;

// The group selector is live only while no device operation runs and a control of the
// groups is current: the transport controls (slots 0 to 4) belong to group 0. Every
// place that makes a control current, or ends an operation, applies it.
void EnableGroupSelectorForCurrentControl();
