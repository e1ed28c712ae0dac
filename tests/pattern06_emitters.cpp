// Phase 6's emitters: how they are launched by difficulty, the rings they
// spray, when they stop, the eight slots that follow them, and the card's
// timetable.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "pattern_support.h"

using namespace pattern_support;

namespace {

constexpr int Odama = static_cast<int>(BulletKind::Odama);
constexpr int Ofuda = static_cast<int>(BulletKind::Ofuda);
constexpr int Normal = static_cast<int>(BulletState::Normal);
constexpr int Lasting = static_cast<int>(BulletState::Lasting);

constexpr unsigned Seed = 6060606;

constexpr int period[4] = {360, 240, 180, 150};
constexpr int ringSize[4] = {3, 4, 5, 5};

std::vector<int> madeOfKind(const PhaseRun& run, int kind) {
    std::vector<int> out;
    for (int i : run.newBullets())
        if (run.b.bullets[i].kind == kind) out.push_back(i);
    return out;
}

void expectDefaults(const EnemyBullet& e) {
    EXPECT_EQ(e.keepAge, 10);
    EXPECT_EQ(e.grazeLeft, 1);
    EXPECT_EQ(e.driftX, 0.0f);
    EXPECT_EQ(e.driftY, 0.0f);
}

}  // namespace

// The first call launches toward the player (on Lunatic a pair at 45 degrees
// to either side, the right-hand turn first), each with its own drawn tag;
// at t = 60 each emitter sprays a ring of talismans of drawn colours, turned
// by the timer and by its tag.
TEST(Phase6Emitters, LaunchAndFirstRingByDifficulty) {
    PhaseRun run(6, 0);
    run.px = 200;
    run.py = 560;
    for (int d = 0; d < 4; ++d) {
        SCOPED_TRACE(d);
        run.restart(d);
        nameSounds(run.b);
        SoundLog sounds;
        const Point boss = {run.b.bossX, run.b.bossY};
        platform::seedRandom(Seed);
        run.frame();
        EXPECT_EQ(sounds.names(), "shot2");
        EXPECT_EQ(run.b.timeLeft, 50);
        EXPECT_EQ(run.b.bossMaxHp, 60000);
        EXPECT_EQ(run.b.state, static_cast<int>(BattleState::Active));
        EXPECT_EQ(run.b.endMove, static_cast<int>(EndMove::ToTop));
        EXPECT_EQ(run.b.moveMode, 1);
        EXPECT_EQ(run.b.moveFrames, 0);  // no random move on the first call

        const float aim = fatan2(run.py - boss.y, run.px - boss.x);
        const std::vector<float> angles = d == 3 ? std::vector<float>{aim + Pi / 4, aim - Pi / 4}
                                                 : std::vector<float>{aim};
        const std::vector<int> made = run.newBullets();
        ASSERT_EQ(made.size(), angles.size());
        platform::seedRandom(Seed);
        std::vector<int> tags;
        for (std::size_t k = 0; k < made.size(); ++k) {
            const int tag = RandomUpTo(62831);
            tags.push_back(tag);
            const EnemyBullet& e = run.b.bullets[made[k]];
            EXPECT_EQ(e.state, Lasting);
            EXPECT_EQ(e.kind, Odama);
            EXPECT_EQ(e.colour, 3);
            EXPECT_EQ(e.speed, 2.0f);
            EXPECT_EQ(e.angle, angles[k]);
            EXPECT_EQ(e.tag, tag);
            expectDefaults(e);
            const Point p = movedOnce(boss, e.angle, e.speed);
            EXPECT_EQ(e.x, p.x);
            EXPECT_EQ(e.y, p.y);
        }

        run.runUntil(60);
        EXPECT_EQ(sounds.names(), "");  // silent until the first ring
        std::vector<Point> from;
        for (int i : made) from.push_back({run.b.bullets[i].x, run.b.bullets[i].y});
        platform::seedRandom(Seed);
        run.frame();
        EXPECT_EQ(sounds.names(), d == 3 ? "shot1 shot1" : "shot1");

        const int w = ringSize[d];
        const std::vector<int> ring = madeOfKind(run, Ofuda);
        ASSERT_EQ(ring.size(), made.size() * static_cast<std::size_t>(w));
        platform::seedRandom(Seed);
        for (std::size_t j = 0; j < ring.size(); ++j) {
            SCOPED_TRACE(j);
            const std::size_t which = j / static_cast<std::size_t>(w);
            const int k = static_cast<int>(j % static_cast<std::size_t>(w));
            const int colour = RandomUpTo(7);
            const EnemyBullet& e = run.b.bullets[ring[j]];
            EXPECT_EQ(e.state, Normal);
            EXPECT_EQ(e.colour, colour);
            EXPECT_EQ(e.speed, 4.0f);
            EXPECT_EQ(e.tag, 0);
            EXPECT_EQ(e.angle, Pi * 2 * static_cast<float>(k) / static_cast<float>(w) + 60.0f / 37 +
                                   static_cast<float>(tags[which]) / 10000);
            expectDefaults(e);
            const Point p = movedOnce(from[which], e.angle, e.speed);
            EXPECT_EQ(e.x, p.x);
            EXPECT_EQ(e.y, p.y);
        }
    }
}

