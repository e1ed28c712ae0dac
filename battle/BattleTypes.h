// Small value types shared by the shell, the battle engine and the patterns.
#pragma once

enum class Difficulty : int { Easy = 0, Normal = 1, Hard = 2, Lunatic = 3 };

enum class ShotType : int { Homing = 0, Forward = 1, Wide = 2 };

// Battle::state. Values up to 5 count as running.
enum class BattleState : int { Idle = 0, Active = 1, Hidden = 2, Ghost = 3, Defeated = 10, Cleared = 20 };

// Battle::endMove: the boss move made when a phase ends.
enum class EndMove : int { None = 0, ToTop = 1, Leave = 2, ToCentre = 3, Enter = 100 };

// What Battle::update returns; the next Player::update receives it.
enum class FrameResult : int { Nothing = 0, PlayerHit = 1, Cleared = -999 };

// EnemyBullet::state.
enum class BulletState : int { Free = 0, Normal = 1, Faint = 2, Lasting = 3, FaintLasting = 4 };

// Rows of Battle::bulletImage (and, for 0..19, of Battle::hitRadius).
enum class BulletKind : int {
    Small = 0,
    Barrier = 1,
    SparkSmall = 2,
    Kome = 3,
    Umaibo = 4,
    SparkBig = 5,
    Kodama = 6,
    Yosei = 7,
    Ring = 8,
    Ame = 9,
    Tama = 10,
    Odama = 11,
    LaserBullet = 12,
    Ofuda = 13,
    Star = 14,
    Rain = 15,
    Rainbow = 16,
    Bkumaibo = 17,
    Tubu = 18,
    None = 19,
    LaserBody0 = 20,
    LaserBody1 = 21,
    LaserBody2 = 22,
    LaserRoot0 = 23,
    LaserRoot1 = 24,
    LaserRoot2 = 25,
};

enum class PlayerState : int { Normal = 1, Respawning = 2, GameOver = -1 };
