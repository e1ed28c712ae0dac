// The bullet mover's removal box, and the player hit test and graze count
// run through Battle::update: hit test, then graze only without a hit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle_motion_fixture.h"

using battle_motion_test::bullet;
using battle_motion_test::freshBattle;
using battle_motion_test::updateOnly;

namespace {

constexpr float Pi = 3.14159265358979323846f;
// BulletState values as ints, the type that EnemyBullet::state stores.
constexpr int Normal = static_cast<int>(BulletState::Normal);
constexpr int Faint = static_cast<int>(BulletState::Faint);
constexpr int Lasting = static_cast<int>(BulletState::Lasting);
constexpr int FaintLasting = static_cast<int>(BulletState::FaintLasting);

// ---- mover ------------------------------------------------------------------

struct MoveCase {
    const char* name;
    float x, y, driftX, driftY;
    int age, keepAge;
    bool stays;
};

TEST(BattleMotionMove, RemovalBoxHasThreeStrictSides) {
    // The cases place the sides at x=-50, x=722 and y=770; landing exactly on a side keeps the
    // bullet, and there is no top side. Outside the box, age 9 with keepAge 10 stays, while age 10
    // is removed.
    const MoveCase cases[] = {
        {"lands on left bound", -49.0f, 300.0f, -1.0f, 0.0f, 5, 0, true},
        {"just past left bound", -49.0f, 300.0f, -1.5f, 0.0f, 5, 0, false},
        {"lands on right bound", 721.0f, 300.0f, 1.0f, 0.0f, 5, 0, true},
        {"just past right bound", 721.0f, 300.0f, 1.5f, 0.0f, 5, 0, false},
        {"lands on bottom bound", 300.0f, 769.0f, 0.0f, 1.0f, 5, 0, true},
        {"just past bottom bound", 300.0f, 769.0f, 0.0f, 1.5f, 5, 0, false},
        {"far above the top", 300.0f, -5000.0f, 0.0f, -100.0f, 5000, 0, true},
        {"outside, age reaches keepAge", -100.0f, 300.0f, 0.0f, 0.0f, 9, 10, true},
        {"outside, age passes keepAge", -100.0f, 300.0f, 0.0f, 0.0f, 10, 10, false},
    };
    for (const MoveCase& c : cases) {
        Battle& b = freshBattle();
        EnemyBullet e = bullet(Normal, c.x, c.y);
        e.driftX = c.driftX;
        e.driftY = c.driftY;
        e.age = c.age;
        e.keepAge = c.keepAge;
        b.bullets[7] = e;
        b.moveBullets();
        EXPECT_EQ(b.bullets[7].state != 0, c.stays) << c.name;
        // The age advances even on the frame the bullet is removed.
        EXPECT_EQ(b.bullets[7].age, c.age + 1) << c.name;
    }
}

TEST(BattleMotionMove, MovesAlongAngleWithDriftAndSkipsFreeSlots) {
    Battle& b = freshBattle();
    // Angle π/2 at speed 3 moves +3 in y, plus a drift of 0.5 in x; angle π at speed 2 moves from
    // 100 to 98. A state-0 slot is not moved and its age stays 0.
    b.bullets[0] = bullet(Lasting, 100.0f, 200.0f, Pi / 2, 3.0f);
    b.bullets[0].driftX = 0.5f;
    b.bullets[1] = bullet(0, 100.0f, 200.0f, 0.0f, 3.0f);
    b.bullets[2] = bullet(FaintLasting, 100.0f, 200.0f, Pi, 2.0f);
    b.moveBullets();
    EXPECT_NEAR(b.bullets[0].x, 100.5f, 1e-5);
    EXPECT_FLOAT_EQ(b.bullets[0].y, 203.0f);
    EXPECT_EQ(b.bullets[1].x, 100.0f);
    EXPECT_EQ(b.bullets[1].age, 0);
    EXPECT_FLOAT_EQ(b.bullets[2].x, 98.0f);
    EXPECT_EQ(b.bullets[2].age, 1);
}

// ---- hit and graze -----------------------------------------------------------

// Radius 4 for kind 0 (see the fixture); the player stands at (100, 100).
constexpr float PX = 100.0f, PY = 100.0f;

// One row of the hit and graze table: the bullets are placed, then one update is run per entry in
// hits.
struct HitCase {
    const char* name;
    std::vector<EnemyBullet> bullets;
    int bossState;
    std::vector<int> hits;        // Battle::update's result per frame
    int graze;                    // Battle::graze after the frames
    std::vector<int> endStates;   // bullet states afterwards
    std::vector<int> endCredits;  // grazeLeft afterwards
};

EnemyBullet withCredits(EnemyBullet e, int credits) {
    e.grazeLeft = credits;
    return e;
}

TEST(BattleMotionHit, HitAndGrazeTable) {
    const int Idle = static_cast<int>(BattleState::Idle);
    const int Active = static_cast<int>(BattleState::Active);
    // With radius 4: a bullet 3 away hits and is freed, while one exactly 4 away misses and
    // grazes. At speed 6 the point one move behind is tested instead of the bullet's own point, so
    // a bullet at PX+6 hits. The graze ring edge is strict: 119 does not graze, 118.9 does. A
    // Lasting bullet keeps hitting on every frame.
    const HitCase cases[] = {
        {"slow Normal inside radius is freed", {bullet(Normal, 103.0f, 100.0f)}, Idle, {1}, 0, {0}, {1}},
        {"exactly on the radius misses and grazes", {bullet(Normal, 104.0f, 100.0f)}, Idle, {0}, 1, {Normal}, {0}},
        {"speed equal to radius tests its own point", {bullet(Normal, PX, PY, 0.0f, 4.0f)}, Idle, {1}, 0, {0}, {1}},
        {"speed between r and 2r misses at its own point", {bullet(Normal, PX, PY, 0.0f, 6.0f)}, Idle, {0}, 1,
         {Normal}, {0}},
        {"speed between r and 2r hits one move behind", {bullet(Normal, PX + 6.0f, PY, 0.0f, 6.0f)}, Idle, {1}, 0,
         {0}, {1}},
        {"swept second point", {bullet(Normal, PX + 6.0f, PY, 0.0f, 10.0f)}, Idle, {1}, 0, {0}, {1}},
        {"swept points straddle the player", {bullet(Normal, PX + 6.0f, PY + 3.5f, 0.0f, 12.0f)}, Idle, {0}, 1, {Normal},
         {0}},
        {"two Normal bullets both freed", {bullet(Normal, 101.0f, 100.0f), bullet(Normal, 100.0f, 102.0f)}, Idle,
         {1}, 0, {0, 0}, {1, 1}},
        {"Lasting stays and hits every frame", {bullet(Lasting, 101.0f, 101.0f)}, Idle, {1, 1, 1}, 0, {Lasting},
         {1}},
        {"no graze on a hit frame", {bullet(Normal, 101.0f, 100.0f), bullet(Normal, 110.0f, 100.0f)}, Idle, {1}, 0,
         {0, Normal}, {1, 1}},
        {"faint bullets neither hit nor graze", {bullet(Faint, PX, PY), bullet(FaintLasting, 101.0f, 100.0f)}, Idle,
         {0}, 0, {Faint, FaintLasting}, {1, 1}},
        {"graze ring edge is strict", {bullet(Normal, 119.0f, 100.0f), bullet(Lasting, 100.0f, 118.9f)}, Idle, {0},
         1, {Normal, Lasting}, {1, 0}},
        {"one credit a frame", {withCredits(bullet(Lasting, 110.0f, 100.0f), 2)}, Idle, {0, 0, 0}, 2, {Lasting},
         {0}},
        {"no credit, no graze", {withCredits(bullet(Normal, 110.0f, 100.0f), 0)}, Idle, {0}, 0, {Normal}, {0}},
        {"active boss body comes first", {bullet(Normal, 101.0f, 100.0f)}, Active, {1}, 0, {Normal}, {1}},
    };
    for (const HitCase& c : cases) {
        Battle& b = freshBattle();
        b.state = c.bossState;
        // The boss body is 29 away, inside its radius of 30, so it is counted as the hit and the
        // bullet is left untouched.
        if (c.bossState == Active) {
            b.bossX = PX + 29.0f;
            b.bossY = PY;
        }
        // The bullets go in slots 3, 5, 7 and so on, which shows that the scan covers slots that
        // are not next to each other.
        for (size_t i = 0; i < c.bullets.size(); ++i) b.bullets[3 + 2 * i] = c.bullets[i];
        std::vector<int> hits;
        for (size_t f = 0; f < c.hits.size(); ++f) hits.push_back(updateOnly(b, PX, PY));
        EXPECT_EQ(hits, c.hits) << c.name;
        EXPECT_EQ(b.graze, c.graze) << c.name;
        for (size_t i = 0; i < c.bullets.size(); ++i) {
            EXPECT_EQ(b.bullets[3 + 2 * i].state, c.endStates[i]) << c.name << " bullet " << i;
            EXPECT_EQ(b.bullets[3 + 2 * i].grazeLeft, c.endCredits[i]) << c.name << " bullet " << i;
        }
    }
}

TEST(BattleMotionHit, BossBodyOnlyWhileActive) {
    Battle& b = freshBattle();
    b.bossX = PX;
    // The body touches at a distance of 29.5 but not at 30, and it never touches in any state
    // other than Active.
    b.bossY = PY + 30.0f;  // exactly on the radius: no touch
    b.state = static_cast<int>(BattleState::Active);
    EXPECT_EQ(b.checkPlayerHit(PX, PY), 0);
    b.bossY = PY + 29.5f;
    EXPECT_EQ(b.checkPlayerHit(PX, PY), 1);
    for (BattleState s : {BattleState::Idle, BattleState::Hidden, BattleState::Ghost}) {
        b.state = static_cast<int>(s);
        EXPECT_EQ(b.checkPlayerHit(PX, PY), 0) << static_cast<int>(s);
    }
}

TEST(BattleMotionHit, ShikigamiHurtOnlyWhenSolid) {
    Battle& b = freshBattle();
    // A shikigami in state 1 does no harm, but in state 12 it does. At a distance of 5 it hits
    // with radius 6 but not with radius 5, so its edge is strict too.
    Shikigami& s = b.shikigami[42];
    s.x = PX + 5.0f;
    s.y = PY;
    s.radius = 6.0f;
    s.state = 1;
    EXPECT_EQ(b.checkPlayerHit(PX, PY), 0);
    s.state = 12;
    EXPECT_EQ(b.checkPlayerHit(PX, PY), 1);
    s.radius = 5.0f;
    EXPECT_EQ(b.checkPlayerHit(PX, PY), 0);
}

TEST(BattleMotionHit, FastBulletThatMissesIsGrazedOnce) {
    // A bullet flying across the player: the swept points lie behind it and
    // miss, but it passes within the graze ring.
    Battle& b = freshBattle();
    // At speed 6 the tested point is one move behind, at (95, 103), about 5.8 from the player and
    // outside radius 4. The bullet still lies within the graze ring, so it is grazed once and its
    // credit is spent.
    b.bullets[0] = bullet(Normal, PX + 1.0f, PY + 3.0f, 0.0f, 6.0f);
    EXPECT_EQ(updateOnly(b, PX, PY), 0);
    EXPECT_EQ(b.graze, 1);
    EXPECT_EQ(b.bullets[0].grazeLeft, 0);
    EXPECT_EQ(b.bullets[0].state, Normal);
}

}  // namespace
