// Pictures and everything that draws: the image handle table, the corner
// geometry of each kind of image draw, shapes, clip, blend and filter.
#include <string>

#include "platform/core/Cp932.h"
#include "platform/core/Geometry.h"
#include "platform/core/LoadReport.h"
#include "platform/core/PngCodec.h"
#include "platform/core/Runtime.h"
#include "platform/core/Trace.h"
#include "platform/platform.h"

using platform::core::HandleKind;
using platform::core::ImageEntry;
using platform::core::runtime;
using platform::core::TraceLine;
using platform::core::tracing;

namespace {

// The largest picture worth decoding: the fixed bound, or the renderer's
// largest texture where that is smaller.
platform::core::PictureLimit pictureLimit() {
    // The limit starts at the fixed bound and can only shrink. A texture dimension of zero or less
    // counts as unknown and leaves the fixed bound in place. The device is asked only once it
    // exists and the library is initialized.
    platform::core::PictureLimit limit;
    auto& r = runtime();
    if (r.backend.video && r.initialized) {
        const platform::TextureLimit texture = r.backend.video->maxTexture();
        if (texture.width > 0 && texture.width < limit.width) limit.width = texture.width;
        if (texture.height > 0 && texture.height < limit.height) limit.height = texture.height;
    }
    return limit;
}

// Decodes a picture and hands it to the video device. A picture that decodes
// gets its handles whether or not anything can show it, so that a run with
// and without rendering hands out the same handles.
bool loadPicture(const std::string& utf8Path, platform::Pixels& pixels, int& texture) {
    // A texture of -1 means the picture has no device texture. drawable() refuses such entries, so
    // draws of the image are skipped.
    texture = -1;
    const std::string whyNot = platform::core::decodePng(utf8Path, pixels, pictureLimit());
    if (!whyNot.empty()) {
        platform::core::reportCannotLoad(utf8Path, whyNot);
        return false;
    }
    auto& r = runtime();
    if (r.backend.video && r.initialized) texture = r.backend.video->createTexture(pixels);
    return true;
}

// For example (12, 32, 48) gives "12 tiles of 32x48".
std::string tilesText(int count, int tileWidth, int tileHeight) {
    return std::to_string(count) + " tiles of " + std::to_string(tileWidth) + "x" + std::to_string(tileHeight);
}

// Why `count` tiles, perRow to a row in `rows` rows, cannot be asked of any
// picture; "" when they can.
std::string gridProblem(const int* handles, int count, int perRow, int rows, int tileWidth, int tileHeight) {
    // The checks run in order: missing handles or count, then non-positive sizes, then capacity.
    // The product is taken in long long so a huge grid cannot overflow. Example: count 9, perRow
    // 4, rows 2 gives 8 < 9, so "do not fit a grid of 4 by 2".
    if (!handles || count <= 0) return "no tiles asked for";
    const std::string grid = " a grid of " + std::to_string(perRow) + " by " + std::to_string(rows);
    if (perRow <= 0 || rows <= 0 || tileWidth <= 0 || tileHeight <= 0)
        return "cannot cut " + tilesText(count, tileWidth, tileHeight) + " in" + grid;
    if (static_cast<long long>(perRow) * rows < count)
        return tilesText(count, tileWidth, tileHeight) + " do not fit" + grid;
    return {};
}

// Why the tiles do not lie wholly inside the picture; "" when they do.
std::string fitProblem(int count, int perRow, int tileWidth, int tileHeight, const platform::Pixels& picture) {
    // Tiles fill row by row, so the width is a full row unless count is below perRow, and rows
    // round up. Example: count 10, perRow 4, 32x16 tiles gives 4 columns and 3 rows, so 128x48 is
    // needed. perRow is already known positive from gridProblem.
    const long long usedColumns = count < perRow ? count : perRow;
    const long long usedRows = (count + perRow - 1) / perRow;
    const long long needWidth = usedColumns * tileWidth, needHeight = usedRows * tileHeight;
    if (needWidth <= picture.width && needHeight <= picture.height) return {};
    return "picture of " + std::to_string(picture.width) + "x" + std::to_string(picture.height) +
           " is too small for " + tilesText(count, tileWidth, tileHeight) + " (they need " +
           std::to_string(needWidth) + "x" + std::to_string(needHeight) + ")";
}

// Every image handle gets its own entry. Tiles cut from one picture share its texture and differ
// only in their source rectangle.
int addImage(int texture, platform::SrcRect src) {
    auto& r = runtime();
    r.images.push_back(ImageEntry{texture, src});
    return r.newHandle(HandleKind::Image, static_cast<int>(r.images.size() - 1));
}

// The entry of a drawable image, or nullptr (unknown handle, or no video).
const ImageEntry* drawable(int image) {
    auto& r = runtime();
    if (!r.backend.video) return nullptr;
    int index = r.lookup(image, HandleKind::Image);
    if (index < 0) return nullptr;
    const ImageEntry& entry = r.images[static_cast<std::size_t>(index)];
    return entry.texture >= 0 ? &entry : nullptr;
}

// Must only be called with an entry from drawable(), which has already checked that the video
// device exists.
void drawCorners(const ImageEntry& e, const float corners[8], int transparent, bool mesh) {
    runtime().backend.video->drawQuad(e.texture, e.src, corners, transparent != 0, mesh);
}

}  // namespace

