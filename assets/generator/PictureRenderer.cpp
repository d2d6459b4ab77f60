/*
 * Reads recipe tables into PictureSpec values and paints them as layered scenes with QPainter,
 * then saves them in the format their extension names. parse checks keys, colours, sizes and emoji
 * coverage before anything is drawn. render paints the background gradient, rays, glows, seeded
 * bokeh and stars, art marked behind, the ground and the remaining art, then applies grey mood,
 * vignette and caption in that order. Emoji images are cached in glyphs_ by text and pixel size,
 * so glyph, drawElement and render change state and are not const. scaled makes a larger copy of a
 * spec whose sizes still follow the 1x layout through its scale field.
 */
#include "PictureRenderer.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "GifWriter.h"
#include "TomlRead.h"

using tomlread::RecipeError;

namespace {

// The constructor throws RecipeError if either font file cannot be loaded.
constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr const char* kCaptionFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

// Mixes each byte in with xor and then multiply, so the same file name always gives the same seed
// and the same random decorations on every run.
uint32_t fnv1a(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Only a TOML string is accepted, and after any alpha is removed it must be exactly "#rrggbb"; so
// colour names and short forms are rejected.
QColor colour(const toml::node& node, const std::string& what) {
    auto text = node.value_exact<std::string>();
    if (!text) throw RecipeError("expected a colour like \"#ffcc88\" for " + what);
    // "#rrggbb" or "#rrggbbaa" (alpha last, as in CSS).
    QString name = QString::fromStdString(*text);
    int alpha = 255;
    // The last two hex digits become the alpha and are cut off: "#ffcc8880" gives alpha 128 and
    // the colour "#ffcc88".
    if (name.size() == 9 && name.startsWith(u'#')) {
        bool ok = false;
        alpha = name.right(2).toInt(&ok, 16);
        if (!ok) throw RecipeError("bad colour '" + *text + "' for " + what);
        name.chop(2);
    }
    QColor c = QColor::fromString(name);
    c.setAlpha(alpha);
    if (!c.isValid() || name.size() != 7)
        throw RecipeError("bad colour '" + *text + "' for " + what);
    return c;
}

const toml::array& array(const toml::node& node, const std::string& what) {
    const toml::array* a = node.as_array();
    if (!a) throw RecipeError("expected a list for " + what);
    return *a;
}

// An element is either a table with named keys or a short positional list; in the table form, keys
// that are absent keep ArtElement's defaults, except that rotation, opacity and the flags are set
// here explicitly.
ArtElement parseElement(const toml::node& node) {
    ArtElement e;
    if (const toml::table* t = node.as_table()) {
        tomlread::allowOnly(*t,
                            {"emoji", "text", "x", "y", "s", "rot", "opacity", "mirror", "grey",
                             "shadow", "silhouette", "behind", "whiten", "color"},
                            "art element");
        // When "text" is present it wins and "emoji" is not read.
        if (t->contains("text")) {
            e.isText = true;
            e.content = QString::fromStdString(tomlread::requiredString(*t, "text"));
        } else {
            e.content = QString::fromStdString(tomlread::requiredString(*t, "emoji"));
        }
        e.x = tomlread::numberOr(*t, "x", e.x);
        e.y = tomlread::numberOr(*t, "y", e.y);
        e.size = tomlread::numberOr(*t, "s", e.size);
        e.rotation = tomlread::numberOr(*t, "rot", 0);
        e.opacity = tomlread::numberOr(*t, "opacity", 1);
        e.mirror = tomlread::boolOr(*t, "mirror", false);
        e.grey = tomlread::boolOr(*t, "grey", false);
        e.shadow = tomlread::boolOr(*t, "shadow", true);
        e.silhouette = tomlread::boolOr(*t, "silhouette", false);
        e.behind = tomlread::boolOr(*t, "behind", false);
        e.whiten = tomlread::boolOr(*t, "whiten", false);
        if (const toml::node* c = t->get("color")) e.color = colour(*c, "art colour");
        return e;
    }
    // Short form: ["emoji", x, y, size, rotation?, opacity?, "#colour" or flags?]
    const toml::array& a = array(node, "art element");
    if (a.size() < 4) throw RecipeError("an art element needs at least [\"emoji\", x, y, size]");
    auto text = a[0].value_exact<std::string>();
    if (!text) throw RecipeError("an art element starts with its emoji or \"text:...\"");
    // rfind with position 0 tests for the prefix; the 5 characters of "text:" are stripped from
    // the content.
    if (text->rfind("text:", 0) == 0) {
        e.isText = true;
        e.content = QString::fromStdString(text->substr(5));
    } else {
        e.content = QString::fromStdString(*text);
    }
    e.x = tomlread::number(a[1], "art x");
    e.y = tomlread::number(a[2], "art y");
    e.size = tomlread::number(a[3], "art size");
    int numbers = 0;
    // After the four fixed items, a string starting with '#' is the colour, any other string is a
    // set of flag letters, and numbers fill rotation and then opacity; ["text:Hi", 0.5, 0.3, 0.4,
    // 15, 0.8, "mn"] is rotated 15°, at opacity 0.8, mirrored and without a shadow.
    for (size_t i = 4; i < a.size(); ++i) {
        if (auto flags = a[i].value_exact<std::string>()) {
            if (!flags->empty() && (*flags)[0] == '#') {
                e.color = colour(a[i], "art colour");
                continue;
            }
            for (char f : *flags) {
                if (f == 'm')
                    e.mirror = true;
                else if (f == 'g')
                    e.grey = true;
                else if (f == 'n')
                    e.shadow = false;
                else if (f == 's')
                    e.silhouette = true;
                else if (f == 'b')
                    e.behind = true;
                else if (f == 'w')
                    e.whiten = true;
                else
                    throw RecipeError(std::string("unknown art flag '") + f +
                                      "' (use m, g, n, s, b or w)");
            }
        } else {
            double v = tomlread::number(a[i], "art rotation/opacity");
            if (numbers == 0)
                e.rotation = v;
            else if (numbers == 1)
                e.opacity = v;
            else
                throw RecipeError("too many numbers in an art element");
            ++numbers;
        }
    }
    // Size is a fraction of the picture's shorter side, so 0.5 on a 400×300 picture is 150 px at
    // 1x.
    if (e.size <= 0 || e.size > 4) throw RecipeError("art size must be between 0 and 4");
    return e;
}

// Three box-blur passes on the alpha of a premultiplied image approximate a Gaussian.
void blurAlpha(QImage& image, int radius) {
    // Each output is the integer mean of 2·radius+1 neighbours; repeating the box three times
    // spreads the alpha by up to 3·radius and gives a bell-shaped falloff.
    if (radius < 1) return;
    const int w = image.width(), h = image.height();
    std::vector<int> alpha(static_cast<size_t>(w) * h), tmp(alpha.size());
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) alpha[static_cast<size_t>(y) * w + x] = qAlpha(line[x]);
    }
    // Keeps a running sum over the window, adding the sample entering on the right and removing
    // the one leaving on the left, so each line costs O(n) whatever the radius.
    auto pass = [&](std::vector<int>& src, std::vector<int>& dst, bool horizontal) {
        const int n = horizontal ? w : h, lines = horizontal ? h : w;
        const int div = 2 * radius + 1;
        for (int l = 0; l < lines; ++l) {
            // Clamping the index repeats the edge pixel beyond the border, so edges do not fade
            // toward zero.
            auto at = [&](int i) -> int& {
                i = std::clamp(i, 0, n - 1);
                return horizontal ? src[static_cast<size_t>(l) * w + i]
                                  : src[static_cast<size_t>(i) * w + l];
            };
            int sum = 0;
            for (int i = -radius; i <= radius; ++i) sum += at(i);
            for (int i = 0; i < n; ++i) {
                int& out = horizontal ? dst[static_cast<size_t>(l) * w + i]
                                      : dst[static_cast<size_t>(i) * w + l];
                out = sum / div;
                sum += at(i + radius + 1) - at(i - radius);
            }
        }
    };
    for (int k = 0; k < 3; ++k) {
        pass(alpha, tmp, true);
        pass(tmp, alpha, false);
    }
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Colour is thrown away and only alpha remains; black with any alpha is a valid
        // premultiplied pixel, and shadowOf tints it afterwards.
        for (int x = 0; x < w; ++x) line[x] = qRgba(0, 0, 0, alpha[static_cast<size_t>(y) * w + x]);
    }
}

