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
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>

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

// The links of a listing page that end in ".zip", in page order.
QList<QUrl> zipLinks(const QUrl& directory, const QByteArray& page)
{
    static const QRegularExpression link(u"href=\"([^\"?#]+\\.zip)\""_s, QRegularExpression::CaseInsensitiveOption);
    QList<QUrl> links;
    for (const QRegularExpressionMatch& match : link.globalMatch(QString::fromUtf8(page)))
        links.append(directory.resolved(QUrl(match.captured(1))));
    return links;
}

QFuture<QUrl> newestPackage(const std::shared_ptr<http::Client>& client, const QUrl& directory, QObject* context)
{
    return client->get(directory).then(context, [directory](const http::Response& response) {
        if (!response.ok())
            throw UpdateError(u"Das Update-Verzeichnis antwortet mit "_s + QString::number(response.status) + u'.');
        QList<QUrl> links = zipLinks(directory, response.body);
        if (links.isEmpty())
            throw UpdateError(u"Im Update-Verzeichnis wurde keine ZIP-Datei gefunden."_s);
        std::stable_sort(links.begin(), links.end(), [](const QUrl& a, const QUrl& b) {
            return AppUpdater::versionOf(a.path()) > AppUpdater::versionOf(b.path());
        });
        return links.first();
    });
}

QFuture<QString> packageDigest(const std::shared_ptr<http::Client>& client, const QUrl& uri, QObject* context)
{
    return client->get(uri).then(context, [](const http::Response& response) {
        if (!response.ok())
            throw UpdateError(u"Der Download wurde mit "_s + QString::number(response.status) + u" abgelehnt."_s);
        return AppUpdater::digestOf(response.body);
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
    return newestPackage(client, _settings.directory, this).then([client](const QUrl& uri) { return uri; });
}

QFuture<QString> AppUpdater::remoteDigest(const QUrl& uri)
{
    auto client = http::makeClient(downloadTimeoutMs);
    return packageDigest(client, uri, this).then([client](const QString& digest) { return digest; });
}

namespace {

// Steps 3 to 6 of a check: judges the package from its HEAD answer, by version,
// else by date, else by entity tag or content digest.
QFuture<UpdateCheck> judge(const AppUpdater& updater, const http::Response& head, const QUrl& uri,
                           const std::shared_ptr<http::Client>& digestClient, QObject* context)
{
    UpdateCheck result;
    if (!head.ok()) {
        result.message = u"Der Update-Server antwortet mit "_s + QString::number(head.status) + u'.';
        return QtFuture::makeReadyFuture(result);
    }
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

    if (result.version && installed) {
        result.available = AppUpdater::versionOf(*installed) < AppUpdater::versionOf(*result.version);
        result.message = result.available ? u"Neue Version "_s + *result.version + u" ist verfügbar."_s
                                          : u"Du verwendest bereits die aktuelle Version ("_s + *installed + u")."_s;
        return QtFuture::makeReadyFuture(result);
    }
    if (result.publishedAt) {
        result.available = *result.publishedAt > updater.installedAt().addSecs(2);
        result.message = result.available
                             ? u"Neue Version vom "_s + AppUpdater::date(*result.publishedAt) + u" ist verfügbar."_s
                             : u"Du verwendest bereits die aktuelle Version."_s;
        return QtFuture::makeReadyFuture(result);
    }
    const std::optional<QString> installedToken = updater.installedToken();
    const auto decide = [installedToken](UpdateCheck check, const QString& token) {
        check.token = token;
        check.available = token != installedToken;
        check.message = check.available ? u"Neue Version ist verfügbar."_s
                                        : u"Du verwendest bereits die aktuelle Version."_s;
        return check;
    };
    const QByteArray etag = head.header("etag").value_or(QByteArray());
    if (!etag.isEmpty())
        return QtFuture::makeReadyFuture(decide(result, u"etag:"_s + QString::fromUtf8(etag)));
    return packageDigest(digestClient, uri, context).then(context, [result, decide](const QString& digest) {
        return decide(result, digest);
    });
}

} // namespace

QFuture<UpdateCheck> AppUpdater::check()
{
    auto client = http::makeClient(checkTimeoutMs);
    auto digestClient = http::makeClient(downloadTimeoutMs);
    return newestPackage(client, _settings.directory, this)
        .then(this,
              [this, client, digestClient](const QUrl& uri) {
                  return client->head(uri)
                      .then(this, [this, uri, digestClient](const http::Response& head) {
                          return judge(*this, head, uri, digestClient, this);
                      })
                      .unwrap();
              })
        .unwrap()
        .onFailed(this, [](const UpdateError& error) {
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

qint64 AppUpdater::versionOf(const QString& text)
{
    static const QRegularExpression pattern(u"(\\d+)\\.(\\d+)\\.(\\d+)"_s);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return 0;
    return match.captured(1).toLongLong() * 1'000'000 + match.captured(2).toLongLong() * 1'000
           + match.captured(3).toLongLong();
}

std::optional<QString> AppUpdater::versionTextOf(const QString& text)
{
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
    if (!input.open(QIODevice::ReadOnly) || !hash.addData(&input))
        throw UpdateError(u"Die Datei „"_s + file + u"“ konnte nicht gelesen werden."_s);
    return u"content:"_s + QString::fromLatin1(hash.result().toHex());
}

} // namespace flirtdex
