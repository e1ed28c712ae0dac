// Phase 4's bursts: what leaves on the burst frames by difficulty, from which
// seeded draws, and how the script brakes, hardens and curls the bullets.
#include <gtest/gtest.h>

#include "pattern_support.h"

using namespace pattern_support;

namespace {

constexpr int Yosei = static_cast<int>(BulletKind::Yosei);
constexpr int Normal = static_cast<int>(BulletState::Normal);
constexpr int Lasting = static_cast<int>(BulletState::Lasting);

constexpr unsigned Seed = 4040404;

struct Draw {
    float speed, angle;
};

// The speed and then the angle of each of `count` bullets, drawn from a
// generator just seeded.
std::vector<Draw> predictDraws(int count) {
    platform::seedRandom(Seed);
    std::vector<Draw> draws;
    for (int k = 0; k < count; ++k) {
        int s = RandomUpTo(600);
        int a = RandomUpTo(62831);
        draws.push_back({static_cast<float>(s) / 100 + 1.5f, static_cast<float>(a) / 10000});
    }
    return draws;
}

struct Group {
    int colour, tag;
};

// The bullets of one burst, made on the last call from `from`: m per group,
// group after group, each with its drawn speed and angle.
void expectBurst(const PhaseRun& run, Point from, int m, const std::vector<Group>& groups) {
    const std::vector<int> made = run.newBullets();
    ASSERT_EQ(made.size(), static_cast<std::size_t>(m) * groups.size());
    const std::vector<Draw> draws = predictDraws(static_cast<int>(made.size()));
    for (std::size_t k = 0; k < made.size(); ++k) {
        SCOPED_TRACE(k);
        const EnemyBullet& e = run.b.bullets[made[k]];
        const Group& g = groups[k / static_cast<std::size_t>(m)];
        expectMade(e, {Lasting, Yosei, g.colour, g.tag, 600, draws[k].speed, draws[k].angle});
        const Point p = movedOnce(from, e.angle, e.speed);
        EXPECT_EQ(e.x, p.x);
        EXPECT_EQ(e.y, p.y);
    }
}

}  // namespace

// Both bursts by difficulty: Easy throws one group, the others a second group
// of another colour that curls the other way; burst 2 leaves from wherever
// the boss has moved to by then.
TEST(Phase4Bursts, GroupsColoursTagsAndSeededCoursesByDifficulty) {
    struct Row {
        int d, m;
    };
    PhaseRun run(4, 0);
    for (Row row : {Row{0, 100}, Row{1, 70}, Row{2, 100}, Row{3, 200}}) {
        SCOPED_TRACE(row.d);
        run.restart(row.d);
        ASSERT_EQ(run.b.phaseTimer, 0);
        // Wherever the entry left the boss, the first burst leaves from the top centre.
        run.b.bossX = 300;
        run.b.bossY = 100;
        platform::seedRandom(Seed);
        run.frame();

        EXPECT_EQ(run.b.timeLeft, 50);
        EXPECT_EQ(run.b.bossHp, 60000);
        EXPECT_EQ(run.b.bossMaxHp, 60000);
        EXPECT_EQ(run.b.state, static_cast<int>(BattleState::Active));
        EXPECT_EQ(run.b.endMove, static_cast<int>(EndMove::None));
        EXPECT_EQ(run.b.moveMode, 1);
        EXPECT_EQ(run.b.moveFrames, 0);
        EXPECT_EQ(run.b.bossX, 336.0f);
        EXPECT_EQ(run.b.bossY, 150.0f);

        std::vector<Group> first = {{0, 0}};
        std::vector<Group> second = {{2, 1}};
        if (row.d >= 1) {
            first.push_back({6, 1});
            second.push_back({4, 0});
        }
        expectBurst(run, {336, 150}, row.m, first);

        run.runUntil(360);
        EXPECT_NE(run.b.bossX, 336.0f);  // the random move of t = 210 is over
        const Point from = {run.b.bossX, run.b.bossY};
        platform::seedRandom(Seed);
        run.frame();
        expectBurst(run, from, row.m, second);
    }
}

namespace {

// Three bullets of the first burst are given known courses after the first
// call, the way the script's edge cases want them.
struct Tracked {
    int slot;
    int tag;
    float speed;
    float angle;
};

}  // namespace

