#include "platform/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>

#include "platform/core/LoadReport.h"

namespace platform {

struct SdlText::Font {
    TTF_Font* fill = nullptr;
    TTF_Font* edge = nullptr;  // the same face grown by a one-pixel outline
    bool antialiased = true;
    ~Font() {
        if (edge) TTF_CloseFont(edge);
        if (fill) TTF_CloseFont(fill);
    }
};

namespace {

struct FontFile {
    std::string path;
    int index = 0;
};

FontFile matchFont(const std::string& faceUtf8) {
    // The game names Windows faces; the IPA fonts are their look-alikes here.
    // Any other name goes to fontconfig, asked for a face that covers Japanese.
    std::string family = faceUtf8;
    if (faceUtf8 == "メイリオ")
        family = "IPAPGothic";
    else if (faceUtf8 == "ＭＳ ゴシック" || faceUtf8.empty())
        family = "IPAGothic";

    FontFile result;
    if (!FcInit()) return result;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return result;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult status = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &status);
    if (match) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            result.path = reinterpret_cast<const char*>(file);
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) result.index = index;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return result;
}

// The point size whose line height comes nearest to `cell` pixels (the game
// gives sizes as cell heights).
int pointSizeForCell(TTF_Font* font, int cell) {
    int lo = 1, hi = cell * 3 + 8;
    while (lo < hi) {  // largest size whose height stays within the cell
        int mid = (lo + hi + 1) / 2;
        if (TTF_SetFontSize(font, mid) == 0 && TTF_FontHeight(font) <= cell)
            lo = mid;
        else
            hi = mid - 1;
    }
    int best = lo;
    TTF_SetFontSize(font, lo);
    int below = cell - TTF_FontHeight(font);
    if (TTF_SetFontSize(font, lo + 1) == 0 && TTF_FontHeight(font) - cell < below) best = lo + 1;
    TTF_SetFontSize(font, best);
    return best;
}

SDL_Surface* toArgb(SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

// Without antialiasing SDL_ttf gives a palette picture: index 0 is the
// background, anything else the glyphs.
SDL_Surface* solidToArgb(SDL_Surface* solid, SDL_Color colour) {
    if (!solid) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, solid->w, solid->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
        const Uint32 ink = 0xFF000000u | (Uint32(colour.r) << 16) | (Uint32(colour.g) << 8) | colour.b;
        SDL_LockSurface(solid);
        for (int y = 0; y < solid->h; ++y) {
            const Uint8* src = static_cast<const Uint8*>(solid->pixels) + y * solid->pitch;
            Uint32* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
            for (int x = 0; x < solid->w; ++x) dst[x] = src[x] ? ink : 0u;
        }
        SDL_UnlockSurface(solid);
    }
    SDL_FreeSurface(solid);
    return out;
}

SDL_Surface* renderLine(TTF_Font* font, bool antialiased, const std::string& utf8, SDL_Color colour) {
    if (antialiased) return toArgb(TTF_RenderUTF8_Blended(font, utf8.c_str(), colour));
    return solidToArgb(TTF_RenderUTF8_Solid(font, utf8.c_str(), colour), colour);
}

// Kana of both kinds and kanji from the game's own names and captions: a font
// that lacks any of them draws the game's Japanese text as boxes.
constexpr Uint32 kJapaneseSamples[] = {
    0x3042,  // あ
    0x30A2,  // ア
    0x5F3E,  // 弾
    0x6C50,  // 汐
    0x706F,  // 灯
};

bool drawsJapanese(TTF_Font* font) {
    for (Uint32 c : kJapaneseSamples)
        if (!TTF_GlyphIsProvided32(font, c)) return false;
    return true;
}

std::string sizeBelowOne(int size) { return "font size " + std::to_string(size) + " is below 1"; }

SDL_Color colourOf(std::uint32_t rgb) {
    return SDL_Color{Uint8((rgb >> 16) & 0xFF), Uint8((rgb >> 8) & 0xFF), Uint8(rgb & 0xFF), 255};
}

}  // namespace

namespace {
SdlText* g_current = nullptr;
}  // namespace

SdlText::SdlText() { g_current = this; }

SdlText* SdlText::current() { return g_current; }

SdlText::~SdlText() {
    if (g_current == this) g_current = nullptr;
    closeAll();
    if (initialised_) TTF_Quit();
}

bool SdlText::ready() {
    if (initialised_) return true;
    if (initFailed_) return false;
    if (TTF_Init() != 0) {
        initFailed_ = true;
        return false;
    }
    initialised_ = true;
    return true;
}

SdlText::Font* SdlText::find(int font) const {
    if (font < 0 || font >= static_cast<int>(fonts_.size())) return nullptr;
    return fonts_[font].get();
}

std::string SdlText::fontFileFor(const std::string& faceUtf8) { return matchFont(faceUtf8).path; }

