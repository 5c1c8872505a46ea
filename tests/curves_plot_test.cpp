// The chart window on its own, in a plain frame: layer ownership, Fit, the mapping and
// what the drawing puts into a memory DC; and the curve layer of the editor.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "gui_test_support.h"
#include "usercurvesedition.h"
#include "vt7q_plot.h"

namespace {

// A function layer that counts how often it is deleted.
class CountingFX : public mpFX {
public:
    CountingFX(int* releases, std::function<double(double)> f, double minX = 0, double maxX = 1, double minY = 0,
               double maxY = 1, bool bbox = true)
        : mpFX("counting", 0), m_releases(releases), m_f(std::move(f)), m_minX(minX), m_maxX(maxX), m_minY(minY),
          m_maxY(maxY), m_bbox(bbox)
    {
        SetPen(wxPen(*wxBLUE, 1, wxPENSTYLE_SOLID));
    }
    ~CountingFX() override { ++*m_releases; }
    bool HasBBox() override { return m_bbox; }
    double GetMinX() override { return m_minX; }
    double GetMaxX() override { return m_maxX; }
    double GetMinY() override { return m_minY; }
    double GetMaxY() override { return m_maxY; }
    double GetY(double x) override { return m_f(x); }

private:
    int* m_releases;
    std::function<double(double)> m_f;
    double m_minX, m_maxX, m_minY, m_maxY;
    bool m_bbox;
};

class PlotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Parents a 256×256 plot window in a plain child of a frame, then shows the frame and
        // pumps events so the plot has a real client size before any test reads the mapping.
        m_frame = new wxFrame(nullptr, wxID_ANY, "plot", wxDefaultPosition, wxSize(400, 400));
        wxWindow* panel = new wxWindow(m_frame, wxID_ANY);
        m_plot = new mpWindow(panel, wxID_ANY, wxPoint(10, 10), wxSize(256, 256), wxSUNKEN_BORDER);
        m_frame->Show();
        vt7q_test::Pump(20);
    }
    void TearDown() override
    {
        // A test that destroys the frame itself sets m_frame to null, so teardown does not destroy
        // it a second time. The pump lets the deferred destruction run.
        if (m_frame) m_frame->Destroy();
        vt7q_test::Pump(20);
    }
    // Draws the plot into a 24-bit bitmap of the client size through a memory DC. The inner scope
    // ends the DC before the bitmap is converted to an image.
    wxImage Render()
    {
        const wxSize client = m_plot->GetClientSize();
        wxBitmap bitmap(client.x, client.y, 24);
        {
            wxMemoryDC dc(bitmap);
            m_plot->Draw(dc);
        }
        return bitmap.ConvertToImage();
    }
    // Matches only exact (0, 0, 255), the colour of the pen CountingFX sets on every test layer.
    static bool IsBlue(const wxImage& img, int x, int y)
    {
        return img.GetRed(x, y) == 0 && img.GetGreen(x, y) == 0 && img.GetBlue(x, y) == 255;
    }

    wxFrame* m_frame = nullptr;
    mpWindow* m_plot = nullptr;
};

