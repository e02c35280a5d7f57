/*
 * Encrypts and decrypts files as libsodium secretstream chunks behind a short recognisable header,
 * and also re-encrypts, verifies or decrypts them into memory. Input arrives in pieces of
 * arbitrary length; the two stream classes buffer it and cut it into chunks themselves, holding
 * back the last chunk until finish(). Callers push each piece in file order and then call finish()
 * once. The file-to-file functions share one routine that replaces the target only after finish()
 * has succeeded, so a failed run leaves the old target in place.
 */
#include "data/crypto/file_cipher.h"

#include "data/store/store_types.h"
#include "platform/platform.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sodium.h>

#include <cstring>
#include <functional>

using namespace Qt::StringLiterals;

namespace flirtdex::crypto::filecipher {

namespace {

constexpr char magic[] = "KFXENC1\n";
// The array also holds a terminating zero, which is not part of the format; only these eight bytes
// are written and compared.
constexpr qsizetype magicSize = 8;
// Buffer sizes and offsets below rest on both constants, so a disagreement with libsodium stops
// the build.
static_assert(headerSize == magicSize + crypto_secretstream_xchacha20poly1305_HEADERBYTES);
static_assert(chunkOverhead == crypto_secretstream_xchacha20poly1305_ABYTES);

const unsigned char* bytes(QByteArrayView view)
{
    return reinterpret_cast<const unsigned char*>(view.data());
}

// The non-const data() detaches a shared array first, so writing through this pointer cannot
// change another copy.
unsigned char* bytes(QByteArray& array)
{
    return reinterpret_cast<unsigned char*>(array.data());
}

QString unreadable(const QString& path)
{
    return u"Die Datei „"_s + QFileInfo(path).fileName() + u"“ konnte nicht gelesen werden."_s;
}

QString unwritable(const QString& path)
{
    return u"Die Datei „"_s + QFileInfo(path).fileName() + u"“ konnte nicht geschrieben werden."_s;
}

QString tooLarge(const QString& path)
{
    return u"Die Datei „"_s + QFileInfo(path).fileName() + u"“ ist zu groß."_s;
}

// Calls use with each piece of the open file in turn, chunkSize bytes or less.
void readPieces(QFile& in, const QString& path, const std::function<void(QByteArrayView)>& use)
{
    QByteArray piece(chunkSize, Qt::Uninitialized);
    for (;;) {
        const qint64 read = in.read(piece.data(), piece.size());
        if (read < 0)
            throw StoreError(unreadable(path), in.errorString());
        if (read == 0)
            return;
        use(QByteArrayView(piece.constData(), read));
    }
}

// Reads source piece by piece into one of the two streams and writes what it
// gives to target, which replaces the old file only when complete.
template <typename Stream>
void transform(Stream& stream, const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw StoreError(unreadable(source), in.errorString());
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw StoreError(unwritable(target), out.errorString());
    const auto write = [&](const QByteArray& data) {
        // An empty result is normal: a stream returns nothing while it is still collecting a
        // chunk.
        if (!data.isEmpty() && out.write(data) != data.size())
            throw StoreError(unwritable(target), out.errorString());
    };
    readPieces(in, source, [&](QByteArrayView piece) { write(stream.push(piece)); });
    // Has to precede the commit: it yields the last chunk, and when decrypting it throws for a
    // file that was cut short.
    write(stream.finish());
    // Closed before the rename: a system may refuse to replace an open file,
    // and the target may be the source itself.
    in.close();
    // QSaveFile flushes the file to the disk before it renames it into place.
    if (!out.commit())
        throw StoreError(unwritable(target), out.errorString());
    (void)platform::syncFolder(QFileInfo(target).absolutePath());
}

} // namespace

// Wrong key and altered data share one sentence because a failed authentication does not tell them
// apart.
QString damagedMessage()
{
    return u"Eine verschlüsselte Datei ist beschädigt oder gehört zu einem anderen Schlüssel."_s;
}

bool isEncrypted(QByteArrayView head)
{
    // The length is tested first so that memcmp does not read past a shorter view.
    return head.size() >= magicSize && std::memcmp(head.data(), magic, magicSize) == 0;
}

// A file that cannot be opened counts as not encrypted; no error is thrown.
bool isEncryptedFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && isEncrypted(file.read(magicSize));
}

