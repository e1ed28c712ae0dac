/*
 * Draws the game's frames with an SDL renderer into a target texture of the game's own size.
 * present then stretches that texture over the window, or only flushes it when running offscreen.
 * open takes the single-instance lock, then starts video and creates the window, the renderer and
 * that back buffer in that order, falling back at several steps. close releases them, and every
 * drawing call does nothing while there is no renderer. Pictures become textures addressed by
 * index. Text is rendered by SdlText into a cache keyed by a hash and aged by frame count. Blend
 * kind, blend parameter, filter mode and clip rectangle are state shared by all draw calls. The
 * clip is stored and reapplied after every target switch or window change.
 */
#include "platform/sdl/SdlVideo.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/sdl/DisplayChoice.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/WindowIcon.h"

namespace platform {

namespace {

constexpr int MeshCells = 7;  // a quad that is no parallelogram becomes 7x7 cells
// That gives 8 vertices per row and column: 64 vertices and 7*7*6 = 294 indices for each mesh
// quad.
constexpr int MeshSide = MeshCells + 1;

// Only the low three bytes of each colour enter the key, and callers mask colours to 24 bits
// first. Two different texts can still share a key, so textTexture compares the stored fields
// before it trusts a hit.
std::uint64_t textKey(int font, const std::string& text, std::uint32_t rgb, std::uint32_t outlineRgb) {
    // FNV-1a over everything that changes the rendered picture.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t byte) {
        h ^= byte;
        h *= 1099511628211ull;
    };
    for (int i = 0; i < 4; ++i) mix((static_cast<std::uint32_t>(font) >> (8 * i)) & 0xFF);
    for (int i = 0; i < 3; ++i) mix((rgb >> (8 * i)) & 0xFF);
    for (int i = 0; i < 3; ++i) mix((outlineRgb >> (8 * i)) & 0xFF);
    for (unsigned char c : text) mix(c);
    return h;
}

// The pixels are w*4 bytes per row. If the upload fails, the new texture is destroyed so that
// nothing is left half made.
SDL_Texture* uploadArgb(SDL_Renderer* renderer, int w, int h, const std::uint32_t* argb) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) return nullptr;
    if (SDL_UpdateTexture(texture, nullptr, argb, w * 4) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return texture;
}

}  // namespace

SdlVideo::SdlVideo(SdlText& text) : text_(&text) {}

SdlVideo::SdlVideo() = default;

// Prefers the engine given to the constructor. Otherwise it uses the newest live SdlText, which
// may be null, so every caller checks the result.
SdlText* SdlVideo::fonts() { return text_ ? text_ : SdlText::current(); }

// close checks each resource before freeing it, so destroying a video that never opened does
// nothing harmful.
SdlVideo::~SdlVideo() { close(); }

// Returns empty when there is no renderer or SDL cannot describe it.
std::string SdlVideo::rendererName() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return {};
    return info.name ? info.name : "";
}

// Returns a default-constructed limit when there is no renderer.
TextureLimit SdlVideo::maxTexture() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return {};
    return TextureLimit{info.max_texture_width, info.max_texture_height};
}

