// The large opaque pictures: the menu backgrounds, the battle background, the
// scrolling spell backdrop and the side panel's board. All stay dark where
// the game writes text or flies bullets over them.
#include <cmath>

#include "assets/generate.h"
#include "assets/paint.h"

namespace assets {
namespace {

// Each stop is an offset and a colour; the pattern runs in canvas y, so offset 0 falls at y0 and 1
// at y1, whatever the rectangle's x range.
void verticalGradient(cairo_t* cr, double y0, double y1, std::initializer_list<std::pair<double, Rgb>> stops,
                      double x0, double x1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    for (auto& [at, c] : stops) cairo_pattern_add_color_stop_rgb(p, at, c.r, c.g, c.b);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void stars(cairo_t* cr, Random& rnd, int count, double w, double h, double maxAlpha) {
    for (int i = 0; i < count; ++i) {
        double x = rnd.range(0, w), y = rnd.range(0, h);
        // Stars fade toward the bottom of their band: at y = h the factor is 1 - 1/1.15, about
        // 0.13.
        double a = rnd.range(0.2, 1.0) * maxAlpha * (1 - y / (h * 1.15));
        // About one star in ten is drawn larger. Each star takes four draws from rnd, so changing
        // the count changes everything drawn later from the same generator.
        double r = rnd.uniform() < 0.1 ? 1.6 : 0.9;
        setSource(cr, {0.9, 0.92, 1.0}, a);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// Rows of short wave strokes on the sea, brighter under a light source.
void waves(cairo_t* cr, Random& rnd, double horizon, double w, double h, double lightX, Rgb light) {
    // Rows spread apart with depth: the step is 3 px plus 5% of the distance below the horizon, so
    // 100 px down the next row is 8 px away.
    for (double y = horizon + 4; y < h; y += 3 + (y - horizon) * 0.05) {
        double depth = (y - horizon) / (h - horizon);
        // From 12 strokes per row at the horizon to 32 at the bottom edge.
        int n = static_cast<int>(12 + 20 * depth);
        for (int i = 0; i < n; ++i) {
            double x = rnd.range(-20, w);
            double len = rnd.range(10, 40) * (0.5 + depth);
            // A Gaussian falloff in horizontal distance from the light, whose width grows from 60
            // px at the horizon to 260 at the bottom; at the horizon, 60 px off gives exp(-1),
            // about 0.37.
            double near = std::exp(-std::pow((x - lightX) / (60 + 200 * depth), 2));
            // Alpha runs from 0.08 far from the light to 0.58 right under it.
            double a = 0.08 + 0.5 * near;
            setSource(cr, mix({0.2, 0.35, 0.55}, light, near), a);
            cairo_set_line_width(cr, 0.8 + 1.5 * depth);
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + len * 0.3, y - 1.5, x + len * 0.7, y - 1.5, x + len, y);
            cairo_stroke(cr);
        }
    }
}

void moon(cairo_t* cr, double x, double y, double r) {
    // The halo goes first so the disc covers its bright centre.
    glow(cr, x, y, r * 3.2, {0.7, 0.8, 1.0}, 0.25);
    setSource(cr, {0.98, 0.96, 0.85});
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    setSource(cr, {0.85, 0.82, 0.7}, 0.5);
    // Both craters are in one path and filled once, at half alpha.
    cairo_arc(cr, x - r * 0.3, y - r * 0.2, r * 0.22, 0, 2 * M_PI);
    cairo_arc(cr, x + r * 0.35, y + r * 0.3, r * 0.15, 0, 2 * M_PI);
    cairo_fill(cr);
}

// A ship's silhouette with lit windows, sitting on the horizon.
void ship(cairo_t* cr, double x, double y, double s) {
    // Drawn in local units around (x, y), the waterline, and scaled by s; save/restore keep the
    // transform from reaching later drawing.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    setSource(cr, {0.02, 0.02, 0.05});
    cairo_move_to(cr, -60, -8);
    cairo_line_to(cr, 60, -12);
    cairo_line_to(cr, 45, 6);
    cairo_line_to(cr, -48, 6);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 2.5);
    for (double mx : {-25.0, 10.0, 38.0}) {
        cairo_move_to(cr, mx, -8);
        // Masts shorten away from the centre: the top is at -80 + 0.3 * |mx|, so the mast at 38
        // reaches -68.6.
        cairo_line_to(cr, mx, -80 + std::abs(mx) * 0.3);
    }
    cairo_stroke(cr);
    for (double mx : {-25.0, 10.0, 38.0}) {
        // Each sail starts 4 px below its mast's top, and all three are filled in one call.
        double top = -76 + std::abs(mx) * 0.3;
        cairo_move_to(cr, mx - 16, top + 6);
        cairo_curve_to(cr, mx - 10, top + 20, mx - 10, top + 40, mx - 14, top + 55);
        cairo_line_to(cr, mx + 14, top + 55);
        cairo_curve_to(cr, mx + 18, top + 40, mx + 18, top + 20, mx + 16, top + 6);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    // Five window lights along the hull at x -40 to 32, then a larger lantern at the bow end.
    for (int i = 0; i < 5; ++i) glow(cr, -40 + i * 18, -2, 4, {1.0, 0.75, 0.35}, 0.9);
    glow(cr, 58, -16, 7, {1.0, 0.8, 0.4}, 1.0);
    cairo_restore(cr);
}

// Draws the land mass, then the tower, the beam and the lamp, in that order, so the beam and lamp
// lie over the dark shapes.
void lighthouse(cairo_t* cr, double x, double base, double h) {
    setSource(cr, {0.02, 0.03, 0.06});
    cairo_move_to(cr, x - 140, base + 60);
    cairo_curve_to(cr, x - 90, base - 10, x - 30, base + 5, x, base - 5);
    cairo_curve_to(cr, x + 40, base, x + 90, base - 20, x + 200, base + 10);
    // The land runs 300 px below base, well past the bottom edge, so no gap shows under it.
    cairo_line_to(cr, x + 200, base + 300);
    cairo_line_to(cr, x - 140, base + 300);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_move_to(cr, x - 14, base);
    // The tower tapers from 28 px wide at its base to 18 px at the top.
    cairo_line_to(cr, x - 9, base - h);
    cairo_line_to(cr, x + 9, base - h);
    cairo_line_to(cr, x + 14, base);
    cairo_close_path(cr);
    cairo_fill(cr);
    // the beam, sweeping out over the sea
    cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x - 420, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1.0, 0.85, 0.5, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, 1.0, 0.85, 0.5, 0.0);
    cairo_set_source(cr, p);
    cairo_move_to(cr, x, base - h - 8);
    cairo_line_to(cr, x - 420, base - h - 60);
    cairo_line_to(cr, x - 420, base - h + 30);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The glow and the lamp are centred on the beam's narrow end at base - h - 8.
    glow(cr, x, base - h - 8, 40, {1.0, 0.85, 0.5}, 0.9);
    setSource(cr, {1.0, 0.95, 0.8});
    cairo_arc(cr, x, base - h - 8, 6, 0, 2 * M_PI);
    cairo_fill(cr);
}

// Title, main menu and help: a night sea under the moon, the crew's ship and
// a lighthouse on the cape. The left half stays quiet for the menu text.
void nightSea(const std::filesystem::path& root) {
    const int w = 960, h = 720, horizon = 480;
    Canvas canvas(w, h, true);
    cairo_t* cr = canvas.cr();
    // The sky's last stop lightens toward the horizon at 480; the sea gradient below darkens
    // toward the bottom.
    verticalGradient(cr, 0, horizon, {{0.0, {0.01, 0.02, 0.08}}, {0.7, {0.06, 0.07, 0.22}}, {1.0, {0.2, 0.14, 0.32}}}, 0,
                     w);
    verticalGradient(cr, horizon, h, {{0.0, {0.05, 0.08, 0.2}}, {1.0, {0.0, 0.01, 0.05}}}, 0, w);
    // Fixed seeds make each picture the same on every run. The waves draw from the same generator
    // after the 260 stars, so changing the star count moves every wave.
    Random rnd(11);
    stars(cr, rnd, 260, w, horizon, 0.9);
    moon(cr, 840, 110, 52);
    // the moon's path on the water
    waves(cr, rnd, horizon, w, h, 760, {0.95, 0.92, 0.75});
    ship(cr, 665, horizon + 2, 0.85);  // clear of the title text on the left
    // Base 520 and height 150 put the lamp at 520 - 150 - 8 = 362, above the horizon.
    lighthouse(cr, 880, horizon + 40, 150);
    canvas.save(root, "./dat/img/back/menu/erogaki.png");
}

// Only the trunk is stroked, with a round cap. The seven fronds are filled one by one around the
// crown at (tx, ty).
void palm(cairo_t* cr, double x, double base, double h, double lean) {
    setSource(cr, {0.02, 0.01, 0.03});
    cairo_set_line_width(cr, 11);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    double tx = x + lean, ty = base - h;
    cairo_move_to(cr, x, base);
    cairo_curve_to(cr, x + lean * 0.2, base - h * 0.5, x + lean * 0.7, base - h * 0.8, tx, ty);
    cairo_stroke(cr);
    for (int i = 0; i < 7; ++i) {
        // Frond angles run from -π + 0.1 to 0.1 in steps of π/6, from pointing left through
        // straight up to just below horizontal on the right.
        double a = -M_PI + i * M_PI / 6 + 0.1;
        double len = 110;
        // Vertical reach is squashed to 0.6 and dropped by 35 px so the fronds droop; i = 3 ends
        // about 31 px above the crown.
        double ex = tx + len * std::cos(a), ey = ty + len * std::sin(a) * 0.6 + 35;
        cairo_move_to(cr, tx, ty);
        cairo_curve_to(cr, tx + len * 0.5 * std::cos(a), ty - 30, ex - 10 * std::cos(a), ey - 20, ex, ey);
        // The frond returns along a lower curve to 4 px below the crown, and the fill closes the
        // path, which gives the frond its thickness.
        cairo_curve_to(cr, ex - 20 * std::cos(a), ey - 30, tx + len * 0.4 * std::cos(a), ty - 14, tx, ty + 4);
        cairo_fill(cr);
    }
}

// Shot and difficulty choice: a dusk sea with palms, dark at the top where
// the difficulty names stand.
void duskBay(const std::filesystem::path& root) {
    const int w = 960, h = 720, horizon = 500;
    Canvas canvas(w, h, true);
    cairo_t* cr = canvas.cr();
    verticalGradient(cr, 0, horizon,
                     {{0.0, {0.03, 0.02, 0.1}}, {0.45, {0.16, 0.06, 0.22}}, {0.8, {0.45, 0.16, 0.2}}, {1.0, {0.7, 0.35, 0.18}}},
                     0, w);
    verticalGradient(cr, horizon, h, {{0.0, {0.22, 0.1, 0.16}}, {1.0, {0.02, 0.02, 0.06}}}, 0, w);
    Random rnd(23);
    // Stars cover only the upper half of the sky, to y 250, where it is darkest.
    stars(cr, rnd, 120, w, horizon * 0.5, 0.8);
    glow(cr, 700, horizon, 190, {1.0, 0.55, 0.25}, 0.45);
    setSource(cr, {1.0, 0.7, 0.35});
    // From π to 2π is the upper half of the circle in cairo's downward y, so the sun sits on the
    // horizon.
    cairo_arc(cr, 700, horizon, 44, M_PI, 2 * M_PI);
    cairo_fill(cr);
    waves(cr, rnd, horizon, w, h, 700, {1.0, 0.65, 0.35});
    // Both palms stand on the bottom edge and lean inward, framing the bay from the sides.
    palm(cr, 40, h, 420, 60);
    palm(cr, 920, h, 360, -70);
    // an island on the horizon
    setSource(cr, {0.05, 0.02, 0.06});
    cairo_move_to(cr, 200, horizon);
    cairo_curve_to(cr, 250, horizon - 40, 330, horizon - 30, 400, horizon);
    // Closing the path runs back along the horizon line, which gives the island its flat base.
    cairo_close_path(cr);
    cairo_fill(cr);
    canvas.save(root, "./dat/img/back/menu/karibu.png");
}

// The battle background: deep water, dim enough for every bullet to read,
// with light falling from the surface and a few rising bubbles.
void deepWater(const std::filesystem::path& root) {
    const int w = 700, h = 720;
    Canvas canvas(w, h, true);
    cairo_t* cr = canvas.cr();
    verticalGradient(cr, 0, h, {{0.0, {0.03, 0.08, 0.16}}, {0.5, {0.015, 0.04, 0.09}}, {1.0, {0.005, 0.015, 0.04}}}, 0,
                     w);
    Random rnd(5);
    // Nine shafts, each 24 px wide at the surface and spreading to 2 * spread at 90% of the
    // height, offset by lean; alpha fades from 0.07 to nothing.
    for (int i = 0; i < 9; ++i) {
        double x = rnd.range(40, w - 40), spread = rnd.range(30, 90), lean = rnd.range(-120, 120);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h * 0.9);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.4, 0.7, 0.9, 0.07);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.4, 0.7, 0.9, 0.0);
        cairo_set_source(cr, p);
        cairo_move_to(cr, x - 12, 0);
        cairo_line_to(cr, x + 12, 0);
        cairo_line_to(cr, x + lean + spread, h * 0.9);
        cairo_line_to(cr, x + lean - spread, h * 0.9);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    // caustic ripples near the surface
    for (int i = 0; i < 90; ++i) {
        double x = rnd.range(0, w), y = rnd.range(0, 200);
        // Ripples are faintest at the 200 px limit: alpha falls from 0.06 at the surface to 0 at y
        // 200.
        setSource(cr, {0.35, 0.6, 0.8}, 0.06 * (1 - y / 200));
        cairo_set_line_width(cr, 1.5);
        // The ellipse is built under a scale and stroked after restore, so the 1.5 px line is not
        // stretched along with the shape.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, rnd.range(12, 30), rnd.range(3, 7));
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 60; ++i) {
        // Bubbles are outlined circles of 1.5 to 5 px at low alpha, anywhere in the picture.
        double x = rnd.range(0, w), y = rnd.range(0, h), r = rnd.range(1.5, 5);
        setSource(cr, {0.5, 0.75, 0.9}, 0.12);
        cairo_set_line_width(cr, 1);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_stroke(cr);
    }
    // the sea floor's faint ridge
    setSource(cr, {0.0, 0.0, 0.01}, 0.6);
    cairo_move_to(cr, 0, h);
    // Two sines around 30 px above the bottom, sampled every 20 px; at x = 0 the ridge is at y
    // 690.
    for (int x = 0; x <= w; x += 20) cairo_line_to(cr, x, h - 30 - 18 * std::sin(x * 0.013) - 8 * std::sin(x * 0.041));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    cairo_fill(cr);
    canvas.save(root, "./dat/img/back/normal/heke.png");
}

// The spell backdrop: two tiles that repeat downward without a seam, so every
// pattern here is periodic over the tile's height.
void spellTile(const std::filesystem::path& root, const char* path, int variant) {
    const int w = 672, h = 879;
    Canvas canvas(w, h, true);
    cairo_t* cr = canvas.cr();
    cairo_set_source_rgb(cr, 0.06, 0.01, 0.07);
    cairo_paint(cr);
    // h / 3 = 293, and every spacing below is a fraction of it that divides h, so the top and
    // bottom edges match.
    const double period = h / 3.0;
    // diagonal lattice, both directions, phase-shifted per tile
    cairo_set_line_width(cr, 2);
    for (int dir = -1; dir <= 1; dir += 2) {
        // Lines at 45° every period / 2 = 146.5 px. A line from (k, 0) reaches (k + 879, 879), and
        // 879 is six spacings, which is another line's start, so the lattice continues across the
        // seam. The range -w to w + h covers the whole tile for both slopes.
        for (double k = -w; k < w + h; k += period / 2) {
            double x0 = k;
            setSource(cr, {0.45, 0.1, 0.35}, 0.35);
            cairo_move_to(cr, x0, dir > 0 ? 0 : h);
            cairo_line_to(cr, x0 + h * 1.0, dir > 0 ? h : 0);
            cairo_stroke(cr);
        }
    }
    // hearts on the lattice's crossings, spaced so the pattern repeats
    for (int j = 0; j < 6; ++j) {
        for (int i = -1; i < 6; ++i) {
            // Six rows at period / 4 + j * period / 2, from 73.25 to 805.75; the next row would
            // fall at 879 + 73.25, so the spacing carries on across the seam.
            double y = j * period / 2 + period / 4;
            // Odd rows shift by half a period, and i starts at -1 so partial hearts cover the left
            // edge; j = 1, i = 0 gives x 219.75.
            double x = i * period + (j % 2) * period / 2 + period / 4;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            // The heart is built in unit coordinates about 2.6 wide, so at scale 18 it is about 47
            // px across; it is filled after restore with the path kept.
            cairo_scale(cr, 18, 18);
            cairo_move_to(cr, 0, 0.9);
            cairo_curve_to(cr, -1.3, 0.0, -1.0, -1.0, 0, -0.45);
            cairo_curve_to(cr, 1.0, -1.0, 1.3, 0.0, 0, 0.9);
            cairo_close_path(cr);
            cairo_restore(cr);
            // The alpha of the hearts, 0.28 against 0.2, is the only difference between the two
            // variants.
            setSource(cr, {0.8, 0.2, 0.5}, variant ? 0.28 : 0.2);
            cairo_fill(cr);
        }
    }
    canvas.save(root, path);
}

// The side panel's board: dark blue planks in a brass frame, with a compass
// rose below the place where the counters are written.
void board(const std::filesystem::path& root) {
    const int w = 288, h = 720;
    Canvas canvas(w, h, true);
    cairo_t* cr = canvas.cr();
    verticalGradient(cr, 0, h, {{0.0, {0.05, 0.07, 0.16}}, {1.0, {0.02, 0.03, 0.08}}}, 0, w);
    Random rnd(31);
    // plank seams and grain
    for (int y = 0; y < h; y += 48) {
        setSource(cr, {0.0, 0.0, 0.0}, 0.45);
        cairo_rectangle(cr, 0, y, w, 1.5);
        cairo_fill(cr);
        for (int g = 0; g < 6; ++g) {
            double gy = y + rnd.range(6, 44);
            setSource(cr, {0.15, 0.2, 0.35}, 0.25);
            cairo_set_line_width(cr, 0.8);
            cairo_move_to(cr, 0, gy);
            cairo_curve_to(cr, 90, gy + rnd.range(-3, 3), 190, gy + rnd.range(-3, 3), w, gy);
            cairo_stroke(cr);
        }
    }
    Rgb brass{0.82, 0.66, 0.32};
    setSource(cr, brass);
    cairo_set_line_width(cr, 4);
    // Two brass frames: a 4 px line inset 8 px and a 1.2 px line inset 15 px.
    cairo_rectangle(cr, 8, 8, w - 16, h - 16);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.2);
    cairo_rectangle(cr, 15, 15, w - 30, h - 30);
    cairo_stroke(cr);
    // plate behind the counters
    setSource(cr, {0.0, 0.0, 0.0}, 0.35);
    // The plate spans x 30 to 258 and y 130 to 400, darkened at 35% so the counters read over the
    // grain.
    cairo_rectangle(cr, 30, 130, w - 60, 270);
    cairo_fill(cr);
    setSource(cr, brass, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_rectangle(cr, 30, 130, w - 60, 270);
    cairo_stroke(cr);
    // crest at the top: the crew's lantern on its hook, between two waves
    glow(cr, 144, 74, 52, {1.0, 0.8, 0.4}, 0.35);
    setSource(cr, brass);
    cairo_set_line_width(cr, 2.5);
    // From π to 2π is the upper half-circle, the hook, above the lantern's cap.
    cairo_arc(cr, 144, 36, 7, M_PI, 2 * M_PI);  // hook
    cairo_stroke(cr);
    cairo_move_to(cr, 130, 48);
    cairo_line_to(cr, 158, 48);
    cairo_line_to(cr, 152, 42);
    cairo_line_to(cr, 136, 42);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, 131, 96, 26, 6);
    cairo_fill(cr);
    // The frame is only stroked; the glow and the flame are drawn inside it afterwards.
    cairo_rectangle(cr, 133, 48, 22, 48);
    cairo_stroke(cr);
    glow(cr, 144, 72, 20, {1.0, 0.9, 0.6}, 1.0);
    setSource(cr, {1.0, 0.95, 0.75}, 0.9);
    cairo_move_to(cr, 144, 62);
    cairo_curve_to(cr, 150, 70, 149, 80, 144, 82);
    cairo_curve_to(cr, 139, 80, 138, 70, 144, 62);
    cairo_fill(cr);
    setSource(cr, brass, 0.8);
    cairo_set_line_width(cr, 2);
    // Three small wave arcs per side, starting 28 px from the centre and 22 px apart (x 172, 194,
    // 216 on the right); all are stroked in one call below.
    for (int side = -1; side <= 1; side += 2) {
        double x0 = 144 + side * 28;
        for (int k = 0; k < 3; ++k) {
            double x = x0 + side * k * 22;
            cairo_move_to(cr, x, 80);
            cairo_curve_to(cr, x + side * 5, 70, x + side * 13, 70, x + side * 18, 80);
        }
    }
    cairo_stroke(cr);
    // compass rose
    double cx = 144, cy = 560;
    setSource(cr, brass, 0.85);
    cairo_set_line_width(cr, 2);
    cairo_arc(cr, cx, cy, 96, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, 84, 0, 2 * M_PI);
    cairo_stroke(cr);
    // 32 ticks, one every 11.25°, out to the inner ring at 84; every fourth tick starts at 74
    // instead of 80, so it is longer.
    for (int i = 0; i < 32; ++i) {
        double a = i * M_PI / 16;
        double r0 = i % 4 == 0 ? 74 : 80;
        cairo_move_to(cr, cx + r0 * std::cos(a), cy + r0 * std::sin(a));
        cairo_line_to(cr, cx + 84 * std::cos(a), cy + 84 * std::sin(a));
    }
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        // Starting at -π/2 puts the first point straight up in cairo's downward y; even points,
        // the four main ones, are 78 long and the rest 48.
        double a = i * M_PI / 4 - M_PI / 2;
        double len = i % 2 == 0 ? 78 : 48;
        // Each point is two triangles from the centre to the tip and to a corner 12 px out at
        // ±45°; one half is brass and the other darkened, for a bevel. The top point is fully
        // opaque.
        for (int half = -1; half <= 1; half += 2) {
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + len * std::cos(a), cy + len * std::sin(a));
            cairo_line_to(cr, cx + 12 * std::cos(a + half * M_PI / 4), cy + 12 * std::sin(a + half * M_PI / 4));
            cairo_close_path(cr);
            setSource(cr, half < 0 ? brass : darken(brass, 0.45), i == 0 ? 1.0 : 0.85);
            cairo_fill(cr);
        }
    }
    // A red mark on the top point's tip at y 560 - 78 = 482.
    glow(cr, cx, cy - 78, 8, {1.0, 0.3, 0.3}, 0.9);
    canvas.save(root, "./dat/img/board/20.png");
}

}  // namespace

// Each picture writes its own file, and no generator is shared between them.
void generateScenes(const std::filesystem::path& root) {
    nightSea(root);
    duskBay(root);
    deepWater(root);
    spellTile(root, "./dat/img/back/01spell/00.png", 0);
    spellTile(root, "./dat/img/back/01spell/01.png", 1);
    board(root);
}

}  // namespace assets
