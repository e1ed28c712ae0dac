// The game's texts are code page 932 bytes. Its sources keep them as \xNN
// escapes with the UTF-8 text in a comment at the end of the line, so that
// every compiler stores the same bytes and a reader still sees the words.
// These tests hold the sources to that form: a UTF-8 literal would compile
// and then show as garbage, and a comment edited without its literal (or the
// other way round) would lie about what the game draws. Each failure prints
// the literal to paste.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Cp932.h"

namespace fs = std::filesystem;
using platform::core::cp932ToUtf8;
using platform::core::utf8ToCp932;

namespace {

bool isHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool isAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }
bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The source form of `utf8`: its code page 932 bytes as a literal, every byte
// of a multi-byte character escaped, ASCII as it is. A literal is closed and
// reopened where an ASCII hex digit follows an escape, which would swallow it.
std::string literalFor(const std::string& utf8) {
    const std::string bytes = utf8ToCp932(utf8.data(), utf8.size());
    if (cp932ToUtf8(bytes.data(), bytes.size()) != utf8) return "(code page 932 cannot hold this text)";
    std::string out = "\"";
    bool afterEscape = false;
    static const char digits[] = "0123456789abcdef";
    auto escape = [&](unsigned char b) {
        out += "\\x";
        out += digits[b >> 4];
        out += digits[b & 0xF];
        afterEscape = true;
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80) {
            escape(b);
            if (isLeadByte(b) && i + 1 < bytes.size()) escape(static_cast<unsigned char>(bytes[++i]));
            continue;
        }
        if (afterEscape && isHexDigit(static_cast<char>(b))) out += "\" \"";
        if (b == '"' || b == '\\') out += '\\';
        out += static_cast<char>(b);
        afterEscape = false;
    }
    return out + "\"";
}

// One run of adjacent string literals on a line, as the compiler joins them.
struct LiteralRun {
    std::string bytes;
    bool hasHexEscape = false;
    std::string error;  // an escape that cannot be what was meant
};

struct SourceLine {
    std::vector<LiteralRun> runs;
    bool hasComment = false;
    std::string comment;  // after "// "
    bool nonAsciiOutsideComment = false;
};

// Reads one escape after the backslash at text[i]; leaves i on its last
// character. Returns false (with `error`) for one that no text here needs.
bool readEscape(const std::string& text, std::size_t& i, std::string& out, bool& hex, std::string& error) {
    const char c = i + 1 < text.size() ? text[++i] : '\0';
    switch (c) {
        case 'n': out += '\n'; return true;
        case 't': out += '\t'; return true;
        case 'r': out += '\r'; return true;
        case '0': out += '\0'; return true;
        case '\\': case '"': case '\'': case '?': out += c; return true;
        case 'x': {
            std::size_t end = i + 1;
            while (end < text.size() && isHexDigit(text[end])) ++end;
            const std::string digits = text.substr(i + 1, end - i - 1);
            i = end - 1;
            hex = true;
            if (digits.empty() || digits.size() > 2) {
                error = "\\x" + digits + " is not one byte (close the literal before a hex digit: \"\\x82\\xa0\" \"A\")";
                return false;
            }
            out += static_cast<char>(std::stoi(digits, nullptr, 16));
            return true;
        }
        default: error = std::string("unknown escape \\") + c; return false;
    }
}

// Splits a source file into lines of literal runs and trailing comments.
// Block comments and character literals are skipped; a digit separator
// (1'000) is not taken for a character literal.
std::vector<SourceLine> scan(const std::string& text) {
    std::vector<SourceLine> lines(1);
    bool inBlockComment = false;
    bool runOpen = false;  // the last token on this line was a string literal
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        SourceLine& line = lines.back();
        if (c == '\n') {
            lines.emplace_back();
            runOpen = false;
            continue;
        }
        if (!isAscii(c)) line.nonAsciiOutsideComment = true;
        if (inBlockComment) {
            if (c == '*' && i + 1 < text.size() && text[i + 1] == '/') inBlockComment = false, ++i;
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            const std::size_t end = std::min(text.find('\n', i), text.size());
            line.hasComment = true;
            const std::size_t from = i + 2 + (i + 2 < end && text[i + 2] == ' ' ? 1 : 0);
            line.comment = text.substr(from, end - from);
            i = end - 1;
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            inBlockComment = true;
            ++i;
            runOpen = false;
            continue;
        }
        if (c == '\'' && !(i > 0 && std::isalnum(static_cast<unsigned char>(text[i - 1])))) {
            while (++i < text.size() && text[i] != '\'' && text[i] != '\n') {
                if (!isAscii(text[i])) line.nonAsciiOutsideComment = true;
                if (text[i] == '\\') ++i;
            }
            if (i < text.size() && text[i] == '\n') --i;  // unclosed: the line still ends here
            runOpen = false;
            continue;
        }
        if (c == '"') {
            if (!runOpen) line.runs.emplace_back();
            LiteralRun& run = line.runs.back();
            while (++i < text.size() && text[i] != '"' && text[i] != '\n') {
                if (!isAscii(text[i])) line.nonAsciiOutsideComment = true;
                if (text[i] != '\\') {
                    run.bytes += text[i];
                } else if (!readEscape(text, i, run.bytes, run.hasHexEscape, run.error)) {
                    run.bytes += '?';
                }
            }
            if (i < text.size() && text[i] == '\n') --i;
            runOpen = true;
            continue;
        }
        if (!std::isspace(static_cast<unsigned char>(c))) runOpen = false;
    }
    return lines;
}