// la and lc are added plainly and lb with a second argument of false. Only the layers still held
// when the window goes are deleted by it: here lc, once. lb, taken out with DelLayer(..., false),
// stays the test's to delete.
TEST_F(PlotTest, HeldLayersAreReleasedOnceAndOthersAreLeftAlone)
{
    int a = 0, b = 0, c = 0, stranger = 0;
    auto* la = new CountingFX(&a, [](double) { return 0.0; });
    auto* lb = new CountingFX(&b, [](double) { return 0.0; });
    auto* lc = new CountingFX(&c, [](double) { return 0.0; });
    CountingFX notHeld(&stranger, [](double) { return 0.0; });
    EXPECT_TRUE(m_plot->AddLayer(la));
    EXPECT_TRUE(m_plot->AddLayer(lb, false));
    EXPECT_TRUE(m_plot->AddLayer(lc));
    // Adding a pointer already held is refused and leaves the count at 3, so one layer cannot be
    // released twice.
    EXPECT_FALSE(m_plot->AddLayer(la)) << "held twice would be released twice";
    EXPECT_FALSE(m_plot->AddLayer(nullptr));
    EXPECT_EQ(m_plot->CountLayers(), 3u);

    // notHeld lives on the stack. A refused DelLayer must neither delete it nor change the count.
    EXPECT_FALSE(m_plot->DelLayer(&notHeld, true)) << "a layer the window does not hold";
    EXPECT_EQ(stranger, 0);
    EXPECT_EQ(m_plot->CountLayers(), 3u);

    EXPECT_TRUE(m_plot->DelLayer(lb, false));
    EXPECT_EQ(b, 0) << "taken out without deleting";
    EXPECT_EQ(m_plot->CountLayers(), 2u);
    EXPECT_TRUE(m_plot->DelLayer(la, true));
    EXPECT_EQ(a, 1);
    EXPECT_FALSE(m_plot->DelLayer(la, true)) << "a stale pointer to a layer already gone is not followed";
    EXPECT_EQ(a, 1);
    // After lb and la are removed, lc moves to index 0.
    EXPECT_EQ(m_plot->GetLayer(0), lc);

    // Destroy is deferred, so the pump has to run before the counters show what the window
    // released.
    m_frame->Destroy();
    m_frame = nullptr;
    vt7q_test::Pump(20);
    EXPECT_EQ(c, 1) << "held layers go with the window";
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    delete lb;
    EXPECT_EQ(stranger, 0);
}

// The boxed layers join to x [-10, 30] and y [-5, 45]. With a client width W, each column covers
// 40/W; for W = 250 that is 0.16, giving GetXmax = 29.84 and x2p(30) = 250. The y range is spread
// over rows 0 to client.y - 1.
TEST_F(PlotTest, FitSpreadsTheJointBoxOfTheBoxedLayersOverTheClientArea)
{
    int n = 0;
    m_plot->AddLayer(new CountingFX(&n, [](double) { return 0.0; }, -10, 20, 5, 45));
    m_plot->AddLayer(new CountingFX(&n, [](double) { return 0.0; }, 0, 30, -5, 40));
    // Without a box: left out of the fit, although its numbers are far off.
    m_plot->AddLayer(new CountingFX(&n, [](double) { return 0.0; }, -1000, 1000, -1000, 1000, false));
    m_plot->Fit();
    const wxSize client = m_plot->GetClientSize();
    ASSERT_GT(client.x, 200);
    // x: the columns share [-10, 30) out, the last one short of 30.
    EXPECT_EQ(m_plot->x2p(-10), 0);
    EXPECT_EQ(m_plot->x2p(30), client.x) << "the column just past the right edge";
    EXPECT_DOUBLE_EQ(m_plot->GetXmin(), -10);
    EXPECT_NEAR(m_plot->GetXmax(), 30 - 40.0 / client.x, 1e-9);
    EXPECT_LT(m_plot->GetXmax(), 30);
    // For W = 250, column 125 maps back to -10 + 40 × 125 / 250 = 10.
    EXPECT_NEAR(m_plot->p2x(client.x / 2), -10 + 40.0 * (client.x / 2) / client.x, 1e-9);
    // y: from the top row to the bottom one.
    EXPECT_EQ(m_plot->y2p(45), 0);
    EXPECT_EQ(m_plot->y2p(-5), client.y - 1);
    EXPECT_DOUBLE_EQ(m_plot->GetYmax(), 45);
    EXPECT_NEAR(m_plot->GetYmin(), -5, 1e-9);
}

// Each case gets a fresh layer boxed to [0, 128]², fitted and rendered. Each column must have a
// blue pixel at the row the mapping gives for f at that column's x. Any other blue pixel in the
// column must lie on the run joining it to the previous column's row.
TEST_F(PlotTest, DrawingPutsThePenWhereTheMappingSays)
{
    const struct { const char* name; std::function<double(double)> f; } cases[] = {
        {"flat", [](double) { return 40.0; }},
        {"rising", [](double x) { return x; }},
        {"falling in steps", [](double x) { return 128.0 - std::floor(x); }},
    };
    for (const auto& c : cases) {
        int n = 0;
        auto* layer = new CountingFX(&n, c.f, 0, 128, 0, 128);
        m_plot->AddLayer(layer);
        m_plot->Fit();
        const wxImage img = Render();
        int previous = -1;
        for (int px = 0; px < img.GetWidth(); ++px) {
            // The expected row goes through both mappings, p2x then y2p, so drawing and mapping
            // are checked against each other rather than against fixed numbers.
            const int py = m_plot->y2p(c.f(m_plot->p2x(px)));
            ASSERT_TRUE(py >= 0 && py < img.GetHeight() && IsBlue(img, px, py))
                << c.name << " at column " << px << ", row " << py;
            // Apart from the run joining it to the previous column, the column has no pen pixel.
            const int low = previous < 0 ? py : std::min(previous, py), high = previous < 0 ? py : std::max(previous, py);
            for (int y = 0; y < img.GetHeight(); ++y) {
                if (y < low || y > high) {
                    ASSERT_FALSE(IsBlue(img, px, y)) << c.name << " at " << px << "," << y;
                }
            }
            previous = py;
        }
        // Deleting the layer keeps one curve per render, so a pen pixel left over from an earlier
        // case would fail the check.
        m_plot->DelLayer(layer, true);
    }
}

