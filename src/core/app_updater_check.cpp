// The update check: the newest package in the update directory, and whether it
// is newer than the installed program.
#include "core/app_updater.h"
#include "core/app_updater_http.h"
#include "data/app_database.h"
#include "platform/platform.h"

#include "build_config.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>
#include <QtNumeric>

#include <algorithm>
#include <limits>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

const QString unreachableMessage = u"Der Update-Server ist gerade nicht erreichbar."_s;

std::optional<QJsonObject> readJsonObject(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// The newest package a listing page links. Pure, so it runs on a worker.
QUrl newestLink(const QUrl& directory, const QByteArray& page)
{
    const std::optional<QUrl> newest = AppUpdater::newestPackageOf(directory, page);
    if (!newest)
        throw UpdateError(u"Im Update-Verzeichnis wurde keine ZIP-Datei gefunden."_s);
    return *newest;
}

// Chains two asynchronous steps: the listing is fetched, then searched on a worker thread.
// unwrap() flattens the nested future, so the caller sees one future that fails if either step
// fails. The caller must keep the client alive, since no continuation here captures it.
QFuture<QUrl> newestPackage(const std::shared_ptr<http::Client>& client, const AppUpdater::Settings& settings,
                            QObject* context)
{
    // Copied because the continuation runs after this function has returned, when the settings
    // reference may no longer be valid.
    const QUrl directory = settings.directory;
    return client->get(directory, {settings.requestDeadlineMs, settings.listingMaxBytes})
        .then(context,
              [directory](const http::Response& response) {
                  if (!response.ok())
                      throw UpdateError(u"Das Update-Verzeichnis antwortet mit "_s + QString::number(response.status)
                                        + u'.');
                  // Searching a page of some megabytes takes longer than a frame.
                  return QtConcurrent::run(
                      [directory, page = response.body] { return newestLink(directory, page); });
              })
        .unwrap();
}

// The package's digest from its bytes as they arrive; the package is never
// held in memory.
QFuture<QString> packageDigest(const std::shared_ptr<http::Client>& client, const QUrl& uri, http::Limits limits,
                               QObject* context)
{
    auto hash = std::make_shared<QCryptographicHash>(QCryptographicHash::Sha256);
    const auto start = [](int status, std::optional<qint64>) {
        if (status < 200 || status > 299)
            throw UpdateError(u"Der Download wurde mit "_s + QString::number(status) + u" abgelehnt."_s);
    };
    return client->stream(uri, limits, start, [hash](const QByteArray& chunk) { hash->addData(chunk); }, {})
        .then(context, [hash](const http::Response& response) -> QString {
            // Client::send() skips the start callback when the status is 0, so the finished answer
            // is checked as well.
            if (!response.ok())
                throw UpdateError(u"Der Download wurde mit "_s + QString::number(response.status)
                                  + u" abgelehnt."_s);
            // The same "content:" form as in digestOf() and digestOfFile(), so digests from the
            // three compare as plain strings.
            return u"content:"_s + QString::fromLatin1(hash->result().toHex());
        });
}

UpdateCheck failedCheck(const QString& message)
{
    UpdateCheck result;
    result.message = message;
    return result;
}

} // namespace

QString UpdateCheck::identifier() const
{
    if (version)
        return *version;
    if (token)
        return *token;
    if (uri)
        return uri->toString();
    return {};
}

QString UpdateInstallCancelled::description()
{
    return u"Die Installation wurde abgebrochen."_s;
}

const char* UpdateInstallCancelled::what() const noexcept
{
    // A literal, because the pointer must stay valid after the return; text converted from
    // description() would die with its temporary.
    return "Die Installation wurde abgebrochen.";
}

AppUpdater::Settings AppUpdater::programSettings(const AppDatabase& database)
{
    Settings settings;
    settings.directory = QUrl(QString::fromUtf8(build::updateUrl));
    settings.publicKey = QString::fromLatin1(build::updatePublicKey);
    settings.programFolder = database.programFolder();
    // The program's executable, also when the command-line program asks.
    settings.executablePath = platform::joinPath(database.programFolder(), platform::executableFileName(u"flirtdex"_s));
    settings.startProcess = [](const QString& program, const QStringList& arguments) {
        return platform::startDetached(program, arguments);
    };
    settings.exitProcess = [](int code) { platform::exitProcess(code); };
    return settings;
}

