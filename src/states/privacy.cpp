/*
 * Holds the two flags and maps private values to placeholders. The static functions take the
 * decision as a parameter, while their member overloads get it from hides().
 */
#include "states/privacy.h"

#include <QQmlEngine>

namespace flirtdex {

Privacy* Privacy::instance()
{
    static Privacy* const privacy = new Privacy(nullptr);  // lives for the whole run
    return privacy;
}

Privacy* Privacy::create(QQmlEngine*, QJSEngine*)
{
    Privacy* privacy = instance();
    // Otherwise the QML engine could delete the object that instance() keeps handing out.
    QJSEngine::setObjectOwnership(privacy, QJSEngine::CppOwnership);
    return privacy;
}

void Privacy::setOn(bool on)
{
    if (on == _on)
        return;
    _on = on;
    emit changed();
}

void Privacy::setLocked(bool locked)
{
    if (locked == _locked)
        return;
    _locked = locked;
    emit changed();
}

QString Privacy::shownText(Content content, const QString& text, bool on)
{
    if (!on)
        return text;
    switch (content) {
    case Content::Name:
        return entry.toString();
    case Content::Initial:
        return mark.toString();
    case Content::Picture:
        return {};
    case Content::Text:
        // Blank text is returned unchanged, while "Hi" becomes the dash.
        return text.trimmed().isEmpty() ? text : dash.toString();
    }
    return {};
}

QVariant Privacy::shown(Content content, const QVariant& value, bool on)
{
    if (!on)
        return value;
    // Checked before toString(), which would turn null into an empty string.
    if (content == Content::Text && (!value.isValid() || value.isNull()))
        return value;
    // Items are replaced one by one, so two non-blank tags give two dashes.
    if (value.typeId() == QMetaType::QStringList) {
        QStringList hidden;
        for (const QString& item : value.toStringList())
            hidden << shownText(content, item, on);
        return hidden;
    }
    return shownText(content, value.toString(), on);
}

} // namespace flirtdex
