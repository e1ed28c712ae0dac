/*
 * Parses note and chord names into Note events and renders a looped score into a stereo Mix.
 * parsePitch, parseChord, chordTones and addMelody build the Note list, and alignedBar sizes bars
 * to a whole number of 1152-sample frames. render repeats the score every period and calls voice
 * once per note to synthesize a mono buffer for its Voice. It pans and scales each buffer into the
 * dry left and right buffers and adds it to a mono send bus. That bus then passes through a
 * per-side comb/all-pass Reverb and a ping-pong echo, both added back into the dry buffers.
 */
#include "assets/synth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assets::synth {

int parsePitch(const std::string& name) {
    // Semitone offsets from C, indexed by the lowercase letter minus 'a'.
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    // Needs a lowercase letter and at least one more character; uppercase letters are rejected
    // here.
    if (name.size() < 2 || name[0] < 'a' || name[0] > 'g') throw std::runtime_error("bad note " + name);
    int pc = base[name[0] - 'a'];
    size_t i = 1;
    // A 'b' after the letter counts as a flat only when something follows it, so "b4" is the note
    // B and "bb4" is B flat.
    if (name[i] == '#') pc += 1, ++i;
    else if (name[i] == 'b' && i + 1 < name.size()) pc -= 1, ++i;
    // std::stoi throws std::invalid_argument when no digits remain, as in "c#". It also accepts a
    // sign, so "c-1" gives octave -1.
    int octave = std::stoi(name.substr(i));
    // Octave 4 starts at 60, so "a4" gives 69 and "c#5" gives 12*6+1 = 73; a flat may step below
    // C, as in "cb4" giving 59.
    return 12 * (octave + 1) + pc;
}

Chord parseChord(const std::string& name) {
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};
    auto pitchClass = [](const std::string& s, size_t& i) {
        // Chord names use uppercase letters, indexed from 'A'; the character at i is not checked
        // before indexing.
        int pc = base[s[i] - 'A'];
        ++i;
        if (i < s.size() && s[i] == '#') pc += 1, ++i;
        else if (i < s.size() && s[i] == 'b') pc -= 1, ++i;
        // Wraps into 0..11, so "Cb" (-1) becomes 11 and "B#" (12) becomes 0.
        return (pc + 12) % 12;
    };
    size_t i = 0;
    Chord c{};
    c.root = pitchClass(name, i);
    // An 'm' right after the root marks minor; for "Bbm" the root is 10 and the chord is minor.
    c.minor = i < name.size() && name[i] == 'm';
    if (c.minor) ++i;
    // The bass is the root unless a slash follows; for "A/C#" the root is 9 and the bass is 1.
    c.bass = c.root;
    if (i < name.size() && name[i] == '/') {
        ++i;
        c.bass = pitchClass(name, i);
    }
    return c;
}

double alignedBar(int bars, double seconds) {
    // Rounds the requested length to the nearest whole count of 1152-sample frames; 100.4 frames'
    // worth would become 100 frames.
    const double frames = std::round(seconds * kSampleRate / 1152.0);
    // Converts the whole frame count back to seconds and splits it evenly over the bars.
    return frames * 1152.0 / kSampleRate / bars;
}

std::vector<int> chordTones(const Chord& c, int low) {
    std::vector<int> out;
    // Root, third (3 semitones for minor, 4 for major) and fifth.
    for (int step : {0, c.minor ? 3 : 4, 7}) {
        int pc = (c.root + step) % 12;
        // The smallest MIDI number >= low with this pitch class; the double modulo keeps the
        // offset non-negative. For D (2) with low 55: (2-55)%12 = -5, +12 gives 7, so 62.
        int n = low + ((pc - low) % 12 + 12) % 12;
        out.push_back(n);
    }
    // Wrapping can put the root above the others: A major from 60 gives 69, 61, 64, sorted to 61,
    // 64, 69.
    std::sort(out.begin(), out.end());
    return out;
}

