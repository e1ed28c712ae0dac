// The sound effects. Each is short and has its own shape so that the player
// can tell them apart in a busy fight; the loudness of each file is set
// against the volume at which the game plays it (quiet ones are louder here).
#include <algorithm>
#include <cmath>
#include <functional>

#include "assets/audio.h"
#include "assets/generate.h"

namespace assets {
namespace {

Signal render(double seconds, const std::function<double(double t, int i)>& f) {
    Signal s(static_cast<size_t>(seconds * kSampleRate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(f(static_cast<double>(i) / kSampleRate, static_cast<int>(i)));
    return s;
}

// Short fades at both ends so no effect starts or stops on a click.
void edges(Signal& s, double inMs = 1.0, double outMs = 6.0) {
    size_t in = static_cast<size_t>(inMs * kSampleRate / 1000), out = static_cast<size_t>(outMs * kSampleRate / 1000);
    for (size_t i = 0; i < in && i < s.size(); ++i) s[i] *= static_cast<float>(i) / in;
    for (size_t i = 0; i < out && i < s.size(); ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

// `drive` above 0 limits the effect softly: the ones the game plays quietly
// need all the loudness a short sound can carry.
void save(const std::filesystem::path& root, const char* path, Signal s, double peak, double drive = 0) {
    if (drive > 0) {
        normalise(s, 1.0);
        saturate(s, drive);
    }
    normalise(s, peak);
    edges(s);
    writeWav(root, path, s);
}

// Phase accumulation for a frequency that changes with time.
struct Osc {
    double phase = 0;
    double sine(double hz) {
        phase += hz / kSampleRate;
        phase -= std::floor(phase);
        return std::sin(2 * M_PI * phase);
    }
    double square(double hz) {
        phase += hz / kSampleRate;
        phase -= std::floor(phase);
        return phase < 0.5 ? 1.0 : -1.0;
    }
};

Signal decide() {
    Pulse p;
    OnePole lp;
    return render(0.16, [&](double t, int) {
        double hz = t < 0.05 ? 1046.5 : 1568.0;
        double local = t < 0.05 ? t : t - 0.05;
        double env = std::exp(-local * (t < 0.05 ? 30 : 22));
        return lp.lowpass(p.next(hz, 0.3), 5000) * env;
    });
}

Signal cancel() {
    Osc o;
    return render(0.15, [&](double t, int) {
        double hz = 784 * std::pow(523.25 / 784.0, std::min(t / 0.09, 1.0));
        double tri = 2 * std::abs(2 * (o.phase) - 1) - 1;
        o.sine(hz);
        return (0.7 * tri + 0.3 * std::sin(2 * M_PI * o.phase)) * std::exp(-t * 20);
    });
}

// Some attacks fire this on every frame; with three voices in turn a voice is
// cut off after three frames, so it has died away by then.
Signal enemyShot1() {
    Osc o;
    Noise n(1);
    Svf f;
    return render(0.065, [&](double t, int) {
        double hz = 1400 * std::exp(-t * 35) + 300;
        f.step(n.next(), 3500, 2.0);
        return (0.6 * o.sine(hz) + 0.5 * f.band) * std::exp(-t * 80);
    });
}

Signal enemyShot2() {
    Osc o;
    Noise n(2);
    OnePole lp;
    return render(0.22, [&](double t, int) {
        double hz = 520 * std::exp(-t * 14) + 90;
        double body = o.sine(hz) + 0.3 * std::sin(4 * M_PI * o.phase);
        return (0.8 * body + 0.4 * lp.lowpass(n.next(), 1800)) * std::exp(-t * 16);
    });
}

Signal bossDeath() {
    Osc sub;
    Noise n(3), sparkle(4);
    OnePole lp1, lp2;
    Svf hi;
    return render(2.2, [&](double t, int) {
        double cutoff = 200 + 4000 * std::exp(-t * 3.0);
        double rumble = lp2.lowpass(lp1.lowpass(n.next(), cutoff), cutoff);
        double boom = sub.sine(70 * std::exp(-t * 1.5) + 28) * std::exp(-t * 2.5);
        hi.step(sparkle.next(), 6000, 4);
        double crackle = hi.band * std::exp(-t * 4) * (0.5 + 0.5 * std::sin(t * 90));
        return (1.6 * rumble + 0.9 * boom + 0.25 * crackle) * std::min(1.0, t * 200) * std::exp(-t * 1.3);
    });
}

Signal hit() {
    Noise n(5);
    Svf f;
    Osc o;
    return render(0.035, [&](double t, int) {
        f.step(n.next(), 2500, 1.5);
        return (0.7 * f.band + 0.4 * o.sine(1800)) * std::exp(-t * 110);
    });
}

Signal finalHit() {
    Noise n(6);
    Svf f;
    Osc a, b;
    return render(0.05, [&](double t, int) {
        f.step(n.next(), 5000, 3);
        return (0.5 * f.band + 0.5 * a.sine(3150) + 0.35 * b.sine(4420)) * std::exp(-t * 75);
    });
}

Signal endTime() {
    Osc a, b;
    return render(0.16, [&](double t, int) {
        double env = std::min(1.0, t * 400) * std::exp(-t * 18);
        return (a.sine(1760) + 0.35 * b.sine(3520)) * env;
    });
}

Signal laser() {
    Saw s1, s2;
    Svf f;
    return render(0.75, [&](double t, int) {
        double rise = std::min(t / 0.55, 1.0);
        double hz = 180 + 900 * rise * rise;
        double wobble = 1 + 0.01 * std::sin(2 * M_PI * 30 * t);
        double x = s1.next(hz * wobble) + s2.next(hz * 1.007);
        f.step(x, 600 + 3000 * rise, 3);
        double env = std::min(1.0, t * 30) * (t < 0.55 ? 1.0 : std::exp(-(t - 0.55) * 14));
        return f.band * env;
    });
}

Signal playerShot() {
    Noise n(7);
    Svf f;
    return render(0.03, [&](double t, int) {
        f.step(n.next(), 1400, 1.2);
        return f.band * std::exp(-t * 140);
    });
}

Signal playerDeath() {
    Osc o, sp;
    Noise n(8);
    OnePole lp;
    return render(0.7, [&](double t, int) {
        double hz = 1300 * std::exp(-t * 5.5) + 120;
        double tone = o.square(hz) * 0.5 * std::exp(-t * 4);
        double burst = lp.lowpass(n.next(), 2500) * std::exp(-t * 9);
        double ring = sp.sine(2637) * std::exp(-t * 12) * 0.35;
        return tone + burst + ring;
    });
}

// The bomb: a swelling roar that holds for the beam's three seconds.
void bomb(const std::filesystem::path& root) {
    Saw a, b, c;
    Noise n(9);
    OnePole lp1, lp2, lpr;
    Signal left, right;
    Signal mono = render(3.3, [&](double t, int) {
        double swell = std::min(1.0, t * 6) * (t < 2.6 ? 1.0 : std::exp(-(t - 2.6) * 6));
        double drone = a.next(55) + b.next(82.5 * 1.003) + 0.6 * c.next(110 * 0.997);
        double roar = lp2.lowpass(lp1.lowpass(n.next(), 900 + 500 * std::sin(t * 7)), 1400);
        return (0.5 * lpr.lowpass(drone, 700 + 400 * std::exp(-t * 2)) + 1.4 * roar) * swell;
    });
    edges(mono, 2, 30);
    left = mono;
    right = mono;
    normalise(left, right, 0.9);
    writeMp3(root, "./dat/se/maspa.mp3", left, right, 128);
}

}  // namespace

void generateSounds(const std::filesystem::path& root) {
    // played at volume 100 (-20 dB)
    save(root, "./dat/se/decition.wav", decide(), 0.95, 1.8);
    save(root, "./dat/se/cancel.wav", cancel(), 0.95, 1.8);
    save(root, "./dat/se/enemy_shot1.wav", enemyShot1(), 0.95, 2.5);
    save(root, "./dat/se/enemy_shot2.wav", enemyShot2(), 0.95, 2.0);
    save(root, "./dat/se/final_hit.wav", finalHit(), 0.95, 2.5);
    save(root, "./dat/se/lazer.wav", laser(), 0.95, 2.0);
    save(root, "./dat/se/cshot.wav", playerShot(), 0.8, 2.0);  // every third frame: kept below the rest
    // played at volume 50 (-35 dB), on every frame that hurts the boss
    save(root, "./dat/se/hit.wav", hit(), 0.95, 3.0);
    // played at volume 200 (-5 dB)
    save(root, "./dat/se/boss_death.wav", bossDeath(), 0.95, 1.0);
    save(root, "./dat/se/endtime.wav", endTime(), 0.7);
    save(root, "./dat/se/char_death.wav", playerDeath(), 0.8);
    bomb(root);
}

}  // namespace assets
