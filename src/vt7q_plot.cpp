#include "vt7q_plot.h"

#include <algorithm>
#include <cmath>
#include <wx/dcbuffer.h>
#include <wx/graphics.h>

mpFX::mpFX(const wxString& name, int flags)
{
    m_name = name;
    m_flags = flags;
}

void mpFX::Plot(wxDC& dc, mpWindow& w)
{
    dc.SetPen(m_pen);
    wxCoord previous = 0;
    for (wxCoord i = 0; i < w.GetScrX(); ++i) {
        const wxCoord py = w.y2p(GetY(w.p2x(i)));
        // Joins each column to the previous one, so steep steps stay visible.
        if (i > 0 && std::abs(py - previous) > 1) {
            const wxCoord step = py > previous ? 1 : -1;
            dc.DrawLine(i, previous + step, i, py);
        }
        dc.DrawPoint(i, py);
        previous = py;
    }
}

wxBEGIN_EVENT_TABLE(mpWindow, wxWindow)
    EVT_PAINT(mpWindow::OnPaint)
    EVT_SIZE(mpWindow::OnSize)
wxEND_EVENT_TABLE()

mpWindow::mpWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxWindow::Create(parent, id, pos, size, style);
    GetClientSize(&m_width, &m_height);
    // Until the first Fit the origin sits in the middle.
    m_posX = -m_width / 2.0 / m_scaleX;
    m_posY = m_height / 2.0 / m_scaleY;
}

mpWindow::~mpWindow()
{
    for (mpLayer* layer : m_layers) delete layer;
    m_layers.clear();
}

bool mpWindow::AddLayer(mpLayer* layer, bool refreshDisplay)
{
    if (!layer || std::find(m_layers.begin(), m_layers.end(), layer) != m_layers.end()) return false;
    m_layers.push_back(layer);
    if (refreshDisplay) Refresh(false);
    return true;
}

bool mpWindow::DelLayer(mpLayer* layer, bool alsoDeleteObject, bool refreshDisplay)
{
    // Compares addresses only: a pointer to a layer already gone is never followed.
    const auto it = std::find(m_layers.begin(), m_layers.end(), layer);
    if (it == m_layers.end()) return false;
    m_layers.erase(it);
    if (alsoDeleteObject) delete layer;
    if (refreshDisplay) Refresh(false);
    return true;
}

void mpWindow::Fit()
{
    bool any = false;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (mpLayer* layer : m_layers) {
        if (!layer->HasBBox()) continue;
        if (!any) {
            minX = layer->GetMinX();
            maxX = layer->GetMaxX();
            minY = layer->GetMinY();
            maxY = layer->GetMaxY();
            any = true;
        } else {
            minX = std::min(minX, layer->GetMinX());
            maxX = std::max(maxX, layer->GetMaxX());
            minY = std::min(minY, layer->GetMinY());
            maxY = std::max(maxY, layer->GetMaxY());
        }
    }
    if (!any || maxX <= minX || maxY <= minY || m_width < 2 || m_height < 2) return;
    // The columns share [minX, maxX) out, the last one ending short of maxX, where a
    // function over a half-open range has no value; maxY lands on the top row, minY on
    // the bottom one.
    m_scaleX = m_width / (maxX - minX);
    m_scaleY = (m_height - 1) / (maxY - minY);
    m_posX = minX;
    m_posY = maxY;
    Refresh(false);
}

void mpWindow::SetScaleX(double scaleX)
{
    if (scaleX <= 0) return;
    const double middle = p2x(m_width / 2);
    m_scaleX = scaleX;
    m_posX = middle - m_width / 2.0 / m_scaleX;
    Refresh(false);
}

namespace {

wxCoord ToPixel(double v)
{
    return static_cast<wxCoord>(std::lround(std::clamp(v, -1e6, 1e6)));
}

// A step of 1, 2 or 5 times a power of ten giving about five ticks over the range.
double TickStep(double range)
{
    const double raw = range / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= raw) return m * power;
    return 10.0 * power;
}

}  // namespace

wxCoord mpWindow::x2p(double x) const { return ToPixel((x - m_posX) * m_scaleX); }
wxCoord mpWindow::y2p(double y) const { return ToPixel((m_posY - y) * m_scaleY); }

void mpWindow::DrawAxes(wxDC& dc)
{
    const wxColour axis(128, 128, 128);
    dc.SetPen(wxPen(axis, 1, wxPENSTYLE_SOLID));
    dc.SetTextForeground(axis);
    wxFont font = GetFont();
    font.SetPointSize(7);
    dc.SetFont(font);

    // Each axis goes through 0, or along the edge nearest to 0 when 0 is out of view.
    const wxCoord ay = std::clamp(y2p(0.0), 0, m_height - 1);
    const wxCoord ax = std::clamp(x2p(0.0), 0, m_width - 1);
    dc.DrawLine(0, ay, m_width, ay);
    dc.DrawLine(ax, 0, ax, m_height);

    const double stepX = TickStep(GetXmax() - GetXmin());
    for (double v = std::ceil(GetXmin() / stepX) * stepX; v <= GetXmax(); v += stepX) {
        if (std::fabs(v) < stepX / 2) continue;
        const wxCoord px = x2p(v);
        dc.DrawLine(px, ay - 3, px, ay + 4);
        const wxString label = wxString::Format("%g", v);
        const wxSize extent = dc.GetTextExtent(label);
        const wxCoord ty = ay + 4 + extent.y <= m_height ? ay + 4 : ay - 4 - extent.y;
        dc.DrawText(label, std::clamp(px - extent.x / 2, 0, m_width - extent.x), ty);
    }
    const double stepY = TickStep(GetYmax() - GetYmin());
    for (double v = std::ceil(GetYmin() / stepY) * stepY; v <= GetYmax(); v += stepY) {
        if (std::fabs(v) < stepY / 2) continue;
        const wxCoord py = y2p(v);
        dc.DrawLine(ax - 3, py, ax + 4, py);
        const wxString label = wxString::Format("%g", v);
        const wxSize extent = dc.GetTextExtent(label);
        const wxCoord tx = ax + 5 + extent.x <= m_width ? ax + 5 : ax - 5 - extent.x;
        dc.DrawText(label, tx, std::clamp(py - extent.y / 2, 0, m_height - extent.y));
    }
}

void mpWindow::Draw(wxDC& dc)
{
    // Pixels land exactly where the mapping says.
    if (wxGraphicsContext* gc = dc.GetGraphicsContext()) gc->SetAntialiasMode(wxANTIALIAS_NONE);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    DrawAxes(dc);
    for (mpLayer* layer : m_layers) layer->Plot(dc, *this);
}

void mpWindow::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
}

void mpWindow::OnSize(wxSizeEvent& event)
{
    GetClientSize(&m_width, &m_height);
    Refresh(false);
    event.Skip();
}
