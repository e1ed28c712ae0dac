// Every data file the game reads, in one place: the generator writes exactly
// these paths and the asset tests check them. Paths are relative to the
// directory the game runs in.
#pragma once

#include <string_view>

namespace assets {

// A picture cut into a row of equal tiles.
struct Strip {
    std::string_view path;
    int tiles;
    int tileWidth;
    int tileHeight;
};

// Rows 0..18 of the bullet table, then the laser bodies and roots.
inline constexpr Strip kStrips[] = {
    {"./dat/img/bullet/00.small.png", 8, 16, 16},
    {"./dat/img/bullet/01.barrier.png", 8, 28, 30},
    {"./dat/img/bullet/02.sparkSmall.png", 8, 38, 38},
    {"./dat/img/bullet/03.kome.png", 8, 18, 31},
    {"./dat/img/bullet/04.umaibo.png", 8, 64, 64},
    {"./dat/img/bullet/05.sparkBig.png", 8, 76, 76},
    {"./dat/img/bullet/06.kodama.png", 8, 32, 32},
    {"./dat/img/bullet/07.yosei.png", 8, 54, 54},
    {"./dat/img/bullet/08.ring.png", 8, 36, 36},
    {"./dat/img/bullet/09.ame.png", 8, 30, 57},
    {"./dat/img/bullet/10.tama.png", 8, 62, 62},
    {"./dat/img/bullet/11.odama.png", 8, 108, 108},
    {"./dat/img/bullet/12.laser.png", 8, 12, 240},
    {"./dat/img/bullet/13.ofuda.png", 8, 28, 32},
    {"./dat/img/bullet/14.star.png", 8, 34, 34},
    {"./dat/img/bullet/15.rain.png", 8, 20, 34},
    {"./dat/img/bullet/16.rainbow.png", 8, 20, 20},
    {"./dat/img/bullet/17.bkumaibo.png", 8, 28, 40},
    {"./dat/img/bullet/18.tubu.png", 9, 12, 18},
    {"./dat/img/bullet/laserBody0.png", 2, 60, 920},
    {"./dat/img/bullet/laserBody1.png", 2, 60, 920},
    {"./dat/img/bullet/laserBody2.png", 8, 12, 240},
    {"./dat/img/bullet/laserRoot0.png", 2, 60, 60},
    {"./dat/img/bullet/laserRoot1.png", 2, 10, 10},
    {"./dat/img/bullet/laserRoot2.png", 2, 60, 60},
};

// A single picture and the size the generator gives it. Opaque pictures are
// the ones the game draws covering their whole rectangle.
struct Picture {
    std::string_view path;
    int width;
    int height;
    bool opaque;
};

inline constexpr Picture kPictures[] = {
    {"./dat/img/back/menu/erogaki.png", 960, 720, true},
    {"./dat/img/back/menu/karibu.png", 960, 720, true},
    {"./dat/img/back/normal/heke.png", 700, 720, true},
    {"./dat/img/back/01spell/00.png", 672, 879, true},
    {"./dat/img/back/01spell/01.png", 672, 879, true},
    {"./dat/img/back/backheart.png", 512, 512, false},
    {"./dat/img/back/clear.png", 280, 96, false},
    {"./dat/img/board/20.png", 288, 720, true},
    {"./dat/img/char/face/tolvi.png", 400, 520, false},
    {"./dat/img/char/face/pelka.png", 400, 520, false},
    {"./dat/img/char/pomtam/tolvi0.png", 96, 112, false},
    {"./dat/img/char/quelbo/tolvi0.png", 40, 56, false},
    {"./dat/img/char/atari.png", 16, 16, false},
    {"./dat/img/char/bl_00.png", 12, 36, false},
    {"./dat/img/char/bl_01.png", 12, 28, false},
    {"./dat/img/char/bom.png", 128, 256, false},
    {"./dat/img/char/dokuro.png", 20, 20, false},
    {"./dat/img/char/enex.png", 20, 18, false},
    {"./dat/img/char/shikigami/tolvi_shiki.png", 64, 64, false},
};

inline constexpr std::string_view kSounds[] = {
    "./dat/se/decition.wav",
    "./dat/se/cancel.wav",
    "./dat/se/enemy_shot1.wav",
    "./dat/se/enemy_shot2.wav",
    "./dat/se/boss_death.wav",
    "./dat/se/hit.wav",
    "./dat/se/final_hit.wav",
    "./dat/se/endtime.wav",
    "./dat/se/lazer.wav",
    "./dat/se/cshot.wav",
    "./dat/se/char_death.wav",
    "./dat/se/maspa.mp3",
};

// Music loops between the points of its companion "_loop.txt".
inline constexpr std::string_view kMusic[] = {
    "./dat/music/0_0.mp3",
    "./dat/music/1_0.mp3",
};

// Dialogue: the opening, the three victories and the defeat.
inline constexpr std::string_view kDialogues[] = {
    "./dat/text/tolvi.txt",
    "./dat/text/win_E.txt",
    "./dat/text/win.txt",
    "./dat/text/win_L.txt",
    "./dat/text/lose.txt",
};

// Longest dialogue line the game reads, in bytes of code page 932.
inline constexpr int kMaxDialogueBytes = 98;

}  // namespace assets