// Calling close first means that reopening frees the previous window, its textures and the lock. A
// width or height that is not positive falls back to 960x720.
bool SdlVideo::open(const WindowSpec& shape) {
    close();
    closed_ = false;
    anotherCopyRunning_ = false;
    if (singleInstance_ && !lock_.acquire("tolvi")) {
        std::fprintf(stderr, "tolvi: another copy of the game is already running\n");
        anotherCopyRunning_ = true;
        return false;
    }
    offscreen_ = shape.offscreen;
    width_ = shape.width > 0 ? shape.width : 960;
    height_ = shape.height > 0 ? shape.height : 720;

    // Naming a render driver turns SDL's batching off unless asked for.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // If the offscreen driver will not start, the hint is cleared and SDL picks its own default
    // driver.
    if (offscreen_) {
        // No display needed: EGL on the software rasteriser. An explicit
        // SDL_VIDEODRIVER from the environment still wins (Xvfb runs).
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!videoStarted_) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
            videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        }
        if (!videoStarted_) std::fprintf(stderr, "tolvi: cannot start video: %s\n", SDL_GetError());
    } else {
        std::string failure;
        videoStarted_ = startVisibleVideo(failure);
        if (!videoStarted_) std::fprintf(stderr, "tolvi: %s\n", failure.c_str());
    }
    // The lock is released on failure so that a later open, or another copy, can take it.
    if (!videoStarted_) {
        lock_.release();
        return false;
    }

    // The window is created with OpenGL first, and again without it if that fails.
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (shape.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= offscreen_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(shape.titleUtf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_,
                               height_, flags);
    if (!window_) {
        // Some drivers have no OpenGL; the renderer below then falls back.
        window_ = SDL_CreateWindow(shape.titleUtf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_,
                                   height_, flags & ~Uint32(SDL_WINDOW_OPENGL));
    }
    if (!window_) {
        std::fprintf(stderr, "tolvi: cannot open the window: %s\n", SDL_GetError());
        close();
        return false;
    }
    if (SDL_Surface* icon = createWindowIcon()) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }

    // Vsync is asked for only when visible, because offscreen frames are never shown and should
    // not wait for a display.
    const Uint32 vsync = offscreen_ ? 0u : Uint32(SDL_RENDERER_PRESENTVSYNC);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
    // The retry drops both the accelerated flag and the driver hint, so SDL may choose any
    // renderer, software included.
    if (!renderer_) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE | vsync);
    }
    if (!renderer_) {
        std::fprintf(stderr, "tolvi: cannot create a renderer: %s\n", SDL_GetError());
        close();
        return false;
    }
    // All game drawing lands in this texture, not in the window.
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!target_) {
        std::fprintf(stderr, "tolvi: cannot create the back buffer: %s\n", SDL_GetError());
        close();
        return false;
    }
    // The back buffer is stretched over a resized window: smooth it.
    SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
    // With no blending, copying the back buffer to the window replaces the pixels under it rather
    // than mixing with them.
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer_, target_);

    // Every open starts from the same draw state: no blending, full parameter, nearest filtering,
    // no clip and a black frame.
    blend_ = BlendKind::None;
    blendParameter_ = 255;
    filter_ = FilterMode::Nearest;
    setClip(0, 0, width_, height_);
    clear();
    return true;
}

// Every texture index handed out before this call becomes meaningless, and new indices start again
// at 0.
void SdlVideo::releaseAll() {
    for (Texture& t : textures_) {
        if (t.plain) SDL_DestroyTexture(t.plain);
        if (t.variant) SDL_DestroyTexture(t.variant);
    }
    textures_.clear();
    for (auto& [key, entry] : textCache_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    textCache_.clear();
}

// Textures go before the renderer that made them, and the renderer goes before its window.
void SdlVideo::close() {
    releaseAll();
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
    lock_.release();
}

// Any window event counts as a change, not only a resize. The result becomes false once a quit or
// close event arrives, and stays false until the next open.
bool SdlVideo::pumpEvents() {
    if (!renderer_) return false;
    SDL_Event event;
    bool windowChanged = false;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) closed_ = true;
        if (event.type != SDL_WINDOWEVENT) continue;
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
        windowChanged = true;
    }
    // SDL passes through the window's own target when the window changes
    // size, which drops the clip rectangle of ours: put it back.
    if (windowChanged) setClip(clip_[0], clip_[1], clip_[2], clip_[3]);
    return !closed_;
}

// Blending is switched off so that the clear writes opaque black whatever the game's blend state
// is.
bool SdlVideo::clear() {
    if (!renderer_) return false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    return SDL_RenderClear(renderer_) == 0;
}

// Saves the blend state and forces None so the log draws as plain white text. It also lifts the
// clip so the log starts at the top-left over everything, then puts both back. The line step is at
// least 1 pixel even when the font reports no height.
void SdlVideo::drawLog(const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    SdlText* text = fonts();
    if (!text) return;
    const int font = text->defaultFont();
    const int step = std::max(1, text->lineHeight(font));
    const BlendKind blend = blend_;
    const int parameter = blendParameter_;
    blend_ = BlendKind::None;
    blendParameter_ = 255;
    SDL_RenderSetClipRect(renderer_, nullptr);
    int y = 0;
    for (const std::string& line : lines) {
        drawText(font, 0, y, line, 0xFFFFFF, 0);
        y += step;
    }
    blend_ = blend;
    blendParameter_ = parameter;
    setClip(clip_[0], clip_[1], clip_[2], clip_[3]);
}

