// Construction, reset and the free-slot finders of the boss fight.
#include "battle/Battle.h"

#include <cstring>

#include "battle/PhaseTable.h"
#include "platform/platform.h"

namespace {

// One row of the bullet picture table: the strip it is cut from.
struct BulletPictureRow {
    // The bulletImage row to fill; it differs from the table position after row 18 because row 19
    // is skipped.
    int row;
    const char* path;
    // Tile count per strip, at most 9 here, which fits the 10 handles of each bulletImage row.
    int tiles;
    int width, height;
};

// Row 19 has no picture; the laser rows follow it.
constexpr BulletPictureRow bulletPictures[] = {
    {0, "./dat/img/bullet/00.small.png", 8, 16, 16},
    {1, "./dat/img/bullet/01.barrier.png", 8, 28, 30},
    {2, "./dat/img/bullet/02.sparkSmall.png", 8, 38, 38},
    {3, "./dat/img/bullet/03.kome.png", 8, 18, 31},
    {4, "./dat/img/bullet/04.umaibo.png", 8, 64, 64},
    {5, "./dat/img/bullet/05.sparkBig.png", 8, 76, 76},
    {6, "./dat/img/bullet/06.kodama.png", 8, 32, 32},
    {7, "./dat/img/bullet/07.yosei.png", 8, 54, 54},
    {8, "./dat/img/bullet/08.ring.png", 8, 36, 36},
    {9, "./dat/img/bullet/09.ame.png", 8, 30, 57},
    {10, "./dat/img/bullet/10.tama.png", 8, 62, 62},
    {11, "./dat/img/bullet/11.odama.png", 8, 108, 108},
    {12, "./dat/img/bullet/12.laser.png", 8, 12, 240},
    {13, "./dat/img/bullet/13.ofuda.png", 8, 28, 32},
    {14, "./dat/img/bullet/14.star.png", 8, 34, 34},
    {15, "./dat/img/bullet/15.rain.png", 8, 20, 34},
    {16, "./dat/img/bullet/16.rainbow.png", 8, 20, 20},
    {17, "./dat/img/bullet/17.bkumaibo.png", 8, 28, 40},
    {18, "./dat/img/bullet/18.tubu.png", 9, 12, 18},
    {20, "./dat/img/bullet/laserBody0.png", 2, 60, 920},
    {21, "./dat/img/bullet/laserBody1.png", 2, 60, 920},
    {22, "./dat/img/bullet/laserBody2.png", 8, 12, 240},
    {23, "./dat/img/bullet/laserRoot0.png", 2, 60, 60},
    {24, "./dat/img/bullet/laserRoot1.png", 2, 10, 10},
    {25, "./dat/img/bullet/laserRoot2.png", 2, 60, 60},
};

// Hit radii of BulletKind rows 0..19; the graze radius adds 15.
constexpr float hitRadii[20] = {
    5.445f, 3.96f, 3.96f, 4.95f,  4.455f, 8.91f, 10.89f, 6.435f, 8.91f, 10.89f,
    21.285f, 31.68f, 2.772f, 9.9f, 4.95f, 5.94f, 8.91f, 2.97f,  3.96f, 5.445f,
};

}  // namespace

