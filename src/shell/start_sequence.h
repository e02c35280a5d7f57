#pragma once

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace flirtdex {

// Steps that run strictly one after another, each awaited before the next
// starts. A step that throws, or whose future fails, ends the sequence: the
// later steps do not run. Continuations run on the owner's (GUI) thread.
class StartSequence : public QObject {
    Q_OBJECT

public:
    using Step = std::function<QFuture<void>()>;

    using QObject::QObject;

    // Appends a step; only before start.
    void add(QString name, Step step);
    // Runs the steps from the first one; finished reports the end.
    void start();

    [[nodiscard]] bool running() const { return _running; }

signals:
    void stepStarted(const QString& name);
    // completed is false when a step failed; failedStep names it then.
    void finished(bool completed, const QString& failedStep);

private:
    void runFrom(qsizetype index);
    void fail(qsizetype index);

    struct Entry {
        QString name;
        Step run;
    };
    QList<Entry> _steps;
    bool _running = false;
};

// A future that is already finished, for steps that decide at once.
[[nodiscard]] QFuture<void> doneFuture();

} // namespace flirtdex
