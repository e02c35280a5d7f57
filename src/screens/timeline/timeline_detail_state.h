#pragma once

#include "data/store/row.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// The page of one event: what it shows of the row it was opened with. It
// does not follow later changes of the event, but it follows privacy mode.
class TimelineDetailState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap event READ event WRITE setEvent NOTIFY eventChanged)
    Q_PROPERTY(QString title READ title NOTIFY eventChanged)
    // The person's name, with "⛔ " before it for an ended contact.
    Q_PROPERTY(QString personLabel READ personLabel NOTIFY eventChanged)
    Q_PROPERTY(bool ended READ ended NOTIFY eventChanged)
    // The date part of the stored date-time; empty when it cannot be read.
    Q_PROPERTY(QString dateText READ dateText NOTIFY eventChanged)
    Q_PROPERTY(QString typeLabel READ typeLabel NOTIFY eventChanged)
    // rating + " / 5", or empty when unrated.
    Q_PROPERTY(QString ratingLabel READ ratingLabel NOTIFY eventChanged)
    // The whole description, untrimmed; empty when blank.
    Q_PROPERTY(QString description READ description NOTIFY eventChanged)
    Q_PROPERTY(QStringList tags READ tags NOTIFY eventChanged)

public:
    explicit TimelineDetailState(QObject* parent = nullptr);

    [[nodiscard]] QVariantMap event() const { return _event.toMap(); }
    void setEvent(const QVariantMap& event);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString personLabel() const;
    [[nodiscard]] bool ended() const;
    [[nodiscard]] QString dateText() const;
    [[nodiscard]] QString typeLabel() const;
    [[nodiscard]] QString ratingLabel() const;
    [[nodiscard]] QString description() const;
    [[nodiscard]] QStringList tags() const;

signals:
    void eventChanged();

private:
    Row _event;
};

} // namespace flirtdex