qint64 encryptedSize(qint64 plainSize)
{
    // Rounds up, with one chunk even for empty content, because finish() seals one regardless.
    // Exactly chunkSize bytes make one chunk and chunkSize + 1 make two; an empty file becomes
    // headerSize + chunkOverhead bytes.
    const qint64 chunks = plainSize == 0 ? 1 : (plainSize + chunkSize - 1) / chunkSize;
    return headerSize + plainSize + chunks * chunkOverhead;
}

struct Encryptor::State {
    crypto_secretstream_xchacha20poly1305_state stream;
    ~State() { sodium_memzero(&stream, sizeof stream); }
};

Encryptor::Encryptor(const SecretKey& key) : _state(std::make_unique<State>())
{
    ensureSodium();
    if (key.isEmpty())
        throw StoreError(damagedMessage());
    _header = QByteArray(headerSize, Qt::Uninitialized);
    std::memcpy(_header.data(), magic, magicSize);
    // Fills the rest of the header with a fresh random value, so the same content under the same
    // key gives different bytes each time. The decryptor needs this value to start.
    crypto_secretstream_xchacha20poly1305_init_push(&_state->stream, bytes(_header) + magicSize, key.data());
}

Encryptor::~Encryptor() = default;

// Each call advances the cipher state, so chunks must be sealed in file order and can only be
// opened in that order.
QByteArray Encryptor::seal(QByteArrayView plain, bool last)
{
    QByteArray out(plain.size() + chunkOverhead, Qt::Uninitialized);
    crypto_secretstream_xchacha20poly1305_push(&_state->stream, bytes(out), nullptr, bytes(plain),
                                               std::size_t(plain.size()), nullptr, 0,
                                               last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : 0);
    return out;
}

QByteArray Encryptor::push(QByteArrayView plain)
{
    // The header leaves with whichever call comes first, push() or finish(); the exchange empties
    // it so that it goes out once.
    QByteArray out = std::exchange(_header, {});
    _pending.append(plain);
    // A full chunk is sealed only once more follows: the last one, full or
    // not, carries the final tag.
    qsizetype at = 0;
    while (_pending.size() - at > chunkSize) {
        out += seal(QByteArrayView(_pending).sliced(at, chunkSize), false);
        at += chunkSize;
    }
    // With two full chunks pending, one is sealed and one stays; a single byte more and both are
    // sealed, leaving that byte.
    _pending.remove(0, at);
    return out;
}

QByteArray Encryptor::finish()
{
    QByteArray out = std::exchange(_header, {});
    // Runs even with nothing pending, so empty content still gets a chunk with the final tag.
    out += seal(_pending, true);
    sodium_memzero(_pending.data(), std::size_t(_pending.size()));
    _pending.clear();
    return out;
}

struct Decryptor::State {
    crypto_secretstream_xchacha20poly1305_state stream;
    // Borrowed from the caller's SecretKey, which must stay alive until push() has read the
    // header; the stream state then carries what it needs.
    const unsigned char* key = nullptr;
    ~State() { sodium_memzero(&stream, sizeof stream); }
};

Decryptor::Decryptor(const SecretKey& key) : _state(std::make_unique<State>())
{
    ensureSodium();
    if (key.isEmpty())
        throw StoreError(damagedMessage());
    _state->key = key.data();
}

Decryptor::~Decryptor() = default;

QByteArray Decryptor::open(QByteArrayView chunk)
{
    // Refuses data after the final chunk, and a remainder too short to hold even an empty chunk.
    if (_ended || chunk.size() < chunkOverhead)
        throw StoreError(damagedMessage());
    QByteArray out(chunk.size() - chunkOverhead, Qt::Uninitialized);
    unsigned char tag = 0;
    // Fails for a wrong key and for chunks that were changed, dropped or reordered; the output is
    // returned only after this check.
    if (crypto_secretstream_xchacha20poly1305_pull(&_state->stream, bytes(out), nullptr, &tag, bytes(chunk),
                                                   std::size_t(chunk.size()), nullptr, 0)
        != 0)
        throw StoreError(damagedMessage());
    _ended = tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL;
    return out;
}

