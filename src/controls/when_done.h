#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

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

} // namespace flirtdex
