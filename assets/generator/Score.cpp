/*
 * Turns the recipe's text notations for melodies, chord accompaniment and drum patterns into lists
 * of ScoreNote, timed in beats from zero. Each parser walks its tokens while keeping a running
 * beat. Each list ends with a silent marker whose beat is the end of the sequence, so length()
 * also counts trailing rests. Note names go through pitch(), which maps a letter, accidentals and
 * an octave to a MIDI number. chords() expands each symbol into pitches and then lays them out in
 * one of ten styles; malformed input raises a RecipeError.
 */
#include "Score.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

#include "TomlRead.h"

using tomlread::RecipeError;

namespace {

// Splits on whitespace and drops standalone bar lines; a '|' glued to a note stays part of that
// token.
std::vector<std::string> tokens(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string t;
    while (in >> t)
        if (t != "|") out.push_back(t);
    return out;
}

// Accepts a decimal or a fraction: '1/3' gives 0.333… and '1.5' gives 1.5. Conversion failures
// from std::stod become a RecipeError.
double parseBeats(const std::string& text) {
    try {
        const auto slash = text.find('/');
        if (slash != std::string::npos) {
            const double a = std::stod(text.substr(0, slash)),
                         b = std::stod(text.substr(slash + 1));
            if (b == 0) throw RecipeError("zero in a fraction");
            return a / b;
        }
        return std::stod(text);
    } catch (const std::logic_error&) {
        throw RecipeError("bad length '" + text + "'");
    }
}

// Semitone of a natural note above C; -1 for any other character, lowercase letters included.
int pitchClass(char letter) {
    switch (letter) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return -1;
    }
}

// The end marker of a sequence: a silent note that only carries the length.
constexpr int kRest = -1;

}  // namespace

namespace score {

// Reads a letter, any run of '#' (up) and 'b' (down), then an integer octave: 'C#5' gives
// 12*(5+1)+1 = 73 and 'Bb3' gives 12*4+10 = 58. Text after the octave is an error, and results
// outside 12..120 are rejected.
int pitch(const std::string& name) {
    if (name.empty() || pitchClass(name[0]) < 0) throw RecipeError("bad note '" + name + "'");
    int p = pitchClass(name[0]);
    size_t i = 1;
    for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i) p += name[i] == '#' ? 1 : -1;
    if (i >= name.size()) throw RecipeError("note '" + name + "' needs an octave");
    int octave = 0;
    try {
        size_t used = 0;
        octave = std::stoi(name.substr(i), &used);
        if (i + used != name.size()) throw RecipeError("bad note '" + name + "'");
    } catch (const std::logic_error&) {
        throw RecipeError("bad note '" + name + "'");
    }
    const int midi = 12 * (octave + 1) + p;
    if (midi < 12 || midi > 120) throw RecipeError("note out of range '" + name + "'");
    return midi;
}

std::vector<ScoreNote> notes(const std::string& text, double defaultBeats) {
    std::vector<ScoreNote> out;
    double beat = 0, beats = defaultBeats;
    for (std::string t : tokens(text)) {
        double velocity = 0.8;
        // Strips trailing accent marks. Each mark sets the velocity, so the leftmost mark of the
        // run wins: 'D5!?' ends at 1.0. Marks must follow the length, as in 'D5:2!'.
        while (!t.empty() && (t.back() == '!' || t.back() == '?')) {
            velocity = t.back() == '!' ? 1.0 : 0.55;
            t.pop_back();
        }
        // A length after ':' stays in force for the following notes until another one is given.
        const auto colon = t.find(':');
        if (colon != std::string::npos) {
            beats = parseBeats(t.substr(colon + 1));
            t = t.substr(0, colon);
        }
        if (beats <= 0) throw RecipeError("a note needs a positive length");
        // 'r' only advances the beat; 'C5+E5' puts both pitches at the same beat with the same
        // length.
        if (t != "r") {
            std::istringstream parts(t);
            std::string one;
            while (std::getline(parts, one, '+'))
                out.push_back({beat, beats, pitch(one), velocity});
        }
        beat += beats;
    }
    // End marker: for 'C5:1 r:2' the note C5 sits at beat 0 and the marker at beat 3, so the
    // sequence lasts 3 beats.
    out.push_back({beat, 0, kRest, 0});
    return out;
}

