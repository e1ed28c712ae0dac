// Helpers for driving Player in-process: a zero-filled player (as the Game
// holds it) and a pad whose held counts the test advances frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle/BattleTypes.h"
#include "battle/Player.h"
#include "shell/Pad.h"

namespace player_test {

inline Pad& pad() { return Singleton<Pad>::instance(); }

inline int& padCount(PadButton b) { return pad().heldFrames[pad().buttonBit[static_cast<int>(b)]]; }

inline void releaseAll() {
    for (int& c : pad().heldFrames) c = 0;
}

// One frame of input: the listed buttons are held (their counts rise), every
// other button is up.
inline void holdOnly(const std::vector<PadButton>& buttons) {
    for (int b = 0; b <= static_cast<int>(PadButton::Spare); ++b) {
        const PadButton button = static_cast<PadButton>(b);
        bool held = false;
        for (PadButton h : buttons) held = held || h == button;
        int& c = padCount(button);
        c = held ? c + 1 : 0;
    }
}

constexpr int Active = static_cast<int>(BattleState::Active);
constexpr int Idle = static_cast<int>(BattleState::Idle);
constexpr int Hit = static_cast<int>(FrameResult::PlayerHit);

class PlayerTest : public ::testing::Test {
protected:
    alignas(Player) unsigned char storage[sizeof(Player)];
    Player& p = *reinterpret_cast<Player*>(storage);

    void SetUp() override {
        std::memset(storage, 0, sizeof storage);
        releaseAll();
        p.init();
        p.reset(static_cast<int>(ShotType::Forward));
    }
    void TearDown() override {
        p.release();
        releaseAll();
    }

    // One update with the given buttons held this frame.
    int step(const std::vector<PadButton>& buttons = {}, int previousResult = 0, int battleState = Idle,
             int talkState = 0, float bossX = 336, float bossY = 150) {
        holdOnly(buttons);
        return p.update(bossX, bossY, previousResult, battleState, talkState);
    }

    int activeShots() const {
        int n = 0;
        for (int i = 0; i < Player::ShotCapacity; ++i) n += p.shots[i].active > 0;
        return n;
    }
};

}  // namespace player_test
