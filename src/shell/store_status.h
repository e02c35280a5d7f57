#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

class AppDatabase;

// What the window shows about the opened store: its file and schema version
// once the opening has finished, or the German error sentence when it failed.
class StoreStatus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the program")
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString databasePath READ databasePath NOTIFY changed)
    Q_PROPERTY(int schemaVersion READ schemaVersion NOTIFY changed)
    Q_PROPERTY(QString title READ title CONSTANT)

public:
    explicit StoreStatus(AppDatabase& database, QObject* parent = nullptr);

    // Starts opening the store off the GUI thread; the result arrives on it.
    void start();

    [[nodiscard]] bool ready() const { return _ready; }
    [[nodiscard]] const QString& error() const { return _error; }
    [[nodiscard]] const QString& databasePath() const { return _databasePath; }
    [[nodiscard]] int schemaVersion() const { return _schemaVersion; }
    [[nodiscard]] static QString title();

signals:
    void changed();

private:
    AppDatabase& _database;
    bool _ready = false;
    QString _error;
    QString _databasePath;
    int _schemaVersion = 0;
};

} // namespace flirtdex