QImage shadowOf(const QImage& source, int radius, QColor tint) {
    // Three blur passes spread the alpha by up to 3·radius, so this padding keeps the blurred edge
    // from being cut off.
    const int pad = radius * 3;
    QImage shadow(source.width() + 2 * pad, source.height() + 2 * pad,
                  QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        // This painter is scoped so it finishes before blurAlpha writes the pixels directly.
        QPainter p(&shadow);
        p.drawImage(pad, pad, source);
    }
    blurAlpha(shadow, radius);
    QPainter p(&shadow);
    // SourceIn keeps the blurred alpha as a mask and paints the tint through it; the tint's own
    // alpha scales the result.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(shadow.rect(), tint);
    return shadow;
}

QImage greyed(const QImage& source) {
    QImage out = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            // The integer weights 30/59/11 give luminance; applied to premultiplied values, the
            // result never exceeds alpha, so the pixel stays valid.
            const int l = (qRed(c) * 30 + qGreen(c) * 59 + qBlue(c) * 11) / 100;
            line[x] = qRgba(l, l, l, qAlpha(c));
        }
    }
    return out;
}

// Lifts every colour to near white (a cool, faint grey in the darker details), so a brown
// emoji feather becomes a white one that keeps its vanes and quill.
QImage whitened(const QImage& source) {
    QImage out = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Works on unpremultiplied colour so that faint edge pixels are lifted like opaque
            // ones, then premultiplies the result again.
            const QRgb c = qUnpremultiply(line[x]);
            const int l = (qRed(c) * 30 + qGreen(c) * 59 + qBlue(c) * 11) / 100;
            // Luminance 0 maps to 214 and 255 maps to 255; red is lowered by 3, green by 1 and
            // blue raised by 4 (capped at 255), giving a slightly cool white.
            const int v = 214 + l * 41 / 255;
            line[x] = qPremultiply(qRgba(v - 3, v - 1, std::min(255, v + 4), qAlpha(c)));
        }
    }
    return out;
}

