#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// A composed text cut into runs of digits and runs of everything else, so a
// view can translate the fixed pieces one by one ("Podiumsplatz ", "1").
[[nodiscard]] QStringList textPieces(const QString& text);

// Composed texts for the view, cut into pieces the translation knows: QML
// shows `TextPieces.split(text).map(piece => qsTr(piece)).join("")`, so the
// fixed parts of "Podiumsplatz 1" or "12% Datengrundlage · 2 offene
// Datenpunkte" change language while the numbers stay.
class TextPieces : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // A variant, so the view may call array functions on it.
    Q_INVOKABLE static QVariant split(const QString& text) { return textPieces(text); }
};

} // namespace flirtdex
