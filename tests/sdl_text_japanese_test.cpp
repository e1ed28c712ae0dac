// A machine without a Japanese font: fontconfig then answers every face with
// a Latin font, and the game's text would be boxes with nothing said. The
// runner is started as a child process whose fontconfig reads a configuration
// that knows only the DejaVu folder, and once with the machine's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/SdlText.h"
#include "child_process.h"
#include "temp_folder.h"

namespace {

constexpr const char* kLatinFolder = "/usr/share/fonts/truetype/dejavu";
const std::string kLead = "tolvi: no installed font can draw Japanese for face ";
const std::string kTail = "; install fonts-ipafont-gothic";

std::string xmlText(const std::string& raw) {
    std::string out;
    for (char c : raw) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

// A fontconfig configuration that lists the Latin folder and nothing else,
// with its cache kept beside it.
void writeLatinOnlyConfig(const std::filesystem::path& folder) {
    std::ofstream conf(folder / "fonts.conf", std::ios::binary);
    conf << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
         << "  <dir>" << kLatinFolder << "</dir>\n"
         << "  <cachedir>" << xmlText((folder / "cache").string()) << "</cachedir>\n</fontconfig>\n";
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

TEST(JapaneseFontWarning, OneLinePerFaceOnlyWhenTheFontCannotDrawJapanese) {
    if (!std::filesystem::is_directory(kLatinFolder))
        GTEST_SKIP() << kLatinFolder << " is missing: install fonts-dejavu-core";
    const std::string ipa = platform::SdlText::fontFileFor("メイリオ");
    if (ipa.find("ipa") == std::string::npos && ipa.find("IPA") == std::string::npos)
        GTEST_SKIP() << "the IPA fonts are not installed, so the machine's own fonts cannot be the quiet case: "
                     << ipa;
    const testsupport::TempFolder scratch("JapaneseFontWarning");
    ASSERT_TRUE(scratch);
    writeLatinOnlyConfig(scratch.path());
    const std::string latinOnly = "FONTCONFIG_FILE=" + (scratch.path() / "fonts.conf").string();

    struct Case {
        bool latinOnly;
        std::vector<std::string> args;
    };
    // The game opens メイリオ at several sizes, and more than one handle of
    // a size, before its first frame: still one line each.
    const Case cases[] = {
        {true, {"--frames", "3"}},
        {true, {"--frames", "3", "--render"}},
        {false, {"--frames", "3"}},
        {false, {"--frames", "3", "--render"}},
    };
    for (const Case& c : cases) {
        std::string label = c.latinOnly ? "Latin only:" : "own fonts:";
        for (const std::string& a : c.args) label += " " + a;
        std::vector<std::string> argv{TOLVI_HEADLESS};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        testsupport::ChildOptions options;
        options.extraEnv = {c.latinOnly ? latinOnly : "FONTCONFIG_FILE", "SDL_AUDIODRIVER=dummy"};
        const testsupport::ChildRun run = testsupport::runChild(argv, options);
        EXPECT_EQ(run.exitCode, 0) << label << "\n" << run.failure << run.err;
        if (!c.latinOnly) {
            EXPECT_EQ(run.err, "") << label;
            continue;
        }
        std::vector<std::string> faces;
        for (const std::string& line : linesOf(run.err)) {
            const std::size_t using_ = line.find(" (using ");
            ASSERT_TRUE(line.starts_with(kLead) && line.ends_with(")" + kTail) && using_ != std::string::npos)
                << label << "\n" << run.err;
            faces.push_back(line.substr(kLead.size(), using_ - kLead.size()));
            EXPECT_TRUE(line.substr(using_).starts_with(" (using DejaVu")) << line;
        }
        std::vector<std::string> expected{"メイリオ", "ＭＳ ゴシック"};
        std::sort(faces.begin(), faces.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(faces, expected) << label << "\n" << run.err;
    }
}

}  // namespace
