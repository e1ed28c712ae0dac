// The final spell card's sub-patterns 6 to 10: what each spawn step makes on
// its decisive frames, the order of its random draws, and when it sounds.
#include <gtest/gtest.h>

#include "pattern15_spawn_check.h"

using namespace phase15;

namespace {

// Sets every slot's state to 1, so no slot is free, to show which draws and sounds a step still
// makes when it can place nothing.
void fillStore(Battle& b) {
    for (int i = 0; i < Battle::BulletCapacity; ++i) b.bullets[i].state = 1;
}

// Turns u into a float so the speeds are reckoned in float, the type Want.speed holds.
float fu(int u) { return static_cast<float>(u); }

}  // namespace

TEST(Phase15Sub6, TwoPairsOnEvenFramesWallsEveryFrame) {
    // Attacks come on even frames only. One pair sits at -u/35 and its opposite, bent by a further
    // -0.04, at speed 1 + u / 60. The other pair sits at π/2 - u/D and -π/2 - u/D, also opposite
    // each other, bent by +0.05, at speed 1 + u / 100. D is 55, 45 and 35 from Normal to Lunatic.
    // Walls come on every frame until u = 300.
    auto frame = [](int u, int d) {
        std::vector<Want> w;
        const double D = 65 - 10 * d;
        const double bend = -0.0015 * u;
        if (u % 2 == 0) {
            w.push_back(attack(400, -u / 35.0, bend - 0.04, 1 + fu(u) / 60, 810, 360 - u, 0));
            w.push_back(attack(400, PiD - u / 35.0, bend - 0.04, 1 + fu(u) / 60, 810, 360 - u, 1));
            w.push_back(attack(400, PiD / 2 - u / D, bend + 0.05, 1 + fu(u) / 100, 810, 360 - u, 2));
            w.push_back(attack(400, -u / D - PiD / 2, bend + 0.05, 1 + fu(u) / 100, 810, 360 - u, 4));
        }
        w.push_back(wall(400, u / 40.0, 0));
        w.push_back(wall(400, u / 40.0 + PiD, 1));
        return w;
    };
    // u = 300 ends both the attacks and the walls.
    checkCases(finale::subPattern6, {
                                        {0, 1, frame(0, 1)},
                                        {1, 1, frame(1, 1)},
                                        {120, 2, frame(120, 2)},
                                        {298, 3, frame(298, 3)},
                                        {300, 1, {}},
                                    });
}

TEST(Phase15Sub7, WaveAGatedWaveBEarlyWallsAlways) {
    // Wave A's three bullets fire while u % 30 < 2d + 22, 24 frames on Normal. Wave B's three fire
    // while u < 10(d + 15), that is before 160, 170 or 180, and always carry tag 180. The walls
    // come on every frame before 300.
    auto frame = [](int u, int d) {
        std::vector<Want> w;
        if (u % 30 < 2 * d + 22)
            for (int k = 0; k < 3; ++k)
                w.push_back(attack(400, 2 * PiD * k / 3 + u / 35.0, 0.0015 * (u + 10), 1 + 0.01f * fu(u), 810,
                                   390 - u, 0));
        if (u < 10 * (d + 15))
            for (int k = 0; k < 3; ++k)
                w.push_back(attack(400, 2 * PiD * k / 3 - u / 60.0, 0, 1.5f + 0.01f * fu(u), 810, 180, 1));
        w.push_back(wall(400, u / 40.0, 0));
        w.push_back(wall(400, u / 40.0 + PiD, 1));
        return w;
    };
    // At u = 299 on Lunatic, 299 % 30 = 29 is past the gate of 28 and 299 is past 180, so only the
    // walls remain.
    checkCases(finale::subPattern7, {
                                        {0, 1, frame(0, 1)},
                                        {24, 1, frame(24, 1)},    // wave A shut, wave B on
                                        {165, 1, frame(165, 1)},  // wave B over on Normal
                                        {165, 2, frame(165, 2)},  // not yet on Hard
                                        {179, 3, frame(179, 3)},
                                        {299, 3, frame(299, 3)},  // walls only
                                        {300, 3, {}},
                                    });
    // u = 24 on Normal: wave A is shut, leaving three wave B bullets and two walls.
    SpawnStep s(1);
    finale::subPattern7(s.b, 24, 1);
    EXPECT_EQ(s.live(), 5);
}

