/*
 * Shows the device's front picture in a window and turns mouse presses on it into selection
 * changes of the control slots. The display-free rules in vt7q_view compute slot rectangles, click
 * outcomes and tooltip text. The handlers apply them to the shared ControlIndex and
 * all_selected_ctrl and to the view's own highlight list m_SelectedItems. SetVariant picks the
 * infrared or ribbon picture and lays out every item again; it runs at construction and from
 * UpdateGuiFromHwVersion. UpdateMidiLeds lights the two MIDI lights and one-shot timers switch
 * them off.
 */
#include "VT7QView.h"

#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/fileconf.h>
#include <wx/image.h>
#include <wx/msgdlg.h>

#include "VT7QTest.h"
#include "builtin_pictures.h"
#include "vt7q_config_ui.h"
#include "vt7q_ids.h"

using namespace vt7q_layout;

wxMenu* pMenuRightClick = nullptr;

// ---------------------------------------------------------------------------
// Rules without a display
// ---------------------------------------------------------------------------
namespace vt7q_view {

void LayoutItems(bool infrared, const wxSize (&greenSizes)[KIND_COUNT], wxRect (&rects)[NB_CONTROLS])
{
    for (int slot = 0; slot < NB_CONTROLS; ++slot) {
        ItemPlace p = Place(slot, infrared);
        rects[slot] = wxRect(wxPoint(p.x, p.y), greenSizes[p.kind]);
    }
}

std::vector<int> HitSlots(const wxRect (&rects)[NB_CONTROLS], const wxPoint& point)
{
    std::vector<int> hits;
    for (int slot = 0; slot < NB_CONTROLS; ++slot)
        if (rects[slot].Contains(point)) hits.push_back(slot);
    return hits;
}

// With group 2 current, any slot from SLOT_REC to SLOT_FORWARD is locked; with group 0, or for any
// other slot, nothing is.
bool TransportLocked(int slot, int group) { return slot >= SLOT_REC && slot <= SLOT_FORWARD && group != 0; }

// Example with Command held: selection {3, 5}, current 5, a press on 5 finds it at 1 among two
// entries, so 5 is removed, current becomes 3 and the result is Removed; a press on 7 instead
// appends it and makes it current.
ClickOutcome ApplyLeftClick(wxArrayInt& selection, int& current, int slot, bool command)
{
    if (!command) {
        selection.Clear();
        selection.Add(slot);
        current = slot;
        return ClickOutcome::Replaced;
    }
    int at = selection.Index(slot);
    if (at == wxNOT_FOUND) {
        selection.Add(slot);
        current = slot;
        return ClickOutcome::Added;
    }
    // The last selected slot cannot be removed, and current is left as it was.
    if (selection.GetCount() == 1) return ClickOutcome::Kept;
    selection.RemoveAt(size_t(at));
    // The new current slot is the last remaining entry, not necessarily the one current before the
    // press.
    current = selection.Last();
    return ClickOutcome::Removed;
}

void ApplyRightClick(int& current, int slot) { current = slot; }

wxString HoverText(const All_Params& record, int slot, const wxString& lcdName)
{
    if (CheckMidiStruct(&record, uint8_t(slot)) == PARAM_NOT_DEFINED) return _("Undefined");
    wxString name = lcdName.BeforeFirst(wxT('\0')).Left(LCD_STRING_LEN);
    // Pad appends spaces up to exactly LCD_STRING_LEN characters: a 3-character name gets
    // LCD_STRING_LEN - 3 of them.
    return name.Pad(LCD_STRING_LEN - name.length());
}

}  // namespace vt7q_view

using namespace vt7q_view;

// ---------------------------------------------------------------------------
// The view
// ---------------------------------------------------------------------------
wxBEGIN_EVENT_TABLE(VT7QView, wxWindow)
    EVT_LEFT_DOWN(VT7QView::OnMouseLButtonDown)
    EVT_RIGHT_DOWN(VT7QView::OnMouseRButtonDown)
    EVT_PAINT(VT7QView::OnPaint)
    EVT_ERASE_BACKGROUND(VT7QView::OnEraseBackground)
    EVT_MOUSE_EVENTS(VT7QView::OnMouseOver)
    EVT_TIMER(ID_TIMER_MIDI_IN_LED, VT7QView::OnTimerMidiInLed)
    EVT_TIMER(ID_TIMER_MIDI_OUT_LED, VT7QView::OnTimerMidiOutLed)
