// The small pictures of the fight: the heroine's ship, the boss, options,
// shots, the hit-point marker, the bomb beam, the spell circle, the boss
// indicator, the shikigami and the clear picture.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "assets/generate.h"
#include "assets/paint.h"

namespace assets {
namespace {

// Fields are listed in the order the brace lists in generateSprites fill them, so reordering them
// silently swaps colours. drawChibi reads every field but aura, which only chibiSprite uses for
// the halo behind the figure.
struct ChibiColours {
    Rgb hair, hairShade, coat, coatTrim, hat, eyes, skin, aura;
};

// A small figure in a tricorn hat, drawn in a 100-unit tall box centred on
// x 0 (y 0 at the top of the hat); the caller scales it to the sprite.
void drawChibi(cairo_t* cr, const ChibiColours& k) {
    // back hair, falling to the shoulders
    setSource(cr, k.hairShade);
    // Parts are painted back to front, so the back hair goes first and the coat, head and locks
    // drawn later cover all of it but the strands below the head.
    cairo_move_to(cr, -27, 34);
    cairo_curve_to(cr, -36, 55, -30, 70, -24, 74);
    cairo_line_to(cr, 24, 74);
    cairo_curve_to(cr, 30, 70, 36, 55, 27, 34);
    cairo_close_path(cr);
    cairo_fill(cr);
    // coat: a bell over the body
    setSource(cr, k.coat);
    cairo_move_to(cr, -12, 58);
    cairo_curve_to(cr, -20, 70, -27, 86, -30, 97);
    cairo_line_to(cr, 30, 97);
    cairo_curve_to(cr, 27, 86, 20, 70, 12, 58);
    cairo_close_path(cr);
    // The path is kept after the fill so the trim can be stroked along the same outline; the trim
    // colour and width stay set for the front line and buttons below.
    cairo_fill_preserve(cr);
    setSource(cr, k.coatTrim);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // front opening and buttons
    cairo_move_to(cr, 0, 62);
    cairo_line_to(cr, 0, 96);
    cairo_stroke(cr);
    // Each pass adds one pair of buttons at y 68, 76 and 84, and the fill clears the path before
    // the next pair.
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, -4.5, 68 + i * 8, 1.6, 0, 2 * M_PI);
        cairo_arc(cr, 4.5, 68 + i * 8, 1.6, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // arms
    setSource(cr, darken(k.coat, 0.2));
    // Round caps set here stay in force for every later stroke in this function, including the
    // mouth.
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, -13, 63);
    cairo_line_to(cr, -22, 80);
    cairo_move_to(cr, 13, 63);
    cairo_line_to(cr, 22, 80);
    cairo_stroke(cr);
    // The hands sit at (±22.5, 82), just past the ends of the arm strokes at (±22, 80), so the
    // round cap and the disc overlap.
    setSource(cr, k.skin);
    cairo_arc(cr, -22.5, 82, 3.4, 0, 2 * M_PI);
    cairo_arc(cr, 22.5, 82, 3.4, 0, 2 * M_PI);
    cairo_fill(cr);
    // a lantern in the right hand
    glow(cr, 24, 89, 9, {1.0, 0.8, 0.35}, 0.8);
    setSource(cr, {1.0, 0.85, 0.45});
    cairo_rectangle(cr, 21, 85, 6, 8);
    cairo_fill(cr);
    // head
    cairo_arc(cr, 0, 40, 20, 0, 2 * M_PI);
    // The head circle is filled with fill_preserve and then outlined in a darker skin tone.
    setSource(cr, k.skin);
    cairo_fill_preserve(cr);
    setSource(cr, darken(k.skin, 0.45));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // side locks
    for (int side = -1; side <= 1; side += 2) {
        // Each side adds its own closed sub-path to one path, so both locks are filled and
        // outlined together after the loop.
        cairo_move_to(cr, side * 22, 34);
        cairo_curve_to(cr, side * 26, 46, side * 24, 54, side * 18, 62);
        cairo_curve_to(cr, side * 18, 52, side * 16, 46, side * 14, 38);
        cairo_close_path(cr);
    }
    setSource(cr, k.hair);
    cairo_fill_preserve(cr);
    setSource(cr, k.hairShade);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // crown and pointed bangs
    cairo_move_to(cr, -23, 38);
    // The crown arcs over the head from left to right, then the tips zig-zag back from right to
    // left, alternating low points near y 40 with high points at y 31, and close_path returns to
    // the start.
    cairo_curve_to(cr, -25, 16, 25, 16, 23, 38);
    const double tips[][2] = {{17, 40}, {11, 31}, {6, 39}, {0, 31}, {-6, 39}, {-11, 31}, {-17, 40}};
    for (int i = 0; i < 7; ++i) cairo_line_to(cr, tips[i][0], tips[i][1]);
    cairo_close_path(cr);
    setSource(cr, k.hair);
    cairo_fill_preserve(cr);
    setSource(cr, k.hairShade);
    cairo_stroke(cr);
    // eyes
    for (int side = -1; side <= 1; side += 2) {
        double ex = side * 7.5;
        setSource(cr, {1, 1, 1});
        // The unit circle is drawn under a scaled transform, making an ellipse 4.2 by 5.2 units.
        // Restoring before the fill is fine because cairo keeps the path in device space, so the
        // shape keeps its scale.
        cairo_save(cr);
        cairo_translate(cr, ex, 43);
        cairo_scale(cr, 4.2, 5.2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
        setSource(cr, k.eyes);
        cairo_save(cr);
        cairo_translate(cr, ex, 44);
        cairo_scale(cr, 3.2, 4.3);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
        setSource(cr, {1, 1, 1});
        // The catch-light sits up and to the left of each iris, the same offset on both eyes.
        cairo_arc(cr, ex - 1.2, 42, 1.3, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // mouth and cheeks
    setSource(cr, {0.75, 0.35, 0.35});
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, -2.5, 52);
    cairo_curve_to(cr, -1, 53.5, 1, 53.5, 2.5, 52);
    cairo_stroke(cr);
    // The blush uses alpha 0.45 so the skin shows through the cheeks.
    setSource(cr, {1.0, 0.55, 0.55}, 0.45);
    cairo_arc(cr, -12, 49, 3, 0, 2 * M_PI);
    cairo_arc(cr, 12, 49, 3, 0, 2 * M_PI);
    cairo_fill(cr);
    // tricorn hat with a trim and a small lantern badge
    setSource(cr, k.hat);
    // The first two curves form the upswept brim and peak, and the third runs back under the brim
    // to close the hat.
    cairo_move_to(cr, -34, 27);
    cairo_curve_to(cr, -22, 20, -18, 6, 0, 4);
    cairo_curve_to(cr, 18, 6, 22, 20, 34, 27);
    cairo_curve_to(cr, 20, 22, -20, 22, -34, 27);
    cairo_close_path(cr);
    cairo_fill_preserve(cr);
    setSource(cr, k.coatTrim);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    glow(cr, 0, 14, 5.5, {1.0, 0.85, 0.4}, 0.95);
}

// The halo's radius is half the smaller side of the sprite. The figure is scaled so its 100 units
// fill the height less 2 px: at 40x56, s = 0.54 and the figure is 54 px tall, starting 1 px from
// the top; at 96x112, s = 1.1.
void chibiSprite(const std::filesystem::path& root, const char* path, int w, int h, const ChibiColours& k,
                 double auraAlpha) {
    Canvas canvas(w, h, false);
    cairo_t* cr = canvas.cr();
    glow(cr, w / 2.0, h / 2.0, std::min(w, h) / 2.0, k.aura, auraAlpha);
    double s = (h - 2) / 100.0;
    cairo_translate(cr, w / 2.0, 1);
    cairo_scale(cr, s, s);
    drawChibi(cr, k);
    canvas.save(root, path);
}

// Coordinates are centred, and hw and hh leave a 1 px margin: a 12x36 shot gives hw 5 and hh 17.
// The outer lens runs from the tip at the top to the tail at the bottom, fading from alpha 0.95 to
// transparent.
void shotSprite(const std::filesystem::path& root, const char* path, int w, int h, Rgb c) {
    Canvas canvas(w, h, false);
    cairo_t* cr = canvas.cr();
    cairo_translate(cr, w / 2.0, h / 2.0);
    double hw = w / 2.0 - 1, hh = h / 2.0 - 1;
    // pointed tip at the top, soft tail at the bottom
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -hh, 0, hh);
    cairo_pattern_add_color_stop_rgba(p, 0.0, c.r, c.g, c.b, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.5, c.r, c.g, c.b, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1.0, c.r, c.g, c.b, 0.0);
    cairo_move_to(cr, 0, -hh);
    cairo_curve_to(cr, hw, -hh * 0.4, hw, hh * 0.4, 0, hh);
    cairo_curve_to(cr, -hw, hh * 0.4, -hw, -hh * 0.4, 0, -hh);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // cairo_set_source holds its own reference, so the pattern can be destroyed once the fill is
    // done.
    cairo_pattern_destroy(p);
    p = cairo_pattern_create_linear(0, -hh, 0, hh);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 1, 1, 0.3);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0.0);
    // The white core is 0.4 of the outer width, starts 2 px below the tip and ends at 0.8 of the
    // lower half.
    cairo_move_to(cr, 0, -hh + 2);
    cairo_curve_to(cr, hw * 0.4, -hh * 0.3, hw * 0.4, hh * 0.3, 0, hh * 0.8);
    cairo_curve_to(cr, -hw * 0.4, hh * 0.3, -hw * 0.4, -hh * 0.3, 0, -hh + 2);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    canvas.save(root, path);
}