TEST(Phase15Sub8, SweepingEmittersSpeedsByBandAndFastShots) {
    // The spawn speeds by k and band of u, and the fast shot's.
    const float bands[4][3] = {{4.5f, 4.2f, 3.9f}, {3.5f, 3.2f, 2.9f}, {2.5f, 2.2f, 1.9f}, {1.5f, 1.2f, 0.9f}};
    // One fast-shot speed per arm, rising by 0.4 with each k.
    const float fastSpeed[4] = {7.0f, 7.4f, 7.8f, 8.2f};
    // For each arm k in turn come the attack bullet, then a fast shot when u % F == 0, then the
    // wall, so the slots interleave by arm. Arms 0 and 2 sweep one way from π/2 and arms 1 and 3
    // the other way. u / 150 picks the speed band, so u = 150 moves to the second row. The offset
    // is s * c * (k + 2), with c = 0.05 on Normal and 0.03 on Lunatic.
    auto frame = [&](int u, int d) {
        std::vector<Want> w;
        const double c = 0.06 - 0.01 * d;
        // The fast-shot period is 47 frames on Normal and 29 on Hard and Lunatic, so u = 58 is
        // Lunatic's second fast-shot frame after u = 0.
        const int F = d == 1 ? 47 : 29;
        for (int k = 0; k < 4; ++k) {
            const double s = (k == 0 || k == 2) ? 1 : -1;
            const double ws = (k == 0 || k == 1) ? 1 : -1;
            const double theta = PiD / 2 + s * u * PiD / 75;
            if (u < 450) {
                w.push_back(attack(400, theta, s * c * (k + 2), bands[k][u / 150], 600, 780 - u - 60 * k, list[k]));
                if (u % F == 0) w.push_back(attack(400, theta, 0, fastSpeed[k], 600, 765 - u - 60 * k, list[k]));
            }
            // Walls stop at u = 300 and attacks at 450, so u = 300 and 435 show attacks without
            // walls.
            if (u < 300) w.push_back(wall(400, PiD + ws * u * PiD / 75, list[k]));
        }
        return w;
    };
    checkCases(finale::subPattern8, {
                                        {0, 1, frame(0, 1)},
                                        {1, 1, frame(1, 1)},
                                        {47, 1, frame(47, 1)},
                                        {29, 2, frame(29, 2)},
                                        {58, 3, frame(58, 3)},
                                        {149, 1, frame(149, 1)},
                                        {150, 2, frame(150, 2)},
                                        {300, 1, frame(300, 1)},
                                        {435, 3, frame(435, 3)},
                                        {449, 1, frame(449, 1)},
                                        {450, 1, {}},
                                    });
    // u = 0 on Normal is a fast-shot frame: four attacks, four fast shots and four walls make 12.
    SpawnStep s(1);
    finale::subPattern8(s.b, 0, 1);
    EXPECT_EQ(s.live(), 12);
}

