// What a screen reader does: it presses a control through its accessible
// action, and the control does what a click does.
#include "support/window/ui_window.h"

#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

class AccessiblePress : public test::Window {
protected:
    // Presses the item as assistive technology does; false when the item
    // offers no press action.
    bool press(QQuickItem* target)
    {
        // A screen reader's calls arrive through the event loop.
        QCoreApplication::processEvents();
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(target);
        QAccessibleActionInterface* actions = accessible ? accessible->actionInterface() : nullptr;
        if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
            return false;
        actions->doAction(QAccessibleActionInterface::pressAction());
        return true;
    }
};

TEST_F(AccessiblePress, AButtonDoesWhatAClickDoes)
{
    load();
    ASSERT_FALSE(shell->property("privacy").toBool());
    ASSERT_TRUE(press(item("privacyButton")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shell->property("privacy").toBool(); }, 2000));
    // Once: a second press turns it off again.
    ASSERT_TRUE(press(item("privacyButton")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shell->property("privacy").toBool(); }, 2000));
}

TEST_F(AccessiblePress, ANavigationEntryAndADialogButtonRespond)
{
    load();
    QQuickItem* entry = withText(u"Backup & Daten"_s);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(press(entry));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pageItem(Page::Backup) && pageItem(Page::Backup)->isVisible(); }, 3000));

    QQuickItem* restore = inPage(Page::Backup, "backup.restore");
    ASSERT_TRUE(press(restore));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        QObject* dialog = find("fileDialogs.open");
        return dialog && dialog->property("visible").toBool();
    }, 3000));
}

TEST_F(AccessiblePress, ADisabledButtonIgnoresThePress)
{
    load();
    QQuickItem* button = item("privacyButton");
    button->setEnabled(false);
    ASSERT_TRUE(press(button));
    // The press is carried out on the next turn of the event loop.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(shell->property("privacy").toBool());
}

} // namespace
} // namespace flirtdex
