#include "platform/headless/VisibleText.h"

#include <cstdint>

namespace platform {
namespace {

// Code points that take up no space on a terminal: soft hyphen, zero-width
// and direction marks, line and paragraph separators, word joiners and
// isolates, the byte order mark (zero-width no-break space), annotation marks.
bool isInvisible(std::uint32_t cp) {
    struct Range {
        std::uint32_t first, last;
    };
    constexpr Range kInvisible[] = {
        {0x0080, 0x009F}, {0x00AD, 0x00AD}, {0x200B, 0x200F}, {0x2028, 0x202E},
        {0x2060, 0x206F}, {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB},
    };
    for (const Range& r : kInvisible)
        if (cp >= r.first && cp <= r.last) return true;
    return false;
}

// The length of the well-formed UTF-8 sequence of two or more bytes at `i`
// (its code point in `cp`), or 0.
std::size_t utf8Sequence(std::string_view s, std::size_t i, std::uint32_t& cp) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    std::uint32_t min = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > s.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

void appendEscaped(std::string& out, unsigned char c) {
    static const char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
}

}  // namespace

std::string visibleText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        std::uint32_t cp = 0;
        std::size_t length = c >= 0x80 ? utf8Sequence(text, i, cp) : 0;
        if (length == 0) length = 1;  // a lone byte: written out
        const bool shows = length > 1 && !isInvisible(cp);
        for (std::size_t k = 0; k < length; ++k) {
            if (shows)
                out += text[i + k];
            else
                appendEscaped(out, static_cast<unsigned char>(text[i + k]));
        }
        i += length;
    }
    return out;
}

}  // namespace platform
