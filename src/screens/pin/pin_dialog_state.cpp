/*
 * Keeps the busy flag and error line that the PIN dialogs share, signalling only real changes, and
 * reduces a future to its value or nothing.
 */
#include "screens/pin/pin_dialog_state.h"

#include <QFuture>

namespace flirtdex {

using namespace Qt::StringLiterals;

const QString PinDialogState::wrongPin = u"PIN ist nicht korrekt."_s;

PinDialogState::PinDialogState(AppDatabase& database, QObject* parent)
    : QObject(parent)
    , _database(database)
{
}

void PinDialogState::setBusy(bool busy)
{
    if (busy != _busy) {
        _busy = busy;
        emit busyChanged();
    }
}

void PinDialogState::setError(const QString& error)
{
    if (error != _error) {
        _error = error;
        emit errorChanged();
    }
}

std::optional<bool> PinDialogState::resultOf(QFuture<bool>& future)
{
    try {
        // result() rethrows what the work threw, which the catch turns into nothing too.
        if (!future.isCanceled())
            return future.result();
    } catch (...) {
    }
    return std::nullopt;
}

} // namespace flirtdex
