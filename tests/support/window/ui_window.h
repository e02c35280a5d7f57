#pragma once

// The real program window, loaded offscreen from the QML module and driven with
// keys and clicks, on a test world's store.

#include "controls/flirtdex_app.h"
#include "shell/page.h"
#include "shell/startup_state.h"
#include "support/settle.h"
#include "support/world.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace flirtdex::test {

// Starts collecting warnings and errors (QML warnings among them); returns the
// previous handler.
QtMessageHandler collectWarnings();
// What was collected since the last call.
[[nodiscard]] QStringList takeWarnings();

// The store is open; the welcome is answered and the update check at start is
// off, unless a test changes that before load(). A test fails when QML warned.
class Window : public ::testing::Test {
protected:
    Window();
    ~Window() override;

    // Loads the window and, unless waitForShell is false, waits for the main
    // window and the end of its start sequence (or for it to wait on a dialog).
    void load(bool waitForShell = true);
    // Starts the start-up screen and waits for the main window, as load does;
    // an encrypted world is unlocked with secret first.
    void startShell(const QString& secret = {});

    // Items by object name: the visual tree (delegates and popups included),
    // then the object tree (popups themselves). A visible match wins.
    QObject* find(const char* name);
    // Shows the page through the shell, as the navigation does, and returns it
    // once it is built (pages are built on their first visit).
    QQuickItem* openPage(Page page);
    // The page's item when it was built, else nullptr.
    QQuickItem* pageItem(Page page);
    // An item by object name inside one page only.
    QQuickItem* inPage(Page page, const char* name);
    // The top of the visual tree, above the window's content (popups included).
    QQuickItem* rootItem();
    QQuickItem* item(const char* name) { return qobject_cast<QQuickItem*>(find(name)); }
    // The visible button (or other control) whose text is exactly text.
    QQuickItem* withText(const QString& text);
    // The item lies whole inside the content of the popup (a dialog, a sheet),
    // and the popup whole inside the window: the user sees it and can reach it.
    [[nodiscard]] bool shownIn(QQuickItem* item, QObject* popup);
    // Presses Tab until the item has the keyboard focus (at most ten times).
    [[nodiscard]] bool tabTo(QQuickItem* item);
    bool opened(const char* name);
    // Waits until the popup is open: a popup counts as opened once its opening
    // transition has ended.
    [[nodiscard]] bool waitOpened(const char* name);
    [[nodiscard]] bool waitClosed(const char* name);
    // Waits until no page on top is sliding in or out (the overlay stack's
    // push and pop transitions), then for idle().
    [[nodiscard]] bool waitOverlaysStill();

    // Lets the window catch up with what happened: posted events (deferred
    // deletions among them) handled and every item laid out and polished.
    void idle();
    // Waits until the page state shows its newest read and the window has
    // laid out what it shows.
    template <typename State>
    void settle(const State& state)
    {
        test::settle(state);
        idle();
    }

    // Input, each followed by idle().
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void type(const char* text);
    void click(QQuickItem* target);
    // A click at a window point (outside every dialog, for instance).
    void clickAt(QPoint point);

    QtMessageHandler previousHandler = nullptr;
    // The start-up screen's minimum time: the length of its progress animation.
    int startupMinimumMs = 0;
    World world;
    FlirtdexApp app{nullptr};
    std::unique_ptr<StartupState> startup;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;
    QObject* shell = nullptr;
};

} // namespace flirtdex::test