wxEND_EVENT_TABLE()

VT7QView::VT7QView(wxFrame* parent, int x, int y, int width, int height, long style)
    : wxWindow(parent, wxID_ANY, wxPoint(x, y), wxSize(width, height), style)
{
    // Everything is drawn by the paint handler; nothing is erased first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);

    // Without a config or the key the value stays "0"; only the exact text "Infrared" picks the
    // infrared picture, anything else the ribbon one.
    wxString hardware = "0";
    if (VT7Q_SOFT_config) VT7Q_SOFT_config->Read("HardwareVersion", &hardware, "0");

    m_YellowLed = vt7q_config_ui::GetBitmapResource("led_yellow.bmp");
    m_MidiInLedTimer = new wxTimer(this, ID_TIMER_MIDI_IN_LED);
    m_MidiOutLedTimer = new wxTimer(this, ID_TIMER_MIDI_OUT_LED);
    m_MidiInLedTimer->Stop();
    m_MidiOutLedTimer->Stop();

    for (int kind = 0; kind < KIND_COUNT; ++kind) {
        wxString stem = kKinds[kind].stem;
        m_GreenPictures[kind] = vt7q_config_ui::GetBitmapResource(stem + "_green.bmp");
        m_RedPictures[kind] = vt7q_config_ui::GetBitmapResource(stem + "_red.bmp");
    }
    SetVariant(hardware == "Infrared");
    // The window takes the front bitmap's size, or keeps its given size when the picture failed to
    // load.
    if (m_FrontBitmap.IsOk()) SetSize(m_FrontBitmap.GetWidth(), m_FrontBitmap.GetHeight());

    m_RightClickMenu = new wxMenu;
    m_RightClickMenu->Append(ID_MENU_COPY, _("&Copy"), _("Copy"));
    m_RightClickMenu->Append(ID_MENU_PASTE, _("&Paste"), _("Paste"));
    m_RightClickMenu->Append(ID_MENU_CLEAR, _("&Clear"), _("Clear"));
    for (int id : {ID_MENU_COPY, ID_MENU_PASTE, ID_MENU_CLEAR}) m_RightClickMenu->Enable(id, false);
    pMenuRightClick = m_RightClickMenu;
}

VT7QView::~VT7QView()
{
    m_MidiInLedTimer->Stop();
    m_MidiOutLedTimer->Stop();
    delete m_MidiInLedTimer;
    delete m_MidiOutLedTimer;
    // The shared pointer is cleared only while it still names this view's menu, so a menu set by
    // another view stays reachable.
    if (pMenuRightClick == m_RightClickMenu) pMenuRightClick = nullptr;
    delete m_RightClickMenu;
}

// The front picture, and every item's pictures and rectangle, for one variant.
void VT7QView::SetVariant(bool infrared)
{
    m_Infrared = infrared;
    // The picture is decoded once as an image: its edge colour fills the view right of
    // the picture (drawn 10 pixels to the left), and the bitmap is made from it.
    const wxImage front = GetImageResource(infrared ? "design_front_cs_v10.bmp" : "design_front_cs_v11.bmp");
    m_EdgeColour = GetBackgroundColour();
    // Reset first so a picture that fails to load leaves no bitmap of the other variant behind,
    // and DrawPanel then fills the whole client area with the fallback colour.
    m_FrontBitmap = wxNullBitmap;
    if (front.IsOk()) {
        m_FrontBitmap = wxBitmap(front);
        // The colour is sampled at the right-most column, half-way down: for a 600 x 400 picture,
        // pixel (599, 200).
        int x = front.GetWidth() - 1, y = front.GetHeight() / 2;
        m_EdgeColour = wxColour(front.GetRed(x, y), front.GetGreen(x, y), front.GetBlue(x, y));
    }
    // Kinds without a green picture keep a 0 x 0 size, so their slots get empty rectangles that
    // are never hit or drawn.
    wxSize sizes[KIND_COUNT];
    for (int kind = 0; kind < KIND_COUNT; ++kind)
        if (m_GreenPictures[kind].IsOk()) sizes[kind] = m_GreenPictures[kind].GetSize();
    wxRect rects[NB_CONTROLS];
    LayoutItems(infrared, sizes, rects);
    // A slot's kind can differ between variants, so every item's picture pointers are set again
    // along with its rectangle.
    for (int slot = 0; slot < NB_CONTROLS; ++slot) {
        int kind = Place(slot, infrared).kind;
        m_Items[slot].bmp_green = &m_GreenPictures[kind];
        m_Items[slot].bmp_red = &m_RedPictures[kind];
        m_Items[slot].item_rect = rects[slot];
    }
}