// Two looping points leave slow bullets in random directions; the direction
// is drawn only for a bullet that got a slot, after it.
TEST(Phase15Sub9, LoopingPointsRandomDirectionsDrawnPerPlacedBullet) {
    // Each frame runs on its own seed. The seed is then reset and two draws replayed, so bullet
    // k's angle must equal draw k over 10000.
    for (int u : {0, 90, 358}) {
        SCOPED_TRACE(u);
        SpawnStep s(2);
        platform::seedRandom(42 + u);
        finale::subPattern9(s.b, u, 2);
        platform::seedRandom(42 + u);
        const int r0 = RandomUpTo(62831);
        const int r1 = RandomUpTo(62831);
        ASSERT_EQ(s.live(), 4);
        // Both points share x = 336 + 350 cos(uπ/60) and sit mirrored about y = 360 by 350
        // sin(uπ/45).
        const double x = 336 + 350 * std::cos(u * PiD / 60);
        const double dy = 350 * std::sin(u * PiD / 45);
        const double ys[2] = {360 + dy, 360 - dy};
        const int draws[2] = {r0, r1};
        for (int k = 0; k < 2; ++k) {
            const EnemyBullet& e = s.b.bullets[k];
            EXPECT_EQ(e.state, Lasting);
            EXPECT_EQ(e.kind, Barrier);
            EXPECT_NEAR(e.x, x, 2e-3);
            EXPECT_NEAR(e.y, ys[k], 2e-3);
            EXPECT_EQ(e.angle, static_cast<float>(draws[k]) / 10000);
            EXPECT_EQ(e.speed, 0.1f);
            EXPECT_EQ(e.keepAge, 600);
            EXPECT_EQ(e.tag, 420 - u);
            EXPECT_EQ(e.colour, k);
            EXPECT_EQ(e.grazeLeft, 1);
        }
        // Slots 2 and 3 hold the walls, on a radius of 300 and turning at 1/30 per frame in
        // opposite directions.
        const EnemyBullet& w0 = s.b.bullets[2];
        const EnemyBullet& w1 = s.b.bullets[3];
        EXPECT_NEAR(w0.x, 336 + 300 * std::cos(u / 30.0), 2e-3);
        EXPECT_NEAR(w1.y, 360 + 300 * std::sin(-u / 30.0), 2e-3);
        EXPECT_EQ(w0.colour, 2);
        EXPECT_EQ(w1.colour, 4);
        EXPECT_EQ(w0.tag, -999);
    }
    // Odd frames: walls only, no draw. A full store: no draw either.
    SpawnStep odd(2);
    platform::seedRandom(9);
    finale::subPattern9(odd.b, 91, 2);
    EXPECT_EQ(odd.live(), 2);
    // The first draw after the odd-frame call. Reseeding and drawing again below gives the same
    // value, so the call took no draw.
    const int next = RandomUpTo(1000);
    SpawnStep full(2);
    fillStore(full.b);
    platform::seedRandom(9);
    // u = 90 is an even frame, yet with the store full the next draw is still seed 9's first, so
    // no direction is drawn without a slot.
    finale::subPattern9(full.b, 90, 2);
    EXPECT_EQ(RandomUpTo(1000), next);
    platform::seedRandom(9);
    EXPECT_EQ(RandomUpTo(1000), next);
    SpawnStep late(2);
    // From u = 360 sub-pattern 9 spawns nothing.
    finale::subPattern9(late.b, 360, 2);
    EXPECT_EQ(late.live(), 0);
}

