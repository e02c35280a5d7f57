/*
 * Runs an update server for tests as a Python child process and builds the ZIP packages and
 * signatures it can hand out. The constructor turns the options into script arguments and learns
 * the port from the script's first output line, so url() is useful only after that. The child
 * process and the test share one temporary folder: put() writes below its root folder, which the
 * script serves, and requests() reads the log the script was told to write. makeZip() and
 * signWithTestKey() stand apart from the server and only turn bytes into bytes.
 */
#include "support/update_server.h"
#include "support/world.h"

#include "package_signing.h"

#include <QDir>
#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryFile>

#include <gtest/gtest.h>
#include <zip.h>

#include <list>

namespace flirtdex::test {

using namespace Qt::StringLiterals;

UpdateServer::UpdateServer(Options options)
    : _tls(options.tls)
{
    // The served folder must exist before the script starts; directory() points at its update
    // folder.
    QDir(_folder.path()).mkpath(u"root/update"_s);
    QStringList arguments{QStringLiteral(FLIRTDEX_TEST_SUPPORT_DIR) + u"/update_server.py"_s,
                          u"--root"_s, _folder.path() + u"/root"_s, u"--log"_s, _folder.path() + u"/requests.log"_s};
    if (options.noLastModified)
        arguments << u"--no-last-modified"_s;
    if (!options.lastModified.isEmpty())
        arguments << u"--last-modified"_s << options.lastModified;
    if (!options.etag.isEmpty())
        arguments << u"--etag"_s << options.etag;
    if (options.noContentLength)
        arguments << u"--no-content-length"_s;
    if (options.dripSeconds > 0)
        arguments << u"--drip"_s << QString::number(options.dripSeconds);
    if (options.dripPackageSeconds > 0)
        arguments << u"--drip-package"_s << QString::number(options.dripPackageSeconds);
    if (options.hugeListing > 0)
        arguments << u"--huge-listing"_s << QString::number(options.hugeListing);
    if (options.declareLength)
        arguments << u"--declare-length"_s;
    for (const QString& redirect : options.redirects)
        arguments << u"--redirect"_s << redirect;
    if (_tls) {
        // A certificate for 127.0.0.1 made by the openssl tool for this server only.
        QProcess openssl;
        openssl.start(u"openssl"_s, {u"req"_s, u"-x509"_s, u"-newkey"_s, u"ec"_s, u"-pkeyopt"_s,
                                     u"ec_paramgen_curve:prime256v1"_s, u"-nodes"_s, u"-days"_s, u"1"_s,
                                     u"-subj"_s, u"/CN=127.0.0.1"_s, u"-addext"_s, u"subjectAltName=IP:127.0.0.1"_s,
                                     u"-keyout"_s, _folder.path() + u"/key.pem"_s, u"-out"_s, certificateFile()});
        // The certificate and key files must be complete before the script is started with their
        // paths, so this waits for the tool to end.
        EXPECT_TRUE(openssl.waitForFinished(30000) && openssl.exitCode() == 0) << openssl.readAllStandardError().toStdString();
        arguments << u"--cert"_s << certificateFile() << u"--key"_s << _folder.path() + u"/key.pem"_s;
    }
    // Errors of the script go to the test's own error output, which leaves standard output to the
    // line with the port.
    _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    _process.start(u"python3"_s, arguments);
    // The wait ends when the script has printed something, and its first line is read as the port.
    // A line that is no number gives 0, which fails the check below and makes started() false.
    if (_process.waitForStarted(10000) && _process.waitForReadyRead(10000))
        _port = _process.readLine().trimmed().toInt();
    EXPECT_GT(_port, 0) << "the test server did not start";
}

UpdateServer::~UpdateServer()
{
    // The process has to be gone before the members are destroyed, because the temporary folder it
    // serves and logs to is removed with them.
    _process.kill();
    _process.waitForFinished(5000);
}

QString UpdateServer::certificateFile() const
{
    return _folder.path() + u"/cert.pem"_s;
}

void UpdateServer::put(const QString& relative, const QByteArray& bytes) const
{
    writeFile(_folder.path() + u"/root/"_s + relative, bytes);
}

QUrl UpdateServer::url(const QString& path) const
{
    return QUrl((_tls ? u"https"_s : u"http"_s) + u"://127.0.0.1:"_s + QString::number(_port) + path);
}

QStringList UpdateServer::requests() const
{
    // The log ends with a line break, or is missing before the first request; skipping empty parts
    // gives an empty list then, not one empty entry.
    return QString::fromUtf8(readFile(_folder.path() + u"/requests.log"_s)).split(u'\n', Qt::SkipEmptyParts);
}

QByteArray makeZip(const QList<ZipEntry>& entries)
{
    QTemporaryDir folder;
    const QByteArray path = (folder.path() + u"/package.zip"_s).toUtf8();
    int error = 0;
    zip_t* archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    if (!archive)
        return {};
    std::list<QByteArray> buffers;  // libzip reads them at zip_close
    for (const ZipEntry& entry : entries) {
        const QByteArray name = entry.name.toUtf8();
        zip_int64_t index = -1;
        if (entry.name.endsWith(u'/')) {
            index = zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            // A list never moves its elements when it grows, so the pointer given to libzip stays
            // valid while further entries are added.
            const QByteArray& data = buffers.emplace_back(entry.data);
            zip_source_t* source = zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
            index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        }
        EXPECT_GE(index, 0) << name.toStdString();
        // The upper 16 bits of the attributes hold the Unix mode, where checkedEntries() in the
        // updater looks for it. So 0120777 makes an entry that is a symbolic link there.
        if (index >= 0 && entry.unixMode != 0)
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(entry.unixMode) << 16);
    }
    // The archive is written to disk only here, so the file can be read back only after this call.
    EXPECT_EQ(zip_close(archive), 0);
    return readFile(QString::fromUtf8(path));
}

QByteArray signWithTestKey(const QByteArray& bytes)
{
    const std::string key = readFile(QStringLiteral(FLIRTDEX_TEST_FIXTURES) + u"/update_test_key.pem"_s).toStdString();
    const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    return QByteArray::fromStdString(signing::sign(key, data));
}

QString testPublicKey()
{
    return QStringLiteral(FLIRTDEX_TEST_UPDATE_PUBLIC_KEY);
}

} // namespace flirtdex::test
