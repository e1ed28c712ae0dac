// printf-style formatting of the game's own format strings into a buffer
// that needs no allocation for the usual short texts.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

namespace platform::core {

class Formatted {
public:
    Formatted(const char* format, std::va_list args) {
        if (!format) return;
        std::va_list again;
        va_copy(again, args);
        int n = std::vsnprintf(small_, sizeof small_, format, args);
        if (n < 0) {
            small_[0] = '\0';
            n = 0;
        } else if (static_cast<std::size_t>(n) >= sizeof small_) {
            big_.resize(static_cast<std::size_t>(n) + 1);
            std::vsnprintf(big_.data(), big_.size(), format, again);
            text_ = big_.data();
        }
        va_end(again);
        size_ = static_cast<std::size_t>(n);
    }
    Formatted(const Formatted&) = delete;
    Formatted& operator=(const Formatted&) = delete;

    const char* text() const { return text_; }
    std::size_t size() const { return size_; }

private:
    char small_[512] = {};
    std::string big_;
    const char* text_ = small_;
    std::size_t size_ = 0;
};

}  // namespace platform::core
