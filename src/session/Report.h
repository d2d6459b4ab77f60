#pragma once
// What the player sees as the result of one action, in order: the views play it, the driver prints it.
#include <string>
#include <vector>

#include "core/EscapedText.h"

namespace qingwu {

enum class SeenKind {
    Open,
    Close,
    Enable,
    Disable,
    Message,
    Text,
    Caption,
    Picture,
    Sound,
    Volume,
    Browse,
    Page,
    Reveal,
    Exit,
    Error,
    Copy,       // text put on the clipboard; the driver has no clipboard and prints nothing for it
    ShareCard,  // the share card of an ending to be saved as a picture; the driver prints nothing
    Notice,     // a short notice that fades by itself, with nothing to press
    AskFile,    // a screen asks for a file: "open", or "save NAME" with the name it proposes
};

struct Seen {
    SeenKind kind;
    std::string screen;  // screen or player; empty for message, notice, browse, exit and error
    std::string text;    // text, file, address, volume or reason
    bool operator==(const Seen&) const = default;
};

using Report = std::vector<Seen>;

// The driver's output line for one thing seen; empty for what the driver does not print.
std::string formatSeen(const Seen& seen);

}  // namespace qingwu