int SdlText::createFontFromFile(const std::string& path, int size, bool bold, bool antialiased, bool outline) {
    return openFont(path, 0, size, bold, antialiased, outline);
}

int SdlText::openFont(const std::string& path, int index, int size, bool bold, bool antialiased,
                      bool outline) {
    lastFailure_.clear();
    if (size <= 0) {
        lastFailure_ = sizeBelowOne(size);
        return -1;
    }
    if (path.empty()) {
        lastFailure_ = "no font file";
        return -1;
    }
    if (!ready()) {
        lastFailure_ = std::string("the font engine did not start: ") + TTF_GetError();
        return -1;
    }
    auto font = std::make_unique<Font>();
    font->antialiased = antialiased;
    font->fill = TTF_OpenFontIndex(path.c_str(), size, index);
    if (!font->fill) {
        lastFailure_ = TTF_GetError();
        return -1;
    }
    const int points = pointSizeForCell(font->fill, size);
    const int style = bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
    const int hinting = antialiased ? TTF_HINTING_NORMAL : TTF_HINTING_MONO;
    TTF_SetFontStyle(font->fill, style);
    TTF_SetFontHinting(font->fill, hinting);
    if (outline) {
        font->edge = TTF_OpenFontIndex(path.c_str(), points, index);
        if (!font->edge) {
            lastFailure_ = TTF_GetError();
            return -1;
        }
        TTF_SetFontStyle(font->edge, style);
        TTF_SetFontHinting(font->edge, hinting);
        TTF_SetFontOutline(font->edge, 1);
    }
    fonts_.push_back(std::move(font));
    return static_cast<int>(fonts_.size()) - 1;
}

int SdlText::createFont(const std::string& faceUtf8, int size, int thickness, bool antialiased, bool outline) {
    if (size <= 0) {
        lastFailure_ = sizeBelowOne(size);
        return -1;
    }
    const bool bold = thickness >= BoldThickness;
    const FontFile file = matchFont(faceUtf8);
    int font = openFont(file.path, file.index, size, bold, antialiased, outline);
    if (font < 0) {
        const std::string firstFailure = file.path.empty() ? "no installed font for face " + faceUtf8 : lastFailure_;
        // What fontconfig offered would not open: the plain gothic will do.
        const FontFile fallback = matchFont("");
        if (fallback.path != file.path) font = openFont(fallback.path, fallback.index, size, bold, antialiased, outline);
        if (font < 0) lastFailure_ = firstFailure;
    }
    checkJapanese(faceUtf8, font);
    return font;
}

// Without a Japanese font fontconfig still answers every face, with whatever
// Latin font it has; the game would then run with boxes for text and no word
// said, so the first font opened for each face is checked.
void SdlText::checkJapanese(const std::string& faceUtf8, int font) {
    const Font* f = find(font);
    if (!f || !checkedFaces_.insert(faceUtf8).second || drawsJapanese(f->fill)) return;
    const char* family = TTF_FontFaceFamilyName(f->fill);
    core::reportNoJapaneseFont(faceUtf8, family && *family ? family : "a font without Japanese");
}

int SdlText::defaultFont() {
    if (!find(defaultFont_)) defaultFont_ = createFont("ＭＳ ゴシック", 16, 0, false, false);
    return defaultFont_;
}

int SdlText::measure(int font, const std::string& utf8) {
    Font* f = find(font);
    if (!f || utf8.empty()) return 0;
    auto key = std::make_pair(font, utf8);
    if (auto known = widths_.find(key); known != widths_.end()) return known->second;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f->fill, utf8.c_str(), &w, &h) != 0) return 0;
    // Bounded: the game measures a handful of names; anything else is a test.
    if (widths_.size() > 4096) widths_.clear();
    widths_.emplace(std::move(key), w);
    return w;
}

int SdlText::lineHeight(int font) const {
    Font* f = find(font);
    return f ? TTF_FontHeight(f->edge ? f->edge : f->fill) : 0;
}

void SdlText::closeAll() {
    widths_.clear();
    for (auto& font : fonts_) font.reset();
    defaultFont_ = -1;
}

SDL_Surface* SdlText::render(int font, const std::string& utf8, std::uint32_t rgb, std::uint32_t outlineRgb) {
    Font* f = find(font);
    if (!f || utf8.empty()) return nullptr;
    SDL_Surface* fill = renderLine(f->fill, f->antialiased, utf8, colourOf(rgb));
    if (!fill || !f->edge) return fill;
    SDL_Surface* edge = renderLine(f->edge, f->antialiased, utf8, colourOf(outlineRgb));
    if (!edge) return fill;
    // The outline surface is the glyphs grown by one pixel on every side;
    // the fill goes on top of it, centred.
    SDL_Rect at{(edge->w - fill->w) / 2, (edge->h - fill->h) / 2, fill->w, fill->h};
    SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(fill, nullptr, edge, &at);
    SDL_FreeSurface(fill);
    return edge;
}

}  // namespace platform
