// Fonts through SDL2_ttf, faces found through fontconfig. Works without a
// window: the headless runner measures text exactly as the game does.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/device.h"

struct _TTF_Font;
struct SDL_Surface;

namespace platform {

class SdlText final : public TextEngine {
public:
    SdlText();
    ~SdlText() override;
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    int createFont(const std::string& faceUtf8, int size, int thickness, bool antialiased,
                   bool outline) override;
    int defaultFont() override;
    int measure(int font, const std::string& utf8) override;
    void closeAll() override;
    std::string lastFailure() const override { return lastFailure_; }

    // The same from a font file (no fontconfig); -1 when it cannot be opened.
    int createFontFromFile(const std::string& path, int size, bool bold, bool antialiased, bool outline);

    // The font file fontconfig gives for a face name as the game spells it;
    // empty when nothing matches.
    static std::string fontFileFor(const std::string& faceUtf8);
    // Thickness (0..9 as the game gives it) from which text is drawn bold.
    static constexpr int BoldThickness = 7;

    // Renders the text as a 32-bit ARGB surface (straight alpha), outline
    // included; the caller frees it. nullptr for an unknown font or empty text.
    SDL_Surface* render(int font, const std::string& utf8, std::uint32_t rgb, std::uint32_t outlineRgb);
    // Line height in pixels of a font (0 when unknown).
    int lineHeight(int font) const;
    // The engine most recently made and still alive (the one the game's
    // fonts live in), or nullptr.
    static SdlText* current();

private:
    struct Font;
    bool ready();
    int openFont(const std::string& path, int index, int size, bool bold, bool antialiased, bool outline);
    Font* find(int font) const;
    void checkJapanese(const std::string& faceUtf8, int font);

    bool initialised_ = false;
    bool initFailed_ = false;
    int defaultFont_ = -1;
    // Ids are indices and are never reused, so a cache keyed by id cannot
    // confuse a closed font with a later one.
    std::vector<std::unique_ptr<Font>> fonts_;
    // The battle measures the phase name every frame; asking the font file
    // each time dominated a headless run. Widths never change for an id.
    std::map<std::pair<int, std::string>, int> widths_;
    std::string lastFailure_;
    // Faces whose font has been checked for Japanese, so that a face the
    // game opens at many sizes is reported once.
    std::set<std::string> checkedFaces_;
};

}  // namespace platform