AppUpdater::AppUpdater(AppDatabase& database, Settings settings, QObject* parent)
    : QObject(parent)
    , _database(database)
    , _settings(std::move(settings))
{
}

QFuture<QUrl> AppUpdater::latestZipUri()
{
    auto client = http::makeClient(checkTimeoutMs);
    // This continuation exists to hold the client. Without it the last shared pointer would go
    // when this method returns, and its deleter would abort the request still running.
    return newestPackage(client, _settings, this).then([client](const QUrl& uri) { return uri; });
}

QFuture<QString> AppUpdater::remoteDigest(const QUrl& uri)
{
    auto client = http::makeClient(downloadTimeoutMs);
    return packageDigest(client, uri, packageLimits(), this).then([client](const QString& digest) {
        return digest;
    });
}

// Accepts https to a named host, and plain http only to this machine: http to localhost or a
// loopback IP literal passes, http to another machine in the local network does not.
// Client::send() applies the rule to the first address and to each redirect target.
bool AppUpdater::isPermittedAddress(const QUrl& url)
{
    const QString host = url.host();
    if (!url.isValid() || host.isEmpty())
        return false;
    if (url.scheme() == u"https"_s)
        return true;
    return url.scheme() == u"http"_s && (host == u"localhost"_s || QHostAddress(host).isLoopback());
}

namespace {

// Steps 3 to 6 of a check: judges the package from its HEAD answer, by version,
// else by date, else by entity tag or content digest.
QFuture<UpdateCheck> judge(const AppUpdater& updater, const http::Response& head, const QUrl& uri,
                           const std::shared_ptr<http::Client>& digestClient, http::Limits digestLimits,
                           QObject* context)
{
    UpdateCheck result;
    if (!head.ok()) {
        result.message = u"Der Update-Server antwortet mit "_s + QString::number(head.status) + u'.';
        return QtFuture::makeReadyFuture(result);
    }
    // A date that cannot be read ends the check, whereas a missing one lets it go on to the entity
    // tag or the digest.
    if (head.lastModifiedInvalid)
        throw UpdateError(u"Der Update-Server sendet ein ungültiges Datum (last-modified)."_s);
    result.uri = uri;
    if (head.lastModified)
        result.publishedAt = head.lastModified->toLocalTime();
    bool ok = false;
    const qint64 size = head.header("content-length").value_or(QByteArray()).trimmed().toLongLong(&ok);
    if (ok)
        result.size = size;
    result.version = AppUpdater::versionTextOf(uri.path());
    const std::optional<QString> installed = updater.installedVersion();

    // Both versions are needed. If either is missing the date decides, and a version found in the
    // link still stays in the result.
    if (result.version && installed) {
        // Compared as numbers, not as text: 1.9.9 gives 1009009 and 1.10.0 gives 1010000, so
        // 1.10.0 is newer. Equal versions count as current.
        result.available = AppUpdater::versionOf(*installed) < AppUpdater::versionOf(*result.version);
        result.message = result.available ? u"Neue Version "_s + *result.version + u" ist verfügbar."_s
                                          : u"Du verwendest bereits die aktuelle Version ("_s + *installed + u")."_s;
        return QtFuture::makeReadyFuture(result);
    }
    if (result.publishedAt) {
        // A package counts as newer only when it is more than two seconds past the installed time:
        // with 12:00:00 installed, 12:00:02 is current and 12:00:03 is new.
        result.available = *result.publishedAt > updater.installedAt().addSecs(2);
        result.message = result.available
                             ? u"Neue Version vom "_s + AppUpdater::date(*result.publishedAt) + u" ist verfügbar."_s
                             : u"Du verwendest bereits die aktuelle Version."_s;
        return QtFuture::makeReadyFuture(result);
    }
    const std::optional<QString> installedToken = updater.installedToken();
    const auto decide = [installedToken](UpdateCheck check, const QString& token) {
        check.token = token;
        // With no stored token the optional is empty and differs from the token, so the package
        // counts as new.
        check.available = token != installedToken;
        check.message = check.available ? u"Neue Version ist verfügbar."_s
                                        : u"Du verwendest bereits die aktuelle Version."_s;
        return check;
    };
    const QByteArray etag = head.header("etag").value_or(QByteArray());
    // A tag spares the download. The prefixes "etag:" and "content:" keep the two kinds of token
    // from being equal to each other.
    if (!etag.isEmpty())
        return QtFuture::makeReadyFuture(decide(result, u"etag:"_s + QString::fromUtf8(etag)));
    // Last resort: the whole package is streamed just to learn its digest, hence the client made
    // with the download time-out.
    return packageDigest(digestClient, uri, digestLimits, context)
        .then(context, [result, decide](const QString& digest) { return decide(result, digest); });
}

} // namespace