QRect alphaBounds(const QImage& image) {
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha of 6 or less is ignored, so a faint antialiasing fringe does not widen the
            // box.
            if (qAlpha(line[x]) > 6) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // No visible pixel gives an empty rectangle, which glyph reports as an error.
    if (right < 0) return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

// addApplicationFont returns a negative id on failure; the caption font must provide the family
// named here, because captions and text elements are drawn in it.
PictureRenderer::PictureRenderer() {
    int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kEmojiFont));
    if (id < 0) throw RecipeError(std::string("cannot load the emoji font ") + kEmojiFont);
    emojiFamily_ = QFontDatabase::applicationFontFamilies(id).value(0);
    id = QFontDatabase::addApplicationFont(QString::fromLatin1(kCaptionFont));
    if (id < 0) throw RecipeError(std::string("cannot load the caption font ") + kCaptionFont);
    captionFamily_ = QStringLiteral("Noto Sans CJK SC");
    if (!QFontDatabase::applicationFontFamilies(id).contains(captionFamily_))
        throw RecipeError("the caption font has no Simplified Chinese family");
}

// Every error is found before rendering; the seed depends only on the file name, so two specs for
// one file draw the same random decorations.
PictureSpec PictureRenderer::parse(const RecipeEntry& entry) const {
    const toml::table& t = entry.table;
    tomlread::allowOnly(t,
                        {"file", "about", "size", "bg", "angle", "glow", "rays", "bokeh", "stars",
                         "ground", "art", "caption", "caption_at", "mood", "vignette", "quality"},
                        entry.file);
    PictureSpec s;
    s.file = entry.file;
    s.seed = fnv1a(entry.file);

    const toml::node* size = t.get("size");
    if (!size) throw RecipeError("missing size");
    const toml::array& wh = array(*size, "size");
    if (wh.size() != 2) throw RecipeError("size is [width, height]");
    s.width = static_cast<int>(tomlread::number(wh[0], "width"));
    s.height = static_cast<int>(tomlread::number(wh[1], "height"));
    // Both sides must lie between 8 and 4000 pixels.
    if (s.width < 8 || s.height < 8 || s.width > 4000 || s.height > 4000)
        throw RecipeError("size out of range");

    const toml::node* bg = t.get("bg");
    if (!bg) throw RecipeError("missing bg");
    for (const auto& c : array(*bg, "bg")) s.background.push_back(colour(c, "bg"));
    if (s.background.empty()) throw RecipeError("bg needs at least one colour");
    // The gradient angle is in degrees; 0 runs from top to bottom.
    s.angle = tomlread::numberOr(t, "angle", 0);

    if (const toml::node* glow = t.get("glow")) {
        const toml::array& list = array(*glow, "glow");
        auto one = [&](const toml::array& g) {
            if (g.size() != 4) throw RecipeError("a glow is [x, y, radius, \"#colour\"]");
            s.glows.push_back({tomlread::number(g[0], "glow x"), tomlread::number(g[1], "glow y"),
                               tomlread::number(g[2], "glow radius"), colour(g[3], "glow")});
        };
        // A list whose first item is a list is several glows; otherwise the list itself is one
        // glow, so an empty list fails the four-item check.
        if (!list.empty() && list[0].is_array()) {
            for (const auto& g : list) one(array(g, "glow"));
        } else {
            one(list);
        }
    }
    if (const toml::node* rays = t.get("rays")) {
        const toml::array& r = array(*rays, "rays");
        if (r.size() < 2) throw RecipeError("rays is [x, y, \"#colour\"?]");
        s.raysAt = QPointF(tomlread::number(r[0], "rays x"), tomlread::number(r[1], "rays y"));
        // Without a third item the spec's own rays colour stays in place.
        if (r.size() > 2) s.raysColor = colour(r[2], "rays");
    }
    s.bokeh = static_cast<int>(tomlread::numberOr(t, "bokeh", 0));
    s.stars = static_cast<int>(tomlread::numberOr(t, "stars", 0));
    if (const toml::node* ground = t.get("ground")) {
        const toml::array& g = array(*ground, "ground");
        if (g.size() < 2 || g.size() > 3)
            throw RecipeError("ground is [\"#colour\", height, \"hill|hills|floor|waves\"?]");
        s.groundColor = colour(g[0], "ground");
        s.groundHeight = tomlread::number(g[1], "ground height");
        if (g.size() == 3) {
            auto shape = g[2].value_exact<std::string>();
            if (!shape ||
                (*shape != "hill" && *shape != "hills" && *shape != "floor" && *shape != "waves"))
                throw RecipeError("ground shape is hill, hills, floor or waves");
            s.groundShape = QString::fromStdString(*shape);
        }
    }
    if (const toml::node* art = t.get("art")) {
        for (const auto& item : array(*art, "art")) {
            ArtElement e = parseElement(item);
            // Emoji coverage is checked here so a missing glyph fails at parse time, before any
            // drawing.
            if (!e.isText) checkEmoji(e.content, entry.file);
            s.art.push_back(std::move(e));
        }
    }
    s.caption = QString::fromStdString(tomlread::stringOr(t, "caption", ""));
    const std::string at = tomlread::stringOr(t, "caption_at", "bottom");
    if (at != "bottom" && at != "top") throw RecipeError("caption_at is top or bottom");
    s.captionOnTop = at == "top";
    const std::string mood = tomlread::stringOr(t, "mood", "");
    if (!mood.empty() && mood != "grey") throw RecipeError("mood can only be \"grey\"");
    s.grey = mood == "grey";
    // The vignette is on by default only when the shorter side is above 64 pixels, so tiny icons
    // stay unshaded.
    s.vignette = tomlread::boolOr(t, "vignette", std::min(s.width, s.height) > 64);
    // The quality is used only when saving as JPEG.
    s.quality = static_cast<int>(tomlread::numberOr(t, "quality", 88));
    return s;
}

