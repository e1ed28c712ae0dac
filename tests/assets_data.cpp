// The generated data under dat/: every file the game loads is there, decodes,
// and has the shape the game cuts it into; the dialogue files follow the line
// format the game reads. The build directory is the working directory.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <iconv.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "assets/manifest.h"

namespace {

namespace fs = std::filesystem;

std::string str(std::string_view s) { return std::string(s); }

std::string readAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

struct Image {
    int width = 0, height = 0;
    bool alpha = false;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

bool decodePng(const std::string& path, Image& out) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    out.alpha = (img.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    img.format = PNG_FORMAT_RGBA;
    out.rgba.resize(PNG_IMAGE_SIZE(img));
    bool ok = png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr) != 0;
    png_image_free(&img);
    return ok;
}

std::vector<std::string> everyPath() {
    std::vector<std::string> paths;
    for (const auto& s : assets::kStrips) paths.push_back(str(s.path));
    for (const auto& p : assets::kPictures) paths.push_back(str(p.path));
    for (auto p : assets::kSounds) paths.push_back(str(p));
    for (auto p : assets::kMusic) paths.push_back(str(p));
    for (auto p : assets::kDialogues) paths.push_back(str(p));
    return paths;
}

TEST(AssetsFiles, EveryListedPathExists) {
    for (const std::string& p : everyPath()) EXPECT_TRUE(fs::is_regular_file(p)) << p;
}

// The list above is only useful if the game asks for nothing else: every
// "./dat/..." literal in the game's sources must be a listed path.
TEST(AssetsFiles, GameSourcesLoadOnlyListedPaths) {
    std::vector<std::string> listed = everyPath();
    std::set<std::string> known(listed.begin(), listed.end());
    const std::regex literal("\"(\\./dat/[^\"]*)\"");
    int found = 0;
    for (const char* dir : {"shell", "battle", "patterns"}) {
        fs::path root = fs::path(TOLVI_SOURCE_DIR) / dir;
        if (!fs::exists(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            std::string text = readAll(entry.path());
            for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m) {
                std::string path = (*m)[1];
                ++found;
                // a literal folder or a printf pattern is not a file name
                if (path.back() == '/' || path.find('%') != std::string::npos) continue;
                EXPECT_TRUE(known.count(path)) << entry.path() << " loads " << path << ", which the generator does not make";
                EXPECT_TRUE(fs::is_regular_file(path)) << path;
            }
        }
    }
    RecordProperty("paths_in_sources", found);
}

TEST(AssetsPictures, StripsHaveTheirTileCountAndSize) {
    for (const auto& s : assets::kStrips) {
        Image img;
        ASSERT_TRUE(decodePng(str(s.path), img)) << s.path;
        EXPECT_EQ(img.width, s.tiles * s.tileWidth) << s.path;
        EXPECT_EQ(img.height, s.tileHeight) << s.path;
        EXPECT_TRUE(img.alpha) << s.path << " is drawn with transparency";
    }
}

TEST(AssetsPictures, PicturesDecodeAtTheirSize) {
    for (const auto& p : assets::kPictures) {
        Image img;
        ASSERT_TRUE(decodePng(str(p.path), img)) << p.path;
        EXPECT_EQ(img.width, p.width) << p.path;
        EXPECT_EQ(img.height, p.height) << p.path;
        // Sprites need alpha; backgrounds and the board are drawn opaque.
        EXPECT_EQ(img.alpha, !p.opaque) << p.path;
    }
}

// Where the game draws them: the battle background centred on the field's
// centre must cover the field, the board the panel, menu pictures the window.
TEST(AssetsPictures, BackgroundsCoverWhereTheyAreDrawn) {
    Image heke, board, menu;
    ASSERT_TRUE(decodePng("./dat/img/back/normal/heke.png", heke));
    EXPECT_LE(336 - heke.width / 2, 46);
    EXPECT_GE(336 + heke.width / 2, 672);  // up to the panel, no gap
    EXPECT_LE(360 - heke.height / 2, 0);
    EXPECT_GE(360 + heke.height / 2, 720);
    ASSERT_TRUE(decodePng("./dat/img/board/20.png", board));
    EXPECT_EQ(672 + board.width, 960);
    EXPECT_GE(board.height, 720);
    for (const char* p : {"./dat/img/back/menu/erogaki.png", "./dat/img/back/menu/karibu.png"}) {
        ASSERT_TRUE(decodePng(p, menu)) << p;
        EXPECT_EQ(menu.width, 960);
        EXPECT_EQ(menu.height, 720);
    }
}

// Each tile shows something, stays inside its cell (no paint on the cell's
// left or right border, which bilinear sampling would smear into the
// neighbouring tile), and the
// colour columns are told apart by their average colour.
TEST(AssetsPictures, BulletTilesAreVisibleSeparateAndDistinct) {
    for (const auto& s : assets::kStrips) {
        Image img;
        ASSERT_TRUE(decodePng(str(s.path), img)) << s.path;
        std::vector<std::array<double, 3>> mean;
        for (int t = 0; t < s.tiles; ++t) {
            double sum[3] = {0, 0, 0}, weight = 0;
            int x0 = t * s.tileWidth;
            for (int y = 0; y < s.tileHeight; ++y)
                for (int x = x0; x < x0 + s.tileWidth; ++x) {
                    const unsigned char* p = img.at(x, y);
                    double a = p[3] / 255.0;
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * a;
                    weight += a;
                }
            ASSERT_GT(weight, 2.0) << s.path << " tile " << t << " is empty";
            mean.push_back({sum[0] / weight, sum[1] / weight, sum[2] / weight});
            int touching = 0;
            for (int y = 0; y < s.tileHeight; ++y)
                touching += img.at(x0, y)[3] >= 40 || img.at(x0 + s.tileWidth - 1, y)[3] >= 40;
            EXPECT_EQ(touching, 0) << s.path << " tile " << t << " paints its left or right edge";
        }
        for (int a = 0; a < s.tiles; ++a)
            for (int b = a + 1; b < s.tiles; ++b) {
                double d = 0;
                for (int c = 0; c < 3; ++c) d += std::pow(mean[a][c] - mean[b][c], 2);
                EXPECT_GT(std::sqrt(d), 12.0) << s.path << " tiles " << a << " and " << b << " look alike";
            }
    }
}

// ---- sounds -------------------------------------------------------------------

class AssetsSound : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ready_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
        if (ready_) Mix_QuerySpec(&rate_, nullptr, &channels_);
    }
    static void TearDownTestSuite() {
        if (ready_) Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // Decoded samples of the left channel, as floats.
    static std::vector<float> decode(const std::string& path) {
        std::vector<float> out;
        Mix_Chunk* c = Mix_LoadWAV(path.c_str());
        if (!c) return out;
        const Sint16* s = reinterpret_cast<const Sint16*>(c->abuf);
        size_t frames = c->alen / (2 * channels_);
        out.resize(frames);
        for (size_t i = 0; i < frames; ++i) out[i] = s[i * channels_] / 32768.0f;
        Mix_FreeChunk(c);
        return out;
    }
    static inline bool ready_ = false;
    static inline int rate_ = 0, channels_ = 0;
};

