#include "battle/PhaseTable.h"

#include "battle/Battle.h"

namespace {
constexpr int Active = static_cast<int>(BattleState::Active);
constexpr int Hidden = static_cast<int>(BattleState::Hidden);
constexpr int Ghost = static_cast<int>(BattleState::Ghost);
constexpr int None = static_cast<int>(EndMove::None);
constexpr int ToTop = static_cast<int>(EndMove::ToTop);
constexpr int Leave = static_cast<int>(EndMove::Leave);
constexpr int ToCentre = static_cast<int>(EndMove::ToCentre);
}  // namespace

const PhaseRow phaseTable[16] = {
    {"再想「聖復誦」", {60, 60, 60, 60}, 80000, Active, None, 2},
    {"", {40, 40, 40, 40}, 40000, Active, None, 1},
    {"回集「バタフライギャザー」", {50, 50, 50, 50}, 50000, Active, ToTop, 1},
    {"", {40, 40, 40, 40}, 40000, Active, ToTop, 1},
    {"再想「二重死蝶」", {50, 50, 50, 50}, 60000, Active, None, 1},
    {"", {40, 40, 40, 40}, 40000, Active, None, 1},
    {"波乱「船長は台風之目」", {50, 50, 50, 50}, 60000, Active, ToTop, 1},
    {"", {40, 40, 40, 40}, 40000, Active, None, 0},
    {"再想「封海陣」", {50, 50, 50, 50}, 50000, Active, None, 0},
    {"", {40, 40, 40, 40}, 40000, Active, ToTop, 1},
    {"再想「直と曲の夢郷」", {50, 50, 50, 50}, 55000, Active, None, 1},
    {"", {40, 40, 40, 40}, 40000, Active, None, 1},
    {"回レ「マワレマワレ」", {55, 55, 55, 55}, 70000, Active, Leave, 1},
    {"「弾幕グラフ」", {40, 50, 60, 60}, 1000000, Hidden, ToTop, 1},
    {"再想「羅針密葬之法」", {150, 150, 150, 150}, 100000, Active, ToCentre, 1},
    // 30 * (d + 2) seconds; never reached on Easy.
    {"「汐灯弾幕結界」", {60, 90, 120, 150}, 1000000, Ghost, None, 0},
};

void applyPhaseRow(Battle& battle, int phase) {
    const PhaseRow& row = phaseTable[phase];
    battle.timeLeft = row.seconds[battle.difficulty];
    battle.bossHp = row.hitPoints;
    battle.bossMaxHp = row.hitPoints;
    battle.state = row.state;
    battle.endMove = row.endMove;
    battle.moveMode = row.moveMode;
}
