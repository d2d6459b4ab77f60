#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Score.h"

// One instrument part of a Standard MIDI File.
struct MidiTrack {
    std::string name;
    int channel = 0;  // 0..15; 9 is the General MIDI drum channel
    int program = 0;  // General MIDI program (ignored on the drum channel)
    double volume = 0.8;
    double pan = 0;                // -1 left … 1 right
    std::vector<ScoreNote> notes;  // absolute beats; pitch < 0 entries are ignored
};

// Writes a format-1 Standard MIDI File (480 ticks per beat).
class MidiWriter {
public:
    // Throws RecipeError when the file cannot be written.
    static void write(const std::filesystem::path& path, const std::string& title, double tempo,
                      const std::vector<MidiTrack>& tracks);
};