void PictureRenderer::checkEmoji(const QString& emoji, const std::string& file) const {
    QFont font(emojiFamily_);
    font.setPixelSize(32);
    QFontMetricsF metrics(font);
    for (char32_t cp : emoji.toUcs4()) {
        // These code points only change a neighbouring emoji (joiner, presentation selector,
        // keycap mark, skin tones) and need no glyph of their own, so they are not checked.
        if (cp == 0x200D || cp == 0xFE0F || cp == 0x20E3 || (cp >= 0x1F3FB && cp <= 0x1F3FF))
            continue;
        if (!metrics.inFontUcs4(cp))
            throw RecipeError(file + ": the emoji font has no U+" +
                              QString::number(cp, 16).toUpper().toStdString());
    }
}

// Returns the emoji cropped to its visible pixels and caches it by text and size, so elements that
// repeat one emoji at one size render it once.
QImage PictureRenderer::glyph(const QString& emoji, int pixelSize) {
    auto key = std::make_pair(emoji, pixelSize);
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    QFont font(emojiFamily_);
    font.setPixelSize(pixelSize);
    // The canvas is three times the font size plus a margin, so glyphs that draw beyond their
    // nominal size are not clipped before cropping.
    const int side = pixelSize * 3 + 16;
    QImage canvas(side, side, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter p(&canvas);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                         QPainter::TextAntialiasing);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRect(0, 0, side, side), Qt::AlignCenter, emoji);
    }
    const QRect box = alphaBounds(canvas);
    if (box.isEmpty()) throw RecipeError("the emoji '" + emoji.toStdString() + "' draws nothing");
    QImage cropped = canvas.copy(box);
    glyphs_.emplace(key, cropped);
    return cropped;
}