void VT7QView::DisplaySelected()
{
    m_SelectedItems.Clear();
    if (ControlIndex >= 0 && ControlIndex < NB_CONTROLS) ManageSelectedItem(&m_Items[ControlIndex]);
    Refresh();
}

void VT7QView::UpdateGuiFromHwVersion()
{
    bool infrared = HwBelow(20);
    SetVariant(infrared);
    // The stored text is what the constructor reads back at the next start to choose the variant.
    if (VT7Q_SOFT_config) VT7Q_SOFT_config->Write("HardwareVersion", infrared ? "Infrared" : "Ribbon");
    Refresh();
}

void VT7QView::ManageSelectedItem(VT7QGraphicalItem* item)
{
    if (m_SelectedItems.Index(item) != wxNOT_FOUND)
        m_SelectedItems.Remove(item);
    else
        m_SelectedItems.Add(item);
}

void VT7QView::SetHighlighted(VT7QGraphicalItem* item, bool on)
{
    // Toggles only when the item's state differs from on, so repeated calls with the same value
    // change nothing.
    if ((m_SelectedItems.Index(item) != wxNOT_FOUND) != on) ManageSelectedItem(item);
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------
void VT7QView::DrawPanel(wxDC& dc)
{
    wxSize client = GetClientSize();
    // With no picture, right is 0 and the edge colour fills the whole client area; the fill is
    // needed because the background is never erased.
    int right = m_FrontBitmap.IsOk() ? kFrontOffsetX + m_FrontBitmap.GetWidth() : 0;
    if (right < client.x) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(m_EdgeColour));
        dc.DrawRectangle(right, 0, client.x - right, client.y);
    }
    if (m_FrontBitmap.IsOk()) dc.DrawBitmap(m_FrontBitmap, kFrontOffsetX, 0, false);
    for (VT7QGraphicalItem* item : m_SelectedItems) {
        if (!item->bmp_green || !item->bmp_green->IsOk() || item->item_rect.IsEmpty()) continue;
        dc.DestroyClippingRegion();
        dc.SetClippingRegion(item->item_rect);
        dc.DrawBitmap(*item->bmp_green, item->item_rect.GetTopLeft(), false);
    }
    dc.DestroyClippingRegion();
    for (int which = 0; which < 2; ++which)
        if (m_LedLit[which] && m_YellowLed.IsOk()) dc.DrawBitmap(m_YellowLed, LedRect(which).GetTopLeft(), false);
}

void VT7QView::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    DrawPanel(dc);
}

// Left empty so no default erase paints over the window before OnPaint draws the panel.
void VT7QView::OnEraseBackground(wxEraseEvent&) {}

// ---------------------------------------------------------------------------
// Mouse
// ---------------------------------------------------------------------------
void VT7QView::OnMouseLButtonDown(wxMouseEvent& event)
{
    if (programming) return;
    bool handled = false;
    // The loop does not stop at the first hit: each slot whose rectangle holds the point is
    // applied in slot order, and a locked transport slot shows its notice and ends the press at
    // once.
    for (int slot = 0; slot < NB_CONTROLS; ++slot) {
        if (!m_Items[slot].item_rect.Contains(event.GetPosition())) continue;
        if (TransportLocked(slot, CurrentGroup)) {
            wxMessageBox(_("Select Group 0 to assign Transport Buttons"), _("Info"), wxOK | wxCENTRE, this);
            return;
        }
        VT7QGraphicalItem* item = &m_Items[slot];
        switch (ApplyLeftClick(all_selected_ctrl, ControlIndex, slot, event.CmdDown())) {
        case ClickOutcome::Replaced:
            m_SelectedItems.Clear();
            ManageSelectedItem(item);
            break;
        case ClickOutcome::Added:
            SetHighlighted(item, true);
            break;
        case ClickOutcome::Removed:
            SetHighlighted(item, false);
            break;
        case ClickOutcome::Kept:
            break;
        }
        AfterLeftClick();
        handled = true;
    }
    if (handled) Refresh();
}

