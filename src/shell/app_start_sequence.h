#pragma once

#include "shell/start_sequence.h"

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace flirtdex {

class AppDatabase;
class AppShellState;

// The main window's start sequence in its fixed order: theme, PIN, notices
// about the file (a damaged one set aside, from a newer program, readable
// only), welcome, goal
// migration, automatic backup, update check. Steps that need a dialog
// ask for it with a signal and wait until QML reports the answer through the
// matching invokable. Owned by the window's state; GUI thread only.
class AppStartSequence : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main window's state owns its start sequence.")

public:
    AppStartSequence(AppDatabase& database, AppShellState& shell);

    [[nodiscard]] bool running() const { return _sequence.running(); }
    // Runs the steps from the first one; finished reports the end.
    void start();

    // Answers of the steps' dialogs.
    Q_INVOKABLE void unlocked();
    Q_INVOKABLE void noticeAnswered();
    Q_INVOKABLE void welcomeAnswered(bool yes);
    Q_INVOKABLE void migrationAnswered(const QStringList& selectedIds);

signals:
    void pinPromptRequested();
    // Notices about the database file as pieces for the translation, a
    // paragraph break between two notices.
    void noticeRequested(const QStringList& parts);
    void welcomeRequested();
    void migrationRequested(const QVariantList& goals);
    // The last step: the window runs the update check at start.
    void startupUpdateCheck();
    void stepStarted(const QString& name);
    void finished(bool completed);

private:
    QFuture<void> waitForAnswer();
    void answer();
    void failAnswer(const QString& message);

    QFuture<void> themeStep();
    QFuture<void> unlockStep();
    QFuture<void> noticeStep();
    QFuture<void> welcomeStep();
    QFuture<void> migrationStep();
    QFuture<void> backupStep();
    QFuture<void> updateStep();

    AppDatabase& _database;
    AppShellState& _shell;
    StartSequence _sequence;
    std::shared_ptr<QPromise<void>> _pending;
};

} // namespace flirtdex
