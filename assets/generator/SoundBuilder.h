#pragma once

#include <filesystem>
#include <string>

#include "Recipe.h"

// Makes the sounds of the recipe: effects built from synthesised layers, and
// music written as Standard MIDI or rendered and encoded (WAV, MP3, WMA).
class SoundBuilder {
public:
    // ffmpeg: the encoder program; work: a folder for intermediate files.
    SoundBuilder(std::string ffmpeg, std::filesystem::path work);

    // Generates one sound entry into the target file; throws RecipeError.
    void build(const RecipeEntry& entry, const std::filesystem::path& target) const;

private:
    std::string ffmpeg_;
    std::filesystem::path work_;
};
