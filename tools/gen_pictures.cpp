// Draws the built-in pictures and writes each one as an XPM file into the folder
// given on the command line: the front panel in both variants, the green and red
// highlight of each control kind, the MIDI light, the tool-bar icons and the
// warning icon. Plain C++, deterministic: the same source gives the same files.
//
// Everything on the front panel is drawn in view coordinates (picture column =
// x + 10). Each highlight is cut from the finished panel at its control's
// rectangle and tinted, so it always matches what it covers; the generator
// fails when two controls of one kind would not look the same.
#include "vt7q_panel_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace vt7q_layout;

namespace {

// ---------------------------------------------------------------------------
// Images and anti-aliased filling
// ---------------------------------------------------------------------------
struct Rgb {
    double r, g, b;
};

Rgb Hex(unsigned v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
double Clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// Row-major pixel store with colour and coverage held in two parallel vectors of w*h entries each;
// colour is kept straight, not multiplied by coverage.
struct Image {
    int w = 0, h = 0;
    std::vector<Rgb> c;
    std::vector<double> a;  // coverage: 0 transparent, 1 opaque
    Image(int width, int height, Rgb fill, double alpha)
        : w(width), h(height), c(size_t(width) * height, fill), a(size_t(width) * height, alpha) {}
    // Index of pixel (x, y) as y*w + x; there is no bounds check, so callers must stay inside:
    // Fill clips first, and main checks every rectangle before Crop.
    size_t At(int x, int y) const { return size_t(y) * w + x; }
};

// Subsamples per pixel side.
constexpr int kSub = 4;

using Inside = std::function<bool(double, double)>;
using Paint = std::function<Rgb(double, double)>;

// Paint that returns one colour at every position.
Paint Solid(Rgb col) { return [col](double, double) { return col; }; }
// Colour depends only on y and is clamped, so anything above y0 gets `top` and anything below y1
// gets `bottom`; e.g. y0 = 0, y1 = 10, y = 2.5 gives a colour 25% of the way from top to bottom.
Paint VGradient(double y0, Rgb top, double y1, Rgb bottom)
{
    return [=](double, double y) { return Mix(top, bottom, Clamp01((y - y0) / (y1 - y0))); };
}

// Paints the shape through a view-to-image offset (dx, dy).
struct Canvas {
    // Held by reference, so the Canvas must not outlive the image it paints; dx and dy are added
    // to view coordinates to get pixel indices.
    Image& img;
    int dx, dy;

    // Walks every pixel of the shape's bounding box, counts how many of the kSub*kSub sample
    // points fall inside, and composites the paint over the existing pixel with coverage = opacity
    // * hits / 16; e.g. 6 of 16 hits at opacity 1 gives k = 0.375.
    void Fill(double x0, double y0, double x1, double y1, const Inside& in, const Paint& paint, double opacity = 1.0)
    {
        // floor and ceil take in partly covered edge pixels; max and min clip the box to the image
        // so shapes may hang over its border.
        int ix0 = std::max(0, int(std::floor(x0)) + dx), ix1 = std::min(img.w, int(std::ceil(x1)) + dx);
        int iy0 = std::max(0, int(std::floor(y0)) + dy), iy1 = std::min(img.h, int(std::ceil(y1)) + dy);
        for (int iy = iy0; iy < iy1; ++iy) {
            for (int ix = ix0; ix < ix1; ++ix) {
                // View coordinates of the pixel's top-left corner; with kSub = 4 the samples sit
                // at offsets 0.125, 0.375, 0.625 and 0.875 inside it.
                double vx = ix - dx, vy = iy - dy;
                int hits = 0;
                for (int sy = 0; sy < kSub; ++sy)
                    for (int sx = 0; sx < kSub; ++sx)
                        if (in(vx + (sx + 0.5) / kSub, vy + (sy + 0.5) / kSub)) ++hits;
                // A pixel with no hits is left exactly as it was, in both colour and coverage.
                if (!hits) continue;
                double k = opacity * hits / double(kSub * kSub);
                size_t i = img.At(ix, iy);
                // The paint is read once, at the pixel centre, not once per sample.
                Rgb col = paint(vx + 0.5, vy + 0.5);
                // Source-over compositing: the new coverage is k + a(1-k), and the colour is the
                // new colour weighted by k plus the old one weighted by a(1-k), divided by the new
                // coverage; e.g. over an opaque pixel with k = 0.25 the result stays opaque and is
                // 25% new and 75% old.
                double na = k + img.a[i] * (1 - k);
                Rgb under = img.c[i];
                double wu = img.a[i] * (1 - k);
                img.c[i] = {(col.r * k + under.r * wu) / na, (col.g * k + under.g * wu) / na,
                            (col.b * k + under.b * wu) / na};
                img.a[i] = na;
            }
        }
    }

    // Half-open test x0 <= x < x1, so a rectangle on whole-pixel edges fills those pixels
    // completely; Rect(458, 8, 459, 330) is exactly one column wide.
    void Rect(double x0, double y0, double x1, double y1, const Paint& p, double op = 1.0)
    {
        Fill(x0, y0, x1, y1, [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, p, op);
    }
    // Each point is clamped into the rectangle shrunk by r, and it counts as inside when it lies
    // within r of that clamped point, which is distance 0 in the middle; r must be at most half
    // the width and half the height, because std::clamp needs its low bound at or below its high
    // bound.
    void RoundRect(double x0, double y0, double x1, double y1, double r, const Paint& p, double op = 1.0)
    {
        Fill(x0, y0, x1, y1,
             [=](double x, double y) {
                 if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
                 double cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
                 return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
             },
             p, op);
    }
    // Disc including its boundary.
    void Circle(double cx, double cy, double r, const Paint& p, double op = 1.0)
    {
        Fill(cx - r, cy - r, cx + r, cy + r,
             [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }, p, op);
    }
    // Annulus between radii r0 and r1, with both edges included.
    void Ring(double cx, double cy, double r0, double r1, const Paint& p, double op = 1.0)
    {
        Fill(cx - r1, cy - r1, cx + r1, cy + r1,
             [=](double x, double y) {
                 double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                 return d <= r1 * r1 && d >= r0 * r0;
             },
             p, op);
    }
    // A stroke of half width hw with round ends.
    void Line(double x0, double y0, double x1, double y1, double hw, const Paint& p, double op = 1.0)
    {
        Fill(std::min(x0, x1) - hw, std::min(y0, y1) - hw, std::max(x0, x1) + hw, std::max(y0, y1) + hw,
             [=](double x, double y) {
                 double vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
                 double t = len2 > 0 ? Clamp01(((x - x0) * vx + (y - y0) * vy) / len2) : 0;
                 double ex = x - (x0 + t * vx), ey = y - (y0 + t * vy);
                 return ex * ex + ey * ey <= hw * hw;
             },
             p, op);
    }
    // Bounding box, then an even-odd crossing test with a ray to the right, so vertices may wind
    // either way and self-overlapping areas come out as holes.
    void Polygon(const std::vector<std::pair<double, double>>& pts, const Paint& p, double op = 1.0)
    {
        // Sentinels that the first vertex replaces.
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (auto& q : pts) {
            x0 = std::min(x0, q.first), x1 = std::max(x1, q.first);
            y0 = std::min(y0, q.second), y1 = std::max(y1, q.second);
        }
        Fill(x0, y0, x1, y1,
             [pts](double x, double y) {
                 bool in = false;
                 // j trails i and starts at the last vertex, so the closing edge from the last
                 // point back to the first is tested too.
                 for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                     double xi = pts[i].first, yi = pts[i].second, xj = pts[j].first, yj = pts[j].second;
                     // Only edges whose ends lie on opposite sides of y pass the first test, so yj
                     // differs from yi and the division is defined; the sample toggles when it
                     // lies left of that edge's crossing.
                     if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
                 }
                 return in;
             },
             p, op);
    }
};

// ---------------------------------------------------------------------------
// A 5 x 7 font (rows top to bottom, bit 4 = leftmost column)
// ---------------------------------------------------------------------------
const std::map<char, std::vector<int>>& Font()
{
    // Built once, on the first call; each glyph has seven rows of five bits, and bit 0x10 is the
    // leftmost column.
    static const std::map<char, std::vector<int>> font = {
        {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
        {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
        {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
        {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
        {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
        {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
        {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
        {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
        {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
        {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
        {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
        {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
        {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
        {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
        {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
        {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
        {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
        {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
        {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}}, {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
        {'/', {0x01, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10}}, {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
        {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}}, {' ', {0, 0, 0, 0, 0, 0, 0}},
    };
    return font;
}

// Width in pixels of a text at a scale, with `gap` columns between letters.
int TextWidth(const std::string& s, int scale = 1, int gap = 1)
{
    // Each letter takes 5 columns plus gap, and the trailing gap is dropped; e.g. a 7-character
    // text at scale 1 with gap 1 is 7*6 - 1 = 41 pixels wide.
    return s.empty() ? 0 : int(s.size()) * (5 + gap) * scale - gap * scale;
}

// Letters of `dot` x `dot` squares on a grid of `scale` pixels.
void Text(Canvas& cv, double x, double y, const std::string& s, Rgb col, int scale = 1, int gap = 1,
          double dot = 0)
{
    // By default each dot fills its grid cell so neighbouring dots touch; a smaller dot, as the
    // LCD uses, leaves visible spacing.
    if (dot <= 0) dot = scale;
    for (size_t k = 0; k < s.size(); ++k) {
        auto it = Font().find(s[k]);
        // Characters missing from the font, lowercase letters among them, draw nothing but still
        // take their place, because the position below is computed from k.
        if (it == Font().end()) continue;
        double gx = x + double(k) * (5 + gap) * scale;
        for (int row = 0; row < 7; ++row)
            for (int colm = 0; colm < 5; ++colm)
                if (it->second[row] & (0x10 >> colm))
                    cv.Rect(gx + colm * scale, y + row * scale, gx + colm * scale + dot, y + row * scale + dot,
                            Solid(col));
    }
}

void TextCentered(Canvas& cv, double cx, double y, const std::string& s, Rgb col, int scale = 1, int gap = 1)
{
    // The left edge is rounded to a whole pixel so that scale-1 dots land exactly on pixels; e.g.
    // width 41 centred at 100 gives 79.5, which rounds to 80.
    Text(cv, std::round(cx - TextWidth(s, scale, gap) / 2.0), y, s, col, scale, gap);
}

void TextRight(Canvas& cv, double right, double y, const std::string& s, Rgb col)
{
    // Always scale 1 and gap 1; the last letter's right edge ends exactly at `right`.
    Text(cv, right - TextWidth(s), y, s, col);
}

// ---------------------------------------------------------------------------
// The front panel
// ---------------------------------------------------------------------------
const Rgb kBody = Hex(0x1f2226);
const Rgb kPlate = Hex(0x2d3137);
const Rgb kPlateEdgeLight = Hex(0x434850);
const Rgb kPlateEdgeDark = Hex(0x181a1d);
const Rgb kLabel = Hex(0xc9ced6);
const Rgb kLabelDim = Hex(0x8a9099);
const Rgb kShadow = Hex(0x000000);
const double kPi = 3.14159265358979323846;

// (ox, oy) is the top-left of the knob's item and the centre sits at (+17, +16.5); layers go
// shadow, diagonally shaded body, tick marks, cap, rim, faint highlight and a pointer straight up,
// identical for every knob.
void DrawKnob(Canvas& cv, int ox, int oy)
{
    double cx = ox + 17, cy = oy + 16.5;
    cv.Circle(cx + 0.6, cy + 1.0, 15.2, Solid(kShadow), 0.45);
    cv.Circle(cx, cy, 15.0, [=](double x, double y) {
        // The sum of the offsets from the centre, divided by 30 and shifted by 0.5, lightens the
        // top left and darkens the bottom right; at the centre t = 0.5.
        double t = Clamp01(((x - cx) + (y - cy)) / 30.0 + 0.5);
        return Mix(Hex(0x5c6168), Hex(0x2e3136), t);
    });
    for (int k = 0; k <= 10; ++k) {
        // Eleven ticks from -135 to +135 degrees in 27-degree steps; with sin for x and -cos for
        // y, the angles run clockwise from straight up because image y grows downward.
        double ang = (-135.0 + 27.0 * k) * kPi / 180.0;
        double sx = std::sin(ang), sy = -std::cos(ang);
        cv.Line(cx + 12.6 * sx, cy + 12.6 * sy, cx + 14.2 * sx, cy + 14.2 * sy, 0.45, Solid(Hex(0xa7adb5)));
    }
    cv.Circle(cx, cy, 11.2, VGradient(cy - 11, Hex(0x3a3e44), cy + 11, Hex(0x141518)));
    cv.Ring(cx, cy, 10.6, 11.2, Solid(Hex(0x60656c)), 0.6);
    cv.Circle(cx - 3, cy - 4, 4.5, Solid(Hex(0xffffff)), 0.05);
    // The pointer is always at 0 degrees, so every knob looks the same, which the per-kind
    // comparison in main relies on.
    cv.Line(cx, cy - 2.5, cx, cy - 10.0, 0.8, Solid(Hex(0xf2f4f7)));
}

// The slot is centred on column +10.5; tick pairs sit every 4.5 px from oy+5 to oy+41, longer at
// the ends and the middle (k = 0, 4, 8); the cap is drawn at the middle of travel.
void DrawSlider(Canvas& cv, int ox, int oy)
{
    double cx = ox + 10.5;
    for (int k = 0; k <= 8; ++k) {
        double y = oy + 5 + k * 4.5;
        double len = (k == 0 || k == 4 || k == 8) ? 4.0 : 2.5;
        cv.Line(cx - 5 - len, y, cx - 5, y, 0.4, Solid(kLabelDim));
        cv.Line(cx + 5, y, cx + 5 + len, y, 0.4, Solid(kLabelDim));
    }
    cv.RoundRect(cx - 2.5, oy + 2, cx + 2.5, oy + 44, 2.0, Solid(Hex(0x5a5f66)));
    cv.RoundRect(cx - 1.8, oy + 2.7, cx + 1.8, oy + 43.3, 1.6, Solid(Hex(0x08090a)));
    // The cap's shadow is offset by (0.6, 1.2) at 50% so it shows to the lower right.
    cv.RoundRect(cx - 7.5 + 0.6, oy + 17 + 1.2, cx + 7.5 + 0.6, oy + 29 + 1.2, 2.0, Solid(kShadow), 0.5);
    cv.RoundRect(cx - 7.5, oy + 17, cx + 7.5, oy + 29, 2.0, VGradient(oy + 17, Hex(0xe4e6e9), oy + 29, Hex(0x8f949b)));
    // The dark groove across the middle of the cap.
    cv.Rect(cx - 6.5, oy + 22.5, cx + 6.5, oy + 23.5, Solid(Hex(0x2a2d31)));
}

// Shadow, dark rim, face with a vertical gradient, then a thin highlight at 18% along the top.
void DrawButton(Canvas& cv, int ox, int oy)
{
    cv.RoundRect(ox + 1.5, oy + 2.0, ox + 21.5, oy + 13.0, 2.5, Solid(kShadow), 0.55);
    cv.RoundRect(ox + 1, oy + 1, ox + 21, oy + 12, 2.5, Solid(Hex(0x1b1d20)));
    cv.RoundRect(ox + 1.6, oy + 1.6, ox + 20.4, oy + 11.4, 2.0, VGradient(oy + 1.5, Hex(0x7b8088), oy + 11.5, Hex(0x4d5158)));
    cv.Rect(ox + 3.5, oy + 2.3, ox + 18.5, oy + 3.0, Solid(Hex(0xffffff)), 0.18);
}

// Slots 0 to 3 choose their own symbol, and any other value draws Forward; the symbol is centred
// on (cx, cy).
void DrawTransportSymbol(Canvas& cv, int slot, double cx, double cy)
{
    Paint ink = Solid(kLabel);
    switch (slot) {
    case 0:  // Rec
        cv.Circle(cx, cy, 3.4, Solid(Hex(0xe0362c)));
        break;
    case 1:  // Play
        // Triangle pointing right.
        cv.Polygon({{cx - 2.8, cy - 3.6}, {cx + 3.6, cy}, {cx - 2.8, cy + 3.6}}, ink);
        break;
    case 2:  // Backward
        // Two triangles pointing left, touching at cx.
        cv.Polygon({{cx, cy - 3.4}, {cx - 4.8, cy}, {cx, cy + 3.4}}, ink);
        cv.Polygon({{cx + 4.8, cy - 3.4}, {cx, cy}, {cx + 4.8, cy + 3.4}}, ink);
        break;
    case 3:  // Stop
        cv.Rect(cx - 3, cy - 3, cx + 3, cy + 3, ink);
        break;
    default:  // Forward
        cv.Polygon({{cx - 4.8, cy - 3.4}, {cx, cy}, {cx - 4.8, cy + 3.4}}, ink);
        cv.Polygon({{cx, cy - 3.4}, {cx + 4.8, cy}, {cx, cy + 3.4}}, ink);
        break;
    }
}

// Fixed view coordinates; eleven ticks every 6 px, longer at k = 0, 5 and 10, and the cap centred
// at 522, midway between 487 and 557.
void DrawCrossfader(Canvas& cv)
{
    const double x0 = 487, x1 = 557, cy = 312;
    for (int k = 0; k <= 10; ++k) {
        double x = x0 + 5 + k * 6.0;
        double len = (k == 0 || k == 5 || k == 10) ? 4 : 2.5;
        cv.Line(x, cy - 7 - len, x, cy - 7, 0.4, Solid(kLabelDim));
        cv.Line(x, cy + 7, x, cy + 7 + len, 0.4, Solid(kLabelDim));
    }
    cv.RoundRect(x0 + 3, cy - 2.5, x1 - 3, cy + 2.5, 2.0, Solid(Hex(0x5a5f66)));
    cv.RoundRect(x0 + 3.7, cy - 1.8, x1 - 3.7, cy + 1.8, 1.6, Solid(Hex(0x08090a)));
    double cx = 522;
    cv.RoundRect(cx - 6 + 0.8, cy - 10 + 1.2, cx + 6 + 0.8, cy + 10 + 1.2, 2, Solid(kShadow), 0.5);
    cv.RoundRect(cx - 6, cy - 10, cx + 6, cy + 10, 2, [=](double x, double) {
        // The cap's gradient runs across its 12 px width, left light and right dark.
        return Mix(Hex(0xe4e6e9), Hex(0x8f949b), Clamp01((x - (cx - 6)) / 12));
    });
    cv.Rect(cx - 0.5, cy - 9, cx + 0.5, cy + 9, Solid(Hex(0x2a2d31)));
    Text(cv, x0 - 9, cy - 3, "A", kLabelDim);
    Text(cv, x1 + 4, cy - 3, "B", kLabelDim);
    TextCentered(cv, (x0 + x1) / 2, 329, "CROSSFADER", kLabel);
}

// Fixed position; the body colour mixes a ridged pattern around the rim with diagonal lighting,
// and a small dot on the cap marks its direction.
void DrawEncoder(Canvas& cv)
{
    double cx = 529, cy = 87.5;
    cv.Circle(cx + 0.6, cy + 1.0, 12.2, Solid(kShadow), 0.45);
    cv.Circle(cx, cy, 12.0, [=](double x, double y) {
        double ang = std::atan2(y - cy, x - cx);
        // cos(24*angle) gives 24 light and dark ridges per turn.
        double ridge = 0.5 + 0.5 * std::cos(ang * 24);
        double light = Clamp01(0.5 - ((x - cx) + (y - cy)) / 34.0);
        // The mix factor ranges from 0.25 to 1.0, and the ridges show only where the diagonal
        // light is strong.
        return Mix(Hex(0x1c1e21), Hex(0x6a7078), 0.25 + 0.45 * light + 0.3 * ridge * light);
    });
    cv.Circle(cx, cy, 8.0, VGradient(cy - 8, Hex(0x464a50), cy + 8, Hex(0x1a1c1f)));
    cv.Circle(cx, cy - 5.0, 1.2, Solid(Hex(0xf2f4f7)));
    TextCentered(cv, cx, 103, "ENCODER", kLabel);
}

// Fixed position along the top edge: a dark rim, a light bar, a dark hole with a ring at its
// middle, and the label below.
void DrawFootswitch(Canvas& cv)
{
    const double x0 = 501, y0 = 2;
    cv.RoundRect(x0 + 1, y0 + 0.5, x0 + 58, y0 + 7.5, 3.5, Solid(Hex(0x121315)));
    cv.RoundRect(x0 + 1.7, y0 + 1.2, x0 + 57.3, y0 + 6.8, 2.8, VGradient(y0 + 1, Hex(0xb9bec5), y0 + 7, Hex(0x6d7279)));
    cv.Circle(x0 + 29.5, y0 + 4, 2.6, Solid(Hex(0x050505)));
    cv.Ring(x0 + 29.5, y0 + 4, 2.6, 3.1, Solid(Hex(0x3c4046)));
    TextCentered(cv, x0 + 29.5, 12, "FOOT SWITCH", kLabel);
}

// Drawn only for the infrared variant, in the place the ribbon takes otherwise.
void DrawInfrared(Canvas& cv)
{
    const double x0 = 718, y0 = 17;
    cv.RoundRect(x0 + 1, y0 + 1, x0 + 52, y0 + 19, 8.5, Solid(Hex(0x0c0d0f)));
    cv.RoundRect(x0 + 2, y0 + 2, x0 + 51, y0 + 18, 7.5, VGradient(y0 + 2, Hex(0x6a1a1f), y0 + 18, Hex(0x2a0a0c)));
    cv.Circle(x0 + 17.5, y0 + 10, 3.3, Solid(Hex(0x17090a)));
    cv.Circle(x0 + 35.5, y0 + 10, 3.3, Solid(Hex(0x17090a)));
    cv.Circle(x0 + 16.7, y0 + 9.2, 1.1, Solid(Hex(0xff9a9a)), 0.6);
    cv.Circle(x0 + 34.7, y0 + 9.2, 1.1, Solid(Hex(0xff9a9a)), 0.6);
    cv.RoundRect(x0 + 6, y0 + 3, x0 + 47, y0 + 7, 2, Solid(Hex(0xffffff)), 0.12);
    TextCentered(cv, x0 + 26.5, 40, "IR SENSOR", kLabel);
}

void DrawRibbon(Canvas& cv)
{
    // Eleven tick pairs 10.1 px apart run down both sides of the strip.
    const double x0 = 753, y0 = 52;
    for (int k = 0; k <= 10; ++k) {
        double y = y0 + 6 + k * 10.1;
        cv.Line(x0 + 0.8, y, x0 + 2.6, y, 0.4, Solid(kLabelDim));
        cv.Line(x0 + 24.4, y, x0 + 26.2, y, 0.4, Solid(kLabelDim));
    }
    cv.RoundRect(x0 + 4, y0 + 1, x0 + 23, y0 + 112, 4, Solid(Hex(0x0b0c0d)));
    cv.RoundRect(x0 + 5, y0 + 2, x0 + 22, y0 + 111, 3.2, [=](double x, double) {
        // Distance from the strip's centre line divided by its half-width; squaring it keeps the
        // middle flat and darkens the sides.
        double t = std::fabs((x - (x0 + 13.5)) / 8.5);
        return Mix(Hex(0x3a3f46), Hex(0x1d2024), t * t);
    });
    cv.Rect(x0 + 8, y0 + 4, x0 + 9, y0 + 109, Solid(Hex(0xffffff)), 0.10);
    TextCentered(cv, x0 + 13.5, 42, "RIBBON", kLabel);
}

void DrawJoystick(Canvas& cv)
{
    // The stick spans the X and Y items; its push button sits at the lower left.
    const double cx = 743, cy = 210;
    // Shadow, rim, recessed well, four arrowheads, dark collar and a domed stick top, then the
    // separate push button.
    cv.Circle(cx + 0.6, cy + 1.0, 18.6, Solid(kShadow), 0.45);
    cv.Circle(cx, cy, 18.5, Solid(Hex(0x4d5259)));
    cv.Circle(cx, cy, 17.2, VGradient(cy - 17, Hex(0x17191c), cy + 17, Hex(0x2b2e33)));
    for (int k = 0; k < 4; ++k) {
        double ang = k * kPi / 2;
        // (ux, uy) points outward at 0, 90, 180 and 270 degrees, and (px, py) is perpendicular to
        // it, giving each arrowhead a 5 px wide base behind its tip.
        double ux = std::cos(ang), uy = std::sin(ang), px = -uy, py = ux;
        double tipx = cx + 15.6 * ux, tipy = cy + 15.6 * uy, bx = cx + 12.6 * ux, by = cy + 12.6 * uy;
        cv.Polygon({{tipx, tipy}, {bx + 2.5 * px, by + 2.5 * py}, {bx - 2.5 * px, by - 2.5 * py}}, Solid(kLabelDim));
    }
    cv.Circle(cx, cy, 9.5, Solid(Hex(0x101113)));
    cv.Circle(cx + 0.8, cy + 1.2, 7.2, Solid(kShadow), 0.5);
    cv.Circle(cx, cy, 7.0, [=](double x, double y) {
        // Distance from a point up and to the left of the centre gives a domed highlight that
        // reaches its darkest colour 9.5 px away.
        double d = std::hypot(x - (cx - 2.2), y - (cy - 2.6)) / 9.5;
        return Mix(Hex(0x8e949c), Hex(0x1d1f22), Clamp01(d));
    });
    const double bx = 723, by = 229;
    cv.Circle(bx + 0.5, by + 0.9, 5.6, Solid(kShadow), 0.55);
    cv.Circle(bx, by, 5.5, Solid(Hex(0x1b1d20)));
    cv.Circle(bx, by, 4.8, VGradient(by - 5, Hex(0x7b8088), by + 5, Hex(0x4d5158)));
    TextCentered(cv, cx - 2, 241, "JOYSTICK", kLabel);
}

// A 140 x 36 framed box with three faint grid lines, the label on the left, and a sine wave drawn
// as 96 short round-ended segments.
void DrawLfo(Canvas& cv)
{
    const double x0 = 470, y0 = 187;
    cv.RoundRect(x0 + 1, y0 + 1, x0 + 141, y0 + 37, 4, Solid(kPlateEdgeLight));
    cv.RoundRect(x0 + 2, y0 + 2, x0 + 140, y0 + 36, 3.2, Solid(Hex(0x15171a)));
    for (int k = 1; k < 4; ++k) cv.Rect(x0 + 36, y0 + 2 + k * 8.5, x0 + 136, y0 + 3 + k * 8.5, Solid(Hex(0x24282d)));
    Text(cv, x0 + 9, y0 + 15, "LFO", kLabel);
    const double w0 = x0 + 38, w1 = x0 + 134, mid = y0 + 19;
    double px = w0, py = mid;
    for (int i = 1; i <= 96; ++i) {
        // The phase 2*pi*2*(x - w0)/(w1 - w0) gives exactly two periods across the wave area; the
        // amplitude is 11 px about mid, and the minus sign makes positive values go up.
        double x = w0 + (w1 - w0) * i / 96.0, y = mid - 11 * std::sin(2 * kPi * 2 * (x - w0) / (w1 - w0));
        cv.Line(px, py, x, y, 0.75, Solid(Hex(0x6fb2ff)));
        px = x, py = y;
    }
}

// A 12 x 7 cell; when lit it shows an amber body with a pale core, and when unlit a dim body with
// a faint glint; the panel draws both LEDs unlit.
void DrawLed(Canvas& cv, int ox, int oy, bool lit)
{
    cv.RoundRect(ox + 0.5, oy + 0.5, ox + 11.5, oy + 6.5, 1.5, Solid(Hex(0x0d0e10)));
    if (lit) {
        cv.RoundRect(ox + 1.2, oy + 1.2, ox + 10.8, oy + 5.8, 1.2, Solid(Hex(0xffc21a)));
        cv.RoundRect(ox + 3, oy + 2.2, ox + 9, oy + 4.8, 1.0, Solid(Hex(0xfff6b0)));
    } else {
        cv.RoundRect(ox + 1.2, oy + 1.2, ox + 10.8, oy + 5.8, 1.2, Solid(Hex(0x4a3b12)));
        cv.Rect(ox + 2.5, oy + 1.8, ox + 9.5, oy + 2.5, Solid(Hex(0xffffff)), 0.12);
    }
}

// Fixed position; two rows of 16 character cells 12 px apart, each on a faintly darkened cell,
// with scale-2 letters whose 1.7 px dots leave the dot grid visible.
void DrawLcd(Canvas& cv)
{
    cv.RoundRect(470, 22, 706, 68, 4, Solid(Hex(0x0e0f11)));
    cv.RoundRect(471, 23, 705, 67, 3.5, Solid(Hex(0x26292e)), 0.8);
    cv.Rect(475, 27, 701, 63, VGradient(27, Hex(0x9cc24a), 63, Hex(0x83a83a)));
    // The loop below reads exactly 16 characters from each row, so each string must be at least
    // that long.
    const char* lines[2] = {"  VANDORIEL 7Q  ", " MIDI CONTROLLER"};
    for (int row = 0; row < 2; ++row) {
        for (int k = 0; k < 16; ++k) {
            double x = 493 + k * 12, y = 29 + row * 17;
            cv.Rect(x - 0.5, y - 0.5, x + 10, y + 14, Solid(Hex(0x000000)), 0.06);
            // One character at a time, so every glyph starts at its own cell's x.
            std::string ch(1, lines[row][k]);
            Text(cv, x, y, ch, Hex(0x1c2a0a), 2, 1, 1.7);
        }
    }
    // A darker strip along the top of the glass.
    cv.Rect(475, 27, 701, 29, Solid(Hex(0x000000)), 0.12);
}

// Builds the whole panel in painting order, since each layer is composited over the one before:
// body and plate first, then controls and labels; `infrared` picks the IR sensor or the ribbon and
// is also passed to Place for the item positions.
Image DrawFront(bool infrared)
{
    // Starts opaque in the body colour, so the finished panel has full coverage everywhere.
    Image img(kFrontWidth, kFrontHeight, kBody, 1.0);
    Canvas cv{img, -kFrontOffsetX, 0};

    // Body and the plate; everything under a control is the flat plate colour.
    cv.RoundRect(1, 0, 789, 338, 6, Solid(kPlateEdgeDark));
    // Three round rectangles offset by one pixel leave a dark edge at the bottom right and a light
    // edge at the top left.
    cv.RoundRect(1, 0, 788, 337, 6, Solid(kPlateEdgeLight));
    cv.RoundRect(2, 1, 788, 337, 5, Solid(kPlate));
    // The groove between the knob section and the control section.
    cv.Rect(458, 8, 459, 330, Solid(kPlateEdgeDark));
    // A dark column beside a light one reads as an engraved line.
    cv.Rect(459, 8, 460, 330, Solid(kPlateEdgeLight));

    // Knob matrix: column numbers on top, row letters on the left.
    for (int col = 0; col < 8; ++col) TextCentered(cv, kKnobX[col] + 17, 12, std::to_string(col + 1), kLabelDim);
    // Row letters count up from 'A'.
    for (int row = 0; row < 4; ++row) Text(cv, 22, kKnobY[row] + 13, std::string(1, char('A' + row)), kLabelDim);
    // Slots 8 to 39 are the 32 knobs; Place supplies each one's top-left for the chosen variant.
    for (int k = 0; k < 32; ++k) {
        ItemPlace p = Place(8 + k, infrared);
        DrawKnob(cv, p.x, p.y);
    }

    // Name plate between the knobs and the sliders.
    cv.Rect(40, 201, 448, 202, Solid(kPlateEdgeDark));
    cv.Rect(40, 202, 448, 203, Solid(kPlateEdgeLight));
    // Title at scale 3, between the two engraved lines.
    TextCentered(cv, 244, 212, "VANDORIEL 7Q", Hex(0xe8ebef), 3, 1);
    TextCentered(cv, 244, 240, "Q U E N N E L F O R G E", kLabelDim);
    cv.Rect(40, 256, 448, 257, Solid(kPlateEdgeDark));
    cv.Rect(40, 257, 448, 258, Solid(kPlateEdgeLight));

    for (int k = 0; k < 8; ++k) {
        // Numbers are centred on the slider's centre column at +10.5, matching DrawSlider.
        TextCentered(cv, kSliderX[k] + 10.5, 272, std::to_string(k + 1), kLabelDim);
        DrawSlider(cv, kSliderX[k], kSliderY);
    }

    // Control section.
    DrawFootswitch(cv);
    DrawLcd(cv);
    DrawEncoder(cv);
    if (infrared)
        DrawInfrared(cv);
    else
        DrawRibbon(cv);
    // Labels are right-aligned just left of the LEDs, on the same rows.
    TextRight(cv, 719, kLedInY, "MIDI IN", kLabel);
    TextRight(cv, 719, kLedOutY, "MIDI OUT", kLabel);
    DrawLed(cv, kLedX, kLedInY, false);
    DrawLed(cv, kLedX, kLedOutY, false);

    // Transport with its SHIFT row.
    cv.RoundRect(592, 131, 747, 182, 4, Solid(kPlateEdgeLight));
    cv.RoundRect(593, 132, 746, 181, 3.2, Solid(kPlate));
    for (int s = 0; s < 5; ++s) {
        // Each symbol is centred at the button's x + 11, above the transport row.
        DrawTransportSymbol(cv, s, kTransportX[s] + 11, 140);
        DrawButton(cv, kTransportX[s], kTransportY);
        // The SHIFT row uses the same button at the same x.
        DrawButton(cv, kTransportX[s], kShiftY);
    }
    Text(cv, 561, 167, "SHIFT", kLabel);

    DrawLfo(cv);
    DrawJoystick(cv);

    for (int k = 0; k < 8; ++k) {
        // Eight buttons 30 px apart starting at x = 473, each numbered above.
        int x = 473 + 30 * k;
        TextCentered(cv, x + 11, 256, std::to_string(k + 1), kLabelDim);
        DrawButton(cv, x, 266);
    }
    DrawCrossfader(cv);

    TextCentered(cv, 683, 306, "QUENNELFORGE", kLabelDim, 2, 1);
    return img;
}

// ---------------------------------------------------------------------------
// Highlights: the control cut from the panel, tinted, with a bright frame
// ---------------------------------------------------------------------------
Image Crop(const Image& src, int x, int y, int w, int h)
{
    Image out(w, h, Rgb{0, 0, 0}, 1.0);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.c[out.At(i, j)] = src.c[src.At(x + i, y + j)];
    return out;
}

// Luminance with weights 0.3/0.59/0.11 sets a brightness k from 0.25 for black up to 1.2 for
// white; the pixel moves 72% toward hue*k, and the one-pixel border is replaced by the frame
// colour; e.g. lum 0.2 gives k = 0.44, and the green hue gives a tint of about (0.10, 0.44, 0.17).
Image Tint(const Image& src, Rgb hue, Rgb frame)
{
    // The copy carries over the source's coverage, which is 1 throughout after Crop.
    Image out = src;
    for (int j = 0; j < src.h; ++j) {
        for (int i = 0; i < src.w; ++i) {
            Rgb p = src.c[src.At(i, j)];
            double lum = 0.3 * p.r + 0.59 * p.g + 0.11 * p.b;
            double k = 0.25 + 0.95 * lum;
            Rgb t{Clamp01(hue.r * k), Clamp01(hue.g * k), Clamp01(hue.b * k)};
            bool edge = i == 0 || j == 0 || i == src.w - 1 || j == src.h - 1;
            out.c[out.At(i, j)] = edge ? frame : Mix(p, t, 0.72);
        }
    }
    return out;
}

// Exact comparison of colour doubles with no tolerance; coverage is not compared.
bool SamePixels(const Image& a, const Image& b)
{
    if (a.w != b.w || a.h != b.h) return false;
    for (size_t i = 0; i < a.c.size(); ++i)
        if (a.c[i].r != b.c[i].r || a.c[i].g != b.c[i].g || a.c[i].b != b.c[i].b) return false;
    return true;
}

// ---------------------------------------------------------------------------
// Tool-bar icons (16 x 15) and the warning icon (16 x 16), transparent
// ---------------------------------------------------------------------------
Image Transparent(int w, int h) { return Image(w, h, Rgb{1, 1, 1}, 0.0); }

// Sheet with its top-right corner folded by 3.5: a grey outline, a white inside inset by one
// pixel, and a light grey fold triangle.
void Page(Canvas& cv, double x0, double y0, double x1, double y1)
{
    cv.Polygon({{x0, y0}, {x1 - 3.5, y0}, {x1, y0 + 3.5}, {x1, y1}, {x0, y1}}, Solid(Hex(0x5b6068)));
    cv.Polygon({{x0 + 1, y0 + 1}, {x1 - 4, y0 + 1}, {x1 - 1, y0 + 4}, {x1 - 1, y1 - 1}, {x0 + 1, y1 - 1}},
               Solid(Hex(0xffffff)));
    cv.Polygon({{x1 - 4, y0 + 1}, {x1 - 1, y0 + 4}, {x1 - 4, y0 + 4}}, Solid(Hex(0xc5cad1)));
}

void Lines(Canvas& cv, double x0, double x1, double y0, int n)
{
    // n one-pixel lines, 2 px apart, starting at y0.
    for (int k = 0; k < n; ++k) cv.Rect(x0, y0 + 2 * k, x1, y0 + 2 * k + 1, Solid(Hex(0x9aa3ae)));
}

// The shaft stops 3 px short of the tip and the head is 4 px long and 8 px tall; dir lets the
// arrow point either way.
void Arrow(Canvas& cv, double x0, double y, double x1, Rgb col)
{
    double dir = x1 > x0 ? 1 : -1;
    cv.Rect(std::min(x0, x1 - 3 * dir), y - 1.2, std::max(x0, x1 - 3 * dir), y + 1.2, Solid(col));
    cv.Polygon({{x1, y}, {x1 - 4 * dir, y - 4}, {x1 - 4 * dir, y + 4}}, Solid(col));
}

// Each tool-bar icon is drawn on its own transparent 16 x 15 canvas and stored by name; the 16 x
// 16 warning icon is added at the end under its own key.
std::map<std::string, Image> DrawIcons()
{
    std::map<std::string, Image> icons;
    // emplace keeps the first image if a name repeats.
    auto make = [&](const std::string& name, const std::function<void(Canvas&)>& draw) {
        Image img = Transparent(16, 15);
        Canvas cv{img, 0, 0};
        draw(cv);
        icons.emplace(name, img);
    };
    make("new", [](Canvas& cv) {
        Page(cv, 2.5, 0.5, 13.5, 14.5);
        cv.Circle(12, 11.5, 3.2, Solid(Hex(0xf0b400)));
        cv.Line(12, 9.5, 12, 13.5, 0.6, Solid(Hex(0xffffff)));
        cv.Line(10, 11.5, 14, 11.5, 0.6, Solid(Hex(0xffffff)));
    });
    make("open", [](Canvas& cv) {
        cv.Polygon({{0.5, 2.5}, {5.5, 2.5}, {7, 4}, {13.5, 4}, {13.5, 13.5}, {0.5, 13.5}}, Solid(Hex(0x9a6a10)));
        cv.Polygon({{1.5, 3.5}, {5, 3.5}, {6.5, 5}, {12.5, 5}, {12.5, 12.5}, {1.5, 12.5}}, Solid(Hex(0xe8b341)));
        cv.Polygon({{3.5, 7}, {15.5, 7}, {13, 13.5}, {0.5, 13.5}}, Solid(Hex(0x9a6a10)));
        cv.Polygon({{4.2, 8}, {14.3, 8}, {12.3, 12.6}, {1.8, 12.6}}, Solid(Hex(0xfcd36a)));
    });
    make("save", [](Canvas& cv) {
        cv.RoundRect(1, 1, 15, 14.5, 1.5, Solid(Hex(0x1f4f8f)));
        cv.Rect(2, 2, 14, 13.5, Solid(Hex(0x3577c8)));
        cv.Rect(4, 2, 12, 6.5, Solid(Hex(0xf2f4f7)));
        cv.Rect(9.5, 2.7, 11, 5.8, Solid(Hex(0x3577c8)));
        cv.Rect(4, 9, 12, 13.5, Solid(Hex(0x1f4f8f)));
    });
    make("print", [](Canvas& cv) {
        cv.Rect(4, 0.5, 12, 6, Solid(Hex(0x5b6068)));
        cv.Rect(5, 1.5, 11, 6, Solid(Hex(0xffffff)));
        cv.RoundRect(0.5, 5, 15.5, 11.5, 1.5, Solid(Hex(0x4a4f57)));
        cv.RoundRect(1.5, 6, 14.5, 10.5, 1.0, Solid(Hex(0x9aa1ab)));
        cv.Circle(12.5, 7.8, 0.9, Solid(Hex(0x3ad24a)));
        cv.Rect(4, 9.5, 12, 14.5, Solid(Hex(0x5b6068)));
        cv.Rect(5, 10, 11, 13.5, Solid(Hex(0xffffff)));
        Lines(cv, 6, 10, 11, 2);
    });
    make("help", [](Canvas& cv) {
        cv.Circle(8, 7.5, 7.2, Solid(Hex(0x1f4f8f)));
        cv.Circle(8, 7.5, 6.3, VGradient(1, Hex(0x5a9be8), 14, Hex(0x2a63b0)));
        // '?' glyph at scale 1, placed inside the disc.
        Text(cv, 6, 4, "?", Hex(0xffffff), 1, 1);
    });
    make("copy", [](Canvas& cv) {
        Page(cv, 0.5, 0.5, 9.5, 11);
        Lines(cv, 2.5, 7, 4, 3);
        Page(cv, 6, 4, 15.5, 14.5);
        Lines(cv, 8, 13, 7.5, 3);
    });
    make("paste", [](Canvas& cv) {
        cv.RoundRect(1, 1.5, 12, 14.5, 1.5, Solid(Hex(0x7a4f1a)));
        cv.Rect(2, 2.5, 11, 13.5, Solid(Hex(0xc48a3a)));
        cv.RoundRect(4, 0.5, 9, 3.5, 1, Solid(Hex(0x5b6068)));
        Page(cv, 6, 5, 15.5, 14.5);
        Lines(cv, 8, 13, 8.5, 3);
    });
    make("clear", [](Canvas& cv) {
        // Wide dark strokes first, then narrower bright ones over them, so each bar keeps a dark
        // outline.
        cv.Line(3.5, 3, 12.5, 12, 1.9, Solid(Hex(0x9c1b16)));
        cv.Line(12.5, 3, 3.5, 12, 1.9, Solid(Hex(0x9c1b16)));
        cv.Line(3.5, 3, 12.5, 12, 1.2, Solid(Hex(0xe8443a)));
        cv.Line(12.5, 3, 3.5, 12, 1.2, Solid(Hex(0xe8443a)));
    });
    make("import", [](Canvas& cv) {
        Page(cv, 5.5, 0.5, 15.5, 14.5);
        Lines(cv, 9, 13.5, 4, 1);
        Lines(cv, 11, 13.5, 10, 2);
        Arrow(cv, 0.5, 7.5, 11.5, Hex(0x1f9a3a));
    });
    make("export", [](Canvas& cv) {
        Page(cv, 0.5, 0.5, 10.5, 14.5);
        Lines(cv, 2.5, 7, 3.5, 1);
        Lines(cv, 2.5, 5, 10, 2);
        Arrow(cv, 4.5, 7.5, 15.5, Hex(0x1f6fd0));
    });
    Image warn = Transparent(16, 16);
    Canvas cv{warn, 0, 0};
    // Dark outer triangle, then a yellow gradient triangle inset inside it, then the bar and dot
    // of the mark.
    cv.Polygon({{8, 0.3}, {15.8, 15}, {0.2, 15}}, Solid(Hex(0x6b4a00)));
    cv.Polygon({{8, 2.2}, {14.3, 14}, {1.7, 14}}, VGradient(2, Hex(0xffe35a), 14, Hex(0xf2b600)));
    cv.RoundRect(7.1, 5, 8.9, 10.5, 0.9, Solid(Hex(0x1a1a1a)));
    cv.Circle(8, 12.2, 1.0, Solid(Hex(0x1a1a1a)));
    icons.emplace("warning_ico", warn);
    return icons;
}

// ---------------------------------------------------------------------------
// XPM output
// ---------------------------------------------------------------------------
int Byte(double v) { return int(std::lround(Clamp01(v) * 255.0)); }

// Builds a palette in order of first appearance, one entry per distinct opaque RGB plus one
// transparent entry for coverage below 0.5; characters per pixel grow until the palette fits;
// returns false if the file cannot be opened or closing it fails.
bool WriteXpm(const std::string& dir, const std::string& name, const Image& img)
{
    // 91 symbols, none of them a double quote or backslash, so every code fits in a C string
    // literal without escaping.
    static const std::string chars =
        ".#abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
        "+@$%&*=-;:>,<!~^/()_[]{}|'`";
    std::vector<long> key(img.c.size());
    std::vector<long> order;
    std::map<long, int> index;
    for (size_t i = 0; i < img.c.size(); ++i) {
        // Every transparent pixel gets key -1 whatever its colour, so they all share one "None"
        // entry; opaque pixels pack 0xRRGGBB.
        long k = img.a[i] < 0.5 ? -1
                                : (long(Byte(img.c[i].r)) << 16) | (long(Byte(img.c[i].g)) << 8) | Byte(img.c[i].b);
        key[i] = k;
        // emplace reports insertion only the first time a key is seen, which fixes its palette
        // index.
        if (index.emplace(k, int(order.size())).second) order.push_back(k);
    }
    int cpp = 1;
    // One character covers 91 colours; 92 to 8281 colours need two.
    for (size_t cap = chars.size(); cap < order.size(); cap *= chars.size()) ++cpp;
    auto code = [&](int n) {
        std::string s(size_t(cpp), ' ');
        // Fixed-width base-91 digits, most significant first; e.g. with cpp = 2, n = 95 becomes
        // chars[1] then chars[4], i.e. "#c".
        for (int d = cpp - 1; d >= 0; --d) s[size_t(d)] = chars[size_t(n) % chars.size()], n /= int(chars.size());
        return s;
    };
    std::string path = dir + "/" + name + ".xpm";
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    std::fprintf(f, "/* XPM */\n/* Drawn by tools/gen_pictures.cpp */\nstatic const char* const %s_xpm[] = {\n",
                 name.c_str());
    // XPM values line: width, height, number of colours, characters per pixel.
    std::fprintf(f, "\"%d %d %zu %d\",\n", img.w, img.h, order.size(), cpp);
    for (size_t n = 0; n < order.size(); ++n) {
        if (order[n] < 0)
            std::fprintf(f, "\"%s c None\",\n", code(int(n)).c_str());
        else
            std::fprintf(f, "\"%s c #%06lX\",\n", code(int(n)).c_str(), order[n]);
    }
    for (int y = 0; y < img.h; ++y) {
        std::string row;
        for (int x = 0; x < img.w; ++x) row += code(index[key[img.At(x, y)]]);
        // Every row but the last ends with a comma.
        std::fprintf(f, "\"%s\"%s\n", row.c_str(), y + 1 < img.h ? "," : "");
    }
    std::fprintf(f, "};\n");
    // fclose also reports write errors that were still buffered.
    return std::fclose(f) == 0;
}

}  // namespace

// Takes one argument, the output folder; it exits 2 on bad usage, 1 if a layout check fails or a
// file cannot be written, and 0 otherwise.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    std::map<std::string, Image> out;

    // Index 0 is the infrared variant and index 1 the ribbon variant; the check loop below passes
    // v == 0 to Place so that each variant's positions match its picture.
    const Image fronts[2] = {DrawFront(true), DrawFront(false)};
    out.emplace("design_front_cs_v10", fronts[0]);
    out.emplace("design_front_cs_v11", fronts[1]);

    // Each kind is cut where its first control sits; every other control of the
    // kind, in both pictures, must look exactly the same under its rectangle.
    std::vector<const Image*> kindBase(KIND_COUNT, nullptr);
    std::vector<Image> bases;
    // Reserving room for every possible crop means push_back never reallocates, which keeps the
    // kindBase pointers into `bases` valid.
    bases.reserve(2 * kSlotCount);
    int failures = 0;
    for (int v = 0; v < 2; ++v) {
        for (int slot = 0; slot < kSlotCount; ++slot) {
            ItemPlace p = Place(slot, v == 0);
            const KindInfo& k = kKinds[p.kind];
            // The same view-to-column shift as the panel's Canvas.
            int px = p.x - kFrontOffsetX;
            // Out-of-range rectangles are reported and skipped, since Crop does not check bounds.
            if (px < 0 || p.y < 0 || px + k.width > kFrontWidth || p.y + k.height > kFrontHeight) {
                std::fprintf(stderr, "slot %d lies outside the picture\n", slot);
                ++failures;
                continue;
            }
            bases.push_back(Crop(fronts[v], px, p.y, k.width, k.height));
            if (!kindBase[p.kind])
                kindBase[p.kind] = &bases.back();
            else if (!SamePixels(*kindBase[p.kind], bases.back())) {
                std::fprintf(stderr, "slot %d does not look like the other %s controls\n", slot, k.stem);
                ++failures;
            }
        }
    }
    // No file is written unless every slot passed.
    if (failures) return 1;

    for (int kind = 0; kind < KIND_COUNT; ++kind) {
        std::string stem = kKinds[kind].stem;
        // Each kind gets a green and a red highlight cut from its first slot.
        out.emplace(stem + "_green", Tint(*kindBase[kind], Hex(0x3cff64), Hex(0x5dff7e)));
        out.emplace(stem + "_red", Tint(*kindBase[kind], Hex(0xff4a3c), Hex(0xff6e5e)));
    }

    Image led(kLedWidth, kLedHeight, kPlate, 1.0);
    // The offset moves the LED's panel position to (0, 0), so DrawLed with the same coordinates as
    // on the panel fills this small plate-coloured picture.
    Canvas ledCv{led, -kLedX, -kLedInY};
    DrawLed(ledCv, kLedX, kLedInY, true);
    out.emplace("led_yellow", led);

    // Icon names differ from the panel and highlight names, so each one is added.
    for (auto& icon : DrawIcons()) out.emplace(icon.first, icon.second);

    // std::map writes the files in name order, and the first failed write stops the run.
    for (auto& pic : out) {
        if (!WriteXpm(dir, pic.first, pic.second)) {
            std::fprintf(stderr, "cannot write %s/%s.xpm\n", dir.c_str(), pic.first.c_str());
            return 1;
        }
    }
    return 0;
}