// frame_ is the clock the text cache ages by.
bool SdlVideo::present(const std::vector<std::string>& screenLog) {
    if (!renderer_) return false;
    drawLog(screenLog);
    ++frame_;
    if (offscreen_) {
        // Nobody looks at an offscreen window: the back buffer is the result.
        return SDL_RenderFlush(renderer_) == 0;
    }
    // Visible case: switch to the window, reset its viewport and clip, clear it to black, and
    // stretch the whole back buffer over it.
    if (SDL_SetRenderTarget(renderer_, nullptr) != 0) return false;
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const bool copied = SDL_RenderCopy(renderer_, target_, nullptr, nullptr) == 0;
    SDL_RenderPresent(renderer_);
    // Switching targets resets the clip rectangle: put the game's back.
    const bool back = SDL_SetRenderTarget(renderer_, target_) == 0;
    setClip(clip_[0], clip_[1], clip_[2], clip_[3]);
    // The frame is presented even if the copy failed, but the result is true only when both the
    // copy and the return to the back buffer worked.
    return copied && back;
}

// Rejects empty sizes and pixel arrays shorter than width*height. Entries beyond width*height are
// never read.
int SdlVideo::createTexture(const Pixels& pixels) {
    if (!renderer_ || pixels.width <= 0 || pixels.height <= 0 ||
        pixels.argb.size() < static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height))
        return -1;
    Texture t;
    t.width = pixels.width;
    t.height = pixels.height;
    t.hasAlpha = pixels.hasAlpha;
    t.plain = uploadArgb(renderer_, t.width, t.height, pixels.argb.data());
    if (!t.plain) return -1;
    // The variant only exists where it differs from the picture.
    bool differs = false;
    // The variant uses the opposite transparency rule. With alpha, every pixel is made opaque.
    // Without alpha, pure black becomes fully transparent and every other pixel becomes opaque:
    // 0xFF000000 becomes 0, and 0x00102030 becomes 0xFF102030.
    std::vector<std::uint32_t> other(pixels.argb.begin(), pixels.argb.begin() + std::ptrdiff_t(t.width) * t.height);
    for (std::uint32_t& p : other) {
        if (t.hasAlpha) {
            if ((p >> 24) != 0xFF) {
                p |= 0xFF000000u;
                differs = true;
            }
        } else if ((p & 0x00FFFFFFu) == 0) {
            p = 0;
            differs = true;
        } else {
            p |= 0xFF000000u;
        }
    }
    if (differs) {
        t.variant = uploadArgb(renderer_, t.width, t.height, other.data());
        // If the variant fails, the plain texture is freed as well and the whole picture counts as
        // failed.
        if (!t.variant) {
            SDL_DestroyTexture(t.plain);
            return -1;
        }
    }
    // The returned id is the position in textures_.
    textures_.push_back(t);
    return static_cast<int>(textures_.size()) - 1;
}

// With alpha, transparent draws use plain and opaque draws use the variant. Without alpha,
// transparent draws use the black-keyed variant and opaque draws use plain. A picture with no
// variant always uses plain.
SDL_Texture* SdlVideo::pick(Texture& texture, bool transparent) {
    // transparent 1 reads the picture's alpha, or keys out black when it has
    // none; transparent 0 covers the whole rectangle.
    const bool wantVariant = texture.hasAlpha ? !transparent : transparent;
    return (wantVariant && texture.variant) ? texture.variant : texture.plain;
}

// Add is always additive and Alpha always blends. None blends only for a transparent draw, so that
// its alpha or keyed black still cuts out; otherwise it copies.
void SdlVideo::applyBlend(SDL_Texture* texture, bool honourAlpha) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    if (blend_ == BlendKind::Add)
        mode = SDL_BLENDMODE_ADD;
    else if (blend_ == BlendKind::None && !honourAlpha)
        mode = SDL_BLENDMODE_NONE;
    SDL_SetTextureBlendMode(texture, mode);
}

