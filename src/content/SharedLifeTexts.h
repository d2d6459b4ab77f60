#pragma once
// The words of a shared life (screens.toml's sharedLife table): exporting a challenge life as a
// file, watching a friend's life again, a duel beside it, and the window that plays it back.
#include <map>
#include <string>

#include "content/TextTemplate.h"

namespace qingwu {

struct SharedLifeTexts {
    // The buttons: on a challenge's ending and in the hall, and in the challenge window.
    std::string exportLife, watch, duel;
    // The file dialogs: the kind of file, and the name proposed for one saved ({code}).
    std::string filter;
    TextTemplate proposedName;
    // The line to paste to a friend ({code} {shown}), and how an export went ({path}).
    TextTemplate share, exported, exportFailed;
    std::string notWhole;
    // Why a file does not open ({path}), and a life that does not end as its file claims.
    TextTemplate unreadable;
    std::string damaged, otherVersion, notPlayable, mismatch;
    // A duel armed in the challenge window ({shown}: the friend's figure), the friend's name on the
    // screens, and the friend's figure of a life shared before its end.
    TextTemplate duelReady;
    std::string friendName, unfinished;
    // The ending's comparison: its heading, the two columns, and each value's name by its key
    // ("shown", "money", …).
    std::string compareTitle, mine, theirs;
    // The tip of the better figure of a row.
    std::string better;
    std::map<std::string, std::string, std::less<>> valueNames;
    // The window that plays a life back.
    std::string caption, pause, resume, normalSpeed, fastSpeed, step, leave, ended;
    // The state of the playback: going on, or held.
    std::string playing, paused;
    TextTemplate title;     // {code}
    TextTemplate progress;  // {month} {months}
};

}  // namespace qingwu
