#include "media/ProgramPath.h"

#include <QDir>

namespace qingwu {

QString ProgramPath::resolve(const QString& programFolder, const QString& relativePath) {
    // Screens name files with backslashes as often as with slashes.
    QString path = relativePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.startsWith(QLatin1Char('/'))) path.remove(0, 1);
    return QDir(programFolder).filePath(path);
}

}  // namespace qingwu
