/*
 * Runs queued steps as a chain: runFrom starts one step, and its continuation calls runFrom with
 * the next index or fail. With three steps, runFrom(3) reports success; an empty list does so at
 * once. The list is kept, so a later start begins again at the first step.
 */
#include "shell/start_sequence.h"

#include "states/when_done.h"

#include <QPromise>

namespace flirtdex {

QFuture<void> doneFuture()
{
    // A promise destroyed unfinished cancels its future, which runFrom would treat as a failed
    // step.
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

void StartSequence::add(QString name, Step step)
{
    _steps.append({std::move(name), std::move(step)});
}

void StartSequence::start()
{
    if (_running)
        return;
    _running = true;
    runFrom(0);
}

void StartSequence::runFrom(qsizetype index)
{
    if (index >= _steps.size()) {
        _running = false;
        emit finished(true, {});
        return;
    }
    emit stepStarted(_steps.at(index).name);
    QFuture<void> future;
    try {
        future = _steps.at(index).run();
    } catch (...) {
        fail(index);
        return;
    }
    whenDone(future, this, [this, index](QFuture<void> done) {
        // A cancelled future counts as a failure too: the step did not finish.
        bool ok = !done.isCanceled();
        if (ok) {
            try {
                done.waitForFinished();  // rethrows the step's exception
            } catch (...) {
                ok = false;
            }
        }
        ok ? runFrom(index + 1) : fail(index);
    });
}

void StartSequence::fail(qsizetype index)
{
    // Cleared before the signal, so a slot of finished may call start again.
    _running = false;
    emit finished(false, _steps.at(index).name);
}

} // namespace flirtdex
