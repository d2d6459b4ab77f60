#pragma once
// The names of a life's grades and of its ends (grades.toml): the hall of lives shows both, the
// ending's result page the grade beside the score.
#include <map>
#include <string>
#include <string_view>

#include "content/ContentSource.h"

namespace qingwu {

struct EndingTables;

struct EndingNames {
    std::string gradeCaption;  // before the grade's name on the result page
    // By the grade picture's name ("jj01" for pict/jj01.p).
    std::map<std::string, std::string, std::less<>> grades;
    // By how the life ended: "none" (it reached thirty), or the cause ("health", …).
    std::map<std::string, std::string, std::less<>> ends;

    // The name of a grade, or of an end; the code itself when it has none (a hall written by
    // another version of the game).
    std::string grade(std::string_view code) const;
    std::string end(std::string_view death) const;
};

// Reads grades.toml: a name for the grade of each verdict's picture, and one for each way a life
// ends. Throws ContentError naming file, table and key.
EndingNames readEndingNames(const ContentSource& source, const EndingTables& ending);

}  // namespace qingwu
