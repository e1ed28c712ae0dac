#include "platform/headless/FixedText.h"

namespace platform {

int FixedText::createFont(const std::string&, int size, int, bool, bool) {
    if (size <= 0) return -1;
    sizes_.push_back(size);
    return static_cast<int>(sizes_.size() - 1);
}

int FixedText::measure(int font, const std::string& utf8) {
    if (font < 0 || static_cast<std::size_t>(font) >= sizes_.size()) return 0;
    const int size = sizes_[static_cast<std::size_t>(font)];
    int width = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        // ASCII and half-width katakana (U+FF61..U+FF9F, EF BD A1..EF BE 9F) are half-width;
        // a rough rule is enough for a fallback.
        width += c < 0x80 ? size / 2 : size;
    }
    return width;
}

}  // namespace platform
