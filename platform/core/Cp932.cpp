#include "platform/core/Cp932.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace platform::core {
namespace {

// One converter per direction, opened on first use and kept for the run:
// opening iconv costs far more than converting a line of text.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; on a bad or unmappable sequence it appends
    // `replacement`, skips `skip(in, left)` bytes and carries on.
    template <typename Skip>
    std::string run(const char* data, std::size_t length, const char* replacement, Skip skip) {
        std::string out;
        if (!ok()) {
            out.assign(data, length);
            return out;
        }
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(data);
        std::size_t inLeft = length;
        char buffer[512];
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            std::size_t r = iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            if (r != static_cast<std::size_t>(-1)) continue;
            if (errno == E2BIG) continue;
            // EILSEQ (bad or unmappable) or EINVAL (cut off at the end).
            out += replacement;
            std::size_t n = skip(in, inLeft);
            if (n == 0 || n > inLeft) n = inLeft;
            in += n;
            inLeft -= n;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        iconv(cd_, nullptr, nullptr, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        return out;
    }

private:
    iconv_t cd_;
};

std::size_t skipOneByte(const char*, std::size_t) { return 1; }

// Length of the UTF-8 sequence that starts at `in`, or 1 when it is broken.
std::size_t skipUtf8Char(const char* in, std::size_t left) {
    unsigned char c = static_cast<unsigned char>(in[0]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (n > left) return 1;
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(in[i]) & 0xC0) != 0x80) return 1;
    return n;
}

std::size_t skipUtf16Unit(const char*, std::size_t) { return 2; }

}  // namespace

std::string cp932ToUtf8(const char* text, std::size_t length) {
    static Converter conv("UTF-8", "CP932");
    return conv.run(text, length, "\xEF\xBF\xBD", skipOneByte);
}

std::string cp932ToUtf8(const char* text) { return text ? cp932ToUtf8(text, std::strlen(text)) : std::string(); }

std::string utf8ToCp932(const char* text, std::size_t length) {
    static Converter conv("CP932", "UTF-8");
    return conv.run(text, length, "?", skipUtf8Char);
}

std::string utf16ToCp932(const char* bytes, std::size_t length, bool bigEndian) {
    static Converter le("CP932", "UTF-16LE");
    static Converter be("CP932", "UTF-16BE");
    length &= ~static_cast<std::size_t>(1);  // a dangling odd byte carries no character
    return (bigEndian ? be : le).run(bytes, length, "?", skipUtf16Unit);
}

}  // namespace platform::core
