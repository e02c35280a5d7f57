#include "controls/accessible_press.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPointer>
#include <QtQml/qqml.h>
#include <QQuickItem>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace flirtdex {

namespace {

constexpr const char* hookedProperty = "flirtdexAccessiblePress";

// The item's attached Accessible object, the one Qt Quick reads, created
// when the QML set none of its properties. The type is Qt Quick's own and
// has no public header: it is learnt from the first one met (the window's
// controls name themselves).
QObject* accessibleAttached(QQuickItem* item)
{
    static QQmlAttachedPropertiesFunc attach = nullptr;
    if (!attach) {
        for (QObject* child : item->children()) {
            const QMetaObject* type = child->metaObject();
            while (type && qstrcmp(type->className(), "QQuickAccessibleAttached") != 0)
                type = type->superClass();
            if (type) {
                attach = qmlAttachedPropertiesFunction(nullptr, type);
                break;
            }
        }
    }
    return attach ? qmlAttachedPropertiesObject(item, attach, true) : nullptr;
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
        // A click takes the focus first where the button accepts it from a
        // click: a field that was being edited ends its editing as it does
        // under the mouse (a file name typed into a file dialog, say).
        const auto policy = Qt::FocusPolicy(_button->property("focusPolicy").toInt());
        if (policy & Qt::ClickFocus)
            _button->forceActiveFocus(Qt::MouseFocusReason);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, u" "_s);
        QCoreApplication::sendEvent(_button, &down);
        if (!_button)
            return;
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, u" "_s);
        QCoreApplication::sendEvent(_button, &up);
    }

    QPointer<QQuickItem> _button;
};

// Qt's own file dialog draws its "up" button with an icon only; a screen
// reader would have nothing to say. It is the one button of the folder bar
// without a text (the others name the folders): it gets a text, shown as
// before by its icon alone, and names itself by it as every button does.
void nameFolderUpButton(QQuickItem* button)
{
    if (!button->property("text").toString().isEmpty())
        return;
    for (QQuickItem* parent = button->parentItem(); parent; parent = parent->parentItem()) {
        if (QByteArrayView(parent->metaObject()->className()).contains("FolderBreadcrumbBar")) {
            constexpr int iconOnly = 0;  // AbstractButton.IconOnly
            button->setProperty("display", iconOnly);
            button->setProperty("text", QCoreApplication::translate("FileDialog", "Übergeordneter Ordner"));
            return;
        }
    }
}

void hook(QQuickItem* button)
{
    // Making the attached object tells the accessibility layer, which asks
    // the factory about the button again: that call finds it marked.
    if (button->property(hookedProperty).toBool())
        return;
    button->setProperty(hookedProperty, true);
    QObject* attached = accessibleAttached(button);
    if (!attached) {
        button->setProperty(hookedProperty, false);  // asked again once the type is known
        return;
    }
    nameFolderUpButton(button);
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
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item || !object->inherits("QQuickAbstractButton"))
        return nullptr;
    // Qt asks about a control while it is still being built: its attached
    // Accessible object, under construction, announces itself. One made
    // then would be a second that Qt never reads. Such a control has no
    // parent item yet; it is hooked on the next turn of the event loop,
    // before any call of a screen reader can reach it.
    if (item->parentItem())
        hook(item);
    else
        QTimer::singleShot(0, item, [item] { hook(item); });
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
