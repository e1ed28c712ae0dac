// Wraps the runner's video device and saves the back buffer as a PNG at the
// PresentFrame of each frame asked for with --shot.
#pragma once

#include <map>
#include <string>

#include "platform/device.h"

namespace platform {

// Every operation except present forwards unchanged to the wrapped device, so drawing reaches it
// exactly as it would without shots; present adds the capture after the inner present.
class ShotVideo : public VideoDevice {
public:
    // The inner device is held by reference and must outlive this wrapper; the shot table is taken
    // by value, each frame number mapping to one or more PNG paths.
    ShotVideo(VideoDevice& inner, std::multimap<long, std::string> shots) : inner_(inner), shots_(std::move(shots)) {}

    bool open(const WindowSpec& shape) override { return inner_.open(shape); }
    void close() override { inner_.close(); }
    bool pumpEvents() override { return inner_.pumpEvents(); }
    bool clear() override { return inner_.clear(); }
    bool present(const std::vector<std::string>& screenLog) override;
    int createTexture(const Pixels& pixels) override { return inner_.createTexture(pixels); }
    TextureLimit maxTexture() const override { return inner_.maxTexture(); }
    void drawQuad(int texture, const SrcRect& src, const float corners[8], bool transparent, bool mesh) override {
        inner_.drawQuad(texture, src, corners, transparent, mesh);
    }
    void drawLine(int x1, int y1, int x2, int y2, std::uint32_t rgb, int thickness) override {
        inner_.drawLine(x1, y1, x2, y2, rgb, thickness);
    }
    void drawRectangle(int x1, int y1, int x2, int y2, std::uint32_t rgb, bool filled) override {
        inner_.drawRectangle(x1, y1, x2, y2, rgb, filled);
    }
    void drawText(int font, int x, int y, const std::string& utf8, std::uint32_t rgb, std::uint32_t outlineRgb) override {
        inner_.drawText(font, x, y, utf8, rgb, outlineRgb);
    }
    void setClip(int x1, int y1, int x2, int y2) override { inner_.setClip(x1, y1, x2, y2); }
    void setBlend(BlendKind kind, int parameter) override { inner_.setBlend(kind, parameter); }
    void setFilter(FilterMode mode) override { inner_.setFilter(mode); }
    bool readBackBuffer(Pixels& out) override { return inner_.readBackBuffer(out); }

    // One line for each shot that could not be taken or written.
    const std::vector<std::string>& failures() const { return failures_; }

private:
    VideoDevice& inner_;
    // A multimap so one frame can name several files; present finds them all with equal_range, and
    // no entry is removed once its shot is taken.
    std::multimap<long, std::string> shots_;
    // Filled by present and never cleared here, so it collects the failures of the whole run.
    std::vector<std::string> failures_;
};

}  // namespace platform
