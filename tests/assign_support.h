// Shared by the assignment page tests: a started editor without MIDI ports over a
// cleared set, the selection, and the events a user's action on a control sends.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>

#include "VT7QTest.h"
#include "cross_functions.h"
#include "gui_test_support.h"
#include "pm_stub.h"
#include "vt7q_config_ui.h"

namespace vt7q_test {
namespace assign {

inline void Select(const std::vector<int>& slots, int current)
{
    all_selected_ctrl.Clear();
    for (int s : slots) all_selected_ctrl.Add(s);
    ControlIndex = current;
}

template <class Event>
inline void Send(wxWindow* w, Event& e)
{
    e.SetEventObject(w);
    w->ProcessWindowEvent(e);
}

inline void Click(wxCheckBox* box, bool value)
{
    box->SetValue(value);
    wxCommandEvent e(wxEVT_CHECKBOX, box->GetId());
    e.SetInt(value);
    Send(box, e);
}

inline void Choose(wxRadioBox* radio, int item)
{
    radio->SetSelection(item);
    wxCommandEvent e(wxEVT_RADIOBOX, radio->GetId());
    e.SetInt(item);
    Send(radio, e);
}

inline void Pick(wxComboBox* combo, int item)
{
    combo->SetSelection(item);
    wxCommandEvent e(wxEVT_COMBOBOX, combo->GetId());
    e.SetInt(item);
    e.SetString(combo->GetString(item));
    Send(combo, e);
}

inline void SpinTo(wxSpinCtrl* spin, int value)
{
    spin->SetValue(value);
    wxSpinEvent e(wxEVT_SPINCTRL, spin->GetId());
    e.SetPosition(value);
    Send(spin, e);
}

// What a keystroke in the spin's box reports: the raw text.
inline void SpinText(wxSpinCtrl* spin, const wxString& text)
{
    spin->SetValue(text);
    wxCommandEvent e(wxEVT_TEXT, spin->GetId());
    e.SetString(text);
    Send(spin, e);
}

}  // namespace assign

class AssignFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        UnexpectedBoxes().clear();
        pm_stub::Reset();
        ASSERT_TRUE(StartEditorWithoutDevices());
        ASSERT_NE(pui, nullptr);
        CurrentGroup = 0;
        fw_version_float = 1.8f;
        hw_version_float = 1.2f;
        std::memset(mycontrol, 0, sizeof mycontrol);
        std::memset(mytransport, 0, sizeof mytransport);
        for (auto& row : mylcdstring)
            for (auto& n : row) n.clear();
        need_to_save_lib = false;
    }
    void TearDown() override
    {
        StopEditorAndCheckBoxes();
        pm_stub::Reset();
    }
    void Show(std::initializer_list<int> slots, int current)
    {
        assign::Select(slots, current);
        pui->UpdateWholeParamWindows();
    }
};

}  // namespace vt7q_test
