#include "platform/core/Trace.h"

#include <cstring>

#include "platform/core/Cp932.h"

namespace platform::core {

TraceLine::TraceLine(const char* operation) : out_(runtime().trace) {
    std::fprintf(out_, "%ld %s", runtime().frames, operation);
}

TraceLine::~TraceLine() { std::fputc('\n', out_); }

TraceLine& TraceLine::i(long long value) {
    std::fprintf(out_, " %lld", value);
    return *this;
}

TraceLine& TraceLine::f(double value) {
    std::fprintf(out_, " %.9g", value);
    return *this;
}

TraceLine& TraceLine::s(const char* cp932) { return s(cp932, cp932 ? std::strlen(cp932) : 0); }

TraceLine& TraceLine::s(const char* cp932, std::size_t length) {
    std::string quoted = quoteUtf8(cp932 ? cp932ToUtf8(cp932, length) : std::string());
    std::fputc(' ', out_);
    std::fwrite(quoted.data(), 1, quoted.size(), out_);
    return *this;
}

TraceLine& TraceLine::colour(unsigned int rgb) {
    std::fprintf(out_, " #%06x", rgb & 0xFFFFFFu);
    return *this;
}

TraceLine& TraceLine::raw(const char* text) {
    std::fputs(text, out_);
    return *this;
}

std::string quoteUtf8(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (char c : utf8) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20 || u == 0x7F) {
            // Keep one call per line whatever the text holds.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", u);
            out += hex;
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

}  // namespace platform::core