// Returns -1 for a null path or a failed decode. Otherwise the source rectangle spans the whole
// picture.
int LoadImageFile(const char* path) {
    platform::Pixels pixels;
    int texture = -1;
    int result = -1;
    if (path && loadPicture(platform::core::cp932ToUtf8(path), pixels, texture))
        result = addImage(texture, platform::SrcRect{0, 0, pixels.width, pixels.height});
    if (tracing()) TraceLine("LoadImageFile").s(path).arrow().i(result);
    return result;
}

// Every handle slot is set to -1 first, so on any failure the caller sees -1 throughout. The grid
// is checked before decoding, so bad arguments cost no decode.
int LoadImageTiles(const char* path, int count, int perRow, int rows, int tileWidth, int tileHeight, int* handles) {
    int result = -1;
    if (handles && count > 0) {
        for (int i = 0; i < count; ++i) handles[i] = -1;
    }
    if (path) {
        const std::string utf8 = platform::core::cp932ToUtf8(path);
        platform::Pixels pixels;
        int texture = -1;
        // Every tile must lie wholly inside the picture; otherwise nothing is cut.
        std::string whyNot = gridProblem(handles, count, perRow, rows, tileWidth, tileHeight);
        if (!whyNot.empty()) {
            platform::core::reportCannotLoad(utf8, whyNot);
        } else if (loadPicture(utf8, pixels, texture)) {
            whyNot = fitProblem(count, perRow, tileWidth, tileHeight, pixels);
            if (whyNot.empty()) {
                // Tile i sits at column i % perRow and row i / perRow. Example: i = 5, perRow 4,
                // 32x16 tiles starts at (32, 16).
                for (int i = 0; i < count; ++i) {
                    platform::SrcRect src{(i % perRow) * tileWidth, (i / perRow) * tileHeight, tileWidth, tileHeight};
                    handles[i] = addImage(texture, src);
                }
                result = 0;
            } else {
                platform::core::reportCannotLoad(utf8, whyNot);
            }
        }
    }
    if (tracing()) {
        TraceLine line("LoadImageTiles");
        line.s(path).i(count).i(perRow).i(rows).i(tileWidth).i(tileHeight).arrow().i(result);
        if (handles && count > 0) line.list(handles, count);
    }
    return result;
}

// The integer position is widened to float. The call returns 0 even when nothing can be drawn.
int DrawImage(int x, int y, int image, int transparent) {
    if (tracing()) TraceLine("DrawImage").i(x).i(y).i(image).i(transparent);
    if (const ImageEntry* e = drawable(image)) {
        float c[8];
        platform::core::uprightCorners(static_cast<float>(x), static_cast<float>(y), e->src.w, e->src.h, c);
        drawCorners(*e, c, transparent, false);
    }
    return 0;
}