void addMelody(std::vector<Note>& notes, const std::string& bar, double barStart, double slot, Voice voice,
               double velocity, double pan, double send, int transpose) {
    // Splits on single spaces; runs of spaces yield empty pieces, which are skipped.
    std::vector<std::string> tokens;
    size_t at = 0;
    while (at < bar.size()) {
        size_t end = bar.find(' ', at);
        if (end == std::string::npos) end = bar.size();
        if (end > at) tokens.push_back(bar.substr(at, end - at));
        at = end + 1;
    }
    // The last note placed in this bar, which "-" lengthens; a rest clears it.
    Note* open = nullptr;
    for (size_t k = 0; k < tokens.size(); ++k) {
        const std::string& t = tokens[k];
        if (t == "-") {
            // A hold with no open note, at the start of the bar or after a rest, is silent, but
            // its slot still takes time.
            if (open) open->length += slot;
        } else if (t == ".") {
            open = nullptr;
        } else {
            // The start comes from the token's index, so holds and rests each advance one slot.
            notes.push_back({barStart + k * slot, slot, static_cast<double>(parsePitch(t) + transpose), velocity, pan,
                             send, voice});
            // Reassigned after every push_back, so the pointer is only used before the vector next
            // grows.
            open = &notes.back();
        }
    }
}

