// A text engine that knows no glyphs: every half-width character is half the
// font size wide and every other character the full size. The runner uses it
// only when the SDL text engine is not available.
#pragma once

#include "platform/device.h"

namespace platform {

class FixedText : public TextEngine {
public:
    int createFont(const std::string& faceUtf8, int size, int thickness, bool antialiased, bool outline) override;
    int defaultFont() override { return 0; }
    int measure(int font, const std::string& utf8) override;
    void closeAll() override { sizes_.assign(1, 16); }

private:
    std::vector<int> sizes_{16};  // font 0 is the 16-pixel default
};

}  // namespace platform
