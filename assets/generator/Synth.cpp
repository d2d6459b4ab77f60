/*
 * Synthesises stereo audio into an AudioBuffer: pitched notes for named instruments (additive,
 * plucked-string and phase-modulated voices), drum hits chosen by key, tones, filtered noise and
 * babble, then reverb and a final trim-and-normalise pass. Every generator adds its samples into
 * the buffer with addPanned at a frame offset taken from its start time, so separate calls mix
 * together and the buffer grows on demand. All randomness comes from a small seeded xorshift
 * generator, so the same seed gives the same samples. reverb lengthens the buffer by a decay tail,
 * while finish trims the buffer and rescales it against the loudest sample present when it runs.
 */
#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>

#include "TomlRead.h"

using tomlread::RecipeError;

// Mixes rather than overwrites, so several voices can write the same frame. Growth is at least
// half the current size plus 4096 frames, which keeps appending sample by sample cheap. For
// example, with 10000 frames and frame 10000 the new size is max(10001, 10000 + 5000 + 4096) =
// 19096. New frames start at zero.
void AudioBuffer::add(size_t frame, float l, float r) {
    if (frame >= left.size()) {
        const size_t size = std::max(frame + 1, left.size() + left.size() / 2 + 4096);
        left.resize(size, 0.0f);
        right.resize(size, 0.0f);
    }
    left[frame] += l;
    right[frame] += r;
}

// Constant-power pan: place is clamped to [-1, 1] and mapped to an angle in [0, pi/2]. At 0 the
// angle is pi/4 and both gains are cos(pi/4) * sqrt2 = 1. At -1 the left gain is sqrt2 and the
// right gain is 0.
AudioBuffer::Pan AudioBuffer::pan(double place) {
    const double angle = (std::clamp(place, -1.0, 1.0) + 1) * std::numbers::pi / 4;
    return {static_cast<float>(std::cos(angle) * std::numbers::sqrt2),
            static_cast<float>(std::sin(angle) * std::numbers::sqrt2)};
}

