// The assignment page for the user and Mackie/Logic modes (from its separator line down)
// and its field handlers. The MIDI string and channel logic is in vt7q_config_ui_midistring.cpp.
#include "vt7q_config_ui.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/font.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "assign_fields.h"
#include "cross_functions.h"
#include "vt7q_assign_layout.h"
#include "vt7q_ids.h"

using vt7q_assign::Label;
using vt7q_assign::Spin;

namespace {

// Curve names in list order; a picked item's index is what goes into the three low bits of byte 2,
// so this order is the stored encoding.
const char* const kCurveItems[] = {"Linear", "Inv linear", "Log.", "Inv log.", "Random", "User 1", "User 2"};

// An editable drop-down list at least `width` across and wide enough for its initial
// text, which need not be an item. GTK 3 knows a combo's padding only once it is
// realised, so the width is worked out whenever the toolkit asks, never fixed early.
class FieldCombo : public wxComboBox {
public:
    // Keeps the initial text and the minimum width for DoGetBestSize; the items pass to wxComboBox
    // unchanged.
    FieldCombo(wxWindow* parent, int id, const wxArrayString& items, const wxString& text, int width)
        : wxComboBox(parent, id, text, wxDefaultPosition, wxDefaultSize, items, wxCB_DROPDOWN | wxTE_PROCESS_ENTER),
          m_text(text), m_width(width)
    {
    }

protected:
    // Returns the widest of three widths: the combo's own best width, the width
    // GetSizeFromTextSize needs to show m_text, and m_width. For the fixed-channel combo, whose
    // items are "1" to "16", the initial text "vt7q channel" and the 100-pixel floor decide the
    // width rather than the items.
    wxSize DoGetBestSize() const override
    {
        wxSize best = wxComboBox::DoGetBestSize();
        const int textWidth = GetSizeFromTextSize(GetTextExtent(m_text).GetWidth()).GetWidth();
        best.SetWidth(std::max({best.GetWidth(), textWidth, m_width}));
        return best;
    }

private:
    wxString m_text;
    int m_width;
};

// Returns the FieldCombo through its wxComboBox base with the tooltip set.
wxComboBox* Combo(wxWindow* parent, int id, const wxArrayString& items, const wxString& text, int width,
                  const wxString& tip)
{
    wxComboBox* combo = new FieldCombo(parent, id, items, text, width);
    SetTip(combo, tip);
    return combo;
}

// Translates each literal into a wxArrayString, keeping the given order.
wxArrayString Translated(std::initializer_list<const char*> items)
{
    wxArrayString list;
    for (const char* item : items) list.Add(wxGetTranslation(item));
    return list;
}

// A check box without its own text and the label that carries its tooltip.
wxBoxSizer* CheckWithLabel(wxWindow* parent, int id, const wxString& text, const wxString& tip, wxCheckBox** box,
                           wxStaticText** label)
{
    // The box gets no text of its own; the label beside it shows the wording, both carry the same
    // tip, and 3 pixels separate them.
    wxBoxSizer* line = new wxBoxSizer(wxHORIZONTAL);
    *box = new wxCheckBox(parent, id, wxEmptyString);
    SetTip(*box, tip);
    line->Add(*box, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    *label = Label(parent, text, tip);
    line->Add(*label, 0, wxALIGN_CENTER_VERTICAL);
    return line;
}

// A fixed-width text field limited to maxLength characters and filtered by the given validator;
// the font asks for the face "Fixedsys" at 10 points in the Swiss family.
wxTextCtrl* FixedFontText(wxWindow* parent, int id, int width, unsigned long maxLength, const wxValidator& filter,
                          const wxString& tip)
{
    wxTextCtrl* text = new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                      wxTE_PROCESS_ENTER, filter);
    text->SetMaxLength(maxLength);
    text->SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Fixedsys"));
    text->SetInitialSize(wxSize(width, -1));  // as tall as the font needs
    SetTip(text, tip);
    return text;
}

// Margins on all four sides for the single rows of block 3 and the string row, unlike kGridCell.
const int kCell = wxALIGN_CENTER_VERTICAL | wxALL;
// The two blocks' grids: 3 pixels across, 2 between rows, so that the page's GTK 3
// controls leave the window within a 900-pixel screen.
const int kGridCell = wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT;
const int kGridRowGap = 2;

}  // namespace

