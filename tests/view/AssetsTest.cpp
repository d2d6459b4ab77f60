// Every picture and sound the game names exists in the program folder and decodes.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QRegularExpression>
#include <set>

#include "content/Catalogue.h"
#include "content/Texts.h"
#include "events/EventTable.h"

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
        for (const EventEntry& entry : EventTable::of(variant).entries()) {
            for (auto number : {entry.picture.then, entry.picture.otherwise})
                if (number > 0) names.insert(QStringLiteral("pict/sj%1.p").arg(number, 2, 10, QChar('0')));
            for (const auto* outcomes : {&entry.accept, &entry.decline})
                for (const Outcome& outcome : *outcomes) names.insert(QStringLiteral("pict/face/%1.gif").arg(outcome.face));
        }
    }
    for (const auto& visit : Catalogue::get().receptionist.visits)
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

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
