// A text file opened for the game: its whole content in code page 932 and a
// read position. The scanf-like reader is our own small parser over this
// buffer; file bytes never reach a C format function.
#pragma once

#include <cstdarg>
#include <memory>
#include <string>

namespace platform::core {

class TextFile {
public:
    // Reads the whole file; a byte-order mark of UTF-8 or UTF-16 (either byte
    // order) converts the text to code page 932, anything else is taken as it
    // stands. nullptr when the file cannot be read, with the reason in
    // `whyNot`.
    static std::unique_ptr<TextFile> open(const std::string& path, std::string& whyNot);
    static std::unique_ptr<TextFile> fromBytes(std::string bytes);

    // scanf rules for the directives the game uses: whitespace (skips any
    // run of blanks and line ends), literal characters, %d (optional width,
    // sign, overflow clamped to INT_MIN/INT_MAX), %*d and %%. -> items
    // assigned, or -1 when the input ends before the first conversion.
    // Every assigned value is appended to `assigned` (for the trace) when it
    // is not null.
    int scan(const char* format, va_list args, std::string* assigned = nullptr);

    // Up to CR LF or LF (consumed, not stored) or the end, storing at most
    // size-1 bytes and a zero byte; what does not fit stays for the next
    // read. -> bytes stored, or -1 at the end (buffer untouched).
    int readLine(char* buffer, int size);

    bool atEnd() const { return pos_ >= text_.size(); }
    const std::string& text() const { return text_; }

private:
    explicit TextFile(std::string text) : text_(std::move(text)) {}
    std::string text_;
    std::size_t pos_ = 0;
};

}  // namespace platform::core
