// A tiny score renderer for the two music tracks: note events, a handful of
// instruments, and a reverb. Everything is deterministic, and every voice and
// effect dies away within a few seconds, so a score rendered twice in a row
// repeats sample for sample once the first tails have passed; the loop
// points rely on that.
#pragma once

#include <string>
#include <vector>

#include "assets/audio.h"

namespace assets::synth {

enum class Voice { Pad, Bell, Flute, SoftBass, Bass, Arp, Lead, Kick, Snare, HatClosed, HatOpen, Crash, Surf };

struct Note {
    double start;   // seconds
    double length;  // seconds
    double pitch;   // MIDI note number
    double velocity;
    double pan;     // -1 left .. 1 right
    double send;    // share sent to the reverb
    Voice voice;
};

struct Chord {
    int root;   // pitch class
    bool minor;
    int bass;   // pitch class of the bass
};

// "D", "F#m", "A/C#", "Bbm" ...
Chord parseChord(const std::string& name);
// "c#5" -> MIDI number; throws on a bad name.
int parsePitch(const std::string& name);
// One bar of eighth-note slots: names, "-" holds the previous note, "." rests.
void addMelody(std::vector<Note>& notes, const std::string& bar, double barStart, double slot, Voice voice,
               double velocity, double pan, double send, int transpose = 0);
// The chord's tones from pitch class to MIDI numbers in [low, low + 12).
std::vector<int> chordTones(const Chord& c, int low);

// The length of one bar such that `bars` bars last a whole number of MP3
// frames (1152 samples) close to `seconds`: a loop of that length is encoded
// the same way every time round.
double alignedBar(int bars, double seconds);

struct Mix {
    Signal left, right;
};

// Renders the score of one `period`, repeated, into a buffer of `seconds`,
// with the reverb and echo applied to the send bus.
Mix render(const std::vector<Note>& notes, double period, double seconds, double reverbFeedback, double echoSeconds,
           double echoFeedback, double echoLevel);

}  // namespace assets::synth
