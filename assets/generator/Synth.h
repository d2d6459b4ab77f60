#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A growing stereo sample buffer at 44.1 kHz.
class AudioBuffer {
public:
    static constexpr int kRate = 44100;

    // Adds a stereo sample at a frame, growing the buffer as needed.
    void add(size_t frame, float left, float right);

    // Left and right gains of a place between -1 (left) and 1 (right).
    struct Pan {
        float left, right;
    };
    static Pan pan(double place);

    // Adds a mono sample at a place given by pan().
    void addPanned(size_t frame, float value, Pan pan) {
        add(frame, value * pan.left, value * pan.right);
    }

    size_t frames() const { return left.size(); }

    std::vector<float> left;
    std::vector<float> right;
};

// Parameters of a plain oscillator layer of a sound effect.
struct ToneParams {
    double start = 0, seconds = 0.2;
    double frequency = 440, to = 0;  // to: end frequency of an exponential sweep (0: none)
    std::string wave = "sine";       // sine, triangle, square, saw
    double volume = 0.5, attack = 0.005, release = 0.05, decay = 0;
    double vibratoRate = 0, vibratoDepth = 0;  // depth as a fraction of the frequency
    double tremoloRate = 0, tremoloDepth = 0;
    double pan = 0;
};

// Parameters of a filtered noise layer.
struct NoiseParams {
    double start = 0, seconds = 0.2;
    double volume = 0.5, attack = 0.005, release = 0.05, decay = 0;
    double lowpass = 18000, lowpassTo = 0, highpass = 0;
    double tremoloRate = 0, tremoloDepth = 0;
    double pan = 0;
    uint32_t seed = 1;
};

// Parameters of voice-like chatter (syllables through vowel formants).
struct BabbleParams {
    double start = 0, seconds = 1;
    double volume = 0.4, pitch = 220, rate = 6;
    int voices = 3;
    double pan = 0;
    uint32_t seed = 1;
};

// The game's small synthesiser: instruments for music, drums and effect layers.
namespace synth {

// True for the instrument names note() knows.
bool isInstrument(const std::string& name);

// Names of all instruments, for messages.
std::string instrumentNames();

// General MIDI program of an instrument, for the .mid files.
int midiProgram(const std::string& instrument);

// Plays one note of an instrument; seconds is the held length before release.
void note(AudioBuffer& out, const std::string& instrument, double start, double seconds,
          double frequency, double velocity, double pan, uint32_t seed);

// Plays one drum hit given its General MIDI percussion key.
void drum(AudioBuffer& out, int key, double start, double velocity, double pan, uint32_t seed);

// Effect layers.
void tone(AudioBuffer& out, const ToneParams& p);
void noise(AudioBuffer& out, const NoiseParams& p);
void babble(AudioBuffer& out, const BabbleParams& p);

// A small hall reverb mixed in with the given wet level (0..1).
void reverb(AudioBuffer& out, double wet, double room);

// Trims the silent tail, fades the end, normalises to the peak level (0..1).
void finish(AudioBuffer& out, double peak, double fadeOut, double minSeconds);

// Frequency of a MIDI note number.
double frequency(int midiNote);

}  // namespace synth
