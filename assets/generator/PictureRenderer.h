#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "Recipe.h"

// One emoji or caption-font text placed on a picture.
struct ArtElement {
    bool isText = false;
    QString content;
    double x = 0.5;       // centre, fraction of the width
    double y = 0.5;       // centre, fraction of the height
    double size = 0.5;    // glyph size, fraction of the shorter side
    double rotation = 0;  // degrees, clockwise
    double opacity = 1;
    bool mirror = false;
    bool grey = false;
    bool shadow = true;
    bool silhouette = false;         // fill the shape with color
    bool behind = false;             // drawn before the ground, so the ground hides its lower part
    bool whiten = false;  // lifted to near white, with a soft grey outline to read on light skies
    QColor color{0x5a, 0x3e, 0x2b};  // fill of a text element
};

// A soft radial light.
struct Glow {
    double x = 0.5, y = 0.5, radius = 0.5;  // radius: fraction of the longer side
    QColor color;
};

// Everything needed to draw one picture.
struct PictureSpec {
    std::string file;
    int width = 0;
    int height = 0;
    std::vector<QColor> background;  // gradient stops, top to bottom
    double angle = 0;                // tilt of the gradient in degrees
    std::vector<Glow> glows;
    std::optional<QPointF> raysAt;
    QColor raysColor{255, 255, 255, 40};
    int bokeh = 0;
    int stars = 0;
    QColor groundColor;
    double groundHeight = 0;
    QString groundShape = QStringLiteral("hill");
    std::vector<ArtElement> art;
    QString caption;
    bool captionOnTop = false;
    bool grey = false;
    bool vignette = true;
    int quality = 88;
    uint32_t seed = 0;
    // Pixels per unit of the composition: 2 draws the same picture at twice its size for
    // high-density screens (width and height are already multiplied).
    int scale = 1;
};

// Draws the pictures of the recipe in the game's one style: soft gradient,
// light effects, emoji art with soft shadows and a short caption.
class PictureRenderer {
public:
    // Loads the emoji and caption fonts; needs a QGuiApplication.
    PictureRenderer();

    // Reads a picture entry; throws RecipeError on any mistake.
    PictureSpec parse(const RecipeEntry& entry) const;

    // Draws the picture.
    QImage render(const PictureSpec& spec);

    // The same composition at `factor` times the size, drawn afresh from the fonts.
    static PictureSpec scaled(const PictureSpec& spec, int factor);
    // The file of the picture drawn at `factor` times the size: "pict/jj01.p" -> "pict/jj01@2x.p".
    static std::string scaledFile(const std::string& file, int factor);

    // Writes the picture in the format its name asks for (.p/.jpg JPEG, .gif, .png).
    static void save(const QImage& image, const PictureSpec& spec,
                     const std::filesystem::path& path);

private:
    QImage glyph(const QString& emoji, int pixelSize);
    QImage textImage(const ArtElement& element, int pixelSize, int scale) const;
    void drawElement(class QPainter& painter, const ArtElement& element, const PictureSpec& spec);
    void drawGround(QPainter& painter, const PictureSpec& spec) const;
    void drawCaption(QPainter& painter, const PictureSpec& spec) const;
    void checkEmoji(const QString& emoji, const std::string& file) const;

    QString emojiFamily_;
    QString captionFamily_;
    std::map<std::pair<QString, int>, QImage> glyphs_;
};
