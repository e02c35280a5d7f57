/*
 * Drives the real QML window from a test: it builds the engine on the test world's store, sends
 * keys and clicks, and finds items by name, page or text. load() creates the window and
 * startShell() takes it past the start-up screen; the page and input helpers rely on what these
 * two set. Nearly everything a test does ends in idle(), so that the next look at the window sees
 * the finished layout. Meanwhile a message handler collects warnings in one list for the whole
 * process, and the destructor fails the test if anything is left in it.
 */
#include "support/window/ui_window.h"
#include "controls/picture_images.h"

#include "shell/app_shell_state.h"

#include "data/store/settings_keys.h"

#include <QCoreApplication>
#include <QQmlIncubationController>
#include <QTest>
#include <QtQuickTest/quicktest.h>

namespace flirtdex::test {

using namespace Qt::StringLiterals;

namespace {

// Kept outside the class because a Qt message handler is a plain function without an object.
QStringList collected;

void collect(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && !message.startsWith(u"QStandardPaths"_s))
        collected << message;
}

} // namespace

QtMessageHandler collectWarnings()
{
    // Emptied before the handler is installed, so that warnings from an earlier test don't count
    // against this one.
    collected.clear();
    return qInstallMessageHandler(collect);
}

QStringList takeWarnings()
{
    // Hands over the list and leaves it empty. A test that expects a warning can call this itself,
    // and the destructor then no longer sees it.
    return std::exchange(collected, {});
}

Window::Window()
{
    // Installed before the store is opened, so warnings from opening it count as well.
    previousHandler = collectWarnings();
    EXPECT_TRUE(waitFor(world.db().openAsync()));
    world.db().setSetting(keys::onboardingComplete, keys::flagTrue);
    // No request to the update server from the tests.
    world.db().setSetting(config::updatePopupsDisabled.key, keys::flagTrue);
}

