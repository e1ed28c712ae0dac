// The contact sheet: every picture on one black page with its file name, the
// big ones scaled down and the small ones up, so the set can be judged at a
// glance.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/generate.h"
#include "assets/manifest.h"
#include "assets/paint.h"

namespace assets {

// Reads back every PNG listed in the manifest from the build directory, so the generator must
// already have written them. Each image is laid out in rows across a 1500-pixel page and painted
// under its name.
void writeContactSheet(const std::filesystem::path& root, const std::filesystem::path& out) {
    struct Item {
        std::string path;
        cairo_surface_t* image;
        double scale;
    };
    std::vector<Item> items;
    auto load = [&](std::string_view path) {
        std::filesystem::path file = outputPath(root, path);
        cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot read " + file.string());
        int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        double scale = 1.0;
        // Large images shrink to fit a 700 × 400 box: 960 × 720 takes min(0.729, 0.556) = 0.556
        // and becomes about 533 × 400. Images no larger than 120 in either side are doubled, so 16
        // × 16 becomes 32 × 32.
        if (w > 700 || h > 400) scale = std::min(700.0 / w, 400.0 / h);
        else if (w <= 120 && h <= 120) scale = 2.0;
        items.push_back({std::string(path), s, scale});
    };
    for (const Picture& p : kPictures) load(p.path);
    for (const Strip& s : kStrips) load(s.path);

    // label is the band of height kept above each image for its file name.
    const int pageWidth = 1500, gap = 16, label = 16;
    // lay out in rows, left to right
    struct Place {
        double x, y;
    };
    std::vector<Place> places;
    double x = gap, y = gap, rowHeight = 0;
    for (const Item& it : items) {
        double w = cairo_image_surface_get_width(it.image) * it.scale;
        double h = cairo_image_surface_get_height(it.image) * it.scale + label;
        // Each cell is at least 160 wide so that a tiny image still leaves room for its name.
        w = std::max(w, 160.0);
        // When an item would cross the right margin, it starts a new row below the tallest cell of
        // the current one.
        if (x + w > pageWidth - gap) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        places.push_back({x, y});
        x += w + gap;
        rowHeight = std::max(rowHeight, h);
    }
    const int pageHeight = static_cast<int>(y + rowHeight + gap);
    Canvas page(pageWidth, pageHeight, true);
    cairo_t* cr = page.cr();
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        cairo_set_source_rgb(cr, 0.7, 0.7, 0.7);
        cairo_move_to(cr, places[i].x, places[i].y + 11);
        // Only the part after "img/" is shown, so "./dat/img/bullet/00.small.png" is labelled
        // "bullet/00.small.png".
        std::string name = it.path.substr(it.path.find("img/") + 4);
        cairo_show_text(cr, name.c_str());
        cairo_save(cr);
        cairo_translate(cr, places[i].x, places[i].y + label);
        cairo_scale(cr, it.scale, it.scale);
        cairo_set_source_surface(cr, it.image, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        // Each loaded surface is released once it has been painted onto the page.
        cairo_surface_destroy(it.image);
    }
    // The page is flushed so that all drawing reaches the surface before it is encoded.
    cairo_surface_flush(page.surface());
    if (cairo_surface_write_to_png(page.surface(), out.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + out.string());
}

}  // namespace assets