// Talismans: two distance draws, the slot, the direction, the colour; placed
// on the far side of the centre from where they point.
TEST(Phase15Sub10, TalismansFromTheirDrawsFaintAndStill) {
    // Lunatic makes five talismans and the others four. Replaying the seed yields each talisman's
    // four draws in order: two for distance, one for direction, one for colour.
    for (int d : {1, 2, 3}) {
        for (int u : {0, 101, 239}) {
            SCOPED_TRACE("d " + std::to_string(d) + " u " + std::to_string(u));
            SpawnStep s(d);
            platform::seedRandom(100 + u);
            finale::subPattern10(s.b, u, d);
            const int n = d == 3 ? 5 : 4;
            ASSERT_EQ(s.live(), n);
            platform::seedRandom(100 + u);
            for (int k = 0; k < n; ++k) {
                const int a = RandomUpTo(30000);
                const int b = RandomUpTo(30000);
                const int turn = RandomUpTo(62831);
                const int colour = RandomUpTo(7);
                // The distance is 100 plus the sum of the two draws over 100: draws of 1000 and
                // 2000 give 130.
                const double R = 100 + (a + b) / 100.0;
                const float angle = static_cast<float>(turn) / 10000;
                const EnemyBullet& e = s.b.bullets[k];
                EXPECT_EQ(e.state, FaintLasting);
                EXPECT_EQ(e.kind, Ofuda);
                EXPECT_EQ(e.angle, angle);
                // Placed half a turn from its own direction, so each talisman sits opposite the
                // way it points, and its angle passes through the centre.
                EXPECT_NEAR(e.x, 336 + R * std::cos(angle + PiD), 5e-3);
                EXPECT_NEAR(e.y, 360 + R * std::sin(angle + PiD), 5e-3);
                EXPECT_EQ(e.speed, 0.0f);
                EXPECT_EQ(e.keepAge, 810);
                EXPECT_EQ(e.tag, 300 - u);
                EXPECT_EQ(e.colour, colour);
                EXPECT_EQ(e.age, 0);
                EXPECT_EQ(e.driftX, 0.0f);
                EXPECT_EQ(e.driftY, 0.0f);
                EXPECT_EQ(e.grazeLeft, 1);
                // Aimed through the centre.
                const double toCentre = std::atan2(360.0 - e.y, 336.0 - e.x);
                EXPECT_NEAR(wrap(toCentre - e.angle), 0, 1e-4);
            }
        }
    }
    SpawnStep late(3);
    // From u = 240 sub-pattern 10 spawns nothing.
    finale::subPattern10(late.b, 240, 3);
    EXPECT_EQ(late.live(), 0);
}

// With the store full each talisman still draws its distance, and only that.
TEST(Phase15Sub10, FullStoreStillDrawsTheDistances) {
    for (int d : {1, 3}) {
        SpawnStep s(d);
        fillStore(s.b);
        platform::seedRandom(77);
        // With no slot free, each talisman still takes its two distance draws and nothing more: 8
        // draws on Normal and 10 on Lunatic. Skipping that many draws from seed 77 must reach the
        // same next value.
        finale::subPattern10(s.b, 10, d);
        const int after = RandomUpTo(1000000);
        platform::seedRandom(77);
        for (int k = 0; k < 2 * (d == 3 ? 5 : 4); ++k) RandomUpTo(30000);
        EXPECT_EQ(RandomUpTo(1000000), after) << d;
    }
}

// One shot sound per even frame of the attacks, four for sub-pattern 8 (full
// store or not); wave B and the walls are silent.
TEST(Phase15Sub6to10, ShotSoundOnEvenFramesOfTheirAttacks) {
    constexpr int Shot = 9102;
    // Sub-pattern 8 sounds four times per even frame below 450. Sub-pattern 7 follows wave A's
    // gate only, since wave B is silent. Sub-patterns 9 and 10 stop at 360 and 240.
    auto expected = [](int n, int u, int d) {
        if (u % 2 != 0) return 0;
        switch (n) {
        case 6:
            return u < 300 ? 1 : 0;
        case 7:
            return u < 300 && u % 30 < 2 * d + 22 ? 1 : 0;
        case 8:
            return u < 450 ? 4 : 0;
        case 9:
            return u < 360 ? 1 : 0;
        case 10:
            return u < 240 ? 1 : 0;
        }
        return -1;
    };
    for (int d : {1, 3}) {
        SpawnStep s(d);
        s.b.shotSound1 = Shot;
        SoundCounter sounds(Shot);
        for (int n = 6; n <= 10; ++n) {
            for (int u = 0; u < 900; ++u) {
                for (int i = 0; i < Battle::BulletCapacity; ++i) s.b.bullets[i].state = 0;
                finale::runSubPattern(s.b, n, u, d);
                ASSERT_EQ(sounds.sinceLastLook(), expected(n, u, d)) << "n " << n << " u " << u << " d " << d;
            }
        }
        // With the store full, sub-pattern 8 on the even frame u = 2 still sounds four times.
        fillStore(s.b);
        finale::subPattern8(s.b, 2, d);
        EXPECT_EQ(sounds.sinceLastLook(), 4);
    }
}