// Frame by frame, against a model of the spray rule kept from what the store
// shows: launches every period with the second sound, a ring and a first
// sound per followed emitter on every tenth frame from its sixtieth, an
// emitter found outside the box dropped for good, boss moves every 120
// frames from t = 120.
TEST(Phase6Emitters, TimetableOfLaunchesRingsSoundsAndMoves) {
    for (int d : {1, 3}) {
        SCOPED_TRACE(d);
        PhaseRun run(6, d);
        run.px = 420;
        run.py = 650;
        nameSounds(run.b);
        SoundLog sounds;
        std::set<int> dropped;
        int rings = 0;
        int drops = 0;
        for (int t = 0; t <= 1300; ++t) {
            ASSERT_EQ(run.b.phaseTimer, t);
            int sprays = 0;
            if (t % 10 == 0) {
                for (int i = 0; i < Battle::BulletCapacity; ++i) {
                    const EnemyBullet& e = run.b.bullets[i];
                    if (e.state != Lasting || e.kind != Odama || e.age < 60 || dropped.count(i)) continue;
                    if (-10 < e.x && e.x < 682 && -10 < e.y && e.y < 730) {
                        ++sprays;
                    } else {
                        dropped.insert(i);
                        ++drops;
                    }
                }
            }
            run.frame();
            SCOPED_TRACE(t);
            const bool launch = t % period[d] == 0;
            const std::vector<int> emitters = madeOfKind(run, Odama);
            ASSERT_EQ(emitters.size(), launch ? (d == 3 ? 2u : 1u) : 0u);
            for (int i : emitters) dropped.erase(i);
            ASSERT_EQ(madeOfKind(run, Ofuda).size(), static_cast<std::size_t>(sprays * ringSize[d]));
            std::string expected = launch ? "shot2" : "";
            for (int k = 0; k < sprays; ++k) expected += expected.empty() ? "shot1" : " shot1";
            ASSERT_EQ(sounds.names(), expected);
            ASSERT_EQ(run.b.moveFrames == 89, t >= 120 && t % 120 == 0);
            rings += sprays;
        }
        EXPECT_GT(rings, 50);
        EXPECT_GT(drops, 2);  // emitters did leave the box and fall silent
    }
}

