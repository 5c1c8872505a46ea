/*
 * Runs the user-curve editor dialog. Create builds two notebook pages, each holding a text control
 * for 128 values and an Update button, plus the model combo and the two lower buttons, and then
 * places a plot window beside them. The Update buttons, page changes and Generate all go through
 * UpdateGraph. UpdateGraph parses the shown page's text into user_curve_1 or user_curve_2 through
 * CheckCurves and swaps the single MyPlot layer for a new one. The globals m_plot and MyCurve keep
 * the plot window and its current layer between calls. Check && Exit closes the dialog only when
 * both texts parse.
 */
#include "usercurvesedition.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "VT7QTest.h"
#include "cross_functions.h"
#include "user_curves_text.h"
#include "vt7q_config_ui.h"

// Set by Create and cleared by the destructor when the plot is this dialog's child.
mpWindow* m_plot = nullptr;
MyPlot* MyCurve = nullptr;

// The layer keeps only the pointer, so GetY reads the array at draw time and later changes to the
// curve show on the next redraw.
MyPlot::MyPlot(const uint8_t* curve) : mpFX(wxT("User curve"), 0), m_curve(curve) {}

// Entry floor(x) is plotted, so x = 3.7 gives entry 3. The negated test also sends NaN to 0,
// because every comparison with NaN is false.
double MyPlot::GetY(double x)
{
    // Tested before truncating: -0.5 would truncate to entry 0, and a huge x overflows.
    if (!(x >= 0.0) || x >= USER_CURVE_LEN) return 0.0;
    return m_curve[static_cast<int>(x)];
}

wxIMPLEMENT_DYNAMIC_CLASS(UserCurvesedition, wxDialog);

wxBEGIN_EVENT_TABLE(UserCurvesedition, wxDialog)
    EVT_NOTEBOOK_PAGE_CHANGED(ID_NOTEBOOK_PAGE, UserCurvesedition::OnNotebookPagePageChanged)
    EVT_BUTTON(ID_BUTTON_UPDATE_GRAPH, UserCurvesedition::OnButtonUpdateGraphClick)
    EVT_BUTTON(ID_BUTTON_UPDATE_GRAPH2, UserCurvesedition::OnButtonUpdateGraph2Click)
    EVT_BUTTON(ID_BUTTON_GENERATE, UserCurvesedition::OnButtonGenerateClick)
    EVT_BUTTON(ID_BUTTON_SAVE, UserCurvesedition::OnButtonSaveClick)
wxEND_EVENT_TABLE()

UserCurvesedition::UserCurvesedition() = default;

UserCurvesedition::UserCurvesedition(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                     const wxSize& size, long style)
{
    // Create always returns true, so its result carries nothing.
    Create(parent, id, caption, pos, size, style);
}

UserCurvesedition::~UserCurvesedition()
{
    // The plot and its layer go with the dialog's children.
    if (m_plot && m_plot->GetParent() == this) {
        // Only the globals are reset, so code that tests them for null never reaches freed
        // windows; a plot with another parent is left alone.
        m_plot = nullptr;
        MyCurve = nullptr;
    }
    // The global dialog pointer is reset for the same reason when it names this dialog.
    if (pcurveDialog == this) pcurveDialog = nullptr;
}

bool UserCurvesedition::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                               const wxSize& size, long style)
{
    // With this style, command events from the dialog's controls stop here and do not travel on to
    // the parent window's handlers.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    CreateControls();
    Centre(wxBOTH);
    // The plot is placed at a fixed position outside any sizer, so later layouts never move or
    // resize it.
    m_plot = new mpWindow(this, wxID_ANY, wxPoint(173, 43), wxSize(256, 256), wxSUNKEN_BORDER);
    // No layer yet, so the first UpdateGraph has nothing to delete.
    MyCurve = nullptr;
    m_plot->SetScaleX(128);
    return true;
}

namespace {

// The combo's items in the generator's order; the combo shows them translated.
const char* const kModels[] = {"Zeros", "Linear", "Inv Linear", "Log", "Inv Log", "Expo", "Inv Expo", "Random"};

// Maps the combo's translated text back to the untranslated name that GenerateUserCurve expects.
// The combo is an editable drop-down, so text matching no translated model is passed on as typed.
wxString ModelName(const wxString& shown)
{
    for (const char* model : kModels)
        if (shown == wxGetTranslation(model)) return model;
    return shown;
}

}  // namespace

