#pragma once

// The small HTTP client of the updater: GET and HEAD with a time-out, streamed
// downloads, and failures as UpdateError. Lives on the thread that creates it.

#include "core/app_updater.h"

#include <QByteArray>
#include <QFuture>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QNetworkReply;

namespace flirtdex::http {

struct Response {
    int status = 0;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;  // as sent, names in lower case
    std::optional<QDateTime> lastModified;  // parsed "last-modified"
    bool lastModifiedInvalid = false;       // header present but not an HTTP date

    [[nodiscard]] bool ok() const { return status >= 200 && status <= 299; }
    [[nodiscard]] std::optional<QByteArray> header(const QByteArray& lowerCaseName) const;
};

// What one request may take, beyond the client's time-out for a transfer that
// stands still.
struct Limits {
    int deadlineMs = 0;         // from sending to the last byte; 0: none
    qint64 maxBodyBytes = -1;   // a kept body (not a streamed one) beyond this fails the request; -1: none
    // After rateGraceMs, fewer than minBytesPerSecond on average since the
    // start fails the request: a large body that drips ends in a time fit for
    // its size, not at the overall deadline. 0: no floor.
    qint64 minBytesPerSecond = 0;
    int rateGraceMs = 0;
};

// Received byte count and the stated content length, if any.
using ProgressFn = std::function<void(qint64 received, std::optional<qint64> contentLength)>;
// Called once the response's status is known; an exception thrown here fails the
// request (and stops the transfer).
using StartFn = std::function<void(int status, std::optional<qint64> contentLength)>;

// Every address a request touches, the first and every redirect, must pass
// AppUpdater::isPermittedAddress; a request to another one fails with
// UpdateError before anything is sent to it.
class Client : public QObject {
public:
    // timeoutMs: the request fails when no data moves for that long, connecting
    // included.
    explicit Client(int timeoutMs, QObject* parent = nullptr);
    ~Client() override;

    [[nodiscard]] QFuture<Response> get(const QUrl& url, Limits limits = {});
    [[nodiscard]] QFuture<Response> head(const QUrl& url, Limits limits = {});
    // Streams the body to `sink` as it arrives instead of keeping it.
    [[nodiscard]] QFuture<Response> stream(const QUrl& url, Limits limits, StartFn start,
                                           std::function<void(const QByteArray&)> sink, ProgressFn progress);

    // Cancels every open request; their futures fail.
    void close();

private:
    enum class Method { Get, Head };
    QFuture<Response> send(Method method, const QUrl& url, Limits limits, StartFn start,
                           std::function<void(const QByteArray&)> sink, ProgressFn progress);

    int _timeoutMs;
    QNetworkAccessManager _manager;
};

// A client that is closed and released on its thread when the last owner lets go.
[[nodiscard]] std::shared_ptr<Client> makeClient(int timeoutMs);

} // namespace flirtdex::http
