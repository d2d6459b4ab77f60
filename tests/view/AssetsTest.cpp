// Every picture and sound the game names exists in the program folder and decodes.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <set>

#include "content/ReceptionistTexts.h"
#include "content/Tables.h"
#include "content/EventTable.h"
#include "../TestTables.h"

using namespace qingwu;

namespace {

// Names written out in the sources and content files ("pict/gd01.p", "sound/next.wav").
std::set<QString> namesInFiles() {
    std::set<QString> names;
    const QRegularExpression pattern(
        QStringLiteral(R"((pict/(?:face/)?[A-Za-z0-9_]+\.(?:p|gif))|(sound/[A-Za-z0-9_]+\.(?:wav|mp3|wma|mid)))"));
    for (const char* folder : {QINGWU_SOURCE_DIR "/src", QINGWU_SOURCE_DIR "/content"}) {
        QDirIterator files(QString::fromUtf8(folder), {"*.cpp", "*.h", "*.toml"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly)) continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = pattern.globalMatch(text); match.hasNext();) names.insert(match.next().captured(0));
        }
    }
    return names;
}

// Names the engine builds from numbers: event pictures, result faces, the receptionist's moods.
std::set<QString> namesFromTables() {
    std::set<QString> names;
    for (Variant variant : {Variant::Male, Variant::Female}) {
        for (const EventEntry& entry : shippedTables().eventsOf(variant).entries()) {
            for (auto number : {entry.picture.then, entry.picture.otherwise})
                if (number > 0) names.insert(QStringLiteral("pict/sj%1.p").arg(number, 2, 10, QChar('0')));
            for (const auto* outcomes : {&entry.accept, &entry.decline})
                for (const Outcome& outcome : *outcomes) names.insert(QStringLiteral("pict/face/%1.gif").arg(outcome.face));
        }
    }
    for (const auto& visit : shippedTables().receptionist.visits)
        for (const std::string& mood : visit) names.insert(QStringLiteral("pict/") + QString::fromStdString(mood));
    for (int n = 1; n <= 12; ++n) names.insert(QStringLiteral("pict/jiyu%1.p").arg(n, 2, 10, QChar('0')));
    names.insert(QStringLiteral("pict/xy99.p"));
    names.insert(QStringLiteral("sound/button2.mp3"));
    return names;
}

bool soundHeaderValid(const QByteArray& head, const QString& name) {
    if (name.endsWith(".wav")) return head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
    if (name.endsWith(".mid")) return head.startsWith("MThd");
    if (name.endsWith(".mp3"))
        return head.startsWith("ID3") || (static_cast<unsigned char>(head[0]) == 0xFF &&
                                          (static_cast<unsigned char>(head[1]) & 0xE0) == 0xE0);
    if (name.endsWith(".wma")) return head.startsWith(QByteArray::fromHex("3026B2758E66CF11"));
    return false;
}

}  // namespace

TEST(Assets, EveryNamedPictureAndSoundExistsAndDecodes) {
    std::set<QString> names = namesInFiles();
    const std::set<QString> fromTables = namesFromTables();
    names.insert(fromTables.begin(), fromTables.end());
    ASSERT_GT(names.size(), 250u);
    const QString folder = QString::fromUtf8(QINGWU_PROGRAM_DIR);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(folder + '/' + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "missing";
        if (name.startsWith("pict/")) {
            // The format is told by the content: .p files are JPEG, faces real GIF.
            const QByteArray format = QImageReader::imageFormat(&file);
            EXPECT_EQ(format, name.endsWith(".gif") ? QByteArray("gif") : QByteArray("jpeg"));
            file.seek(0);
            QImageReader reader(&file);
            reader.setDecideFormatFromContent(true);
            EXPECT_FALSE(reader.read().isNull()) << reader.errorString().toStdString();
        } else {
            const QByteArray head = file.read(16);
            EXPECT_TRUE(soundHeaderValid(head, name));
            EXPECT_GT(file.size(), 1000);
        }
    }
}

namespace {

// The mean difference per colour channel of two pictures of one size (0 to 255).
double meanDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            sum += std::abs(qRed(p[col]) - qRed(q[col])) + std::abs(qGreen(p[col]) - qGreen(q[col])) +
                   std::abs(qBlue(p[col]) - qBlue(q[col]));
    }
    return sum / (3.0 * x.width() * x.height());
}

// How much detail a picture holds: the summed difference of every pixel to its right neighbour.
double detail(const QImage& image) {
    const QImage x = image.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        for (int col = 1; col < x.width(); ++col)
            sum += std::abs(qGray(p[col]) - qGray(p[col - 1]));
    }
    return sum;
}

QImage decode(const QString& path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

}  // namespace

// Every picture has its drawing at twice the size beside it ("pict/jj01@2x.p"), in the same
// format, exactly twice as wide and high, showing the same composition with more detail than an
// enlargement of the small one would have.
TEST(Assets, EveryPictureHasADrawingAtTwiceItsSize) {
    const QString folder = QString::fromUtf8(QINGWU_PROGRAM_DIR);
    QFile list(folder + QStringLiteral("/assets.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly | QIODevice::Text));
    std::set<QString> listed;
    for (const QByteArray& line : list.readAll().split('\n'))
        if (!line.trimmed().isEmpty()) listed.insert(QString::fromUtf8(line.trimmed()));
    const QRegularExpression twice(QStringLiteral(R"(^(.*)@2x(\.[a-z]+)$)"));
    int pictures = 0;
    double drawnDetail = 0, enlargedDetail = 0;
    for (const QString& name : listed) {
        if (!name.startsWith(QLatin1String("pict/"))) continue;
        SCOPED_TRACE(name.toStdString());
        if (const auto match = twice.match(name); match.hasMatch()) {
            EXPECT_TRUE(listed.count(match.captured(1) + match.captured(2))) << "a 2x drawing without its picture";
            continue;
        }
        ++pictures;
        const QString big = name.left(name.lastIndexOf('.')) + QStringLiteral("@2x") + name.mid(name.lastIndexOf('.'));
        ASSERT_TRUE(listed.count(big)) << "not listed: " << big.toStdString();
        QFile smallFile(folder + '/' + name), bigFile(folder + '/' + big);
        ASSERT_TRUE(smallFile.open(QIODevice::ReadOnly));
        ASSERT_TRUE(bigFile.open(QIODevice::ReadOnly)) << "missing";
        EXPECT_EQ(QImageReader::imageFormat(&bigFile), QImageReader::imageFormat(&smallFile));
        const QImage small = decode(smallFile.fileName()), large = decode(bigFile.fileName());
        ASSERT_FALSE(small.isNull());
        ASSERT_FALSE(large.isNull());
        ASSERT_EQ(large.size(), small.size() * 2);
        // The same picture: shrunk back, the large one is close to the small one.
        const QImage shrunk = large.scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // (Icons of a few dozen pixels differ more in their antialiased edges.)
        EXPECT_LT(meanDifference(shrunk, small), std::min(small.width(), small.height()) <= 64 ? 18.0 : 12.0);
        drawnDetail += detail(large);
        enlargedDetail += detail(small.scaled(large.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    EXPECT_GT(pictures, 250);
    // Drawn at the size, not blown up: edges stay sharp, so neighbouring pixels differ more.
    EXPECT_GT(drawnDetail, enlargedDetail * 1.15);
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