wxPanel* UserCurvesedition::CreateCurvePage(wxWindowID pageId, wxWindowID textId, wxWindowID buttonId,
                                            long pageStyle, const wxString& tip, wxTextCtrl** text,
                                            wxButton** button)
{
    // The page owns the dialog's font so that the smaller tab font given to the notebook later
    // does not reach its controls.
    wxPanel* page = new wxPanel(m_CurvesNotebook, pageId, wxDefaultPosition, wxSize(200, 300), pageStyle);
    page->SetOwnFont(GetFont());
    SetTip(page, tip);
    wxBoxSizer* sizer = new wxBoxSizer(wxHORIZONTAL);
    page->SetSizer(sizer);

    *text = new wxTextCtrl(page, textId, wxEmptyString, wxDefaultPosition, wxSize(60, 265),
                           wxTE_MULTILINE | wxSUNKEN_BORDER | wxWANTS_CHARS);
    SetTip(*text, _("Enter here all 128 values corresponding to all 128 control physical positions"));
    sizer->Add(*text, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // A 5 x 5 pixel spacer between the text and its Update button.
    sizer->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL, 0);
    *button = new wxButton(page, buttonId, _("Update"));
    SetTip(*button, _("Click this button to update the graph"));
    sizer->Add(*button, 0, wxALIGN_CENTER_VERTICAL, 0);
    return page;
}

