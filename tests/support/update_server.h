#pragma once

// A real HTTP(S) server on 127.0.0.1 serving a temporary folder (Python's
// http.server), and the helpers to build and sign update packages.

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

namespace flirtdex::test {

class UpdateServer {
public:
    struct Options {
        bool noLastModified = false;
        QString lastModified{};  // sent instead of the file's real time
        QString etag{};          // sent with every .zip
        bool noContentLength = false;
        bool tls = false;      // HTTPS with a certificate made for this server (see trustedCertificate)
        double dripSeconds = 0;     // a listing sends one byte every so many seconds, for ever
        qint64 hugeListing = 0;     // a listing of that many bytes, linking "app-9.9.9.zip" at its end
        bool declareLength = false; // the huge listing says its content-length
        QStringList redirects{};    // "FROM=TO": a request for the path FROM is redirected to TO
        double dripPackageSeconds = 0;  // a .zip comes 1,024 bytes every so many seconds
    };

    explicit UpdateServer(Options options);
    UpdateServer() : UpdateServer(Options{}) {}
    ~UpdateServer();

    // Writes a file below the served folder ("update/x.zip").
    void put(const QString& relative, const QByteArray& bytes) const;
    [[nodiscard]] QUrl url(const QString& path) const;
    // The update directory "/update/".
    [[nodiscard]] QUrl directory() const { return url(QStringLiteral("/update/")); }
    // "METHOD PATH" of every request so far.
    [[nodiscard]] QStringList requests() const;
    [[nodiscard]] bool started() const { return _port > 0; }
    // The certificate file of a TLS server.
    [[nodiscard]] QString certificateFile() const;

private:
    QTemporaryDir _folder;
    QProcess _process;
    int _port = 0;
    bool _tls = false;
};

struct ZipEntry {
    QString name;
    QByteArray data;
    int unixMode = 0;  // 0: no Unix attributes; else the full st_mode (0100755, 0120777 for a link)
};

// A ZIP archive with the entries, in order.
[[nodiscard]] QByteArray makeZip(const QList<ZipEntry>& entries);

// The detached signature text (NAME.zip.sig) of the bytes under the tests' own key.
[[nodiscard]] QByteArray signWithTestKey(const QByteArray& bytes);

// The tests' own public key (Base64).
[[nodiscard]] QString testPublicKey();

} // namespace flirtdex::test