// The text is built as a path, stroked with a white outline and then filled with the element
// colour; stroking first lets the fill cover the inner half of the stroke.
QImage PictureRenderer::textImage(const ArtElement& e, int pixelSize, int scale) const {
    QFont font(captionFamily_);
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Black);
    QPainterPath path;
    path.addText(0, 0, font, e.content);
    // The outline is at least 2 px per scale step, else 16 % of the size; at 100 px and scale 1 it
    // is 16 px wide.
    const double stroke = std::max(2.0 * scale, pixelSize * 0.16);
    const QRectF box = path.boundingRect().adjusted(-stroke, -stroke, stroke, stroke);
    QImage image(static_cast<int>(std::ceil(box.width())) + 2,
                 static_cast<int>(std::ceil(box.height())) + 2,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Moves the padded bounding box to start at (1, 1), which leaves a one-pixel clear border on
    // every side.
    p.translate(-box.topLeft() + QPointF(1, 1));
    p.strokePath(path,
                 QPen(QColor(255, 255, 255), stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(path, e.color);
    return image;
}

void PictureRenderer::drawElement(QPainter& p, const ArtElement& e, const PictureSpec& s) {
    const int width = s.width, height = s.height, k = s.scale;
    // Sizes are settled at the composition's own scale, so a 2x picture is the 1x one doubled.
    const int unit =
        std::max(4, static_cast<int>(std::lround(e.size * std::min(width, height) / k)));
    const int px = unit * k;
    QImage image = e.isText ? textImage(e, px, k) : glyph(e.content, px);
    if (e.grey) image = greyed(image);
    if (e.whiten) image = whitened(image);
    // Silhouette comes after grey and whiten, so it replaces whatever colours they left with the
    // element colour.
    if (e.silhouette) {
        QPainter tint(&image);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(image.rect(), e.color);
    }
    const QPointF centre(e.x * width, e.y * height);
    const QPointF half(image.width() / 2.0, image.height() / 2.0);
    // Elements under 12 units get no shadow; the shadow uses the same rotation, mirror and opacity
    // and is shifted right by 2 % and down by 5 % of the pixel size.
    if (e.shadow && unit >= 12) {
        const int radius = std::max(1, static_cast<int>(unit * 0.05)) * k;
        QImage shadow = shadowOf(image, radius, QColor(70, 45, 30, 85));
        p.save();
        p.translate(centre + QPointF(px * 0.02, px * 0.05));
        p.rotate(e.rotation);
        if (e.mirror) p.scale(-1, 1);
        p.setOpacity(e.opacity);
        // shadowOf pads evenly on all sides, so centring the shadow also centres it on the
        // element.
        p.drawImage(QPointF(-shadow.width() / 2.0, -shadow.height() / 2.0), shadow);
        p.restore();
    }
    p.save();
    p.translate(centre);
    p.rotate(e.rotation);
    if (e.mirror) p.scale(-1, 1);
    p.setOpacity(e.opacity);
    if (e.whiten) {
        // A soft grey rim keeps a white shape apart from a pale sky.
        const QImage rim = shadowOf(image, std::max(1, static_cast<int>(unit * 0.012)) * k,
                                    QColor(88, 104, 132, 200));
        // The rim is drawn twice to make it darker than one translucent pass.
        for (int pass = 0; pass < 2; ++pass)
            p.drawImage(QPointF(-rim.width() / 2.0, -rim.height() / 2.0), rim);
    }
    p.drawImage(-half, image);
    p.restore();
}

void PictureRenderer::drawGround(QPainter& p, const PictureSpec& s) const {
    const double w = s.width, h = s.height;
    // groundHeight is a fraction of the picture height measured from the bottom; 0.25 puts the top
    // at 75 % of the height.
    const double top = h * (1 - s.groundHeight);
    const QColor base = s.groundColor;
    // The gradient starts 6 % of the height above the ground top, so raised hill crests fall
    // inside its lighter end.
    QLinearGradient fill(0, top - h * 0.06, 0, h);
    fill.setColorAt(0, base.lighter(112));
    fill.setColorAt(1, base.darker(118));
    p.setPen(Qt::NoPen);
    if (s.groundShape == QLatin1String("floor")) {
        p.setBrush(fill);
        p.drawRect(QRectF(0, top, w, h - top));
        p.setBrush(QColor(255, 255, 255, 70));
        // A thin translucent white line marks the floor edge; it is at least one pixel per scale
        // step thick.
        p.drawRect(QRectF(0, top, w, std::max(1.0 * s.scale, h * 0.008)));
    } else if (s.groundShape == QLatin1String("waves")) {
        for (int layer = 0; layer < 2; ++layer) {
            QPainterPath path;
            const double y0 = top + layer * h * 0.05;
            path.moveTo(0, h);
            // 65 points trace three sine periods across the width with an amplitude of 1.2 % of
            // the height; the second layer sits 5 % lower, is shifted in phase and is a darker,
            // partly transparent fill.
            for (int i = 0; i <= 64; ++i) {
                const double x = w * i / 64.0;
                path.lineTo(x, y0 + std::sin(i / 64.0 * 2 * std::numbers::pi * 3 + layer * 1.7) *
                                        h * 0.012);
            }
            path.lineTo(w, h);
            path.closeSubpath();
            if (layer == 0) {
                p.setBrush(fill);
            } else {
                QColor deeper = base.darker(112);
                deeper.setAlpha(200);
                p.setBrush(deeper);
            }
            p.drawPath(path);
        }
    } else {
        // Any shape other than floor or waves, including none, draws hills: one, or two for
        // "hills".
        const int hills = s.groundShape == QLatin1String("hills") ? 2 : 1;
        for (int i = 0; i < hills; ++i) {
            QPainterPath path;
            // With two hills the back one rises 10 % of the height and the front one 5 %; the
            // curve's control point sits at 30 % or 72 % of the width.
            const double lift = h * 0.05 * (hills - i);
            const double y = top - (hills == 2 && i == 0 ? h * 0.04 : 0);
            const double peak = (i == 0 ? 0.3 : 0.72) * w;
            path.moveTo(0, h);
            path.lineTo(0, y + lift * 0.6);
            path.quadTo(peak, y - lift, w, y + lift * 0.4);
            path.lineTo(w, h);
            path.closeSubpath();
            if (hills == 2 && i == 0) {
                QColor back = base.lighter(108);
                // The back hill is lighter and has 70 % of the saturation, so it reads as farther
                // away.
                back.setHsv(back.hue(), back.saturation() * 7 / 10, back.value());
                p.setBrush(back);
            } else {
                p.setBrush(fill);
            }
            p.drawPath(path);
        }
    }
}

void PictureRenderer::drawCaption(QPainter& p, const PictureSpec& s) const {
    // The type size is fitted at the composition's own scale, then multiplied.
    const int k = s.scale;
    const double shorter = std::min(s.width, s.height);
    // The start size is 8.5 % of the 1x shorter side, at least 12 px; for 400×300 that is
    // round(25.5) = 26.
    double px = std::max(12.0, std::round(shorter / k * 0.085));
    QFont font(captionFamily_);
    font.setWeight(QFont::Bold);
    for (;;) {
        font.setPixelSize(static_cast<int>(px));
        const double width = QFontMetricsF(font).horizontalAdvance(s.caption);
        // Shrinks one pixel at a time until the text plus padding fits 94 % of the 1x width,
        // stopping at 9 px even if it still does not fit.
        if (width + px * 1.6 <= s.width / k * 0.94 || px <= 9) break;
        px -= 1;
    }
    px *= k;
    font.setPixelSize(static_cast<int>(px));
    const double textWidth = QFontMetricsF(font).horizontalAdvance(s.caption);
    // The pill is 1.75 times the type size high, and the radius of ph/2 makes its ends fully
    // round.
    const double ph = px * 1.75, pw = textWidth + px * 1.6;
    const double margin = shorter * 0.045;
    const QRectF pill((s.width - pw) / 2, s.captionOnTop ? margin : s.height - ph - margin, pw, ph);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 50, 30, 45));
    // A faint copy shifted down by 12 % of the type size (at least 1 px) is drawn first as the
    // pill's shadow.
    p.drawRoundedRect(pill.translated(0, std::max(1.0, px * 0.12)), ph / 2, ph / 2);
    p.setBrush(QColor(255, 252, 246, 232));
    p.drawRoundedRect(pill, ph / 2, ph / 2);
    p.setFont(font);
    p.setPen(QColor(0x4a, 0x34, 0x26));
    p.drawText(pill, Qt::AlignCenter, s.caption);
    p.restore();
}

