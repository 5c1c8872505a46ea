// Layout pieces shared by the Global and the Realtime parameters pages.
#pragma once

#include <initializer_list>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "vt7q_config_ui.h"

namespace params_page {

// Around each control: room above, below and after it. The three columns of a page
// fill the notebook's width, so nothing more is spent across.
const int kGap = wxTOP | wxBOTTOM | wxRIGHT;

// The given size, widened or heightened to what GTK needs to show the control whole.
inline wxSize AtLeastBest(wxWindow* window, const wxSize& size)
{
    const wxSize best = window->GetBestSize();
    return wxSize(size.x < best.x ? best.x : size.x, size.y < best.y ? best.y : size.y);
}

// Centred across a row; vertical sizers take no vertical alignment.
inline int InRow(wxSizer* into)
{
    wxBoxSizer* box = dynamic_cast<wxBoxSizer*>(into);
    return box && box->GetOrientation() == wxHORIZONTAL ? wxALIGN_CENTER_VERTICAL : 0;
}

inline wxBoxSizer* Row(wxSizer* into)
{
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    into->Add(row, 0, 0, 0);
    return row;
}

inline wxStaticText* Label(wxWindow* parent, const wxString& text, int width = -1)
{
    wxStaticText* label = new wxStaticText(parent, wxID_STATIC, text);
    if (width > 0) label->SetInitialSize(AtLeastBest(label, wxSize(width, -1)));
    return label;
}

inline wxCheckBox* Check(wxWindow* parent, wxSizer* into, int id, const wxString& label, const wxString& tip,
                         bool checked)
{
    wxCheckBox* check = new wxCheckBox(parent, id, label);
    check->SetValue(checked);
    SetTip(check, tip);
    into->Add(check, 0, InRow(into) | kGap, 3);
    return check;
}

inline wxArrayString Items(std::initializer_list<wxString> items)
{
    wxArrayString out;
    for (const wxString& item : items) out.Add(item);
    return out;
}

// A radio box with all its items in one row, in black.
inline wxRadioBox* Radio(wxWindow* parent, wxSizer* into, int id, const wxString& label,
                         std::initializer_list<wxString> items, const wxString& tip)
{
    const wxArrayString list = Items(items);
    wxRadioBox* radio = new wxRadioBox(parent, id, label, wxDefaultPosition, wxDefaultSize, list,
                                       int(list.size()), wxRA_SPECIFY_COLS);
    radio->SetForegroundColour(*wxBLACK);
    SetTip(radio, tip);
    into->Add(radio, 0, kGap, 3);
    return radio;
}

// A row of a static text and a choice created without a selection.
inline wxChoice* LabelledChoice(wxWindow* parent, wxSizer* into, const wxString& label, int id,
                                std::initializer_list<wxString> items, const wxString& tip, int labelWidth = -1,
                                wxStaticText** labelOut = nullptr)
{
    wxBoxSizer* row = Row(into);
    wxStaticText* text = Label(parent, label, labelWidth);
    row->Add(text, 0, wxALIGN_CENTER_VERTICAL | kGap, 3);
    wxChoice* choice = new wxChoice(parent, id, wxDefaultPosition, wxDefaultSize, Items(items));
    SetTip(choice, tip);
    row->Add(choice, 0, wxALIGN_CENTER_VERTICAL | kGap, 3);
    if (labelOut) *labelOut = text;
    return choice;
}

inline void ColumnLine(wxWindow* parent, wxSizer* columns)
{
    columns->Add(new wxStaticLine(parent, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
                 wxGROW | wxLEFT | wxRIGHT, 3);
}

}  // namespace params_page

// A field handler of the parameter pages: the control's checked state or item into its field.
#define PARAMS_FIELD_HANDLER(handler, field) \
    void vt7q_config_ui::handler(wxCommandEvent& e) { WriteCommonField(e, field, e.GetInt()); }
