#pragma once

#include <filesystem>
#include <string>

#include "Synth.h"

// Writing rendered sound: 16-bit PCM WAV, and MP3/WMA through ffmpeg.
class AudioFile {
public:
    // Writes a 16-bit PCM WAV file; throws RecipeError. A compact file is made as small as it
    // can be while it sounds the same: mono when both channels are equal, and at half the rate
    // (22.05 kHz) when nothing above 10 kHz can be heard (60 dB below the sound). Otherwise, and
    // always for a file that is only encoded further, it is stereo at 44.1 kHz.
    static void writeWav(const AudioBuffer& buffer, const std::filesystem::path& path, bool compact = false);

    // Encodes a WAV file to MP3 or WMA by the target's extension; throws RecipeError.
    static void encode(const std::filesystem::path& wav, const std::filesystem::path& target,
                       const std::string& ffmpeg);
};