QImage PictureRenderer::render(const PictureSpec& s) {
    const int w = s.width, h = s.height;
    const double shorter = std::min(w, h), longer = std::max(w, h);
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // The first background colour fills the image first, under the gradient.
    image.fill(s.background.front());
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                     QPainter::TextAntialiasing);

    // Background gradient, optionally tilted.
    const double a = s.angle * std::numbers::pi / 180.0;
    const QPointF centre(w / 2.0, h / 2.0), dir(std::sin(a), std::cos(a));
    // reach is half the length of the rectangle projected on the gradient direction, so the first
    // and last stops land on the farthest corners; at angle 0 and height 300 it runs from y 0 to y
    // 300.
    const double reach = 0.5 * (std::abs(w * std::sin(a)) + std::abs(h * std::cos(a)));
    QLinearGradient gradient(centre - dir * reach, centre + dir * reach);
    for (size_t i = 0; i < s.background.size(); ++i)
        gradient.setColorAt(
            s.background.size() == 1 ? 0 : double(i) / double(s.background.size() - 1),
            s.background[i]);
    p.fillRect(image.rect(), gradient);

    // Bokeh and stars draw from this generator in a fixed order, so adding a draw before them
    // moves every later decoration.
    std::mt19937 random(s.seed);
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };

    if (s.raysAt) {
        const QPointF o(s.raysAt->x() * w, s.raysAt->y() * h);
        // From any origin inside the picture the farthest corner is at most √2 times the longer
        // side away, so wedges 1.5 times that long reach past every edge.
        const double r = longer * 1.5;
        p.setPen(Qt::NoPen);
        p.setBrush(s.raysColor);
        const int n = 14;
        for (int i = 0; i < n; ++i) {
            // Each of the 14 wedges spans half of its 2π/14 slot, so rays and gaps alternate
            // evenly.
            const double a0 = 2 * std::numbers::pi * i / n, a1 = a0 + std::numbers::pi / n;
            QPainterPath wedge;
            wedge.moveTo(o);
            wedge.lineTo(o + QPointF(std::cos(a0), std::sin(a0)) * r);
            wedge.lineTo(o + QPointF(std::cos(a1), std::sin(a1)) * r);
            wedge.closeSubpath();
            p.drawPath(wedge);
        }
    }
    for (const Glow& g : s.glows) {
        const QPointF o(g.x * w, g.y * h);
        // The radius is a fraction of the longer side; alpha falls to 45 % at 0.45 of the radius
        // and to zero at the edge.
        QRadialGradient light(o, g.radius * longer);
        QColor c = g.color, mid = g.color, none = g.color;
        mid.setAlphaF(c.alphaF() * 0.45f);
        none.setAlpha(0);
        light.setColorAt(0, c);
        light.setColorAt(0.45, mid);
        light.setColorAt(1, none);
        p.fillRect(image.rect(), light);
    }
    for (int i = 0; i < s.bokeh; ++i) {
        // Bokeh centres lie in the top 85 % of the height, with radii of 3–10 % of the shorter
        // side and alpha between 35 and 85.
        const QPointF o(uniform(0, w), uniform(0, h * 0.85));
        const double r = shorter * uniform(0.03, 0.1);
        QRadialGradient dot(o, r);
        const int alpha = static_cast<int>(uniform(35, 85));
        dot.setColorAt(0, QColor(255, 255, 255, alpha));
        dot.setColorAt(0.75, QColor(255, 255, 255, alpha * 3 / 4));
        dot.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(dot);
        p.drawEllipse(o, r, r);
    }
    for (int i = 0; i < s.stars; ++i) {
        const QPointF o(uniform(0, w), uniform(0, h * 0.6));
        const double r = shorter * uniform(0.006, 0.016);
        QPainterPath star;
        // Four quadratic curves whose control point is the centre give a four-pointed star with
        // arms 2r long, placed in the top 60 % of the height.
        star.moveTo(o + QPointF(0, -r * 2));
        star.quadTo(o, o + QPointF(r * 2, 0));
        star.quadTo(o, o + QPointF(0, r * 2));
        star.quadTo(o, o + QPointF(-r * 2, 0));
        star.quadTo(o, o + QPointF(0, -r * 2));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 253, 235, static_cast<int>(uniform(140, 235))));
        p.drawPath(star);
    }
    // Art marked behind is painted before the ground, so the ground covers its lower part; all
    // other art is painted after it.
    for (const ArtElement& e : s.art)
        if (e.behind) drawElement(p, e, s);
    if (s.groundHeight > 0) drawGround(p, s);
    for (const ArtElement& e : s.art)
        if (!e.behind) drawElement(p, e, s);
    // The painter is ended before the pixels are changed directly, then begun again afterwards.
    p.end();

    if (s.grey) {
        for (int y = 0; y < h; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; ++x) {
                const QRgb c = line[x];
                const int l = (qRed(c) * 30 + qGreen(c) * 59 + qBlue(c) * 11) / 100;
                auto mix = [&](int channel, int tint) {
                    // Each channel is 88 % luminance and 12 % of itself, plus a small shift that
                    // makes it cooler (red −6, green −2, blue +8), clamped to 0..255.
                    return std::clamp((l * 88 + channel * 12) / 100 + tint, 0, 255);
                };
                line[x] = qRgb(mix(qRed(c), -6), mix(qGreen(c), -2), mix(qBlue(c), 8));
            }
        }
    }

    p.begin(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    if (s.vignette) {
        // The radius is 0.62 of the diagonal, so the shading starts at 55 % of it and the corners,
        // at about 81 %, get part of the full 60 alpha.
        QRadialGradient shade(centre, std::hypot(w, h) * 0.62);
        shade.setColorAt(0.55, QColor(40, 20, 10, 0));
        shade.setColorAt(1, QColor(40, 20, 10, 60));
        p.fillRect(image.rect(), shade);
    }
    // The caption is drawn last, so grey mood and vignette do not touch it.
    if (!s.caption.isEmpty()) drawCaption(p, s);
    p.end();
    return image;
}

