/*
 * Implements the colour, glow, noise and canvas helpers declared in paint.h. Colours are blended
 * by plain linear interpolation, and glow paints a radial gradient disc. Random is an xorshift32
 * generator, so a fixed seed always yields the same sequence. Canvas owns a cairo image surface
 * and the context drawing into it, and frees them in reverse order. Canvas::save maps a
 * game-relative path onto the output root through outputPath and writes a PNG there.
 */
#include "assets/paint.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace assets {

Rgb paletteColour(int column) {
    static const Rgb colours[9] = {
        {1.00, 0.18, 0.18},  // red
        {1.00, 0.55, 0.08},  // orange
        {1.00, 0.92, 0.15},  // yellow
        {0.20, 0.95, 0.25},  // green
        {0.10, 0.88, 1.00},  // cyan
        {0.22, 0.38, 1.00},  // blue
        {0.68, 0.28, 1.00},  // violet
        {1.00, 0.30, 0.78},  // pink
        {0.86, 0.86, 0.86},  // white
    };
    // Any column outside 0..8, negatives included, gets the near-white entry; column 12, for
    // example, returns index 8.
    if (column < 0 || column > 8) column = 8;
    return colours[column];
}

Rgb mix(Rgb a, Rgb b, double t) {
    // t is not clamped: 0 gives a, 1 gives b, and values outside [0, 1] extrapolate. darken(c,
    // 0.6) keeps 40% of each channel.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb lighten(Rgb c, double t) { return mix(c, {1, 1, 1}, t); }
Rgb darken(Rgb c, double t) { return mix(c, {0, 0, 0}, t); }

void setSource(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void glow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0.0, c.r, c.g, c.b, alpha);
    // A middle stop at 0.4 of the radius with 45% alpha makes the light fall off quickly near the
    // centre and fade slowly to the rim.
    cairo_pattern_add_color_stop_rgba(p, 0.4, c.r, c.g, c.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1.0, c.r, c.g, c.b, 0.0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

unsigned Random::next() {
    // xorshift32: small, fast and the same on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// Keeps the top 24 bits and scales by 2^-24, so the largest result is (2^24 - 1) / 2^24, just
// below 1.
double Random::uniform() { return (next() >> 8) * (1.0 / 16777216.0); }

Canvas::Canvas(int width, int height, bool opaque)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
    // Opaque canvases start black, so the scene code can paint over a known background.
    if (opaque) {
        cairo_set_source_rgb(cr_, 0, 0, 0);
        cairo_paint(cr_);
    }
}

// Frees the context before the surface it draws on, the reverse of creation.
Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

std::filesystem::path outputPath(const std::filesystem::path& root, std::string_view path) {
    // Only one leading "./" is removed, so "./dat/a.png" and "dat/a.png" both map to
    // root/dat/a.png.
    if (path.substr(0, 2) == "./") path.remove_prefix(2);
    return root / std::filesystem::path(std::string(path));
}

void Canvas::save(const std::filesystem::path& root, std::string_view path) {
    std::filesystem::path out = outputPath(root, path);
    std::filesystem::create_directories(out.parent_path());
    // Flushing makes sure all pending drawing has reached the surface's pixels before they are
    // encoded.
    cairo_surface_flush(surface_);
    if (cairo_surface_write_to_png(surface_, out.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + out.string());
}

}  // namespace assets
