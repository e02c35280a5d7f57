#include "controls/accessible_press.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPointer>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace flirtdex {

namespace {

constexpr const char* hookedProperty = "flirtdexAccessiblePress";

// The item's attached Accessible object, created when the QML set none of
// its properties (reading one through the item's context creates it).
QObject* accessibleAttached(QQuickItem* item)
{
    for (QObject* child : item->children()) {
        if (child->inherits("QQuickAccessibleAttached"))
            return child;
    }
    if (QQmlContext* context = qmlContext(item))
        (void)QQmlProperty::read(item, u"Accessible.name"_s, context);
    for (QObject* child : item->children()) {
        if (child->inherits("QQuickAccessibleAttached"))
            return child;
    }
    return nullptr;
}

// Clicks its button with the button's own key click, after the accessibility
// call has returned: a click may open a dialog or change the page the call
// came from.
class PressForwarder : public QObject {
    Q_OBJECT

public:
    explicit PressForwarder(QQuickItem* button)
        : QObject(button)
        , _button(button)
    {
    }

public slots:
    void press()
    {
        QTimer::singleShot(0, this, [this] { clickByKey(); });
    }

private:
    void clickByKey()
    {
        if (!_button || !_button->isEnabled() || !_button->isVisible())
            return;
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, u" "_s);
        QCoreApplication::sendEvent(_button, &down);
        if (!_button)
            return;
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, u" "_s);
        QCoreApplication::sendEvent(_button, &up);
    }

    QPointer<QQuickItem> _button;
};

void hook(QQuickItem* button)
{
    if (button->property(hookedProperty).toBool())
        return;
    button->setProperty(hookedProperty, true);
    QObject* attached = accessibleAttached(button);
    if (!attached)
        return;
    const int index = attached->metaObject()->indexOfSignal("pressAction()");
    if (index < 0)
        return;
    const QMetaMethod pressAction = attached->metaObject()->method(index);
    auto* forwarder = new PressForwarder(button);
    QObject::connect(attached, pressAction, forwarder,
                     forwarder->metaObject()->method(forwarder->metaObject()->indexOfSlot("press()")));
}

QAccessibleInterface* hookButtons(const QString&, QObject* object)
{
    if (auto* item = qobject_cast<QQuickItem*>(object); item && object->inherits("QQuickAbstractButton"))
        hook(item);
    return nullptr;  // Qt Quick's own factory builds the interface.
}

} // namespace

void installAccessiblePress()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&hookButtons);
}

} // namespace flirtdex

#include "accessible_press.moc"
