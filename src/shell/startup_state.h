#pragma once

#include "shell/flirtdex_app.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

class AppDatabase;

// The start-up gate: opens the store off the GUI thread while a minimum wait
// runs, applies the stored language, then reports ready. The start-up screen's
// rotating message lives here too.
//
// opened turns true once the store is open and the stored language and accent
// are read (both off the GUI thread): from then on the window may build the
// application in the background while the start-up screen still shows.
//
// When the store cannot be opened, error holds the German sentence and ready
// stays false: the screen shows it with a way to quit instead of waiting
// forever.
class StartupState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the program")
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(bool opened READ opened NOTIFY openedChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(int messageIndex READ messageIndex NOTIFY messageIndexChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageIndexChanged)
    Q_PROPERTY(int minimumMs READ minimumMs CONSTANT)

public:
    StartupState(AppDatabase& database, FlirtdexApp& app, int minimumMs = 3000, QObject* parent = nullptr);

    // Starts opening and the minimum wait at the same moment (_prepareApp).
    void start();

    [[nodiscard]] bool ready() const { return _ready; }
    [[nodiscard]] bool opened() const { return _opened; }
    [[nodiscard]] const QString& error() const { return _error; }
    [[nodiscard]] int messageIndex() const { return _messageIndex; }
    [[nodiscard]] QString message() const { return messages().at(_messageIndex); }
    [[nodiscard]] int minimumMs() const { return _minimumMs; }
    [[nodiscard]] static const QStringList& messages();

    // The message timer's tick: the next of the six messages, wrapping around.
    Q_INVOKABLE void nextMessage();
    // The way out after a failed opening.
    Q_INVOKABLE void quit();

signals:
    void readyChanged();
    void openedChanged();
    void errorChanged();
    void messageIndexChanged();

private:
    void readStoredLook();
    // Shows the failure of a finished step; false when it succeeded.
    template <typename T>
    bool failed(QFuture<T> step);
    void finishWhenDone();

    AppDatabase& _database;
    FlirtdexApp& _app;
    int _minimumMs;
    QTimer _minimumWait;
    FlirtdexApp::StoredLook _look;
    bool _opened = false;
    bool _waited = false;
    bool _ready = false;
    QString _error;
    int _messageIndex = 0;
};

} // namespace flirtdex
