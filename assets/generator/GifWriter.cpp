/*
 * Saves a QImage as a single-frame GIF with giflib: the pixels are split into red, green and blue
 * planes and quantised to at most 256 palette colours with one index per pixel, then the indices
 * are written row by row under one global colour map.
 */
#include "GifWriter.h"

#include <gif_lib.h>

#include <vector>

bool GifWriter::write(const QImage& image, const std::filesystem::path& path) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const int w = rgb.width(), h = rgb.height();
    const size_t n = static_cast<size_t>(w) * h;
    std::vector<GifByteType> red(n), green(n), blue(n), indices(n);
    for (int y = 0; y < h; ++y) {
        const uchar* line = rgb.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            red[i] = line[3 * x];
            green[i] = line[3 * x + 1];
            blue[i] = line[3 * x + 2];
        }
    }
    // GifQuantizeBuffer fills this map's colours and lowers `colours` to the number it used.
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    if (!map) return false;
    int colours = 256;
    if (GifQuantizeBuffer(static_cast<unsigned>(w), static_cast<unsigned>(h), &colours, red.data(),
                          green.data(), blue.data(), indices.data(), map->Colors) == GIF_ERROR) {
        GifFreeMapObject(map);
        return false;
    }
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (!gif) {
        GifFreeMapObject(map);
        return false;
    }
    bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, map) != GIF_ERROR &&
              EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) != GIF_ERROR;
    for (int y = 0; ok && y < h; ++y)
        ok = EGifPutLine(gif, indices.data() + static_cast<size_t>(y) * w, w) != GIF_ERROR;
    // The file is closed even after a failed write, and the result needs both the close and every
    // earlier step to succeed; the map is freed on every return path.
    ok = EGifCloseFile(gif, &error) != GIF_ERROR && ok;
    GifFreeMapObject(map);
    return ok;
}
