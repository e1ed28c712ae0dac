// What a sub-pattern's spawn step should have put into the store, bullet by
// bullet in the order of the free slots, reckoned in double precision from
// the emitter geometry.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pattern15_support.h"

namespace phase15 {

constexpr double PiD = 3.14159265358979323846;

struct Want {
    double r;       // distance of the emitter point from the centre
    double theta;   // its direction
    double offset;  // the bullet's angle less its aim at the centre
    float speed;
    int keepAge;
    int tag;
    int colour;
};

inline Want attack(double r, double theta, double offset, float speed, int keepAge, int tag, int colour) {
    return {r, theta, offset, speed, keepAge, tag, colour};
}
inline Want wall(double r, double theta, int colour) { return {r, theta, -2 * PiD / 3, 1, 10, -999, colour}; }

// A fresh store on difficulty d with one spawn step made into it.
struct SpawnStep {
    Battle& b = sharedBattle();
    explicit SpawnStep(int d) { b.reset(d); }
    int live() const { return pattern_support::liveBulletsOf(b); }
};

inline double wrap(double a) { return std::remainder(a, 2 * PiD); }

inline void expectSpawns(const Battle& b, const std::vector<Want>& want) {
    ASSERT_EQ(pattern_support::liveBulletsOf(b), static_cast<int>(want.size()));
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("bullet " + std::to_string(i));
        const EnemyBullet& e = b.bullets[i];
        const Want& w = want[i];
        EXPECT_EQ(e.state, Lasting);
        EXPECT_EQ(e.kind, Barrier);
        EXPECT_NEAR(e.x, 336 + w.r * std::cos(w.theta), 2e-3);
        EXPECT_NEAR(e.y, 360 + w.r * std::sin(w.theta), 2e-3);
        const double aim = std::atan2(360.0 - e.y, 336.0 - e.x);
        EXPECT_NEAR(wrap(e.angle - aim - w.offset), 0, 2e-5);
        EXPECT_FLOAT_EQ(e.speed, w.speed);
        EXPECT_EQ(e.keepAge, w.keepAge);
        EXPECT_EQ(e.tag, w.tag);
        EXPECT_EQ(e.colour, w.colour);
        EXPECT_EQ(e.age, 0);
        EXPECT_EQ(e.driftX, 0.0f);
        EXPECT_EQ(e.driftY, 0.0f);
        EXPECT_EQ(e.grazeLeft, 1);
    }
}

// The card's palette, picked by arm.
constexpr int list[5] = {0, 1, 2, 4, 6};

// A spawn step's frame u on difficulty d, and what it should make.
struct Case {
    int u;
    int d;
    std::vector<Want> want;
};

inline void checkCases(void (*step)(Battle&, int, int), const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE("u " + std::to_string(c.u) + " d " + std::to_string(c.d));
        SpawnStep s(c.d);
        step(s.b, c.u, c.d);
        expectSpawns(s.b, c.want);
    }
}

}  // namespace phase15