// The group selector, the stored slot, the template choice and the panel follow the click.
void VT7QView::AfterLeftClick()
{
    // The group selector depends on the new ControlIndex, so it is updated first; the slot is then
    // stored as "ControlIndex", and the panel, with its template list set back to the first entry,
    // reloads for that slot.
    EnableGroupSelectorForCurrentControl();
    if (VT7Q_SOFT_config) VT7Q_SOFT_config->Write("ControlIndex", long(ControlIndex));
    if (!pui) return;
    if (auto* templates = dynamic_cast<wxComboBox*>(pui->FindWindow(ID_COMBOBOX_STDTEMPLATECTRL)))
        if (templates->GetCount() > 0) templates->SetSelection(0);
    pui->UpdateWholeParamWindows();
}

void VT7QView::OnMouseRButtonDown(wxMouseEvent& event)
{
    if (programming) return;
    for (int slot = 0; slot < NB_CONTROLS; ++slot) {
        if (!m_Items[slot].item_rect.Contains(event.GetPosition())) continue;
        if (TransportLocked(slot, CurrentGroup)) {
            wxMessageBox(_("Select Group 0 to manage Transport Buttons"), _("Info"), wxOK | wxCENTRE, this);
            return;
        }
        ApplyRightClick(ControlIndex, slot);
        PopupMenu(m_RightClickMenu, event.GetPosition());
    }
}

void VT7QView::OnMouseOver(wxMouseEvent& event)
{
    // Skipped first so default processing of the mouse event goes on whatever the early returns
    // below.
    event.Skip();
    if (programming || CurrentGroup < 0 || CurrentGroup >= NB_GROUPS) return;
    // The scan starts at SLOT_RIBBON, so slots below it never change the tooltip.
    for (int slot = SLOT_RIBBON; slot < NB_CONTROLS; ++slot) {
        if (!m_Items[slot].item_rect.Contains(event.GetPosition())) continue;
        SetToolTip(HoverText(mycontrol[CurrentGroup][slot], slot, mylcdstring[CurrentGroup][slot]));
    }
}

// ---------------------------------------------------------------------------
// MIDI lights
// ---------------------------------------------------------------------------
wxRect VT7QView::LedRect(int which)
{
    return wxRect(kLedX, which == 1 ? kLedOutY : kLedInY, kLedWidth, kLedHeight);
}

bool VT7QView::IsMidiLedTimerRunning(int which) const
{
    return (which == 1 ? m_MidiOutLedTimer : m_MidiInLedTimer)->IsRunning();
}

void VT7QView::UpdateMidiLeds(bool on, int which)
{
    int led = which == 1 ? 1 : 0;
    wxTimer* timer = led == 1 ? m_MidiOutLedTimer : m_MidiInLedTimer;
    // While the light is lit, every call, even with on false, restarts the 30 ms countdown: calls
    // at 0, 20 and 40 ms keep it lit until about 70 ms.
    if (timer->IsRunning()) {
        timer->StartOnce(30);
        return;
    }
    if (!on) return;
    m_LedLit[led] = true;
    RefreshRect(LedRect(led), false);
    timer->StartOnce(30);
}

void VT7QView::OnTimerMidiInLed(wxTimerEvent&)
{
    // Clearing the flag and repainting the rectangle lets DrawPanel put the picture back where the
    // light was.
    m_LedLit[0] = false;
    RefreshRect(LedRect(0));
}

void VT7QView::OnTimerMidiOutLed(wxTimerEvent&)
{
    m_LedLit[1] = false;
    RefreshRect(LedRect(1));
}
