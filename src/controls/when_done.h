#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>

#include <utility>

namespace flirtdex {

// Calls done(future) on context's thread once the future has finished, whether
// it finishes on a worker, later on this thread or has finished already. A
// watcher is used rather than QFuture::then, which in this Qt version does not
// run a continuation with a context for a promise finished later on the same
// thread. Nothing is called when context is destroyed first.
template <typename T, typename Done>
void whenDone(const QFuture<T>& future, QObject* context, Done done)
{
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context, [watcher, done]() mutable {
        watcher->deleteLater();
        done(watcher->future());
    });
    watcher->setFuture(future);
}

// The future's result moved out of it. result() gives a copy and leaves the
// original in the future until its watcher goes, on this thread: for tens of
// thousands of rows that last release alone takes milliseconds. Throws what
// the work threw, as result() does.
template <typename T>
T takeResult(const QFuture<T>& future)
{
    QFuture<T> owner = future;
    return owner.takeResult();
}

// Frees a large value on a worker rather than on this thread. The value may
// share only implicitly shared data with what stays here: their release is
// thread-safe.
template <typename T>
void freeElsewhere(T value)
{
    QThreadPool::globalInstance()->start([value = std::move(value)]() mutable { value = T(); });
}

} // namespace flirtdex