TEST_F(AssetsSound, EffectsDecodeShortAndAudible) {
    ASSERT_TRUE(ready_) << SDL_GetError();
    for (auto path : assets::kSounds) {
        std::vector<float> s = decode(str(path));
        ASSERT_FALSE(s.empty()) << path << ": " << Mix_GetError();
        double seconds = static_cast<double>(s.size()) / rate_;
        EXPECT_LE(seconds, 4.0) << path;
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.3f) << path << " is nearly silent";
    }
}

std::pair<long, long> loopPoints(const std::string& music) {
    std::string text = readAll(music.substr(0, music.size() - 4) + "_loop.txt");
    long start = -1, end = -1;
    std::sscanf(text.c_str(), "LOOPSTART=%ld LOOPEND=%ld", &start, &end);
    return {start, end};
}

// The loop lasts at least a minute, and the music just before the loop's end
// runs on into the music at its start: the two stretches after each point
// match, so the jump is inaudible.
TEST_F(AssetsSound, MusicLoopsSeamlesslyAfterAMinute) {
    ASSERT_TRUE(ready_) << SDL_GetError();
    for (auto path : assets::kMusic) {
        auto [start, end] = loopPoints(str(path));
        ASSERT_GE(start, 0) << path;
        ASSERT_GT(end, start) << path;
        EXPECT_GE(end - start, 60L * 44100) << path << " loops before a minute";
        std::vector<float> s = decode(str(path));
        ASSERT_FALSE(s.empty()) << path;
        ASSERT_EQ(rate_, 44100);
        const long window = 4096;
        ASSERT_LE(end + window, static_cast<long>(s.size())) << path;
        double diff = 0, energy = 0;
        for (long i = 0; i < window; ++i) {
            diff += std::pow(s[end + i] - s[start + i], 2);
            energy += std::pow(s[start + i], 2);
        }
        ASSERT_GT(energy, 0) << path << " is silent at its loop start";
        // A misplaced loop point gives about 1.4; encoding alone, about 0.01.
        EXPECT_LT(std::sqrt(diff / energy), 0.05) << path << " jumps at its loop point";
    }
}

// ---- dialogue -------------------------------------------------------------------

bool isCp932(const std::string& text) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::string out(text.size() * 3 + 4, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* o = out.data();
    size_t outLeft = out.size();
    size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    return r != static_cast<size_t>(-1) && inLeft == 0;
}

// Each line: "%d,%d," then the text up to CR LF, at most 98 bytes; the first
// negative mode ends the dialogue and is the last line; the opening ends with
// -1, which the closing dialogue takes back.
TEST(AssetsDialogue, FilesFollowTheLineFormat) {
    const std::regex head("^(-?[0-9]+),(-?[0-9]+),");
    for (auto path : assets::kDialogues) {
        std::string bytes = readAll(str(path));
        ASSERT_FALSE(bytes.empty()) << path;
        ASSERT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF") << path << " must not start with a byte-order mark";
        ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << path;
        std::vector<std::string> lines;
        for (size_t at = 0; at < bytes.size();) {
            size_t end = bytes.find("\r\n", at);
            lines.push_back(bytes.substr(at, end - at));
            at = end + 2;
        }
        int lastMode = 0, shown = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << path << " line " << i + 1;
            std::smatch m;
            ASSERT_TRUE(std::regex_search(line, m, head)) << path << " line " << i + 1;
            std::string text = line.substr(m.length(0));
            EXPECT_LE(text.size(), static_cast<size_t>(assets::kMaxDialogueBytes)) << path << " line " << i + 1;
            EXPECT_TRUE(isCp932(text)) << path << " line " << i + 1;
            lastMode = std::stoi(m[1]);
            if (lastMode < 0) {
                EXPECT_EQ(i + 1, lines.size()) << path << ": lines after the end line";
                break;
            }
            EXPECT_TRUE(lastMode >= 1 && lastMode <= 4) << path << " line " << i + 1;
            ++shown;
        }
        EXPECT_LT(lastMode, 0) << path << " never ends";
        EXPECT_GT(shown, 0) << path;
        if (path == "./dat/text/tolvi.txt") {
            EXPECT_EQ(lastMode, -1);
        }
    }
}

}  // namespace