http::Limits AppUpdater::packageLimits() const
{
    // maxBodyBytes stays at -1: packages are streamed, and Client::send() applies that limit only
    // to bodies it keeps.
    http::Limits limits;
    limits.deadlineMs = _settings.packageDeadlineMs;
    limits.minBytesPerSecond = _settings.packageMinBytesPerSecond;
    limits.rateGraceMs = _settings.packageRateGraceMs;
    return limits;
}

QFuture<UpdateCheck> AppUpdater::check()
{
    // Two clients, each with its own time-out: one for the listing and the HEAD request, one for a
    // package that has to be hashed. The last continuation captures both and so keeps them alive
    // until the chain ends.
    auto client = http::makeClient(checkTimeoutMs);
    auto digestClient = http::makeClient(downloadTimeoutMs);
    return newestPackage(client, _settings, this)
        .then(this,
              [this, client, digestClient](const QUrl& uri) {
                  return client->head(uri, {_settings.requestDeadlineMs, _settings.listingMaxBytes})
                      .then(this, [this, uri, digestClient](const http::Response& head) {
                          return judge(*this, head, uri, digestClient, packageLimits(), this);
                      })
                      .unwrap();
              })
        .unwrap()
        .onFailed(this, [](const UpdateError& error) {
            // The handlers go from the specific type to the catch-all. The first match turns the
            // error into an ordinary result, and the ones after it are then skipped.
            return failedCheck(error.kind() == UpdateError::Kind::Unreachable
                                   ? unreachableMessage
                                   : u"Update-Prüfung fehlgeschlagen: "_s + error.message());
        })
        .onFailed(this, [](const std::exception& error) {
            return failedCheck(u"Update-Prüfung fehlgeschlagen: "_s + QString::fromUtf8(error.what()));
        })
        .onFailed(this, [] { return failedCheck(u"Update-Prüfung fehlgeschlagen."_s); })
        .then([client, digestClient](const UpdateCheck& result) {
            // Closes both clients in every case, cancelling what is still open.
            client->close();
            digestClient->close();
            return result;
        });
}

std::optional<QString> AppUpdater::installedVersion() const
{
    // The manifest lies in the program folder under the same relative path that inspectUpdate()
    // reads inside a package. A nullopt makes judge() fall back to the date.
    const auto manifest = readJsonObject(platform::joinPath(platform::joinPath(_settings.programFolder, u"assets"_s),
                                                            u"update_manifest.json"_s));
    if (!manifest || !manifest->value(u"appVersion"_s).isString())
        return std::nullopt;
    return manifest->value(u"appVersion"_s).toString();
}

QJsonObject AppUpdater::readState() const
{
    return readJsonObject(platform::joinPath(dataFolder(), u"update_state.json"_s)).value_or(QJsonObject());
}

std::optional<QString> AppUpdater::installedToken() const
{
    const QJsonValue token = readState().value(u"lastInstalledToken"_s);
    if (!token.isString())
        return std::nullopt;
    return token.toString();
}

QDateTime AppUpdater::installedAt() const
{
    QDateTime at = QFileInfo(_settings.executablePath).lastModified();
    const QJsonValue installed = readState().value(u"lastInstalledAt"_s);
    if (installed.isString()) {
        const QDateTime parsed = QDateTime::fromString(installed.toString(), Qt::ISODateWithMs);
        // The later time wins: an executable from 10:00 with a record of 12:00 gives 12:00, and
        // with a record of 09:00 it stays 10:00. The record also stands in when the executable has
        // no valid time.
        if (parsed.isValid() && (!at.isValid() || parsed > at))
            at = parsed.toLocalTime();
    }
    return at;
}

