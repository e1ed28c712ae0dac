// The final spell card's sub-patterns 1 to 5: what each spawn step makes on
// its decisive frames, and when it sounds.
#include <gtest/gtest.h>

#include "pattern15_spawn_check.h"

using namespace phase15;

namespace {

// Expected spawns of sub-pattern 1 at frame u: for each of the five arms an attack bullet, then
// its wall, so the slots alternate attack and wall. At u = 449 the tag is 480 - 449 / 2 = 480 -
// 224 = 256 by integer division, and the speed is 5 - 4.49 = 0.51.
std::vector<Want> sub1(int u, int d) {
    std::vector<Want> w;
    // From u = 450 the step spawns nothing, so the list is empty.
    if (u >= 450) return w;
    for (int a = 0; a < 5; ++a) {
        // The attack offset shrinks as difficulty rises: u = 0 on Normal gives -0.002 * (0 + 30 -
        // 5) = -0.05.
        w.push_back(attack(400, u / 33.0 + 2 * PiD * a / 5, -0.002 * (u + 30 - 5 * d), 5 - 0.01f * u, 600,
                           480 - u / 2, list[a]));
        w.push_back(wall(400, 2 * PiD * a / 5 + u / 40.0, list[a]));
    }
    return w;
}

}  // namespace

TEST(Phase15Sub1, FiveTurningArmsSlowingDown) {
    // The card's very first frame: speed 5, launch age 480, walls on the arms.
    std::vector<Want> first;
    // Written out by hand for u = 0, d = 1 rather than through sub1, so a slip in sub1 cannot hide
    // the same slip in the step: offset -0.002 * 25, speed 5, tag 480, each arm and its wall at
    // 2πa/5.
    for (int a = 0; a < 5; ++a) {
        first.push_back(attack(400, 2 * PiD * a / 5, -0.002 * 25, 5, 600, 480, list[a]));
        first.push_back(wall(400, 2 * PiD * a / 5, list[a]));
    }
    // Frames 450 and 899 show the spawning stays off for the rest of the 900-frame segment.
    checkCases(finale::subPattern1, {
                                        {0, 1, first},
                                        {1, 2, sub1(1, 2)},
                                        {449, 3, sub1(449, 3)},
                                        {450, 1, {}},
                                        {899, 3, {}},
                                    });
    // Pins the last spawning frame's speed and tag as plain numbers, apart from the formulas in
    // sub1.
    SpawnStep s(3);
    finale::subPattern1(s.b, 449, 3);
    EXPECT_FLOAT_EQ(s.b.bullets[0].speed, 0.51f);
    EXPECT_EQ(s.b.bullets[0].tag, 256);
}

TEST(Phase15Sub2, FourArmsClosingInAttacksOnEvenFrames) {
    // Four arms a quarter turn apart, on a radius of 400 / (1 + u / 1000), about 308.2 at u = 298.
    // They turn at 1 / (46 - 3d) per frame, 1/43 on Normal and 1/37 on Lunatic. Attack tags are
    // 300 + u / 10 by integer division, 329 at u = 298.
    auto arms = [](int u, int d, bool attacks) {
        std::vector<Want> w;
        const double r = 400 / (1 + u / 1000.0);
        for (int k = 0; k < 4; ++k) {
            const double theta = u / double(46 - 3 * d) + k * PiD / 2;
            if (attacks) w.push_back(attack(r, theta, 0, 1, 100, 300 + u / 10, list[k]));
            w.push_back(wall(r, theta, list[k]));
        }
        return w;
    };
    // Odd frames give walls only, and from u = 300 nothing spawns at all.
    checkCases(finale::subPattern2, {
                                        {0, 1, arms(0, 1, true)},
                                        {1, 1, arms(1, 1, false)},
                                        {298, 3, arms(298, 3, true)},
                                        {299, 2, arms(299, 2, false)},
                                        {300, 1, {}},
                                    });
    // On an even frame each attack bullet starts right on its arm's wall.
    SpawnStep s(2);
    // Each arm's attack bullet lands in slot 2k and its wall in slot 2k + 1, so exactly equal
    // coordinates show that both come from one emitter point.
    finale::subPattern2(s.b, 120, 2);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(s.b.bullets[2 * k].x, s.b.bullets[2 * k + 1].x);
        EXPECT_EQ(s.b.bullets[2 * k].y, s.b.bullets[2 * k + 1].y);
    }
}

