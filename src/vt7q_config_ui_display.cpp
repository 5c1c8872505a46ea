// Display of the model in the panel and the gating of menus and tools by the device state.
#include "vt7q_config_ui.h"

#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "VT7QView.h"
#include "cross_functions.h"
#include "vt7q_ids.h"

void vt7q_config_ui::UpdateWholeParamWindows()
{
    EnableDisableUiFromFwVersion();
    if (m_TextControl) {
        const bool several = all_selected_ctrl.GetCount() >= 2;
        m_TextControl->SetForegroundColour(several ? *wxBLUE : *wxBLACK);
        m_TextControl->SetLabel(several ? wxString("*") : wxString::Format("%d", ControlIndex));
    }
    if (m_TextGroup) m_TextGroup->SetLabel(wxString::Format("%d", CurrentGroup));
    Refresh();
    if (m_pVT7QMainFrame) m_pVT7QMainFrame->UpdateFrameTitle();
}

namespace {

// The copy, clear and check commands that follow the device state.
void EnableStateCommands(bool on, wxMenu* rightClick)
{
    if (pParamMenu) {
        for (int id : {ID_MENU_COPY, ID_MENU_CLEAR, ID_MENU_CHECKCURRENT, ID_MENU_CHECKALL}) pParamMenu->Enable(id, on);
    }
    if (pGroupMenu) {
        pGroupMenu->Enable(ID_MENU_COPYGROUP, on);
        pGroupMenu->Enable(ID_MENU_CLEARGROUP, on);
    }
    if (rightClick) {
        rightClick->Enable(ID_MENU_COPY, on);
        rightClick->Enable(ID_MENU_CLEAR, on);
    }
}

}  // namespace

void vt7q_config_ui::EnableDisableUiFromFwVersion()
{
    const bool active = vt7q_connected || offline_mode;
    wxMenu* rightClick = pVT7QView ? pVT7QView->GetRightClickMenu() : nullptr;

    if (!active) {
        if (pFileMenu) {
            for (int id : {ID_MENU_NEW, ID_MENU_OPEN, ID_MENU_SAVE, ID_MENU_SAVEAS, ID_MENU_EXPORTTOTEXTFILE,
                           ID_MENU_LOADDEFAULT, ID_MENU_IMPORT})
                pFileMenu->Enable(id, false);
        }
        if (toolBar) toolBar->Enable(false);
        EnableStateCommands(false, rightClick);
        return;
    }

    // While a device operation runs, the menu bar and the tool bar stay off.
    if (m_pMenu && !programming) m_pMenu->Enable(true);
    if (pFileMenu) {
        for (int id : {ID_MENU_NEW, ID_MENU_OPEN, ID_MENU_LOADDEFAULT, ID_MENU_IMPORT}) pFileMenu->Enable(id, true);
        if (!FilePath.empty() || default_lib_loaded) {
            for (int id : {ID_MENU_SAVE, ID_MENU_SAVEAS, ID_MENU_EXPORTTOTEXTFILE}) pFileMenu->Enable(id, true);
        }
    }
    if (toolBar && !programming) toolBar->Enable(true);
    EnableStateCommands(true, rightClick);
    UpdateWholeGlobalParamsWindows();
}
