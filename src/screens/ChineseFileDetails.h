#pragma once
// The sizes and dates of a Qt file dialog's file list in the game's language: Qt writes them in
// the desktop's language, which its translations do not reach.
#include <QIdentityProxyModel>

namespace qingwu {

class ChineseFileDetails : public QIdentityProxyModel {
    Q_OBJECT
public:
    // Shows a QFileSystemModel (set as its source by the dialog) with Chinese sizes and dates.
    explicit ChineseFileDetails(QObject* parent = nullptr);

    // The file system model's data, its size and date columns written by the game's locale.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

}  // namespace qingwu
