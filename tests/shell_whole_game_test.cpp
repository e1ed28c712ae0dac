// The whole game, frozen. On every difficulty one scripted game runs on the
// headless runner from the title through the menus, the opening dialogue,
// every phase, the boss's defeat and the closing dialogue back to the menu,
// where it quits. The player is invincible (so every phase runs its course),
// moves, shoots, lets go of the shot now and then and bombs three times.
//
// Its state dump, in groups of lines (one group per phase), and the trace of
// its first 600 battle frames are checked against SHA-256 digests kept in
// tests/fixtures/whole_game/ (README.md there says how to renew them). The
// first group whose digest differs names where the game's behaviour changed.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "digest_sha256.h"
#include "shell_scenario_support.h"

namespace {

using shelltest::GameRun;

struct WholeGame {
    const char* name;
    int difficulty;  // Easy 0 .. Lunatic 3
    int shotType;    // Homing 0, Forward 1, Wide 2: each is flown at least once
};

// Test names and messages show the game by its name.
void PrintTo(const WholeGame& game, std::ostream* out) { *out << game.name; }

const WholeGame games[] = {{"Easy", 0, 0}, {"Normal", 1, 1}, {"Hard", 2, 2}, {"Lunatic", 3, 0}};

// The longest game ends near frame 48,000; a game that has not quit by the
// cap has lost its way.
constexpr long FrameCap = 100000;
constexpr long TraceFrames = 600;
constexpr int DialogueLines = 12;  // the opening dialogue, its end line included

class Script {
public:
    void note(const std::string& comment) { text_ += "# " + comment + "\n"; }
    void hold(long frame, const std::string& keys) {
        text_ += std::to_string(frame) + (keys.empty() ? "" : " ") + keys + "\n";
    }
    void tap(long frame, const std::string& keys) {
        hold(frame, keys);
        hold(frame + 1, "");
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// One round of the fight: 240 frames that bring the ship back to where they
// set out (save for what a bomb slows down), fast and slow, straight and
// diagonal, ending with the shot let go for three frames.
struct Move {
    const char* keys;
    int frames;
};
constexpr Move Round[] = {
    {"Z", 30},
    {"Z LEFT", 10}, {"Z RIGHT", 20}, {"Z LEFT", 10},
    {"Z UP", 10}, {"Z DOWN", 10},
    {"Z LSHIFT LEFT", 15}, {"Z LSHIFT RIGHT", 30}, {"Z LSHIFT LEFT", 15},
    {"Z UP RIGHT", 8}, {"Z DOWN LEFT", 8},
    {"Z LSHIFT", 40}, {"Z", 31},
    {"", 3},
};

// The rounds that begin with a bomb. From LateRound on every round begins
// with X as well (no bombs are left by then): in the closing dialogue X does
// nothing, and back in the menu it moves the cursor to Quit, so the Z that
// goes with it ends the game instead of starting another.
constexpr int BombRounds[] = {10, 50, 90};
constexpr int LateRound = 100;

std::string wholeGameScript(const WholeGame& game) {
    Script s;
    s.note(std::string(game.name) + ", shot type " + std::to_string(game.shotType));
    s.note("the title shows from frame 2; Z leads to the menu, Z again to Play");
    s.tap(5, "Z");
    s.tap(10, "Z");
    long f = 14;
    s.note("the shot type, then the difficulty");
    for (int i = 0; i < game.shotType; ++i, f += 4) s.tap(f, "DOWN");
    s.tap(f, "Z");
    f += 4;
    for (int i = 0; i < game.difficulty; ++i, f += 4) s.tap(f, "DOWN");
    s.tap(f, "Z");
    f += 10;
    s.note("the opening dialogue, a line for every Z");
    for (int i = 0; i < DialogueLines; ++i, f += 8) s.tap(f, "Z");
    s.note("the fight, the closing dialogue and the quit from the menu, in rounds of 240 frames");
    for (int round = 0; f < FrameCap; ++round) {
        bool withX = round >= LateRound;
        for (int bombRound : BombRounds) withX = withX || round == bombRound;
        // X goes down with the round's first Z and stays down for two frames.
        if (withX) s.hold(f, std::string(Round[0].keys) + " X");
        s.hold(withX ? f + 2 : f, Round[0].keys);
        f += Round[0].frames;
        for (std::size_t i = 1; i < std::size(Round); ++i) {
            s.hold(f, Round[i].keys);
            f += Round[i].frames;
        }
    }
    return s.text();
}

// The dump's lines fall into groups, in this order:
//   title-menus  every line before the first one whose scene is 100 (the
//                title, the menus and the battle set-up's choice)
//   phase-NN     lines of the battle scene (100, or the pause 110) while the
//                boss is not yet defeated (bstate below 10), by their phase=
//                key: the opening dialogue is in phase-00, and the frame that
//                ends a phase, whose line already shows the next phase, is in
//                the next one
//   boss-defeat  battle lines from the boss's defeat (bstate 10, then 20)
//   victory      scene 101, the closing dialogue (defeat: scene 102)
//   menu-after   every line after the battle whose scene is below 100: the
//                return to the menu and the quit
struct Group {
    std::string name;
    long lines = 0;
    long firstFrame = -1;
    std::string firstLine;
    std::string sha;
};

std::string groupOf(const GameRun& run, long frame, bool battleSeen) {
    const int scene = std::atoi(run.state(frame, "scene").c_str());
    if (scene < 100) return battleSeen ? "menu-after" : "title-menus";
    if (scene == 101) return "victory";
    if (scene == 102) return "defeat";
    if (std::atoi(run.state(frame, "bstate").c_str()) >= 10) return "boss-defeat";
    char name[24];  // room for any int
    std::snprintf(name, sizeof name, "phase-%02d", std::atoi(run.state(frame, "phase").c_str()));
    return name;
}

std::vector<Group> dumpGroups(const GameRun& run) {
    std::vector<Group> groups;
    std::map<std::string, std::size_t> index;
    std::vector<digest::Sha256> hashes;
    bool battleSeen = false;
    for (const std::string& line : run.dumpInOrder) {
        const long frame = std::atol(line.c_str());
        battleSeen = battleSeen || std::atoi(run.state(frame, "scene").c_str()) >= 100;
        const std::string name = groupOf(run, frame, battleSeen);
        auto [at, fresh] = index.emplace(name, groups.size());
        if (fresh) {
            groups.push_back({name, 0, frame, line, ""});
            hashes.emplace_back();
        }
        groups[at->second].lines += 1;
        hashes[at->second].add(line);
        hashes[at->second].add("\n");
    }
    for (std::size_t i = 0; i < groups.size(); ++i) groups[i].sha = hashes[i].hex();
    return groups;
}

// The trace lines of the frames firstFrame .. firstFrame + 599, as written.
Group traceGroup(const GameRun& run, long firstFrame) {
    Group group{"trace-600", 0, firstFrame, "", ""};
    digest::Sha256 hash;
    for (const auto& [frame, rest] : run.traceInOrder) {
        if (frame < firstFrame || frame >= firstFrame + TraceFrames) continue;
        const std::string line = std::to_string(frame) + " " + rest;
        if (group.lines++ == 0) group.firstLine = line;
        hash.add(line);
        hash.add("\n");
    }
    group.sha = hash.hex();
    return group;
}

std::filesystem::path digestFile(const WholeGame& game) {
    std::string name = game.name;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return std::filesystem::path(TOLVI_SOURCE_DIR) / "tests" / "fixtures" / "whole_game" / (name + ".sha256");
}

std::vector<Group> readDigests(const std::filesystem::path& path) {
    std::vector<Group> groups;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        Group g;
        words >> g.name >> g.lines >> g.firstFrame >> g.sha;
        groups.push_back(g);
    }
    return groups;
}

void writeDigests(const std::filesystem::path& path, const WholeGame& game, const std::vector<Group>& groups) {
    std::ofstream out(path);
    out << "# The whole game on " << game.name << " (shot type " << game.shotType
        << "): SHA-256 of each group of its state dump\n"
           "# and of the trace of its first 600 battle frames; see README.md beside this file.\n"
           "# A changed digest is a changed game: its commit must say why.\n"
           "# group lines first-frame sha256\n";
    for (const Group& g : groups) out << g.name << ' ' << g.lines << ' ' << g.firstFrame << ' ' << g.sha << '\n';
}

bool sameGroup(const Group& a, const Group& b) {
    return a.name == b.name && a.lines == b.lines && a.firstFrame == b.firstFrame && a.sha == b.sha;
}

std::string describe(const Group& g) {
    return std::to_string(g.lines) + " lines from frame " + std::to_string(g.firstFrame) + ", sha256 " + g.sha;
}

// Names the first group, in the order of the game, that is not as kept,
// with its first line now, and then the later ones that differ too.
void compareGroups(const WholeGame& game, const std::vector<Group>& kept, const std::vector<Group>& now,
                   const std::string& kit) {
    std::size_t first = 0;
    while (first < kept.size() && first < now.size() && sameGroup(kept[first], now[first])) ++first;
    if (first == kept.size() && first == now.size()) return;

    std::ostringstream message;
    if (first < kept.size() && first < now.size() && kept[first].name == now[first].name) {
        message << game.name << ": " << kept[first].name << " is the first group whose digest differs\n"
                << "  kept: " << describe(kept[first]) << "\n  now:  " << describe(now[first])
                << "\n  its first line now: " << now[first].firstLine;
    } else if (first < kept.size()) {
        message << game.name << ": the run has no " << kept[first].name << " where the kept digests have it (kept: "
                << describe(kept[first]) << ")";
        if (first < now.size())
            message << "\n  in its place: " << now[first].name << ", first line " << now[first].firstLine;
    } else {
        message << game.name << ": the run has a group the kept digests lack: " << now[first].name << ", first line "
                << now[first].firstLine;
    }
    std::string later;
    for (std::size_t i = first + 1; i < now.size(); ++i) {
        bool same = false;
        for (const Group& k : kept) same = same || sameGroup(k, now[i]);
        if (!same) later += " " + now[i].name;
    }
    if (!later.empty()) message << "\n  later groups that differ as well:" << later;
    message << "\n  this run's script and dump: " << kit << ".script, .dump";
    ADD_FAILURE() << message.str();
}

// The game covers what it is meant to: every phase, the three bombs, no life
// lost, and a quit from the menu after the closing dialogue.
void checkCoverage(const WholeGame& game, const GameRun& run, const std::vector<Group>& groups) {
    const int lastPhase = game.difficulty == 0 ? 14 : 15;
    for (int p = 0; p <= lastPhase; ++p) {
        char name[24];  // room for any int
        std::snprintf(name, sizeof name, "phase-%02d", p);
        bool found = false;
        for (const Group& g : groups) found = found || g.name == name;
        EXPECT_TRUE(found) << game.name << ": " << name << " never ran";
    }
    const long last = std::atol(run.dumpInOrder.back().c_str());
    EXPECT_EQ(run.state(last, "scene"), "10") << game.name << ": the game did not end in the menu";
    EXPECT_EQ(run.state(last, "quit"), "0") << game.name << ": the game did not quit by itself";
    EXPECT_EQ(run.state(last, "bombs"), "0") << game.name << ": the bombs were not all used";
    for (const std::string& line : run.dumpInOrder) {
        const long frame = std::atol(line.c_str());
        if (run.state(frame, "scene") == "100" && run.state(frame, "lives") != "3") {
            ADD_FAILURE() << game.name << ": a life was lost by frame " << frame;
            break;
        }
    }
}

class WholeGameRun : public ::testing::TestWithParam<WholeGame> {};

TEST_P(WholeGameRun, MatchesItsKeptDigests) {
    const WholeGame& game = GetParam();
    const std::string script = wholeGameScript(game);
    const GameRun run(script, "--invincible --frames " + std::to_string(FrameCap), shelltest::linkedBuiltData, false);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_FALSE(run.dumpInOrder.empty());

    // Kept beside the build for a look after a failure: replaying the script
    // at an older commit gives the dump to compare with.
    const std::filesystem::path path = digestFile(game);
    const std::string kit = std::string(TOLVI_BUILD_DIR) + "/whole-game-" + path.stem().string();
    std::ofstream(kit + ".script") << script;
    std::ofstream(kit + ".dump") << run.dumpText;

    std::vector<Group> groups = dumpGroups(run);
    // The trace of the first battle frames comes from a run that stops just
    // after them: the same script gives the same frames, and a whole game's
    // trace would run to gigabytes.
    for (const Group& g : groups) {
        if (g.name != "phase-00") continue;
        const long battleStart = g.firstFrame;
        const GameRun traced(script, "--invincible --frames " + std::to_string(battleStart + TraceFrames + 1),
                             shelltest::linkedBuiltData);
        ASSERT_EQ(traced.exitCode, 0);
        ASSERT_FALSE(traced.frame(battleStart + TraceFrames - 1).empty()) << "the traced run stopped early";
        groups.push_back(traceGroup(traced, battleStart));
        break;
    }

    const char* write = std::getenv("TOLVI_WRITE_DIGESTS");
    if (write != nullptr && *write != '\0') {
        checkCoverage(game, run, groups);
        if (HasFailure()) return;  // a game that lost its way is no reference
        writeDigests(path, game, groups);
        GTEST_SKIP() << "wrote " << path.string() << "; nothing was checked";
    }
    const std::vector<Group> kept = readDigests(path);
    ASSERT_FALSE(kept.empty()) << "no digests in " << path.string();
    compareGroups(game, kept, groups, kit);
    checkCoverage(game, run, groups);
}

std::string gameName(const ::testing::TestParamInfo<WholeGame>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Games, WholeGameRun, ::testing::ValuesIn(games), gameName);

TEST(WholeGameDigest, Sha256MatchesTheStandardVectors) {
    EXPECT_EQ(digest::sha256(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(digest::sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Two blocks: the length no longer fits beside the padding of the first.
    EXPECT_EQ(digest::sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // Fed in pieces across a block boundary, the digest is the same.
    digest::Sha256 pieces;
    pieces.add("abcdbcdecdefdefgefghfghighijhijk");
    pieces.add("ijkljklmklmnlmnomnopnopq");
    EXPECT_EQ(pieces.hex(), "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

}  // namespace
