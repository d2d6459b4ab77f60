#pragma once
// The challenge a save carries in its challenge file beside the pair ("sav.chl", "savn.chl"):
// the code as the player sees it and where its dice stand, so that a load goes on with the same
// dice. The save layer keeps them as text; the game reads the code back and checks it.
//
// The file holds a line naming its format, the code, the dice's position, and the save it belongs
// to: the save's place in the order of saves and its check value, both written by the same
// commit. A file that names another save (left by a version of the game that did not know it, or
// put there by hand) is not the loaded game's.
//
// From format 2 on, the file also carries the two values of the game that the save pair leaves out
// and that steer a draw or a price: the stock trend and the size of the event pool, each on a line
// of its own ("stockTrend TEXT", "huanwork TEXT"), so that a challenge loaded in another run meets
// the same months. A file of format 1 is read as before, without them. Either format may have had
// its line ends turned into CR LF on the way (a copy through another system); it reads the same.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qingwu {

struct SavedChallenge {
    // The longest value text a file carries: any number as the rules write it fits (the largest
    // has 309 digits); a longer or unprintable text (only a hand-set value can be one) is carried
    // as its number.
    static constexpr std::size_t kMaxValueBytes = 320;
    // A challenge file holds its short lines, the two values and the save's check value (which
    // has a few hundred digits at most); anything larger is not one.
    static constexpr std::size_t kMaxFileBytes = 2048;

    // The values beside the save pair that steer the draws: the texts of `stockTrend` and
    // `huanwork` as the game held them.
    struct Steering {
        std::string stockTrend;
        std::string eventPoolSize;
        bool operator==(const Steering&) const = default;
    };

    std::string code;
    std::string dicePosition;
    // Nothing for a file of format 1, which did not carry them (and is written without them).
    std::optional<Steering> steering;

    // The file's text, for the save of place `order` with check value `checkValue`.
    std::string toFile(unsigned long long order, std::string_view checkValue) const;
    // The challenge of a file written for the save of place `order` with check value
    // `checkValue`; nothing for a file of another save, of another format, or broken.
    static std::optional<SavedChallenge> fromFile(std::string_view bytes, unsigned long long order,
                                                  std::string_view checkValue);

    bool operator==(const SavedChallenge&) const = default;
};

}  // namespace qingwu
