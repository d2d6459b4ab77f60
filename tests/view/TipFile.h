#pragma once
// The tip file of a test's program folder, written in the game's own place.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace qingwu::test {

inline ::testing::AssertionResult writeTipFile(const QString& home, const QByteArray& lines) {
    QDir(home).mkpath(QStringLiteral("游戏帮助"));
    QFile tips(QDir(home).filePath(QStringLiteral("游戏帮助/TIPOFDAY.TXT")));
    if (!tips.open(QIODevice::WriteOnly) || tips.write(lines) != lines.size())
        return ::testing::AssertionFailure() << "cannot write the tip file in " << home.toStdString();
    return ::testing::AssertionSuccess();
}

}  // namespace qingwu::test
