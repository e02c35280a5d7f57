/*
 * Sends HTTP requests through Qt's network classes and turns each into a future that ends in a
 * Response or an UpdateError. The public request methods differ only in what they pass to one
 * shared routine, which creates the reply and connects callbacks to its signals. Those callbacks
 * share one state per request: the first bytes fix status and headers, then blocks go to the
 * caller's sink or into the kept body. Time limits, refused redirects and throwing callbacks go
 * through one failure path, and a flag lets the first outcome win. The client's thread must run an
 * event loop.
 */
#include "core/app_updater_http.h"

#include <QElapsedTimer>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <QTimer>

namespace flirtdex::http {

using namespace Qt::StringLiterals;

namespace {

// Failures before any answer arrived: the server cannot be reached.
bool isConnectFailure(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:  // the transfer time-out aborts this way
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return true;
    default:
        return false;
    }
}

QString redirectLoopMessage()
{
    return u"Der Update-Server leitet die Anfrage endlos weiter."_s;
}

UpdateError networkError(QNetworkReply* reply)
{
    const QNetworkReply::NetworkError code = reply->error();
    // Client::close() aborts too, so a request it cancels is also reported as unreachable.
    if (isConnectFailure(code))
        return UpdateError(UpdateError::Kind::Unreachable,
                           u"Der Update-Server ist gerade nicht erreichbar."_s);
    if (code == QNetworkReply::SslHandshakeFailedError)
        return UpdateError(u"Die sichere Verbindung zum Update-Server ist fehlgeschlagen ("_s + reply->errorString()
                           + u")."_s);
    return UpdateError(u"Netzwerkfehler ("_s + reply->errorString() + u")."_s);
}

UpdateError refusedAddress(const QUrl& url)
{
    // toDisplayString() leaves a password in the address out of the message.
    return UpdateError(u"Die Adresse „"_s + url.toDisplayString()
                       + u"“ ist für Updates nicht erlaubt (nur https, http nur auf diesem Rechner)."_s);
}

constexpr qint64 readBufferBytes = 256 * 1024;

QString tooLargeMessage()
{
    return u"Die Antwort des Update-Servers ist zu groß."_s;
}

void fillHeaders(QNetworkReply* reply, Response& response)
{
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Lower-case names let Response::header() compare exactly; a caller asking for "ETag" would
    // find nothing.
    for (const auto& [name, value] : reply->rawHeaderPairs())
        response.headers.append({name.toLower(), value});
    if (response.header("last-modified")) {
        const QDateTime parsed = reply->header(QNetworkRequest::LastModifiedHeader).toDateTime();
        if (parsed.isValid())
            response.lastModified = parsed;
        else
            response.lastModifiedInvalid = true;
    }
}

std::optional<qint64> contentLength(const Response& response)
{
    const std::optional<QByteArray> text = response.header("content-length");
    bool ok = false;
    const qint64 value = text ? text->trimmed().toLongLong(&ok) : 0;
    // Text that is not a number, or a negative number, counts as no stated length.
    return ok && value >= 0 ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

std::optional<QByteArray> Response::header(const QByteArray& lowerCaseName) const
{
    for (const auto& [name, value] : headers) {
        if (name == lowerCaseName)
            return value;
    }
    return std::nullopt;
}

Client::Client(int timeoutMs, QObject* parent)
    : QObject(parent)
    , _timeoutMs(timeoutMs)
{
}

Client::~Client()
{
    // Runs while _manager and the connections to this object still exist, so a running request
    // that is aborted here can still fail its future.
    close();
}

void Client::close()
{
    // Replies are children of the manager that made them, so no separate list of open requests is
    // needed. Finished replies still waiting for deleteLater() are skipped by isRunning().
    for (QNetworkReply* reply : _manager.findChildren<QNetworkReply*>()) {
        if (reply->isRunning())
            reply->abort();
    }
}

QFuture<Response> Client::get(const QUrl& url, Limits limits)
{
    return send(Method::Get, url, limits, {}, {}, {});
}

QFuture<Response> Client::head(const QUrl& url, Limits limits)
{
    return send(Method::Head, url, limits, {}, {}, {});
}

QFuture<Response> Client::stream(const QUrl& url, Limits limits, StartFn start,
                                 std::function<void(const QByteArray&)> sink, ProgressFn progress)
{
    return send(Method::Get, url, limits, std::move(start), std::move(sink), std::move(progress));
}

QFuture<Response> Client::send(Method method, const QUrl& url, Limits limits, StartFn start,
                               std::function<void(const QByteArray&)> sink, ProgressFn progress)
{
    // Reported as a failed future rather than thrown, so callers handle it where they handle
    // network errors.
    if (!AppUpdater::isPermittedAddress(url))
        return QtFuture::makeExceptionalFuture<Response>(refusedAddress(url));
    QNetworkRequest request(url);
    request.setTransferTimeout(_timeoutMs);
    // Every redirect is checked against the same rule before it is followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply* reply = method == Method::Head ? _manager.head(request) : _manager.get(request);
    // Qt reads from the socket only while this buffer has room: a server faster
    // than the hash or the disk waits instead of filling the memory.
    reply->setReadBufferSize(readBufferBytes);

    // The callbacks below hold this through a shared pointer, since they run after send() has
    // returned. done marks the promise as settled, which may happen only once.
    struct State {
        QPromise<Response> promise;
        Response response;
        bool started = false;
        qint64 received = 0;
        std::optional<qint64> length;
        bool done = false;
        int redirects = 0;
    };
    auto state = std::make_shared<State>();
    state->promise.start();
    // A HEAD answer has no body: its content-length is the size of the file.
    const qint64 maxBody = sink || method == Method::Head ? -1 : limits.maxBodyBytes;

    const auto fail = [state, reply](std::exception_ptr error) {
        if (state->done)
            return;
        // Must come before abort(), which emits finished() at once: that handler would otherwise
        // fail the promise a second time.
        state->done = true;
        state->promise.setException(error);
        state->promise.finish();
        reply->abort();
    };
    // The status is known once the first bytes of the final answer (after any
    // redirect) arrive, or at the end of a body-less answer.
    const auto begin = [state, reply, start, fail, maxBody]() -> bool {
        if (state->started)
            return true;
        state->started = true;
        fillHeaders(reply, state->response);
        state->length = contentLength(state->response);
        // A stated length over the limit fails the request before any of the body is kept.
        if (maxBody >= 0 && state->length && *state->length > maxBody) {
            fail(std::make_exception_ptr(UpdateError(tooLargeMessage())));
            return false;
        }
        if (start && state->response.status != 0) {
            try {
                start(state->response.status, state->length);
            } catch (...) {
                fail(std::current_exception());
                return false;
            }
        }
        return true;
    };

    // Hands a block of the body on; false when that failed the request.
    const auto deliver = [state, sink, progress, fail, maxBody](const QByteArray& chunk) -> bool {
        if (chunk.isEmpty())
            return true;
        state->received += chunk.size();
        // Counts what really arrives, for an answer that states no content-length.
        if (maxBody >= 0 && state->received > maxBody) {
            fail(std::make_exception_ptr(UpdateError(tooLargeMessage())));
            return false;
        }
        try {
            // Exceptions from the callbacks must not escape into Qt's signal handling, so they are
            // moved into the future.
            if (sink)
                sink(chunk);
            else
                state->response.body += chunk;
            if (progress)
                progress(state->received, state->length);
        } catch (...) {
            fail(std::current_exception());
            return false;
        }
        return true;
    };

    connect(reply, &QNetworkReply::redirected, this, [=](const QUrl& target) {
        if (state->done)
            return;
        if (!AppUpdater::isPermittedAddress(target)) {
            fail(std::make_exception_ptr(refusedAddress(target)));
            return;
        }
        // Under the user-verified policy Qt follows a redirect only after redirectAllowed(). The
        // count lets the finished handler recognise a loop.
        ++state->redirects;
        emit reply->redirectAllowed();
    });
    if (limits.deadlineMs > 0) {
        // A server that sends a byte now and then never trips the transfer
        // time-out; the deadline ends the request all the same.
        auto* deadline = new QTimer(reply);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, this, [fail] {
            fail(std::make_exception_ptr(UpdateError(u"Der Update-Server hat nicht rechtzeitig geantwortet."_s)));
        });
        deadline->start(limits.deadlineMs);
    }
    if (limits.minBytesPerSecond > 0) {
        auto* pace = new QTimer(reply);
        pace->setInterval(250);
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        connect(pace, &QTimer::timeout, this, [state, clock, fail, limits] {
            const qint64 counted = clock->elapsed() - limits.rateGraceMs;
            // Sets milliseconds against bytes per second, hence the factor 1000. With a floor of
            // 1000 bytes per second, a grace of 5000 ms and 15000 ms elapsed, 10000 ms count and
            // fewer than 10000 bytes fail the request. Bytes from the grace period count as
            // received.
            if (counted > 0 && state->received * 1000 < counted * limits.minBytesPerSecond)
                fail(std::make_exception_ptr(UpdateError(u"Der Update-Server sendet zu langsam."_s)));
        });
        pace->start();
    }
    connect(reply, &QNetworkReply::readyRead, this, [=] {
        if (!state->done && begin())
            deliver(reply->readAll());
    });
    connect(reply, &QNetworkReply::finished, this, [=] {
        // deleteLater() because the reply is still emitting this signal. It also removes the two
        // timers, which are its children.
        reply->deleteLater();
        if (state->done)
            return;
        // A redirect loop ends with Qt's error, or (a loop back to the same
        // address) without one, with an answer that is no final one: status
        // 100 or another redirect. The loop is the failure, not that status.
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const bool notFinal = status.isValid() && (status.toInt() < 200 || status.toInt() / 100 == 3);
        if (reply->error() == QNetworkReply::TooManyRedirectsError || (state->redirects > 0 && notFinal)) {
            fail(std::make_exception_ptr(UpdateError(redirectLoopMessage())));
            return;
        }
        if (status.isValid()) {
            // An answer arrived: its status decides, whatever Qt calls its error.
            if (!begin())
                return;
            // Takes what is left in the buffer since the last readyRead().
            if (!deliver(reply->readAll()))
                return;
            const QNetworkReply::NetworkError code = reply->error();
            // Qt also sets an error for an answer such as 404, which passes as a normal Response
            // for the caller to judge. With a 2xx status, a code below ProtocolUnknownError means
            // the transfer broke off, so a partial body is not delivered as a complete one.
            if (code != QNetworkReply::NoError && code < QNetworkReply::ProtocolUnknownError
                && state->response.ok()) {
                fail(std::make_exception_ptr(networkError(reply)));  // broken off in the middle
                return;
            }
            // Set before finishing, so a timer or a close() that follows leaves the promise alone.
            state->done = true;
            state->promise.addResult(state->response);
            state->promise.finish();
            return;
        }
        // No status at all means that no HTTP answer arrived.
        fail(std::make_exception_ptr(networkError(reply)));
    });
    return state->promise.future();
}

std::shared_ptr<Client> makeClient(int timeoutMs)
{
    // deleteLater() because the last owner may be a continuation running inside one of this
    // client's own signal handlers; deleting at once would destroy the client while it is in use.
    return std::shared_ptr<Client>(new Client(timeoutMs), [](Client* client) {
        client->close();
        client->deleteLater();
    });
}

} // namespace flirtdex::http
