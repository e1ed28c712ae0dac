// The bullet and laser strips: one tile per colour, each bullet a bright core
// inside a coloured rim so that its hit area reads at a glance. Sprites that
// fly along their angle point up: the game turns them by angle + pi/2.
#include <cmath>
#include <functional>

#include "assets/generate.h"
#include "assets/manifest.h"
#include "assets/paint.h"

namespace assets {
namespace {

using Shape = std::function<void(cairo_t*)>;

// Adds `shape` scaled by s about the origin to the current path.
void scaledPath(cairo_t* cr, const Shape& shape, double sx, double sy) {
    cairo_save(cr);
    cairo_scale(cr, sx, sy);
    shape(cr);
    cairo_restore(cr);
}

// The common look: coloured rim with a dark edge, a lighter band, white core.
void layered(cairo_t* cr, const Shape& shape, Rgb c, double mid, double core) {
    scaledPath(cr, shape, 1, 1);
    setSource(cr, c);
    cairo_fill_preserve(cr);
    setSource(cr, darken(c, 0.55), 0.9);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    scaledPath(cr, shape, mid, mid);
    setSource(cr, lighten(c, 0.5));
    cairo_fill(cr);
    scaledPath(cr, shape, core, core);
    setSource(cr, {1, 1, 1});
    cairo_fill(cr);
}

// A ball whose core fills most of it: the core shades from white at the
// centre to a pale tint of the colour at its edge, so that even a big ball
// shows its colour while its hit area stays plain.
void ball(cairo_t* cr, double r, double core, Rgb c) {
    setSource(cr, c);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_fill_preserve(cr);
    setSource(cr, darken(c, 0.55), 0.9);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, core);
    Rgb tint = lighten(c, 0.45);
    cairo_pattern_add_color_stop_rgb(p, 0.0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 0.55, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 1.0, tint.r, tint.g, tint.b);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, core, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

Shape circle(double r) {
    return [r](cairo_t* cr) { cairo_arc(cr, 0, 0, r, 0, 2 * M_PI); };
}

Shape ellipse(double rx, double ry) {
    return [rx, ry](cairo_t* cr) {
        cairo_save(cr);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
    };
}

Shape polygon(std::vector<std::pair<double, double>> pts) {
    return [pts](cairo_t* cr) {
        cairo_move_to(cr, pts[0].first, pts[0].second);
        for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].first, pts[i].second);
        cairo_close_path(cr);
    };
}

Shape star(int points, double outer, double inner, double turn = -M_PI / 2) {
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2 == 0) ? outer : inner;
        double a = turn + i * M_PI / points;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return polygon(pts);
}

// Round head centred on the origin with a tail trailing downward.
Shape drop(double r, double tail) {
    return [r, tail](cairo_t* cr) {
        cairo_move_to(cr, 0, tail);
        cairo_curve_to(cr, r * 0.35, tail * 0.6, r, r * 0.9, r, 0);
        cairo_arc_negative(cr, 0, 0, r, 0, M_PI);
        cairo_curve_to(cr, -r, r * 0.9, -r * 0.35, tail * 0.6, 0, tail);
        cairo_close_path(cr);
    };
}

Shape capsule(double halfW, double halfH) {
    return [halfW, halfH](cairo_t* cr) {
        double r = halfW;
        cairo_arc(cr, 0, -halfH + r, r, M_PI, 2 * M_PI);
        cairo_arc(cr, 0, halfH - r, r, 0, M_PI);
        cairo_close_path(cr);
    };
}