PictureSpec PictureRenderer::scaled(const PictureSpec& spec, int factor) {
    // Seed, fractional positions and art sizes are copied unchanged, so the larger copy keeps the
    // same layout; the scale factors multiply, so scaling twice by 2 gives scale 4.
    PictureSpec out = spec;
    out.width = spec.width * factor;
    out.height = spec.height * factor;
    out.scale = spec.scale * factor;
    out.file = scaledFile(spec.file, factor);
    return out;
}

std::string PictureRenderer::scaledFile(const std::string& file, int factor) {
    const std::filesystem::path path(file);
    return (path.parent_path() /
            (path.stem().string() + "@" + std::to_string(factor) + "x" + path.extension().string()))
        .generic_string();
}

void PictureRenderer::save(const QImage& image, const PictureSpec& spec,
                           const std::filesystem::path& path) {
    const std::string ext = path.extension().string();
    const QString name = QString::fromStdString(path.string());
    bool ok = false;
    if (ext == ".gif") {
        ok = GifWriter::write(image, path);
    } else if (ext == ".png") {
        ok = image.save(name, "PNG");
    } else if (ext == ".p" || ext == ".jpg" || ext == ".jpeg") {
        ok = image.convertToFormat(QImage::Format_RGB888).save(name, "JPEG", spec.quality);
    } else {
        // An unknown extension throws before anything is written.
        throw RecipeError("unknown picture type '" + ext + "' (use .p, .jpg, .gif or .png)");
    }
    if (!ok) throw RecipeError("cannot write " + path.string());
}