// What is wrong with one source file, one message per fault, each starting
// with its line number.
std::vector<std::string> nonAsciiFaults(const std::string& text) {
    std::vector<std::string> faults;
    const std::vector<SourceLine> lines = scan(text);
    std::istringstream in(text);
    std::string source;
    for (std::size_t n = 0; n < lines.size() && std::getline(in, source); ++n) {
        if (!lines[n].nonAsciiOutsideComment) continue;
        std::string fault = std::to_string(n + 1) + ": a non-ASCII byte outside a // comment";
        // A UTF-8 literal: say what to write in its place.
        for (std::size_t open = source.find('"'); open != std::string::npos;) {
            const std::size_t close = source.find('"', open + 1);
            if (close == std::string::npos) break;
            const std::string utf8 = source.substr(open + 1, close - open - 1);
            if (!std::all_of(utf8.begin(), utf8.end(), isAscii) && utf8.find('\\') == std::string::npos) {
                fault += "; write " + literalFor(utf8) + "  // " + utf8;
                break;
            }
            open = source.find('"', close + 1);
        }
        faults.push_back(fault);
    }
    return faults;
}

std::vector<std::string> escapeFaults(const std::string& text) {
    std::vector<std::string> faults;
    const std::vector<SourceLine> lines = scan(text);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const SourceLine& line = lines[n];
        const std::string at = std::to_string(n + 1) + ": ";
        std::vector<const LiteralRun*> escaped;
        bool broken = false;
        for (const LiteralRun& run : line.runs) {
            if (!run.error.empty()) faults.push_back(at + run.error), broken = true;
            if (run.hasHexEscape) escaped.push_back(&run);
        }
        if (escaped.empty() || broken) continue;
        if (escaped.size() > 1) {
            faults.push_back(at + "more than one escaped text on the line; give each its own line");
            continue;
        }
        const std::string utf8 = cp932ToUtf8(escaped[0]->bytes.data(), escaped[0]->bytes.size());
        if (!line.hasComment) {
            faults.push_back(at + "the escaped literal has no // comment with its text; it reads: " + utf8);
        } else if (utf8 != line.comment) {
            faults.push_back(at + "the literal reads \"" + utf8 + "\" but the comment says \"" + line.comment +
                             "\"; for the comment's text write " + literalFor(line.comment));
        }
    }
    return faults;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every *.cpp and *.h of the game code, sorted so failures read in order.
