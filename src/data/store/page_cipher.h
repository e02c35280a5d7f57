#pragma once

// Page encryption of a database file: the SQLCipher 4 scheme of the SQLite
// build (AES-256 in CBC mode per page with an HMAC-SHA-512 over it), keyed
// with a raw 256-bit key so no key is derived at an opening. The log beside
// the file is encrypted the same way; temporary data stays in memory.
//
// A key reaches these functions as the text SQLite takes a raw key in:
// "x'" + 64 hexadecimal digits + "'". They never keep it; SQLite keeps its
// own copy for the connection's life.

#include <QString>

struct sqlite3;

namespace flirtdex::pagecipher {

// The text form of a raw key: "x'" + 64 hexadecimal digits + "'".
inline constexpr int rawKeyTextLength = 67;

// True when the file starts with the header of a plain SQLite database, or
// is missing or empty (SQLite makes a plain one there). An encrypted file
// starts with random bytes instead.
[[nodiscard]] bool isPlainFile(const QString& path);

// Sets the connection's cipher scheme and gives it the key; the connection
// then reads and writes every page, and its log, encrypted. Call it right
// after the connection opened, before any statement. A wrong key shows at
// the first read (SQLITE_NOTADB). Throws StoreError when the library refuses
// the scheme or the key.
void useKey(sqlite3* handle, const char* keyText, int length);

// Writes a complete copy of the connection's main database to target (which
// must not exist), encrypted with the key, or plain when keyText is null.
// The copy is flushed to the disk before this returns; on failure nothing is
// left at target. Throws StoreError.
void exportCopy(sqlite3* handle, const QString& target, const char* keyText, int length);

} // namespace flirtdex::pagecipher
