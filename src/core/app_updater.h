#pragma once

// Self-update: finding a newer package in the update directory, downloading and
// verifying it, and handing it to the separate updater program.

#include "data/store/store_types.h"

#include <QDateTime>
#include <QException>
#include <QFuture>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace flirtdex {

class AppDatabase;
namespace http {
struct Limits;
}

// The result of one update check.
struct UpdateCheck {
    bool available = false;
    QString message;                       // the sentence shown to the user
    std::optional<QDateTime> publishedAt;  // "last-modified" of the package, local time
    std::optional<QString> token;          // "etag:…" or "content:…", only when version and date cannot decide
    std::optional<QUrl> uri;               // the package's address
    std::optional<QString> version;        // first x.y.z in the package's path
    std::optional<qint64> size;            // "content-length" of the package

    // Names the package for a skipped version: version, else token, else address, else "".
    [[nodiscard]] QString identifier() const;
};

struct UpdateDownloadProgress {
    QString message;
    qint64 received = 0;
    std::optional<qint64> total;
};

struct UpdateInstallInfo {
    int currentSchemaVersion = 0;
    std::optional<int> databaseSchemaVersion;  // what the package declares, when an integer
};

// A failure of a check, download or hand-off; the message is one German
// sentence. Unreachable marks a server that could not be reached at all.
class UpdateError : public StoreError {
public:
    enum class Kind { Failed, Unreachable };
    explicit UpdateError(QString message) : UpdateError(Kind::Failed, std::move(message)) {}
    UpdateError(Kind kind, QString message) : StoreError(std::move(message)), _kind(kind) {}

    [[nodiscard]] Kind kind() const noexcept { return _kind; }
    void raise() const override { throw *this; }
    [[nodiscard]] UpdateError* clone() const override { return new UpdateError(*this); }

private:
    Kind _kind;
};

// The user refused the installation at the confirmation.
class UpdateInstallCancelled : public QException {
public:
    [[nodiscard]] static QString description();  // "Die Installation wurde abgebrochen."
    [[nodiscard]] const char* what() const noexcept override;
    void raise() const override { throw *this; }
    [[nodiscard]] UpdateInstallCancelled* clone() const override { return new UpdateInstallCancelled(*this); }
};

// All operations run on the thread that owns the object (the GUI thread) and
// answer asynchronously; network transfers never block it. Each check and each
// download uses its own client, closed at its end in every case.
class AppUpdater : public QObject {
public:
    struct Settings {
        QUrl directory;          // the update directory (build setting)
        QString publicKey;       // Base64 Ed25519 key of the package signatures (build setting)
        QString programFolder;   // holds the executable, "assets", the updater and "portable_data"
        QString executablePath;  // its modification time dates the installed version
        // Starts a program as an independent process; false when it could not.
        std::function<bool(const QString& program, const QStringList& arguments)> startProcess;
        // Ends this program; in the program it never returns.
        std::function<void(int code)> exitProcess;
        // Overall deadlines of one request, from sending it to its last byte:
        // the time-outs below only notice a transfer that stands still.
        int requestDeadlineMs = 30'000;       // the listing, a HEAD, the signature
        int packageDeadlineMs = 30 * 60'000;  // the package: its download or its digest
        // The package's slowest acceptable average, counted after a grace
        // period: a server that drips ends the digest or the download in a
        // time fit for the package's size, not only at the deadline above.
        qint64 packageMinBytesPerSecond = 16 * 1024;
        int packageRateGraceMs = 30'000;
        // The listing page is read into memory and searched: a larger one is refused.
        qint64 listingMaxBytes = qint64(2) << 20;
    };

    // Settings of the running program: the build's address and key, the
    // database's program folder, the platform's process start and exit.
    [[nodiscard]] static Settings programSettings(const AppDatabase& database);

    static constexpr int checkTimeoutMs = 12'000;
    static constexpr int downloadTimeoutMs = 20'000;

    AppUpdater(AppDatabase& database, Settings settings, QObject* parent = nullptr);

    // Never fails: every error becomes a result that is not available, with a message.
    [[nodiscard]] QFuture<UpdateCheck> check();

    // The confirmation gets the install information and finishes when the user
    // agrees, or fails (normally with UpdateInstallCancelled).
    using Confirmation = std::function<QFuture<void>(const UpdateInstallInfo&)>;
    using Progress = std::function<void(const UpdateDownloadProgress&)>;

    // Downloads the package into portable_data/updates/download.zip, checks that
    // it is a ZIP and that its detached signature (NAME.zip.sig) matches the
    // public key, asks for confirmation, then starts a copy of the updater with
    // six arguments and ends the program with exit code 0. Fails with
    // UpdateError, or with the confirmation's error; "download.zip" stays.
    [[nodiscard]] QFuture<void> downloadAndInstall(const UpdateCheck& check, Confirmation confirm, Progress progress);

    // ---- Steps, open for the tests ----------------------------------------------
    [[nodiscard]] QFuture<QUrl> latestZipUri();
    [[nodiscard]] QFuture<QString> remoteDigest(const QUrl& uri);
    [[nodiscard]] std::optional<QString> installedVersion() const;
    [[nodiscard]] std::optional<QString> installedToken() const;
    [[nodiscard]] QDateTime installedAt() const;
    [[nodiscard]] QJsonObject readState() const;
    [[nodiscard]] QString dataFolder() const;
    [[nodiscard]] QString downloadFolder() const;
    [[nodiscard]] UpdateInstallInfo inspectUpdate(const QByteArray& package);

    // The addresses a check and a download may touch, redirects included:
    // https anywhere, plain http only on this machine (127.0.0.1, ::1,
    // localhost), for testing a local mirror.
    [[nodiscard]] static bool isPermittedAddress(const QUrl& url);

    // The links of a listing page that end in ".zip", in page order, resolved
    // against the directory.
    [[nodiscard]] static QList<QUrl> zipLinks(const QUrl& directory, const QByteArray& page);
    // The link with the highest version (the first of equal ones), or nothing
    // when the page links no package.
    [[nodiscard]] static std::optional<QUrl> newestPackageOf(const QUrl& directory, const QByteArray& page);
    // a × 1,000,000 + b × 1,000 + c for the first a.b.c in the text, else 0.
    [[nodiscard]] static qint64 versionOf(const QString& text);
    [[nodiscard]] static std::optional<QString> versionTextOf(const QString& text);
    // "dd.MM.yyyy HH:mm".
    [[nodiscard]] static QString date(const QDateTime& at);
    // The file exists and starts with the ZIP local-file-header signature.
    [[nodiscard]] static bool isZip(const QString& file);
    // "content:" + SHA-256 of the file in lower-case hex. Throws UpdateError.
    [[nodiscard]] static QString digestOfFile(const QString& file);
    // "content:" + SHA-256 of the bytes in lower-case hex.
    [[nodiscard]] static QString digestOf(const QByteArray& bytes);

private:
    void handOff(const UpdateCheck& check, const QString& package, const Progress& progress);
    // What a request for the package (its download or its digest) may take.
    [[nodiscard]] http::Limits packageLimits() const;

    AppDatabase& _database;
    Settings _settings;
};

} // namespace flirtdex
