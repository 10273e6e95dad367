#pragma once
// Signal building blocks: seeded noise, envelope curve, band-limited edges, a state-variable filter.

#include "tools/sfxsynth/Model.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace sfxsynth {

// Deterministic noise source (splitmix64).
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t NextBits() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Next() { return static_cast<double>(NextBits() >> 11) * 0x1.0p-52 - 1.0; } // uniform in [-1, 1)

private:
    std::uint64_t state_;
};

// Envelope level at t s after the voice starts, its gate open for gate s. Every segment follows
// a quadratic curve, which sounds more natural than a straight line and still ends exactly on its
// target. The attack curve is the mirror of the release, so a release wrapped onto an attack of the
// same length (a loop's bed) sums to a steady level.
inline double EnvelopeLevel(const Envelope& envelope, double gate, double t) {
    const auto held = [&](double u) {
        if (u < envelope.attack) {
            const double x = 1 - u / envelope.attack;
            return 1 - x * x;
        }
        u -= envelope.attack;
        if (u < envelope.decay) {
            const double x = 1 - u / envelope.decay;
            return envelope.sustain + (1 - envelope.sustain) * x * x;
        }
        return envelope.sustain;
    };
    if (t < 0 || t >= gate + envelope.release)
        return 0;
    if (t < gate)
        return held(t);
    const double x = 1 - (t - gate) / envelope.release;
    return held(gate) * x * x;
}

// Correction that rounds off a step of height 2 at phase 0 (t and dt in periods), which keeps
// square and saw waves from aliasing.
inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// One period of a tonal wave at phase p in [0, 1), dt the phase step per sample.
inline double Shape(Wave wave, double p, double dt, double duty) {
    switch (wave) {
    case Wave::Sine:
        return std::sin(2 * std::numbers::pi * p);
    case Wave::Square: {
        double shifted = p + 1 - duty;
        shifted -= std::floor(shifted);
        // Centred on zero: an uneven duty cycle would otherwise carry a constant offset.
        return (p < duty ? 1.0 : -1.0) - (2 * duty - 1) + PolyBlep(p, dt) - PolyBlep(shifted, dt);
    }
    case Wave::Triangle: {
        double shifted = p + 0.75;
        shifted -= std::floor(shifted);
        return 4 * std::abs(shifted - 0.5) - 1; // starts at 0, rising
    }
    case Wave::Saw:
        return 2 * p - 1 - PolyBlep(p, dt);
    case Wave::Noise:
    case Wave::Pluck:
        break;
    }
    return 0;
}

// Two-pole state-variable filter (trapezoidal integration, stable under fast cutoff sweeps).
class Svf {
public:
    void Tune(double cutoff, double q) {
        const double g = std::tan(std::numbers::pi * std::min(cutoff, 0.49 * kSampleRate) / kSampleRate);
        k_ = 1 / q;
        a1_ = 1 / (1 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    // Filters one sample; returns the low-pass output and leaves the high-pass one in High().
    double Process(double x) {
        const double v3 = x - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        high_ = x - k_ * v1 - v2;
        return v2;
    }
    double High() const { return high_; }

private:
    double k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0;
    double ic1_ = 0, ic2_ = 0, high_ = 0;
};

} // namespace sfxsynth
