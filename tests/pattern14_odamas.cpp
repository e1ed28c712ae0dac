// The compass card's odamas: the table of their slots that outlives the
// phase, their bounces off the side walls, and the mines they set off.
#include <gtest/gtest.h>

#include "pattern14_support.h"

using namespace phase14;

namespace {

// A phase just begun (its count of volleys back at 0), its needles cleared
// away so that only what a test places is live.
void freshPhase(Phase14Run& run) {
    run.restart(run.b.difficulty);
    run.frame();
    run.clearStores();
}

// Six volleys, each into `slot`, leave every entry of the odama table naming
// it; a new phase then starts with the table so and its count at 0.
void everyEntryNames(Phase14Run& run, int slot) {
    freshPhase(run);
    for (int i = 0; i < slot; ++i) run.block(i);
    for (int k = 0; k < 6; ++k) {
        run.b.bullets[slot].state = 0;
        run.callAt(600 + 200 * k);
        ASSERT_EQ(run.b.bullets[slot].kind, Odama);
    }
    freshPhase(run);
}
void everyEntryNamesSlotZero(Phase14Run& run) { everyEntryNames(run, 0); }

EnemyBullet& placeOdama(Phase14Run& run, int slot, float x, float y, float angle, int tag) {
    EnemyBullet& o = run.b.bullets[slot];
    o = EnemyBullet{};
    o.state = Lasting;
    o.kind = Odama;
    o.colour = 5;
    o.keepAge = 180;
    o.x = x;
    o.y = y;
    o.angle = angle;
    o.speed = 0;  // stays where it is put
    o.tag = tag;
    o.grazeLeft = 1;
    o.age = 10;  // not to be taken for a bullet of the call
    return o;
}

Shikigami& placeMine(Phase14Run& run, int slot, float x, float y) {
    Shikigami& m = run.b.shikigami[slot];
    m = Shikigami{};
    m.state = 11;
    m.x = x;
    m.y = y;
    m.angle = -Pi / 2;
    m.radius = 30;
    m.hp = 3000;
    return m;
}

// Whether an odama in `slot`, put just beyond the left wall, is bounced by
// the next call (at a timer with no volley and no move). Leaves it as it was.
bool isScripted(Phase14Run& run, int slot, int t) {
    EnemyBullet& o = run.b.bullets[slot];
    const EnemyBullet kept = o;
    o.x = -1;
    o.angle = Pi;
    o.tag = -10;
    o.speed = 0;
    run.callAt(t);
    const bool bounced = o.tag == -11;
    o = kept;
    return bounced;
}

}  // namespace

// An odama bounces off x = 0 and x = 672 only (not the field's own edges, not
// the top or bottom), reversing its horizontal course, three times at most.
TEST(Phase14Odama, BouncesOffTheSideWallsThreeTimes) {
    Phase14Run run(1);
    everyEntryNamesSlotZero(run);
    // Slot 0 is now a harmless blocker; one volley puts an odama in slot 1,
    // named by one entry only.
    run.block(0);
    run.callAt(600);
    ASSERT_EQ(run.b.bullets[1].kind, Odama);

    struct Row {
        float x, y;
        int tag;
        bool bounces;
    };
    const Row rows[] = {
        {-0.5f, 300, -10, true},  {673, 300, -10, true},  {-1, 300, -11, true},   {-1, 300, -12, true},
        {-1, 300, -13, false},    {0, 300, -10, false},   {672, 300, -10, false}, {30, 300, -10, false},
        {640, 300, -10, false},   {300, -60, -10, false}, {300, 760, -10, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "x " << row.x << " y " << row.y << " tag " << row.tag);
        EnemyBullet& o = placeOdama(run, 1, row.x, row.y, 0.3f, row.tag);
        run.callAt(601);
        EXPECT_EQ(o.angle, row.bounces ? Pi - 0.3f : 0.3f);
        EXPECT_EQ(o.tag, row.bounces ? row.tag - 1 : row.tag);
        EXPECT_EQ(o.state, Lasting);
    }
}

// An entry left over from an earlier battle names whatever holds its slot
// now, and acts only on a live bullet tagged -10 or less; when several
// entries name one odama it is treated once for each of them.
TEST(Phase14Odama, LeftoverEntriesActOnlyOnLiveOdamasAndRepeatTheirTurn) {
    Phase14Run run(2);
    everyEntryNames(run, 3);

    EnemyBullet& o = placeOdama(run, 3, -1, 300, Pi, -1);
    run.callAt(601);
    EXPECT_EQ(o.angle, Pi);
    EXPECT_EQ(o.tag, -1);

    o.state = 0;
    o.tag = -10;
    run.callAt(601);
    EXPECT_EQ(o.tag, -10);

    // No odama of this phase, yet six entries name it: three bounces in one
    // call, which leave it heading back in.
    placeOdama(run, 3, -1, 300, Pi, -10);
    run.callAt(601);
    EXPECT_EQ(o.tag, -13);
    EXPECT_EQ(o.angle, 0.0f);
}

