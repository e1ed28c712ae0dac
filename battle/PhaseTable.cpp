/*
 * Holds the start values of each phase, one row per phase number 0 to 15, and copies a row into a
 * Battle when that phase begins. applyPhaseRow uses the phase as the row index and the battle's
 * difficulty as the index into the four-entry seconds array, so both must already be in range.
 * Everything else in a row is written as it stands.
 */
#include "battle/PhaseTable.h"

#include "battle/Battle.h"

namespace {
// Enum values as plain ints, so each row is a short initialiser matching PhaseRow's int fields.
constexpr int Active = static_cast<int>(BattleState::Active);
constexpr int Hidden = static_cast<int>(BattleState::Hidden);
constexpr int Ghost = static_cast<int>(BattleState::Ghost);
constexpr int None = static_cast<int>(EndMove::None);
constexpr int ToTop = static_cast<int>(EndMove::ToTop);
constexpr int Leave = static_cast<int>(EndMove::Leave);
constexpr int ToCentre = static_cast<int>(EndMove::ToCentre);
}  // namespace

// stepPhase sets bossHp to 0 once timeLeft reaches 0, so the two rows with 1000000 hit points end
// at the latest when their seconds run out.
const PhaseRow phaseTable[16] = {
    {"\x8d\xc4\x91\x7a\x81\x75\x90\xb9\x95\x9c\xe6\x75\x81\x76", {60, 60, 60, 60}, 80000, Active, None, 2},  // 再想「聖復誦」
    {"", {40, 40, 40, 40}, 40000, Active, None, 1},
    {"\x89\xf1\x8f\x57\x81\x75\x83\x6f\x83\x5e\x83\x74\x83\x89\x83\x43\x83\x4d\x83\x83\x83\x55\x81\x5b\x81\x76", {50, 50, 50, 50}, 50000, Active, ToTop, 1},  // 回集「バタフライギャザー」
    {"", {40, 40, 40, 40}, 40000, Active, ToTop, 1},
    {"\x8d\xc4\x91\x7a\x81\x75\x93\xf1\x8f\x64\x8e\x80\x92\xb1\x81\x76", {50, 50, 50, 50}, 60000, Active, None, 1},  // 再想「二重死蝶」
    {"", {40, 40, 40, 40}, 40000, Active, None, 1},
    {"\x94\x67\x97\x90\x81\x75\x91\x44\x92\xb7\x82\xcd\x91\xe4\x95\x97\x94\x56\x96\xda\x81\x76", {50, 50, 50, 50}, 60000, Active, ToTop, 1},  // 波乱「船長は台風之目」
    {"", {40, 40, 40, 40}, 40000, Active, None, 0},
    {"\x8d\xc4\x91\x7a\x81\x75\x95\x95\x8a\x43\x90\x77\x81\x76", {50, 50, 50, 50}, 50000, Active, None, 0},  // 再想「封海陣」
    {"", {40, 40, 40, 40}, 40000, Active, ToTop, 1},
    {"\x8d\xc4\x91\x7a\x81\x75\x92\xbc\x82\xc6\x8b\xc8\x82\xcc\x96\xb2\x8b\xbd\x81\x76", {50, 50, 50, 50}, 55000, Active, None, 1},  // 再想「直と曲の夢郷」
    {"", {40, 40, 40, 40}, 40000, Active, None, 1},
    {"\x89\xf1\x83\x8c\x81\x75\x83\x7d\x83\x8f\x83\x8c\x83\x7d\x83\x8f\x83\x8c\x81\x76", {55, 55, 55, 55}, 70000, Active, Leave, 1},  // 回レ「マワレマワレ」
    {"\x81\x75\x92\x65\x96\x8b\x83\x4f\x83\x89\x83\x74\x81\x76", {40, 50, 60, 60}, 1000000, Hidden, ToTop, 1},  // 「弾幕グラフ」
    {"\x8d\xc4\x91\x7a\x81\x75\x97\x85\x90\x6a\x96\xa7\x91\x92\x94\x56\x96\x40\x81\x76", {150, 150, 150, 150}, 100000, Active, ToCentre, 1},  // 再想「羅針密葬之法」
    // 30 * (d + 2) seconds; never reached on Easy.
    {"\x81\x75\x8e\xac\x93\x94\x92\x65\x96\x8b\x8c\x8b\x8a\x45\x81\x76", {60, 90, 120, 150}, 1000000, Ghost, None, 0},  // 「汐灯弾幕結界」
};

void applyPhaseRow(Battle& battle, int phase) {
    const PhaseRow& row = phaseTable[phase];
    // The difficulty value picks the column directly; for example, Hard (2) on the last row gives
    // 120 seconds.
    battle.timeLeft = row.seconds[battle.difficulty];
    battle.bossHp = row.hitPoints;
    // The maximum equals the start value, so the boss bar in Battle::draw starts at its full 580
    // pixels and the final-hit sound threshold is a tenth of this row's hit points.
    battle.bossMaxHp = row.hitPoints;
    // Hidden still counts as running, but Battle::draw shows no boss for it and the boss-contact
    // test in checkPlayerHit needs Active.
    battle.state = row.state;
    // stepPhase reads this when the phase's hit points reach 0.
    battle.endMove = row.endMove;
    // stepPhase moves the boss only while this is at least 1; with 2 it also sends the boss to
    // (336, 150) when phaseTimer is -90.
    battle.moveMode = row.moveMode;
}
