// The compass card's schedule: the needles and their streams, the mines, the
// volleys and wandering, and the sounds of each.
#include <gtest/gtest.h>

#include <cmath>

#include "pattern14_support.h"

using namespace phase14;

namespace {

void expectStreamBullet(const EnemyBullet& e, float angle, int tag) {
    EXPECT_EQ(e.state, Normal);
    EXPECT_EQ(e.kind, Bkumaibo);
    EXPECT_EQ(e.colour, 0);
    EXPECT_EQ(e.speed, 10.0f);
    EXPECT_EQ(e.keepAge, 180);
    EXPECT_EQ(e.tag, tag);
    EXPECT_EQ(e.grazeLeft, 1);
    EXPECT_EQ(e.driftX, 0.0f);
    EXPECT_EQ(e.driftY, 0.0f);
    EXPECT_EQ(e.angle, angle);
}

}  // namespace

// The first call writes row 14, leaves the boss where it is and hangs eight
// bodiless, harmless needles 60 pixels above it, in mirrored pairs, each
// already firing straight up.
TEST(Phase14Needles, FirstCallWritesItsRowAndHangsEightNeedles) {
    Phase14Run run(2);
    ShotSoundCount sounds;
    run.b.pattern14(run.px, run.py);

    EXPECT_EQ(run.b.timeLeft, 150);
    EXPECT_EQ(run.b.bossHp, 100000);
    EXPECT_EQ(run.b.bossMaxHp, 100000);
    EXPECT_EQ(run.b.state, static_cast<int>(BattleState::Active));
    EXPECT_EQ(run.b.endMove, static_cast<int>(EndMove::ToCentre));
    EXPECT_EQ(run.b.moveMode, 1);
    EXPECT_EQ(run.b.moveFrames, 0);
    EXPECT_EQ(sounds.sinceLastLook(), 3);  // the first needle of pairs 1, 2 and 3

    ASSERT_EQ(run.liveLasers(), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const Laser& l = run.b.lasers[i];
        const int k = i / 2;
        const bool first = i % 2 == 0;
        const float turn = static_cast<float>(k + 1) * 0.7603982f;
        EXPECT_EQ(l.state, 1);
        EXPECT_EQ(l.age, 1);
        EXPECT_EQ(l.tag, first && k >= 1 ? 1 : 0);
        EXPECT_EQ(l.sweepTotal, first ? turn : -turn);
        EXPECT_EQ(l.part, 0);
        EXPECT_EQ(l.colour, 0);
        EXPECT_EQ(l.halfWidth, 0.0f);
        EXPECT_EQ(l.length, 800.0f);
        EXPECT_EQ(l.solidity, 0.0f);
        EXPECT_EQ(l.angle, -Pi / 2);
        EXPECT_EQ(l.sweeping, 1);
        EXPECT_EQ(l.sweepFrames, 240.0f);
        EXPECT_EQ(l.sweepStart, -Pi / 2);
        EXPECT_EQ(l.pivotX, 336.0f);
        EXPECT_EQ(l.pivotY, 150.0f);
        EXPECT_FLOAT_EQ(l.baseX, 336.0f);
        EXPECT_FLOAT_EQ(l.baseY, 90.0f);
        EXPECT_FLOAT_EQ(l.rootY, 90.0f);
    }

    // One stream bullet per needle, from the boss, straight up, tagged with
    // its needle's slot.
    const std::vector<int> made = run.newBullets();
    ASSERT_EQ(made.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const EnemyBullet& e = run.b.bullets[made[i]];
        expectStreamBullet(e, -Pi / 2, i);
        float x, y;
        movedOnce(e, 336, 150, x, y);
        EXPECT_EQ(e.x, x);
        EXPECT_EQ(e.y, y);
    }
    // The needles never hurt.
    EXPECT_EQ(run.b.checkPlayerHit(336, 50), 0);
}

