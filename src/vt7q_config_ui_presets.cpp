// The preset and template row of the user assignment page: fills the records of the
// selected controls from a preset library parameter or from a standard template.
#include "vt7q_config_ui.h"

#include <memory>
#include <vector>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

#include "cross_functions.h"
#include "libconv.h"
#include "std_templates.h"
#include "vt7q_ids.h"

namespace {

// These are the capacities of the name buffers handed to FillLibTab and FillCtrlTab. Each name
// takes PRESET_NAME_SIZE bytes, and its text is at most one byte shorter.
const int kMaxLibraries = 512;
const int kMaxParameters = 1024;
const unsigned kShownLibraryName = 33;
const unsigned kPresetNameMax = PRESET_NAME_SIZE - 1;

// At most kPresetNameMax bytes are read from the fixed-size name.
wxString NameText(const char* bytes) { return BytesToText(reinterpret_cast<const uint8_t*>(bytes), kPresetNameMax); }

struct NameBytes {
    // The text is written into a fixed buffer of PRESET_NAME_SIZE bytes, using at most
    // kPresetNameMax of them.
    explicit NameBytes(const wxString& text) { TextToBytes(reinterpret_cast<uint8_t*>(bytes), text, kPresetNameMax); }
    char bytes[PRESET_NAME_SIZE];
};

// A radio button in a group of its own, so that GTK does not group it with its
// neighbours. GTK cannot uncheck the only button of a group: a hidden partner in
// the same group takes the check instead.
class AloneRadioButton : public wxRadioButton {
public:
    // wxRB_GROUP starts a new group at this button.
    AloneRadioButton(wxWindow* parent, int id, const wxString& label)
        : wxRadioButton(parent, id, label, wxDefaultPosition, wxDefaultSize, wxRB_GROUP)
    {
        m_off = new wxRadioButton(parent, wxID_ANY, wxEmptyString);  // the next button joins this group
        m_off->Hide();
    }
    // Unchecking works by checking the hidden partner, which unchecks this button within their
    // shared group.
    void SetValue(bool value) override
    {
        if (value)
            wxRadioButton::SetValue(true);
        else
            m_off->SetValue(true);
    }

private:
    wxRadioButton* m_off;
};

wxRadioButton* AloneRadio(wxWindow* parent, int id, const wxString& label, bool checked, const wxString& tip)
{
    wxRadioButton* radio = new AloneRadioButton(parent, id, label);
    // The start state goes through the override, so false checks the hidden partner.
    radio->SetValue(checked);
    SetTip(radio, tip);
    return radio;
}

wxComboBox* DropDown(wxWindow* parent, int id, int width, long style, const wxString& tip)
{
    auto* combo = new wxComboBox(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1), 0, nullptr,
                                 wxCB_DROPDOWN | style);
    SetTip(combo, tip);
    return combo;
}

// Empties a combo and shows the prompt, without running any handler.
void Prompt(wxComboBox* combo, const wxString& text)
{
    // Clearing removes the items and any full names stored with them. The prompt is then set as
    // plain text with no selection.
    combo->Clear();
    combo->SetSelection(wxNOT_FOUND);
    combo->ChangeValue(text);
}

}  // namespace

