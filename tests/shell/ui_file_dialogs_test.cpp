// The window's own file dialogs, asked by a page as in the program: nothing
// answers for them. A request opens the window's dialog, its answer reaches
// the page, and a cancelled dialog leaves the page as it was.
#include "screens/backup/backup_page_state.h"
#include "support/window/ui_window.h"

#include <QFileInfo>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

class FileDialogWindow : public test::Window {
protected:
    void openBackup()
    {
        load();
        ASSERT_NE(openPage(Page::Backup), nullptr);
        state = pageItem(Page::Backup)->findChild<BackupPageState*>();
        ASSERT_NE(state, nullptr);
    }
    // The window's dialog once it shows.
    QObject* shownDialog(const char* name)
    {
        QObject* dialog = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            dialog = find(name);
            return dialog && dialog->property("visible").toBool();
        }, 5000);
        return shown ? dialog : nullptr;
    }

    BackupPageState* state = nullptr;
};

TEST_F(FileDialogWindow, TheSaveDialogOpensAndItsAnswerWritesTheBackup)
{
    openBackup();
    click(inPage(Page::Backup, "backup.save"));
    QObject* dialog = shownDialog("fileDialogs.save");
    ASSERT_NE(dialog, nullptr);
    // An open dialog is not work in progress yet.
    EXPECT_FALSE(state->showsProgress());
    EXPECT_TRUE(dialog->property("selectedFile").toUrl().fileName().startsWith(u"kavalor_flirtdex_backup_"_s));

    // As a person answers it: the folder, a name typed over the suggestion, the button.
    const QString chosen = world.path(u"chosen"_s);
    dialog->setProperty("currentFolder", QUrl::fromLocalFile(QFileInfo(chosen).path()));
    QQuickItem* name = item("fileNameTextField");
    ASSERT_NE(name, nullptr);
    click(name);
    key(Qt::Key_A, Qt::ControlModifier);
    type("chosen");
    key(Qt::Key_Return);
    ASSERT_NE(withText(u"Speichern"_s), nullptr);
    click(withText(u"Speichern"_s));    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->busy(); }, 20000));
    EXPECT_TRUE(QFileInfo::exists(chosen + u".kfxbackup"_s));
}

TEST_F(FileDialogWindow, ACancelledOpenDialogLeavesThePageUsable)
{
    openBackup();
    for (const char* button : {"backup.restore", "backup.importCsv", "backup.restore"}) {
        click(inPage(Page::Backup, button));
        QObject* dialog = shownDialog("fileDialogs.open");
        ASSERT_NE(dialog, nullptr) << button;
        EXPECT_TRUE(state->busy());
        QMetaObject::invokeMethod(dialog, "reject");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state->busy(); }, 5000)) << button;
    }
}

} // namespace
} // namespace flirtdex
