#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// Small formatting rules every screen shares: dates, person labels and
// initials, download sizes. Reached from QML as the singleton Formats.
class Formats : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The date part of a timestamp: the first 10 characters, or the text
    // unchanged when it is shorter.
    Q_INVOKABLE static QString date(const QString& text);
    // The person's name trimmed, or "Ohne Namen" when it is missing or blank.
    Q_INVOKABLE static QString personLabel(const QVariantMap& person);
    // "?" for a person without a name, else its first character (grapheme:
    // an emoji with its modifiers, a letter with its accents) upper-cased.
    Q_INVOKABLE static QString personInitial(const QVariantMap& person);
    // Download sizes: "… MB" with one decimal from 1 MiB on, "… KB" rounded
    // below, and a sentence when the size is unknown (absent, 0 or negative).
    Q_INVOKABLE static QString fileSize(const QVariant& bytes);
};

} // namespace flirtdex