// A full store at a volley makes no odama and writes no entry, but the volley
// still sounds and counts, so the next odama takes the next aim and entry and
// keeps its script for six more volleys.
TEST(Phase14Odama, AFullStoreStillCountsTheVolley) {
    Phase14Run run(1);
    run.px = 100;
    run.py = 650;
    everyEntryNamesSlotZero(run);

    run.fillBullets();
    {
        ShotSoundCount sounds;
        run.callAt(600);
        EXPECT_EQ(sounds.sinceLastLook(), 1);
    }
    for (int i = 0; i < Battle::BulletCapacity; ++i) ASSERT_NE(run.b.bullets[i].kind, Odama);

    run.clearStores();
    run.block(0);
    run.callAt(800);
    const EnemyBullet& a = run.b.bullets[1];
    ASSERT_EQ(a.kind, Odama);
    const float aim = static_cast<float>(std::atan2(static_cast<double>(run.py - run.b.bossY),
                                                    static_cast<double>(run.px - run.b.bossX)));
    EXPECT_EQ(a.angle, aim + Pi / 4);
    EXPECT_TRUE(isScripted(run, 1, 801));

    // Five more volleys fill entries 2 to 5 and 0; entry 1 still names it.
    for (int k = 0; k < 5; ++k) {
        run.callAt(1000 + 200 * k);
        ASSERT_EQ(run.b.bullets[2 + k].kind, Odama);
    }
    EXPECT_TRUE(isScripted(run, 1, 1801));
    run.callAt(2000);
    ASSERT_EQ(run.b.bullets[7].kind, Odama);
    EXPECT_FALSE(isScripted(run, 1, 2001));
    EXPECT_TRUE(isScripted(run, 7, 2001));
}

// A touched mine bursts into a ring of random grains, the size by difficulty,
// and sounds once; the angle is drawn before the colour for each grain.
TEST(Phase14Mines, BurstByDifficulty) {
    const int sizes[4] = {5, 9, 13, 18};
    for (int d = 0; d < 4; ++d) {
        SCOPED_TRACE(d);
        Phase14Run run(d);
        everyEntryNamesSlotZero(run);
        placeOdama(run, 0, 300, 340, Pi / 2, -10);
        Shikigami& touched = placeMine(run, 4, 300, 400);        // 60 apart: inside 31.68 + 30
        const Shikigami& apart = placeMine(run, 5, 300, 402);    // 62 apart: out of reach
        const Shikigami& resting = placeMine(run, 6, 310, 380);
        run.b.shikigami[6].cooldown = 2;
        run.b.shikigami[7].cooldown = 5;  // a free slot counts down too

        platform::seedRandom(31);
        ShotSoundCount sounds;
        run.callAt(601);
        EXPECT_EQ(sounds.sinceLastLook(), 1);
        EXPECT_EQ(touched.cooldown, 30);
        EXPECT_EQ(apart.cooldown, 0);
        EXPECT_EQ(resting.cooldown, 1);
        EXPECT_EQ(run.b.shikigami[7].cooldown, 4);

        platform::seedRandom(31);
        const std::vector<int> made = run.newBullets();
        ASSERT_EQ(made.size(), static_cast<std::size_t>(sizes[d]));
        for (std::size_t k = 0; k < made.size(); ++k) {
            SCOPED_TRACE(k);
            const int ra = RandomUpTo(62831);
            const int colour = RandomUpTo(7);
            const EnemyBullet& e = run.b.bullets[made[k]];
            EXPECT_EQ(made[k], static_cast<int>(k) + 1);
            EXPECT_EQ(e.state, Normal);
            EXPECT_EQ(e.kind, Kome);
            EXPECT_EQ(e.speed, 1.5f);
            EXPECT_EQ(e.angle, static_cast<float>(ra) / 10000);
            EXPECT_EQ(e.colour, colour);
            EXPECT_EQ(e.keepAge, 0);
            EXPECT_EQ(e.tag, -1);
            EXPECT_EQ(e.grazeLeft, 1);
            float x, y;
            movedOnce(e, 300, 400, x, y);
            EXPECT_EQ(e.x, x);
            EXPECT_EQ(e.y, y);
        }
        // The odama, treated six times this call, set off that mine once.
        EXPECT_EQ(run.liveBullets(), 1 + sizes[d]);
    }
}

// A mine that burst on frame F rests until F + 30, when it bursts again;
// one odama sets off every mine in reach on the same frame, and a burst with
// no room for its grains still rests and sounds, drawing nothing.
TEST(Phase14Mines, RestThirtyFramesAfterEachBurst) {
    Phase14Run run(1);
    everyEntryNamesSlotZero(run);
    placeOdama(run, 0, 300, 340, Pi / 2, -10);

    placeMine(run, 10, 300, 400);
    placeMine(run, 11, 330, 370);
    placeMine(run, 12, 600, 600);
    ShotSoundCount sounds;
    int bursts[40] = {};
    for (int f = 0; f <= 30; ++f) {
        const int before = run.liveBullets();
        run.callAt(801 + f);
        bursts[f] = sounds.sinceLastLook();
        if (f == 0) {
            EXPECT_EQ(run.liveBullets() - before, 18);
        }
    }
    EXPECT_EQ(bursts[0], 2);
    for (int f = 1; f < 30; ++f) EXPECT_EQ(bursts[f], 0) << "F + " << f;
    EXPECT_EQ(bursts[30], 2);
    EXPECT_EQ(run.b.shikigami[12].cooldown, 0);

    // Thirty frames later the store is full: no grains, no draws, but the
    // rest and the sound all the same.
    for (int i = 1; i < Battle::BulletCapacity; ++i) run.block(i);
    for (int f = 31; f < 60; ++f) run.callAt(801 + f);
    platform::seedRandom(9);
    const int first = RandomUpTo(1000000);
    platform::seedRandom(9);
    run.callAt(861);
    EXPECT_EQ(sounds.sinceLastLook(), 2);
    EXPECT_EQ(run.b.shikigami[10].cooldown, 30);
    EXPECT_EQ(run.b.shikigami[11].cooldown, 30);
    EXPECT_EQ(RandomUpTo(1000000), first);
}
