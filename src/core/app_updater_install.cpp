// Downloading a package, verifying it, and handing it to the separate updater.
#include "core/app_updater.h"
#include "core/app_updater_http.h"
#include "core/package_signature.h"
#include "data/app_database.h"
#include "platform/platform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTimeZone>

#include <zip.h>

#include <chrono>
#include <cmath>
#include <memory>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

const QString downloadingMessage = u"Update wird heruntergeladen …"_s;
// Path of the manifest inside a package: the asset folder's path with slashes.
constexpr char manifestEntry[] = "assets/update_manifest.json";
// A signature is some 90 characters of Base64; a larger answer is none.
constexpr qint64 maxSignatureBytes = 64 * 1024;

QString rejected(int status)
{
    return u"Der Download wurde mit "_s + QString::number(status) + u" abgelehnt."_s;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw UpdateError(u"Die Datei „"_s + path + u"“ konnte nicht gelesen werden."_s);
    return file.readAll();
}

// UTC in the shared timestamp form followed by "Z": milliseconds always,
// microseconds only when not zero.
QString utcTimestamp(qint64 microsSinceEpoch)
{
    // A remainder that is never negative, also before the epoch: -1 gives 999999 microseconds and
    // second -1. In the text, 1'500 microseconds end in ".001500Z" and 1'500'000 in ".500Z".
    const qint64 micros = ((microsSinceEpoch % 1'000'000) + 1'000'000) % 1'000'000;
    const QDateTime utc = QDateTime::fromSecsSinceEpoch((microsSinceEpoch - micros) / 1'000'000, Qt::UTC);
    QString text = utc.toString(u"yyyy-MM-ddTHH:mm:ss"_s) + u'.'
                   + QString::number(micros / 1000).rightJustified(3, u'0');
    if (micros % 1000 != 0)
        text += QString::number(micros % 1000).rightJustified(3, u'0');
    return text + u'Z';
}

qint64 microsOf(const QDateTime& at)
{
    // QDateTime counts in milliseconds, so the last three digits are 0 and utcTimestamp() prints
    // three decimals.
    return at.toMSecsSinceEpoch() * 1000;
}

} // namespace

bool AppUpdater::isZip(const QString& file)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    // These four bytes open a ZIP's first entry, so an HTML page sent with status 200, an empty
    // archive or a file of under four bytes is refused.
    return input.read(4) == QByteArray("PK\x03\x04", 4);
}

UpdateInstallInfo AppUpdater::inspectUpdate(const QByteArray& package)
{
    UpdateInstallInfo info;
    // The early returns below hand back this value with the package's own schema version left at
    // its default; an unreadable package raises no exception here.
    info.currentSchemaVersion = _database.databaseSchemaVersion();
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. It is not copied, so package must outlive the
    // archive that reads from it.
    zip_source_t* source = zip_source_buffer_create(package.constData(), zip_uint64_t(package.size()), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive) {
        // The archive owns the source only after a successful open; on failure it still has to be
        // freed here.
        if (source)
            zip_source_free(source);
        return info;
    }
    // zip_discard() closes without writing. entry is declared later and so destroyed first, which
    // closes the file before its archive.
    std::unique_ptr<zip_t, decltype(&zip_discard)> owner(archive, &zip_discard);
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The stated size is capped at 1'000'000 bytes before memory of that size is reserved.
    if (zip_stat(archive, manifestEntry, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) || stat.size > 1'000'000)
        return info;
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen(archive, manifestEntry, 0), &zip_fclose);
    if (!entry)
        return info;
    QByteArray text(qsizetype(stat.size), '\0');
    if (zip_fread(entry.get(), text.data(), stat.size) != zip_int64_t(stat.size))
        return info;
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return info;
    const QJsonValue value = document.object().value(u"databaseSchemaVersion"_s);
    // JSON has one number type: only a whole number within range counts as an integer.
    if (value.isDouble()) {
        const double number = value.toDouble();
        // A value of 12.0 becomes 12; 12.5 or a number beyond this range leaves the field as it
        // was.
        if (std::floor(number) == number && std::abs(number) <= 2'147'483'647.0)
            info.databaseSchemaVersion = int(number);
    }
    return info;
}

