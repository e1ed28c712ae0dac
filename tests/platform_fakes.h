// Recording devices and a fixture that gives each platform test a clean
// front end (no backend, no trace) and leaves one behind.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/device.h"
#include "temp_folder.h"

namespace platform_test {

struct RecordedQuad {
    int texture;
    platform::SrcRect src;
    std::array<float, 8> corners;
    bool transparent;
    bool mesh;
};

class RecordingVideo : public platform::VideoDevice {
public:
    std::vector<platform::Pixels> textures;
    std::vector<RecordedQuad> quads;
    std::vector<std::string> texts;
    std::vector<std::vector<std::string>> presents;
    bool closedWindow = false;
    platform::TextureLimit limit;  // the renderer's largest texture

    bool open(const platform::WindowSpec&) override { return true; }
    void close() override {}
    bool pumpEvents() override { return !closedWindow; }
    bool clear() override { return true; }
    bool present(const std::vector<std::string>& log) override {
        presents.push_back(log);
        return true;
    }
    int createTexture(const platform::Pixels& p) override {
        textures.push_back(p);
        return static_cast<int>(textures.size() - 1);
    }
    platform::TextureLimit maxTexture() const override { return limit; }
    void drawQuad(int texture, const platform::SrcRect& src, const float c[8], bool transparent, bool mesh) override {
        RecordedQuad q{texture, src, {}, transparent, mesh};
        for (int i = 0; i < 8; ++i) q.corners[static_cast<std::size_t>(i)] = c[i];
        quads.push_back(q);
    }
    void drawLine(int, int, int, int, std::uint32_t, int) override {}
    void drawRectangle(int, int, int, int, std::uint32_t, bool) override {}
    void drawText(int font, int, int, const std::string& utf8, std::uint32_t, std::uint32_t) override {
        texts.push_back(std::to_string(font) + ":" + utf8);
    }
    void setClip(int, int, int, int) override {}
    void setBlend(BlendKind, int) override {}
    void setFilter(FilterMode) override {}
    bool readBackBuffer(platform::Pixels&) override { return false; }
};

class RecordingText : public platform::TextEngine {
public:
    std::vector<std::string> measured;
    int createFont(const std::string&, int size, int, bool, bool) override { return size > 0 ? 7 : -1; }
    int defaultFont() override { return 3; }
    int measure(int, const std::string& utf8) override {
        measured.push_back(utf8);
        return static_cast<int>(utf8.size());
    }
    void closeAll() override {}
};

class FixedInput : public platform::InputDevice {
public:
    std::vector<int> down;
    int pad = 0;
    void readKeyboard(char keys[256]) override {
        for (int k : down) keys[k] = 1;
    }
    int readPad() override { return pad; }
};

// A clean front end for every test, restored afterwards for the suites that
// follow in the same binary.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    static void reset() {
        platform::setTraceSink(nullptr);
        platform::setStateDumpSink(nullptr);
        platform::setReportSink(nullptr);
        // Devices of an earlier test may be gone: drop them before releasing.
        platform::installBackend(platform::Backend{});
        platform::core::runtime().releaseAll();
        platform::core::runtime().screenLog.clear();
        platform::seedRandom(1);
    }

    // A scratch folder for the files a test writes, the same one for every
    // call within a test and removed after it. Its path is relative to the
    // working folder (the build folder under ctest), as the game's own file
    // names are: the file operations take code page 932 names, which an
    // absolute path through a checkout with non-ASCII characters is not.
    std::filesystem::path scratch() {
        if (!scratch_) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string name = std::string(info->test_suite_name()) + "." + info->name();
            std::replace(name.begin(), name.end(), '/', '_');  // parameterised names
            scratch_ = std::make_unique<testsupport::TempFolder>(name, "test-scratch");
        }
        EXPECT_TRUE(*scratch_) << "cannot make a scratch folder under " << std::filesystem::current_path();
        return scratch_->path();
    }

    static void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::unique_ptr<testsupport::TempFolder> scratch_;
};

// A file in memory for one of the front end's sinks.
class MemorySink {
public:
    MemorySink() : sink_(open_memstream(&buffer_, &size_)) {}
    ~MemorySink() {
        std::fclose(sink_);
        std::free(buffer_);
    }
    MemorySink(const MemorySink&) = delete;
    MemorySink& operator=(const MemorySink&) = delete;
    std::string text() {
        std::fflush(sink_);
        return std::string(buffer_, size_);
    }

protected:
    std::FILE* sink() const { return sink_; }

private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* sink_;
};

// Captures the trace in memory.
class TraceCapture : public MemorySink {
public:
    TraceCapture() { platform::setTraceSink(sink()); }
    ~TraceCapture() { platform::setTraceSink(nullptr); }
};

// Captures the lines about failed loads in memory (they go to stderr otherwise).
class ReportCapture : public MemorySink {
public:
    ReportCapture() { platform::setReportSink(sink()); }
    ~ReportCapture() { platform::setReportSink(nullptr); }
    std::vector<std::string> lines() {
        std::vector<std::string> found;
        const std::string all = text();
        for (std::size_t start = 0; start < all.size();) {
            const std::size_t end = all.find('\n', start);
            found.push_back(all.substr(start, end - start));
            start = end == std::string::npos ? all.size() : end + 1;
        }
        return found;
    }
};

}  // namespace platform_test
