// The two music tracks. Each score is one loop long; the file holds a lead-in
// of the score's first seconds, then the loop, then a little more, and the
// companion "_loop.txt" marks the loop in samples. Because the rendered score
// repeats exactly, the loop joins without a seam wherever a decoder puts the
// MP3's start-up delay.
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "assets/audio.h"
#include "assets/generate.h"
#include "assets/paint.h"
#include "assets/synth.h"

namespace assets {
namespace {

using namespace synth;

// LOOPSTART in the companion file is this lead-in in samples; at a 44100 Hz rate, for example, it
// would be lround(4.0 * 44100) = 176400.
constexpr double kLeadIn = 4.0;  // longer than any voice's or the reverb's tail
// Extra seconds rendered past the loop end; with the title's 72-second period the file spans 4 +
// 72 + 1 = 77 seconds.
constexpr double kTail = 1.0;

// Renders one track, masters it, writes the MP3 and then its loop file. The loop points depend
// only on kLeadIn and period, so any change to how render lays out the lead-in must keep the loop
// starting exactly kLeadIn seconds in.
void writeTrack(const std::filesystem::path& root, const char* path, const std::vector<Note>& score, double period,
                double peak, double drive, double reverb, double echo, double echoFeedback, double echoLevel) {
    // The total length handed to render is lead-in plus one period plus the tail; for the
    // 64-second battle score that is 69 seconds.
    Mix mix = render(score, period, kLeadIn + period + kTail, reverb, echo, echoFeedback, echoLevel);
    // Bringing the mix to full scale before saturating makes drive act on a known level whatever
    // the raw render's loudness, so the same drive value gives the same colouring.
    if (drive > 0) {
        normalise(mix.left, mix.right, 1.0);
        saturate(mix.left, drive);
        saturate(mix.right, drive);
    }
    // Saturation changes the peak, so the final level is set only after it; with drive 0 this is
    // the only normalise.
    normalise(mix.left, mix.right, peak);
    // The MP3 is written before the loop file, so if the loop file fails the MP3 is already on
    // disk.
    writeMp3(root, path, mix.left, mix.right, 128);
    std::string loopPath(path);
    // Drops the last four characters, the ".mp3", so "./dat/music/0_0.mp3" becomes
    // "./dat/music/0_0_loop.txt".
    loopPath = loopPath.substr(0, loopPath.size() - 4) + "_loop.txt";
    // Opened in binary mode so the "\r\n" line ends are written unchanged on every platform.
    std::ofstream f(outputPath(root, loopPath), std::ios::binary);
    const long start = std::lround(kLeadIn * kSampleRate);
    // The end is the start plus the rounded period rather than a rounding of kLeadIn + period, so
    // the loop length in samples depends only on the period.
    const long end = start + std::lround(period * kSampleRate);
    f << "LOOPSTART=" << start << "\r\nLOOPEND=" << end << "\r\n";
    // The stream state is checked once after all writes, so a failure to open or to write throws
    // here with the relative path.
    if (!f) throw std::runtime_error("cannot write " + loopPath);
}

// Title: a calm night-sea waltz of bells over a pad, a flute on top. 80 bpm,
// 24 bars of 4/4, 72 seconds.
std::vector<Note> titleScore(double& period) {
    // An eighth of a bar is the step of the arpeggio and melody grid; with a bar near 3 s, for
    // example, a slot lasts about 0.375 s.
    const double bar = alignedBar(24, 72.0), slot = bar / 8;
    const char* chords[24] = {"D", "A/C#", "Bm", "G", "Em", "A", "D", "D",  //
                              "D", "A/C#", "Bm", "G", "Em", "A", "D", "D",  //
                              "G", "A", "F#m", "Bm", "Em", "G", "A", "A"};
    // One string per bar, each holding eight space-separated tokens, one per slot, as addMelody is
    // given slot as its step.
    const char* melody[24] = {
        "f#5 - - - e5 - d5 -", "e5 - - - a4 - - -", "b4 - c#5 - d5 - f#5 -", "e5 - - - - - . .",
        "g5 - f#5 - e5 - d5 -", "c#5 - d5 - e5 - a4 -", "d5 - - - - - - -", ". . . . a4 - b4 c#5",
        "d5 - f#5 - a5 - - -", "g5 - f#5 - e5 - - -", "f#5 - e5 - d5 - b4 -", "d5 - - - b4 - - -",
        "e5 - - - g5 - - -", "f#5 - e5 - c#5 - a4 -", "d5 - - - - - - -", ". . . . . . . .",
        "b4 - - - d5 - g5 -", "f#5 - - - e5 - - -", "c#5 - - - a4 - c#5 -", "d5 - - - f#5 - - -",
        "g5 - - - f#5 - e5 -", "d5 - - - b4 - d5 -", "e5 - - - - - - -", ". . . . . . . .",
    };
    std::vector<Note> notes;
    // Indices into the six-note up vector: up through both octaves, then back down two steps, so
    // the pattern fills the bar's eight slots.
    const int arp[8] = {0, 1, 2, 3, 4, 5, 4, 3};
    for (int b = 0; b < 24; ++b) {
        double t0 = b * bar;
        Chord c = parseChord(chords[b]);
        // The fifth field alternates sign on the bells and surf below, matching the comment about
        // alternate sides.
        for (int tone : chordTones(c, 55)) notes.push_back({t0, bar, double(tone), 0.33, 0.0, 0.45, Voice::Pad});
        std::vector<int> t = chordTones(c, 62);
        // Takes only the first three chord tones, then repeats them an octave up, so chordTones
        // must return at least three.
        std::vector<int> up{t[0], t[1], t[2], t[0] + 12, t[1] + 12, t[2] + 12};
        for (int k = 0; k < 8; ++k) {
            // On-beat slots get 0.5 and off-beats 0.38; the first two bars are scaled by 0.7 and
            // 0.85 as a fade-in, e.g. bar 1, slot 0 gives 0.5 * 0.85 = 0.425.
            double vel = (k % 2 == 0 ? 0.5 : 0.38) * (b < 2 ? 0.7 + 0.15 * b : 1.0);
            // Each bell lasts two slots, so every note rings under the next one.
            notes.push_back({t0 + k * slot, slot * 2, double(up[arp[k]]), vel, k % 2 ? 0.35 : -0.35, 0.5, Voice::Bell});
        }
        // The % binds tighter than the minus and 36 % 12 is 0, so this is 36 + (c.bass + 12) % 12,
        // which lands in 36..47 for any c.bass from -12 up.
        int bass = 36 + (c.bass - 36 % 12 + 12) % 12;
        // The same folding for seven semitones above c.root; c.root 2 gives 36 + 33 % 12 = 45.
        int fifth = 36 + (c.root + 7 - 36 % 12 + 24) % 12;
        // Two bass notes per bar, each 0.45 of a bar, at the start and the half; on odd bars the
        // second is the fifth instead of the bass note.
        notes.push_back({t0, bar * 0.45, double(bass), 0.8, 0.0, 0.1, Voice::SoftBass});
        notes.push_back({t0 + bar / 2, bar * 0.45, double(b % 2 ? fifth : bass), 0.7, 0.0, 0.1, Voice::SoftBass});
        // The flute plays at 0.6 for the first eight bars and at 0.75 from bar 8 on.
        addMelody(notes, melody[b], t0, slot, Voice::Flute, b < 8 ? 0.6 : 0.75, 0.05, 0.45);
        // the sea, one wave every two bars, from alternate sides
        if (b % 2 == 0) notes.push_back({t0 + bar * 0.5, bar * 2.2, 0, 1.0, b % 4 ? 0.5 : -0.5, 0.2, Voice::Surf});
    }
    // The period is a whole number of bars, so the loop points fall on bar lines.
    period = 24 * bar;
    return notes;
}

// Battle: a driving minor-key tune at 150 bpm, 40 bars of 4/4, 64 seconds:
// intro, A, A', B, C, and a four-bar bridge back to the top.
std::vector<Note> battleScore(double& period) {
    // Beat, slot and sixteenth are quarter, eighth and sixteenth of a bar.
    const double bar = alignedBar(40, 64.0), beat = bar / 4, slot = bar / 8, sixteenth = bar / 16;
    std::vector<std::string> chords, melody;
    // Appends chords and melody strings in lockstep; only the chord count is checked below, so
    // each call must pass as many melody strings as chords or melody[b] will be out of step.
    auto section = [&](std::initializer_list<const char*> cs, std::initializer_list<const char*> ms) {
        chords.insert(chords.end(), cs.begin(), cs.end());
        melody.insert(melody.end(), ms.begin(), ms.end());
    };
    const char* rest = ". . . . . . . .";
    // Four-bar intro, then four eight-bar sections and a four-bar bridge: 4 + 8 * 4 + 4 = 40 bars.
    section({"Am", "F", "G", "E"}, {rest, rest, rest, rest});
    section({"Am", "F", "G", "Em", "Am", "F", "G", "E"},
            {"a4 - c5 - e5 - d5 c5", "c5 - - a4 - - c5 -", "b4 - d5 - g5 - f5 e5", "e5 - - - - - . .",
             "a4 - c5 - e5 - a5 -", "g5 - f5 - e5 - c5 -", "d5 - e5 - f5 - g5 -", "g#5 - - - e5 - - -"});
    section({"Am", "F", "G", "Em", "Am", "F", "G", "E"},
            {"a5 - - - g5 - e5 -", "f5 - e5 - c5 - - -", "d5 - - - g5 - - -", "e5 - - - b4 - - -",
             "c5 - e5 - a5 - c6 -", "b5 - a5 - g5 - f5 -", "e5 - f5 - g5 - b5 -", "a5 - - - g#5 - - -"});
    section({"Dm", "G", "C", "F", "Dm", "E", "Am", "E"},
            {"f5 - - - a5 - - -", "g5 - f5 - d5 - - -", "e5 - - - g5 - c6 -", "a5 - - - - - . .",
             "d5 - f5 - a5 - d6 -", "b5 - - - g#5 - e5 -", "a5 - - - e5 - c5 -", "b4 - - - g#4 - - -"});
    section({"F", "G", "Em", "Am", "F", "G", "E", "E"},
            {"c6 - - - a5 - f5 -", "b5 - - - d6 - b5 -", "g5 - - - e5 - b4 -", "c5 - e5 - a5 - - -",
             "a5 - g5 - f5 - a5 -", "g5 - f5 - d5 - g5 -", "g#5 - - - b5 - - -", "e6 - - - - - - -"});
    section({"Am", "F", "G", "E"}, {rest, rest, rest, rest});
    const int bars = static_cast<int>(chords.size());
    // The period is bars * bar with bar taken from alignedBar(40, 64.0), so the sections must add
    // up to 40 for the loop to last 64 seconds.
    if (bars != 40) throw std::runtime_error("the battle score must be 40 bars long");
    std::vector<Note> notes;
    for (int b = 0; b < bars; ++b) {
        double t0 = b * bar;
        Chord c = parseChord(chords[b]);
        // The snare stays out for the first two bars only; the kick plays on all four beats of
        // every bar.
        bool intro = b < 2;
        // The first bars of the four eight-bar sections; the intro and the bridge at bar 36 get no
        // crash.
        bool sectionStart = b == 4 || b == 12 || b == 20 || b == 28;
        // drums
        for (int k = 0; k < 4; ++k) notes.push_back({t0 + k * beat, 0.3, 36, 0.8, 0, 0.05, Voice::Kick});
        if (!intro) {
            // Backbeat on beats two and four.
            notes.push_back({t0 + beat, 0.2, 38, 2.2, 0.05, 0.2, Voice::Snare});
            notes.push_back({t0 + 3 * beat, 0.2, 38, 2.2, 0.05, 0.2, Voice::Snare});
            // The last bar of every four-bar group (bars 3, 7, 11 and so on) adds two snare hits
            // at 3.5 and 3.75 beats as a fill.
            if (b % 4 == 3) {
                notes.push_back({t0 + 3.5 * beat, 0.2, 38, 1.4, 0.05, 0.2, Voice::Snare});
                notes.push_back({t0 + 3.75 * beat, 0.2, 38, 1.8, 0.05, 0.2, Voice::Snare});
            }
        }
        for (int k = 0; k < 8; ++k) {
            // The last eighth of every odd bar uses the open hat.
            bool open = k == 7 && b % 2 == 1;
            notes.push_back({t0 + k * slot, 0.1, 80, k % 2 ? 1.4 : 0.9, 0.3, 0.05,
                             open ? Voice::HatOpen : Voice::HatClosed});
        }
        if (sectionStart) notes.push_back({t0, 2.0, 80, 1.2, -0.3, 0.3, Voice::Crash});
        // octave bass in eighths
        int root = 33 + (c.bass - 33 % 12 + 12) % 12;
        // The root folds into 33..44 as 33 + (c.bass - 9 + 12) % 12, since 33 % 12 is 9; odd
        // eighths play it an octave up.
        for (int k = 0; k < 8; ++k)
            notes.push_back({t0 + k * slot, slot * 0.8, double(root + (k % 2 ? 12 : 0)), 0.5, 0, 0.0, Voice::Bass});
        // sixteenth arpeggio
        std::vector<int> t = chordTones(c, 60);
        // An eight-step up-and-back figure over two octaves; k % 8 plays it twice per bar.
        const int up[8] = {t[0], t[1], t[2], t[0] + 12, t[1] + 12, t[0] + 12, t[2], t[1]};
        // Every fourth sixteenth, on the beat, is accented at 0.8 against 0.56; pan alternates
        // sides on each note.
        for (int k = 0; k < 16; ++k)
            notes.push_back({t0 + k * sixteenth, sixteenth, double(up[k % 8]), k % 4 == 0 ? 0.8 : 0.56,
                             k % 2 ? 0.45 : -0.45, 0.25, Voice::Arp});
        // pad
        for (int tone : chordTones(c, 52)) notes.push_back({t0, bar, double(tone), 0.25, 0, 0.3, Voice::Pad});
        // The lead is placed on the same eighth-note grid as the title's flute.
        addMelody(notes, melody[b], t0, slot, Voice::Lead, 1.6, 0.0, 0.35);
    }
    // 40 bars make the loop length that writeTrack turns into sample positions.
    period = bars * bar;
    return notes;
}

}  // namespace

// Renders both tracks at the same time: the title on a second thread and the battle on the calling
// one. Any exception from either is passed back to the caller.
void generateMusic(const std::filesystem::path& root) {
    // Creating the folder once here, before the thread starts, keeps the two writers from both
    // having to create it.
    std::filesystem::create_directories(outputPath(root, "./dat/music"));
    // The title music is played 16 dB below the battle music, so it is
    // mastered hot and the battle music with room for the effects above it.
    std::exception_ptr titleError;
    // Captures by reference; titleError is read only after join, so the thread's write to it is
    // complete by then.
    std::thread title([&] {
        try {
            double period = 0;
            std::vector<Note> score = titleScore(period);
            // Peak 0.8 with drive 1.5 and no echo.
            writeTrack(root, "./dat/music/0_0.mp3", score, period, 0.8, 1.5, 0.8, 0.0, 0.0, 0.0);
        } catch (...) {
            titleError = std::current_exception();
        }
    });
    try {
        double period = 0;
        std::vector<Note> score = battleScore(period);
        // Drive 0 skips saturation, and the lower peak of 0.4 leaves the headroom mentioned above.
        writeTrack(root, "./dat/music/1_0.mp3", score, period, 0.4, 0.0, 0.7, 0.3, 0.3, 0.25);
    } catch (...) {
        // A joinable std::thread that is destroyed calls std::terminate, so the title thread is
        // joined before the battle's exception leaves this scope.
        title.join();
        throw;
    }
    title.join();
    // Reached only when the battle track succeeded, so if both fail only the battle's exception
    // reaches the caller.
    if (titleError) std::rethrow_exception(titleError);
}

}  // namespace assets