// The script by age, seen on three bullets: one that starts at the slowest
// speed, one at the fastest, one curling the other way; and a bullet with a
// foreign tag that the script leaves alone.
TEST(Phase4Script, BrakesHardensCurlsAndSpeedsUpByAge) {
    PhaseRun run(4, 1);
    run.frame();  // t = 0: the first burst, every bullet now at age 1
    const std::vector<int> made = run.newBullets();
    ASSERT_EQ(made.size(), 140u);
    const Tracked slow = {made[0], 0, 1.5f, 1.0f};
    const Tracked fast = {made[1], 0, 7.5f, 2.0f};
    const Tracked back = {made[139], 1, 7.5f, 3.0f};
    ASSERT_EQ(run.b.bullets[back.slot].tag, 1);
    for (const Tracked& k : {slow, fast, back}) {
        EnemyBullet& e = run.b.bullets[k.slot];
        e.speed = k.speed;
        e.angle = k.angle;
        e.x = 336;
        e.y = 360;
    }
    // A foreign bullet the script must not touch.
    const int foreign = run.b.findFreeBullet();
    EnemyBullet& f = run.b.bullets[foreign];
    f = run.b.bullets[slow.slot];
    f.tag = 2;
    f.speed = 7.5f;

    // The calls t = 1 .. 270 see these bullets at ages 1 .. 270.
    struct Row {
        int t;  // the last call made
        int state;
        float slowSpeed, fastSpeed;
        float turned;  // by the tag-0 bullets; tag 1 by the opposite
    };
    const Row rows[] = {
        {89, Lasting, 1.5f, 7.5f, 0},
        {90, Lasting, 1.5f - 0.22f, 7.5f - 0.22f, 0},
        {95, Lasting, 1.5f - 0.22f * 6, 7.5f - 0.22f * 6, 0},
        {96, Lasting, 0, 7.5f - 0.22f * 7, 0},  // the seventh braking frame stops it
        {119, Lasting, 0, 0.9f, 0},
        {120, Normal, 0, 0.9f, 0},
        {179, Normal, 0, 0.9f, 0},
        {180, Normal, 0, 0.9f, Pi / 100},
        {209, Normal, 0, 0.9f, 30 * Pi / 100},
        {210, Normal, 0.05f, 0.95f, 31 * Pi / 100},
        {269, Normal, 3.0f, 3.9f, 90 * Pi / 100},
        {300, Normal, 3.0f, 3.9f, 90 * Pi / 100},
    };
    Point stoppedAt = {0, 0};
    for (const Row& row : rows) {
        run.runThrough(row.t);
        SCOPED_TRACE(row.t);
        const EnemyBullet& s = run.b.bullets[slow.slot];
        const EnemyBullet& q = run.b.bullets[fast.slot];
        const EnemyBullet& r = run.b.bullets[back.slot];
        EXPECT_EQ(s.state, row.state);
        EXPECT_EQ(q.state, row.state);
        EXPECT_EQ(r.state, row.state);
        EXPECT_NEAR(s.speed, row.slowSpeed, 2e-5f);
        EXPECT_NEAR(q.speed, row.fastSpeed, 2e-5f);
        EXPECT_EQ(r.speed, q.speed);
        EXPECT_NEAR(s.angle, slow.angle + row.turned, 5e-5f);
        EXPECT_NEAR(q.angle, fast.angle + row.turned, 5e-5f);
        EXPECT_NEAR(r.angle, back.angle - row.turned, 5e-5f);
        EXPECT_GE(s.speed, 0.0f);
        // Single steps, to the bit.
        if (row.t == 90) {
            EXPECT_EQ(q.speed, 7.5f - 0.22f);
        }
        if (row.t == 180) {
            EXPECT_EQ(q.angle, 2.0f + Pi / 100);
            EXPECT_EQ(r.angle, 3.0f - Pi / 100);
        }
        // The stopped bullet stands still from its stop until it speeds up
        // again at age 210, then sets off along its turned course.
        if (row.t == 96) stoppedAt = {s.x, s.y};
        if (row.t >= 96 && row.t <= 209) {
            EXPECT_EQ(s.x, stoppedAt.x);
            EXPECT_EQ(s.y, stoppedAt.y);
        }
        if (row.t == 210) {
            const Point p = movedOnce(stoppedAt, s.angle, 0.05f);
            EXPECT_EQ(s.x, p.x);
            EXPECT_EQ(s.y, p.y);
        }
        // The foreign bullet keeps its state and course.
        EXPECT_EQ(f.state, Lasting);
        EXPECT_EQ(f.speed, 7.5f);
        EXPECT_EQ(f.angle, 1.0f);
    }
}

// A full store leaves out the bullets that find no slot, draws nothing for
// them, and the burst still sounds.
TEST(Phase4Bursts, FullStoreMakesOnlyTheBulletsThatFitAndStillSounds) {
    PhaseRun run(4, 3);
    nameSounds(run.b);
    run.fillStoreExcept({3, 5000, 9999});
    SoundLog sounds;
    platform::seedRandom(Seed);
    run.frame();
    const int after = RandomUpTo(600);
    EXPECT_EQ(sounds.names(), "shot1");
    const std::vector<int> made = run.newBullets();
    ASSERT_EQ(made, (std::vector<int>{3, 5000, 9999}));
    const std::vector<Draw> draws = predictDraws(4);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(run.b.bullets[made[k]].speed, draws[k].speed);
        EXPECT_EQ(run.b.bullets[made[k]].angle, draws[k].angle);
        EXPECT_EQ(run.b.bullets[made[k]].colour, 0);
    }
    // No draw was spent on the 797 bullets left out: the next draw is the
    // seventh of the seed.
    EXPECT_EQ(static_cast<float>(after) / 100 + 1.5f, draws[3].speed);
}
