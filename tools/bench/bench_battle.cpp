// Cost of one battle frame's walks over a full bullet store: the mover, the
// hit test, the graze count and the drawing, apart and together.
#include <benchmark/benchmark.h>

#include <climits>
#include <cmath>
#include <random>

#include "battle/Battle.h"

namespace {

constexpr float PlayerX = 336.0f;
constexpr float PlayerY = 620.0f;

// The radii of the real bullet kinds; only used when the Battle came up
// without its table.
constexpr float KindRadius[20] = {5.445f, 3.96f,  3.96f,   4.95f, 4.455f, 8.91f, 10.89f, 6.435f, 8.91f, 10.89f,
                                  21.285f, 31.68f, 2.772f, 9.9f,  4.95f,  5.94f, 8.91f,  2.97f,  3.96f, 5.445f};

// 10,000 live bullets spread over the field, away from the player so that
// none is freed by a hit. Each one's drift cancels its motion exactly, so the
// store stays full and in place however many frames run, while the mover
// still does all of its work and fast bullets still take the swept test.
void fillStore(Battle& b) {
    if (b.hitRadius[0] == 0.0f) {
        for (int k = 0; k < 20; ++k) b.hitRadius[k] = KindRadius[k];
    }
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> xs(46.0f, 626.0f), ys(30.0f, 690.0f), angles(-3.14159f, 3.14159f),
        speeds(0.5f, 12.0f);
    std::uniform_int_distribution<int> kinds(0, 18), colours(0, 7), states(0, 9);
    for (int i = 0; i < Battle::BulletCapacity; ++i) {
        EnemyBullet& e = b.bullets[i];
        e = EnemyBullet{};
        do {
            e.x = xs(rng);
            e.y = ys(rng);
        } while ((e.x - PlayerX) * (e.x - PlayerX) + (e.y - PlayerY) * (e.y - PlayerY) < 80.0f * 80.0f);
        e.angle = angles(rng);
        e.speed = speeds(rng);
        float moveX = static_cast<float>(std::cos(static_cast<double>(e.angle))) * e.speed;
        float moveY = static_cast<float>(std::sin(static_cast<double>(e.angle))) * e.speed;
        e.driftX = -moveX;
        e.driftY = -moveY;
        e.kind = kinds(rng);
        e.colour = colours(rng);
        e.keepAge = INT_MAX;
        e.grazeLeft = 1;
        // Mostly Normal, some Lasting, a tenth faint (blend switched around each).
        int s = states(rng);
        e.state = s < 6 ? 1 : s < 9 ? 3 : 2;
    }
    for (int i = 0; i < Battle::LaserCapacity; ++i) b.lasers[i] = Laser{};
    for (int i = 0; i < Battle::ShikigamiCapacity; ++i) b.shikigami[i] = Shikigami{};
    b.state = static_cast<int>(BattleState::Active);
    b.bossX = 336.0f;
    b.bossY = 150.0f;
    b.phase = 2;
    b.phaseTimer = 100;
    b.timeLeft = 30;
    b.bossHp = 5000;
    b.bossMaxHp = 8000;
}

Battle& fullBattle() {
    static Battle* battle = [] {
        Battle* b = new Battle;
        fillStore(*b);
        return b;
    }();
    return *battle;
}

void BM_MoveBullets(benchmark::State& st) {
    Battle& b = fullBattle();
    for (auto _ : st) b.moveBullets();
    st.SetItemsProcessed(st.iterations() * Battle::BulletCapacity);
}
BENCHMARK(BM_MoveBullets)->Unit(benchmark::kMicrosecond);

void BM_CheckPlayerHit(benchmark::State& st) {
    Battle& b = fullBattle();
    for (auto _ : st) benchmark::DoNotOptimize(b.checkPlayerHit(PlayerX, PlayerY));
    st.SetItemsProcessed(st.iterations() * Battle::BulletCapacity);
}
BENCHMARK(BM_CheckPlayerHit)->Unit(benchmark::kMicrosecond);

void BM_CountGraze(benchmark::State& st) {
    Battle& b = fullBattle();
    for (auto _ : st) {
        b.countGraze(PlayerX, PlayerY);
        benchmark::DoNotOptimize(b.graze);
    }
    st.SetItemsProcessed(st.iterations() * Battle::BulletCapacity);
}
BENCHMARK(BM_CountGraze)->Unit(benchmark::kMicrosecond);

void BM_Draw(benchmark::State& st) {
    Battle& b = fullBattle();
    for (auto _ : st) b.draw();
    st.SetItemsProcessed(st.iterations() * Battle::BulletCapacity);
}
BENCHMARK(BM_Draw)->Unit(benchmark::kMicrosecond);

// What one battle frame spends on the bullet store outside the pattern.
void BM_Frame(benchmark::State& st) {
    Battle& b = fullBattle();
    for (auto _ : st) {
        b.moveBullets();
        if (b.checkPlayerHit(PlayerX, PlayerY) != 1) b.countGraze(PlayerX, PlayerY);
        b.draw();
    }
    st.SetItemsProcessed(st.iterations() * Battle::BulletCapacity);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
