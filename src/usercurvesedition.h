// The user-curve editor: one notebook page per user curve with its 128 values as
// text, a plot of the shown curve, a generator of predefined models and a check
// that stores both texts. One hidden instance lives for the whole run.
#pragma once

#include <cstdint>
#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/icon.h>
#include <wx/notebook.h>

#include "vt7q_ids.h"
#include "vt7q_plot.h"

class wxButton;
class wxComboBox;
class wxPanel;
class wxTextCtrl;

#define ID_USERCURVESEDITION ID_DIALOG_USER_CURVES
#define SYMBOL_USERCURVESEDITION_STYLE wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxCLIP_CHILDREN
#define SYMBOL_USERCURVESEDITION_TITLE _("User Curves edition")
#define SYMBOL_USERCURVESEDITION_IDNAME ID_USERCURVESEDITION
#define SYMBOL_USERCURVESEDITION_SIZE wxSize(450, 410)
#define SYMBOL_USERCURVESEDITION_POSITION wxDefaultPosition

// The plot layer of one curve (not owned): entry i at x in [i, i + 1).
class MyPlot : public mpFX {
public:
    explicit MyPlot(const uint8_t* curve);
    double GetMinX() override { return 0; }
    double GetMaxX() override { return 128; }
    double GetMinY() override { return 0; }
    double GetMaxY() override { return 128; }
    double GetY(double x) override;

private:
    const uint8_t* m_curve;
};

class UserCurvesedition : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(UserCurvesedition);
    wxDECLARE_EVENT_TABLE();

public:
    UserCurvesedition();
    UserCurvesedition(wxWindow* parent, wxWindowID id = SYMBOL_USERCURVESEDITION_IDNAME,
                      const wxString& caption = SYMBOL_USERCURVESEDITION_TITLE,
                      const wxPoint& pos = SYMBOL_USERCURVESEDITION_POSITION,
                      const wxSize& size = SYMBOL_USERCURVESEDITION_SIZE,
                      long style = SYMBOL_USERCURVESEDITION_STYLE);
    ~UserCurvesedition() override;

    bool Create(wxWindow* parent, wxWindowID id = SYMBOL_USERCURVESEDITION_IDNAME,
                const wxString& caption = SYMBOL_USERCURVESEDITION_TITLE,
                const wxPoint& pos = SYMBOL_USERCURVESEDITION_POSITION,
                const wxSize& size = SYMBOL_USERCURVESEDITION_SIZE, long style = SYMBOL_USERCURVESEDITION_STYLE);
    void CreateControls();

    // Both texts rewritten from user_curve_1 and user_curve_2.
    void DisplayCurves();
    // Checks the shown page's text into its curve and plots that curve.
    void UpdateGraph();
    // Parses the text into the curve; false (after a "Curve error" box) unless all 128 lines are valid.
    bool CheckCurves(uint8_t* curve, wxTextCtrl* text);

    void OnNotebookPagePageChanged(wxNotebookEvent& event);
    void OnButtonUpdateGraphClick(wxCommandEvent& event);
    void OnButtonUpdateGraph2Click(wxCommandEvent& event);
    void OnButtonGenerateClick(wxCommandEvent& event);
    void OnButtonSaveClick(wxCommandEvent& event);

    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    wxNotebook* m_CurvesNotebook = nullptr;
    wxPanel* m_Curve1Page = nullptr;
    wxTextCtrl* m_Curve1Text = nullptr;
    wxButton* m_Update1Button = nullptr;
    wxPanel* m_Curve2Page = nullptr;
    wxTextCtrl* m_Curve2Text = nullptr;
    wxButton* m_Update2Button = nullptr;
    wxComboBox* m_ModelCombo = nullptr;
    wxButton* m_GenerateButton = nullptr;
    wxButton* m_CheckExitButton = nullptr;

    enum {
        ID_BUTTON_SAVE = 10000,
        ID_PANEL_CURVE2 = 10002,
        ID_TEXTCTRL_CURVE2 = 10003,
        ID_BUTTON_UPDATE_GRAPH2 = 10004,
        ID_NOTEBOOK_PAGE = 10096,
        ID_PANEL_CURVE1 = 10097,
        ID_COMBOBOX_MODEL = 10098,
        ID_TEXTCTRL_CURVE1 = 10099,
        ID_BUTTON_GENERATE = 10100,
        ID_BUTTON_UPDATE_GRAPH = 10101,
    };

private:
    wxPanel* CreateCurvePage(wxWindowID pageId, wxWindowID textId, wxWindowID buttonId, long pageStyle,
                             const wxString& tip, wxTextCtrl** text, wxButton** button);
};

// The plot window of the editor and the curve layer it shows (null until the first plot;
// after Check && Exit it still names the layer taken out, which the plot no longer holds).
extern mpWindow* m_plot;
extern MyPlot* MyCurve;