// Each needle fires along the bearing of the previous update every third
// frame up to 357, eases out to rest at its final bearing with its root
// circling the boss, and is freed at 360.
TEST(Phase14Needles, StreamsFollowTheEasedBearingUntilTheNeedlesGo) {
    Phase14Run run(1);
    ShotSoundCount sounds;
    std::vector<float> previous(8, -Pi / 2);
    int perNeedle[8] = {};
    for (int t = 0; t <= 400; ++t) {
        ASSERT_EQ(run.b.phaseTimer, t);
        run.frame();
        const std::vector<int> made = run.newBullets();
        const bool firing = t <= 357 && t % 3 == 0;
        ASSERT_EQ(made.size(), firing ? 8u : 0u) << "t = " << t;
        ASSERT_EQ(sounds.sinceLastLook(), firing ? 3 : 0) << "t = " << t;
        for (int slot : made) {
            const EnemyBullet& e = run.b.bullets[slot];
            ASSERT_GE(e.tag, 0);
            ASSERT_LT(e.tag, 8);
            EXPECT_EQ(e.angle, previous[e.tag]) << "t = " << t;
            ++perNeedle[e.tag];
        }
        if (t < 360) {
            ASSERT_EQ(run.liveLasers(), 8) << "t = " << t;
            for (int i = 0; i < 8; ++i) previous[i] = run.b.lasers[i].angle;
        } else {
            ASSERT_EQ(run.liveLasers(), 0) << "t = " << t;
        }
        if (t == 300) {
            // At rest since the sweep ended, each root 60 pixels from the boss
            // on its needle's line, the last pair close to straight down.
            for (int i = 0; i < 8; ++i) {
                SCOPED_TRACE(i);
                const Laser& l = run.b.lasers[i];
                const float turn = static_cast<float>(i / 2 + 1) * 0.7603982f * (i % 2 == 0 ? 1 : -1);
                EXPECT_NEAR(l.angle, -Pi / 2 + turn, 1e-3);
                EXPECT_NEAR(l.rootX, 336 + 60 * std::cos(l.angle), 1e-3);
                EXPECT_NEAR(l.rootY, 150 + 60 * std::sin(l.angle), 1e-3);
                EXPECT_EQ(l.sweepFrames, 0.0f);
            }
            EXPECT_NEAR(run.b.lasers[6].angle, Pi / 2 - 0.1f, 1e-3);
        }
    }
    for (int i = 0; i < 8; ++i) EXPECT_EQ(perNeedle[i], 120) << i;
}

// A full bullet store skips the stream bullets but not their sounds.
TEST(Phase14Needles, AFullStoreStillSoundsTheStreams) {
    Phase14Run run(1);
    run.fillBullets();
    ShotSoundCount sounds;
    run.frame();
    EXPECT_EQ(run.liveLasers(), 8);
    EXPECT_EQ(run.newBullets().size(), 0u);
    EXPECT_EQ(sounds.sinceLastLook(), 3);
}

// At 450 two mirrored fans of 62 mines in all, right then left, each with
// its own numbers in the order right x, right y, left x, left y.
TEST(Phase14Mines, AreLaidAt450InMirroredFans) {
    for (int d : {0, 3}) {
        SCOPED_TRACE(d);
        Phase14Run run(d);
        run.runThrough(449);
        EXPECT_EQ(run.liveShikigami(), 0);
        platform::seedRandom(77);
        run.frame();
        ASSERT_EQ(run.liveShikigami(), 62);

        platform::seedRandom(77);
        int slot = 0;
        for (int c = 0; c < 5; ++c) {
            for (int r = 0; r < (c < 3 ? 5 : 8); ++r) {
                SCOPED_TRACE(testing::Message() << "column " << c << " row " << r);
                const float fc = static_cast<float>(c);
                const float fr = static_cast<float>(r);
                const int rx = RandomUpTo(100);
                const int ry = RandomUpTo(200);
                const int lx = RandomUpTo(100);
                const int ly = RandomUpTo(200);
                const Shikigami& right = run.b.shikigami[slot++];
                const Shikigami& left = run.b.shikigami[slot++];
                EXPECT_EQ(right.x, 361 + 60 * fc + static_cast<float>(rx) / 10);
                EXPECT_EQ(right.y, 150 + 60 * fr + 20 * fc + static_cast<float>(ry) / 10);
                EXPECT_EQ(left.x, 311 - 60 * fc - static_cast<float>(lx) / 10);
                EXPECT_EQ(left.y, 150 + 60 * fr + 20 * fc + static_cast<float>(ly) / 10);
                for (const Shikigami* m : {&right, &left}) {
                    EXPECT_EQ(m->state, 11);
                    EXPECT_EQ(m->driftX, 0.0f);
                    EXPECT_EQ(m->driftY, 0.0f);
                    EXPECT_EQ(m->angle, -Pi / 2);
                    EXPECT_EQ(m->speed, 0.0f);
                    EXPECT_EQ(m->radius, 30.0f);
                    EXPECT_EQ(m->age, 0);
                    EXPECT_EQ(m->tagA, 0);
                    EXPECT_EQ(m->tagB, 0);
                    EXPECT_EQ(m->cooldown, 0);
                    EXPECT_EQ(m->hp, 3000);
                }
            }
        }
        // Nothing moves them.
        const Shikigami before = run.b.shikigami[61];
        run.runThrough(599);
        EXPECT_EQ(run.b.shikigami[61].x, before.x);
        EXPECT_EQ(run.b.shikigami[61].y, before.y);
        EXPECT_EQ(run.b.shikigami[61].age, 0);
    }
}