std::vector<ScoreNote> chords(const std::string& text, const std::string& style, int octave,
                              double step) {
    // Semitone offsets above the root for each quality suffix; the empty suffix is a major triad.
    // Every quality has at least three tones, which alberti and broken index directly.
    static const std::map<std::string, std::vector<int>> qualities = {
        {"", {0, 4, 7}},          {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},  {"m7", {0, 3, 7, 10}},    {"sus4", {0, 5, 7}},
        {"sus2", {0, 2, 7}},      {"dim", {0, 3, 6}},       {"aug", {0, 4, 8}},
        {"6", {0, 4, 7, 9}},      {"m6", {0, 3, 7, 9}},     {"add9", {0, 4, 7, 14}},
        {"9", {0, 4, 7, 10, 14}}, {"madd9", {0, 3, 7, 14}}, {"7sus4", {0, 5, 7, 10}},
    };
    static const std::vector<std::string> styles = {"block", "arp",   "up",   "alberti", "broken",
                                                    "waltz", "strum", "bass", "bass2",   "bass8"};
    if (std::find(styles.begin(), styles.end(), style) == styles.end())
        throw RecipeError("unknown chord style '" + style + "'");
    if (step <= 0) throw RecipeError("chord step must be positive");

    std::vector<ScoreNote> out;
    // Chord length starts at 4 beats and, like note lengths, stays in force until the next ':'.
    double beat = 0, beats = 4;
    for (std::string t : tokens(text)) {
        const auto colon = t.find(':');
        if (colon != std::string::npos) {
            beats = parseBeats(t.substr(colon + 1));
            t = t.substr(0, colon);
        }
        if (beats <= 0) throw RecipeError("a chord needs a positive length");
        if (t == "r") {
            beat += beats;
            continue;
        }
        if (t.empty() || pitchClass(t[0]) < 0) throw RecipeError("bad chord '" + t + "'");
        int root = pitchClass(t[0]);
        size_t i = 1;
        // Only one accidental is read on the root; the rest of the token, up to an optional '/',
        // is the quality.
        if (i < t.size() && (t[i] == '#' || t[i] == 'b')) root += t[i++] == '#' ? 1 : -1;
        std::string quality = t.substr(i);
        int bass = root;
        if (const auto slash = quality.find('/'); slash != std::string::npos) {
            const std::string b = quality.substr(slash + 1);
            quality = quality.substr(0, slash);
            if (b.empty() || pitchClass(b[0]) < 0)
                throw RecipeError("bad bass note in '" + t + "'");
            bass = pitchClass(b[0]);
            if (b.size() > 1) bass += b[1] == '#' ? 1 : (b[1] == 'b' ? -1 : 0);
        }
        auto q = qualities.find(quality);
        if (q == qualities.end()) throw RecipeError("unknown chord quality in '" + t + "'");
        // Pitch classes are wrapped into 0..11, so 'Cb' becomes 11. For 'Am' at octave 4: base 69,
        // tones 69 72 76, bass 57. For 'F/A' the tones start at 65 and the bass is 57.
        const int base = 12 * (octave + 1) + ((root % 12) + 12) % 12;
        std::vector<int> tones;
        for (int interval : q->second) tones.push_back(base + interval);
        const int low = 12 * octave + ((bass % 12) + 12) % 12;  // an octave under the chord
        const int fifth = low + 7;

        // Keeps every generated note inside the current chord: a note starting at or after the
        // chord's end is dropped, and a longer one is cut at that end. The 1e-9 tolerance absorbs
        // rounding from repeated step additions.
        auto add = [&](double at, double len, int p, double v) {
            if (at < beat + beats - 1e-9)
                out.push_back({at, std::min(len, beat + beats - at), p, v});
        };
        if (style == "block") {
            for (int p : tones) add(beat, beats, p, 0.6);
        } else if (style == "bass") {
            add(beat, beats, low, 0.8);
        } else if (style == "bass2") {
            add(beat, beats / 2, low, 0.8);
            add(beat + beats / 2, beats / 2, fifth, 0.7);
        } else if (style == "bass8") {
            for (double b = beat; b < beat + beats - 1e-9; b += step)
                add(b, step, low, b == beat ? 0.85 : 0.65);
        } else if (style == "strum") {
            for (double b = beat; b < beat + beats - 1e-9; b += step) {
                double offset = 0;
                for (int p : tones) {
                    add(b + offset, step - offset, p, b == beat ? 0.7 : 0.55);
                    offset += 0.03;
                }
                add(b + offset, step - offset, tones[0] + 12, 0.5);
            }
        } else if (style == "waltz") {
            for (double b = beat; b < beat + beats - 1e-9; b += 3 * step) {
                add(b, step, low, 0.75);
                for (int k = 1; k <= 2; ++k)
                    for (size_t n = 1; n < tones.size(); ++n)
                        add(b + k * step, step, tones[n], 0.5);
            }
        } else {
            std::vector<int> order;
            std::vector<int> up = tones;
            up.push_back(tones[0] + 12);
            if (style == "arp") {
                order = up;
                // Rises through the tones plus the upper octave, then falls back without repeating
                // either end. A triad gives tones 0, 1, 2, octave, 2, 1. The unsigned loop stops
                // after n reaches 1.
                for (size_t n = up.size() - 2; n >= 1; --n) order.push_back(up[n]);
            } else if (style == "up") {
                order = up;
            } else if (style == "alberti") {
                order = {tones[0], tones[2], tones[1], tones[2]};
            } else {  // broken
                order = {tones[0], tones[1], tones[2], tones[1]};
            }
            size_t k = 0;
            // Each note lasts 1.6 steps so neighbours overlap, but add() still cuts them at the
            // chord's end. k keeps counting so the pattern cycles.
            for (double b = beat; b < beat + beats - 1e-9; b += step, ++k)
                add(b, step * 1.6, order[k % order.size()], k == 0 ? 0.7 : 0.55);
        }
        beat += beats;
    }
    out.push_back({beat, 0, kRest, 0});
    return out;
}