// current is the scale mode last set on this particular texture, with plain and variant tracked
// apart. The flush therefore happens only when the filter really changes for the texture about to
// be drawn.
void SdlVideo::useScaleMode(SDL_Texture* sdl, int& current) {
    const int wanted = filter_ == FilterMode::Bilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    if (current == wanted) return;
    // The GL renderer applies a filter change at once, so draws already
    // queued with this texture must go out first. This texture is also the
    // next one drawn, which keeps SDL's idea of the bound texture right.
    SDL_RenderFlush(renderer_);
    SDL_SetTextureScaleMode(sdl, static_cast<SDL_ScaleMode>(wanted));
    current = wanted;
}

void SdlVideo::drawQuad(int texture, const SrcRect& src, const float corners[8], bool transparent, bool mesh) {
    if (!renderer_ || texture < 0 || texture >= static_cast<int>(textures_.size())) return;
    Texture& t = textures_[texture];
    if (src.w <= 0 || src.h <= 0) return;
    SDL_Texture* sdl = pick(t, transparent);
    useScaleMode(sdl, sdl == t.plain ? t.plainScale : t.variantScale);
    applyBlend(sdl, transparent);
    // The blend parameter becomes the vertex alpha only while blending. With None, the picture
    // draws at full strength.
    const Uint8 alpha = blend_ == BlendKind::None ? 255 : static_cast<Uint8>(std::clamp(blendParameter_, 0, 255));
    const SDL_Color tint{255, 255, 255, alpha};

    // Texture coordinates are fractions of the whole picture. For example, src x = 16, w = 32 on a
    // 64-wide picture gives u0 = 0.25 and u1 = 0.75.
    const float u0 = static_cast<float>(src.x) / static_cast<float>(t.width);
    const float u1 = static_cast<float>(src.x + src.w) / static_cast<float>(t.width);
    const float v0 = static_cast<float>(src.y) / static_cast<float>(t.height);
    const float v1 = static_cast<float>(src.y + src.h) / static_cast<float>(t.height);

    // The corners are x,y pairs in the order top-left, top-right, bottom-right, bottom-left, as
    // the texture coordinates below show. Two triangles share the 0-2 diagonal.
    if (!mesh) {
        const SDL_Vertex vertices[4] = {
            {{corners[0], corners[1]}, tint, {u0, v0}},
            {{corners[2], corners[3]}, tint, {u1, v0}},
            {{corners[4], corners[5]}, tint, {u1, v1}},
            {{corners[6], corners[7]}, tint, {u0, v1}},
        };
        static const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, sdl, vertices, 4, indices, 6);
        return;
    }

    // Positions and texture coordinates interpolated bilinearly between the
    // four corners, so a trapezoid bends the picture the same way everywhere.
    SDL_Vertex vertices[MeshSide * MeshSide];
    // s runs along the top and bottom edges and t1 runs down between them. So i = 7, j = 0 lands
    // exactly on corners[2..3] with coordinates (u1, v0).
    for (int j = 0; j < MeshSide; ++j) {
        const float t1 = static_cast<float>(j) / MeshCells;
        for (int i = 0; i < MeshSide; ++i) {
            const float s = static_cast<float>(i) / MeshCells;
            const float topX = corners[0] + (corners[2] - corners[0]) * s;
            const float topY = corners[1] + (corners[3] - corners[1]) * s;
            const float bottomX = corners[6] + (corners[4] - corners[6]) * s;
            const float bottomY = corners[7] + (corners[5] - corners[7]) * s;
            SDL_Vertex& v = vertices[j * MeshSide + i];
            v.position = {topX + (bottomX - topX) * t1, topY + (bottomY - topY) * t1};
            v.color = tint;
            v.tex_coord = {u0 + (u1 - u0) * s, v0 + (v1 - v0) * t1};
        }
    }
    // Each cell is split into triangles a-b-c and a-c-d, where a is its top-left vertex, b
    // top-right, c bottom-right and d bottom-left.
    int indices[MeshCells * MeshCells * 6];
    int n = 0;
    for (int j = 0; j < MeshCells; ++j) {
        for (int i = 0; i < MeshCells; ++i) {
            const int a = j * MeshSide + i;
            const int b = a + 1;
            const int c = a + MeshSide + 1;
            const int d = a + MeshSide;
            indices[n++] = a;
            indices[n++] = b;
            indices[n++] = c;
            indices[n++] = a;
            indices[n++] = c;
            indices[n++] = d;
        }
    }
    SDL_RenderGeometry(renderer_, sdl, vertices, MeshSide * MeshSide, indices, n);
}

