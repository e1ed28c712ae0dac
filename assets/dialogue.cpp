// The dialogue files: kept as UTF-8 with plain line ends in the source tree,
// written out in code page 932 with CR LF as the game reads them. Every line
// is checked here so that a bad line stops the build, not the game.
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/generate.h"
#include "assets/manifest.h"
#include "assets/paint.h"

namespace assets {
namespace {

// One line of the window at the dialogue font's size: longer text would run
// past the window's right edge.
constexpr size_t kVisibleBytes = 52;

std::string toCp932(const std::string& utf8, const std::string& where) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert UTF-8 to CP932");
    std::string out(utf8.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* o = out.data();
    size_t outLeft = out.size();
    size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1)) throw std::runtime_error(where + ": text has no code page 932 form");
    out.resize(out.size() - outLeft);
    return out;
}

void convert(const std::filesystem::path& source, const std::filesystem::path& root, std::string_view target,
             bool opening) {
    std::ifstream in(source, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + source.string());
    std::string line, out;
    int number = 0, lastMode = 0;
    bool ended = false;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;  // notes for the writer
        std::string where = source.filename().string() + ":" + std::to_string(number);
        if (ended) throw std::runtime_error(where + ": line after the end line");
        int mode = 0, num = 0, used = 0;
        if (std::sscanf(line.c_str(), "%d,%d,%n", &mode, &num, &used) != 2 || used == 0)
            throw std::runtime_error(where + ": expected mode,number,text");
        std::string text = toCp932(line.substr(static_cast<size_t>(used)), where);
        if (text.size() > static_cast<size_t>(kMaxDialogueBytes))
            throw std::runtime_error(where + ": text longer than " + std::to_string(kMaxDialogueBytes) + " bytes");
        if (mode >= 1 && mode <= 4 && text.size() > kVisibleBytes)
            throw std::runtime_error(where + ": text too wide for the window");
        out += toCp932(line.substr(0, static_cast<size_t>(used)), where) + text + "\r\n";
        lastMode = mode;
        ended = mode < 0;
    }
    if (!ended) throw std::runtime_error(source.string() + ": no end line with a negative mode");
    if (opening && lastMode != -1) throw std::runtime_error(source.string() + ": the opening must end with mode -1");
    std::filesystem::path dest = outputPath(root, target);
    std::filesystem::create_directories(dest.parent_path());
    std::ofstream f(dest, std::ios::binary);
    f << out;
    if (!f) throw std::runtime_error("cannot write " + dest.string());
}

}  // namespace

void generateDialogue(const std::filesystem::path& root, const std::filesystem::path& textDir) {
    for (std::string_view path : kDialogues) {
        std::filesystem::path name = std::filesystem::path(std::string(path)).filename();
        convert(textDir / name, root, path, name == "tolvi.txt");
    }
}

}  // namespace assets
