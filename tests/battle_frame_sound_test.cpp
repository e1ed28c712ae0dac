// What the battle frame asks of the platform: its sounds, the clear picture
// and the order of its random draws, read from the call trace.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "battle/PhaseTable.h"
#include "battle/Player.h"
#include "battle/PlayerShot.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace {

// Captures the platform calls made while it is open, one string a call,
// without the frame number.
class TraceCapture {
public:
    // open_memstream returns a FILE that writes into a growing malloc'd buffer; installing it as
    // the trace sink routes every traced platform call into that buffer.
    TraceCapture() {
        sink_ = open_memstream(&buffer_, &size_);
        platform::setTraceSink(sink_);
    }
    // The buffer comes from open_memstream, so it is released with free once the stream is closed.
    ~TraceCapture() {
        close();
        std::free(buffer_);
    }
    // Stops the capture and returns the calls whose text starts with prefix.
    std::vector<std::string> calls(const std::string& prefix = "") {
        // buffer_ and size_ are only final after the stream is closed, so this call ends the
        // capture; calls made afterwards are not recorded.
        close();
        std::vector<std::string> out;
        std::istringstream in(std::string(buffer_, size_));
        std::string line;
        while (std::getline(in, line)) {
            // Each trace line starts with the frame number and a space, and that part is cut off;
            // a line with no space is kept whole.
            size_t space = line.find(' ');
            std::string call = space == std::string::npos ? line : line.substr(space + 1);
            // rfind at position 0 tests for a prefix; the default empty prefix keeps every call.
            if (call.rfind(prefix, 0) == 0) out.push_back(call);
        }
        return out;
    }

private:
    // Calling this twice does nothing the second time. The sink is unhooked before fclose so the
    // platform never writes to a closed FILE.
    void close() {
        if (sink_ == nullptr) return;
        platform::setTraceSink(nullptr);
        std::fclose(sink_);
        sink_ = nullptr;
    }
    std::FILE* sink_ = nullptr;
    char* buffer_ = nullptr;
    size_t size_ = 0;
};

// Distinct numbers, so each sound or image can be recognised in the trace text.
constexpr int HitSound = 901, FinalHitSound = 902, EndTimeSound = 903, DeathSound = 904, ClearImage = 905;

// The expected trace text for a battle sound, played with the arguments 1 1.
std::string startSound(int sound) { return "StartSound " + std::to_string(sound) + " 1 1"; }

class BattleSoundTest : public ::testing::Test {
protected:
    Battle battle;
    PlayerShot shots[Player::ShotCapacity] = {};

    void SetUp() override {
        battle.reset(1);
        battle.hitSound = HitSound;
        battle.finalHitSound = FinalHitSound;
        battle.endTimeSound = EndTimeSound;
        battle.bossDeathSound = DeathSound;
        battle.clearImage = ClearImage;
    }
    // Enters a phase at timer 0 and loads that phase's row from the phase table.
    void startPhase(int phase) {
        battle.phase = phase;
        battle.phaseTimer = 0;
        applyPhaseRow(battle, phase);
    }
};

TEST_F(BattleSoundTest, EndTimeSoundPlaysSixTimesTheLastOnTheEndingFrame) {
    startPhase(1);  // 40 seconds
    std::vector<std::string> early;
    {
        TraceCapture trace;
        while (battle.phaseTimer < 60 * 40 - 2) battle.stepPhase(0, 0);
        early = trace.calls("StartSound");
    }
    EXPECT_EQ(battle.timeLeft, 1);
    EXPECT_EQ(early, std::vector<std::string>(5, startSound(EndTimeSound)));
    TraceCapture last;
    // The sixth sound plays on the frame that ends the phase; on that same frame the battle
    // returns to state 0 and moves on to phase 2.
    battle.stepPhase(0, 0);
    EXPECT_EQ(last.calls("StartSound"), std::vector<std::string>{startSound(EndTimeSound)});
    EXPECT_EQ(battle.state, 0);
    EXPECT_EQ(battle.phase, 2);
}

TEST_F(BattleSoundTest, NoSecondsCountBeforeTheFirstPhase) {
    TraceCapture trace;
    // 180 frames after reset, before any phase has started: no sound plays and the clock stays at
    // -99.
    for (int i = 0; i < 180; ++i) battle.stepPhase(0, 0);
    EXPECT_TRUE(trace.calls("StartSound").empty());
    EXPECT_EQ(battle.timeLeft, -99);
}

TEST_F(BattleSoundTest, LastHitSoundBelowATenthOfTheStartingHitPoints) {
    struct Case {
        int hpBefore, damage;
        int sound;  // 0: none
        int hpAfter;
    };
    // A tenth of the 80000 starting points is 8000. 8100-100 leaves exactly 8000, which gives the
    // normal hit sound; 8100-101 leaves 7999, which gives the final one. Damage of 0 makes no
    // sound, and 50-100 stops at 0.
    const Case cases[] = {
        {8100, 100, HitSound, 8000},  {8100, 101, FinalHitSound, 7999}, {80000, 14, HitSound, 79986},
        {8100, 0, 0, 8100},           {50, 100, FinalHitSound, 0},      {8000, 0, 0, 8000},
    };
    for (const Case& c : cases) {
        // Resetting for each case stops one case's damage from carrying into the next.
        battle.reset(1);
        startPhase(0);  // 80000 hit points
        battle.bossHp = c.hpBefore;
        TraceCapture trace;
        battle.stepPhase(c.damage, 0);
        std::vector<std::string> expected;
        if (c.sound != 0) expected.push_back(startSound(c.sound));
        EXPECT_EQ(trace.calls("StartSound"), expected) << c.hpBefore << " - " << c.damage;
        EXPECT_EQ(battle.bossHp, c.hpAfter);
    }
}