TEST_F(PlotTest, EmptyPlotShowsTheAxesThroughTheOrigin)
{
    const wxImage img = Render();
    // The origin must lie more than 10 pixels in from the left and top, so the probes two pixels
    // from each edge fall on the axes away from the origin.
    const int ax = m_plot->x2p(0), ay = m_plot->y2p(0);
    ASSERT_GT(ax, 10);
    ASSERT_GT(ay, 10);
    const auto isAxis = [&](int x, int y) {
        return img.GetRed(x, y) == 128 && img.GetGreen(x, y) == 128 && img.GetBlue(x, y) == 128;
    };
    EXPECT_TRUE(isAxis(2, ay));
    EXPECT_TRUE(isAxis(img.GetWidth() - 2, ay));
    EXPECT_TRUE(isAxis(ax, 2));
    EXPECT_TRUE(isAxis(ax, img.GetHeight() - 2));
    int blue = 0, white = 0;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x) {
            blue += IsBlue(img, x, y);
            white += img.GetRed(x, y) == 255 && img.GetGreen(x, y) == 255 && img.GetBlue(x, y) == 255;
        }
    EXPECT_EQ(blue, 0);
    // Gray axes and no blue pixels at all; more than 90% of the pixels must be pure white.
    EXPECT_GT(white, img.GetWidth() * img.GetHeight() * 9 / 10) << "a white background";
}

TEST(MyPlotLayer, ShowsEachEntryOverItsUnitOfX)
{
    uint8_t curve[128];
    for (int i = 0; i < 128; ++i) curve[i] = static_cast<uint8_t>(127 - i);  // entry 0 is not 0
    // MyPlot maps an x to an entry of the 128-byte curve by truncating it. Any x outside [0, 128),
    // and NaN, yields 0.
    MyPlot plot(curve);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct { double x; double y; const char* quirk; } cases[] = {
        {0.0, 127, "first entry"},
        {0.5, 127, "fractions truncate"},
        {0.999, 127, "just below 1"},
        {1.0, 126, "next entry"},
        {126.99, 1, "just below 127"},
        {127.0, 0, "last entry (value 0 here)"},
        {-0.5, 0, "negative x: 0, though truncation would give entry 0"},
        {-1.0, 0, "negative"},
        {-1e300, 0, "far negative"},
        {128.0, 0, "past the end"},
        {1e300, 0, "far past the end, no overflow"},
        {nan, 0, "not a number"},
    };
    for (const auto& c : cases) EXPECT_EQ(plot.GetY(c.x), c.y) << c.x << ": " << c.quirk;
    curve[127] = 99;
    // The change made after construction shows through, so the curve array must outlive the layer.
    EXPECT_EQ(plot.GetY(127.9), 99) << "the layer reads the curve, it keeps no copy";

    // The box is [0, 128] on both axes: one unit of x per entry, with values 0–127 under a top of
    // 128.
    EXPECT_EQ(plot.GetMinX(), 0);
    EXPECT_EQ(plot.GetMaxX(), 128);
    EXPECT_EQ(plot.GetMinY(), 0);
    EXPECT_EQ(plot.GetMaxY(), 128);
    EXPECT_TRUE(plot.HasBBox());
    EXPECT_FALSE(plot.IsInfo());
    EXPECT_EQ(plot.GetName(), "User curve");
    EXPECT_EQ(plot.GetFlags(), 0);
}

}  // namespace