void drawBullet(cairo_t* cr, int row, int w, int h, int col) {
    Rgb c = paletteColour(col);
    cairo_translate(cr, w / 2.0, h / 2.0);
    switch (row) {
        case 0:  // small round
            glow(cr, 0, 0, 7.8, c, 0.6);
            layered(cr, circle(6.3), c, 0.8, 0.58);
            break;
        case 1:  // barrier: an arrowhead
            glow(cr, 0, 0, 13.5, c, 0.45);
            layered(cr, polygon({{0, -13.5}, {10, 8}, {0, 3.5}, {-10, 8}}), c, 0.72, 0.42);
            glow(cr, 0, 0, 4.5, {1, 1, 1}, 1.0);
            break;
        case 2:  // small spark
            glow(cr, 0, 0, 18, c, 0.5);
            layered(cr, star(4, 16, 4, -M_PI / 2), c, 0.7, 0.4);
            layered(cr, star(4, 9, 3, -M_PI / 4), c, 0.7, 0.45);
            glow(cr, 0, 0, 6, {1, 1, 1}, 1.0);
            break;
        case 3:  // kome: a rice grain
            glow(cr, 0, 0, 15, c, 0.4);
            layered(cr, ellipse(7.2, 13.8), c, 0.74, 0.45);
            break;
        case 4:  // umaibo: a glowing rod
            glow(cr, 0, 0, 31, c, 0.35);
            layered(cr, capsule(5.5, 27), c, 0.7, 0.4);
            break;
        case 5:  // big spark
            glow(cr, 0, 0, 37, c, 0.55);
            layered(cr, star(8, 34, 9), c, 0.65, 0.35);
            glow(cr, 0, 0, 12, {1, 1, 1}, 1.0);
            break;
        case 6:  // kodama: a soft orb
            glow(cr, 0, 0, 15.5, c, 0.7);
            ball(cr, 13, 11, c);
            break;
        case 7: {  // yosei: a fairy with two pairs of wings
            glow(cr, 0, 0, 26, c, 0.35);
            for (int side = -1; side <= 1; side += 2) {
                cairo_save(cr);
                cairo_scale(cr, side, 1);
                cairo_save(cr);
                cairo_translate(cr, 12, -7);
                cairo_rotate(cr, -0.5);
                cairo_scale(cr, 12, 6.5);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(cr);
                cairo_save(cr);
                cairo_translate(cr, 10, 8);
                cairo_rotate(cr, 0.5);
                cairo_scale(cr, 9, 5);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(cr);
                setSource(cr, lighten(c, 0.3), 0.55);
                cairo_fill_preserve(cr);
                setSource(cr, c, 0.9);
                cairo_set_line_width(cr, 1.2);
                cairo_stroke(cr);
                cairo_restore(cr);
            }
            layered(cr, circle(8.5), c, 0.8, 0.62);
            break;
        }
        case 8:  // ring: a hollow halo around a white rim
            glow(cr, 0, 0, 17.5, c, 0.45);
            cairo_set_line_width(cr, 5);
            setSource(cr, c);
            cairo_arc(cr, 0, 0, 13, 0, 2 * M_PI);
            cairo_stroke(cr);
            setSource(cr, lighten(c, 0.6), 0.45);
            cairo_arc(cr, 0, 0, 9.5, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_set_line_width(cr, 2.2);
            setSource(cr, {1, 1, 1});
            cairo_arc(cr, 0, 0, 9.5, 0, 2 * M_PI);
            cairo_stroke(cr);
            break;
        case 9:  // ame: a big drop, head first
            glow(cr, 0, -2, 15, c, 0.5);
            layered(cr, drop(12.5, 26), c, 0.82, 0.7);
            break;
        case 10:  // tama: a big ball
            glow(cr, 0, 0, 31, c, 0.55);
            ball(cr, 26.5, 21.5, c);
            break;
        case 11:  // odama: a huge ball
            glow(cr, 0, 0, 54, c, 0.55);
            ball(cr, 46, 32, c);
            break;
        case 12:  // a long needle of light
            glow(cr, 0, 0, 6, c, 0.4);
            layered(cr, capsule(4.3, 118), c, 0.65, 0.35);
            break;
        case 13: {  // ofuda: a paper talisman with a coloured seal
            glow(cr, 0, 0, 15.5, c, 0.4);
            cairo_rectangle(cr, -10.5, -14, 21, 28);
            setSource(cr, c);
            cairo_fill(cr);
            cairo_rectangle(cr, -7.5, -11, 15, 22);
            setSource(cr, {1, 1, 0.96});
            cairo_fill(cr);
            setSource(cr, darken(c, 0.15));
            cairo_set_line_width(cr, 1.6);
            cairo_move_to(cr, 0, -9);
            cairo_line_to(cr, 0, 9);
            cairo_move_to(cr, -4.5, -5);
            cairo_line_to(cr, 4.5, -5);
            cairo_stroke(cr);
            cairo_arc(cr, 0, 3, 3.2, 0, 2 * M_PI);
            cairo_stroke(cr);
            break;
        }
        case 14:  // star
            glow(cr, 0, 0, 17, c, 0.45);
            layered(cr, star(5, 15.5, 6.5), c, 0.68, 0.42);
            break;
        case 15:  // rain: a small drop, head first
            glow(cr, 0, -3, 9.5, c, 0.5);
            layered(cr, drop(6.5, 15.5), c, 0.78, 0.58);
            break;
        case 16: {  // rainbow: an orb ringed with neighbouring hues
            glow(cr, 0, 0, 10, c, 0.5);
            for (int k = 0; k < 6; ++k) {
                Rgb band = paletteColour((col + k) % 8);
                cairo_move_to(cr, 0, 0);
                cairo_arc(cr, 0, 0, 9, k * M_PI / 3, (k + 1) * M_PI / 3);
                cairo_close_path(cr);
                setSource(cr, mix(band, c, 0.45));
                cairo_fill(cr);
            }
            layered(cr, circle(6.8), c, 0.85, 0.7);
            break;
        }
        case 17:  // bkumaibo: a slim dagger, point first
            glow(cr, 0, 0, 13, c, 0.4);
            layered(cr, polygon({{0, -18}, {5.5, -2}, {2.5, 13.5}, {-2.5, 13.5}, {-5.5, -2}}), c, 0.7, 0.42);
            cairo_set_line_width(cr, 2);
            setSource(cr, c);
            cairo_arc(cr, 0, 15.5, 2.0, 0, 2 * M_PI);
            cairo_stroke(cr);
            break;
        case 18:  // tubu: a small grain
            glow(cr, 0, 0, 7.5, c, 0.5);
            layered(cr, ellipse(4.4, 7.6), c, 0.72, 0.48);
            break;
    }
}

// A beam across its width: white core, coloured band, fading edge; the far
// end (the picture's bottom) fades out so that a beam never ends on a cut.
void drawBeam(cairo_t* cr, int w, int h, Rgb c, bool fine) {
    cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, w, 0);
    struct Stop {
        double at, white, alpha;
    };
    const Stop stops[] = {{0.0, 0.0, 0.0}, {0.1, 0.0, 0.25}, {0.25, 0.1, 0.8}, {0.37, 0.6, 1.0}, {0.5, 1.0, 1.0}};
    const Stop fineStops[] = {{0.0, 0.0, 0.0}, {0.12, 0.0, 0.35}, {0.32, 0.0, 0.75}, {0.44, 0.7, 1.0}, {0.5, 1.0, 1.0}};
    const Stop* s = fine ? fineStops : stops;
    for (int i = 0; i < 5; ++i) {
        Rgb k = lighten(c, s[i].white);
        cairo_pattern_add_color_stop_rgba(across, s[i].at, k.r, k.g, k.b, s[i].alpha);
        cairo_pattern_add_color_stop_rgba(across, 1.0 - s[i].at, k.r, k.g, k.b, s[i].alpha);
    }
    cairo_pattern_t* along = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(along, 0.0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(along, 1.0 - 40.0 / h, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(along, 1.0, 0, 0, 0, 0);
    cairo_set_source(cr, across);
    cairo_mask(cr, along);
    cairo_pattern_destroy(across);
    cairo_pattern_destroy(along);
}

void drawRoot(cairo_t* cr, int kind, int w, Rgb c) {
    double m = w / 2.0;
    cairo_translate(cr, m, m);
    if (kind == 1) {  // a tiny spark
        glow(cr, 0, 0, m - 0.2, c, 0.9);
        glow(cr, 0, 0, 2.6, {1, 1, 1}, 1.0);
        return;
    }
    glow(cr, 0, 0, m - 1, c, 0.6);
    if (kind == 0) {  // a flare with four rays
        setSource(cr, lighten(c, 0.5), 0.85);
        for (int k = 0; k < 4; ++k) {
            cairo_save(cr);
            cairo_rotate(cr, k * M_PI / 2);
            cairo_move_to(cr, 0, -(m - 3));
            cairo_line_to(cr, 3, 0);
            cairo_line_to(cr, -3, 0);
            cairo_close_path(cr);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        glow(cr, 0, 0, 14, {1, 1, 1}, 1.0);
    } else {  // a ring of light
        cairo_set_line_width(cr, 4);
        setSource(cr, lighten(c, 0.4));
        cairo_arc(cr, 0, 0, 17, 0, 2 * M_PI);
        cairo_stroke(cr);
        glow(cr, 0, 0, 11, {1, 1, 1}, 1.0);
    }
}

}  // namespace

void generateBullets(const std::filesystem::path& root) {
    for (int row = 0; row < 25; ++row) {
        const Strip& s = kStrips[row];
        Canvas canvas(s.tiles * s.tileWidth, s.tileHeight, false);
        cairo_t* cr = canvas.cr();
        for (int col = 0; col < s.tiles; ++col) {
            cairo_save(cr);
            cairo_translate(cr, col * s.tileWidth, 0);
            // Each tile stays inside its own cell so bilinear sampling at a
            // tile's edge never picks up its neighbour.
            cairo_rectangle(cr, 0, 0, s.tileWidth, s.tileHeight);
            cairo_clip(cr);
            Rgb c = paletteColour(col);
            if (row < 19) {
                drawBullet(cr, row, s.tileWidth, s.tileHeight, col);
            } else if (row == 19 || row == 20) {  // wide beams, two colours
                drawBeam(cr, s.tileWidth, s.tileHeight, c, row == 20);
            } else if (row == 21) {
                drawBullet(cr, 12, s.tileWidth, s.tileHeight, col);
            } else {
                drawRoot(cr, row - 22, s.tileWidth, c);
            }
            cairo_restore(cr);
        }
        canvas.save(root, s.path);
    }
}

}  // namespace assets
