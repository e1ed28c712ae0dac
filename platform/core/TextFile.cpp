#include "platform/core/TextFile.h"

#include <climits>
#include <cstring>

#include "platform/core/Cp932.h"
#include "platform/core/FileOpen.h"

namespace platform::core {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::unique_ptr<TextFile> TextFile::open(const std::string& path, std::string& whyNot) {
    std::string bytes;
    if (!readWholeFile(path, bytes, whyNot)) return nullptr;
    return fromBytes(std::move(bytes));
}

std::unique_ptr<TextFile> TextFile::fromBytes(std::string bytes) {
    auto starts = [&](const char* bom, std::size_t n) { return bytes.size() >= n && std::memcmp(bytes.data(), bom, n) == 0; };
    std::string text;
    if (starts("\xEF\xBB\xBF", 3))
        text = utf8ToCp932(bytes.data() + 3, bytes.size() - 3);
    else if (starts("\xFF\xFE", 2))
        text = utf16ToCp932(bytes.data() + 2, bytes.size() - 2, false);
    else if (starts("\xFE\xFF", 2))
        text = utf16ToCp932(bytes.data() + 2, bytes.size() - 2, true);
    else
        text = std::move(bytes);
    return std::unique_ptr<TextFile>(new TextFile(std::move(text)));
}

int TextFile::scan(const char* format, va_list args, std::string* assigned) {
    int count = 0;
    bool converted = false;  // a conversion has completed (then the end is no longer -1)
    const std::size_t size = text_.size();
    auto inputEnded = [&]() { return converted ? count : -1; };
    if (!format) return 0;

    for (const char* f = format; *f;) {
        if (isSpace(*f)) {
            while (isSpace(*f)) ++f;
            while (pos_ < size && isSpace(text_[pos_])) ++pos_;
            continue;
        }
        if (*f != '%') {
            if (pos_ >= size) return inputEnded();
            if (text_[pos_] != *f) return count;
            ++pos_;
            ++f;
            continue;
        }
        ++f;
        if (*f == '%') {
            while (pos_ < size && isSpace(text_[pos_])) ++pos_;
            if (pos_ >= size) return inputEnded();
            if (text_[pos_] != '%') return count;
            ++pos_;
            ++f;
            continue;
        }
        bool suppress = false;
        if (*f == '*') {
            suppress = true;
            ++f;
        }
        long width = 0;
        while (isDigit(*f)) {
            if (width < 1000000) width = width * 10 + (*f - '0');
            ++f;
        }
        if (width == 0) width = LONG_MAX;
        if (*f != 'd') return count;  // a directive this reader does not know ends the scan
        ++f;

        while (pos_ < size && isSpace(text_[pos_])) ++pos_;
        if (pos_ >= size) return inputEnded();
        std::size_t p = pos_;
        long used = 0;
        bool negative = false;
        if (text_[p] == '+' || text_[p] == '-') {
            negative = text_[p] == '-';
            ++p;
            ++used;
        }
        if (p >= size || used >= width || !isDigit(text_[p])) return count;  // matching failure
        // Accumulate as a negative number so that INT_MIN itself is reachable.
        long long value = 0;
        bool overflow = false;
        while (p < size && used < width && isDigit(text_[p])) {
            if (!overflow) {
                value = value * 10 - (text_[p] - '0');
                if (value < static_cast<long long>(INT_MIN)) overflow = true;
            }
            ++p;
            ++used;
        }
        pos_ = p;
        int result;
        if (negative)
            result = overflow ? INT_MIN : static_cast<int>(value);
        else
            result = (overflow || value < -static_cast<long long>(INT_MAX)) ? INT_MAX : static_cast<int>(-value);
        converted = true;
        if (!suppress) {
            int* target = va_arg(args, int*);
            if (target) *target = result;
            ++count;
            if (assigned) {
                *assigned += ' ';
                *assigned += std::to_string(result);
            }
        }
    }
    return count;
}

int TextFile::readLine(char* buffer, int size) {
    if (!buffer || size <= 0 || atEnd()) return -1;
    const std::size_t limit = static_cast<std::size_t>(size - 1);
    const std::size_t end = text_.size();
    std::size_t p = pos_;
    std::size_t stored = 0;
    while (p < end && stored < limit) {
        char c = text_[p];
        if (c == '\n') break;
        if (c == '\r' && p + 1 < end && text_[p + 1] == '\n') break;
        buffer[stored++] = c;
        ++p;
    }
    // The line end is consumed only when the read stopped at it. A read that
    // stopped because the buffer was full leaves it for the next read (which
    // then returns the empty rest of the line): only so can a reader that
    // drops the rest of an over-long line tell where that line ends, even
    // when its text exactly fills the buffer.
    // (A one-byte buffer holds no text at all; it still moves past line ends.)
    if (stored < limit || limit == 0) {
        if (p < end && text_[p] == '\r' && p + 1 < end && text_[p + 1] == '\n')
            p += 2;
        else if (p < end && text_[p] == '\n')
            p += 1;
    }
    buffer[stored] = '\0';
    pos_ = p;
    return static_cast<int>(stored);
}

}  // namespace platform::core