QByteArray Decryptor::push(QByteArrayView encrypted)
{
    _pending.append(encrypted);
    if (!_started) {
        // The header may be spread over several pieces, so nothing is decrypted until all of it is
        // here.
        if (_pending.size() < headerSize)
            return {};
        if (!isEncrypted(_pending)
            || crypto_secretstream_xchacha20poly1305_init_pull(&_state->stream, bytes(_pending) + magicSize,
                                                               _state->key)
                   != 0)
            throw StoreError(damagedMessage());
        _pending.remove(0, headerSize);
        _started = true;
    }
    QByteArray out;
    // Chunk borders are not stored in the file but follow from chunkSize: files of more than one
    // chunk no longer open if that constant changes.
    constexpr qsizetype sealed = chunkSize + chunkOverhead;
    qsizetype at = 0;
    // Keeps a full last chunk for finish(). A chunk opened here has more data behind it, so if it
    // bears the final tag, the next open() throws.
    while (_pending.size() - at > sealed) {
        out += open(QByteArrayView(_pending).sliced(at, sealed));
        at += sealed;
    }
    _pending.remove(0, at);
    return out;
}

QByteArray Decryptor::finish()
{
    if (!_started)
        throw StoreError(damagedMessage());
    QByteArray out = open(_pending);
    _pending.clear();
    // A file cut exactly between two chunks still ends in a valid chunk, and only the absent final
    // tag reveals it. Content returned by earlier push() calls is therefore not known to be
    // complete until this has passed.
    if (!_ended)
        throw StoreError(damagedMessage());
    return out;
}

void encryptFile(const SecretKey& key, const QString& source, const QString& target)
{
    Encryptor stream(key);
    transform(stream, source, target);
}

void decryptFile(const SecretKey& key, const QString& source, const QString& target)
{
    Decryptor stream(key);
    transform(stream, source, target);
}

namespace {

// A decryption feeding an encryption, for transform().
struct Reencryptor {
    Decryptor decryptor;
    Encryptor encryptor;
    [[nodiscard]] QByteArray push(QByteArrayView encrypted) { return encryptor.push(decryptor.push(encrypted)); }
    [[nodiscard]] QByteArray finish()
    {
        // The decryptor's last plain bytes must enter the encryptor before it seals its final
        // chunk. If the source proves damaged, this throws before any final tag is written.
        QByteArray out = encryptor.push(decryptor.finish());
        return out + encryptor.finish();
    }
};

} // namespace

void reencryptFile(const SecretKey& from, const SecretKey& to, const QString& source, const QString& target)
{
    Reencryptor stream{Decryptor(from), Encryptor(to)};
    transform(stream, source, target);
}

// Decrypts the whole file and discards the content; returning without an exception is the positive
// answer.
void verifyFile(const SecretKey& key, const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        throw StoreError(unreadable(path), in.errorString());
    Decryptor stream(key);
    readPieces(in, path, [&](QByteArrayView piece) { (void)stream.push(piece); });
    (void)stream.finish();
}

QByteArray decryptToMemory(const SecretKey& key, const QString& path, qint64 maxSize)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        throw StoreError(unreadable(path), in.errorString());
    // Turns away a file too large for maxSize plain bytes before reading it.
    if (in.size() > encryptedSize(maxSize))
        throw StoreError(tooLarge(path));
    Decryptor stream(key);
    QByteArray content;
    // Slightly more than the content needs, since chunk overheads are included. A file shorter
    // than the header would give a negative number, hence the lower bound of 0.
    content.reserve(qsizetype(std::max<qint64>(0, in.size() - headerSize)));
    readPieces(in, path, [&](QByteArrayView piece) {
        content += stream.push(piece);
        // The earlier test used the size reported before reading; this one counts what really
        // arrives.
        if (content.size() > maxSize)
            throw StoreError(tooLarge(path));
    });
    content += stream.finish();
    return content;
}

} // namespace flirtdex::crypto::filecipher
