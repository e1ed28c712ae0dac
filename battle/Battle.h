// The boss fight: boss, phases, the three record stores, and the sixteen
// phase patterns (implemented under patterns/, one file each).
#pragma once

#include "battle/BattleTypes.h"

struct PlayerShot;

struct EnemyBullet {
    float x, y;
    float driftX, driftY;  // added on every move besides the motion along the angle
    float angle;           // direction of travel; the sprite is turned by angle + pi/2
    float speed;           // pixels per move; also the length of the swept hit test
    float scratch;         // the pattern's own; the engine never touches it
    int state;             // BulletState
    int age;               // moves made since placed
    int keepAge;           // not removed off-field while age <= keepAge
    int kind;              // BulletKind row 0..19
    int colour;            // column of the picture row
    int tag;               // the pattern's script selector
    int grazeLeft;         // graze credits left
};

struct Laser {
    int state;  // 0 free; exactly 1 is drawn and (with solidity > 0) hurts
    int age;
    int part;    // body row 20 + part, root row 23 + part
    int colour;
    int tag;
    float halfWidth;
    float angle;
    float length;
    float solidity;  // 0: harmless line; > 0: harmful, shrinks the hit quad
    float rootX, rootY;
    float drawQuad[8];  // x1,y1,...,x4,y4
    float hitQuad[8];
    int sweeping;       // 1: the root also turns about the pivot during a sweep
    float sweepFrames;  // 0: no sweep
    float sweepStart;
    float sweepTotal;
    float baseX, baseY;
    float pivotX, pivotY;
};

struct Shikigami {
    float x, y;
    float driftX, driftY;
    float angle;  // facing; drawn turned by angle + pi/2
    float speed;
    float radius;  // against the player's shots and the player
    int state;     // 0 free; ones digit: 1 plain, 2 additive; >= 10 solid
    int age;
    int tagA, tagB;
    int cooldown;
    int hp;
};

class Battle {
public:
    static constexpr int BulletCapacity = 10000;
    static constexpr int LaserCapacity = 100;
    static constexpr int ShikigamiCapacity = 100;
    static constexpr int PhaseCount = 16;

    using Pattern = void (Battle::*)(float px, float py);

    float bossX, bossY;
    float moveAngle;
    float moveSpeed;
    int state;        // BattleState
    int frameResult;  // FrameResult of the current frame
    int phaseTimer;
    int timeLeft;
    int bossHp;
    int bossMaxHp;
    int phase;
    int moveMode;
    int moveFrames;
    int difficulty;  // Difficulty
    int graze;
    int endMove;  // EndMove
    int bossImage;
    int spellCircleImage;
    int indicatorImage;
    int clearImage;
    int bulletImage[26][10];
    int shikigamiImage;
    float hitRadius[20];
    int shotSound1;
    int shotSound2;
    int bossDeathSound;
    int hitSound;
    int finalHitSound;
    int endTimeSound;
    int laserSound;
    char phaseName[16][100];
    int nameWidth;
    int backgroundEvent;
    Shikigami* shikigami;
    EnemyBullet* bullets;
    Laser* lasers;
    Pattern pattern[PhaseCount];

    Battle();
    ~Battle();
    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;

    void reset(int difficulty);
    void clearBullets();
    int findFreeBullet() const;
    int findFreeLaser() const;
    int findFreeShikigami() const;

    // One battle frame; draws the fight. -> FrameResult.
    int update(PlayerShot* shots, int damage, int bombActive, int talkState, float playerX, float playerY);
    void stepPhase(int damage, int talkState);
    void moveBossRandomly(int frames);
    // Sends the boss from where it stands to (x, y) in `frames` frames,
    // replacing any move in progress; stepPhase carries it out.
    void moveBossTo(float x, float y, int frames);

    void moveBullets();
    int checkPlayerHit(float px, float py);
    void countGraze(float px, float py);

    void updateLasers();
    void updateLasersEased();

    void draw();

    void pattern00(float px, float py);
    void pattern01(float px, float py);
    void pattern02(float px, float py);
    void pattern03(float px, float py);
    void pattern04(float px, float py);
    void pattern05(float px, float py);
    void pattern06(float px, float py);
    void pattern07(float px, float py);
    void pattern08(float px, float py);
    void pattern09(float px, float py);
    void pattern10(float px, float py);
    void pattern11(float px, float py);
    void pattern12(float px, float py);
    void pattern13(float px, float py);
    void pattern14(float px, float py);
    void pattern15(float px, float py);
};
