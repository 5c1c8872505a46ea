// A small chart window with function layers, for the user-curve editor's plot.
// The window owns the layers it holds and deletes them with itself.
#pragma once

#include <vector>
#include <wx/pen.h>
#include <wx/string.h>
#include <wx/window.h>

class wxDC;
class mpWindow;

class mpLayer {
public:
    mpLayer() = default;
    virtual ~mpLayer() = default;
    mpLayer(const mpLayer&) = delete;
    mpLayer& operator=(const mpLayer&) = delete;

    // A layer with a bounding box takes part in mpWindow::Fit.
    virtual bool HasBBox() { return true; }
    virtual bool IsInfo() { return false; }
    virtual double GetMinX() { return -1.0; }
    virtual double GetMaxX() { return 1.0; }
    virtual double GetMinY() { return -1.0; }
    virtual double GetMaxY() { return 1.0; }
    virtual void Plot(wxDC& dc, mpWindow& w) = 0;

    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    const wxPen& GetPen() const { return m_pen; }
    void SetPen(const wxPen& pen) { m_pen = pen; }
    int GetFlags() const { return m_flags; }

protected:
    wxString m_name;
    wxPen m_pen{*wxBLACK, 1, wxPENSTYLE_SOLID};
    int m_flags = 0;
};

// A function y = GetY(x), drawn at every pixel column of the window.
class mpFX : public mpLayer {
public:
    explicit mpFX(const wxString& name = wxString(), int flags = 0);
    virtual double GetY(double x) = 0;
    void Plot(wxDC& dc, mpWindow& w) override;
};

class mpWindow : public wxWindow {
public:
    mpWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = 0);
    ~mpWindow() override;

    // Adds a layer the window then owns; false for null or a layer already held.
    bool AddLayer(mpLayer* layer, bool refreshDisplay = true);
    // Takes out a layer the window holds, deleting it when asked; a layer it does not
    // hold is left alone and false returned.
    bool DelLayer(mpLayer* layer, bool alsoDeleteObject = false, bool refreshDisplay = true);
    // Sets scales and origin so that the joint bounding box of the layers fills the client
    // area: its x range spread over the columns, its y range from the top row to the bottom.
    void Fit();

    void SetScaleX(double scaleX);
    double GetScaleX() const { return m_scaleX; }
    double GetScaleY() const { return m_scaleY; }

    size_t CountLayers() const { return m_layers.size(); }
    mpLayer* GetLayer(size_t index) const { return index < m_layers.size() ? m_layers[index] : nullptr; }

    // The view: the values at the first and last pixel columns and rows of the client area.
    double GetXmin() const { return m_posX; }
    double GetXmax() const { return p2x(m_width - 1); }
    double GetYmin() const { return p2y(m_height - 1); }
    double GetYmax() const { return m_posY; }

    // Value to pixel (client coordinates) and back.
    wxCoord x2p(double x) const;
    wxCoord y2p(double y) const;
    double p2x(wxCoord px) const { return m_posX + px / m_scaleX; }
    double p2y(wxCoord py) const { return m_posY - py / m_scaleY; }
    int GetScrX() const { return m_width; }
    int GetScrY() const { return m_height; }

    // Draws background, axes and then the layers into any DC of the client's size.
    void Draw(wxDC& dc);

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void DrawAxes(wxDC& dc);

    std::vector<mpLayer*> m_layers;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    double m_posX = 0.0;  // value at the left edge
    double m_posY = 0.0;  // value at the top edge
    int m_width = 0;
    int m_height = 0;

    wxDECLARE_EVENT_TABLE();
};