Window::~Window()
{
    // A page or list row still being built in slices when a test ends is
    // finished first: the engine warns when it is destroyed in the middle.
    QQmlIncubationController* incubation = engine ? engine->incubationController() : nullptr;
    if (incubation) {
        EXPECT_TRUE(QTest::qWaitFor([incubation] { return incubation->incubatingObjectCount() == 0; }, 5000));
    }
    // The engine goes while the handler is still collecting, so warnings from tearing down the QML
    // objects fail the test too. Only then is the previous handler put back and the list checked.
    engine.reset();
    qInstallMessageHandler(previousHandler);
    FlirtdexApp::setInstance(nullptr);
    const QStringList warnings = takeWarnings();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

void Window::load(bool waitForShell)
{
    // The store, the app object and the start-up state are in place before the engine loads the
    // QML, which may use them from its first binding on.
    AppDatabase::setInstance(&world.db());
    FlirtdexApp::setInstance(&app);
    app.setAssetsFolder(QStringLiteral(FLIRTDEX_PORTABLE_DIR "/assets"));
    startup = std::make_unique<StartupState>(world.db(), app, startupMinimumMs);
    engine = std::make_unique<QQmlApplicationEngine>();
    app.setEngine(engine.get());
    // As the program's main() does.
    engine->addImageProvider(QString::fromUtf16(PictureImages::name), new PictureImages(world.db().worldKey()));
    engine->setInitialProperties({{u"startup"_s, QVariant::fromValue(startup.get())}});
    engine->load(QUrl(u"qrc:/Flirtdex/Main.qml"_s));
    ASSERT_FALSE(engine->rootObjects().isEmpty());
    window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
    ASSERT_NE(window, nullptr);
    if (waitForShell)
        startShell();
}

void Window::startShell(const QString& secret)
{
    startup->start();
    // Unlocking follows start(), and an empty secret means that the world is not encrypted.
    if (!secret.isEmpty())
        startup->unlock(secret, false);
    // The shell is built in the background and shown once complete.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->property("handingOver").toBool(); }, 5000));
    shell = find("shellState");
    window->requestActivate();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    idle();
}

QObject* Window::find(const char* name)
{
    const QString wanted = QString::fromLatin1(name);
    // Goes through the tree breadth first. The first match is kept even when it is hidden, and
    // each later visible match replaces it: with a hidden, a visible and again a hidden item of
    // that name, the visible one is returned.
    QObject* found = nullptr;
    QList<QQuickItem*> queue{rootItem()};
    while (!queue.isEmpty()) {
        QQuickItem* next = queue.takeFirst();
        if (next->objectName() == wanted && (!found || next->isVisible()))
            found = next;
        queue.append(next->childItems());
    }
    // A popup is no visual item itself, so it is found only in the object tree.
    return found ? found : window->findChild<QObject*>(wanted);
}

namespace {

QString pageKey(Page page)
{
    for (const QVariant& entry : AppShellState::pages()) {
        if (entry.toMap().value(u"page"_s).value<Page>() == page)
            return entry.toMap().value(u"key"_s).toString();
    }
    // An unknown page has an empty key; pageItem() then looks for the name "page." alone.
    return {};
}

// The same search as Window::find(), but limited to top and what lies below it, so equal names on
// other pages don't interfere.
QQuickItem* findBelow(QQuickItem* top, const QString& name)
{
    QQuickItem* found = nullptr;
    QList<QQuickItem*> queue{top};
    while (!queue.isEmpty()) {
        QQuickItem* next = queue.takeFirst();
        if (next->objectName() == name && (!found || next->isVisible()))
            found = next;
        queue.append(next->childItems());
    }
    return found;
}

} // namespace

QQuickItem* Window::pageItem(Page page)
{
    QQuickItem* loader = findBelow(rootItem(), u"page."_s + pageKey(page));
    // The loader exists before its page does; its item is null until the page has been built.
    return loader ? loader->property("item").value<QQuickItem*>() : nullptr;
}

QQuickItem* Window::openPage(Page page)
{
    shell->setProperty("page", QVariant::fromValue(page));
    // Built in slices on its first visit: the page shows once it is complete.
    const auto onScreen = [&] {
        QQuickItem* top = pageItem(page);
        return top && top->isVisible();
    };
    // Reported as a test failure here, but the caller still gets nullptr and has to stop by
    // itself.
    if (!QTest::qWaitFor(onScreen, 5000)) {
        ADD_FAILURE() << "page " << pageKey(page).toStdString() << " was not built";
        return nullptr;
    }
    return pageItem(page);
}

QQuickItem* Window::inPage(Page page, const char* name)
{
    QQuickItem* top = pageItem(page);
    return top ? findBelow(top, QString::fromLatin1(name)) : nullptr;
}

QQuickItem* Window::rootItem()
{
    QQuickItem* content = window->contentItem();
    return content->parentItem() ? content->parentItem() : content;
}

QQuickItem* Window::withText(const QString& text)
{
    QList<QQuickItem*> queue{rootItem()};
    while (!queue.isEmpty()) {
        QQuickItem* next = queue.takeFirst();
        // The children of a hidden item are hidden too, so the whole branch can be left out.
        if (!next->isVisible())
            continue;
        if (next->inherits("QQuickAbstractButton") && next->property("text").toString() == text)
            return next;
        queue.append(next->childItems());
    }
    return nullptr;
}

bool Window::shownIn(QQuickItem* item, QObject* popup)
{
    auto* overlay = popup ? popup->property("parent").value<QQuickItem*>() : nullptr;
    if (!item || !overlay || !item->isVisible())
        return false;
    // The popup's x and y are relative to its parent, so all rectangles are mapped to scene
    // coordinates before they are compared.
    const QRectF frame = overlay->mapRectToScene(QRectF(popup->property("x").toReal(), popup->property("y").toReal(),
                                                        popup->property("width").toReal(),
                                                        popup->property("height").toReal()));
    // Inside the content, not under the frame's padding where a scrolled
    // body cuts it off.
    auto* content = popup->property("contentItem").value<QQuickItem*>();
    const QRectF inner = content->mapRectToScene(QRectF(0, 0, content->width(), content->height()));
    const QRectF shown = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return QRectF(0, 0, window->width(), window->height()).contains(frame) && inner.contains(shown);
}

bool Window::tabTo(QQuickItem* item)
{
    // The focus is checked before each key press, so an item that already has it gets no Tab. A
    // null item ends the loop at once and gives false.
    for (int i = 0; i < 10 && item && !item->hasActiveFocus(); ++i)
        key(Qt::Key_Tab);
    return item && item->hasActiveFocus();
}

bool Window::opened(const char* name)
{
    return find(name) && find(name)->property("opened").toBool();
}

bool Window::waitOpened(const char* name)
{
    return QTest::qWaitFor([&] { return opened(name); }, 3000);
}

bool Window::waitClosed(const char* name)
{
    // The popup has to exist: a misspelt name runs into the time-out and gives false instead of
    // passing as closed.
    return QTest::qWaitFor([&] { return find(name) && !find(name)->property("visible").toBool(); }, 3000);
}

bool Window::waitOverlaysStill()
{
    QQuickItem* overlays = item("overlays");
    if (!overlays || !QTest::qWaitFor([&] { return !overlays->property("busy").toBool(); }, 3000))
        return false;
    idle();
    return true;
}

void Window::idle()
{
    // The window system's events (a resize, an expose) first, then what
    // handling them posted.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    // Deferred deletions are not handled by plain event processing outside a running event loop,
    // so they are asked for by type. Otherwise items already given up could still be found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(QQuickTest::qWaitForPolish(window, 3000)) << "the window was not laid out";
}

void Window::key(Qt::Key k, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(window, k, modifiers);
    idle();
}

void Window::type(const char* text)
{
    // One key click for each character; the window catches up once, after the last one.
    for (const char* c = text; *c; ++c)
        QTest::keyClick(window, *c);
    idle();
}

void Window::click(QQuickItem* target)
{
    ASSERT_NE(target, nullptr);
    // The middle of the item in window coordinates: an item of 100 by 40 at (20, 10) is clicked at
    // (70, 30).
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    clickAt(centre.toPoint());
}

void Window::clickAt(QPoint point)
{
    QTest::mouseClick(window, Qt::LeftButton, {}, point);
    idle();
}

} // namespace flirtdex::test