// Runs as one chain: stream to disk, check the ZIP start, fetch and verify the signature, ask for
// confirmation, hand off. A failure in the chain skips the steps after it and reaches the last
// continuation, which closes the client and the file and passes the error on.
QFuture<void> AppUpdater::downloadAndInstall(const UpdateCheck& check, Confirmation confirm, Progress progress)
{
    const QString folder = downloadFolder();
    const QString package = platform::joinPath(folder, u"download.zip"_s);
    if (!QDir().mkpath(folder))
        return QtFuture::makeExceptionalFuture(
            UpdateError(u"Der Download-Ordner „"_s + folder + u"“ konnte nicht angelegt werden."_s));
    if (!check.uri)
        return QtFuture::makeExceptionalFuture(UpdateError(u"Der Download-Link für das Update fehlt."_s));

    const QUrl uri = *check.uri;
    auto client = http::makeClient(downloadTimeoutMs);
    auto file = std::make_shared<QFile>(package);
    // Starts with the size from the check and is replaced by the download's own content-length, so
    // progress has a total if either is known.
    auto expected = std::make_shared<std::optional<qint64>>(check.size);
    const auto report = [progress](const QString& message, qint64 received, std::optional<qint64> total) {
        if (progress)
            progress({message, received, total});
    };

    const auto start = [file, expected, report](int status, std::optional<qint64> length) {
        if (status < 200 || status > 299)
            throw UpdateError(rejected(status));
        if (length)
            *expected = length;
        // Opened only after a 2xx status, so a refused download leaves an earlier file untouched.
        if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw UpdateError(u"Die Datei „"_s + file->fileName() + u"“ konnte nicht geschrieben werden."_s);
        report(downloadingMessage, 0, *expected);
    };
    const auto sink = [file](const QByteArray& chunk) {
        if (file->write(chunk) != chunk.size())
            throw UpdateError(u"Die Datei „"_s + file->fileName() + u"“ konnte nicht geschrieben werden."_s);
    };
    const auto onProgress = [expected, report](qint64 received, std::optional<qint64>) {
        report(downloadingMessage, received, *expected);
    };

    QUrl signatureUri = uri;
    // Extends only the path, so a query keeps its place: "app-1.2.0.zip" becomes
    // "app-1.2.0.zip.sig".
    signatureUri.setPath(uri.path() + u".sig"_s);

    return client->stream(uri, packageLimits(), start, sink, onProgress)
        .then(this,
              [this, client, file, signatureUri, package](const http::Response& response) {
                  if (!response.ok())
                      throw UpdateError(rejected(response.status));
                  // Writes out buffered data, because isZip() and readAll() open the file anew by
                  // its path.
                  file->close();
                  if (!isZip(package))
                      throw UpdateError(u"Der Update-Server hat keine gültige ZIP-Datei geliefert."_s);
                  return client->get(signatureUri, {_settings.requestDeadlineMs, maxSignatureBytes});
              })
        .unwrap()
        .then(this,
              [this, check, package, report, confirm](const http::Response& response) {
                  if (!response.ok())
                      throw UpdateError(u"Zum Update gibt es keine Signatur (Antwort "_s + QString::number(response.status)
                                        + u"). Es wird nicht installiert."_s);
                  // The bytes verified here are the same ones inspectUpdate() parses, and it runs
                  // only after the signature has passed.
                  const QByteArray bytes = readAll(package);
                  const std::string signatureText = response.body.toStdString();
                  if (!signature::verify(_settings.publicKey.toStdString(),
                                         reinterpret_cast<const std::uint8_t*>(bytes.constData()), size_t(bytes.size()),
                                         signatureText))
                      throw UpdateError(u"Die Signatur des Updates ist ungültig. Es wird nicht installiert."_s);
                  // The updater checks the same signature again on the file it unpacks.
                  QSaveFile signatureFile(package + u".sig"_s);
                  // commit() puts the finished file in place in one step, so a failed write leaves
                  // no half-written signature under that name.
                  if (!signatureFile.open(QIODevice::WriteOnly) || signatureFile.write(response.body) != response.body.size()
                      || !signatureFile.commit())
                      throw UpdateError(u"Die Signatur des Updates konnte nicht gespeichert werden."_s);
                  const UpdateInstallInfo info = inspectUpdate(bytes);
                  report(u"Download abgeschlossen. Installation wird vorbereitet …"_s, bytes.size(), check.size);
                  // The hand-off waits for this future and is skipped when it fails, which is how
                  // a confirmation can stop the installation. With no callback the chain goes on
                  // at once.
                  return confirm ? confirm(info) : QtFuture::makeReadyFuture();
              })
        .unwrap()
        .then(this, [this, check, package, progress] { handOff(check, package, progress); })
        .then([file, client](QFuture<void> done) {
            // The client and the file are closed in every case; a partial
            // "download.zip" stays for the next download to replace.
            client->close();
            file->close();
            // The future has already finished, so this does not block; it rethrows a stored
            // exception.
            done.waitForFinished();  // passes a failure on
        });
}

void AppUpdater::handOff(const UpdateCheck& check, const QString& package, const Progress& progress)
{
    // judge() sets a token only when neither version nor date decided. Otherwise the package is
    // hashed here, in the same "content:" form.
    const QString token = check.token ? *check.token : digestOfFile(package);
    const QString updater = platform::joinPath(_settings.programFolder, platform::updaterFileName());
    if (!QFileInfo::exists(updater))
        throw UpdateError(
            u"Das separate Update-Programm fehlt. Bitte installiere die aktuelle App-Version einmal manuell."_s);
    const qint64 nowMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                                 _database.now().time_since_epoch()).count();
    // The process started is this copy, so the updater in the program folder is not itself
    // running. The time in microseconds keeps the names of separate runs apart.
    const QString copy = platform::joinPath(downloadFolder(),
                                            platform::executableFileName(u"updater_"_s + QString::number(nowMicros)));
    // QFile::copy() refuses to overwrite an existing file.
    QFile::remove(copy);
    if (!QFile::copy(updater, copy))
        throw UpdateError(u"Das Update-Programm konnte nicht nach „"_s + copy + u"“ kopiert werden."_s);
    // Passed by position, so the order must match what the updater reads. The last value falls
    // back to the current time when the check found no publication date.
    const QStringList arguments{
        QString::number(platform::processId()),
        package,
        _settings.programFolder,
        dataFolder(),
        token,
        utcTimestamp(check.publishedAt ? microsOf(*check.publishedAt) : nowMicros),
    };
    if (!_settings.startProcess(copy, arguments))
        throw UpdateError(u"Das separate Update-Programm konnte nicht gestartet werden."_s);
    if (progress)
        progress({u"Der Updater übernimmt jetzt das Entpacken und den Neustart …"_s, 0, std::nullopt});
    // Comes last, since code after it cannot be relied on to run: the updater has been started,
    // the final message reported and the package file closed by then.
    _settings.exitProcess(0);
}

} // namespace flirtdex
