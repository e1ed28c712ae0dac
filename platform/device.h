// The seam between the platform front end (platform.cpp: handles, tracing,
// files, chance, geometry) and the devices that touch the machine. The real
// game installs SDL devices; the headless runner installs a virtual clock,
// scripted input, silent audio and, with --render, the SDL video device on an
// offscreen window. Game code never sees this header.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform {

// A decoded picture, row-major, one 0xAARRGGBB word per pixel (straight alpha).
struct Pixels {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;  // false: the file had no alpha channel (alpha is 255 everywhere)
    std::vector<std::uint32_t> argb;
};

// A rectangle of texels inside a texture.
struct SrcRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The largest texture a renderer takes; 0 on a side it does not limit.
struct TextureLimit {
    int width = 0;
    int height = 0;
};

struct WindowSpec {
    std::string titleUtf8;
    int width = 960;
    int height = 720;
    bool resizable = true;
    bool offscreen = false;  // no visible window (headless --render)
};

// Fonts work without a window, so that text widths are the same with and
// without rendering.
class TextEngine {
public:
    virtual ~TextEngine() = default;
    // faceUtf8 is a face name as the game asks for it ("メイリオ", "ＭＳ ゴシック", ...);
    // mapped to an installed font. -> font id >= 0, or -1.
    virtual int createFont(const std::string& faceUtf8, int size, int thickness, bool antialiased,
                           bool outline) = 0;
    // The built-in default font (16-pixel gothic, no antialiasing, no outline).
    virtual int defaultFont() = 0;
    virtual int measure(int font, const std::string& utf8) = 0;
    virtual void closeAll() = 0;
    // Why the last createFont that gave -1 failed ("" when it cannot tell).
    virtual std::string lastFailure() const { return {}; }
};

class VideoDevice {
public:
    virtual ~VideoDevice() = default;
    virtual bool open(const WindowSpec& shape) = 0;
    // Also called after a failed open, and when open was never called.
    virtual void close() = 0;
    // false once the window has been closed.
    virtual bool pumpEvents() = 0;
    virtual bool clear() = 0;
    // screenLog: lines of the on-screen log (UTF-8), drawn over the picture.
    virtual bool present(const std::vector<std::string>& screenLog) = 0;

    // -> texture id >= 0, or -1.
    virtual int createTexture(const Pixels& pixels) = 0;
    // Known once open; pictures larger than this are refused before decoding.
    virtual TextureLimit maxTexture() const { return {}; }
    // Draws `src` of the texture with its top-left, top-right, bottom-right and
    // bottom-left corners at corners[0..7] (x1,y1,...,x4,y4). mesh: draw as a
    // 7x7 bilinear grid (the front end asks for it when the quad is no
    // parallelogram).
    virtual void drawQuad(int texture, const SrcRect& src, const float corners[8], bool transparent,
                          bool mesh) = 0;
    virtual void drawLine(int x1, int y1, int x2, int y2, std::uint32_t rgb, int thickness) = 0;
    virtual void drawRectangle(int x1, int y1, int x2, int y2, std::uint32_t rgb, bool filled) = 0;
    virtual void drawText(int font, int x, int y, const std::string& utf8, std::uint32_t rgb,
                          std::uint32_t outlineRgb) = 0;
    virtual void setClip(int x1, int y1, int x2, int y2) = 0;
    virtual void setBlend(BlendKind kind, int parameter) = 0;
    virtual void setFilter(FilterMode mode) = 0;
    // The 960x720 back buffer as 0xAARRGGBB words (for screenshots and tests).
    virtual bool readBackBuffer(Pixels& out) = 0;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // false: no sound device; the game then runs silent (not an error).
    virtual bool open() = 0;
    // Also called after a failed open, and when open was never called.
    virtual void close() = 0;
    // -> sound id >= 0, or -1 when missing or undecodable.
    virtual int load(const std::string& path, int voices) = 0;
    // Why the last load that gave -1 failed ("" when it cannot tell).
    virtual std::string lastFailure() const { return {}; }
    virtual void setVolume(int sound, int volume) = 0;
    virtual void start(int sound, bool loop) = 0;
    virtual void halt(int sound) = 0;
};

class InputDevice {
public:
    virtual ~InputDevice() = default;
    virtual void readKeyboard(char keys[256]) = 0;
    virtual int readPad() = 0;
    // The headless runner's scripted CLOSE; real input never closes.
    virtual bool closeRequested() { return false; }
};

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic milliseconds since an arbitrary start.
    virtual std::int64_t nowMs() = 0;
    virtual void sleepMs(int ms) = 0;
    // Called after every PresentFrame (the headless clock adds --frame-ms).
    virtual void framePresented() {}
};

struct Backend {
    VideoDevice* video = nullptr;  // may be null (headless without --render)
    AudioDevice* audio = nullptr;
    InputDevice* input = nullptr;
    Clock* clock = nullptr;
    TextEngine* text = nullptr;
    bool seedFromClock = true;  // the real game; the runner gives a seed
    std::uint32_t seed = 1;
    bool singleInstance = true;  // refuse a second running copy
    int maxFrames = -1;          // after N presented frames PumpMessages reports a close
    bool offscreenWindow = false;  // open the window with WindowSpec::offscreen (headless --render)
};

// Installed by main() before gameMain runs.
void installBackend(const Backend& backend);
// Tracing: every platform call is written to `sink` as one line (see the
// runner's documentation). nullptr turns it off (the default; costs nothing).
void setTraceSink(std::FILE* sink);
void setStateDumpSink(std::FILE* sink);
// Lines about pictures, sounds, fonts and files that failed to load go to
// `sink`; nullptr (the default) is stderr.
void setReportSink(std::FILE* sink);
void setTestOptions(const TestOptions& options);
// Number of PresentFrame calls that have returned.
long presentedFrames();
// Restarts RandomUpTo's generator from `seed` (tests; InitializeLibrary seeds it too).
void seedRandom(std::uint32_t seed);

}  // namespace platform