int DrawImageF(float x, float y, int image, int transparent) {
    if (tracing()) TraceLine("DrawImageF").f(x).f(y).i(image).i(transparent);
    if (const ImageEntry* e = drawable(image)) {
        float c[8];
        platform::core::uprightCorners(x, y, e->src.w, e->src.h, c);
        drawCorners(*e, c, transparent, false);
    }
    return 0;
}

// Same as DrawImageF, but the corners come from mirroredCorners.
int DrawImageMirroredF(float x, float y, int image, int transparent) {
    if (tracing()) TraceLine("DrawImageMirroredF").f(x).f(y).i(image).i(transparent);
    if (const ImageEntry* e = drawable(image)) {
        float c[8];
        platform::core::mirroredCorners(x, y, e->src.w, e->src.h, c);
        drawCorners(*e, c, transparent, false);
    }
    return 0;
}

// The corners come from rotatedCorners, using the centre, scale and angle together with the tile's
// size.
int DrawImageRotatedF(float cx, float cy, double scale, double angle, int image, int transparent) {
    if (tracing()) TraceLine("DrawImageRotatedF").f(cx).f(cy).f(scale).f(angle).i(image).i(transparent);
    if (const ImageEntry* e = drawable(image)) {
        float c[8];
        platform::core::rotatedCorners(cx, cy, scale, angle, e->src.w, e->src.h, c);
        drawCorners(*e, c, transparent, false);
    }
    return 0;
}

// The caller's four corners pass through unchanged. The mesh flag is whatever needsMesh reports
// for them.
int DrawImageOnQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, int image,
                    int transparent) {
    if (tracing())
        TraceLine("DrawImageOnQuad").f(x1).f(y1).f(x2).f(y2).f(x3).f(y3).f(x4).f(y4).i(image).i(transparent);
    if (const ImageEntry* e = drawable(image)) {
        const float c[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
        drawCorners(*e, c, transparent, platform::core::needsMesh(c));
    }
    return 0;
}

// The top byte of the colour is masked off, so 0xFF112233 reaches the device as 0x112233.
int DrawLineSegment(int x1, int y1, int x2, int y2, unsigned int colour, int thickness) {
    if (tracing()) TraceLine("DrawLineSegment").i(x1).i(y1).i(x2).i(y2).colour(colour).i(thickness);
    if (auto* video = runtime().backend.video) video->drawLine(x1, y1, x2, y2, colour & 0xFFFFFFu, thickness);
    return 0;
}

int DrawRectangle(int x1, int y1, int x2, int y2, unsigned int colour, int filled) {
    if (tracing()) TraceLine("DrawRectangle").i(x1).i(y1).i(x2).i(y2).colour(colour).i(filled);
    if (auto* video = runtime().backend.video) video->drawRectangle(x1, y1, x2, y2, colour & 0xFFFFFFu, filled != 0);
    return 0;
}

int SetClipArea(int x1, int y1, int x2, int y2) {
    if (tracing()) TraceLine("SetClipArea").i(x1).i(y1).i(x2).i(y2);
    if (auto* video = runtime().backend.video) video->setClip(x1, y1, x2, y2);
    return 0;
}

// The parameter is clamped to 0..255, so 300 becomes 255 and -5 becomes 0.
int SetBlendMode(BlendKind kind, int parameter) {
    if (tracing()) TraceLine("SetBlendMode").i(static_cast<int>(kind)).i(parameter);
    if (auto* video = runtime().backend.video) video->setBlend(kind, parameter < 0 ? 0 : parameter > 255 ? 255 : parameter);
    return 0;
}

int SetFilterMode(FilterMode mode) {
    if (tracing()) TraceLine("SetFilterMode").i(static_cast<int>(mode));
    if (auto* video = runtime().backend.video) video->setFilter(mode);
    return 0;
}

// Each channel is clamped to 0..255, then packed as 0xRRGGBB. Example: (300, -1, 16) gives
// 0xFF0010.
unsigned int MakeColour(int red, int green, int blue) {
    auto channel = [](int v) { return static_cast<unsigned int>(v < 0 ? 0 : v > 255 ? 255 : v); };
    unsigned int result = (channel(red) << 16) | (channel(green) << 8) | channel(blue);
    if (tracing()) TraceLine("MakeColour").i(red).i(green).i(blue).arrow().colour(result);
    return result;
}