namespace {

// exp(-rate * t) by repeated multiplication, one sample at a time.
struct Decay {
    // Per-sample factor exp(-rate / kSampleRate); after one second of samples the value reaches
    // exp(-rate).
    double value = 1, factor;
    explicit Decay(double rate) : factor(std::exp(-rate / kSampleRate)) {}
    double next() {
        // Returns the current value before advancing, so the first sample is exactly 1.
        double v = value;
        value *= factor;
        return v;
    }
};

// Linear rise 0..1 over attack, linear fall to sustain over decay, then the sustain level.
double adsr(double t, double length, double attack, double decay, double sustain, double release) {
    double level;
    if (t < attack) level = t / attack;
    else if (t < attack + decay) level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
    else level = sustain;
    // Past the note's end the envelope falls quadratically to 0 over release. With length 1,
    // release 0.5 and t 1.25: r = 0.5, giving held * 0.25.
    if (t > length) {
        double r = (t - length) / release;
        if (r >= 1) return 0;
        // release from the level held at the note's end
        double held = length < attack ? length / attack
                      : length < attack + decay ? 1.0 - (1.0 - sustain) * (length - attack) / decay
                                                : sustain;
        return held * (1 - r) * (1 - r);
    }
    return level;
}

// Renders one note into `out` (mono) from its start; returns false when done.
void voice(const Note& n, Signal& out, unsigned seed) {
    const double hz = midiHz(n.pitch);
    const double sr = kSampleRate;
    // Truncates seconds to whole samples.
    auto sampleCount = [&](double seconds) { return static_cast<size_t>(seconds * sr); };
    switch (n.voice) {
        case Voice::Pad: {
            const double release = 1.2;
            // render reuses one buffer for every note, and each case below rewrites every sample
            // after resizing, so nothing from the previous note remains.
            out.resize(sampleCount(n.length + release));
            Saw a, b, c;
            OnePole f1, f2;
            // The cutoff depends on the note's start, so the same note at the same place always
            // gets the same filter.
            const double cut = 900 + 300 * std::sin(n.start * 0.7);  // a slow drift from note to note
            for (size_t i = 0; i < out.size(); ++i) {
                double t = i / sr;
                // Two saws detuned by -0.4% and +0.4% plus a third an octave down at half level.
                double x = a.next(hz * 0.996) + b.next(hz * 1.004) + 0.5 * c.next(hz * 0.5);
                double y = f2.lowpass(f1.lowpass(x, cut), 1400);
                out[i] = static_cast<float>(y * adsr(t, n.length, 0.5, 0.5, 0.8, release) * 0.35);
            }
            break;
        }
        case Voice::Bell: {  // two-operator FM, soft electric-piano bell
            const double release = 0.3;
            // The bell rings at most 1.6 s however long the note is, plus the release.
            out.resize(sampleCount(std::min(n.length, 1.6) + release));
            Decay fade(2.2), bright(4);
            for (size_t i = 0; i < out.size(); ++i) {
                double t = i / sr;
                // FM index decays from 1.8; the modulator runs at twice the carrier frequency.
                double index = 1.8 * bright.next();
                double m = std::sin(2 * M_PI * hz * 2.0 * t);
                double v = std::sin(2 * M_PI * hz * t + index * m);
                // A linear onset reaches full level after 1/300 s, under the exponential fade.
                double env = fade.next() * std::min(1.0, t * 300);
                if (t > n.length + 0.3) env *= std::max(0.0, 1 - (t - n.length - 0.3) / release);
                out[i] = static_cast<float>(v * env * 0.5);
            }
            break;
        }
        case Voice::Flute: {
            const double release = 0.25;
            out.resize(sampleCount(n.length + release));
            Noise breath(seed);
            OnePole bf;
            double phase = 0;
            for (size_t i = 0; i < out.size(); ++i) {
                double t = i / sr;
                // 0.5% vibrato at 5.2 Hz, faded in over the first 0.4 s.
                double vib = 1 + 0.005 * std::sin(2 * M_PI * 5.2 * t) * std::min(1.0, t / 0.4);
                // Phase is accumulated and wrapped to [0, 1) so the vibrato bends pitch without
                // jumps in the waveform.
                phase += hz * vib / sr;
                phase -= std::floor(phase);
                double v = std::sin(2 * M_PI * phase) + 0.18 * std::sin(4 * M_PI * phase) +
                           0.06 * std::sin(6 * M_PI * phase);
                // Filtered noise from the per-note seed adds breath under the tone.
                v += 0.08 * bf.lowpass(breath.next(), 2500);
                out[i] = static_cast<float>(v * adsr(t, n.length, 0.08, 0.2, 0.85, release) * 0.4);
            }
            break;
        }
        case Voice::SoftBass: {
            const double release = 0.3;
            out.resize(sampleCount(n.length + release));
            for (size_t i = 0; i < out.size(); ++i) {
                double t = i / sr;
                // Sine plus its octave at quarter level.
                double v = std::sin(2 * M_PI * hz * t) + 0.25 * std::sin(4 * M_PI * hz * t);
                out[i] = static_cast<float>(v * adsr(t, n.length, 0.02, 0.4, 0.7, release) * 0.5);
            }
            break;
        }
        case Voice::Bass: {  // a plucked, filtered saw
            const double release = 0.05;
            out.resize(sampleCount(n.length + release));
            Saw a, b;
            OnePole f1, f2;
            Decay sweep(18);
            for (size_t i = 0; i < out.size(); ++i) {
                double t = i / sr;
                double x = a.next(hz) + 0.5 * b.next(hz * 1.003);
                // The cutoff starts at 2050 Hz and decays toward 250 Hz, giving the pluck.
                double cut = 250 + 1800 * sweep.next();
                double y = f2.lowpass(f1.lowpass(x, cut), cut);
                out[i] = static_cast<float>(y * adsr(t, n.length, 0.003, 0.1, 0.8, release) * 0.6);
            }
            break;
        }
        case Voice::Arp: {
            const double release = 0.05;
            out.resize(sampleCount(n.length + release));
            Saw a;
            OnePole f;
            Decay sweep(25), fade(12);
            for (size_t i = 0; i < out.size(); ++i) {
                double t = i / sr;
                // The cutoff sweeps from 3700 Hz toward 1200 Hz while the level decays on its own
                // fade.
                double y = f.lowpass(a.next(hz), 1200 + 2500 * sweep.next());
                out[i] = static_cast<float>(y * fade.next() * adsr(t, n.length, 0.002, 0.05, 0.9, release) * 0.4);
            }
            break;
        }
        case Voice::Lead: {
            const double release = 0.12;
            out.resize(sampleCount(n.length + release));
            Pulse p;
            Saw s;
            OnePole f;
            for (size_t i = 0; i < out.size(); ++i) {
                double t = i / sr;
                // Vibrato starts after 0.15 s and reaches full depth at 0.45 s.
                double vib = 1 + 0.006 * std::sin(2 * M_PI * 5.5 * t) * std::min(1.0, std::max(0.0, t - 0.15) / 0.3);
                double x = 0.7 * p.next(hz * vib, 0.3) + 0.4 * s.next(hz * vib * 1.002);
                double y = f.lowpass(x, 3200);
                out[i] = static_cast<float>(y * adsr(t, n.length, 0.01, 0.15, 0.75, release) * 0.4);
            }
            break;
        }
        case Voice::Kick: {
            // Fixed 0.35 s length; the note's length is ignored.
            out.resize(sampleCount(0.35));
            double phase = 0;
            Decay drop(30), fade(9);
            for (size_t i = 0; i < out.size(); ++i) {
                double t = i / sr;
                // Pitch falls from 155 Hz toward 45 Hz; integrating the frequency into phase keeps
                // the sweep continuous.
                phase += (45 + 110 * drop.next()) / sr;
                // A 3 ms click falls linearly from 0.5 to 0.
                double click = t < 0.003 ? (1 - t / 0.003) * 0.5 : 0;
                out[i] = static_cast<float>((std::sin(2 * M_PI * phase) * fade.next() + click) * 0.9);
            }
            break;
        }
        case Voice::Snare: {
            out.resize(sampleCount(0.22));
            Noise nz(seed);
            Svf f;
            Decay toneFade(25), noiseFade(16);
            for (size_t i = 0; i < out.size(); ++i) {
                double t = i / sr;
                f.step(nz.next(), 3000, 0.8);
                double tone = std::sin(2 * M_PI * 190 * t) * toneFade.next();
                out[i] = static_cast<float>((0.8 * f.band * noiseFade.next() + 0.5 * tone) * 0.7);
            }
            break;
        }
        case Voice::Surf: {  // a wave washing in and out: noise under a slow swell
            // No release: the buffer is exactly the note's length and the swell reaches zero at
            // both ends.
            out.resize(sampleCount(n.length));
            Noise nz(seed);
            OnePole lp, lp2, hp;
            for (size_t i = 0; i < out.size(); ++i) {
                double t = i / sr;
                // sin squared rises from 0 to 1 at mid-note and back to 0 at the end.
                double swell = std::sin(M_PI * t / n.length);
                swell *= swell;
                double x = nz.next();
                double low = lp2.lowpass(lp.lowpass(x, 500 + 900 * swell), 1600);
                // Subtracting a 120 Hz low-passed copy of the signal removes the rumble below it.
                double y = low - hp.lowpass(low, 120);
                out[i] = static_cast<float>(y * swell * 0.8);
            }
            break;
        }
        case Voice::HatClosed:
        case Voice::HatOpen:
        case Voice::Crash: {
            // Closed hat: rate 45 over 0.08 s; open hat: 9 over 0.45 s; crash: 2.2 over 2.2 s. The
            // note's length is ignored.
            double decay = n.voice == Voice::HatClosed ? 45 : n.voice == Voice::HatOpen ? 9 : 2.2;
            out.resize(sampleCount(n.voice == Voice::Crash ? 2.2 : n.voice == Voice::HatOpen ? 0.45 : 0.08));
            Noise nz(seed);
            double prev = 0;
            Decay fade(decay);
            for (size_t i = 0; i < out.size(); ++i) {
                double x = nz.next();
                double hp = x - prev;  // first difference: bright noise
                prev = x;
                out[i] = static_cast<float>(hp * fade.next() * 0.25);
            }
            break;
        }
    }
}

// Four damped combs and two all-passes per side, after the well-known
// public-domain design; short enough to ring out within two seconds.
struct Reverb {
    struct Comb {
        std::vector<float> buf;
        size_t i = 0;
        float store = 0;
        float run(float x, float fb, float damp) {
            // The delay line returns the sample written buf.size() samples earlier.
            float y = buf[i];
            // store is a damped running average of the output, fed back into the line.
            store = y * (1 - damp) + store * damp;
            buf[i] = x + store * fb;
            if (++i == buf.size()) i = 0;
            return y;
        }
    };
    struct AllPass {
        std::vector<float> buf;
        size_t i = 0;
        float run(float x) {
            float b = buf[i];
            buf[i] = x + b * 0.5f;
            if (++i == buf.size()) i = 0;
            // All-pass output; the fed-back sample is halved on the way in.
            return b - x;
        }
    };
    Comb combs[2][4];
    AllPass passes[2][2];
    Reverb() {
        const int c[4] = {1116, 1277, 1422, 1557}, a[2] = {556, 341};
        for (int s = 0; s < 2; ++s) {
            // The right side's lines are 23 samples longer, so the two channels ring differently.
            for (int k = 0; k < 4; ++k) combs[s][k].buf.assign(c[k] + s * 23, 0.0f);
            for (int k = 0; k < 2; ++k) passes[s][k].buf.assign(a[k] + s * 23, 0.0f);
        }
    }
    float run(int side, float x, float fb) {
        float y = 0;
        // Four combs in parallel, summed, then two all-passes in series.
        for (auto& c : combs[side]) y += c.run(x, fb, 0.35f);
        for (auto& p : passes[side]) y = p.run(y);
        return y * 0.25f;
    }
};

}  // namespace

