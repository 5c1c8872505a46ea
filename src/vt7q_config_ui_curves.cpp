// Opening the user-curve editor from the panel's "Edit" buttons.
#include "vt7q_config_ui.h"

#include <wx/combobox.h>
#include <wx/notebook.h>

#include "VT7QTest.h"
#include "usercurvesedition.h"

void vt7q_config_ui::OnButtonEditCurveClick(wxCommandEvent&)
{
    if (!pcurveDialog) return;
    const bool user1 = m_ComboCurvemodel && m_ComboCurvemodel->GetValue() == _("User 1");
    // Selected without the page-changed event, whose check would read texts that may
    // still show older curves; the texts are rewritten before the plot.
    pcurveDialog->m_CurvesNotebook->ChangeSelection(user1 ? 0 : 1);
    pcurveDialog->Show(true);
    pcurveDialog->DisplayCurves();
    pcurveDialog->UpdateGraph();
}