void hitMarker(const std::filesystem::path& root) {
    // Three concentric discs drawn largest first leave a red ring from radius 6.5 to 4.2, a white
    // ring, and a red dot of radius 1.6.
    Canvas canvas(16, 16, false);
    cairo_t* cr = canvas.cr();
    cairo_translate(cr, 8, 8);
    setSource(cr, {1.0, 0.15, 0.25});
    cairo_arc(cr, 0, 0, 6.5, 0, 2 * M_PI);
    cairo_fill(cr);
    setSource(cr, {1, 1, 1});
    cairo_arc(cr, 0, 0, 4.2, 0, 2 * M_PI);
    cairo_fill(cr);
    setSource(cr, {1.0, 0.15, 0.25});
    cairo_arc(cr, 0, 0, 1.6, 0, 2 * M_PI);
    cairo_fill(cr);
    canvas.save(root, "./dat/img/char/atari.png");
}

// The bomb beam's texture: its top edge sits on the ship and its bottom edge
// far up the field. The beam leaves the ship narrow and opens out, white in
// the middle and gold at its edges, with faint streaks along it.
void bombBeam(const std::filesystem::path& root) {
    const int w = 128, h = 256;
    Canvas canvas(w, h, false);
    // Pixels are written straight into the surface memory. Cairo needs the flush before that
    // access and the mark_dirty at the end, or later drawing and saving may ignore the new pixels.
    cairo_surface_flush(canvas.surface());
    unsigned char* data = cairo_image_surface_get_data(canvas.surface());
    const int stride = cairo_image_surface_get_stride(canvas.surface());
    // smooth is a smoothstep, clamped outside [a, b]. For example, a = 0, b = 0.4 and x = 0.2 give
    // t = 0.5 and a result of 0.5.
    auto smooth = [](double a, double b, double x) {
        double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
        return t * t * (3 - 2 * t);
    };
    const Rgb gold{1.0, 0.74, 0.28};
    for (int y = 0; y < h; ++y) {
        // v runs from 0 at the ship edge to 1 at the far edge, sampled at pixel centres. Width
        // grows from 0.18 of the texture to all of it by v = 0.4. along fades in over the first 5
        // percent, then falls linearly to 0.4 at the far end; at v = 0.5 it is 0.7.
        double v = (y + 0.5) / h;
        double width = 0.18 + 0.82 * smooth(0.0, 0.4, v);
        double along = smooth(0.0, 0.05, v) * (1.0 - 0.6 * v);
        for (int x = 0; x < w; ++x) {
            double u = (x + 0.5) / w - 0.5;
            // d is the distance from the axis as a fraction of the half-width. Pixels at d >= 1
            // keep a = 0, so all four channels come out zero.
            double d = std::abs(u) / (0.5 * width);
            double a = 0;
            if (d < 1) {
                // across falls from 1 on the axis to 0 at the edge; at d = 0.5 it is 0.75^1.5,
                // about 0.65.
                double across = std::pow(1 - d * d, 1.5);
                // streak stays between 0.7 and 1.0. Dividing u by width makes the streaks widen
                // along with the beam.
                double streak = 0.85 + 0.15 * std::sin(u / width * 47.0) * std::sin(u / width * 13.0 + 1.0);
                a = 0.85 * across * along * streak;
            }
            // The lighten amount is 1 within d <= 0.2 of the axis and drops to 0.2 at the edge.
            Rgb c = lighten(gold, std::clamp(1.2 - d, 0.0, 1.0));
            // Rows are found through the stride, since a row may be longer than w * 4 bytes.
            // Colours are multiplied by a and alpha goes in the top byte, which matches cairo's
            // premultiplied ARGB32 layout.
            auto* px = reinterpret_cast<std::uint32_t*>(data + y * stride) + x;
            auto channel = [&](double k) { return static_cast<std::uint32_t>(std::lround(k * a * 255)); };
            *px = (channel(1.0) << 24) | (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
        }
    }
    cairo_surface_mark_dirty(canvas.surface());
    canvas.save(root, "./dat/img/char/bom.png");
}

// An option: a little skull, the crew's flag in miniature.
void optionSkull(const std::filesystem::path& root) {
    // The skull is a cranium disc plus a jaw rectangle, with dark eye sockets, a nose triangle,
    // and three tooth lines at x 8, 10 and 12 stroked together over the jaw.
    Canvas canvas(20, 20, false);
    cairo_t* cr = canvas.cr();
    glow(cr, 10, 10, 10, {0.75, 0.5, 1.0}, 0.6);
    setSource(cr, {0.97, 0.95, 0.9});
    cairo_arc(cr, 10, 8.5, 6, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_rectangle(cr, 6.5, 11, 7, 5);
    cairo_fill(cr);
    setSource(cr, {0.15, 0.05, 0.25});
    cairo_arc(cr, 7.6, 8.6, 1.8, 0, 2 * M_PI);
    cairo_arc(cr, 12.4, 8.6, 1.8, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_move_to(cr, 10, 10.5);
    cairo_line_to(cr, 11, 12.3);
    cairo_line_to(cr, 9, 12.3);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.8);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 8 + i * 2, 13.5);
        cairo_line_to(cr, 8 + i * 2, 16);
    }
    cairo_stroke(cr);
    canvas.save(root, "./dat/img/char/dokuro.png");
}

