// Small drawing helpers over cairo shared by every picture of the generator.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string_view>

namespace assets {

struct Rgb {
    double r, g, b;
};

// The bullet colours by column: eight hues spread around the wheel, and a
// ninth, near-white, for the one strip that has nine columns.
Rgb paletteColour(int column);
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighten(Rgb c, double t);  // towards white
Rgb darken(Rgb c, double t);   // towards black

void setSource(cairo_t* cr, Rgb c, double alpha = 1.0);

// A round soft light: full alpha at the centre fading to nothing at radius r.
void glow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha);

// Deterministic noise for textures and sounds (the same value every build).
class Random {
public:
    explicit Random(unsigned seed) : state_(seed * 2654435761u + 1u) {}
    unsigned next();
    double uniform();                      // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    unsigned state_;
};

// An image being drawn; opaque canvases are written as RGB PNGs without alpha.
class Canvas {
public:
    Canvas(int width, int height, bool opaque);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Writes root/path ("./dat/..." or "dat/..."), creating folders; throws on failure.
    void save(const std::filesystem::path& root, std::string_view path);

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

std::filesystem::path outputPath(const std::filesystem::path& root, std::string_view path);

}  // namespace assets
