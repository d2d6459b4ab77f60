/*
 * Rewrites only the display text of a QFileSystemModel's size and date columns through the default
 * QLocale, and passes every other role, column or source model through unchanged.
 */
#include "screens/ChineseFileDetails.h"

#include <QFileSystemModel>
#include <QLocale>

namespace qingwu {

namespace {
// QFileSystemModel's columns.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;
}  // namespace

ChineseFileDetails::ChineseFileDetails(QObject* parent) : QIdentityProxyModel(parent) {}

QVariant ChineseFileDetails::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    // Until the dialog sets a file system model as the source, every request falls through here
    // untouched.
    if (role != Qt::DisplayRole || !files || !index.isValid()) return QIdentityProxyModel::data(index, role);
    // The rows are the same in both models, but isDir, size and lastModified need the source
    // model's own index.
    const QModelIndex source = mapToSource(index);
    // QLocale(): the game's own locale, Chinese whatever the desktop says.
    if (index.column() == kSizeColumn && !files->isDir(source)) return QLocale().formattedDataSize(files->size(source));
    if (index.column() == kDateColumn) return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    return QIdentityProxyModel::data(index, role);
}

}  // namespace qingwu