TEST(Phase15Sub3, CounterTurningPairsInBurstsWallsUntilThreeHundred) {
    auto burst = [](int u) {
        // The speed steps up by 0.2 every 30 frames through integer division: u = 420 gives 420 /
        // 30 = 14, so 2 + 2.8 = 4.8, the value checked below.
        const float speed = 2 + 0.2f * static_cast<float>(u / 30);
        const double bend = 0.0015 * u;
        return std::vector<Want>{
            attack(400, u / 20.0, +bend, speed, 100, 510 - u, 0),
            attack(400, -u / 22.0, -bend, speed, 100, 510 - u, 1),
            attack(300, u / 30.0, -bend, speed, 100, 510 - u, 2),
            attack(300, -u / 33.0, +bend, speed, 100, 510 - u, 4),
        };
    };
    auto walls = [](int u) {
        return std::vector<Want>{wall(400, u / 30.0, 0), wall(400, -u / 30.0, 1), wall(300, u / 40.0, 2),
                                 wall(300, -u / 40.0, 4)};
    };
    auto both = [&](int u) {
        std::vector<Want> w = burst(u);
        for (const Want& x : walls(u)) w.push_back(x);
        return w;
    };
    // The burst gate is u % 30 < 2d + 3. Past u = 300 there are no walls, so 301, 302 and 420 give
    // bursts alone. On Lunatic 310 % 30 = 10 is outside the gate, and at 450 nothing spawns.
    checkCases(finale::subPattern3, {
                                        {0, 1, both(0)},
                                        {4, 1, both(4)},
                                        {5, 1, walls(5)},   // Normal's gate is 5 frames
                                        {5, 2, both(5)},    // Hard's 7
                                        {8, 3, both(8)},    // Lunatic's 9
                                        {9, 3, walls(9)},
                                        {30, 1, both(30)},  // 2.2 from here
                                        {301, 1, burst(301)},
                                        {420, 1, burst(420)},
                                        {302, 1, burst(302)},
                                        {310, 3, {}},
                                        {450, 3, {}},
                                    });
    SpawnStep s(1);
    finale::subPattern3(s.b, 29, 1);
    EXPECT_EQ(s.live(), 4);  // 29 % 30 is outside the gate: walls only
    SpawnStep late(1);
    finale::subPattern3(late.b, 420, 1);
    EXPECT_FLOAT_EQ(late.b.bullets[0].speed, 4.8f);
}

TEST(Phase15Sub4, ThreeArmsInBurstsWallsAllColourZero) {
    // Three arms a third of a turn apart. Attacks come only while u % 30 < 2d + 12, which is 14
    // frames on Normal and 16 on Hard, so u = 14 gives walls only on Normal but a burst on Hard.
    auto arms = [](int u, int d) {
        std::vector<Want> w;
        // u = 437 gives 437 / 30 = 14, so 4 - 2.8 = 1.2, the Lunatic speed checked below.
        const float speed = 4 - 0.2f * static_cast<float>(u / 30);
        if (u % 30 < 2 * d + 12)
            for (int k = 0; k < 3; ++k)
                w.push_back(attack(400, 2 * PiD * k / 3 + u / 37.0, 0, speed, 100, 450 - u % 30, list[k]));
        for (int k = 0; k < 3; ++k) w.push_back(wall(400, 2 * PiD * k / 3 + u / 37.0, 0));
        return w;
    };
    checkCases(finale::subPattern4, {
                                        {0, 1, arms(0, 1)},
                                        {13, 1, arms(13, 1)},
                                        {14, 1, arms(14, 1)},  // walls only
                                        {14, 2, arms(14, 2)},
                                        {30, 1, arms(30, 1)},
                                        {437, 3, arms(437, 3)},
                                        {449, 3, arms(449, 3)},
                                        {450, 3, {}},
                                    });
    // u = 13 on Normal is inside the gate: 3 attack bullets and 3 walls, with tag 450 - 13.
    SpawnStep s(1);
    finale::subPattern4(s.b, 13, 1);
    EXPECT_EQ(s.live(), 6);
    EXPECT_EQ(s.b.bullets[0].tag, 437);  // launches with its burst at u = 450
    SpawnStep w(1);
    finale::subPattern4(w.b, 14, 1);
    EXPECT_EQ(w.live(), 3);
    SpawnStep l(3);
    finale::subPattern4(l.b, 437, 3);
    EXPECT_FLOAT_EQ(l.b.bullets[0].speed, 1.2f);
}

