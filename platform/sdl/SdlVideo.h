// The window and everything drawn in it: SDL2's OpenGL renderer drawing into
// a 960x720 target texture, which each present stretches over the window.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/device.h"
#include "platform/sdl/InstanceLock.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class SdlText;

class SdlVideo final : public VideoDevice {
public:
    // Text is drawn with the fonts of `text`, which must outlive the device.
    explicit SdlVideo(SdlText& text);
    // Text is drawn with the fonts of the SdlText alive at the time.
    SdlVideo();
    ~SdlVideo() override;
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    // The real game: open() fails while another copy holds its window.
    void setSingleInstance(bool on) { singleInstance_ = on; }
    // The last open() failed only because another copy holds the lock.
    bool anotherCopyRunning() const { return anotherCopyRunning_; }

    bool open(const WindowSpec& shape) override;
    void close() override;
    bool pumpEvents() override;
    bool clear() override;
    bool present(const std::vector<std::string>& screenLog) override;

    int createTexture(const Pixels& pixels) override;
    TextureLimit maxTexture() const override;
    void drawQuad(int texture, const SrcRect& src, const float corners[8], bool transparent, bool mesh) override;
    void drawLine(int x1, int y1, int x2, int y2, std::uint32_t rgb, int thickness) override;
    void drawRectangle(int x1, int y1, int x2, int y2, std::uint32_t rgb, bool filled) override;
    void drawText(int font, int x, int y, const std::string& utf8, std::uint32_t rgb,
                  std::uint32_t outlineRgb) override;
    void setClip(int x1, int y1, int x2, int y2) override;
    void setBlend(BlendKind kind, int parameter) override;
    void setFilter(FilterMode mode) override;
    bool readBackBuffer(Pixels& out) override;

    bool isOpen() const { return renderer_ != nullptr; }
    SDL_Window* window() const { return window_; }
    // Name of the SDL render driver in use ("opengl", ...), empty when closed.
    std::string rendererName() const;
    // Rendered texts kept for reuse.
    std::size_t cachedTexts() const { return textCache_.size(); }
    static constexpr std::size_t TextCacheLimit = 1024;

private:
    struct Texture {
        SDL_Texture* plain = nullptr;  // the picture as loaded
        // The other reading of `transparent`: for a picture with alpha, a
        // fully opaque copy (transparent 0); for one without, a copy with
        // pure black cut out (transparent 1). Null when it would not differ.
        SDL_Texture* variant = nullptr;
        bool hasAlpha = false;
        int width = 0, height = 0;
        int plainScale = 0;  // SDL_ScaleMode of each, as last set
        int variantScale = 0;
    };
    struct TextEntry {
        std::string text;
        int font = -1;
        std::uint32_t rgb = 0, outlineRgb = 0;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastUse = 0;
    };

    SDL_Texture* pick(Texture& texture, bool transparent);
    void applyBlend(SDL_Texture* texture, bool honourAlpha);
    void useScaleMode(SDL_Texture* sdl, int& current);
    void setDrawColour(std::uint32_t rgb);
    const TextEntry* textTexture(int font, const std::string& utf8, std::uint32_t rgb, std::uint32_t outlineRgb);
    void trimTextCache();
    void drawLog(const std::vector<std::string>& lines);
    void releaseAll();

    SdlText* fonts();

    SdlText* text_ = nullptr;
    bool singleInstance_ = false;
    bool anotherCopyRunning_ = false;
    InstanceLock lock_;
    bool videoStarted_ = false;
    bool offscreen_ = false;
    bool closed_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;
    int width_ = 960, height_ = 720;

    BlendKind blend_ = BlendKind::None;
    int blendParameter_ = 255;
    FilterMode filter_ = FilterMode::Nearest;
    int clip_[4] = {0, 0, 960, 720};

    std::vector<Texture> textures_;
    std::unordered_map<std::uint64_t, TextEntry> textCache_;
    std::uint64_t frame_ = 0;
};

}  // namespace platform