Battle::Battle() {
    // The Game lives in zero-filled storage, but a Battle built anywhere else
    // (tests, tools) must start the same way.
    bossX = 0;
    bossY = 0;
    moveAngle = 0;
    moveSpeed = 0;
    frameResult = 0;
    bossHp = 0;
    bossMaxHp = 0;
    moveMode = 0;
    moveFrames = 0;
    difficulty = 0;
    graze = 0;
    endMove = 0;
    nameWidth = 0;
    backgroundEvent = 0;
    bossImage = spellCircleImage = indicatorImage = clearImage = shikigamiImage = 0;
    shotSound1 = shotSound2 = bossDeathSound = hitSound = finalHitSound = endTimeSound = laserSound = 0;
    std::memset(bulletImage, 0, sizeof bulletImage);

    // Starts idle with a negative phase timer and no phase running.
    state = static_cast<int>(BattleState::Idle);
    phaseTimer = -120;
    timeLeft = -99;
    phase = 0;

    // Copies the table into this instance's hitRadius.
    for (int i = 0; i < 20; ++i) hitRadius[i] = hitRadii[i];

    for (int i = 0; i < PhaseCount; ++i) {
        // Zeroing then copying at most 99 characters keeps every name NUL-terminated even when
        // truncated.
        std::memset(phaseName[i], 0, sizeof phaseName[i]);
        std::strncpy(phaseName[i], phaseTable[i].name, sizeof phaseName[i] - 1);
    }

    // pattern[i] holds the member function for phase i and is called through the object as
    // (this->*pattern[i])(px, py).
    pattern[0] = &Battle::pattern00;
    pattern[1] = &Battle::pattern01;
    pattern[2] = &Battle::pattern02;
    pattern[3] = &Battle::pattern03;
    pattern[4] = &Battle::pattern04;
    pattern[5] = &Battle::pattern05;
    pattern[6] = &Battle::pattern06;
    pattern[7] = &Battle::pattern07;
    pattern[8] = &Battle::pattern08;
    pattern[9] = &Battle::pattern09;
    pattern[10] = &Battle::pattern10;
    pattern[11] = &Battle::pattern11;
    pattern[12] = &Battle::pattern12;
    pattern[13] = &Battle::pattern13;
    pattern[14] = &Battle::pattern14;
    pattern[15] = &Battle::pattern15;

    // Value-initialised, so no record ever holds garbage.
    shikigami = new Shikigami[ShikigamiCapacity]();
    bullets = new EnemyBullet[BulletCapacity]();
    lasers = new Laser[LaserCapacity]();

    bossImage = LoadImageFile("./dat/img/char/pomtam/tolvi0.png");
    spellCircleImage = LoadImageFile("./dat/img/back/backheart.png");
    indicatorImage = LoadImageFile("./dat/img/char/enex.png");
    clearImage = LoadImageFile("./dat/img/back/clear.png");

    for (const BulletPictureRow& p : bulletPictures)
        LoadImageTiles(p.path, p.tiles, p.tiles, 1, p.width, p.height, bulletImage[p.row]);

    shikigamiImage = LoadImageFile("./dat/img/char/shikigami/tolvi_shiki.png");

    shotSound1 = LoadSound("./dat/se/enemy_shot1.wav", 3);
    shotSound2 = LoadSound("./dat/se/enemy_shot2.wav", 3);
    bossDeathSound = LoadSound("./dat/se/boss_death.wav", 3);
    hitSound = LoadSound("./dat/se/hit.wav", 3);
    finalHitSound = LoadSound("./dat/se/final_hit.wav", 3);
    endTimeSound = LoadSound("./dat/se/endtime.wav", 3);
    laserSound = LoadSound("./dat/se/lazer.wav", 3);
    SetSoundVolume(100, shotSound1);
    SetSoundVolume(100, shotSound2);
    SetSoundVolume(200, bossDeathSound);
    SetSoundVolume(50, hitSound);
    SetSoundVolume(100, finalHitSound);
    SetSoundVolume(200, endTimeSound);
    SetSoundVolume(100, laserSound);

    // Bullets are then marked Free explicitly.
    for (int i = 0; i < BulletCapacity; ++i) bullets[i].state = static_cast<int>(BulletState::Free);
}

Battle::~Battle() {
    // The three arrays are owned here; copying is deleted so they are freed exactly once.
    delete[] shikigami;
    delete[] bullets;
    delete[] lasers;
}

void Battle::reset(int newDifficulty) {
    state = static_cast<int>(BattleState::Idle);
    // Starts the lead-in at -180 rather than the constructor's -120.
    phaseTimer = -180;
    timeLeft = -99;
    graze = 0;
    endMove = static_cast<int>(EndMove::Enter);
    difficulty = newDifficulty;
    phase = 0;
    bossMaxHp = 0;
    bossHp = 0;
    moveMode = 1;
    bossX = 336;
    // The boss starts above the field at x 336, with move mode 1 and no move in progress.
    bossY = -300;
    moveSpeed = 0;
    moveFrames = 0;
    // -1 is the event Back01::updateTransition treats as a return to the resting picture.
    backgroundEvent = -1;
    // Frees every record of all three stores but keeps the loaded images and sounds.
    for (int i = 0; i < BulletCapacity; ++i) bullets[i].state = 0;
    for (int i = 0; i < BulletCapacity; ++i) bullets[i].grazeLeft = 0;
    for (int i = 0; i < LaserCapacity; ++i) lasers[i].state = 0;
    for (int i = 0; i < ShikigamiCapacity; ++i) shikigami[i].state = 0;
}

void Battle::clearBullets() {
    // Frees bullets only; lasers and shikigami are left as they are.
    for (int i = 0; i < BulletCapacity; ++i) bullets[i].state = 0;
}

int Battle::findFreeBullet() const {
    // Linear scan for the first slot with state 0; returns -1 when all are taken, so callers must
    // check before indexing.
    for (int i = 0; i < BulletCapacity; ++i)
        if (bullets[i].state == 0) return i;
    return -1;
}

int Battle::findFreeLaser() const {
    for (int i = 0; i < LaserCapacity; ++i)
        if (lasers[i].state == 0) return i;
    return -1;
}

int Battle::findFreeShikigami() const {
    for (int i = 0; i < ShikigamiCapacity; ++i)
        if (shikigami[i].state == 0) return i;
    return -1;
}
