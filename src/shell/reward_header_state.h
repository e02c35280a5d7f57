#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

class AppDatabase;

// The reward display of the title bar: the balance and the worn emblem.
class RewardHeaderState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(QString emblemSource READ emblemSource NOTIFY changed)

public:
    explicit RewardHeaderState(QObject* parent = nullptr);
    explicit RewardHeaderState(AppDatabase& database, QObject* parent = nullptr);

    // Loads balance and emblem again (on every change of the change counter).
    // The sum over the activity log runs on a worker thread, so a large journal
    // costs the GUI thread no frame; changed follows with the newest answer.
    Q_INVOKABLE void reload();

    // balance + " ✦"; 0 while loading.
    [[nodiscard]] QString label() const;
    // The worn emblem's picture as a URL, empty when none is worn or the id is
    // not in the catalogue (the header then shows the stars icon).
    [[nodiscard]] const QString& emblemSource() const { return _emblemSource; }

signals:
    void changed();

private:
    AppDatabase& _database;
    int _request = 0;  // the newest reload: older answers are dropped
    qint64 _balance = 0;
    QString _emblemSource;
};

} // namespace flirtdex
