// Shared by the assignment page tests: a started editor without MIDI ports over a
// cleared set, the selection, the events a user's action on a control sends, and what
// the pages show.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "VT7QMainframe.h"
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

// A radio button clicked on: checked, then its event.
inline void Pick(wxRadioButton* radio)
{
    radio->SetValue(true);
    wxCommandEvent e(wxEVT_RADIOBUTTON, radio->GetId());
    e.SetInt(1);
    Send(radio, e);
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

// The six fields that transport slots do not have: value positions 1 and 2, curve, min,
// max, nibble.
inline std::vector<wxWindow*> PerControlFields()
{
    return {pui->m_SpinCtrlvalueposition1, pui->m_SpinCtrlvalueposition2, pui->m_ComboCurvemodel,
            pui->m_SpinMinValue,           pui->m_SpinMaxValue,           pui->m_CheckNibbleCtrl};
}

// A version as the identity exchange makes it from its two digits (0 gives no version).
inline float Version(int tenths) { return VersionFromDigits(uint8_t(tenths / 10), uint8_t(tenths % 10)); }

}  // namespace assign

// What the two assignment pages, their CONTROL and GROUP labels, the group name and tempo
// of the global pages and the window title show, field by field, as text.
struct PagesShown {
    enum Page { HEADER, STANDARD, USER, GLOBAL };
    struct Field {
        Page page;
        std::string name;
        std::string shown;
    };
    std::vector<Field> fields;

    static PagesShown Take()
    {
        PagesShown p;
        const auto text = [](const wxString& s) { return std::string(s.utf8_str()); };
        const auto on = [](const wxWindow* w) { return std::string(w->IsEnabled() ? "" : " (off)"); };
        const auto add = [&p](Page page, const char* name, const std::string& shown) {
            p.fields.push_back({page, name, shown});
        };
        const auto check = [&](Page page, const char* name, const wxCheckBox* box) {
            add(page, name, (box->GetValue() ? "on" : "off") + on(box));
        };
        const auto spin = [&](Page page, const char* name, const wxSpinCtrl* s) {
            add(page, name, std::to_string(s->GetValue()) + on(s));
        };
        const auto item = [&](Page page, const char* name, const wxComboBox* c) {
            add(page, name, std::to_string(c->GetSelection()) + " '" + text(c->GetValue()) + "'" + on(c));
        };
        const vt7q_config_ui* u = pui;
        add(HEADER, "CONTROL", text(u->m_TextControl->GetLabel()));
        add(HEADER, "GROUP", text(u->m_TextGroup->GetLabel()));
        add(HEADER, "title", m_pVT7QMainFrame ? text(m_pVT7QMainFrame->GetTitle()) : "");
        check(STANDARD, "auto-send", u->m_CheckAutosend);
        check(STANDARD, "scene exclude", u->m_CheckSceneexclude);
        add(STANDARD, "switch mode",
            text(u->m_LabelSwitchmode->GetLabel()) + " " + std::to_string(u->m_RadioSwitchmode->GetSelection()) +
                on(u->m_RadioSwitchmode));
        check(STANDARD, "out 1", u->m_CheckSendtoout1);
        check(STANDARD, "out 2", u->m_CheckSendtoout2);
        check(STANDARD, "USB", u->m_CheckSendtooutusb);
        add(STANDARD, "MIDI event", std::to_string(u->m_RadioMidieventstdmode->GetSelection()));
        spin(STANDARD, "CC/Note number", u->m_SpinCcnotenumberstdmode);
        add(USER, "length", text(u->m_TextMidistringLength->GetLabel()));
        item(USER, "MIDI delay", u->m_ComboMididelay);
        item(USER, "chained", u->m_ComboChainedctrlnumero);
        check(USER, "crossfade", u->m_CheckCrossfadechain);
        spin(USER, "channel position", u->m_SpinMidichannelposition);
        spin(USER, "value position 1", u->m_SpinCtrlvalueposition1);
        spin(USER, "value position 2", u->m_SpinCtrlvalueposition2);
        spin(USER, "min", u->m_SpinMinValue);
        spin(USER, "max", u->m_SpinMaxValue);
        item(USER, "curve", u->m_ComboCurvemodel);
        add(USER, "curve Edit", u->m_ButtonEditCurve->IsEnabled() ? "on" : "off");
        check(USER, "nibble", u->m_CheckNibbleCtrl);
        spin(USER, "checksum byte", u->m_SpinChecksumfirstbyte);
        check(USER, "checksum", u->m_CheckEnablechecksum);
        add(USER, "LCD", text(u->m_TextLcdstring->GetValue()) + on(u->m_TextLcdstring));
        add(USER, "MIDI string", text(u->m_TextMidistring->GetValue()));
        item(USER, "fixed channel", u->m_ComboFixedChannel);
        add(GLOBAL, "group name", text(u->m_TextGroupName->GetValue()));
        add(GLOBAL, "tempo", text(u->m_TextTempo->GetValue()));
        return p;
    }
    std::string Get(const char* name) const
    {
        for (const Field& f : fields)
            if (f.name == name) return f.shown;
        ADD_FAILURE() << "no field " << name;
        return "";
    }
    // The fields of `page` that show something else in `o`.
    int Changed(const PagesShown& o, Page page) const
    {
        int n = 0;
        for (size_t i = 0; i < fields.size(); ++i) n += fields[i].page == page && fields[i].shown != o.fields[i].shown;
        return n;
    }
    // Each field that differs, "name: 'this' -> 'o'; "; empty when the pages show the same.
    std::string Diff(const PagesShown& o) const
    {
        std::string d;
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].shown != o.fields[i].shown)
                d += fields[i].name + ": '" + fields[i].shown + "' -> '" + o.fields[i].shown + "'; ";
        return d;
    }
};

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