// Shared by lines and rectangles. None draws opaque whatever the parameter is; Alpha and Add use
// the parameter as alpha.
void SdlVideo::setDrawColour(std::uint32_t rgb) {
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    Uint8 alpha = 255;
    if (blend_ == BlendKind::Alpha) mode = SDL_BLENDMODE_BLEND;
    if (blend_ == BlendKind::Add) mode = SDL_BLENDMODE_ADD;
    if (blend_ != BlendKind::None) alpha = static_cast<Uint8>(std::clamp(blendParameter_, 0, 255));
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_SetRenderDrawColor(renderer_, Uint8((rgb >> 16) & 0xFF), Uint8((rgb >> 8) & 0xFF), Uint8(rgb & 0xFF), alpha);
}

void SdlVideo::drawLine(int x1, int y1, int x2, int y2, std::uint32_t rgb, int thickness) {
    if (!renderer_) return;
    setDrawColour(rgb);
    const float dx = static_cast<float>(x2 - x1);
    const float dy = static_cast<float>(y2 - y1);
    const float length = static_cast<float>(std::sqrt(double(dx) * dx + double(dy) * dy));
    // A thickness of 1 or less, or a line of zero length, goes to SDL's one-pixel line. Zero
    // length also avoids dividing by length below.
    if (thickness <= 1 || length == 0.0f) {
        SDL_RenderDrawLine(renderer_, x1, y1, x2, y2);
        return;
    }
    // A band `thickness` wide, centred on the line through the pixel centres.
    const float half = static_cast<float>(thickness) * 0.5f;
    // The normal is scaled to half the thickness. A horizontal line with dx = 10 and thickness 4
    // gives nx = 0 and ny = 2, a band from 2 above the centre to 2 below it.
    const float nx = -dy / length * half;
    const float ny = dx / length * half;
    const float ax = static_cast<float>(x1) + 0.5f, ay = static_cast<float>(y1) + 0.5f;
    const float bx = static_cast<float>(x2) + 0.5f, by = static_cast<float>(y2) + 0.5f;
    // Untextured geometry takes the renderer's draw blend mode set above.
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
    const SDL_Color colour{r, g, b, a};
    const SDL_Vertex vertices[4] = {
        {{ax + nx, ay + ny}, colour, {0, 0}},
        {{bx + nx, by + ny}, colour, {0, 0}},
        {{bx - nx, by - ny}, colour, {0, 0}},
        {{ax - nx, ay - ny}, colour, {0, 0}},
    };
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, vertices, 4, indices, 6);
}

// Corners may come in any order, and the second corner lies outside the rectangle. (10,10)-(5,20)
// becomes x 5, y 10, w 5, h 10. A zero width or height draws nothing.
void SdlVideo::drawRectangle(int x1, int y1, int x2, int y2, std::uint32_t rgb, bool filled) {
    if (!renderer_) return;
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    if (x2 == x1 || y2 == y1) return;
    setDrawColour(rgb);
    const SDL_Rect rect{x1, y1, x2 - x1, y2 - y1};
    if (filled)
        SDL_RenderFillRect(renderer_, &rect);
    else
        SDL_RenderDrawRect(renderer_, &rect);
}