void UserCurvesedition::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    wxBoxSizer* firstRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(firstRow, 0, wxALL, 5);

    m_CurvesNotebook = new wxNotebook(this, ID_NOTEBOOK_PAGE, wxDefaultPosition, wxSize(200, 320),
                                      wxBK_TOP | wxCLIP_CHILDREN);
    m_CurvesNotebook->SetBackgroundColour(wxColour(227, 230, 230));
    m_Curve1Page = CreateCurvePage(ID_PANEL_CURVE1, ID_TEXTCTRL_CURVE1, ID_BUTTON_UPDATE_GRAPH,
                                   wxSUNKEN_BORDER | wxCLIP_CHILDREN | wxTAB_TRAVERSAL,
                                   _("Select this tab to edit User curve 1"), &m_Curve1Text, &m_Update1Button);
    m_CurvesNotebook->AddPage(m_Curve1Page, _("User curve 1"), false);
    m_Curve2Page = CreateCurvePage(ID_PANEL_CURVE2, ID_TEXTCTRL_CURVE2, ID_BUTTON_UPDATE_GRAPH2,
                                   wxSUNKEN_BORDER | wxTAB_TRAVERSAL, _("Select this tab to edit User curve 2"),
                                   &m_Curve2Text, &m_Update2Button);
    m_CurvesNotebook->AddPage(m_Curve2Page, _("User curve 2"), false);
    // GTK 3 pads each tab so much that at the dialog's font the two titles need more than
    // the notebook's 200 pixels and it scrolls them. The tabs alone take the panel's tab
    // font; the pages hold the dialog's font as their own, or GTK's style inheritance would
    // give their texts and buttons the smaller font too.
    m_CurvesNotebook->SetOwnFont(vt7q_config_ui::PanelFont(7));
    firstRow->Add(m_CurvesNotebook, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    wxBoxSizer* secondRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(secondRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
    wxArrayString models;
    // Items are added translated and in kModels order; ModelName reverses the translation.
    for (const char* model : kModels) models.Add(wxGetTranslation(model));
    m_ModelCombo = new wxComboBox(this, ID_COMBOBOX_MODEL, _("Linear"), wxDefaultPosition, wxDefaultSize, models,
                                  wxCB_DROPDOWN);
    // Text and selection both start at the translated "Linear", so Generate before any choice
    // produces the linear model.
    m_ModelCombo->SetStringSelection(_("Linear"));
    SetTip(m_ModelCombo, _("Select here the predefined curve model"));
    secondRow->Add(m_ModelCombo, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);

    m_GenerateButton = new wxButton(this, ID_BUTTON_GENERATE, _("Generate"), wxDefaultPosition, wxSize(-1, 20));
    SetTip(m_GenerateButton, _("Click to generate the selected curve model"));
    secondRow->Add(m_GenerateButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    secondRow->Add(40, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // In a wx label "&&" shows a single ampersand rather than marking a mnemonic.
    m_CheckExitButton = new wxButton(this, ID_BUTTON_SAVE, _("Check && Exit"), wxDefaultPosition, wxSize(110, 20));
    SetTip(m_CheckExitButton, _("Click to check and exit user curve"));
    secondRow->Add(m_CheckExitButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
}

void UserCurvesedition::DisplayCurves()
{
    // ChangeValue sends no text events, so rewriting both texts triggers no handlers.
    m_Curve1Text->ChangeValue(UserCurveToText(user_curve_1));
    m_Curve2Text->ChangeValue(UserCurveToText(user_curve_2));
}

bool UserCurvesedition::CheckCurves(uint8_t* curve, wxTextCtrl* text)
{
    // Only the fault field decides the outcome; any fault other than CURVE_TEXT_OK opens a box
    // with the message built from the whole check result.
    const UserCurveTextCheck check = StoreUserCurveText(text->GetValue(), curve);
    if (check.fault == CURVE_TEXT_OK) return true;
    wxMessageBox(UserCurveTextMessage(check), _("Curve error"), wxOK | wxCENTRE, nullptr);
    return false;
}

void UserCurvesedition::UpdateGraph()
{
    uint8_t* curve = nullptr;
    wxTextCtrl* text = nullptr;
    // Only pages 0 and 1 exist; no selection (-1) leaves everything as it is.
    switch (m_CurvesNotebook->GetSelection()) {
    case 0: curve = user_curve_1; text = m_Curve1Text; break;
    case 1: curve = user_curve_2; text = m_Curve2Text; break;
    default: return;
    }
    // A text that fails to parse has already shown its error box, and the old plot stays. Without
    // a plot window nothing is drawn.
    if (!CheckCurves(curve, text) || !m_plot) return;
    // The previous layer is removed and deleted before MyCurve is pointed at the new one, so one
    // layer at most is shown.
    if (MyCurve) m_plot->DelLayer(MyCurve, true, true);
    MyCurve = new MyPlot(curve);
    MyCurve->SetPen(wxPen(*wxBLUE, 1, wxPENSTYLE_SOLID));
    m_plot->AddLayer(MyCurve, true);
    // Fit rescales to the bounds MyPlot reports: 0 to 128 on both axes.
    m_plot->Fit();
}

void UserCurvesedition::OnNotebookPagePageChanged(wxNotebookEvent& event)
{
    const uint8_t* curve = nullptr;
    wxTextCtrl* text = nullptr;
    // The event's selection is the page being switched to, which may not yet be what GetSelection
    // reports.
    switch (event.GetSelection()) {
    case 0: curve = user_curve_1; text = m_Curve1Text; break;
    case 1: curve = user_curve_2; text = m_Curve2Text; break;
    default: return;
    }
    // A page switch plots only when the text has exactly 128 lines and every stored value is at
    // most 127. Merely changing tabs therefore never raises the Curve error box.
    if (UserCurveTextLineCount(text->GetValue()) != USER_CURVE_LEN) return;
    for (int i = 0; i < USER_CURVE_LEN; ++i)
        if (curve[i] > 127) return;
    UpdateGraph();
    event.Skip();
}

void UserCurvesedition::OnButtonUpdateGraphClick(wxCommandEvent& event)
{
    // Both Update buttons act alike, because UpdateGraph works on whichever page is selected.
    UpdateGraph();
    event.Skip();
}

void UserCurvesedition::OnButtonUpdateGraph2Click(wxCommandEvent& event)
{
    UpdateGraph();
    event.Skip();
}

void UserCurvesedition::OnButtonGenerateClick(wxCommandEvent& event)
{
    // Any selection other than 0, including none, generates into user_curve_2.
    uint8_t* curve = m_CurvesNotebook->GetSelection() == 0 ? user_curve_1 : user_curve_2;
    GenerateUserCurve(ModelName(m_ModelCombo->GetValue()), curve);
    // Both texts are rewritten from the arrays, so unchecked edits on the other page are replaced
    // too; UpdateGraph then parses the new text and plots it.
    DisplayCurves();
    UpdateGraph();
    event.Skip();
}

void UserCurvesedition::OnButtonSaveClick(wxCommandEvent& event)
{
    // The plot goes blank; MyCurve keeps naming the layer, which the plot no longer holds.
    if (MyCurve && m_plot) m_plot->DelLayer(MyCurve, true, true);
    // Curve 1 is checked first; if it fails, curve 2 is not checked, only one error box appears
    // and the dialog stays open.
    if (CheckCurves(user_curve_1, m_Curve1Text) && CheckCurves(user_curve_2, m_Curve2Text)) Close();
    event.Skip();
}

// Static, and always true, so every control built here shows its tooltip.
bool UserCurvesedition::ShowToolTips() { return true; }

wxBitmap UserCurvesedition::GetBitmapResource(const wxString&) { return wxNullBitmap; }

wxIcon UserCurvesedition::GetIconResource(const wxString&) { return wxNullIcon; }
