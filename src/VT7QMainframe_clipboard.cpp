// Copy, paste and clear of a control and of a group.
#include "VT7QMainframe.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

#include "VT7QTest.h"
#include "VT7QView.h"
#include "clipboard_ops.h"
#include "cross_functions.h"
#include "vt7q_config_ui.h"
#include "vt7q_ids.h"

namespace {

// Once something was copied its Paste stays enabled: nothing disables the item itself
// again (the gating and a transfer switch the whole bars, which keeps the items' own state).
void EnablePasteCommands()
{
    if (control_paste_available) {
        if (toolBar) toolBar->EnableTool(ID_MENU_PASTE, true);
        if (pParamMenu) pParamMenu->Enable(ID_MENU_PASTE, true);
        if (pVT7QView && pVT7QView->GetRightClickMenu()) pVT7QView->GetRightClickMenu()->Enable(ID_MENU_PASTE, true);
    }
    if (group_paste_available) {
        if (toolBar) toolBar->EnableTool(ID_MENU_PASTEGROUP, true);
        if (pGroupMenu) pGroupMenu->Enable(ID_MENU_PASTEGROUP, true);
    }
}

void RefreshAfterChange()
{
    if (pui) pui->UpdateWholeParamWindows();
    else if (m_pVT7QMainFrame) m_pVT7QMainFrame->UpdateFrameTitle();
}

}  // namespace

void VT7QMainFrame::OnButtonCopy(wxCommandEvent&)
{
    CopyControl(CurrentGroup, ControlIndex);
    EnablePasteCommands();
}

void VT7QMainFrame::OnButtonPaste(wxCommandEvent&)
{
    PasteControl(CurrentGroup, ControlIndex);
    RefreshAfterChange();
}

void VT7QMainFrame::OnButtonClear(wxCommandEvent&)
{
    ClearControl(CurrentGroup, ControlIndex);
    RefreshAfterChange();
}

void VT7QMainFrame::OnButtonCopyGroup(wxCommandEvent&)
{
    CopyGroup(CurrentGroup, &m_CopiedGroup);
    EnablePasteCommands();
}

void VT7QMainFrame::OnButtonPasteGroup(wxCommandEvent&)
{
    PasteGroup(m_CopiedGroup, CurrentGroup);
    RefreshAfterChange();
}

void VT7QMainFrame::OnButtonClearGroup(wxCommandEvent&)
{
    ClearGroup(CurrentGroup);
    RefreshAfterChange();
}