QString AppUpdater::dataFolder() const
{
    return platform::joinPath(_settings.programFolder, u"portable_data"_s);
}

QString AppUpdater::downloadFolder() const
{
    return platform::joinPath(dataFolder(), u"updates"_s);
}

QList<QUrl> AppUpdater::zipLinks(const QUrl& directory, const QByteArray& page)
{
    // Takes double-quoted links whose path ends in .zip, in upper or lower case. The quote must
    // follow .zip directly, so a ".zip.sig" signature or a link with a query is left out.
    static const QRegularExpression link(u"href=\"([^\"?#]+\\.zip)\""_s, QRegularExpression::CaseInsensitiveOption);
    QList<QUrl> links;
    // Relative links are resolved against the directory: with the path /updates/, "app-1.2.0.zip"
    // becomes /updates/app-1.2.0.zip. Without the final slash the last segment would be replaced
    // instead.
    for (const QRegularExpressionMatch& match : link.globalMatch(QString::fromUtf8(page)))
        links.append(directory.resolved(QUrl(match.captured(1))));
    return links;
}

std::optional<QUrl> AppUpdater::newestPackageOf(const QUrl& directory, const QByteArray& page)
{
    QList<QUrl> links = zipLinks(directory, page);
    if (links.isEmpty())
        return std::nullopt;
    // Puts the highest version first. The stable sort keeps the page's order among equal versions,
    // and links without a version count as 0 and come last.
    std::stable_sort(links.begin(), links.end(), [](const QUrl& a, const QUrl& b) {
        return versionOf(a.path()) > versionOf(b.path());
    });
    return links.first();
}

qint64 AppUpdater::versionOf(const QString& text)
{
    static const QRegularExpression pattern(u"(\\d+)\\.(\\d+)\\.(\\d+)"_s);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return 0;
    // A listing may name any digits: a value beyond the integer's range
    // stays at its largest value instead of wrapping round.
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    // The weights make one comparable number: 1.4.2 becomes 1000000 + 4000 + 2 = 1004002. The
    // order holds while the second and third numbers stay below 1000, since 1.0.1000 equals 1.1.0.
    constexpr qint64 weights[] = {1'000'000, 1'000, 1};
    for (int group = 1; group <= 3; ++group) {
        bool ok = false;
        const qint64 part = match.capturedView(group).toLongLong(&ok);
        qint64 weighted = 0;
        // For 9999999999999.0.0 the first product, about 10^19, exceeds the range of about 9.2 *
        // 10^18, so largest is returned. qAddOverflow() also stores the running sum in value.
        if (!ok || qMulOverflow(part, weights[group - 1], &weighted) || qAddOverflow(value, weighted, &value))
            return largest;
    }
    return value;
}

std::optional<QString> AppUpdater::versionTextOf(const QString& text)
{
    // Matches the same digits as versionOf(), so the text shown and the number compared come from
    // the same place: "app-1.4.2.zip" gives "1.4.2".
    static const QRegularExpression pattern(u"(\\d+\\.\\d+\\.\\d+)"_s);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

QString AppUpdater::date(const QDateTime& at)
{
    const QDate day = at.date();
    const QTime time = at.time();
    const auto two = [](int value) { return QString::number(value).rightJustified(2, u'0'); };
    return two(day.day()) + u'.' + two(day.month()) + u'.' + QString::number(day.year()) + u' ' + two(time.hour())
           + u':' + two(time.minute());
}

QString AppUpdater::digestOf(const QByteArray& bytes)
{
    return u"content:"_s + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString AppUpdater::digestOfFile(const QString& file)
{
    QFile input(file);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The hash reads from the device itself, so a large package need not fit in memory.
    if (!input.open(QIODevice::ReadOnly) || !hash.addData(&input))
        throw UpdateError(u"Die Datei „"_s + file + u"“ konnte nicht gelesen werden."_s);
    return u"content:"_s + QString::fromLatin1(hash.result().toHex());
}

} // namespace flirtdex