// Each character other than a space or '|' is one step, and '.' and '-' are silent steps. A letter
// and its capital map to the same key, the capital at velocity 1.0 instead of 0.7. With step 0.25,
// 'k.H.' gives a kick at 0, an accented hat at 0.5 and the marker at 1.0.
std::vector<ScoreNote> drums(const std::string& pattern, double step) {
    static const std::map<char, int> keys = {{'k', 36}, {'s', 38}, {'h', 42}, {'o', 46},
                                             {'c', 39}, {'t', 45}, {'x', 49}, {'m', 70}};
    std::vector<ScoreNote> out;
    double beat = 0;
    for (char ch : pattern) {
        if (ch == ' ' || ch == '|') continue;
        if (ch != '.' && ch != '-') {
            auto k = keys.find(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
            if (k == keys.end()) throw RecipeError(std::string("unknown drum '") + ch + "'");
            out.push_back(
                {beat, step, k->second, std::isupper(static_cast<unsigned char>(ch)) ? 1.0 : 0.7});
        }
        beat += step;
    }
    out.push_back({beat, 0, kRest, 0});
    return out;
}

// End of the latest note, which for a parsed sequence is its end marker; 0 for an empty list.
double length(const std::vector<ScoreNote>& notes) {
    double end = 0;
    for (const auto& n : notes) end = std::max(end, n.beat + n.beats);
    return end;
}

}  // namespace score