void vt7q_config_ui::CreatePresetTemplateRow()
{
    wxWindow* page = m_PageAssignUser;
    m_RadioPreset = AloneRadio(page, ID_RADIOBUTTON_PRESET, _("Use preset"), false,
                               _("Click to assign from preset libraries"));
    m_ComboPresetctrl = DropDown(page, ID_COMBOBOX_PRESETCTRL, 180, wxCB_SORT, _("Select here your preset gear"));
    m_ComboPresetparamctrl = DropDown(page, ID_COMBOBOX_PRESETPARAMCTRL, 150, 0,
                                      _("Select here the preset parameter to assign"));
    m_RadioStdTemplate = AloneRadio(page, ID_RADIOBUTTON_STD_TEMPLATE, _("Use standard template"), true,
                                    _("Click to assign a standard MIDI event"));
    m_ComboStdtemplatectrl = DropDown(page, ID_COMBOBOX_STDTEMPLATECTRL, -1, 0,
                                      _("Select here the standard MIDI event to assign"));
    wxArrayString items;
    for (int item = 0; item < STD_TEMPLATE_COUNT; ++item) items.Add(StdTemplateText(item));
    m_ComboStdtemplatectrl->Append(items);
    // The user template is selected at first.
    m_ComboStdtemplatectrl->SetSelection(STD_TEMPLATE_USER);

    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_RadioPreset, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(m_ComboPresetctrl, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    row->Add(m_ComboPresetparamctrl, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    // The gap before the template side leaves the template combo its full width inside the page.
    row->Add(16, 5, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(m_RadioStdTemplate, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(m_ComboStdtemplatectrl, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    // The row goes first in the page's sizer, which must already exist.
    page->GetSizer()->Prepend(row, 0, wxLEFT | wxRIGHT | wxTOP, 5);

    // Until "Use preset" is chosen only the template side is usable.
    m_ComboPresetctrl->Enable(false);
    m_ComboPresetparamctrl->Enable(false);
}

wxString vt7q_config_ui::PresetLibraryName() const
{
    // The list shows library names cut to 33 characters while each item keeps its full name. A
    // 40-character name shows 33, yet selecting it returns all 40.
    const wxString text = m_ComboPresetctrl->GetValue();
    const int item = m_ComboPresetctrl->GetSelection();
    if (item != wxNOT_FOUND && m_ComboPresetctrl->GetString(item) == text) {
        if (auto* full = dynamic_cast<wxStringClientData*>(m_ComboPresetctrl->GetClientObject(item)))
            return full->GetData();
    }
    // Typed text, or text that differs from the selected item, is used as it stands, cut to the
    // name limit.
    return text.Left(kPresetNameMax);
}

void vt7q_config_ui::OnRadiobuttonPresetSelected(wxCommandEvent& event)
{
    event.Skip();
    // The handler also sees the button being unchecked and does nothing then.
    if (!m_RadioPreset->GetValue()) return;
    // The two radios sit in separate groups, so the other one must be unchecked here.
    m_RadioStdTemplate->SetValue(false);
    m_ComboPresetctrl->Enable(true);
    m_ComboPresetparamctrl->Enable(true);
    m_ComboStdtemplatectrl->Enable(false);

    // The combos are refilled without running their handlers.
    SilentUpdate quiet(this);
    Prompt(m_ComboPresetctrl, _("Select from preset ..."));
    Prompt(m_ComboPresetparamctrl, _("Select parameter ..."));
    // Room is made for up to 512 names. count tells how many FillLibTab filled.
    std::unique_ptr<char[][PRESET_NAME_SIZE]> names(new char[kMaxLibraries][PRESET_NAME_SIZE]);
    const int count = FillLibTab(names.get(), kMaxLibraries);
    wxArrayString shown;
    std::vector<wxClientData*> fullNames;
    for (int i = 0; i < count; ++i) {
        const wxString name = NameText(names[i]);
        // The shown text is cut to kShownLibraryName, and the full name goes along as client data
        // for PresetLibraryName.
        shown.Add(name.Left(kShownLibraryName));
        fullNames.push_back(new wxStringClientData(name));
    }
    if (count > 0) m_ComboPresetctrl->Append(shown, fullNames.data());
}

void vt7q_config_ui::OnComboboxPresetctrlSelected(wxCommandEvent& event)
{
    event.Skip();
    SilentUpdate quiet(this);
    Prompt(m_ComboPresetparamctrl, _("Select parameter ..."));
    // The library is looked up by its full name, not the shortened text on show.
    const NameBytes library(PresetLibraryName());
    std::unique_ptr<char[][PRESET_NAME_SIZE]> names(new char[kMaxParameters][PRESET_NAME_SIZE]);
    const int count = FillCtrlTab(library.bytes, names.get(), kMaxParameters);
    wxArrayString items;
    for (int i = 0; i < count; ++i) items.Add(NameText(names[i]));
    m_ComboPresetparamctrl->Append(items);
}

void vt7q_config_ui::OnComboboxPresetparamctrlSelected(wxCommandEvent& event)
{
    const NameBytes library(PresetLibraryName());
    const NameBytes parameter(m_ComboPresetparamctrl->GetValue().Left(kPresetNameMax));
    bool failed = false;
    // Each record is filled in a copy and written back only when GetKnob succeeds. After a failure
    // the message shows once and later records are skipped, while records handled before it keep
    // their new values.
    ForEachSelectedRecord([&](All_Params& record, int slot) {
        if (failed) return;
        All_Params work = record;
        // Only slots from SLOT_RIBBON upward receive an LCD string from the library.
        wxString* lcd = slot >= SLOT_RIBBON ? &mylcdstring[CurrentGroup][slot] : nullptr;
        if (!GetKnob(library.bytes, parameter.bytes, &work, lcd)) {
            wxMessageBox(_("No parameter found"), _("Library error"), wxOK | wxCENTRE | wxICON_NONE, nullptr);
            failed = true;
            return;
        }
        record = work;
    });
    // After a failure nothing is refreshed and the event is not skipped.
    if (failed) return;
    UpdateWholeParamWindows();
    event.Skip();
}

void vt7q_config_ui::OnRadiobuttonStdTemplateSelected(wxCommandEvent& event)
{
    event.Skip();
    if (!m_RadioStdTemplate->GetValue()) return;
    m_RadioPreset->SetValue(false);
    m_ComboStdtemplatectrl->Enable(true);
    m_ComboPresetctrl->Enable(false);
    m_ComboPresetparamctrl->Enable(false);
}

void vt7q_config_ui::OnComboboxStdtemplatectrlSelected(wxCommandEvent& event)
{
    event.Skip();
    const int item = m_ComboStdtemplatectrl->GetSelection();
    // The selection must name a template; otherwise the records are left as they are.
    if (item < 0 || item >= STD_TEMPLATE_COUNT) return;
    const wxString name = StdTemplateLcdName(item);
    ForEachSelectedRecord([&](All_Params& record, int slot) {
        All_Params work = record;
        ApplyStdTemplate(item, &work);
        // Slots from SLOT_RIBBON upward also take the template's LCD name in the current group.
        if (slot >= SLOT_RIBBON) mylcdstring[CurrentGroup][slot] = name;
        record = work;
    });
    UpdateWholeParamWindows();
}