namespace {

constexpr double kRate = AudioBuffer::kRate;
constexpr double kTwoPi = 2 * std::numbers::pi;

// Sine of a phase given in cycles, from a table with linear interpolation.
class SineTable {
public:
    // Stores kSize + 1 entries so that wrapped can read index i + 1 for the last interval. The
    // extra entry is sin(2 pi), which is effectively 0, so interpolation closes the cycle.
    SineTable() {
        for (size_t i = 0; i < values_.size(); ++i)
            values_[i] = static_cast<float>(std::sin(kTwoPi * i / kSize));
    }
    // floor wraps any phase, negative ones included, into [0, 1). For example, -0.25 becomes 0.75.
    float operator()(double cycles) const { return wrapped(cycles - std::floor(cycles)); }
    // For a phase already in [0, 1).
    float wrapped(double cycles) const {
        // A phase of exactly 1.0 would give i = kSize and read one past the table, so callers must
        // wrap first. For example, 0.25 gives x = 1024 and returns values_[1024], which is
        // sin(pi/2) = 1.
        const double x = cycles * kSize;
        const auto i = static_cast<size_t>(x);
        const float frac = static_cast<float>(x - static_cast<double>(i));
        return values_[i] + (values_[i + 1] - values_[i]) * frac;
    }

private:
    static constexpr size_t kSize = 4096;
    std::array<float, kSize + 1> values_{};
};

// Built once, on first use, as a function-local static, then shared by every generator.
const SineTable& sine() {
    static const SineTable table;
    return table;
}

class Random {
public:
    // A xorshift state of zero would stay zero forever, so a zero seed is replaced by a fixed
    // nonzero constant.
    explicit Random(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float next() {  // [-1, 1)
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state is never zero, so state / 2^32 lies in (0, 1) and the result lies in (-1, 1).
        return static_cast<float>(state_ / 4294967296.0 * 2.0 - 1.0);
    }
    double uniform(double lo, double hi) { return lo + (next() + 1) * 0.5 * (hi - lo); }

private:
    uint32_t state_;
};

// Gain is 1 up to hold seconds, then falls quadratically to 0 over length seconds. A non-positive
// length cuts the sound off at once. For example, with hold 1 and length 0.2, t = 1.1 gives x =
// 0.5 and a gain of 0.25.
double release(double t, double hold, double length) {
    if (t <= hold) return 1;
    if (length <= 0) return 0;
    const double x = std::clamp(1 - (t - hold) / length, 0.0, 1.0);
    return x * x;
}

// Rounds to the nearest frame, and clamps negative times to frame 0.
size_t frameAt(double seconds) {
    return static_cast<size_t>(std::max(0.0, seconds) * kRate + 0.5);
}

// ratio multiplies the fundamental, amp is the starting level, and decay is a per-second rate used
// as exp(-decay * t).
struct Partial {
    double ratio, amp, decay;
};

struct Shape {
    double attack = 0.005;
    double release = 0.1;
    double maxSeconds = 8;  // hard limit of hold + release
    double vibratoRate = 0, vibratoDepth = 0, vibratoDelay = 0;
    // One oscillator copy is made per entry, each with its frequency scaled by (1 + entry). The
    // default single 0 means one copy with no detuning.
    std::vector<double> detune{0.0};
    double gain = 1;
};

// Sums sine partials, each in several detuned copies, under an attack-and-release envelope. Output
// gain is divided by sqrt(copies), so adding copies does not make the note much louder. The sound
// lasts hold + release seconds, capped at maxSeconds. parts is taken by value, so the filtering
// below does not touch the caller's list.
void additive(AudioBuffer& out, double start, double hold, double f, double velocity, double pan,
              std::vector<Partial> parts, const Shape& shape, Random& random) {
    // Drops partials above 15 kHz and partials too quiet to matter. If none remain, the note is
    // silent.
    std::erase_if(parts, [&](const Partial& p) { return f * p.ratio > 15000 || p.amp < 0.012; });
    if (parts.empty()) return;
    const size_t copies = shape.detune.size();
    std::vector<double> phase(parts.size() * copies), level(parts.size()), fall(parts.size());
    // Each partial copy starts at a random phase, drawn from the note's seeded generator.
    for (auto& ph : phase) ph = random.uniform(0, 0.999);
    std::vector<double> step(phase.size());
    for (size_t k = 0; k < parts.size(); ++k)
        for (size_t c = 0; c < copies; ++c)
            step[k * copies + c] = f * parts[k].ratio * (1 + shape.detune[c]) / kRate;
    for (size_t k = 0; k < parts.size(); ++k) {
        level[k] = parts[k].amp;
        fall[k] = std::exp(-parts[k].decay / kRate);
    }
    const double length = std::min(hold + shape.release, shape.maxSeconds);
    const size_t n = frameAt(length), s0 = frameAt(start);
    const double gain = velocity * shape.gain / std::sqrt(static_cast<double>(copies));
    const auto place = AudioBuffer::pan(pan);
    const SineTable& sin = sine();

    // A spectrum that does not change over time is one waveform: play it from a
    // single-cycle table, whatever the number of partials.
    const bool steady = std::all_of(parts.begin(), parts.end(), [](const Partial& p) {
        return p.decay == 0 && p.ratio == std::floor(p.ratio);
    });
    // Integer ratios with no decay make the sum periodic at f, so one table cycle replaces every
    // oscillator. Each partial's phase offset comes from its first copy. The detuned copies then
    // read the same table, each with its own cycle position.
    if (steady) {
        constexpr size_t kTable = 2048;
        std::vector<float> table(kTable + 1);
        for (size_t k = 0; k < parts.size(); ++k) {
            const double offset = phase[k * copies];
            for (size_t i = 0; i < kTable; ++i)
                table[i] += static_cast<float>(parts[k].amp *
                                               sin(parts[k].ratio * i / double(kTable) + offset));
        }
        // A guard entry equal to the first lets interpolation at j = kTable - 1 read j + 1.
        table[kTable] = table[0];
        std::vector<double> cycle(copies), increment(copies);
        for (size_t c = 0; c < copies; ++c) {
            cycle[c] = random.uniform(0, 0.999);
            increment[c] = f * (1 + shape.detune[c]) / kRate;
        }
        for (size_t i = 0; i < n; ++i) {
            const double t = i / kRate;
            double vib = 1;
            if (shape.vibratoDepth > 0) {
                // The vibrato depth ramps in linearly over 0.3 s, starting after vibratoDelay.
                // Because the table takes cycles, vibratoRate is in Hz. The frequency is
                // multiplied by 1 ± vibratoDepth.
                const double ramp = std::clamp((t - shape.vibratoDelay) / 0.3, 0.0, 1.0);
                vib += shape.vibratoDepth * ramp * sin(shape.vibratoRate * t);
            }
            double sum = 0;
            for (size_t c = 0; c < copies; ++c) {
                double& ph = cycle[c];
                // A single subtraction is enough to wrap the phase while the step stays below one
                // cycle per sample, which keeps the table index below kTable.
                ph += increment[c] * vib;
                if (ph >= 1) ph -= 1;
                const double x = ph * kTable;
                const auto j = static_cast<size_t>(x);
                sum += table[j] + (table[j + 1] - table[j]) * (x - static_cast<double>(j));
            }
            // Linear attack to full level over shape.attack seconds, multiplied by the quadratic
            // release that starts after hold.
            const double env = std::min(1.0, t / shape.attack) * release(t, hold, shape.release);
            out.addPanned(s0 + i, static_cast<float>(sum * env * gain), place);
        }
        return;
    }
    // This is the general path for decaying or inharmonic spectra. Each partial's level is
    // multiplied by its per-sample fall factor every frame.
    for (size_t i = 0; i < n; ++i) {
        const double t = i / kRate;
        double vib = 1;
        if (shape.vibratoDepth > 0) {
            const double ramp = std::clamp((t - shape.vibratoDelay) / 0.3, 0.0, 1.0);
            vib += shape.vibratoDepth * ramp * sin(shape.vibratoRate * t);
        }
        double sum = 0, loudest = 0;
        for (size_t k = 0; k < parts.size(); ++k) {
            double partial = 0;
            for (size_t c = 0; c < copies; ++c) {
                double& ph = phase[k * copies + c];
                ph += step[k * copies + c] * vib;
                if (ph >= 1) ph -= 1;
                partial += sin.wrapped(ph);
            }
            sum += partial * level[k];
            loudest = std::max(loudest, level[k]);
            level[k] *= fall[k];
        }
        const double env = std::min(1.0, t / shape.attack) * release(t, hold, shape.release);
        out.addPanned(s0 + i, static_cast<float>(sum * env * gain), place);
        // loudest is the largest partial level before this frame's decay. Once the attack is over
        // and every partial is below 2e-4, the rest would be inaudible, so rendering stops early.
        if (t > shape.attack && loudest < 2e-4) break;
    }
}

// A plucked string (Karplus-Strong with a fractional-delay allpass for tuning).
void plucked(AudioBuffer& out, double start, double hold, double f, double velocity, double pan,
             double loss, int smoothing, double maxSeconds, Random& random) {
    // Karplus-Strong: the loop delay is length samples, plus half a sample from the two-point
    // average, plus a fractional delay d from the allpass. Together these add up to the period.
    const double period = kRate / f;
    // Example: a period of 99.55 samples gives length 99 and d = 0.05. Because d < 0.1, this
    // becomes length 98 and d = 1.05. A period of 100.3 gives length 99 and d = 0.8.
    int length = static_cast<int>(std::floor(period - 0.5));
    double d = period - 0.5 - length;
    if (d < 0.1) {
        --length;
        d += 1;
    }
    // Very high notes leave fewer than two samples of delay. These render nothing.
    if (length < 2) return;
    const double c = (1 - d) / (1 + d);
    std::vector<double> line(static_cast<size_t>(length));
    for (auto& v : line) v = random.next();
    // Each smoothing pass low-passes the initial noise burst, which darkens the pluck. Removing
    // the mean afterwards keeps a DC offset out of the feedback loop.
    for (int pass = 0; pass < smoothing; ++pass)
        for (size_t i = 1; i < line.size(); ++i) line[i] = 0.5 * (line[i] + line[i - 1]);
    double mean = 0;
    for (double v : line) mean += v;
    mean /= static_cast<double>(line.size());
    for (auto& v : line) v -= mean;
    const double damp = 0.08;
    // The string sounds for hold plus an 80 ms damping release, capped at maxSeconds.
    const size_t n = frameAt(std::min(hold + damp, maxSeconds)), s0 = frameAt(start);
    size_t pos = 0;
    double last = 0, apIn = 0, apOut = 0;
    const auto place = AudioBuffer::pan(pan);
    for (size_t i = 0; i < n; ++i) {
        const double t = i / kRate;
        const double x = line[pos];
        const double avg = 0.5 * (x + last);
        last = x;
        // First-order allpass with coefficient c, supplying the fractional delay d.
        const double ap = c * avg + apIn - c * apOut;
        apIn = avg;
        apOut = ap;
        // The filtered sample goes back into the line scaled by loss, so every trip round the loop
        // loses energy. A loss closer to 1 sustains longer.
        line[pos] = ap * loss;
        pos = (pos + 1) % line.size();
        const double env = std::min(1.0, t / 0.002) * release(t, hold, damp);
        // The output taps the sample before filtering. The 2 ms attack avoids a click at the
        // onset.
        out.addPanned(s0 + i, static_cast<float>(x * env * velocity * 0.9), place);
    }
}

// The body is a sine at f, phase-modulated by itself with an index that decays from a
// velocity-dependent brightness. A quieter tine at 7f decays quickly. Notes are capped at 6 s.
void electricPiano(AudioBuffer& out, double start, double hold, double f, double velocity,
                   double pan) {
    const SineTable& sin = sine();
    const double rel = 0.25;
    const size_t n = frameAt(std::min(hold + rel, 6.0)), s0 = frameAt(start);
    double pc = 0, pt = 0;
    const auto place = AudioBuffer::pan(pan);
    // Higher notes fade faster. For example, at 800 Hz the level falls at 1.1 per second.
    const double fall = 0.6 + f / 1600;
    // Exponential decays as per-sample factors.
    double brightness = 0.25 + 1.8 * velocity, tineLevel = 0.12, level = 1;
    const double brightnessFall = std::exp(-3.5 / kRate), tineFall = std::exp(-22 / kRate),
                 levelFall = std::exp(-fall / kRate);
    for (size_t i = 0; i < n; ++i) {
        const double t = i / kRate;
        pc += f / kRate;
        if (pc >= 1) pc -= 1;
        pt += f * 7.0 / kRate;
        if (pt >= 1) pt -= 1;
        const double index = brightness + 0.15;
        // The sine table takes cycles, so the index, which is in radians, is divided by 2 pi. The
        // result is sin(2 pi pc + index * sin(2 pi pc)).
        const double body = sin(pc + index * sin.wrapped(pc) / kTwoPi);
        const double tine = tineLevel * sin.wrapped(pt);
        brightness *= brightnessFall;
        tineLevel *= tineFall;
        level *= levelFall;
        const double env = std::min(1.0, t / 0.002) * level * release(t, hold, rel);
        out.addPanned(s0 + i, static_cast<float>((body + tine) * env * velocity * 0.8), place);
        // Stops once the envelope is negligible, but not in the first 10 ms, when the attack is
        // still near zero.
        if (env < 1e-4 && t > 0.01) break;
    }
}

using Voice = void (*)(AudioBuffer&, double, double, double, double, double, Random&);

// Harmonic k has amplitude 1 / k^tilt and a decay that grows linearly with k. With oddOnly set,
// even harmonics are skipped. The loop stops at the first harmonic above 12 kHz.
std::vector<Partial> harmonics(double f, int count, double tilt, double decay, double decayGrowth,
                               bool oddOnly = false) {
    std::vector<Partial> parts;
    for (int k = 1; k <= count; ++k) {
        if (oddOnly && k % 2 == 0) continue;
        if (f * k > 12000) break;
        parts.push_back(
            {static_cast<double>(k), 1.0 / std::pow(k, tilt), decay * (1 + decayGrowth * (k - 1))});
    }
    return parts;
}

// Maps each instrument name to its voice function and a MIDI program number. The lambdas capture
// nothing, so they convert to plain function pointers. Because std::map iterates in key order,
// names are listed alphabetically. Several voices ignore the note's held time and pass a fixed
// hold, so they ring out whatever the note length.
const std::map<std::string, std::pair<Voice, int>>& instruments() {
    static const std::map<std::string, std::pair<Voice, int>> table = {
        {"piano",
         {[](AudioBuffer& o, double s, double h, double f, double v, double p, Random& r) {
              std::vector<Partial> parts;
              // Decay rates grow with pitch, so high piano notes die faster.
              const double base = 0.55 + f / 650;
              // Partial ratios are stretched by sqrt(1 + 0.0003 k^2), which is not an integer, so
              // the piano always takes the general path. With velocity below 1, the factor
              // v^(0.25(k-1)) makes soft notes duller.
              for (int k = 1; k <= 10; ++k)
                  parts.push_back(
                      {k * std::sqrt(1 + 0.0003 * k * k),
                       (k % 2 ? 1.0 : 0.75) / std::pow(k, 1.25) * std::pow(v, 0.25 * (k - 1)),
                       base * (1 + 0.4 * (k - 1))});
              Shape shape;
              shape.attack = 0.004;
              shape.release = 0.22;
              shape.gain = 0.55;
              additive(o, s, h, f, v, p, parts, shape, r);
          },
          0}},
        {"epiano",
         {[](AudioBuffer& o, double s, double h, double f, double v, double p, Random&) {
              electricPiano(o, s, h, f, v, p);
          },
          4}},
        {"musicbox",
         {[](AudioBuffer& o, double s, double, double f, double v, double p, Random& r) {
              const double d = 1.1 + f / 900;
              Shape shape;
              shape.attack = 0.002;
              shape.release = 0.5;
              shape.gain = 0.5;
              additive(o, s, 2.5, f, v, p,
                       {{1, 1, d}, {2, 0.28, d * 2.2}, {4.95, 0.12, d * 4}, {9.2, 0.05, d * 6}},
                       shape, r);
          },
          10}},
        {"glock",
         {[](AudioBuffer& o, double s, double, double f, double v, double p, Random& r) {
              const double d = 1.6 + f / 1500;
              Shape shape;
              shape.attack = 0.001;
              shape.release = 0.3;
              shape.gain = 0.45;
              additive(o, s, 1.8, f, v, p,
                       {{1, 1, d}, {2.76, 0.3, d * 3}, {5.4, 0.12, d * 5}, {8.93, 0.05, d * 7}},
                       shape, r);
          },
          9}},
        {"bell",
         {[](AudioBuffer& o, double s, double, double f, double v, double p, Random& r) {
              const double d = 0.35 + f / 1400;
              Shape shape;
              shape.attack = 0.002;
              shape.release = 0.8;
              shape.gain = 0.35;
              additive(o, s, 4, f, v, p,
                       {{0.5, 0.3, d},
                        {1, 1, d * 1.2},
                        {1.19, 0.4, d * 1.5},
                        {1.56, 0.25, d * 1.8},
                        {2.0, 0.35, d * 2.2},
                        {2.51, 0.2, d * 2.8},
                        {2.66, 0.15, d * 3.2},
                        {3.01, 0.1, d * 3.8}},
                       shape, r);
          },
          14}},
        {"coin",
         {[](AudioBuffer& o, double s, double, double f, double v, double p, Random& r) {
              Shape shape;
              shape.attack = 0.0005;
              shape.release = 0.2;
              shape.gain = 0.4;
              additive(o, s, 1.0, f, v, p,
                       {{1, 1, 7}, {2.76, 0.5, 10}, {5.4, 0.35, 14}, {8.93, 0.2, 20}}, shape, r);
          },
          11}},
        {"marimba",
         {[](AudioBuffer& o, double s, double, double f, double v, double p, Random& r) {
              const double d = 2.2 + f / 450;
              Shape shape;
              shape.attack = 0.002;
              shape.release = 0.2;
              shape.gain = 0.7;
              additive(o, s, 1.6, f, v, p, {{1, 1, d}, {3.93, 0.22, d * 5}, {9.9, 0.05, d * 10}},
                       shape, r);
          },
          12}},
        {"pad",
         {[](AudioBuffer& o, double s, double h, double f, double v, double p, Random& r) {
              std::vector<Partial> parts;
              // These partials have zero decay and integer ratios, so the pad uses the
              // single-cycle table. Its two detuned copies give the chorus.
              for (int k = 1; k <= 12 && f * k < 5000; ++k)
                  parts.push_back({double(k), 0.7 / k * std::exp(-k * f / 2200), 0});
              Shape shape;
              shape.attack = 0.45;
              shape.release = 1.0;
              shape.maxSeconds = 20;
              shape.vibratoRate = 4.5;
              shape.vibratoDepth = 0.002;
              shape.detune = {-0.004, 0.0045};
              shape.gain = 0.3;
              additive(o, s, h, f, v, p, parts, shape, r);
          },
          89}},
        {"strings",
         {[](AudioBuffer& o, double s, double h, double f, double v, double p, Random& r) {
              std::vector<Partial> parts;
              for (int k = 1; k <= 14 && f * k < 7000; ++k)
                  parts.push_back({double(k), 1.0 / k * std::exp(-k * f / 3500), 0});
              Shape shape;
              shape.attack = 0.16;
              shape.release = 0.5;
              shape.maxSeconds = 20;
              shape.vibratoRate = 5.5;
              shape.vibratoDepth = 0.004;
              shape.vibratoDelay = 0.2;
              shape.detune = {-0.003, 0.0032};
              shape.gain = 0.3;
              additive(o, s, h, f, v, p, parts, shape, r);
          },
          48}},
        {"flute",
         {[](AudioBuffer& o, double s, double h, double f, double v, double p, Random& r) {
              Shape shape;
              shape.attack = 0.07;
              shape.release = 0.14;
              shape.maxSeconds = 20;
              shape.vibratoRate = 5;
              shape.vibratoDepth = 0.006;
              shape.vibratoDelay = 0.2;
              shape.gain = 0.6;
              additive(o, s, h, f, v, p, {{1, 1, 0}, {2, 0.22, 0}, {3, 0.07, 0}, {4, 0.03, 0}},
                       shape, r);
          },
          73}},
        {"bass",
         {[](AudioBuffer& o, double s, double h, double f, double v, double p, Random& r) {
              Shape shape;
              shape.attack = 0.006;
              shape.release = 0.1;
              shape.gain = 0.9;
              additive(o, s, h, f, v, p,
                       {{1, 1, 1.0}, {2, 0.35, 2.2}, {3, 0.12, 3.5}, {4, 0.05, 5}}, shape, r);
          },
          32}},
        {"organ",
         {[](AudioBuffer& o, double s, double h, double f, double v, double p, Random& r) {
              Shape shape;
              shape.attack = 0.015;
              shape.release = 0.08;
              shape.maxSeconds = 20;
              shape.vibratoRate = 6;
              shape.vibratoDepth = 0.002;
              shape.gain = 0.3;
              additive(
                  o, s, h, f, v, p,
                  {{1, 1, 0}, {2, 0.55, 0}, {3, 0.3, 0}, {4, 0.22, 0}, {6, 0.1, 0}, {8, 0.08, 0}},
                  shape, r);
          },
          16}},
        {"chip",
         {[](AudioBuffer& o, double s, double h, double f, double v, double p, Random& r) {
              Shape shape;
              shape.attack = 0.003;
              shape.release = 0.05;
              shape.gain = 0.3;
              additive(o, s, h, f, v, p, harmonics(f, 15, 1.0, 0.6, 0, true), shape, r);
          },
          80}},
        {"brass",
         {[](AudioBuffer& o, double s, double h, double f, double v, double p, Random& r) {
              std::vector<Partial> parts;
              for (int k = 1; k <= 12 && f * k < 7000; ++k)
                  parts.push_back({double(k), std::exp(-0.18 * k) * 1.2 / k, 0.3});
              Shape shape;
              shape.attack = 0.04;
              shape.release = 0.14;
              shape.vibratoRate = 5.5;
              shape.vibratoDepth = 0.004;
              shape.vibratoDelay = 0.25;
              shape.gain = 0.5;
              additive(o, s, h, f, v, p, parts, shape, r);
          },
          61}},
        {"guitar",
         {[](AudioBuffer& o, double s, double h, double f, double v, double p, Random& r) {
              // Guitar notes hold at least 0.2 s. The harp instead always holds 3 s and uses more
              // smoothing and less loss.
              plucked(o, s, std::max(h, 0.2), f, v, p, 0.996, 1, 4, r);
          },
          24}},
        {"harp",
         {[](AudioBuffer& o, double s, double, double f, double v, double p, Random& r) {
              plucked(o, s, 3.0, f, v, p, 0.998, 3, 4, r);
          },
          46}},
    };
    return table;
}

// One-pole low-pass filter.
class LowPass {
public:
    // The coefficient is recomputed only when the cutoff changes. The initial cutoff_ of -1 forces
    // a computation on the first call.
    double process(double x, double cutoff) {
        if (cutoff != cutoff_) {
            cutoff_ = cutoff;
            // a = 1 - exp(-2 pi fc / rate), with fc capped at 20 kHz. Each step moves the output a
            // fraction a of the way towards the input.
            a_ = 1 - std::exp(-kTwoPi * std::min(cutoff, 20000.0) / kRate);
        }
        y_ += a_ * (x - y_);
        return y_;
    }

private:
    double y_ = 0, a_ = 0, cutoff_ = -1;
};

// Constant-peak band-pass (RBJ biquad).
class BandPass {
public:
    // The b1 coefficient of this form is zero, so it is not stored. All coefficients are divided
    // by a0.
    BandPass(double f0, double q) {
        const double w = kTwoPi * f0 / kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        b0_ = alpha / a0;
        b2_ = -alpha / a0;
        a1_ = -2 * std::cos(w) / a0;
        a2_ = (1 - alpha) / a0;
    }
    double process(double x) {
        const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double b0_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A polynomial correction that softens a waveform's jump at the phase wrap. t is the phase in
// cycles and dt the phase step per sample. It is nonzero only within one step of the wrap.
double polyBlep(double t, double dt) {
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

}  // namespace

namespace synth {

// Equal temperament with note 69 at 440 Hz. For example, note 81 gives 880 Hz and note 60 about
// 261.63 Hz.
double frequency(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

bool isInstrument(const std::string& name) {
    return instruments().count(name) > 0;
}

std::string instrumentNames() {
    std::string names;
    // Joins the names with ", " in map order.
    for (const auto& [name, voice] : instruments()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

int midiProgram(const std::string& instrument) {
    auto found = instruments().find(instrument);
    if (found == instruments().end()) throw RecipeError("unknown instrument '" + instrument + "'");
    return found->second.second;
}

void note(AudioBuffer& out, const std::string& instrument, double start, double seconds, double f,
          double velocity, double pan, uint32_t seed) {
    auto found = instruments().find(instrument);
    if (found == instruments().end())
        throw RecipeError("unknown instrument '" + instrument + "' (known: " + instrumentNames() +
                          ")");
    // Each note gets its own generator seeded from seed, so its phases and noise depend only on
    // that seed.
    Random random(seed);
    found->second.first(out, start, seconds, f, velocity, pan, random);
}

// Renders one percussion hit chosen by key, scaled by velocity and panned. The filters, phase and
// generator are shared by the sound built in the chosen case.
void drum(AudioBuffer& out, int key, double start, double velocity, double pan, uint32_t seed) {
    Random random(seed);
    const SineTable& sin = sine();
    const size_t s0 = frameAt(start);
    const auto place = AudioBuffer::pan(pan);
    // Calls sample with the time in seconds for every frame of a fixed duration, and mixes the
    // result in at the start frame.
    auto render = [&](double seconds, auto&& sample) {
        const size_t n = frameAt(seconds);
        for (size_t i = 0; i < n; ++i)
            out.addPanned(s0 + i, static_cast<float>(sample(i / kRate) * velocity), place);
    };
    // exp(-rate * t), advanced one sample per call.
    struct Fall {
        // The per-sample factor is exp(-rate / kRate), so after one second level has fallen to
        // exp(-rate).
        explicit Fall(double rate) : factor(std::exp(-rate / kRate)) {}
        double operator()() {
            const double v = level;
            level *= factor;
            return v;
        }
        double level = 1, factor;
    };
    LowPass lp, lp2;
    double phase = 0;
    switch (key) {
        case 36: {  // kick
            Fall sweep(28), body(8), click(300);
            render(0.45, [&](double) {
                // The pitch sweeps from 158 Hz down towards 48 Hz as sweep decays.
                phase += (48 + 110 * sweep()) / kRate;
                return sin(phase) * body() * 0.95 + random.next() * click() * 0.2;
            });
            break;
        }
        case 38: {  // snare
            Fall rattle(16), body(22);
            render(0.3, [&](double) {
                phase += 185 / kRate;
                const double n = random.next();
                // Subtracting the low-passed noise leaves only its content above roughly 1200 Hz.
                const double bright = n - lp.process(n, 1200);
                return bright * rattle() * 0.6 + sin(phase) * body() * 0.45;
            });
            break;
        }
        case 42:  // closed hat
        case 46:  // open hat
        case 49:  // crash
        {
            // Key 42 rings with rate 55 for 0.12 s, 46 with rate 9 for 0.6 s, and 49 with rate 3
            // for 2 s.
            Fall ring(key == 42 ? 55 : (key == 46 ? 9 : 3));
            render(key == 42 ? 0.12 : (key == 46 ? 0.6 : 2.0), [&](double) {
                const double n = random.next();
                return (n - lp.process(n, 7000)) * ring() * 0.45;
            });
            break;
        }
        case 39: {  // clap
            Fall tail(14);
            render(0.35, [&](double t) {
                const double n = random.next();
                const double band = lp2.process(n - lp.process(n, 900), 2500);
                // tail() is not advanced during the first 22 ms, so its decay starts from 1 at
                // that point. Two 8 ms bursts, at 0 and 11 ms, add 0.8 each to the envelope.
                double env = t < 0.022 ? 1.0 : tail();
                for (double burst : {0.0, 0.011})
                    env += (t >= burst && t < burst + 0.008) ? 0.8 : 0;
                return band * env * 1.2;
            });
            break;
        }
        case 45: {  // tom
            Fall sweep(12), body(7);
            render(0.5, [&](double) {
                // The pitch slides from 155 Hz down towards 95 Hz.
                phase += (95 + 60 * sweep()) / kRate;
                return sin(phase) * body() * 0.8;
            });
            break;
        }
        case 70: {  // shaker
            Fall tail(35);
            render(0.12, [&](double t) {
                const double n = random.next();
                // A 15 ms linear attack is multiplied by a fast exponential decay.
                return (n - lp.process(n, 5000)) * std::min(1.0, t / 0.015) * tail() * 0.5;
            });
            break;
        }
        default:
            throw RecipeError("unknown drum key " + std::to_string(key));
    }
}

// Rejects an unknown wave name before rendering. Naive saw and square edges are smoothed with
// polyBlep.
void tone(AudioBuffer& out, const ToneParams& p) {
    static const char* waves[] = {"sine", "triangle", "square", "saw"};
    if (std::find(std::begin(waves), std::end(waves), p.wave) == std::end(waves))
        throw RecipeError("unknown wave '" + p.wave + "' (sine, triangle, square, saw)");
    const SineTable& sin = sine();
    const size_t n = frameAt(p.seconds), s0 = frameAt(p.start);
    const auto place = AudioBuffer::pan(p.pan);
    double phase = 0, decay = 1;
    const double decayFactor = std::exp(-p.decay / kRate);
    for (size_t i = 0; i < n; ++i) {
        const double t = i / kRate, x = t / p.seconds;
        // With to set, the frequency glides exponentially over the whole duration. For example,
        // going from 200 to 800 Hz gives 200 * 4^0.5 = 400 Hz at the halfway point.
        double f = p.to > 0 ? p.frequency * std::pow(p.to / p.frequency, x) : p.frequency;
        if (p.vibratoDepth > 0) f *= 1 + p.vibratoDepth * sin(p.vibratoRate * t);
        const double dt = f / kRate;
        phase += dt;
        phase -= std::floor(phase);
        double v;
        if (p.wave == "sine") {
            v = sin(phase);
        } else if (p.wave == "triangle") {
            v = 4 * std::abs(phase - 0.5) - 1;
        } else if (p.wave == "saw") {
            v = 2 * phase - 1 - polyBlep(phase, dt);
        } else {
            // The square has two jumps, at phase 0 and at phase 0.5. Shifting the phase by half a
            // cycle lets the second polyBlep correct the falling edge.
            v = (phase < 0.5 ? 1 : -1) + polyBlep(phase, dt) -
                polyBlep(std::fmod(phase + 0.5, 1.0), dt);
        }
        // The attack is at least 0.1 ms. The release starts p.release seconds before the end, so
        // the sound reaches zero exactly at p.seconds.
        double env = std::min(1.0, t / std::max(p.attack, 1e-4)) *
                     release(t, p.seconds - p.release, p.release);
        env *= decay;
        decay *= decayFactor;
        // Tremolo lowers the gain by between 0 and tremoloDepth, at tremoloRate Hz.
        if (p.tremoloDepth > 0) env *= 1 - p.tremoloDepth * (0.5 + 0.5 * sin(p.tremoloRate * t));
        out.addPanned(s0 + i, static_cast<float>(v * env * p.volume), place);
    }
}

void noise(AudioBuffer& out, const NoiseParams& p) {
    const SineTable& sin = sine();
    Random random(p.seed);
    LowPass lp, lp2, hp;
    const size_t n = frameAt(p.seconds), s0 = frameAt(p.start);
    const auto place = AudioBuffer::pan(p.pan);
    double cutoff = p.lowpass, decay = 1;
    const double decayFactor = std::exp(-p.decay / kRate);
    for (size_t i = 0; i < n; ++i) {
        const double t = i / kRate, x = t / p.seconds;
        // A sweeping cutoff is updated every 32 samples; the filters recompute only then.
        if (i % 32 == 0)
            cutoff = p.lowpassTo > 0 ? p.lowpass * std::pow(p.lowpassTo / p.lowpass, x) : p.lowpass;
        // Two one-pole low-passes at the same cutoff give a steeper slope than one.
        double v = lp2.process(lp.process(random.next(), cutoff), cutoff);
        // Subtracting a low-passed copy turns it into a high-pass at p.highpass.
        if (p.highpass > 0) v -= hp.process(v, p.highpass);
        double env = std::min(1.0, t / std::max(p.attack, 1e-4)) *
                     release(t, p.seconds - p.release, p.release);
        env *= decay;
        decay *= decayFactor;
        if (p.tremoloDepth > 0) env *= 1 - p.tremoloDepth * (0.5 + 0.5 * sin(p.tremoloRate * t));
        out.addPanned(s0 + i, static_cast<float>(v * env * p.volume * 2.5), place);
    }
}

// Each voice chatters in syllables until the duration ends. A syllable picks a vowel, glides its
// pitch between two random values and shapes a harmonic source with two band-pass formants.
// Syllable and gap lengths scale with 1 / rate. Everything is drawn from one generator seeded by
// p.seed.
void babble(AudioBuffer& out, const BabbleParams& p) {
    static const double vowels[][2] = {{800, 1200}, {500, 1900}, {320, 2300},
                                       {520, 900},  {360, 800},  {650, 1700}};
    Random random(p.seed);
    const SineTable& sin = sine();
    for (int voice = 0; voice < p.voices; ++voice) {
        // Each voice gets its own base pitch, a pan offset and a start delay of up to 0.3 s.
        const double base = p.pitch * random.uniform(0.75, 1.35);
        const auto place = AudioBuffer::pan(p.pan + random.uniform(-0.6, 0.6));
        double t = p.start + random.uniform(0, 0.3);
        while (t < p.start + p.seconds) {
            const double syllable = random.uniform(0.5, 1.3) / p.rate;
            const double gap = random.uniform(0.1, 0.7) / p.rate;
            // Truncating a value in [0, 5.999) picks one of the six formant pairs.
            const auto& vowel = vowels[static_cast<size_t>(random.uniform(0, 5.999))];
            BandPass f1(vowel[0], 5), f2(vowel[1], 8);
            const double p0 = base * random.uniform(0.85, 1.2), p1 = p0 * random.uniform(0.85, 1.2);
            const size_t n = frameAt(syllable), s0 = frameAt(t);
            double phase = 0;
            const double loud = random.uniform(0.6, 1.0);
            for (size_t i = 0; i < n; ++i) {
                const double x = static_cast<double>(i) / static_cast<double>(n);
                const double f = p0 + (p1 - p0) * x;
                phase += f / kRate;
                double src = 0;
                // A sawtooth-like source: harmonics weighted 1/k, at most 14 of them and all below
                // 4 kHz.
                for (int k = 1; k <= 14 && f * k < 4000; ++k) src += sin(phase * k) / k;
                const double v = f1.process(src) + 0.6 * f2.process(src);
                // A sine-shaped envelope, flattened by the 0.7 power, rises and falls over each
                // syllable so it starts and ends at zero.
                const double env = std::pow(std::sin(std::numbers::pi * x), 0.7);
                out.addPanned(s0 + i, static_cast<float>(v * env * loud * p.volume), place);
            }
            t += syllable + gap;
        }
    }
}

// Each channel runs eight parallel damped comb filters followed by four allpasses in series. The
// right channel's delays are 23 samples longer than the left's, which decorrelates the two sides.
// A wet of zero or less leaves the buffer untouched.
void reverb(AudioBuffer& out, double wet, double room) {
    if (wet <= 0) return;
    struct Comb {
        std::vector<float> buffer;
        size_t i = 0;
        float store = 0;
        // store is a one-pole low-pass of the delayed signal. Feeding it back makes high
        // frequencies decay faster than low ones.
        float process(float x, float feedback, float damp) {
            const float y = buffer[i];
            store = y * (1 - damp) + store * damp;
            buffer[i] = x + store * feedback;
            if (++i == buffer.size()) i = 0;
            return y;
        }
    };
    struct Allpass {
        std::vector<float> buffer;
        size_t i = 0;
        // Allpass with a fixed feedback of 0.5, returning the delayed value minus the input.
        float process(float x) {
            const float b = buffer[i];
            buffer[i] = x + b * 0.5f;
            if (++i == buffer.size()) i = 0;
            return b - x;
        }
    };
    const int combSizes[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    const int allSizes[] = {556, 441, 341, 225};
    std::vector<Comb> combs[2];
    std::vector<Allpass> alls[2];
    for (int ch = 0; ch < 2; ++ch) {
        for (int s : combSizes)
            combs[ch].push_back({std::vector<float>(static_cast<size_t>(s + 23 * ch)), 0, 0});
        for (int s : allSizes)
            alls[ch].push_back({std::vector<float>(static_cast<size_t>(s + 23 * ch)), 0});
    }
    // Feedback runs from 0.7 to 0.98 as room goes from 0 to 1, which lengthens the decay.
    const float feedback = static_cast<float>(0.7 + 0.28 * std::clamp(room, 0.0, 1.0));
    const float damp = 0.2f;
    const size_t tail = frameAt(1.5 + 2.5 * room);
    const size_t n = out.frames() + tail;
    // Writing zero at frame n - 1 extends the buffer so the loop can index every frame of the
    // tail. The growth rule may make the buffer longer than n. Those extra frames stay silent.
    out.add(n - 1, 0, 0);
    const float wetGain = static_cast<float>(wet * 3.0), dry = static_cast<float>(1.0 - wet * 0.5);
    for (size_t i = 0; i < n; ++i) {
        // The reverb is fed a scaled mono sum of the dry signal, read before this frame is
        // overwritten.
        const float in = (out.left[i] + out.right[i]) * 0.015f;
        float outs[2] = {0, 0};
        for (int ch = 0; ch < 2; ++ch) {
            for (auto& c : combs[ch]) outs[ch] += c.process(in, feedback, damp);
            for (auto& a : alls[ch]) outs[ch] = a.process(outs[ch]);
        }
        out.left[i] = out.left[i] * dry + outs[0] * wetGain;
        out.right[i] = out.right[i] * dry + outs[1] * wetGain;
    }
}

// Throws if every sample is zero. Otherwise it trims the trailing near-silence, applies a fade-out
// and scales the whole sound so that the loudest sample measured before trimming becomes peak.
void finish(AudioBuffer& out, double peak, double fadeOut, double minSeconds) {
    float loudest = 0;
    size_t lastLoud = 0;
    for (size_t i = 0; i < out.frames(); ++i) {
        const float v = std::max(std::abs(out.left[i]), std::abs(out.right[i]));
        loudest = std::max(loudest, v);
    }
    if (loudest <= 0) throw RecipeError("the sound is silent");
    // lastLoud is the last frame louder than 2e-4 of the peak.
    for (size_t i = 0; i < out.frames(); ++i)
        if (std::max(std::abs(out.left[i]), std::abs(out.right[i])) > loudest * 2e-4f) lastLoud = i;
    // Keeps 20 ms past that frame and at least minSeconds. The buffer is never lengthened, so
    // minSeconds cannot add frames.
    size_t keep = std::max(lastLoud + frameAt(0.02), frameAt(minSeconds));
    keep = std::min(keep, out.frames());
    out.left.resize(keep);
    out.right.resize(keep);
    // The fade lasts at least 10 ms and never more than the kept length.
    const size_t fade = std::min(keep, frameAt(std::max(fadeOut, 0.01)));
    for (size_t i = 0; i < fade; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(fade);
        // Raised cosine counted back from the end: the final frame gets 0, and the gain rises
        // towards 1 at the start of the fade.
        const float g = static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * x));
        out.left[keep - 1 - i] *= g;
        out.right[keep - 1 - i] *= g;
    }
    // Example: a loudest sample of 0.5 and a peak of 0.9 give a gain of 1.8.
    const float gain = static_cast<float>(peak / loudest);
    for (size_t i = 0; i < keep; ++i) {
        out.left[i] *= gain;
        out.right[i] *= gain;
    }
}

}  // namespace synth
