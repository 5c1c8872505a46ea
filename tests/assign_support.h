// Shared by the assignment page tests: a started editor without MIDI ports over a
// cleared set, the selection, and the events a user's action on a control sends.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>

#include "VT7QTest.h"
#include "cross_functions.h"
#include "gui_test_support.h"
#include "hex.h"
#include "pm_stub.h"
#include "vt7q_config_ui.h"

namespace vt7q_test {
namespace assign {

// Offset of a record byte in a snapshot: transport records come after the groups.
inline size_t Offset(int group, int slot, int byte)
{
    if (slot < NB_TRANSPORT) return sizeof mycontrol + slot * sizeof(All_Params) + byte;
    return (group * NB_CONTROLS + slot) * sizeof(All_Params) + byte;
}

inline std::string Where(size_t offset)
{
    if (offset >= sizeof mycontrol) {
        const size_t t = offset - sizeof mycontrol;
        return "transport " + std::to_string(t / 32) + " byte " + std::to_string(t % 32);
    }
    const size_t r = offset / 32;
    return "group " + std::to_string(r / NB_CONTROLS) + " slot " + std::to_string(r % NB_CONTROLS) + " byte " +
           std::to_string(offset % 32);
}

inline std::string HexByte(uint8_t b) { return vt7q_test::Hex(&b, 1); }

// The whole configuration set and the dirty flag, for before/after comparisons.
struct Snapshot {
    std::vector<uint8_t> records;
    std::vector<wxString> names;
    bool dirty;
    static Snapshot Take()
    {
        Snapshot s;
        s.records.resize(sizeof mycontrol + sizeof mytransport);
        std::memcpy(s.records.data(), mycontrol, sizeof mycontrol);
        std::memcpy(s.records.data() + sizeof mycontrol, mytransport, sizeof mytransport);
        for (auto& row : mylcdstring) s.names.insert(s.names.end(), std::begin(row), std::end(row));
        s.dirty = need_to_save_lib;
        return s;
    }
    // The record of a slot as the set keeps it: transport slots once for all groups.
    All_Params& Record(int group, int slot)
    {
        return *reinterpret_cast<All_Params*>(records.data() + Offset(group, slot, 0));
    }
    wxString& Name(int group, int slot) { return names[group * NB_CONTROLS + slot]; }
};

// The first place where `got` is not `want`, as "group 5 slot 8 byte 10 is 0C, expected 8C"; empty when none.
inline std::string FirstDifference(const Snapshot& got, const Snapshot& want)
{
    for (size_t i = 0; i < want.records.size(); ++i)
        if (got.records[i] != want.records[i])
            return Where(i) + " is " + HexByte(got.records[i]) + ", expected " + HexByte(want.records[i]);
    for (size_t i = 0; i < want.names.size(); ++i)
        if (got.names[i] != want.names[i])
            return "name of group " + std::to_string(i / NB_CONTROLS) + " slot " + std::to_string(i % NB_CONTROLS) +
                   " is '" + std::string(got.names[i].utf8_str()) + "', expected '" +
                   std::string(want.names[i].utf8_str()) + "'";
    if (got.dirty != want.dirty) return got.dirty ? "the library became dirty" : "the library became clean";
    return std::string();
}

inline void Select(std::initializer_list<int> slots, int current)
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