// The boss's position below the field: a small upward marker.
void indicator(const std::filesystem::path& root) {
    Canvas canvas(20, 18, false);
    cairo_t* cr = canvas.cr();
    // The triangle is inset 1.5 px so its 1.5 px white outline stays inside the 20x18 canvas.
    cairo_move_to(cr, 10, 1.5);
    cairo_line_to(cr, 18.5, 16.5);
    cairo_line_to(cr, 1.5, 16.5);
    cairo_close_path(cr);
    setSource(cr, {1.0, 0.3, 0.45});
    cairo_fill_preserve(cr);
    setSource(cr, {1, 1, 1});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    canvas.save(root, "./dat/img/char/enex.png");
}

// A paper familiar: a cut-out figure with a red seal, head first.
void shikigami(const std::filesystem::path& root) {
    Canvas canvas(64, 64, false);
    cairo_t* cr = canvas.cr();
    glow(cr, 32, 32, 31, {0.6, 0.85, 1.0}, 0.45);
    cairo_translate(cr, 32, 32);
    // The path is cleared first so the head and body start from an empty path, whatever glow left
    // behind.
    cairo_new_path(cr);
    cairo_arc(cr, 0, -17, 7.5, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -6, -10);
    cairo_line_to(cr, 6, -10);
    cairo_line_to(cr, 19, -4);
    cairo_line_to(cr, 18, 2);
    cairo_line_to(cr, 8, 0);
    cairo_line_to(cr, 9, 24);
    cairo_line_to(cr, 2, 24);
    cairo_line_to(cr, 0, 12);
    cairo_line_to(cr, -2, 24);
    cairo_line_to(cr, -9, 24);
    cairo_line_to(cr, -8, 0);
    cairo_line_to(cr, -18, 2);
    cairo_line_to(cr, -19, -4);
    cairo_close_path(cr);
    setSource(cr, {0.98, 0.97, 0.92});
    cairo_fill_preserve(cr);
    setSource(cr, {0.35, 0.55, 0.85});
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    setSource(cr, {0.9, 0.1, 0.15});
    // The red seal sits on the chest at (0, 4), and the cream ring of radius 2.3 is stroked inside
    // it.
    cairo_arc(cr, 0, 4, 4.5, 0, 2 * M_PI);
    cairo_fill(cr);
    // the seal: a ring inside the red stamp, and two brush strokes below
    setSource(cr, {0.98, 0.97, 0.92});
    cairo_set_line_width(cr, 1.1);
    cairo_arc(cr, 0, 4, 2.3, 0, 2 * M_PI);
    cairo_stroke(cr);
    setSource(cr, {0.35, 0.55, 0.85});
    cairo_set_line_width(cr, 1.3);
    cairo_move_to(cr, -3, 12);
    cairo_line_to(cr, 3, 12);
    cairo_move_to(cr, -2, 16);
    cairo_line_to(cr, 2, 16);
    cairo_stroke(cr);
    canvas.save(root, "./dat/img/char/shikigami/tolvi_shiki.png");
}

