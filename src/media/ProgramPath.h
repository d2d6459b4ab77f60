#pragma once
// Paths of the files that live next to the program ("sound/next.wav", "pict\gd01.p").
#include <QString>

namespace qingwu {

class ProgramPath {
public:
    // The full path of a file given relative to the program folder, either separator accepted.
    static QString resolve(const QString& programFolder, const QString& relativePath);
};

}  // namespace qingwu