// Eight followed emitters at most: a ninth is made but never sprays, a slot
// emptied by an emitter outside the box goes to the next one launched, and
// the phase start empties all eight even when the last battle left them full.
TEST(Phase6Emitters, EightSlotsTheirReuseAndTheirResetAtThePhaseStart) {
    PhaseRun run(6, 3);
    nameSounds(run.b);
    SoundLog sounds;
    auto park = [&run](int i, Point p) {
        EnemyBullet& e = run.b.bullets[i];
        e.x = p.x;
        e.y = p.y;
        e.speed = 0;
    };
    auto shot1Count = [&sounds]() {
        const std::string s = sounds.names();
        int n = 0;
        for (std::size_t at = s.find("shot1"); at != std::string::npos; at = s.find("shot1", at + 1)) ++n;
        return n;
    };

    // The first pair is parked outside the box: at t = 60 both lose their
    // slots without spraying, and stay in the store as plain bullets.
    run.frame();
    std::vector<int> first = madeOfKind(run, Odama);
    ASSERT_EQ(first, (std::vector<int>{0, 1}));
    park(0, {-20, 300});
    park(1, {690, 300});
    run.runThrough(60);
    EXPECT_EQ(shot1Count(), 0);

    // Four more pairs parked inside the box fill all eight slots.
    for (int t : {150, 300, 450, 600}) {
        run.runThrough(t);
        for (int i : madeOfKind(run, Odama)) park(i, {336, 400});
    }
    // A fifth pair finds no slot: from t = 760 on, every tenth frame brings
    // eight rings, and none from the fifth pair once it is 60 frames old.
    run.runThrough(750);
    for (int i : madeOfKind(run, Odama)) park(i, {100, 500});
    shot1Count();
    run.runThrough(810);
    EXPECT_EQ(shot1Count(), 6 * 8);
    EXPECT_EQ(madeOfKind(run, Ofuda).size(), 8u * 5u);

    // One followed emitter is put outside the box: it falls silent at the next
    // ring, and the first emitter of the next launch takes its slot.
    for (int i = 0; i < Battle::BulletCapacity; ++i) {
        EnemyBullet& e = run.b.bullets[i];
        if (e.state == Lasting && e.kind == Odama && e.x == 336 && e.y == 400) {
            e.y = -20;
            break;
        }
    }
    run.runThrough(820);
    EXPECT_EQ(shot1Count(), 7);
    run.runThrough(900);
    const std::vector<int> late = madeOfKind(run, Odama);
    ASSERT_EQ(late.size(), 2u);
    park(late[0], {150, 200});
    park(late[1], {520, 200});
    run.runUntil(960);
    shot1Count();
    run.frame();
    EXPECT_EQ(shot1Count(), 8);
    int fromFirst = 0, fromSecond = 0;
    for (int i : madeOfKind(run, Ofuda)) {
        const EnemyBullet& e = run.b.bullets[i];
        const Point p1 = movedOnce({150, 200}, e.angle, e.speed);
        const Point p2 = movedOnce({520, 200}, e.angle, e.speed);
        fromFirst += e.x == p1.x && e.y == p1.y;
        fromSecond += e.x == p2.x && e.y == p2.y;
    }
    EXPECT_EQ(fromFirst, 5);
    EXPECT_EQ(fromSecond, 0);

    // The slots now follow bullets 2 and up. A new battle's first pair takes
    // bullets 0 and 1, and sprays only because the phase start emptied them.
    run.restart(3);
    run.frame();
    ASSERT_EQ(madeOfKind(run, Odama), (std::vector<int>{0, 1}));
    run.runUntil(60);
    sounds.names();
    run.frame();
    EXPECT_EQ(sounds.names(), "shot1 shot1");
}

