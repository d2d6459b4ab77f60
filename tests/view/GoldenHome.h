#pragma once
// A test fixture playing in a copy of the golden scripts' home folder, with the built game's
// pictures linked into it (the game keeps its saves beside them).
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <filesystem>
#include <string>

class GoldenHomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        std::filesystem::copy(QINGWU_SOURCE_DIR "/tests/golden/home", home_.path().toStdString(),
                              std::filesystem::copy_options::recursive);
        const std::filesystem::path pictures = home_.path().toStdString() + "/pict";
        std::filesystem::create_directories(pictures);
        for (const auto& entry : std::filesystem::directory_iterator(QINGWU_PROGRAM_DIR "/pict"))
            std::filesystem::create_symlink(entry.path(), pictures / entry.path().filename());
    }

    // A golden script's text, by its file name.
    static std::string readScript(const char* name) {
        QFile file(QStringLiteral(QINGWU_SOURCE_DIR "/tests/golden/") + QString::fromUtf8(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        return file.readAll().toStdString();
    }

    QTemporaryDir home_;
};
