// The two dialogue portraits, busts 400 x 520 that stand on the bottom edge
// of the window: the heroine and her first mate.
#include <cmath>

#include "assets/generate.h"
#include "assets/paint.h"

namespace assets {
namespace {

// One character's palette: three hair tones, two eye tones for the iris gradient, and two skin
// tones for the face and neck shading.
struct Look {
    Rgb hair, hairShade, hairLight, eyes, eyesDark, skin, skinShade;
};

// The unit circle is scaled inside save/restore. cairo stores the path in device space, so the
// ellipse keeps its shape after restore, while a later stroke uses the restored, unscaled line
// width.
void ellipsePath(cairo_t* cr, double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// The gradient runs from c at y0 to shade at y1. fill_preserve keeps the path, so a following
// outline call strokes the same shape.
void fillWithShade(cairo_t* cr, Rgb c, Rgb shade, double y0, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(p, 1, shade.r, shade.g, shade.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

// Strokes and consumes the current path in c darkened by 60%; it is called after fillWithShade to
// edge the shape just filled.
void outline(cairo_t* cr, Rgb c, double width) {
    setSource(cr, darken(c, 0.6));
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The neck is drawn first so the face, whose chin reaches y 306, covers its top edge at 280.
void neckAndFace(cairo_t* cr, const Look& k) {
    cairo_move_to(cr, 178, 280);
    cairo_line_to(cr, 176, 345);
    cairo_line_to(cr, 224, 345);
    cairo_line_to(cr, 222, 280);
    cairo_close_path(cr);
    // The colours are reversed here, shade at the top and skin at 345, so the neck is darkest just
    // under the chin.
    fillWithShade(cr, k.skinShade, k.skin, 280, 345);
    outline(cr, k.skinShade, 1.5);
    // face: round cheeks narrowing to a soft chin
    cairo_move_to(cr, 122, 200);
    cairo_curve_to(cr, 118, 250, 150, 292, 200, 306);
    cairo_curve_to(cr, 250, 292, 282, 250, 278, 200);
    // This curve closes the crown, passing from the right cheek over the top back to the starting
    // point.
    cairo_curve_to(cr, 276, 130, 124, 130, 122, 200);
    cairo_close_path(cr);
    fillWithShade(cr, k.skin, mix(k.skin, k.skinShade, 0.35), 150, 306);
    outline(cr, k.skinShade, 2);
}

// squint scales the vertical radii and offsets of the eye parts; tolvi passes 1.0 and pelka 0.92,
// so pelka's whites are 24 * 0.92 = 22.08 px tall in radius.
void eyes(cairo_t* cr, const Look& k, double squint) {
    for (int side = -1; side <= 1; side += 2) {
        // side -1 draws the left eye at x 160, and side 1 the right eye at 240.
        double ex = 200 + side * 40, ey = 228;
        // white
        ellipsePath(cr, ex, ey, 22, 24 * squint);
        setSource(cr, {1, 1, 1});
        cairo_fill(cr);
        // iris with a gradient from dark top to bright bottom
        ellipsePath(cr, ex + side * 2, ey + 2, 16, 21 * squint);
        // The gradient is in canvas coordinates, spanning the iris from 20 px above its centre to
        // 22 px below.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, ey - 20, 0, ey + 22);
        cairo_pattern_add_color_stop_rgb(p, 0, k.eyesDark.r, k.eyesDark.g, k.eyesDark.b);
        cairo_pattern_add_color_stop_rgb(p, 1, k.eyes.r, k.eyes.g, k.eyes.b);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // The pupil uses the dark iris tone darkened by half.
        ellipsePath(cr, ex + side * 2, ey + 3, 7, 10 * squint);
        setSource(cr, darken(k.eyesDark, 0.5));
        cairo_fill(cr);
        // highlights
        setSource(cr, {1, 1, 1});
        // The big highlight sits at ex - 6 for both eyes, not mirrored by side, so the light seems
        // to come from one direction.
        ellipsePath(cr, ex - 6 + side * 2, ey - 7 * squint, 5, 6 * squint);
        cairo_fill(cr);
        // The small catch-light is not scaled by squint, so it stays round.
        ellipsePath(cr, ex + 7 + side * 2, ey + 10 * squint, 2.5, 2.5);
        cairo_fill(cr);
        // upper lash line, thick, flicking out at the corner
        setSource(cr, {0.12, 0.06, 0.08});
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The lash starts at the inner corner, 24 px toward the centre, and ends 27 px outward and
        // lower, which gives the flick.
        cairo_move_to(cr, ex - side * 24, ey - 6 * squint);
        cairo_curve_to(cr, ex - side * 12, ey - 28 * squint, ex + side * 14, ey - 28 * squint, ex + side * 27,
                       ey - 12 * squint);
        cairo_stroke(cr);
        // A thinner, shorter line under the eye for the lower lash.
        cairo_set_line_width(cr, 1.5);
        cairo_move_to(cr, ex - side * 14, ey + 23 * squint);
        cairo_curve_to(cr, ex - side * 4, ey + 26 * squint, ex + side * 8, ey + 26 * squint, ex + side * 16,
                       ey + 21 * squint);
        cairo_stroke(cr);
        // brow
        cairo_set_line_width(cr, 3);
        // Brows use the hair colour darkened and are not scaled by squint, so they stay at the
        // same height for both characters.
        setSource(cr, darken(k.hair, 0.45));
        cairo_move_to(cr, ex - side * 20, ey - 38);
        cairo_curve_to(cr, ex - side * 6, ey - 46, ex + side * 10, ey - 46, ex + side * 22, ey - 40);
        cairo_stroke(cr);
    }
    // blush
    for (int side = -1; side <= 1; side += 2) {
        ellipsePath(cr, 200 + side * 50, 266, 16, 7);
        // A translucent pink at 35% alpha, so the cheek shading shows through.
        setSource(cr, {1.0, 0.5, 0.55}, 0.35);
        cairo_fill(cr);
    }
    // nose
    setSource(cr, k.skinShade);
    // The nose is a single short stroke in the skin's shade tone.
    cairo_set_line_width(cr, 1.8);
    cairo_move_to(cr, 201, 258);
    cairo_line_to(cr, 198, 266);
    cairo_stroke(cr);
}

void mouth(cairo_t* cr, bool open) {
    // Open: a closed lower curve, filled dark red and then outlined. Closed: a single smiling
    // stroke.
    if (open) {
        cairo_move_to(cr, 188, 281);
        cairo_curve_to(cr, 192, 296, 208, 296, 212, 281);
        cairo_close_path(cr);
        setSource(cr, {0.6, 0.15, 0.2});
        cairo_fill_preserve(cr);
        setSource(cr, {0.3, 0.08, 0.1});
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    } else {
        setSource(cr, {0.55, 0.2, 0.22});
        cairo_set_line_width(cr, 2.2);
        cairo_move_to(cr, 189, 283);
        cairo_curve_to(cr, 195, 289, 205, 289, 212, 282);
        cairo_stroke(cr);
    }
}

// A lock of hair: a pointed strand from (x0, y0) to its tip.
void lock(cairo_t* cr, double x0, double y0, double tipX, double tipY, double width, double bend) {
    // The midpoint is pushed sideways by bend. Both edges pass through points 0.6 * width either
    // side of it and meet at the tip, so the strand narrows from 2 * width at the root to a point.
    double mx = (x0 + tipX) / 2 + bend, my = (y0 + tipY) / 2;
    cairo_move_to(cr, x0 - width, y0);
    cairo_curve_to(cr, mx - width * 0.6, my, tipX, tipY - 10, tipX, tipY);
    cairo_curve_to(cr, tipX, tipY - 10, mx + width * 0.6, my, x0 + width, y0);
    cairo_close_path(cr);
}

// Each hair shape gets the hair gradient over the given span and a dark outline.
void hairFill(cairo_t* cr, const Look& k, double y0, double y1) {
    fillWithShade(cr, k.hair, k.hairShade, y0, y1);
    outline(cr, k.hairShade, 1.8);
}

// Five highlights at x 140 to 260, spaced 30 px apart; odd ones end 4 px lower so the row looks
// uneven.
void shine(cairo_t* cr, const Look& k, double y) {
    setSource(cr, k.hairLight, 0.7);
    for (int i = 0; i < 5; ++i) {
        double x = 140 + i * 30;
        cairo_move_to(cr, x - 9, y + (i % 2) * 4);
        cairo_curve_to(cr, x - 3, y - 6, x + 3, y - 6, x + 9, y + (i % 2) * 4);
        cairo_curve_to(cr, x + 3, y + 2, x - 3, y + 2, x - 9, y + (i % 2) * 4);
        cairo_fill(cr);
    }
}

// Draws from back to front: back hair, coat, lapels, jabot, neck and face, eyes and mouth, side
// locks, fringe, shine, then the hat. The canvas is not opaque, so everything outside these shapes
// stays transparent.
void tolvi(const std::filesystem::path& root) {
    Canvas canvas(400, 520, false);
    cairo_t* cr = canvas.cr();
    // The fields follow the order of Look: hair, hairShade, hairLight, eyes, eyesDark, skin,
    // skinShade.
    Look k{{0.25, 0.7, 0.74}, {0.1, 0.38, 0.46}, {0.75, 0.98, 0.95}, {1.0, 0.75, 0.25}, {0.55, 0.25, 0.05},
           {1.0, 0.9, 0.83}, {0.85, 0.62, 0.55}};
    // long back hair
    cairo_move_to(cr, 110, 190);
    cairo_curve_to(cr, 80, 300, 70, 400, 95, 450);
    cairo_line_to(cr, 305, 450);
    cairo_curve_to(cr, 330, 400, 320, 300, 290, 190);
    cairo_curve_to(cr, 290, 90, 110, 90, 110, 190);
    cairo_close_path(cr);
    // The gradient span of 100..450 matches the back hair's height, from the crown curve down to
    // its bottom edge.
    hairFill(cr, k, 100, 450);
    // coat with a wide collar
    Rgb navy{0.13, 0.17, 0.4}, gold{0.95, 0.78, 0.35};
    cairo_move_to(cr, 40, 520);
    cairo_curve_to(cr, 50, 420, 90, 360, 170, 335);
    cairo_line_to(cr, 230, 335);
    cairo_curve_to(cr, 310, 360, 350, 420, 360, 520);
    cairo_close_path(cr);
    fillWithShade(cr, navy, darken(navy, 0.4), 335, 520);
    outline(cr, navy, 2);
    // lapels edged in gold
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 200 + side * 28, 338);
        cairo_line_to(cr, 200 + side * 95, 380);
        cairo_line_to(cr, 200 + side * 45, 520);
        cairo_line_to(cr, 200 + side * 12, 520);
        cairo_close_path(cr);
        setSource(cr, darken(navy, 0.2));
        // fill_preserve keeps the lapel path for the gold edge stroke.
        cairo_fill_preserve(cr);
        setSource(cr, gold);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        // The stroke cleared the path, so each button arc starts a fresh path and fills in the
        // gold that is still the source.
        for (int b = 0; b < 2; ++b) {
            cairo_arc(cr, 200 + side * 62, 440 + b * 40, 5, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    // white jabot at the throat
    for (int i = 0; i < 3; ++i) {
        double y = 345 + i * 22;
        cairo_move_to(cr, 200, y);
        cairo_curve_to(cr, 170, y + 8, 175, y + 28, 200, y + 26);
        cairo_curve_to(cr, 225, y + 28, 230, y + 8, 200, y);
        setSource(cr, {0.98, 0.97, 0.95});
        cairo_fill_preserve(cr);
        setSource(cr, {0.7, 0.72, 0.8});
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // The face comes after the clothes so the neck sits over the collar's opening.
    neckAndFace(cr, k);
    eyes(cr, k, 1.0);
    mouth(cr, false);
    // side locks in front of the ears
    for (int side = -1; side <= 1; side += 2) {
        // the tops start under the hat's brim
        lock(cr, 200 + side * 74, 128, 200 + side * 92, 360, 16, side * 10);
        hairFill(cr, k, 128, 360);
        lock(cr, 200 + side * 62, 132, 200 + side * 70, 300, 10, side * -2);
        hairFill(cr, k, 132, 300);
    }
    // fringe
    const double tips[][3] = {{-62, 215, 14}, {-36, 205, 13}, {-12, 218, 12}, {12, 200, 13}, {36, 212, 13}, {60, 205, 14}};
    for (auto& t : tips) {
        // Roots sit at 0.8 of the tip offset, so the strands fan out. For example {-62, 215, 14}
        // runs from x 150.4 to a tip at 138, 215, is 20 wide and bends by -6.2.
        lock(cr, 200 + t[0] * 0.8, 120, 200 + t[0], t[1], t[2] + 6, t[0] * 0.1);
        hairFill(cr, k, 120, 220);
    }
    // The shine is drawn after the fringe so it sits on top of the strands.
    shine(cr, k, 150);
    // tricorn hat with gold trim and a lantern badge
    cairo_move_to(cr, 52, 150);
    cairo_curve_to(cr, 90, 120, 110, 40, 200, 36);
    cairo_curve_to(cr, 290, 40, 310, 120, 348, 150);
    cairo_curve_to(cr, 280, 118, 120, 118, 52, 150);
    cairo_close_path(cr);
    // fillWithShade keeps the hat's path, so the gold stroke below edges the same shape.
    fillWithShade(cr, {0.12, 0.13, 0.28}, {0.05, 0.05, 0.12}, 36, 150);
    setSource(cr, gold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // The halo is painted before the badge so the badge sits on the light.
    glow(cr, 200, 86, 34, {1.0, 0.82, 0.4}, 0.75);
    setSource(cr, gold);
    cairo_rectangle(cr, 190, 70, 20, 30);
    cairo_fill(cr);
    setSource(cr, {1.0, 0.97, 0.8});
    // The lighter window is inset 4 px at the sides and 5 px at the top and bottom of the gold
    // frame.
    cairo_rectangle(cr, 194, 75, 12, 20);
    cairo_fill(cr);
    canvas.save(root, "./dat/img/char/face/tolvi.png");
}

// The same back-to-front order as tolvi, but here the side locks are drawn after the fringe, and a
// bandana takes the hat's place.
void pelka(const std::filesystem::path& root) {
    Canvas canvas(400, 520, false);
    cairo_t* cr = canvas.cr();
    Look k{{0.95, 0.55, 0.62}, {0.7, 0.28, 0.4}, {1.0, 0.88, 0.9}, {0.35, 0.85, 0.5}, {0.08, 0.4, 0.2},
           {1.0, 0.9, 0.82}, {0.85, 0.6, 0.52}};
    // short back hair and two braids
    cairo_move_to(cr, 118, 200);
    cairo_curve_to(cr, 105, 260, 115, 300, 135, 320);
    cairo_line_to(cr, 265, 320);
    cairo_curve_to(cr, 285, 300, 295, 260, 282, 200);
    cairo_curve_to(cr, 282, 100, 118, 100, 118, 200);
    cairo_close_path(cr);
    hairFill(cr, k, 100, 320);
    for (int side = -1; side <= 1; side += 2) {
        // Five braid segments, each 30 px lower, 4 px further out and 1 px narrower: from offset
        // 92 with radius 17 at y 290, to offset 108 with radius 13 at y 410.
        for (int b = 0; b < 5; ++b) {
            double y = 290 + b * 30;
            ellipsePath(cr, 200 + side * (92 + b * 4), y, 17 - b, 18);
            hairFill(cr, k, y - 18, y + 18);
        }
        // The red tie sits at y 440, just below the last segment's lower edge at 428.
        ellipsePath(cr, 200 + side * 112, 440, 9, 6);
        setSource(cr, {0.85, 0.12, 0.15});
        cairo_fill(cr);
    }
    // striped sailor shirt
    cairo_move_to(cr, 45, 520);
    cairo_curve_to(cr, 55, 420, 95, 360, 172, 338);
    cairo_line_to(cr, 228, 338);
    cairo_curve_to(cr, 305, 360, 345, 420, 355, 520);
    cairo_close_path(cr);
    // clip_preserve keeps the path so it can be filled white, and the clip keeps the stripes
    // inside the shirt; restore then removes the clip.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    setSource(cr, {0.97, 0.97, 0.95});
    cairo_fill(cr);
    setSource(cr, {0.2, 0.3, 0.6});
    // Ten-pixel stripes every 24 px from y 350; the last one starts at 518 and is cut off by the
    // canvas bottom at 520.
    for (int y = 350; y < 520; y += 24) {
        cairo_rectangle(cr, 0, y, 400, 10);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The fill used up the path, so the shirt is traced again for the outline. It is left open, so
    // no line is drawn along the bottom edge.
    cairo_move_to(cr, 45, 520);
    cairo_curve_to(cr, 55, 420, 95, 360, 172, 338);
    cairo_line_to(cr, 228, 338);
    cairo_curve_to(cr, 305, 360, 345, 420, 355, 520);
    outline(cr, {0.3, 0.35, 0.5}, 2);
    // red neckerchief
    cairo_move_to(cr, 160, 340);
    cairo_line_to(cr, 240, 340);
    cairo_line_to(cr, 200, 410);
    cairo_close_path(cr);
    setSource(cr, {0.85, 0.12, 0.15});
    cairo_fill_preserve(cr);
    outline(cr, {0.85, 0.12, 0.15}, 1.5);
    neckAndFace(cr, k);
    eyes(cr, k, 0.92);
    mouth(cr, true);
    // fringe, shorter and rounder
    const double tips[][3] = {{-58, 195, 16}, {-30, 188, 15}, {-4, 198, 14}, {24, 186, 15}, {52, 196, 16}};
    for (auto& t : tips) {
        lock(cr, 200 + t[0] * 0.8, 125, 200 + t[0], t[1], t[2] + 6, -t[0] * 0.1);
        hairFill(cr, k, 125, 200);
    }
    for (int side = -1; side <= 1; side += 2) {
        lock(cr, 200 + side * 76, 140, 200 + side * 86, 290, 13, side * 8);
        hairFill(cr, k, 140, 290);
    }
    shine(cr, k, 152);
    // bandana: a red cloth over the crown with a knot on the side
    cairo_move_to(cr, 108, 160);
    cairo_curve_to(cr, 110, 70, 290, 70, 292, 160);
    cairo_curve_to(cr, 240, 130, 160, 130, 108, 160);
    cairo_close_path(cr);
    fillWithShade(cr, {0.9, 0.15, 0.18}, {0.55, 0.05, 0.1}, 80, 160);
    outline(cr, {0.9, 0.15, 0.18}, 2);
    setSource(cr, {1, 1, 1}, 0.9);
    // Seven dots at x 140 to 260, with y = 112 + |i - 3| * 6, so the middle dot is highest at 112
    // and the end dots lowest at 130, following the crown.
    for (int i = 0; i < 7; ++i) {
        cairo_arc(cr, 140 + i * 20, 112 + std::abs(i - 3) * 6, 3.5, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // t = -1 and 1 draw the knot's upper and lower tails, ending at (340, 145) and (340, 205).
    for (int t = -1; t <= 1; t += 2) {
        cairo_move_to(cr, 290, 150);
        cairo_curve_to(cr, 320, 140 + t * 10, 335, 160 + t * 25, 340, 175 + t * 30);
        cairo_line_to(cr, 300, 160);
        cairo_close_path(cr);
        // The gradient span 140..200 covers both tails.
        fillWithShade(cr, {0.9, 0.15, 0.18}, {0.55, 0.05, 0.1}, 140, 200);
        outline(cr, {0.9, 0.15, 0.18}, 1.5);
    }
    canvas.save(root, "./dat/img/char/face/pelka.png");
}

}  // namespace

void generatePortraits(const std::filesystem::path& root) {
    tolvi(root);
    pelka(root);
}

}  // namespace assets
