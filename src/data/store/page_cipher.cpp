#include "data/store/page_cipher.h"
#include "data/store/store_types.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#include <cstring>

namespace flirtdex::pagecipher {

using namespace Qt::StringLiterals;

namespace {

constexpr char plainHeader[] = "SQLite format 3";  // with its closing zero: 16 bytes

// Overwrites text that held a key before its memory goes back to the heap.
void wipe(QByteArray& text)
{
    volatile char* bytes = text.data();
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = 0;
    text.clear();
}

} // namespace

bool isPlainFile(const QString& path)
{
    QFile file(path);
    if (!file.exists() || file.size() == 0)
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return true;  // the opening reports what keeps the file from being read
    const QByteArray head = file.read(sizeof plainHeader);
    return head.size() == qsizetype(sizeof plainHeader) && std::memcmp(head.constData(), plainHeader, sizeof plainHeader) == 0;
}

void useKey(sqlite3* handle, const char* keyText, int length)
{
    // Both settings apply to the connection's databases before their first
    // read: SQLCipher 4's page size, iteration count and HMAC.
    if (sqlite3mc_config(handle, "cipher", sqlite3mc_cipher_index("sqlcipher")) < 0
        || sqlite3mc_config_cipher(handle, "sqlcipher", "legacy", 4) < 0)
        throw StoreError(u"Die Verschlüsselung der Datenbank ließ sich nicht einrichten."_s);
    if (sqlite3_key(handle, keyText, length) != SQLITE_OK)
        throw StoreError(u"Die Verschlüsselung der Datenbank ließ sich nicht einrichten."_s,
                         QString::fromUtf8(sqlite3_errmsg(handle)));
}

void exportCopy(sqlite3* handle, const QString& target, const char* keyText, int length)
{
    // VACUUM INTO writes every table, index, trigger and the file's header
    // values (user_version among them) into a new file, page by page in the
    // target's own scheme. The target's cipher comes with its name; the key
    // is bound, never part of the statement's text.
    QByteArray uri = QUrl::fromLocalFile(target).toString(QUrl::FullyEncoded).toUtf8();
    uri += "?cipher=sqlcipher&legacy=4&key=";
    if (keyText) {
        // The raw key's quotes, encoded for the URI.
        const QByteArray key = QByteArray::fromRawData(keyText, length);
        if (length != rawKeyTextLength || !key.startsWith("x'") || !key.endsWith('\''))
            throw StoreError(u"Die Verschlüsselung der Datenbank ließ sich nicht einrichten."_s);
        uri += "x%27";
        uri.append(keyText + 2, length - 3);
        uri += "%27";
    }
    // Bound straight from this buffer, so no other copy of the key is made.
    sqlite3_stmt* vacuum = nullptr;
    int rc = sqlite3_prepare_v2(handle, "VACUUM INTO ?1", -1, &vacuum, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_bind_text(vacuum, 1, uri.constData(), int(uri.size()), SQLITE_STATIC);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(vacuum);
    sqlite3_finalize(vacuum);
    wipe(uri);
    if (rc != SQLITE_DONE) {
        // The library's general text for the code: its own message may name
        // the target's URI, and with it the key.
        const QString detail = QString::fromUtf8(sqlite3_errstr(sqlite3_extended_errcode(handle)));
        QFile::remove(target);
        QFile::remove(target + u"-journal"_s);
        throw StoreError(u"Die Datenbank ließ sich nicht umschreiben."_s, detail);
    }
}

} // namespace flirtdex::pagecipher