// Appends to the page's existing sizer, below what is already there: a horizontal separator,
// blocks 1 and 2 side by side, block 3 as its own row, then the MIDI and LCD string row. Each
// control is stored in its member for the handlers below, and several start disabled until a
// related field enables them.
void vt7q_config_ui::CreateAssignUserPage(wxPanel* page)
{
    wxSizer* pageSizer = page->GetSizer();
    // The separator keeps 5 pixels from the page's sides and 2 above and below.
    wxBoxSizer* separator = new wxBoxSizer(wxVERTICAL);
    separator->Add(new wxStaticLine(page, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
                   wxEXPAND | wxLEFT | wxRIGHT, 5);
    pageSizer->Add(separator, 0, wxEXPAND | wxTOP | wxBOTTOM, 2);
    wxBoxSizer* blocks = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(blocks, 0, wxLEFT | wxRIGHT, 5);

    // Block 1: delay, chaining, range.
    wxFlexGridSizer* first = new wxFlexGridSizer(2, kGridRowGap, 0);
    blocks->Add(first, 0, wxALIGN_TOP);
    const wxString delayTip = _("Select Midi delay to insert between events");
    m_LabelMididelay = Label(page, _("Midi delay (msec)"), wxEmptyString);
    // The index 0 to 3 of these four items is what OnComboboxMididelaySelected stores, so picking
    // "60" stores 2.
    m_ComboMididelay = Combo(page, ID_COMBOBOX_MIDIDELAY, Translated({"None", "30", "60", "90"}), _("None"), 60,
                             delayTip);
    m_ComboMididelay->SetSelection(0);
    first->Add(m_LabelMididelay, 0, kGridCell, 3);
    first->Add(m_ComboMididelay, 0, kGridCell, 3);
    wxArrayString chained;
    // Translates the labels from ChainedControlLabels; chained[0] below needs the list to be
    // non-empty.
    for (const wxString& label : ChainedControlLabels()) chained.Add(wxGetTranslation(label));
    m_LabelChainedctrlnumero = Label(page, _("Chained control"), wxEmptyString);
    m_ComboChainedctrlnumero =
        Combo(page, ID_COMBOBOX_CHAINEDCTRLNUMERO, chained, chained[0], 60, _("Select the control to chain"));
    m_ComboChainedctrlnumero->SetSelection(0);
    first->Add(m_LabelChainedctrlnumero, 0, kGridCell, 3);
    first->Add(m_ComboChainedctrlnumero, 0, kGridCell, 3);
    first->Add(CheckWithLabel(page, ID_CHECKBOX_CROSSFADECHAIN, _("Crossfade chained"),
                              _("Check to enable crossfader on chained control"), &m_CheckCrossfadechain,
                              &m_LabelCrossfadechain),
               0, kGridCell, 3);
    m_CheckCrossfadechain->Disable();  // enabled while a control is chained
    // A 5 by 5 spacer fills the second column after the crossfade check box, keeping the Min and
    // Max label/spin pairs in their columns.
    first->Add(5, 5, 0);
    m_LabelMinValue = Label(page, _("Min value"), wxEmptyString);
    m_SpinMinValue = Spin(page, ID_SPINCTRL_MIN_VALUE, 0, 127, 0, _("Select here the Min value associated to the control"));
    first->Add(m_LabelMinValue, 0, kGridCell, 3);
    first->Add(m_SpinMinValue, 0, kGridCell, 3);
    m_LabelMaxValue = Label(page, _("Max value"), wxEmptyString);
    // Max starts at 127 and Min at 0, spanning the whole 0 to 127 range.
    m_SpinMaxValue =
        Spin(page, ID_SPINCTRL_MAX_VALUE, 0, 127, 127, _("Select here the Max value associated to the control"));
    first->Add(m_LabelMaxValue, 0, kGridCell, 3);
    first->Add(m_SpinMaxValue, 0, kGridCell, 3);

    blocks->Add(vt7q_assign::VerticalLine(page), 0, wxEXPAND | wxALL, 5);

    // Block 2: positions in the string, curve, nibbles.
    wxFlexGridSizer* second = new wxFlexGridSizer(3, kGridRowGap, 0);
    blocks->Add(second, 0, wxALIGN_TOP);
    const wxString example =
        _("\n\nFor instance, sending 0x45 as 2 nibbles will result in :\n\n0x04 sent at Control value position 1 "
          "(MSB)\n0x05 sent at Control value position 2 (LSB)");
    // Adds one three-cell row to the second grid: a label, a spin from 0 to MIDI_STRING_MAX and a
    // short hint label. It captures page and second by reference, so it is only usable inside this
    // function.
    const auto positionRow = [&](const wxString& text, int id, const wxString& tip, const wxString& hint,
                                 wxStaticText** label, wxSpinCtrl** spin) {
        *label = Label(page, text, wxEmptyString);
        *spin = Spin(page, id, 0, MIDI_STRING_MAX, 0, tip);
        second->Add(*label, 0, kGridCell, 3);
        second->Add(*spin, 0, kGridCell, 3);
        second->Add(Label(page, hint, wxEmptyString), 0, kGridCell, 3);
    };
    positionRow(_("MIDI channel position (N)"), ID_SPINCTRL_MIDICHANNELPOSITION,
                _("Select here where to insert Midi channel (0=No/Fixed MIDI channel)"), _("0=Fixed >>"),
                &m_LabelMidichannelposition, &m_SpinMidichannelposition);
    // The nibble example is appended to the tips of both value positions.
    positionRow(_("Control value position 1 (V1)"), ID_SPINCTRL_CTRLVALUEPOSITION1,
                _("Select here where to insert the control value 1 in the MIDI string\n\nIf the control is splitted "
                  "in 2 nibbles:\n- Select here the position of the MSB nibble") +
                    example,
                _("0=None"), &m_LabelCtrlvalueposition1, &m_SpinCtrlvalueposition1);
    positionRow(_("Control value position 2 (V2)"), ID_SPINCTRL_CTRLVALUEPOSITION2,
                _("Select here where to insert the control value 2\n\nIf the control is splitted in 2 nibbles:\n- "
                  "Select here the position of the LSB nibble") +
                    example,
                _("0=None"), &m_LabelCtrlvalueposition2, &m_SpinCtrlvalueposition2);
    wxArrayString curves;
    for (const char* item : kCurveItems) curves.Add(wxGetTranslation(item));
    m_LabelCurvemodel = Label(page, _("Control Curve model"), wxEmptyString);
    // The combo's text starts on the first curve, matching SetSelection(0) on the next line.
    m_ComboCurvemodel = Combo(page, ID_COMBOBOX_CURVEMODEL, curves, curves[0], 80,
                              _("Select the control curve model (analog behavior)"));
    m_ComboCurvemodel->SetSelection(0);
    second->Add(m_LabelCurvemodel, 0, kGridCell, 3);
    second->Add(m_ComboCurvemodel, 0, kGridCell, 3);
    // Stays disabled until OnComboboxCurvemodelSelected gets an item at or after CURVE_USER_1.
    m_ButtonEditCurve = new wxButton(page, ID_BUTTON_EDIT_CURVE, _("Edit"));
    m_ButtonEditCurve->SetMinSize(wxSize(std::max(40, m_ButtonEditCurve->GetBestSize().GetWidth()), -1));
    SetTip(m_ButtonEditCurve, _("Click this button to edit user curves 1 and 2"));
    m_ButtonEditCurve->Disable();
    second->Add(m_ButtonEditCurve, 0, kGridCell, 3);
    second->Add(CheckWithLabel(page, ID_CHECKBOX_NIBBLE_CTRL, _("Send value as 2 nibbles"),
                               _("Check this box to send the control value as 2 nibbles.\nIf checked:\n- the MSB is "
                                 "sent as V1 (Control value position 1)\n- the LSB is sent as V2 (Control value "
                                 "position 2)\n\nTo send MSB first, simply enter a Control value position 1 lower "
                                 "than Control value position 2\n\nTo send LSB first, simply enter a Control value "
                                 "position 1 higher than Control value position 2"),
                               &m_CheckNibbleCtrl, &m_LabelNibbleCtrl),
                0, kGridCell, 3);

    // Block 3: fixed channel and checksum. GTK 3 controls are too wide for a third
    // column within the page, so its three pairs go in a row of their own.
    wxBoxSizer* third = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(third, 0, wxLEFT | wxRIGHT, 5);
    wxArrayString channels;
    // Items "1" to "16" in channel order.
    for (int c = 1; c <= 16; ++c) channels.Add(wxString::Format("%d", c));
    m_LabelFixedChannel = Label(page, _("Channel "), wxEmptyString);
    m_ComboFixedChannel = Combo(
        page, ID_COMBOBOX_FIXED_CHANNEL, channels, _("vt7q channel"), 100,
        _("Select here the fixed MIDI channel where the Vandoriel 7Q will send MIDI.\nThis option makes sense only if "
          "the MIDI channel position is set to 0 (fixed MIDI channel).\nIf the MIDI channel position is not 0, the "
          "Vandoriel 7Q MIDI channel will be inserted in the MIDI string."));
    // Starts disabled, showing an initial text that is not one of its items.
    m_ComboFixedChannel->Disable();
    third->Add(m_LabelFixedChannel, 0, kCell, 3);
    third->Add(m_ComboFixedChannel, 0, kCell, 3);
    third->Add(vt7q_assign::VerticalLine(page), 0, wxEXPAND | wxALL, 5);
    third->Add(CheckWithLabel(page, ID_CHECKBOX_ENABLECHECKSUM, _("Insert Sysex checksum"),
                              _("Check to insert a checksum"), &m_CheckEnablechecksum, &m_LabelEnablechecksum),
               0, kCell, 3);
    third->Add(10, 5, 0);
    m_LabelChecksumfirstbyte = Label(page, _("Calculate from byte"), wxEmptyString);
    // Starts at 0 and disabled; OnCheckboxEnablechecksumClick enables it, and resets it to 0 when
    // the box is cleared.
    m_SpinChecksumfirstbyte = Spin(page, ID_SPINCTRL_CHECKSUMFIRSTBYTE, 0, 21, 0,
                                   _("Select here the first byte to calculate checksum"));
    m_SpinChecksumfirstbyte->Disable();  // enabled while the checksum box is ticked
    third->Add(m_LabelChecksumfirstbyte, 0, kCell, 3);
    third->Add(m_SpinChecksumfirstbyte, 0, kCell, 3);

    // The string row.
    wxBoxSizer* strings = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(strings, 0, wxALL, 5);
    m_LabelMidistring = Label(page, _("MIDI string"), wxEmptyString);
    strings->Add(m_LabelMidistring, 0, kCell, 3);
    // Typed characters are limited to hexadecimal digits in either case, so spaces and separators
    // are refused.
    wxTextValidator hexDigits(wxFILTER_INCLUDE_CHAR_LIST);
    hexDigits.SetCharIncludes("0123456789abcdefABCDEF");
    m_TextMidistring =
        FixedFontText(page, ID_TEXTCTRL_MIDISTRING, 350, 42, hexDigits, _("Enter here the MIDI event to assign"));
    strings->Add(m_TextMidistring, 0, kCell, 3);
    m_LabelLenght = Label(page, _("Lenght"), wxEmptyString);
    strings->Add(m_LabelLenght, 0, kCell, 3);
    // Starts as "-"; this function writes no length into it.
    m_TextMidistringLength = new wxStaticText(page, ID_TEXT_MIDISTRING_LENGTH, "-");
    strings->Add(m_TextMidistringLength, 0, kCell, 3);
    strings->Add(20, 5, 0);
    m_LabelLcdstring = Label(page, _("LCD string"), wxEmptyString);
    strings->Add(m_LabelLcdstring, 0, kCell, 3);
    // LCD_STRING_LEN caps typing and wxFILTER_ASCII refuses non-ASCII characters;
    // OnTextctrlLcdstringUpdated also cuts the text to that length.
    m_TextLcdstring = FixedFontText(page, ID_TEXTCTRL_LCDSTRING, 145, LCD_STRING_LEN, wxTextValidator(wxFILTER_ASCII),
                                    _("Enter here the LCD string (16 car. max)"));
    strings->Add(m_TextLcdstring, 0, kCell, 3);
}

namespace {

// All ones, so the mask in WriteSelectedBits picks out just the target bit.
unsigned Checked(const wxCheckBox* box) { return box->GetValue() ? 0xFFu : 0u; }

// The picked item of a list, or -1 when nothing of the list is picked.
int PickedItem(const wxComboBox* combo, int count)
{
    // wxNOT_FOUND (-1), as when text is typed rather than chosen, and any index at or past count
    // both give -1, so the callers skip the write.
    const int item = combo->GetSelection();
    return item >= 0 && item < count ? item : -1;
}

}  // namespace

// Bit 7 of byte 10; the chained control number uses the low 7 bits of the same byte, so neither
// overwrites the other.
void vt7q_config_ui::OnCheckboxCrossfadechainClick(wxCommandEvent& event)
{
    if (IsSilent()) return;
    WriteSelectedBits(10, 0x80, Checked(m_CheckCrossfadechain));
    event.Skip();
}

void vt7q_config_ui::OnComboboxMididelaySelected(wxCommandEvent& event)
{
    if (IsSilent()) return;
    // Only items 0 to 3 are written, into the two low bits of byte 1 beside the common-mode bits
    // there.
    const int item = PickedItem(m_ComboMididelay, 4);
    if (item >= 0) WriteSelectedBits(1, 0x03, static_cast<unsigned>(item));
    event.Skip();
}

void vt7q_config_ui::OnComboboxChainedctrlnumeroSelected(wxCommandEvent& event)
{
    if (IsSilent()) return;
    const int item = PickedItem(m_ComboChainedctrlnumero, CHAINED_ITEMS);
    if (item >= 0) {
        // Stores the slot ChainedSlotFromItem gives for the item, not the item itself; crossfade
        // becomes available for any item but the first.
        WriteSelectedBits(10, 0x7F, ChainedSlotFromItem(item));
        m_CheckCrossfadechain->Enable(item != 0);
    }
    event.Skip();
}

void vt7q_config_ui::OnCheckboxNibbleCtrlClick(wxCommandEvent& event)
{
    if (IsSilent()) return;
    // Bit 4 of byte 2, next to the curve's bits 0 to 2.
    WriteSelectedBits(2, 0x10, Checked(m_CheckNibbleCtrl));
    event.Skip();
}

void vt7q_config_ui::OnComboboxCurvemodelSelected(wxCommandEvent& event)
{
    if (IsSilent()) return;
    // Items past CURVE_USER_2 give -1 and are not stored; otherwise the index goes into bits 0 to
    // 2 of byte 2, and the Edit button is enabled only for the user curves.
    const int item = PickedItem(m_ComboCurvemodel, CURVE_USER_2 + 1);
    if (item >= 0) {
        WriteSelectedBits(2, 0x07, static_cast<unsigned>(item));
        m_ButtonEditCurve->Enable(item >= CURVE_USER_1);
    }
    event.Skip();
}

void vt7q_config_ui::OnCheckboxEnablechecksumClick(wxCommandEvent& event)
{
    if (IsSilent()) return;
    // Ticking only enables the spin and writes nothing, so byte 9 changes only once the spin
    // itself changes.
    if (m_CheckEnablechecksum->GetValue()) {
        m_SpinChecksumfirstbyte->Enable();
    } else {
        {
            // The spin is reset while a SilentUpdate object lives; the inner braces end it before
            // the spin is disabled and all of byte 9 is cleared by the explicit write.
            SilentUpdate silent(this);
            m_SpinChecksumfirstbyte->SetValue(0);
        }
        m_SpinChecksumfirstbyte->Disable();
        WriteSelectedBits(9, 0xFF, 0);
    }
    event.Skip();
}

// Spins of whole bytes: the arrows store the spin's value, typing stores only a whole
// number within the range (the spin's own value is clamped while one is typed).
#define BYTE_SPIN_HANDLERS(Name, spin, byte, max)                                           \
    void vt7q_config_ui::OnSpinctrl##Name##Updated(wxSpinEvent& event)                      \
    {                                                                                       \
        if (IsSilent()) return;                                                             \
        WriteSelectedBits(byte, 0xFF, static_cast<unsigned>(spin->GetValue()));             \
        event.Skip();                                                                       \
    }                                                                                       \
    void vt7q_config_ui::OnSpinctrl##Name##TextUpdated(wxCommandEvent& event)               \
    {                                                                                       \
        if (IsSilent()) return;                                                             \
        int value = 0;                                                                      \
        if (ParseSpinText(event.GetString(), 0, max, &value))                               \
            WriteSelectedBits(byte, 0xFF, static_cast<unsigned>(value));                    \
        event.Skip();                                                                       \
    }

// Byte 7 holds Min, byte 8 Max, bytes 5 and 6 the two value positions and byte 9 the checksum
// start, each stored whole with mask 0xFF.
BYTE_SPIN_HANDLERS(MinValue, m_SpinMinValue, 7, 127)
BYTE_SPIN_HANDLERS(MaxValue, m_SpinMaxValue, 8, 127)
BYTE_SPIN_HANDLERS(Ctrlvalueposition1, m_SpinCtrlvalueposition1, 5, MIDI_STRING_MAX)
BYTE_SPIN_HANDLERS(Ctrlvalueposition2, m_SpinCtrlvalueposition2, 6, MIDI_STRING_MAX)
BYTE_SPIN_HANDLERS(Checksumfirstbyte, m_SpinChecksumfirstbyte, 9, MIDI_STRING_MAX)

#undef BYTE_SPIN_HANDLERS

void vt7q_config_ui::OnTextctrlLcdstringUpdated(wxCommandEvent& event)
{
    // Changes the LCD string table rather than record bytes: the slot of each selected record in
    // CurrentGroup gets the text cut to LCD_STRING_LEN characters, and Left leaves a shorter text
    // as it is.
    if (IsSilent()) return;
    const wxString name = m_TextLcdstring->GetValue().Left(LCD_STRING_LEN);
    ForEachSelectedRecord([&](All_Params&, int slot) { mylcdstring[CurrentGroup][slot] = name; });
    event.Skip();
}
