// Sound output and the few synthesis parts shared by the effects and music.
#pragma once

#include <cmath>
#include <filesystem>
#include <string_view>
#include <vector>

namespace assets {

using Signal = std::vector<float>;

constexpr int kSampleRate = 44100;

// 16-bit PCM, one channel.
void writeWav(const std::filesystem::path& root, std::string_view path, const Signal& mono);
// MP3 (CBR) through LAME; left and right of equal length.
void writeMp3(const std::filesystem::path& root, std::string_view path, const Signal& left, const Signal& right,
              int kbps);

// Scales so that the largest magnitude is `peak`.
void normalise(Signal& s, double peak);
void normalise(Signal& left, Signal& right, double peak);

// Soft limiting: raises the loudness of a normalised signal without hard
// clipping; drive 1 is gentle, 3 is strong.
void saturate(Signal& s, double drive);

inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Band-limited sawtooth step correction (polyBLEP) for phase t in [0, 1).
inline double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// A saw oscillator with polyBLEP edges.
struct Saw {
    double phase = 0;
    double next(double hz) {
        double dt = hz / kSampleRate;
        double v = 2.0 * phase - 1.0 - polyBlep(phase, dt);
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
        return v;
    }
};

// A pulse of the given duty, from two saws.
struct Pulse {
    double phase = 0;
    double next(double hz, double duty) {
        double dt = hz / kSampleRate;
        double a = 2.0 * phase - 1.0 - polyBlep(phase, dt);
        double p2 = phase + duty;
        if (p2 >= 1.0) p2 -= 1.0;
        double b = 2.0 * p2 - 1.0 - polyBlep(p2, dt);
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
        return 0.5 * (a - b);
    }
};

struct OnePole {
    double y = 0;
    double lowpass(double x, double cutoff) {
        // w / (1 + w) follows 1 - exp(-w) closely at audio cutoffs and costs
        // no exp: several filters sweep their cutoff on every sample.
        double w = 2.0 * M_PI * cutoff / kSampleRate;
        y += w / (1.0 + w) * (x - y);
        return y;
    }
};

// A state-variable filter: band-pass and low-pass from one structure.
struct Svf {
    double low = 0, band = 0;
    void step(double x, double hz, double q) {
        double f = 2.0 * std::sin(M_PI * std::min(hz, kSampleRate / 6.0) / kSampleRate);
        low += f * band;
        double high = x - low - band / q;
        band += f * high;
    }
};

// White noise from a small deterministic generator.
struct Noise {
    unsigned state;
    explicit Noise(unsigned seed) : state(seed * 747796405u + 2891336453u) {}
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (state >> 8) * (2.0 / 16777216.0) - 1.0;
    }
};

}  // namespace assets