Mix render(const std::vector<Note>& notes, double period, double seconds, double reverbFeedback, double echoSeconds,
           double echoFeedback, double echoLevel) {
    // The length of the mix in whole samples; every write below stays inside it.
    const size_t total = static_cast<size_t>(seconds * kSampleRate);
    Mix dry{Signal(total, 0.0f), Signal(total, 0.0f)};
    Signal send(total, 0.0f);
    Signal one;
    // Rounds at 0, period, 2*period... while their start is before the end; period 8 with seconds
    // 20 gives rounds at 0, 8 and 16.
    for (int copy = 0; copy * period < seconds; ++copy) {
        for (size_t k = 0; k < notes.size(); ++k) {
            const Note& n = notes[k];
            // Whole samples per round, so every round places its notes on
            // exactly the same samples.
            size_t start = static_cast<size_t>(std::llround(n.start * kSampleRate) +
                                               copy * std::llround(period * kSampleRate));
            // Notes starting past the end are skipped; notes running over the end are cut by the
            // bound in the copy loop.
            if (start >= total) continue;
            // The seed follows the note's place in the score, so every round
            // of the score sounds exactly the same.
            voice(n, one, static_cast<unsigned>(k) * 2654435761u + 17u);
            // Equal-power pan: pan -1 gives gl = 1 and gr = 0; pan 0 gives about 0.707 on both; gl
            // squared plus gr squared is always 1.
            double gl = std::sqrt(0.5 * (1 - n.pan)), gr = std::sqrt(0.5 * (1 + n.pan));
            for (size_t i = 0; i < one.size() && start + i < total; ++i) {
                float v = static_cast<float>(one[i] * n.velocity);
                dry.left[start + i] += static_cast<float>(v * gl);
                dry.right[start + i] += static_cast<float>(v * gr);
                // The send bus is mono and unpanned, scaled by the note's send share.
                send[start + i] += static_cast<float>(v * n.send);
            }
        }
    }
    Reverb rv;
    const size_t echo = static_cast<size_t>(echoSeconds * kSampleRate);
    Signal echoL(total, 0.0f), echoR(total, 0.0f);
    // The effects run after all notes are placed, over the whole length, one sample at a time, so
    // the reverb state carries from one round into the next.
    for (size_t i = 0; i < total; ++i) {
        float l = rv.run(0, send[i], static_cast<float>(reverbFeedback));
        float r = rv.run(1, send[i], static_cast<float>(reverbFeedback));
        // An echo time below one sample turns the echo off.
        if (echo > 0) {
            // ping-pong: the left echo feeds the right and back
            float fromR = i >= echo ? echoR[i - echo] : 0.0f;
            float fromL = i >= echo ? echoL[i - echo] : 0.0f;
            echoL[i] = send[i] + static_cast<float>(echoFeedback) * fromR;
            echoR[i] = static_cast<float>(echoFeedback) * fromL;
            l += static_cast<float>(echoLevel) * fromR;
            r += static_cast<float>(echoLevel) * fromL;
        }
        // Reverb and echo are added on top of the dry signal.
        dry.left[i] += l;
        dry.right[i] += r;
    }
    return dry;
}

}  // namespace assets::synth
