#pragma once

#include <string>
#include <vector>

// One note of a score, in beats.
struct ScoreNote {
    double beat = 0;        // start
    double beats = 1;       // length
    int pitch = 60;         // MIDI note number (drums: General MIDI percussion key)
    double velocity = 0.8;  // 0..1
};

// The little text notations the recipe uses for music.
//
// Notes: "E5:1 G5:0.5 A5 | C6+E6:2 r:1 D5!" — pitch with octave, optional
// ":beats" (sticky; fractions like 1/3 allowed), "+" joins a chord, "r" rests,
// "!" accents and "?" softens a note, "|" is only for the eye.
//
// Chords: "C:4 Am:4 F/A:2 G7:2" — expanded by a style into accompaniment:
// block, arp, up, alberti, broken, waltz, strum, bass, bass2, bass8.
//
// Drums: "k.h.s.h." — one character per step: k kick, s snare, h hat, o open hat,
// c clap, t tom, x crash, m shaker, "." rest; capitals accent.
namespace score {

// Parses a note line; throws RecipeError.
std::vector<ScoreNote> notes(const std::string& text, double defaultBeats = 1.0);

// Expands a chord line in a style around an octave; step is the pattern's note length.
std::vector<ScoreNote> chords(const std::string& text, const std::string& style, int octave,
                              double step);

// Parses a drum pattern with the given step length in beats.
std::vector<ScoreNote> drums(const std::string& pattern, double step);

// Length in beats of a parsed sequence (end of its last note or rest).
double length(const std::vector<ScoreNote>& notes);

// MIDI number of a note name like "C#5"; throws RecipeError.
int pitch(const std::string& name);

}  // namespace score
