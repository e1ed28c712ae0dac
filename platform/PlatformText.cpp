// Fonts and text: handles over the text engine's fonts, code page 932 texts
// converted to UTF-8 on their way to the devices.
#include <cstdarg>
#include <cstring>

#include "platform/core/Cp932.h"
#include "platform/core/Formatted.h"
#include "platform/core/LoadReport.h"
#include "platform/core/Runtime.h"
#include "platform/core/Trace.h"
#include "platform/platform.h"

using platform::core::FontEntry;
using platform::core::HandleKind;
using platform::core::runtime;
using platform::core::TraceLine;
using platform::core::tracing;

namespace {

// Width of the default font's half-width cell, used to measure when no text
// engine is installed (the 16-pixel gothic is 8 pixels per byte).
constexpr int kDefaultCellWidth = 8;

// Exactly length bytes are converted from code page 932 to UTF-8, and both colours lose their top
// byte. Nothing is drawn without video, with a negative font or with null text.
void drawWithEngineFont(int font, int x, int y, const char* text, std::size_t length, unsigned int colour,
                        unsigned int outline) {
    auto& r = runtime();
    if (!r.backend.video || font < 0 || !text) return;
    r.backend.video->drawText(font, x, y, platform::core::cp932ToUtf8(text, length), colour & 0xFFFFFFu,
                              outline & 0xFFFFFFu);
}

// Gives -1 for an unknown handle, which drawWithEngineFont then ignores. A font made without a
// text engine also holds -1.
int engineFontOf(int handle) {
    auto& r = runtime();
    int index = r.lookup(handle, HandleKind::Font);
    return index < 0 ? -1 : r.fonts[static_cast<std::size_t>(index)].font;
}

// Gives -1 without a text engine, so default-font draws do nothing.
int defaultEngineFont() {
    auto* text = runtime().backend.text;
    return text ? text->defaultFont() : -1;
}

}  // namespace

// A size below 1 is refused before the engine is asked. Without a text engine, a positive size
// still gets a handle, but its font is -1, so drawing with it does nothing. Of the style bits,
// only Antialiased and Outline reach the engine. Returns -1 for a null face or any refusal.
int CreateFontToHandle(const char* face, int size, int thickness, int style, int charSet, int edgeSize, int italic,
                       int reuseHandle) {
    auto& r = runtime();
    int result = -1;
    if (face) {
        const std::string faceUtf8 = platform::core::cp932ToUtf8(face);
        int font = -1;
        std::string whyNot;
        if (size <= 0) {
            whyNot = "font size " + std::to_string(size) + " is below 1";
        } else if (r.backend.text) {
            font = r.backend.text->createFont(faceUtf8, size, thickness, (style & FontStyle::Antialiased) != 0,
                                              (style & FontStyle::Outline) != 0);
            if (font < 0) whyNot = r.backend.text->lastFailure();
            if (font < 0 && whyNot.empty()) whyNot = "the font engine refused it";
        }
        if (whyNot.empty()) {
            r.fonts.push_back(FontEntry{font});
            result = r.newHandle(HandleKind::Font, static_cast<int>(r.fonts.size() - 1));
        } else {
            platform::core::reportCannotLoad("font " + faceUtf8, whyNot);
        }
    }
    if (tracing())
        TraceLine("CreateFontToHandle").s(face).i(size).i(thickness).i(style).i(charSet).i(edgeSize).i(italic)
            .i(reuseHandle).arrow().i(result);
    return result;
}

// The font handle is resolved on each call. A null text is traced but not drawn.
int DrawTextWithFont(int x, int y, const char* text, unsigned int colour, int font, unsigned int outlineColour) {
    if (tracing()) TraceLine("DrawTextWithFont").i(x).i(y).s(text).colour(colour).i(font).colour(outlineColour);
    if (text) drawWithEngineFont(engineFontOf(font), x, y, text, std::strlen(text), colour, outlineColour);
    return 0;
}

// The whole formatted text is built before tracing, so the trace shows the final string with its
// exact size. No outline colour is passed.
int DrawFormattedWithFont(int x, int y, unsigned int colour, int font, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    platform::core::Formatted text(format, args);
    va_end(args);
    if (tracing()) TraceLine("DrawFormattedWithFont").i(x).i(y).colour(colour).i(font).s(text.text(), text.size());
    drawWithEngineFont(engineFontOf(font), x, y, text.text(), text.size(), colour, 0);
    return 0;
}

int DrawTextDefault(int x, int y, const char* text, unsigned int colour) {
    if (tracing()) TraceLine("DrawTextDefault").i(x).i(y).s(text).colour(colour);
    if (text) drawWithEngineFont(defaultEngineFont(), x, y, text, std::strlen(text), colour, 0);
    return 0;
}

// Draws with the default font, with the same formatting and tracing as DrawFormattedWithFont.
int DrawFormattedDefault(int x, int y, unsigned int colour, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    platform::core::Formatted text(format, args);
    va_end(args);
    if (tracing()) TraceLine("DrawFormattedDefault").i(x).i(y).colour(colour).s(text.text(), text.size());
    drawWithEngineFont(defaultEngineFont(), x, y, text.text(), text.size(), colour, 0);
    return 0;
}

// Measures at most byteCount bytes and stops at the first NUL. Without a text engine, each byte is
// 8 pixels wide: "abc" measures 24, and a double-byte character measures 16.
int MeasureTextDefault(const char* text, int byteCount) {
    int result = 0;
    if (text && byteCount > 0) {
        std::size_t length = strnlen(text, static_cast<std::size_t>(byteCount));
        auto* engine = runtime().backend.text;
        if (engine)
            result = engine->measure(engine->defaultFont(), platform::core::cp932ToUtf8(text, length));
        else
            result = static_cast<int>(length) * kDefaultCellWidth;
    }
    if (tracing()) TraceLine("MeasureTextDefault").s(text).i(byteCount).arrow().i(result);
    return result;
}