std::vector<fs::path> gameSources() {
    std::vector<fs::path> files;
    for (const char* dir : {"shell", "battle", "patterns"}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fs::path(TOLVI_SOURCE_DIR) / dir)) {
            const fs::path ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string joined(const std::vector<std::string>& faults) {
    std::string out;
    for (const std::string& fault : faults) out += "\n  " + fault;
    return out;
}

struct FixtureCase {
    const char* source;
    const char* fault;  // text the single expected fault contains, or "" for none
};

// Sources that must pass, and faults each must be caught with the literal
// that mends them.
const FixtureCase kEscapeCases[] = {
    {"f(\"\\x83\\x81\\x83\\x43\\x83\\x8a\\x83\\x49\");  // \xE3\x83\xA1\xE3\x82\xA4\xE3\x83\xAA\xE3\x82\xAA\n", ""},
    {"f(\"menu\\x82\\xcc%d\", n);  // menu\xE3\x81\xAE%d\n", ""},
    {"f(\"\\x82\\xa0\" \"A\");  // \xE3\x81\x82" "A\n", ""},                // joined, digit kept apart
    {"f(\"Easy\", \"\\x81\\x9c\");  // \xE2\x97\x8F\n", ""},                // a plain literal beside it
    {"f(\"\\x83\\x5c\");  // \xE3\x82\xBD\n", ""},                          // trail byte 0x5C
    {"char c = '\"'; f(\"\\x81\\x9c\");  // \xE2\x97\x8F\n", ""},
    {"int n = 1'000; f(\"\\x81\\x9c\");  // \xE2\x97\x8F\n", ""},
    {"f(\"\\x83\\x81\\x83\\x43\\x83\\x8a\\x83\\x48\");  // \xE3\x83\xA1\xE3\x82\xA4\xE3\x83\xAA\xE3\x82\xAA\n",
     "for the comment's text write \"\\x83\\x81\\x83\\x43\\x83\\x8a\\x83\\x49\""},
    {"f(\"\\x82\\xa0\");  // \xE3\x81\x82\" A\n", "write \"\\x82\\xa0\\\" A\""},
    {"f(\"\\x82\\xa0\");  // \xE3\x81\x82" "A\n", "write \"\\x82\\xa0\" \"A\""},
    {"f(\"\\x83\");  // \xE3\x82\xBD\n", "write \"\\x83\\x5c\""},
    {"f(\"\\x83\\x81\");\n", "has no // comment"},
    {"f(\"\\x82\\xa0A\");  // \xE3\x81\x82" "A\n", "is not one byte"},
    {"f(\"\\x81\\x9c\", \"\\x81\\x9c\");  // \xE2\x97\x8F\n", "more than one escaped text"},
    {"f(\"\\x82\\xa0\");  // \xE2\x82\xAC\n", "cannot hold"},              // the euro sign
};

}  // namespace

TEST(SourceTexts, FixturesAreCheckedAndMendedByThePrintedLiteral) {
    for (const FixtureCase& c : kEscapeCases) {
        const std::vector<std::string> faults = escapeFaults(c.source);
        if (*c.fault == '\0') {
            EXPECT_TRUE(faults.empty()) << c.source << joined(faults);
        } else {
            ASSERT_EQ(faults.size(), 1u) << c.source;
            EXPECT_NE(faults[0].find(c.fault), std::string::npos) << c.source << faults[0];
        }
    }
}

TEST(SourceTexts, NonAsciiOutsideLineCommentsIsCaught) {
    const std::string meiryo = "\xE3\x83\xA1\xE3\x82\xA4\xE3\x83\xAA\xE3\x82\xAA";
    EXPECT_TRUE(nonAsciiFaults("int a;  // " + meiryo + "\n// " + meiryo + "\n").empty());
    const std::vector<std::string> literal = nonAsciiFaults("int a;\nf(\"" + meiryo + "\", 50);\n");
    ASSERT_EQ(literal.size(), 1u);
    EXPECT_EQ(literal[0], "2: a non-ASCII byte outside a // comment; write "
                          "\"\\x83\\x81\\x83\\x43\\x83\\x8a\\x83\\x49\"  // " + meiryo);
    EXPECT_EQ(nonAsciiFaults("/* " + meiryo + " */\n").size(), 1u);
    EXPECT_EQ(nonAsciiFaults("char c = '\xC3\xA9';\n").size(), 1u);
}

TEST(SourceTexts, GameSourcesHoldNoNonAsciiOutsideComments) {
    const std::vector<fs::path> files = gameSources();
    ASSERT_GT(files.size(), 20u) << "the game's sources were not found under " << TOLVI_SOURCE_DIR;
    for (const fs::path& file : files) {
        for (const std::string& fault : nonAsciiFaults(readFile(file))) {
            ADD_FAILURE() << fs::relative(file, TOLVI_SOURCE_DIR).generic_string() << ":" << fault;
        }
    }
}

TEST(SourceTexts, GameSourcesEscapedTextsMatchTheirComments) {
    int escapedLines = 0;
    for (const fs::path& file : gameSources()) {
        const std::string text = readFile(file);
        for (const SourceLine& line : scan(text)) {
            escapedLines += std::any_of(line.runs.begin(), line.runs.end(),
                                        [](const LiteralRun& run) { return run.hasHexEscape; });
        }
        for (const std::string& fault : escapeFaults(text)) {
            ADD_FAILURE() << fs::relative(file, TOLVI_SOURCE_DIR).generic_string() << ":" << fault;
        }
    }
    // The window title, the menus, the fonts and the spell-card names at least.
    EXPECT_GE(escapedLines, 30);
}
