#pragma once
#include "core/Variant.h"

namespace qingwu {

class MainScreen;
class Session;

// The entries "存档" and "读档" of the main screen's menu "游戏": one save slot per variant.
class SaveMenu {
public:
    // Saves the running game, with a short notice; a message says when the files could not be
    // written. True when the save holds the game.
    static bool save(Session& session, Variant variant);
    // Loads the variant's save into the running game: the four venues close for the month first
    // (their open screens too), then the variant's load runs. A short notice tells that it
    // loaded; a file that cannot be loaded is named in a message and no field changes. A
    // challenge file beside the save that cannot be read is named too, and the game loads
    // without its challenge.
    static void load(Session& session, MainScreen& mainScreen);
};

}  // namespace qingwu