// Only a mine that finds a slot draws its numbers: with five slots free, ten
// numbers go and the first three mines of the fan are made.
TEST(Phase14Mines, AFullStoreSkipsMinesAndTheirNumbers) {
    Phase14Run run(1);
    run.runThrough(449);
    for (int i = 0; i < Battle::ShikigamiCapacity; ++i) {
        if (i == 3 || i == 10 || i == 40 || i == 41 || i == 99) continue;
        run.b.shikigami[i].state = 1;
    }
    platform::seedRandom(5);
    run.frame();
    const int next = RandomUpTo(1000000);

    const int slots[5] = {3, 10, 40, 41, 99};
    const float wantX[5] = {361, 311, 361, 311, 361};  // right, left, right, left, right of column 0
    for (int k = 0; k < 5; ++k) {
        const Shikigami& m = run.b.shikigami[slots[k]];
        EXPECT_EQ(m.state, 11);
        EXPECT_NEAR(m.x, wantX[k], 10.01f);
    }
    platform::seedRandom(5);
    for (int i = 0; i < 10; ++i) RandomUpTo(i % 2 == 0 ? 100 : 200);
    EXPECT_EQ(RandomUpTo(1000000), next);
}

// From 600 one volley every 200 frames (150 on Lunatic), each sounding once,
// aimed at the player, then 45 degrees clockwise, then 45 anticlockwise; and
// a random move every 120 frames.
TEST(Phase14Volleys, ComeOnTheirFramesAimedInTurn) {
    struct Row {
        int d;
        int frames[4];
    };
    for (Row row : {Row{1, {600, 800, 1000, 1200}}, Row{3, {600, 750, 900, 1050}}}) {
        SCOPED_TRACE(row.d);
        Phase14Run run(row.d);
        run.px = 200;
        run.py = 600;
        run.runThrough(599);
        // Without mines the odamas burst nothing, so every sound is a volley's.
        for (int i = 0; i < Battle::ShikigamiCapacity; ++i) run.b.shikigami[i].state = 0;
        ShotSoundCount sounds;
        int volley = 0;
        for (int t = 600; t <= row.frames[3]; ++t) {
            ASSERT_EQ(run.b.phaseTimer, t);
            const float bx = run.b.bossX;
            const float by = run.b.bossY;
            run.frame();
            if (t % 120 == 0) {
                EXPECT_EQ(run.b.moveFrames, 59) << "t = " << t;
            }
            std::vector<int> odamas;
            for (int i : run.newBullets())
                if (run.b.bullets[i].kind == Odama) odamas.push_back(i);
            const bool isVolley = volley < 4 && t == row.frames[volley];
            ASSERT_EQ(odamas.size(), isVolley ? 1u : 0u) << "t = " << t;
            int sound = sounds.sinceLastLook();
            if (!isVolley) {
                EXPECT_EQ(sound, 0) << "t = " << t;
                continue;
            }
            EXPECT_EQ(sound, 1) << "t = " << t;
            const EnemyBullet& o = run.b.bullets[odamas[0]];
            const float aim = static_cast<float>(std::atan2(static_cast<double>(run.py - by),
                                                            static_cast<double>(run.px - bx)));
            const float offsets[3] = {0, Pi / 4, -Pi / 4};
            EXPECT_EQ(o.angle, volley % 3 == 0 ? aim : aim + offsets[volley % 3]) << "t = " << t;
            EXPECT_EQ(o.state, Lasting);
            EXPECT_EQ(o.speed, 4.0f);
            EXPECT_EQ(o.colour, 5);
            EXPECT_EQ(o.keepAge, 180);
            EXPECT_EQ(o.tag, -10);
            EXPECT_EQ(o.grazeLeft, 1);
            float x, y;
            movedOnce(o, bx, by, x, y);
            EXPECT_EQ(o.x, x);
            EXPECT_EQ(o.y, y);
            ++volley;
        }
        EXPECT_EQ(volley, 4);
    }
}
