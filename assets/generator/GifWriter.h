#pragma once

#include <QImage>
#include <filesystem>

// Writes a still GIF (Qt can read GIF but not write it).
class GifWriter {
public:
    // Quantises the image to 256 colours and writes it; false on failure.
    static bool write(const QImage& image, const std::filesystem::path& path);
};
