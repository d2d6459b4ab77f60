/*
 * Turns one seen thing into the driver's output line: a keyword, followed by the screen id, the
 * text or both, depending on the kind. Free text (messages, notices, screen text, captions, file
 * questions, errors) goes through escapeText, while file names, addresses and volumes are printed
 * as they are. For example, a Text seen on screen `jiyu` prints as "text jiyu" followed by the
 * escaped text.
 */
#include "session/Report.h"

namespace qingwu {

std::string formatSeen(const Seen& seen) {
    switch (seen.kind) {
        case SeenKind::Open: return "open " + seen.screen;
        case SeenKind::Close: return "close " + seen.screen;
        case SeenKind::Enable: return "enable " + seen.screen;
        case SeenKind::Disable: return "disable " + seen.screen;
        case SeenKind::Message: return "message " + escapeText(seen.text);
        case SeenKind::Notice: return "notice " + escapeText(seen.text);
        case SeenKind::Text: return "text " + seen.screen + " " + escapeText(seen.text);
        case SeenKind::Caption: return "caption " + seen.screen + " " + escapeText(seen.text);
        case SeenKind::Picture: return "picture " + seen.screen + " " + seen.text;
        case SeenKind::Sound: return "sound " + seen.screen + " " + seen.text;
        case SeenKind::Volume: return "volume " + seen.screen + " " + seen.text;
        case SeenKind::Browse: return "browse " + seen.text;
        case SeenKind::Page: return "page " + seen.screen + " " + seen.text;
        case SeenKind::Reveal: return "reveal " + seen.screen;
        case SeenKind::Exit: return "exit";
        case SeenKind::AskFile: return "ask " + seen.screen + " " + escapeText(seen.text);
        case SeenKind::Error: return "error " + escapeText(seen.text);
        case SeenKind::Copy:
        // Copy and ShareCard give an empty line, which the driver leaves unprinted.
        case SeenKind::ShareCard: return {};
    }
    // This is reached only by a value outside the listed kinds.
    return {};
}

}  // namespace qingwu
