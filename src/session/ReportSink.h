#pragma once
// What the player sees during one action, collected in order: the session hands it out as the
// action's report when the action ends.
#include <string>
#include <string_view>

#include "session/Report.h"

namespace qingwu {

class Screen;

class ReportSink {
public:
    // A message box with the text.
    void message(std::string text);
    // A short notice that fades by itself (a save went well); nothing to press.
    void notice(std::string text);
    // A failed action's reason.
    void error(std::string reason);
    // Shows a text, picture or caption on a screen, and reports it.
    void showText(Screen& screen, std::string text);
    void showPicture(Screen& screen, std::string file);
    void showCaption(Screen& screen, std::string caption);
    void playSound(std::string_view player, std::string file);
    void setVolume(std::string_view player, int level);
    void browse(std::string url);
    // Puts a text on the player's clipboard.
    void copyToClipboard(std::string text);
    // Asks the views to save the ending's share card (the driver has no views and prints nothing).
    void saveShareCard(std::string_view screen);
    // A screen asks the player for a file to open, or where to save one (with the name it
    // proposes); the answer comes back through Session::chooseFile.
    void askFileToOpen(std::string_view screen);
    void askWhereToSave(std::string_view screen, std::string proposedName);
    void loadPage(std::string_view screen, std::string url);
    void reveal(std::string_view screen);
    // Anything else seen.
    void record(SeenKind kind, std::string screen, std::string text = {});

    // Forgets what the action has shown so far.
    void clear() { report_.clear(); }
    // What the action showed, handed out; the sink starts empty again.
    Report take();

private:
    Report report_;
};

}  // namespace qingwu