// The spray box is strict on every side: an emitter standing exactly on a
// bound on its first spray frame sprays nothing and is dropped for good (it
// stays silent once back inside), while one a hair inside sprays its ring.
TEST(Phase6Emitters, SprayBoxIsStrictOnEverySide) {
    const struct {
        const char* name;
        float x, y;
        bool sprays;
    } cases[] = {
        {"on the left bound", -10, 300, false},
        {"just inside the left bound", std::nextafter(-10.0f, 0.0f), 300, true},
        {"on the right bound", 682, 300, false},
        {"just inside the right bound", std::nextafter(682.0f, 0.0f), 300, true},
        {"on the top bound", 300, -10, false},
        {"just inside the top bound", 300, std::nextafter(-10.0f, 0.0f), true},
        {"on the bottom bound", 300, 730, false},
        {"just inside the bottom bound", 300, std::nextafter(730.0f, 0.0f), true},
    };
    const int w = ringSize[1];
    PhaseRun run(6, 1);
    nameSounds(run.b);
    SoundLog sounds;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run.restart(1);
        run.frame();
        const std::vector<int> made = madeOfKind(run, Odama);
        ASSERT_EQ(made.size(), 1u);
        EnemyBullet& e = run.b.bullets[made[0]];
        e.x = c.x;
        e.y = c.y;
        e.speed = 0;  // parked where the case puts it
        run.runUntil(60);
        sounds.names();
        run.frame();
        EXPECT_EQ(sounds.names(), c.sprays ? "shot1" : "");
        EXPECT_EQ(madeOfKind(run, Ofuda).size(), c.sprays ? static_cast<std::size_t>(w) : 0u);
        EXPECT_EQ(e.state, Lasting);  // left in the store either way

        // Back well inside: a followed emitter sprays again, a dropped one never.
        e.x = 336;
        e.y = 400;
        run.runUntil(70);
        sounds.names();
        run.frame();
        EXPECT_EQ(sounds.names(), c.sprays ? "shot1" : "");
    }
}

// A full store at a launch makes no emitter and touches no slot; during a
// spray it leaves out the talismans that do not fit. Both still sound.
TEST(Phase6Emitters, FullStoreAtLaunchAndAtSpray) {
    PhaseRun run(6, 2);
    nameSounds(run.b);
    SoundLog sounds;
    run.fillStoreExcept({});
    platform::seedRandom(Seed);
    run.frame();
    EXPECT_EQ(sounds.names(), "shot2");
    EXPECT_TRUE(run.newBullets().empty());
    // No tag was drawn for the emitter that was not made.
    const int next = RandomUpTo(62831);
    platform::seedRandom(Seed);
    EXPECT_EQ(RandomUpTo(62831), next);

    // The next launch finds room: two slots, one for the emitter and one left
    // for its rings of five.
    run.b.bullets[7].state = 0;
    run.b.bullets[70].state = 0;
    run.runThrough(180);
    ASSERT_EQ(madeOfKind(run, Odama), (std::vector<int>{7}));
    run.runUntil(240);
    sounds.names();
    run.frame();
    EXPECT_EQ(sounds.names(), "shot1");
    const std::vector<int> ring = madeOfKind(run, Ofuda);
    ASSERT_EQ(ring, (std::vector<int>{70}));
    EXPECT_EQ(run.b.bullets[70].angle, 240.0f / 37 + static_cast<float>(run.b.bullets[7].tag) / 10000);
}

// Through Battle::update: the card writes its row on its first frame and
// runs its 50 seconds out when nobody shoots, leaving the stores empty.
TEST(Phase6Emitters, WholeCardThroughTheBattleFrame) {
    const WholePhase w = runWholePhase(6, 1, 40, 680);
    EXPECT_EQ(w.firstTimeLeft, 50);
    EXPECT_EQ(w.firstHp, 60000);
    EXPECT_EQ(w.firstState, static_cast<int>(BattleState::Active));
    EXPECT_EQ(w.firstEndMove, static_cast<int>(EndMove::ToTop));
    EXPECT_EQ(w.firstMoveMode, 1);
    EXPECT_EQ(w.calls, 50 * 60 - 1);
    EXPECT_EQ(w.lastTimer, 50 * 60 - 2);
    EXPECT_EQ(w.nextPhase, 7);
    EXPECT_EQ(w.liveAfter, 0);
}
