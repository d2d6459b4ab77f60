// Qt's own words — context menus, the file dialog, standard buttons — speak the game's language
// once the game has set up the application, whatever language the desktop speaks, and Qt merely
// stays in English when its translations are not installed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <memory>

#include "screens/GameApp.h"

#include "../TestTables.h"

using namespace qingwu;

namespace {

bool hasHanCharacter(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) return true;
    return false;
}

// The texts of a widget's standard context menu, separators left out.
template <typename Edit>
QStringList contextMenuTexts() {
    Edit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) texts << action->text();
    return texts;
}

QStringList standardButtonTexts() {
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                         QDialogButtonBox::No | QDialogButtonBox::Close);
    QStringList texts;
    for (const QAbstractButton* button : box.buttons()) texts << button->text();
    return texts;
}

// Every text in `now` is Chinese and none is still the English one it replaces.
void expectTranslated(const QStringList& english, const QStringList& now, const char* what) {
    ASSERT_EQ(now.size(), english.size()) << what;
    ASSERT_FALSE(now.isEmpty()) << what;
    for (qsizetype i = 0; i < now.size(); ++i) {
        EXPECT_TRUE(hasHanCharacter(now[i])) << what << ": " << now[i].toStdString();
        EXPECT_NE(now[i], english[i]) << what;
    }
}

TEST(QtTranslationTest, QtSpeaksChineseFromTheGamesSetUpAndEnglishWithoutItsTranslations) {
    // The desktop speaks English (the test runs under LC_ALL=C.UTF-8), and the translations are
    // not where they are looked for: Qt speaks English and everything works.
    const QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    EXPECT_FALSE(GameApp::installQtTranslations(empty.path()));
    const QStringList lineEditEnglish = contextMenuTexts<QLineEdit>();
    const QStringList textEditEnglish = contextMenuTexts<QTextEdit>();
    const QStringList buttonsEnglish = standardButtonTexts();
    EXPECT_TRUE(lineEditEnglish.value(0).startsWith(QStringLiteral("&Undo")))
        << lineEditEnglish.join('|').toStdString();
    for (const QString& text : lineEditEnglish + textEditEnglish + buttonsEnglish)
        EXPECT_FALSE(hasHanCharacter(text)) << text.toStdString();

    // What the game does before its first window: Qt's own words turn Chinese.
    GameApp::setUpApplication();
    expectTranslated(lineEditEnglish, contextMenuTexts<QLineEdit>(), "the input box's menu");
    expectTranslated(textEditEnglish, contextMenuTexts<QTextEdit>(), "the text box's menu");
    expectTranslated(buttonsEnglish, standardButtonTexts(), "the standard buttons");

    // The share card's dialog is Qt's own, in Chinese, proposing the file it was given.
    const QTemporaryDir pictures;
    ASSERT_TRUE(pictures.isValid());
    const QString proposed = pictures.filePath(QStringLiteral("青梧志-20261213-1520.png"));
    QFile earlier(pictures.filePath(QStringLiteral("青梧志-20261212-2100.png")));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    ASSERT_EQ(earlier.write("card!"), 5);
    earlier.close();
    std::unique_ptr<QFileDialog> dialog(GameApp::makeShareCardDialog(nullptr, shippedTables().screens, proposed));
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("保存成绩图片"));
    dialog->show();
    QApplication::processEvents();
    const auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nameBox, nullptr);
    EXPECT_EQ(nameBox->text(), QStringLiteral("青梧志-20261213-1520.png"));
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(pictures.path()).canonicalPath());

    const auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(buttons->button(QDialogButtonBox::Cancel), nullptr);
    EXPECT_TRUE(buttons->button(QDialogButtonBox::Cancel)->text().contains(QStringLiteral("取消")));
    QStringList pushButtons;
    for (const QPushButton* button : buttons->findChildren<QPushButton*>())
        pushButtons << button->text();
    EXPECT_TRUE(pushButtons.filter(QStringLiteral("保存")).size() == 1)
        << pushButtons.join('|').toStdString();

    // Every word the dialog shows: its labels, buttons, the tool buttons' tips, the columns.
    QStringList shown;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty()) shown << label->text();
    for (const QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->isVisible()) shown << button->text();
    for (const QToolButton* button : dialog->findChildren<QToolButton*>())
        if (button->isVisible() && !button->toolTip().isEmpty()) shown << button->toolTip();
    const QAbstractItemModel* files =
        dialog->findChild<QAbstractItemModel*>(QStringLiteral("qt_filesystem_model"));
    ASSERT_NE(files, nullptr);
    for (int column = 0; column < files->columnCount(); ++column)
        shown << files->headerData(column, Qt::Horizontal).toString();
    EXPECT_GE(shown.size(), 10) << shown.join('|').toStdString();
    for (const QString& text : shown) EXPECT_TRUE(hasHanCharacter(text)) << text.toStdString();

    // The file list, read on a thread of Qt's, gives the earlier card's size and date in Chinese.
    const QAbstractItemModel* list = dialog->proxyModel();
    ASSERT_NE(list, nullptr);
    const auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    ASSERT_NE(view, nullptr);
    QElapsedTimer clock;
    clock.start();
    while (list->rowCount(view->rootIndex()) == 0 && clock.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    const QModelIndex folder = view->rootIndex();
    ASSERT_EQ(list->rowCount(folder), 1);
    EXPECT_EQ(list->index(0, 0, folder).data().toString(),
              QStringLiteral("青梧志-20261212-2100.png"));
    EXPECT_EQ(list->index(0, 1, folder).data().toString(), QStringLiteral("5 字节"));
    const QString date = list->index(0, 3, folder).data().toString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}/\\d{1,2}/\\d{1,2} \\d{1,2}:\\d{2}$"))
                    .match(date)
                    .hasMatch())
        << date.toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
