// Shared by the tests of the global and realtime pages and their transfers: the
// configuration set as one snapshot, and controls driven as the toolkit drives them.
#pragma once

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>

#include "cross_functions.h"
#include "hex.h"

namespace globals_test {

// Everything an edit or a transfer could touch.
struct Snapshot {
    std::array<uint8_t, COMMON_PARAMS_LEN> params{};
    std::vector<std::string> names;
    std::array<uint8_t, USER_CURVE_LEN> curve1{}, curve2{};
    std::vector<uint8_t> records;
    bool need_to_save = false;

    static Snapshot Take()
    {
        Snapshot s;
        std::memcpy(s.params.data(), common_params, COMMON_PARAMS_LEN);
        for (int g = 0; g < NB_GROUPS; ++g) s.names.push_back(std::string(mygroupnames[g].utf8_str()));
        std::memcpy(s.curve1.data(), user_curve_1, USER_CURVE_LEN);
        std::memcpy(s.curve2.data(), user_curve_2, USER_CURVE_LEN);
        const uint8_t* groups = reinterpret_cast<const uint8_t*>(mycontrol);
        const uint8_t* transport = reinterpret_cast<const uint8_t*>(mytransport);
        s.records.assign(groups, groups + sizeof mycontrol);
        s.records.insert(s.records.end(), transport, transport + sizeof mytransport);
        s.need_to_save = need_to_save_lib;
        return s;
    }
    std::string ParamsHex() const { return vt7q_test::Hex(params.data(), params.size()); }
    // What differs from another snapshot, in words and hex; empty when nothing does.
    std::string Diff(const Snapshot& o) const
    {
        std::string d;
        if (params != o.params) d += "params " + o.ParamsHex() + " -> " + ParamsHex() + "; ";
        for (size_t g = 0; g < names.size(); ++g)
            if (names[g] != o.names[g])
                d += "name " + std::to_string(g) + " '" + o.names[g] + "' -> '" + names[g] + "'; ";
        if (curve1 != o.curve1) d += "curve 1; ";
        if (curve2 != o.curve2) d += "curve 2; ";
        if (records != o.records) d += "records; ";
        if (need_to_save != o.need_to_save) d += "need_to_save_lib; ";
        return d;
    }
};

// A block where every byte differs from its neighbours, bit 7 clear but in the tempo.
inline void FillPattern(uint8_t* block)
{
    for (int i = 0; i < COMMON_PARAMS_LEN; ++i) block[i] = uint8_t((i * 37 + 11) & 0x7F);
    block[COMMON_PARAM_TEMPO] = 0xC3;
}

inline float Fw(int tenths)
{
    return tenths == 0 ? 0.0f : VersionFromDigits(uint8_t(tenths / 10), uint8_t(tenths % 10));
}

// The event a user's click or choice sends, after the control changed; a value
// outside the list is sent as it is, the control left as it was.
inline void Drive(wxWindow* control, int value)
{
    wxEventType type = wxEVT_CHECKBOX;
    if (wxCheckBox* check = dynamic_cast<wxCheckBox*>(control)) {
        check->SetValue(value != 0);
    } else if (wxChoice* choice = dynamic_cast<wxChoice*>(control)) {
        type = wxEVT_CHOICE;
        if (value >= 0 && unsigned(value) < choice->GetCount()) choice->SetSelection(value);
    } else if (wxRadioBox* radio = dynamic_cast<wxRadioBox*>(control)) {
        type = wxEVT_RADIOBOX;
        if (value >= 0 && unsigned(value) < radio->GetCount()) radio->SetSelection(value);
    }
    wxCommandEvent e(type, control->GetId());
    e.SetInt(value);
    e.SetEventObject(control);
    control->ProcessWindowEvent(e);
}

}  // namespace globals_test
