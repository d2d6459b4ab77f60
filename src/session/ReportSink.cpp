/*
 * Collects what is seen during one action into report_, in call order, until take hands it over
 * and empties the buffer. The show methods first update the screen's own state silently and then
 * record the change, so the screen and the report agree. Messages, notices, errors, browsing and
 * copies are recorded with an empty screen, while sounds and volumes put the player's name in the
 * screen field.
 */
#include "session/ReportSink.h"

#include <iterator>

#include "session/Screen.h"

namespace qingwu {

void ReportSink::record(SeenKind kind, std::string screen, std::string text) {
    report_.push_back(Seen{kind, std::move(screen), std::move(text)});
}

void ReportSink::message(std::string text) { record(SeenKind::Message, {}, std::move(text)); }

void ReportSink::notice(std::string text) { record(SeenKind::Notice, {}, std::move(text)); }

void ReportSink::error(std::string reason) { record(SeenKind::Error, {}, std::move(reason)); }

void ReportSink::showText(Screen& screen, std::string text) {
    // The screen gets its copy before the text is moved into the record; swapping the two lines
    // would hand the screen a moved-from string.
    screen.setTextSilently(text);
    record(SeenKind::Text, screen.id(), std::move(text));
}

void ReportSink::showPicture(Screen& screen, std::string file) {
    screen.setPictureSilently(file);
    record(SeenKind::Picture, screen.id(), std::move(file));
}

void ReportSink::showCaption(Screen& screen, std::string caption) {
    screen.setCaptionSilently(caption);
    record(SeenKind::Caption, screen.id(), std::move(caption));
}

void ReportSink::playSound(std::string_view player, std::string file) {
    record(SeenKind::Sound, std::string(player), std::move(file));
}

void ReportSink::setVolume(std::string_view player, int level) {
    // The level is recorded as decimal text, so a level of 5 becomes "5".
    record(SeenKind::Volume, std::string(player), std::to_string(level));
}

void ReportSink::browse(std::string url) { record(SeenKind::Browse, {}, std::move(url)); }

void ReportSink::copyToClipboard(std::string text) { record(SeenKind::Copy, {}, std::move(text)); }

void ReportSink::saveShareCard(std::string_view screen) { record(SeenKind::ShareCard, std::string(screen)); }
void ReportSink::askFileToOpen(std::string_view screen) { record(SeenKind::AskFile, std::string(screen), "open"); }
void ReportSink::askWhereToSave(std::string_view screen, std::string proposedName) {
    // The proposed name follows "save ", so a name of "a.sav" is recorded as "save a.sav".
    record(SeenKind::AskFile, std::string(screen), "save " + proposedName);
}

void ReportSink::loadPage(std::string_view screen, std::string url) {
    record(SeenKind::Page, std::string(screen), std::move(url));
}

void ReportSink::reveal(std::string_view screen) { record(SeenKind::Reveal, std::string(screen)); }

Report ReportSink::take() {
    // The buffer keeps its capacity from action to action; the caller gets an exact copy.
    Report report(std::make_move_iterator(report_.begin()), std::make_move_iterator(report_.end()));
    // Clearing the buffer starts the next action with an empty report while keeping the buffer's
    // storage.
    report_.clear();
    return report;
}

}  // namespace qingwu