// The raw values are stored even without a renderer, so that later reapplications use what the
// game asked for. A clip that covers the whole target, after clamping, is turned into no clip at
// all. On 960x720, (-10,0)-(2000,720) clears the clip.
void SdlVideo::setClip(int x1, int y1, int x2, int y2) {
    clip_[0] = x1;
    clip_[1] = y1;
    clip_[2] = x2;
    clip_[3] = y2;
    if (!renderer_) return;
    const int left = std::clamp(std::min(x1, x2), 0, width_);
    const int right = std::clamp(std::max(x1, x2), 0, width_);
    const int top = std::clamp(std::min(y1, y2), 0, height_);
    const int bottom = std::clamp(std::max(y1, y2), 0, height_);
    if (left == 0 && top == 0 && right == width_ && bottom == height_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect rect{left, top, right - left, bottom - top};
    SDL_RenderSetClipRect(renderer_, &rect);
}

// The parameter is clamped here once, which keeps the Uint8 conversion in drawText within 0..255.
void SdlVideo::setBlend(BlendKind kind, int parameter) {
    blend_ = kind;
    blendParameter_ = std::clamp(parameter, 0, 255);
}

void SdlVideo::setFilter(FilterMode mode) { filter_ = mode; }

const SdlVideo::TextEntry* SdlVideo::textTexture(int font, const std::string& utf8, std::uint32_t rgb,
                                                 std::uint32_t outlineRgb) {
    // Masking before hashing means colours that differ only in their top byte share one cache
    // entry.
    rgb &= 0xFFFFFF;
    outlineRgb &= 0xFFFFFF;
    const std::uint64_t key = textKey(font, utf8, rgb, outlineRgb);
    auto found = textCache_.find(key);
    if (found != textCache_.end()) {
        TextEntry& e = found->second;
        // A hit must match every field. A different text that hashed to the same key is destroyed
        // and replaced by the new one.
        if (e.font == font && e.rgb == rgb && e.outlineRgb == outlineRgb && e.text == utf8) {
            e.lastUse = frame_;
            return &e;
        }
        if (e.texture) SDL_DestroyTexture(e.texture);
        textCache_.erase(found);
    }
    SdlText* text = fonts();
    if (!text) return nullptr;
    SDL_Surface* surface = text->render(font, utf8, rgb, outlineRgb);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    // The cache is trimmed before the insert, so an insert never grows it past TextCacheLimit.
    if (textCache_.size() >= TextCacheLimit) trimTextCache();
    TextEntry& e = textCache_[key];
    e.text = utf8;
    e.font = font;
    e.rgb = rgb;
    e.outlineRgb = outlineRgb;
    e.texture = texture;
    e.width = w;
    e.height = h;
    e.lastUse = frame_;
    return &e;
}

// The first pass counts entries not used in this frame or the previous one. At frame 100 the
// cutoff is 99, so entries last drawn at 98 or earlier go. When there are none, the cutoff becomes
// one past the median lastUse, and every entry at or below the median is dropped.
void SdlVideo::trimTextCache() {
    // Drop what the last frames did not draw; if every entry is in use, the
    // oldest half goes.
    std::uint64_t cutoff = frame_ > 0 ? frame_ - 1 : 0;
    std::size_t stale = 0;
    for (const auto& [key, e] : textCache_)
        if (e.lastUse < cutoff) ++stale;
    if (stale == 0) {
        std::vector<std::uint64_t> uses;
        uses.reserve(textCache_.size());
        for (const auto& [key, e] : textCache_) uses.push_back(e.lastUse);
        std::nth_element(uses.begin(), uses.begin() + uses.size() / 2, uses.end());
        cutoff = uses[uses.size() / 2] + 1;
    }
    for (auto it = textCache_.begin(); it != textCache_.end();) {
        if (it->second.lastUse < cutoff) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textCache_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlVideo::drawText(int font, int x, int y, const std::string& utf8, std::uint32_t rgb,
                        std::uint32_t outlineRgb) {
    if (!renderer_ || utf8.empty()) return;
    const TextEntry* e = textTexture(font, utf8, rgb, outlineRgb);
    if (!e) return;
    // Even with None, text blends so that the antialiased glyph edges and the transparent
    // background mix in. The text is drawn at its rendered size with its top-left at x,y.
    SDL_SetTextureBlendMode(e->texture, blend_ == BlendKind::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(e->texture, blend_ == BlendKind::None ? 255 : Uint8(blendParameter_));
    const SDL_Rect dst{x, y, e->width, e->height};
    SDL_RenderCopy(renderer_, e->texture, nullptr, &dst);
}

// Reads whatever target is current, which is the back buffer between presents. The clip is lifted
// for the read and restored afterwards, whether or not the read worked.
bool SdlVideo::readBackBuffer(Pixels& out) {
    if (!renderer_) return false;
    out.width = width_;
    out.height = height_;
    out.hasAlpha = false;
    out.argb.assign(static_cast<std::size_t>(width_) * height_, 0);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.argb.data(), width_ * 4);
    setClip(clip_[0], clip_[1], clip_[2], clip_[3]);
    if (rc != 0) return false;
    // The back buffer is opaque; what blending left in its alpha means nothing.
    for (std::uint32_t& p : out.argb) p |= 0xFF000000u;
    return true;
}

}  // namespace platform
