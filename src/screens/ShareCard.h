#pragma once
// The share card of a finished life: one picture of 1200×1600 with the grade picture, the motto,
// the score and the difficulty, the chart of the eight years and the line to share.
#include <QDateTime>
#include <QImage>
#include <QString>
#include <vector>

#include "content/Achievement.h"
#include "core/Variant.h"
#include "record/LifeRecord.h"
#include "session/EndingScreen.h"

namespace qingwu {

struct ShareCardSize {
    static constexpr int kWidth = 1200;
    static constexpr int kHeight = 1600;
};

// The card of an ending. programFolder: where the grade picture is; nandu: the game's difficulty
// (the female game has none to show); record: the life's record (none: the chart stays empty);
// achievements: those the life earned, listed under the chart (none: the chart takes their room).
QImage renderShareCard(const Tables& tables, const EndingScreen& ending, const LifeRecord* record, Variant variant,
                       const QString& programFolder, const QString& nandu,
                       const std::vector<const Achievement*>& achievements = {});

// Writes a card as a PNG, replacing the file whole or not at all; false when it cannot.
bool saveShareCard(const QImage& card, const QString& path);

// Where the game proposes to save the card taken at a moment: the picture folder (else the
// home folder), under the card's file name for the time ("青梧志-YYYYMMDD-HHMM.png").
QString proposedShareCardPath(const ScreenTexts::ShareCard& texts, const QDateTime& now);

}  // namespace qingwu