void heart(cairo_t* cr, double x, double y, double s, double turn) {
    // Only the path is built here; the caller sets the colour and fills. The unit heart points
    // down along +y to its tip at (0, 0.9). Save and restore leave the transform as it was, while
    // the path keeps the scaled, rotated shape.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    cairo_scale(cr, s, s);
    cairo_move_to(cr, 0, 0.9);
    cairo_curve_to(cr, -1.3, 0.0, -1.0, -1.0, 0, -0.45);
    cairo_curve_to(cr, 1.0, -1.0, 1.3, 0.0, 0, 0.9);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// The spell circle: rings, ticks and hearts, seen at a third of its size.
void spellCircle(const std::filesystem::path& root) {
    Canvas canvas(512, 512, false);
    cairo_t* cr = canvas.cr();
    cairo_translate(cr, 256, 256);
    Rgb c{1.0, 0.35, 0.6};
    glow(cr, 0, 0, 250, c, 0.25);
    setSource(cr, c, 0.85);
    cairo_set_line_width(cr, 9);
    // Rings of radius 236 (9 px wide), 206 and 120 (5 px wide) are drawn in one colour at alpha
    // 0.85.
    cairo_arc(cr, 0, 0, 236, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 5);
    cairo_arc(cr, 0, 0, 206, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_arc(cr, 0, 0, 120, 0, 2 * M_PI);
    cairo_stroke(cr);
    // ticks between the outer rings
    cairo_set_line_width(cr, 6);
    // There are 48 ticks, 7.5 degrees apart. Every fourth tick starts on the 206 ring and the rest
    // start at 214. All end at 230, just inside the outer ring's inner edge at 231.5.
    for (int i = 0; i < 48; ++i) {
        double a = i * 2 * M_PI / 48;
        double r0 = (i % 4 == 0) ? 206 : 214;
        cairo_move_to(cr, r0 * std::cos(a), r0 * std::sin(a));
        cairo_line_to(cr, 230 * std::cos(a), 230 * std::sin(a));
    }
    cairo_stroke(cr);
    // an eight-pointed star of two squares
    setSource(cr, lighten(c, 0.3), 0.8);
    cairo_set_line_width(cr, 6);
    for (int k = 0; k < 2; ++k) {
        // Each square has corners on radius 200. The second square is turned 45 degrees, and each
        // is stroked on its own.
        for (int i = 0; i <= 4; ++i) {
            double a = k * M_PI / 4 + i * M_PI / 2;
            if (i == 0)
                cairo_move_to(cr, 200 * std::cos(a), 200 * std::sin(a));
            else
                cairo_line_to(cr, 200 * std::cos(a), 200 * std::sin(a));
        }
        cairo_close_path(cr);
        cairo_stroke(cr);
    }
    // hearts on the middle ring, pointing outward
    for (int i = 0; i < 8; ++i) {
        // Hearts sit at odd multiples of π/8, between the star's points, on radius 163 between the
        // 120 and 206 rings. A turn of a - π/2 swings the heart's local +y tip to angle a, so each
        // tip points outward.
        double a = i * M_PI / 4 + M_PI / 8;
        heart(cr, 163 * std::cos(a), 163 * std::sin(a), 26, a - M_PI / 2);
        setSource(cr, lighten(c, 0.45), 0.9);
        cairo_fill(cr);
    }
    // The large centre heart is drawn last, at alpha 0.55, over everything else.
    heart(cr, 0, 8, 70, 0);
    setSource(cr, c, 0.55);
    cairo_fill(cr);
    canvas.save(root, "./dat/img/back/backheart.png");
}

void clearPicture(const std::filesystem::path& root) {
    Canvas canvas(280, 96, false);
    cairo_t* cr = canvas.cr();
    glow(cr, 140, 48, 120, {1.0, 0.85, 0.4}, 0.35);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 64);
    cairo_text_extents_t e;
    cairo_text_extents(cr, "CLEAR", &e);
    // The bearings centre the inked box rather than the advance. If the width were 200 and
    // x_bearing 4, x = 36, and the ink would span 40 to 240, centred on 140.
    double x = 140 - (e.width / 2 + e.x_bearing), y = 48 - (e.height / 2 + e.y_bearing);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, "CLEAR");
    cairo_set_line_width(cr, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setSource(cr, {0.35, 0.12, 0.02});
    // The 6 px outline is stroked first and the fill then covers its inner half, leaving a 3 px
    // dark rim outside the letters.
    cairo_stroke_preserve(cr);
    // The gradient runs from the top of the ink at y + y_bearing down to the baseline.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y + e.y_bearing, 0, y);
    cairo_pattern_add_color_stop_rgb(p, 0.0, 1.0, 1.0, 0.85);
    cairo_pattern_add_color_stop_rgb(p, 0.55, 1.0, 0.82, 0.3);
    cairo_pattern_add_color_stop_rgb(p, 1.0, 0.95, 0.55, 0.1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    canvas.save(root, "./dat/img/back/clear.png");
}

}  // namespace

void generateSprites(const std::filesystem::path& root) {
    // The colours follow the field order of ChibiColours: hair, hairShade, coat, coatTrim, hat,
    // eyes, skin, aura.
    ChibiColours heroine{{0.25, 0.75, 0.78}, {0.12, 0.45, 0.52}, {0.14, 0.2, 0.45}, {0.95, 0.78, 0.35},
                         {0.1, 0.12, 0.25}, {0.9, 0.55, 0.15}, {1.0, 0.88, 0.8}, {0.4, 0.8, 1.0}};
    chibiSprite(root, "./dat/img/char/quelbo/tolvi0.png", 40, 56, heroine, 0.35);
    ChibiColours shadow{{0.78, 0.72, 0.95}, {0.45, 0.38, 0.65}, {0.45, 0.08, 0.2}, {0.85, 0.8, 0.95},
                        {0.15, 0.05, 0.12}, {0.85, 0.1, 0.35}, {0.95, 0.88, 0.92}, {0.9, 0.3, 0.6}};
    chibiSprite(root, "./dat/img/char/pomtam/tolvi0.png", 96, 112, shadow, 0.45);
    shotSprite(root, "./dat/img/char/bl_00.png", 12, 36, {0.6, 0.95, 1.0});
    shotSprite(root, "./dat/img/char/bl_01.png", 12, 28, {0.85, 0.6, 1.0});
    hitMarker(root);
    bombBeam(root);
    optionSkull(root);
    indicator(root);
    shikigami(root);
    spellCircle(root);
    clearPicture(root);
}

}  // namespace assets