TEST(Phase15Sub5, OppositeEmittersAtTwoSpeeds) {
    // Two emitters half a turn apart, each firing a slow bullet at 1 + u / 100 and a fast one at 1
    // + u / 50, so both speeds are 1 at u = 0. The emitters turn at 1 / (65 - 10d), 1/55 on Normal
    // and 1/35 on Lunatic; the walls turn at 1/40 whatever the difficulty.
    auto frame = [](int u, int d) {
        const double theta = u / double(65 - 10 * d);
        const double bend = 0.0015 * u;
        const float slow = 1 + static_cast<float>(u) / 100;
        const float fast = 1 + static_cast<float>(u) / 50;
        return std::vector<Want>{
            attack(400, theta, bend, slow, 810, 510 - u, 0),
            attack(400, theta + PiD, bend, slow, 810, 510 - u, 1),
            attack(400, theta, bend, fast, 810, 510 - u, 0),
            attack(400, theta + PiD, bend, fast, 810, 510 - u, 1),
            wall(400, u / 40.0, 0),
            wall(400, u / 40.0 + PiD, 1),
        };
    };
    checkCases(finale::subPattern5, {
                                        {0, 1, frame(0, 1)},
                                        {1, 2, frame(1, 2)},
                                        {449, 3, frame(449, 3)},
                                        {450, 1, {}},
                                    });
    SpawnStep s(1);
    finale::subPattern5(s.b, 0, 1);
    EXPECT_EQ(s.b.bullets[0].speed, 1.0f);
    EXPECT_EQ(s.b.bullets[2].speed, 1.0f);
}

// One shot sound on each even frame that spawns attack bullets; none between
// bursts or once the spawning is over.
TEST(Phase15Sub1to5, ShotSoundOnEvenFramesOfTheirAttacks) {
    // Set as the battle's shotSound1 and given to the counter, so each look counts that sound
    // alone.
    constexpr int Shot = 9101;
    // Sounds expected per frame, using the same attack gates as the spawn tests above; any other n
    // gives -1, so a stray number fails.
    auto expected = [](int n, int u, int d) {
        if (u % 2 != 0) return 0;
        switch (n) {
        case 1:
        case 5:
            return u < 450 ? 1 : 0;
        case 2:
            return u < 300 ? 1 : 0;
        case 3:
            return u < 450 && u % 30 < 2 * d + 3 ? 1 : 0;
        case 4:
            return u < 450 && u % 30 < 2 * d + 12 ? 1 : 0;
        }
        return -1;
    };
    for (int d : {1, 3}) {
        SpawnStep s(d);
        s.b.shotSound1 = Shot;
        SoundCounter sounds(Shot);
        for (int n = 1; n <= 5; ++n) {
            for (int u = 0; u < 900; ++u) {
                // Emptying the store before each call keeps a frame's spawns, and so its sound,
                // free of whatever earlier frames left behind.
                for (int i = 0; i < Battle::BulletCapacity; ++i) s.b.bullets[i].state = 0;
                finale::runSubPattern(s.b, n, u, d);
                ASSERT_EQ(sounds.sinceLastLook(), expected(n, u, d)) << "n " << n << " u " << u << " d " << d;
            }
        }
    }
}
