/*
 * Builds each trace line in one shared buffer. The constructor clears it and writes the frame
 * count and operation name, each appender adds one space-led field, and the destructor adds the
 * newline and writes the line to the sink captured at construction. Text arguments are converted
 * from code page 932 to UTF-8 and passed through quoteUtf8, whose escapes keep every call on a
 * single output line.
 */
#include "platform/core/Trace.h"

#include <charconv>
#include <cstring>

#include "platform/core/Cp932.h"

namespace platform::core {
namespace {

// The line being built; its capacity is kept from line to line. Lines never
// nest: no traced operation calls another.
std::string& pending() {
    static std::string line;
    return line;
}

void appendInteger(std::string& out, long long value) {
    char digits[24];
    // 24 characters hold any long long, whose longest form (the minimum value with its sign) is 20
    // characters.
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

}  // namespace

// The sink is taken when the line starts, and the destructor writes to that same stream.
TraceLine::TraceLine(const char* operation) : out_(runtime().trace) {
    std::string& line = pending();
    line.clear();
    appendInteger(line, runtime().frames);
    line += ' ';
    line += operation;
}

TraceLine::~TraceLine() {
    std::string& line = pending();
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), out_);
}

TraceLine& TraceLine::i(long long value) {
    std::string& line = pending();
    line += ' ';
    appendInteger(line, value);
    return *this;
}

TraceLine& TraceLine::f(double value) {
    // The same characters as printf's %.9g, without printf's cost.
    char digits[48];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 9);
    std::string& line = pending();
    line += ' ';
    line.append(digits, end);
    return *this;
}

// A null pointer is traced as the empty quoted text "", like an empty string.
TraceLine& TraceLine::s(const char* cp932) { return s(cp932, cp932 ? std::strlen(cp932) : 0); }

TraceLine& TraceLine::s(const char* cp932, std::size_t length) {
    std::string& line = pending();
    line += ' ';
    line += quoteUtf8(cp932 ? cp932ToUtf8(cp932, length) : std::string());
    return *this;
}

TraceLine& TraceLine::colour(unsigned int rgb) {
    static const char hex[] = "0123456789abcdef";
    char text[8] = {' ', '#'};
    // Nibbles are taken from bit 20 down to bit 0, so only the low 24 bits appear: 0x12AB34 gives
    // " #12ab34".
    for (int k = 0; k < 6; ++k) text[2 + k] = hex[(rgb >> (20 - 4 * k)) & 0xF];
    pending().append(text, 8);
    return *this;
}

TraceLine& TraceLine::raw(const char* text) {
    pending() += text;
    return *this;
}

TraceLine& TraceLine::list(const int* values, int count) {
    std::string& line = pending();
    line += " [";
    // A count of zero or less writes " []".
    for (int k = 0; k < count; ++k) {
        if (k) line += ',';
        appendInteger(line, values[k]);
    }
    line += ']';
    return *this;
}

std::string quoteUtf8(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size() + 2);
    out += '"';
    // Bytes of 0x80 and above pass unchanged, so multibyte UTF-8 sequences survive intact.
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
            // Each remaining control byte becomes a four-character escape, so 0x1B is written as
            // \x1b.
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
