#pragma once
// The challenge a save carries in its challenge file beside the pair ("sav.chl", "savn.chl"):
// the code as the player sees it and where its dice stand, so that a load goes on with the same
// dice. The save layer keeps them as text; the game reads the code back and checks it.
//
// The file holds a line naming its format, the code, the dice's position, and the save it belongs
// to: the save's place in the order of saves and its check value, both written by the same
// commit. A file that names another save (left by a version of the game that did not know it, or
// put there by hand) is not the loaded game's.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qingwu {

struct SavedChallenge {
    // A challenge file holds four short lines; anything larger is not one.
    static constexpr std::size_t kMaxFileBytes = 256;

    std::string code;
    std::string dicePosition;

    // The file's text, for the save of place `order` with check value `checkValue`.
    std::string toFile(unsigned long long order, std::string_view checkValue) const;
    // The challenge of a file written for the save of place `order` with check value
    // `checkValue`; nothing for a file of another save, of another format, or broken.
    static std::optional<SavedChallenge> fromFile(std::string_view bytes, unsigned long long order,
                                                  std::string_view checkValue);

    bool operator==(const SavedChallenge&) const = default;
};

}  // namespace qingwu
