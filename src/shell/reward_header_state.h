#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

class AppDatabase;
struct RewardSummary;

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
    // costs the GUI thread no frame. Reloads asked for while one runs become a
    // single one after it; changed follows with the newest answer only. A
    // reload when the store's change counter has not moved since the last one
    // reads nothing: the window loads the header while it is being built and
    // again when it is shown.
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
    void apply(const RewardSummary& summary);

    bool _reading = false;  // a read runs on a worker
    int _readAt = -1;       // the change counter when the last read started
    qint64 _balance = 0;
    QString _emblemSource;
};

} // namespace flirtdex