TEST_F(BattleSoundTest, ClearSequenceSoundAndPicture) {
    startPhase(15);
    battle.state = 10;
    std::vector<std::string> calls;
    {
        TraceCapture trace;
        // State 10 and 301 updates take the clear sequence through frames 0 to 300; the boss death
        // sound plays exactly once.
        for (int f = 0; f <= 300; ++f) battle.update(shots, 0, 0, 0, 336, 600);
        calls = trace.calls();
    }
    std::vector<std::string> sounds, pictures;
    for (const std::string& c : calls) {
        if (c.rfind("StartSound", 0) == 0) sounds.push_back(c);
        if (c.rfind("DrawImageRotatedF", 0) == 0 && c.find(" 905 ") != std::string::npos) pictures.push_back(c);
    }
    EXPECT_EQ(sounds, std::vector<std::string>{startSound(DeathSound)});
    // Growing from t = 120 to 179, standing from 180 to 300.
    ASSERT_EQ(pictures.size(), 60u + 121u);
    // The picture grows by 2/60 of scale per frame and turns 2π over the 60 growing frames: at
    // t=150 it has scale 1 and angle π, and at t=179 its scale is 59/30 ≈ 1.96667. Only the
    // leading digits are compared there.
    EXPECT_EQ(pictures[0], "DrawImageRotatedF 336 360 0 0 905 1");
    EXPECT_EQ(pictures[30], "DrawImageRotatedF 336 360 1 3.14159274 905 1");
    EXPECT_EQ(pictures[59].substr(0, 33), "DrawImageRotatedF 336 360 1.96666");
    EXPECT_EQ(pictures[60], "DrawImageRotatedF 336 360 2 0 905 1");
    EXPECT_EQ(pictures.back(), "DrawImageRotatedF 336 360 2 0 905 1");
    EXPECT_EQ(battle.state, 0);
}

TEST_F(BattleSoundTest, EasyMeasuresTheFinalNameOnTheFrameItsFightEnds) {
    battle.reset(0);
    startPhase(14);
    TraceCapture trace;
    // Enough damage to end phase 14's fight in one step measures the next phase's name once on
    // that frame; its byte length and the measured width appear in the trace, and the battle
    // enters state 10.
    battle.stepPhase(1000000, 0);
    const std::string bytes = std::to_string(std::strlen(battle.phaseName[15]));
    EXPECT_EQ(trace.calls("MeasureTextDefault"),
              std::vector<std::string>{"MeasureTextDefault \"「汐灯弾幕結界」\" " + bytes + " -> " +
                                       std::to_string(battle.nameWidth)});
    EXPECT_EQ(battle.state, 10);
}

// Near a side, only a target further out costs a third draw.
TEST_F(BattleSoundTest, RandomMoveDrawsAThirdNumberOnlyToMirrorOutward) {
    int outward = 0, inward = 0;
    // The x positions sit on both sides of the edges at 168 and 504, so the points just inside and
    // just outside each edge are all tested.
    for (float x : {100.0f, 167.9f, 168.0f, 336.0f, 504.0f, 504.1f, 600.0f}) {
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            platform::seedRandom(seed);
            int r1 = RandomUpTo(2000);
            int r2 = RandomUpTo(1000);
            int r3 = RandomUpTo(2);
            // r1/10 - 100 gives an x offset from -100 to +99.9; r2/10 - 60 gives a y around 140
            // from 80 to 179.9.
            float tx = x + static_cast<float>(r1) / 10.0f - 100.0f;
            float ty = 140.0f + static_cast<float>(r2) / 10.0f - 60.0f;
            bool mirrors = (x < 168.0f && tx < x) || (x > 504.0f && tx > x);
            // When a flip is drawn, the target is reflected about the boss's x, so a target 30
            // further out becomes 30 further in.
            if (mirrors && r3 != 0) tx = 2.0f * x - tx;
            tx = std::fmin(std::fmax(tx, 46.0f), 626.0f);
            ty = std::fmin(std::fmax(ty, 30.0f), 230.0f);

            // Reseeding replays the same draws for the battle as the three made above.
            platform::seedRandom(seed);
            battle.bossX = x;
            battle.bossY = 140.0f;
            std::vector<std::string> draws;
            {
                TraceCapture trace;
                battle.moveBossRandomly(40);
                draws = trace.calls("RandomUpTo");
            }
            std::vector<std::string> expected = {"RandomUpTo 2000 -> " + std::to_string(r1),
                                                 "RandomUpTo 1000 -> " + std::to_string(r2)};
            if (mirrors) expected.push_back("RandomUpTo 2 -> " + std::to_string(r3));
            // A wrong draw order would make the position check meaningless, so the test stops at
            // the first mismatch.
            ASSERT_EQ(draws, expected) << "x " << x << " seed " << seed;
            (mirrors ? outward : inward) += 1;

            EXPECT_EQ(battle.moveFrames, 40);
            // Moving for 40 frames in mode 1 must land on the target computed above, within 2e-3.
            battle.moveMode = 1;
            for (int i = 0; i < 40; ++i) battle.stepPhase(0, 1);
            EXPECT_NEAR(battle.bossX, tx, 2e-3) << "x " << x << " seed " << seed;
            EXPECT_NEAR(battle.bossY, ty, 2e-3) << "x " << x << " seed " << seed;
        }
    }
    // The seeds reach both cases.
    EXPECT_GT(outward, 0);
    EXPECT_GT(inward, 0);
}

}  // namespace
