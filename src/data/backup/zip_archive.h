#pragma once

// Small RAII helpers over libzip and a streaming SHA-256, for the backup files.
// Nothing here keeps a whole media file in memory: file entries are read,
// hashed and compressed in chunks while the archive is written, and entries are
// hashed chunk by chunk while they are read.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <ctime>
#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>

struct zip;
struct zip_source;

namespace flirtdex::zipfile {

// SHA-256 over data that arrives in pieces.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void reset();
    void add(const char* data, qint64 size);
    void add(const QByteArray& bytes) { add(bytes.constData(), bytes.size()); }
    // 64 lower-case hexadecimal digits; the object can be reset and used again.
    [[nodiscard]] QString hex();

    [[nodiscard]] static QString of(const QByteArray& bytes);

private:
    struct Context;
    std::unique_ptr<Context> _context;
};

// What the writer learnt about a file entry while it was written.
struct WrittenFile {
    QString entryName;
    qint64 size = 0;
    QString sha256;
};

// Writes a new archive. Entries keep the order in which they are added; every
// entry is deflated, carries the Unix mode 0644 and the given modification
// time. Nothing is read or written before close(): then every entry is
// streamed into a temporary file beside the target, which is flushed to disk
// and renamed over the target only when the whole archive is complete. A
// failure leaves neither a partial target nor a temporary file behind.
// Errors throw StoreError.
class ZipWriter {
public:
    ZipWriter(QString targetPath, std::time_t modified);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    void addBytes(const QString& entryName, QByteArray bytes);
    // The file is opened when its entry is written; its SHA-256 is computed
    // from the same reads that feed the compressor.
    void addFile(const QString& entryName, const QString& filePath);
    // Content built when the entry is written, after every entry added before
    // it, so it may use what written() reports about them.
    void addGenerated(const QString& entryName, std::function<QByteArray()> build);

    // Writes the archive. progress, when given, hears the share written so
    // far (0 to 1) now and then, on the calling thread.
    void close(const std::function<void(double)>& progress = {});

    // The file entries written so far, in entry order.
    [[nodiscard]] const std::deque<WrittenFile>& written() const { return _written; }

private:
    struct Output;
    void addSource(const QString& entryName, zip_source* source);
    [[noreturn]] void fail(const QString& what);

    QString _target;
    std::time_t _modified;
    std::unique_ptr<Output> _output;
    zip* _archive = nullptr;
    std::deque<WrittenFile> _written;  // stable addresses: sources write into them
    QString _sourceError;  // set by a source callback that failed
};

// One entry of an archive being read.
struct EntryInfo {
    qint64 index = 0;
    QString name;
    qint64 size = 0;            // declared uncompressed size
    qint64 compressedSize = 0;  // its bytes in the archive
    bool isFolder = false;
    bool isLink = false;
};

// Checks UTF-8 that arrives in pieces; a sequence may be split between them.
class Utf8Check {
public:
    void add(const char* data, qint64 size);
    // Well-formed so far and no sequence left open.
    [[nodiscard]] bool valid() const { return !_broken && _pending == 0; }

private:
    bool _broken = false;
    int _pending = 0;       // continuation bytes still expected
    char32_t _code = 0;     // the code point being built
    char32_t _minimum = 0;  // the smallest code point its length may encode
};

// Reads an archive entry by entry. Errors throw StoreError.
class ZipReader {
public:
    // Throws StoreError with the archive reader's error for a file that is no
    // readable ZIP archive.
    explicit ZipReader(const QString& path);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    [[nodiscard]] const QList<EntryInfo>& entries() const { return _entries; }
    // The first entry of that name, or nullptr; looked up in an index, so a
    // check of every entry of a large archive stays linear.
    [[nodiscard]] const EntryInfo* find(const QString& name) const;

    // Streams the entry's bytes to sink in chunks and returns its SHA-256. The
    // reading never goes beyond the declared size: an entry whose data is
    // longer or shorter than declared, or fails its CRC, throws StoreError
    // with damagedMessage.
    QString stream(const EntryInfo& entry, const std::function<void(const char*, qint64)>& sink,
                   const QString& damagedMessage);

    // Hands consume a stream over the entry's bytes and returns the SHA-256
    // of all of them; observe sees every chunk as it is read, also those that
    // consume leaves unread, which are read after it returns. The same
    // limits and failures as stream().
    QString read(const EntryInfo& entry, const std::function<void(const char*, qint64)>& observe,
                 const std::function<void(std::istream&)>& consume, const QString& damagedMessage);

    // The whole entry in memory, for the small JSON entries. An entry declared
    // larger than maxSize throws StoreError with damagedMessage before any
    // byte is read; memory grows with the bytes that really arrive.
    [[nodiscard]] QByteArray readAll(const EntryInfo& entry, qint64 maxSize, const QString& damagedMessage);

private:
    zip* _archive = nullptr;
    QList<EntryInfo> _entries;
    QHash<QString, qsizetype> _byName;  // position in _entries of each name's first entry
};

} // namespace flirtdex::zipfile
