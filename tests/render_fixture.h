// The Panel fixture with the renderer and the module's generated bitmaps.
#pragma once

#include <cmath>
#include <numbers>

#include "panelhost/render.h"
#include "tests/panel_fixture.h"

class Drawn : public Panel {
protected:
    ph::BitmapStore bitmaps{KORVAN_BITMAP_DIR, {}};

    ph::Picture draw(ph::Instance& instance) { return ph::render_gauge(instance, bitmaps, {}); }

public:

    // The pixel at (x, y), or black outside the picture.
    static const uint8_t* pixel(const ph::Picture& p, double x, double y) {
        static const uint8_t outside[3] = {0, 0, 0};
        const int ix = static_cast<int>(std::lround(x)), iy = static_cast<int>(std::lround(y));
        if (ix < 0 || iy < 0 || ix >= p.width || iy >= p.height) return outside;
        return p.at(ix, iy);
    }
    static double brightness(const uint8_t* p) { return (p[0] + p[1] + p[2]) / 3.0; }
    static int difference(const uint8_t* a, const uint8_t* b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    }

    // The point at a distance along a host angle (degrees clockwise from up).
    static void along(double x, double y, double angle, double distance, double* px, double* py) {
        const double a = angle * std::numbers::pi / 180;
        *px = x + distance * std::sin(a);
        *py = y - distance * std::cos(a);
    }
};
