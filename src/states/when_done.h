#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>

#include <type_traits>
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

// A finished future's result that nobody will use (a read made stale by a
// newer one) freed on a worker: the watcher would free it on this thread,
// and for 40,000 rows that took 30 ms. A failure the future carries is
// dropped with it.
template <typename T>
void dropElsewhere(const QFuture<T>& future)
{
    if constexpr (!std::is_void_v<T>) {
        try {
            freeElsewhere(takeResult(future));
        } catch (...) {
            // What a stale read threw is of no use either.
        }
    }
}

} // namespace flirtdex
