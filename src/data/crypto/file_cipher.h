#pragma once

// Files encrypted with a world's data key: the pictures of an encrypted world
// and the entries of its backups.

#include "data/crypto/secret_key.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <memory>

class QIODevice;

namespace flirtdex::crypto {

// An encrypted file is "KFXENC1\n", the header of a libsodium secretstream
// (XChaCha20-Poly1305), then the content in chunks of chunkSize bytes, each
// sealed on its own; the last chunk carries the final tag, so a file cut at a
// chunk border is refused as well as a changed one. Reading and writing keep
// one chunk in memory, however large the file.
namespace filecipher {

inline constexpr qsizetype chunkSize = 64 * 1024;
inline constexpr qsizetype headerSize = 8 + 24;
inline constexpr qsizetype chunkOverhead = 17;

// What a failed decryption says (a wrong key, a changed or cut-off file).
[[nodiscard]] QString damagedMessage();

// Whether the bytes begin as an encrypted file does.
[[nodiscard]] bool isEncrypted(QByteArrayView head);
// Whether the file begins as an encrypted file does; false when unreadable.
[[nodiscard]] bool isEncryptedFile(const QString& path);

// The encrypted size of a file of plainSize bytes.
[[nodiscard]] qint64 encryptedSize(qint64 plainSize);

// Encrypts chunk by chunk; push every piece of the content, then finish.
class Encryptor {
public:
    // Throws StoreError when key is empty.
    explicit Encryptor(const SecretKey& key);
    ~Encryptor();
    Encryptor(const Encryptor&) = delete;
    Encryptor& operator=(const Encryptor&) = delete;

    // The encrypted bytes for the content pushed so far: the header first,
    // then every whole chunk.
    [[nodiscard]] QByteArray push(QByteArrayView plain);
    // The last chunk, with the final tag. Nothing may be pushed after it.
    [[nodiscard]] QByteArray finish();

private:
    [[nodiscard]] QByteArray seal(QByteArrayView plain, bool last);
    struct State;
    std::unique_ptr<State> _state;
    QByteArray _pending;  // content of a chunk not yet full
    QByteArray _header;
};

// Decrypts chunk by chunk. Throws StoreError (damagedMessage()) for a wrong
// key, a changed file, one cut short or with bytes after its end.
class Decryptor {
public:
    explicit Decryptor(const SecretKey& key);
    ~Decryptor();
    Decryptor(const Decryptor&) = delete;
    Decryptor& operator=(const Decryptor&) = delete;

    // The content of every whole chunk among the bytes pushed so far.
    [[nodiscard]] QByteArray push(QByteArrayView encrypted);
    // The content of the last chunk, once it proved to be the final one
    // with nothing after it.
    [[nodiscard]] QByteArray finish();

private:
    [[nodiscard]] QByteArray open(QByteArrayView chunk);
    struct State;
    std::unique_ptr<State> _state;
    QByteArray _pending;
    bool _started = false;
    bool _ended = false;
};

// Encrypts or decrypts source into target, streaming. The target is written
// to a temporary file beside it and renamed into place when complete and
// flushed, so a failure or a crash never leaves a part of it. Throws
// StoreError: the file's name in the sentence when it cannot be read or
// written, damagedMessage() when decrypting fails.
void encryptFile(const SecretKey& key, const QString& source, const QString& target);
void decryptFile(const SecretKey& key, const QString& source, const QString& target);

// Decrypts source with one key and encrypts it with another into target,
// chunk by chunk: the content is never on the disk in the clear. Throws as
// decryptFile does.
void reencryptFile(const SecretKey& from, const SecretKey& to, const QString& source, const QString& target);

// Checks that key opens every chunk of the file, keeping nothing of its
// content. Throws as decryptFile does.
void verifyFile(const SecretKey& key, const QString& path);

// The decrypted content of an encrypted file in memory: nothing decrypted
// touches the disk. Throws StoreError as decryptFile does, and when the
// content would exceed maxSize bytes.
[[nodiscard]] QByteArray decryptToMemory(const SecretKey& key, const QString& path, qint64 maxSize);

} // namespace filecipher

} // namespace flirtdex::crypto
