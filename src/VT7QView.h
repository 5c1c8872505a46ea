// The front-panel view: the picture of the device with one clickable item per
// control slot, the highlights of the selection and the two MIDI lights.
#pragma once

#include <vector>
#include <wx/bitmap.h>
#include <wx/dynarray.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/window.h>

#include "cross_functions.h"
#include "vt7q_panel_layout.h"

#define ID_TIMER_MIDI_IN_LED 1000010
#define ID_TIMER_MIDI_OUT_LED 1000011

// One control slot on the picture. The pictures belong to the view.
struct VT7QGraphicalItem {
    wxBitmap* bmp_red = nullptr;    // loaded, never drawn
    wxBitmap* bmp_green = nullptr;  // drawn while the item is highlighted
    wxRect item_rect;               // hit test and clip of the green picture
};

WX_DEFINE_ARRAY_PTR(VT7QGraphicalItem*, ArrayGraphicalItem);

// The view's rules as plain functions, usable without a display.
namespace vt7q_view {

// Each slot's rectangle: its place by the item table, the size of its kind's
// green picture (0 x 0 for a missing picture, which is never hit).
void LayoutItems(bool infrared, const wxSize (&greenSizes)[vt7q_layout::KIND_COUNT], wxRect (&rects)[NB_CONTROLS]);

// The slots whose rectangles hold the point, in slot order.
std::vector<int> HitSlots(const wxRect (&rects)[NB_CONTROLS], const wxPoint& point);

// Transport slots are edited only while group 0 is current.
bool TransportLocked(int slot, int group);

enum class ClickOutcome {
    Replaced,  // plain click: the slot alone is selected
    Added,     // Command-click on a slot that was not selected
    Removed,   // Command-click on a selected slot among two or more
    Kept,      // Command-click on the only selected slot: nothing changes
};

// A left press on one item: updates the selection list and the current slot.
// Each item of a press is decided by its own place in the selection.
ClickOutcome ApplyLeftClick(wxArrayInt& selection, int& current, int slot, bool command);

// A right press on one item makes it current; the selection stays.
void ApplyRightClick(int& current, int slot);

// The tooltip of a slot: "Undefined" for an undefined record, otherwise the
// LCD name cut at its first NUL and after 16 characters, padded to 16.
wxString HoverText(const All_Params& record, int slot, const wxString& lcdName);

}  // namespace vt7q_view

class VT7QView : public wxWindow {
public:
    VT7QView(wxFrame* parent, int x, int y, int width, int height, long style);
    VT7QView(wxFrame* parent, const wxPoint& pos, const wxSize& size, long style)
        : VT7QView(parent, pos.x, pos.y, size.x, size.y, style)
    {
    }
    ~VT7QView() override;

    // Highlights only the current slot; the selection list is not changed.
    void DisplaySelected();
    // Infrared picture below hardware 2.0, ribbon from 2.0 on.
    void UpdateGuiFromHwVersion();
    // Flashes a light for 30 ms: which = 1 the MIDI-out light, else MIDI-in.
    void UpdateMidiLeds(bool on, int which);
    // Removes the item from the highlights when it is there, else appends it.
    void ManageSelectedItem(VT7QGraphicalItem* item);

    // Draws the picture, the highlights and the lit lights.
    void DrawPanel(wxDC& dc);

    const VT7QGraphicalItem& GetItem(int slot) const { return m_Items[slot]; }
    const ArrayGraphicalItem& GetSelectedItems() const { return m_SelectedItems; }
    bool ShowsInfrared() const { return m_Infrared; }
    bool IsMidiLedLit(int which) const { return m_LedLit[which == 1 ? 1 : 0]; }
    bool IsMidiLedTimerRunning(int which) const;
    wxMenu* GetRightClickMenu() const { return m_RightClickMenu; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnMouseLButtonDown(wxMouseEvent& event);
    void OnMouseRButtonDown(wxMouseEvent& event);
    void OnMouseOver(wxMouseEvent& event);
    void OnTimerMidiInLed(wxTimerEvent& event);
    void OnTimerMidiOutLed(wxTimerEvent& event);

    void SetVariant(bool infrared);
    void SetHighlighted(VT7QGraphicalItem* item, bool on);
    void AfterLeftClick();
    static wxRect LedRect(int which);

    wxTimer* m_MidiInLedTimer = nullptr;
    wxTimer* m_MidiOutLedTimer = nullptr;
    VT7QGraphicalItem m_Items[NB_CONTROLS];
    wxBitmap m_FrontBitmap;
    wxColour m_EdgeColour;
    wxBitmap m_GreenPictures[vt7q_layout::KIND_COUNT];
    wxBitmap m_RedPictures[vt7q_layout::KIND_COUNT];
    ArrayGraphicalItem m_SelectedItems;

    wxBitmap m_YellowLed;
    wxMenu* m_RightClickMenu = nullptr;
    bool m_Infrared = false;
    bool m_LedLit[2] = {false, false};  // MIDI-in, MIDI-out

    wxDECLARE_EVENT_TABLE();
};

// The view's right-click menu (Copy, Paste, Clear); null once the view is gone.
extern wxMenu* pMenuRightClick;
