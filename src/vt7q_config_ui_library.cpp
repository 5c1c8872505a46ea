// The panel's library buttons.
#include "vt7q_config_ui.h"

#include "VT7QMainframe.h"
#include "VT7QTest.h"

// Reverts the configuration set to the current library file as saved.
void vt7q_config_ui::OnButtonLoadallfromlibClick(wxCommandEvent& event)
{
    if (m_pVT7QMainFrame && !FilePath.empty()) m_pVT7QMainFrame->LoadAllFromLibraryFile(FilePath);
    event.Skip();
}

// Exactly File > Save.
void vt7q_config_ui::OnButtonSavealltolibraryfileClick(wxCommandEvent& event)
{
    if (m_pVT7QMainFrame) m_pVT7QMainFrame->OnSave(event);
    event.Skip();
}
