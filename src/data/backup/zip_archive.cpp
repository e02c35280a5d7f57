#include "data/backup/zip_archive.h"

#include "data/store/store_types.h"

#include "platform/platform.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <openssl/evp.h>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <istream>
#include <streambuf>
#include <optional>

namespace flirtdex::zipfile {

using namespace Qt::StringLiterals;

namespace {

// Upper limit of one read from an entry, and also the most that readAll() reserves in advance.
constexpr qint64 chunkSize = 256 * 1024;
// Regular file, rw-r--r--, in the upper half of the external attributes.
constexpr zip_uint32_t unixFileMode = 0100644u << 16;
constexpr zip_uint32_t unixTypeMask = 0170000u;
constexpr zip_uint32_t unixLinkType = 0120000u;

// The text may be stored inside the error, so callers must take it before zip_error_fini().
QString libzipMessage(zip_error_t* error)
{
    return QString::fromUtf8(zip_error_strerror(error));
}

// Why an archive does not open, as the end of a German sentence after the
// file's quoted name. libzip's own words are English, and a user reads this
// sentence after "Restore fehlgeschlagen: ", so they stay out of it.
QString unreadableArchiveReason(int code)
{
    switch (code) {
    case ZIP_ER_NOZIP:
        return u"“ ist kein ZIP-Archiv."_s;
    case ZIP_ER_NOENT:
        return u"“ wurde nicht gefunden."_s;
    case ZIP_ER_INCONS:
    case ZIP_ER_CRC:
        return u"“ ist beschädigt."_s;
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
        return u"“ konnte nicht gelesen werden."_s;
    default:
        return u"“ ist kein lesbares ZIP-Archiv."_s;
    }
}

} // namespace

// ---- SHA-256 ------------------------------------------------------------------

struct Sha256::Context {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(ctx); }
};

Sha256::Sha256() : _context(std::make_unique<Context>()) { reset(); }

// Defined here because the unique_ptr can delete Context only where that type is complete; the
// header just declares it.
Sha256::~Sha256() = default;

// Initialising again drops whatever was added before and reuses the same context.
void Sha256::reset()
{
    EVP_DigestInit_ex(_context->ctx, EVP_sha256(), nullptr);
}

void Sha256::add(const char* data, qint64 size)
{
    // Keeps a negative size from turning into a huge size_t in the cast: -1 would become the
    // largest value there is.
    if (size > 0)
        EVP_DigestUpdate(_context->ctx, data, size_t(size));
}

QString Sha256::hex()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(_context->ctx, digest, &length);
    // A finalised context takes no further data until it is initialised again, so this leaves the
    // object ready for the next hash.
    reset();
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex());
}

QString Sha256::of(const QByteArray& bytes)
{
    Sha256 hash;
    hash.add(bytes);
    return hash.hex();
}

// ---- Writing --------------------------------------------------------------------

namespace {

// The sentence of a failed write of the archive, naming the cause: osError is
// the system's answer to the failed call, 0 when there was none (a flush
// inside Qt); a disk without free space is a full disk all the same.
QString writeFailure(const QString& target, int osError, const QFileDevice& file)
{
    const QString start = u"Die Datei „"_s + target + u"“ konnte nicht geschrieben werden"_s;
    std::error_code spaceError;
    const std::filesystem::space_info space =
        std::filesystem::space(platform::fsPath(QFileInfo(target).absolutePath()), spaceError);
    if (platform::diskFullError(osError) || (!spaceError && space.available == 0))
        return start + u", weil der Datenträger voll ist."_s;
    if (osError == EFBIG)
        return start + u", weil sie größer würde, als das System erlaubt."_s;
    return start + u": "_s + file.errorString();
}

} // namespace

// The archive's output: a QSaveFile, which writes a temporary file beside the
// target, flushes it to disk and renames it over the target on commit only.
struct ZipWriter::Output {
    QString target;
    // Exists only between BEGIN_WRITE and a successful commit or a rollback; the write, seek and
    // tell commands rely on it.
    std::unique_ptr<QSaveFile> file;
    zip_error_t error;
    // Full text of the last failure. libzip's error carries only codes, so close() fetches the
    // wording from here.
    QString message;

    Output() { zip_error_init(&error); }
    ~Output() { zip_error_fini(&error); }

    // Returns the -1 that libzip expects from a failed command, so a case can record the error and
    // leave in one statement.
    zip_int64_t failWith(const QString& text, int zipCode = ZIP_ER_WRITE)
    {
        message = text;
        zip_error_set(&error, zipCode, errno);
        return -1;
    }

    static zip_int64_t callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        auto* self = static_cast<Output*>(state);
        switch (command) {
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_WRITABLE;
        case ZIP_SOURCE_STAT:
            // There is no archive to read yet: the writer always starts empty.
            zip_error_set(&self->error, ZIP_ER_READ, ENOENT);
            return -1;
        case ZIP_SOURCE_BEGIN_WRITE:
            self->file = std::make_unique<QSaveFile>(self->target);
            if (!self->file->open(QIODevice::WriteOnly))
                return self->failWith(u"Die Datei „"_s + self->target + u"“ konnte nicht angelegt werden: "_s
                                      + self->file->errorString(), ZIP_ER_OPEN);
            return 0;
        case ZIP_SOURCE_WRITE: {
            // A write the system takes only in part reports no error; the
            // rest is written again until the system takes it or names why not.
            const auto* bytes = static_cast<const char*>(data);
            qint64 written = 0;
            int osError = 0;
            while (written < qint64(length)) {
                errno = 0;
                const qint64 part = self->file->write(bytes + written, qint64(length) - written);
                osError = errno;
                if (part <= 0)
                    break;
                written += part;
            }
            if (written != qint64(length))
                return self->failWith(writeFailure(self->target, osError, *self->file));
            return written;
        }
        case ZIP_SOURCE_SEEK_WRITE: {
            auto* args = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, length, &self->error);
            if (!args)
                return -1;
            qint64 base = 0;
            if (args->whence == SEEK_CUR)
                base = self->file->pos();
            else if (args->whence == SEEK_END)
                base = self->file->size();
            if (!self->file->seek(base + args->offset))
                return self->failWith(u"Die Datei „"_s + self->target + u"“ konnte nicht geschrieben werden."_s,
                                      ZIP_ER_SEEK);
            return 0;
        }
        case ZIP_SOURCE_TELL_WRITE:
            return self->file->pos();
        case ZIP_SOURCE_COMMIT_WRITE:
            errno = 0;
            if (!self->file->commit())
                return self->failWith(writeFailure(self->target, errno, *self->file));
            self->file.reset();
            // The rename is on the disk only once its folder is: without this a
            // power cut right after the success message can take the file away.
            // A file that cannot be made to last is not left behind as written.
            if (!platform::syncFolder(QFileInfo(self->target).absolutePath())) {
                QFile::remove(self->target);
                return self->failWith(u"Die Datei „"_s + self->target
                                      + u"“ konnte nicht dauerhaft auf den Datenträger geschrieben werden."_s);
            }
            return 0;
        case ZIP_SOURCE_ROLLBACK_WRITE:
            if (self->file)
                self->file->cancelWriting();
            self->file.reset();  // removes the temporary file
            return 0;
        case ZIP_SOURCE_REMOVE:
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&self->error, data, length);
        default:
            zip_error_set(&self->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }
};

namespace {

// What every source that libzip reads from has: an error for libzip to ask about.
struct ReadSource {
    zip_error_t error;
    ReadSource() { zip_error_init(&error); }
    ~ReadSource() { zip_error_fini(&error); }
    // The error may own an allocated string that zip_error_fini() frees, so two copies would free
    // it twice.
    ReadSource(const ReadSource&) = delete;
    ReadSource& operator=(const ReadSource&) = delete;
};

// The commands every read source answers alike; Source supplies size(),
// open(), read() and close(). libzip owns the source and frees it.
template <typename Source>
zip_int64_t readSourceCallback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    // state must have been passed to zip_source_function() as a pointer to this same Source type,
    // since a void pointer converts back correctly only to the type it came from.
    auto* self = static_cast<Source*>(state);
    switch (command) {
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_READABLE;
    case ZIP_SOURCE_STAT: {
        auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &self->error);
        if (!st)
            return -1;
        zip_stat_init(st);
        st->size = zip_uint64_t(self->size());
        // libzip ignores fields whose bit is not set in valid, so the size counts only with this
        // flag.
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_OPEN:
        return self->open();
    case ZIP_SOURCE_READ:
        return self->read(static_cast<char*>(data), qint64(length));
    case ZIP_SOURCE_CLOSE:
        self->close();
        return 0;
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&self->error, data, length);
    case ZIP_SOURCE_FREE:
        // Deletes through the concrete type, which matters because ReadSource has no virtual
        // destructor.
        delete self;
        return 0;
    default:
        zip_error_set(&self->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// A file entry's data: read in chunks when libzip writes the entry, hashed on
// the way. A file whose length changed since it was listed fails the export
// instead of giving an entry that does not match its manifest line.
struct FileSource : ReadSource {
    // Must stay declared before file: members are initialised in declaration order, and file is
    // built from path after the constructor's argument has been moved away.
    QString path;
    qint64 expected = 0;
    QFile file;
    Sha256 hash;
    qint64 done = 0;
    // Points to the writer's _sourceError, which outlives this source.
    QString* message;
    // Points to this file's record in the writer's _written; its digest stays empty until the last
    // read.
    WrittenFile* result;

    FileSource(QString p, qint64 size, QString* m, WrittenFile* r)
        : path(std::move(p)), expected(size), file(path), message(m), result(r)
    {
    }

    zip_int64_t fail(const QString& text)
    {
        *message = text;
        zip_error_set(&error, ZIP_ER_READ, errno);
        return -1;
    }

    [[nodiscard]] qint64 size() const { return expected; }

    zip_int64_t open()
    {
        if (!file.open(QIODevice::ReadOnly))
            return fail(u"Die Mediendatei „"_s + path + u"“ konnte nicht gelesen werden: "_s + file.errorString());
        // Opening starts from the beginning, so a second pass would not mix its bytes into the
        // hash or count of the first.
        hash.reset();
        done = 0;
        return 0;
    }

    zip_int64_t read(char* data, qint64 length)
    {
        // Asks for up to one byte more than is left, to notice a file that grew. With 10 bytes
        // expected and 10 done, it still asks for 1: getting 0 confirms the end, getting 1 makes
        // done 11 and fails.
        const qint64 got = file.read(data, std::min(length, expected - done + 1));
        if (got < 0)
            return fail(u"Die Mediendatei „"_s + path + u"“ konnte nicht gelesen werden: "_s + file.errorString());
        done += got;
        // The second half catches a file that shrank: an end after 7 of 10 expected bytes fails
        // here.
        if (done > expected || (got == 0 && done != expected))
            return fail(u"Die Mediendatei „"_s + path + u"“ hat sich während der Sicherung verändert."_s);
        hash.add(data, got);
        // Only the read that finds the end fills in the record, so the digest covers the whole
        // file. An empty file gets there on its first read.
        if (got == 0) {
            result->size = done;
            result->sha256 = hash.hex();
        }
        return got;
    }

    void close() { file.close(); }
};

// Bytes made only when the entry is written. libzip asks for the size when it
// starts writing this entry, after the entries before it: the content is
// built then, so it may describe them.
struct GeneratedSource : ReadSource {
    std::function<QByteArray()> build;
    // Unset means not built yet, which differs from content that was built and turned out empty.
    std::optional<QByteArray> bytes;
    qint64 position = 0;

    explicit GeneratedSource(std::function<QByteArray()> b) : build(std::move(b)) {}

    qint64 size()
    {
        // build runs once and its result is kept, so the size reported to libzip and the bytes
        // read later belong to the same content.
        if (!bytes)
            bytes = build();
        return bytes->size();
    }

    zip_int64_t open()
    {
        (void)size();
        position = 0;
        return 0;
    }

    // Needs an earlier open(), which makes sure that bytes is filled. Five bytes read with a
    // length of 8192 give 5, then 0 as the end.
    zip_int64_t read(char* data, qint64 length)
    {
        const qint64 count = std::min(length, bytes->size() - position);
        std::memcpy(data, bytes->constData() + position, size_t(count));
        position += count;
        return count;
    }

    void close() {}
};

} // namespace

ZipWriter::ZipWriter(QString targetPath, std::time_t modified)
    : _target(std::move(targetPath))
    , _modified(modified)
    , _output(std::make_unique<Output>())
{
    // Must be set before the archive writes anything, because the callback builds its file and its
    // messages from it.
    _output->target = _target;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_function_create(&Output::callback, _output.get(), &error);
    if (source)
        _archive = zip_open_from_source(source, ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!_archive) {
        // A failed zip_open_from_source() leaves the source with the caller; after a success the
        // archive owns it.
        if (source)
            zip_source_free(source);
        const QString message = libzipMessage(&error);
        zip_error_fini(&error);
        throw StoreError(u"Die Datei „"_s + _target + u"“ konnte nicht angelegt werden: "_s + message);
    }
    zip_error_fini(&error);
}

ZipWriter::~ZipWriter()
{
    // Still set when close() was not called or failed. Discarding writes no archive and frees the
    // registered sources; it runs before the members go, so the callback's Output still exists.
    if (_archive)
        zip_discard(_archive);
}

void ZipWriter::fail(const QString& what)
{
    const QString detail = QString::fromUtf8(zip_strerror(_archive));
    throw StoreError(what + u": "_s + detail);
}

// Takes over the source: either the archive owns it afterwards or it is freed here. A null source
// is allowed and throws, so callers need no error path of their own.
void ZipWriter::addSource(const QString& entryName, zip_source* source)
{
    if (!source)
        fail(u"Der Eintrag „"_s + entryName + u"“ konnte nicht angelegt werden"_s);
    const QByteArray name = entryName.toUtf8();
    // Without the overwrite flag libzip refuses a name that the archive already has, so a
    // duplicate ends in the StoreError below.
    const zip_int64_t index = zip_file_add(_archive, name.constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        fail(u"Der Eintrag „"_s + entryName + u"“ konnte nicht angelegt werden"_s);
    }
    const auto at = zip_uint64_t(index);
    // From here on the archive owns the source, so a failure must not free it again.
    if (zip_set_file_compression(_archive, at, ZIP_CM_DEFLATE, 6) < 0
        || zip_file_set_external_attributes(_archive, at, 0, ZIP_OPSYS_UNIX, unixFileMode) < 0
        || zip_file_set_mtime(_archive, at, _modified, 0) < 0)
        fail(u"Der Eintrag „"_s + entryName + u"“ konnte nicht angelegt werden"_s);
}

void ZipWriter::addBytes(const QString& entryName, QByteArray bytes)
{
    // The lambda shares the byte array's data instead of copying it, thanks to Qt's implicit
    // sharing.
    addGenerated(entryName, [bytes = std::move(bytes)] { return bytes; });
}

void ZipWriter::addFile(const QString& entryName, const QString& filePath)
{
    QFile probe(filePath);
    // Fixes the length that FileSource later insists on. A missing file gives 0 here and is
    // reported only when close() opens it.
    const qint64 size = probe.size();
    // The record must exist before the source is created, which keeps a pointer to it.
    _written.push_back(WrittenFile{entryName, size, QString()});
    auto* state = new FileSource(filePath, size, &_sourceError, &_written.back());
    zip_source_t* source = zip_source_function(_archive, &readSourceCallback<FileSource>, state);
    // When creation fails, libzip has not taken the state and will never send it ZIP_SOURCE_FREE.
    if (!source)
        delete state;
    addSource(entryName, source);
}

void ZipWriter::addGenerated(const QString& entryName, std::function<QByteArray()> build)
{
    auto* state = new GeneratedSource(std::move(build));
    zip_source_t* source = zip_source_function(_archive, &readSourceCallback<GeneratedSource>, state);
    if (!source)
        delete state;
    addSource(entryName, source);
}

void ZipWriter::close(const std::function<void(double)>& progress)
{
    if (progress) {
        // libzip takes a plain function pointer, so the lambda captures nothing and gets progress
        // through the state pointer. The 0.01 asks for a call per step of about one percent. No
        // cleanup function is given because the caller owns progress.
        zip_register_progress_callback_with_state(
            _archive, 0.01,
            [](zip_t*, double share, void* heard) { (*static_cast<const std::function<void(double)>*>(heard))(share); },
            nullptr, const_cast<std::function<void(double)>*>(&progress));
    }
    if (zip_close(_archive) < 0) {
        // The most specific text wins: a media file that failed to read, then the output file,
        // then libzip's own message.
        QString message = !_sourceError.isEmpty() ? _sourceError : _output->message;
        if (message.isEmpty())
            message = u"Die Datei „"_s + _target + u"“ konnte nicht geschrieben werden: "_s
                      + QString::fromUtf8(zip_strerror(_archive));
        throw StoreError(message);
    }
    // A successful zip_close() has freed the handle, so the destructor must not discard it again.
    // Nothing can be added after this point.
    _archive = nullptr;
}

// ---- Reading --------------------------------------------------------------------

ZipReader::ZipReader(const QString& path)
{
    int code = 0;
    const QByteArray name = path.toUtf8();
    _archive = zip_open(name.constData(), ZIP_RDONLY, &code);
    if (!_archive)
        throw StoreError(u"Die Datei „"_s + path + unreadableArchiveReason(code));
    const zip_int64_t count = zip_get_num_entries(_archive, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t st;
        if (zip_stat_index(_archive, zip_uint64_t(index), 0, &st) < 0 || !(st.valid & ZIP_STAT_NAME))
            continue;
        EntryInfo entry;
        entry.index = index;
        entry.name = QString::fromUtf8(st.name);
        // ZIP64 sizes are unsigned 64-bit numbers; beyond qint64 they are lies anyway.
        constexpr zip_uint64_t largest = zip_uint64_t(std::numeric_limits<qint64>::max());
        entry.size = (st.valid & ZIP_STAT_SIZE) ? qint64(std::min(st.size, largest)) : 0;
        entry.compressedSize = (st.valid & ZIP_STAT_COMP_SIZE) ? qint64(std::min(st.comp_size, largest)) : 0;
        entry.isFolder = entry.name.endsWith(u'/');
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(_archive, zip_uint64_t(index), 0, &system, &attributes) == 0
            && system == ZIP_OPSYS_UNIX)
            entry.isLink = ((attributes >> 16) & unixTypeMask) == unixLinkType;
        if (!_byName.contains(entry.name))
            _byName.insert(entry.name, _entries.size());
        _entries.append(entry);
    }
}

ZipReader::~ZipReader()
{
    if (_archive)
        zip_discard(_archive);
}

const EntryInfo* ZipReader::find(const QString& name) const
{
    const auto at = _byName.constFind(name);
    // The pointer stays good as long as the reader lives, since _entries is not changed after
    // construction.
    return at == _byName.constEnd() ? nullptr : &_entries.at(*at);
}

namespace {

// One entry read chunk by chunk, never beyond its declared size, every chunk
// hashed on the way.
class EntryReader {
public:
    // Keeps references to entry and observe, so both must outlive the reader.
    EntryReader(zip* archive, const EntryInfo& entry, QString damagedMessage,
                const std::function<void(const char*, qint64)>& observe)
        : _entry(entry)
        , _damagedMessage(std::move(damagedMessage))
        , _observe(observe)
        , _file(zip_fopen_index(archive, zip_uint64_t(entry.index), 0))
        , _buffer(int(chunkSize), Qt::Uninitialized)
    {
        if (!_file)
            throw StoreError(_damagedMessage);
    }
    ~EntryReader()
    {
        if (_file)
            zip_fclose(_file);
    }
    EntryReader(const EntryReader&) = delete;
    EntryReader& operator=(const EntryReader&) = delete;

    // The next chunk; empty at the end of the entry. Valid until the next call.
    QByteArrayView next()
    {
        if (_ended)
            return {};
        // One byte more than declared is enough to see data that is too long.
        const qint64 wanted = std::min<qint64>(chunkSize, _entry.size - _total + 1);
        const zip_int64_t got = zip_fread(_file, _buffer.data(), zip_uint64_t(wanted));
        // Checked before hashing and observing, so surplus bytes reach neither. A negative result
        // also covers a CRC mismatch, which libzip notices at the end of the data.
        if (got < 0 || _total + got > _entry.size)
            throw StoreError(_damagedMessage);
        if (got == 0) {
            // Data that ends too early is not an error yet; finish() compares the totals.
            _ended = true;
            return {};
        }
        _total += got;
        _hash.add(_buffer.constData(), got);
        if (_observe)
            _observe(_buffer.constData(), got);
        return QByteArrayView(_buffer.constData(), got);
    }

    // Reads what is left, checks the length and the CRC, and returns the SHA-256.
    QString finish()
    {
        while (!next().isEmpty()) {
        }
        const int closed = zip_fclose(_file);
        // Cleared before the check, because the throw below runs the destructor, which would close
        // the file a second time.
        _file = nullptr;
        if (closed != 0 || _total != _entry.size)
            throw StoreError(_damagedMessage);
        return _hash.hex();
    }

private:
    const EntryInfo& _entry;
    QString _damagedMessage;
    const std::function<void(const char*, qint64)>& _observe;
    zip_file_t* _file;
    QByteArray _buffer;
    Sha256 _hash;
    qint64 _total = 0;
    bool _ended = false;
};

// The entry as a stream buffer: every refill is the reader's next chunk.
class EntryStreamBuffer : public std::streambuf {
public:
    explicit EntryStreamBuffer(EntryReader& reader) : _reader(reader) {}

protected:
    int_type underflow() override
    {
        // A new chunk overwrites the reader's buffer, so none may be fetched while characters are
        // left.
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        const QByteArrayView chunk = _reader.next();
        if (chunk.isEmpty())
            return traits_type::eof();
        // The reader's buffer is only read through this view.
        char* begin = const_cast<char*>(chunk.data());
        setg(begin, begin, begin + chunk.size());
        // to_int_type() keeps a 0xFF byte apart from eof; a plain conversion of a signed char
        // would give -1.
        return traits_type::to_int_type(*gptr());
    }

private:
    EntryReader& _reader;
};

} // namespace

QString ZipReader::stream(const EntryInfo& entry, const std::function<void(const char*, qint64)>& sink,
                          const QString& damagedMessage)
{
    EntryReader reader(_archive, entry, damagedMessage, sink);
    // finish() does all the reading, and next() passes each chunk to sink on the way. An empty
    // sink is allowed and leaves just the checks and the hash.
    return reader.finish();
}

QString ZipReader::read(const EntryInfo& entry, const std::function<void(const char*, qint64)>& observe,
                        const std::function<void(std::istream&)>& consume, const QString& damagedMessage)
{
    EntryReader reader(_archive, entry, damagedMessage, observe);
    EntryStreamBuffer buffer(reader);
    std::istream in(&buffer);
    consume(in);
    // Also reads what consume left over, so the digest covers the whole entry and not just the
    // parsed part.
    return reader.finish();
}

QByteArray ZipReader::readAll(const EntryInfo& entry, qint64 maxSize, const QString& damagedMessage)
{
    // Since the reader hands on no more than the declared size, this also limits the result to
    // maxSize.
    if (entry.size > maxSize)
        throw StoreError(damagedMessage);
    // The declared size is the archive's claim, not a promise: reserve only a
    // little and let the bytes that arrive decide.
    QByteArray bytes;
    bytes.reserve(std::min<qint64>(entry.size, chunkSize));
    (void)stream(entry, [&](const char* data, qint64 size) { bytes.append(data, size); }, damagedMessage);
    return bytes;
}

// ---- UTF-8 ----------------------------------------------------------------------

void Utf8Check::add(const char* data, qint64 size)
{
    // Once broken, the check stays broken, and later bytes are ignored.
    for (qint64 i = 0; i < size && !_broken; ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        if (_pending > 0) {
            if ((c & 0xC0) != 0x80) {
                _broken = true;
                break;
            }
            // Each continuation byte adds six bits. E2 82 AC starts with 0x2, becomes 0x82 and
            // ends as 0x20AC, which is above the three-byte minimum of 0x800.
            _code = (_code << 6) | (c & 0x3F);
            // Judged only when the sequence is complete. C0 80 gives 0, below 0x80, so it is
            // overlong; ED A0 80 gives the surrogate 0xD800; F4 90 80 80 gives 0x110000, beyond
            // the last code point.
            if (--_pending == 0 && (_code < _minimum || _code > 0x10FFFF || (_code >= 0xD800 && _code <= 0xDFFF)))
                _broken = true;
            continue;
        }
        if (c < 0x80)
            continue;
        // The lead byte's high bits tell how many bytes follow, and its remaining bits start the
        // code point.
        if ((c & 0xE0) == 0xC0) {
            _pending = 1;
            _code = c & 0x1F;
            _minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            _pending = 2;
            _code = c & 0x0F;
            _minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            _pending = 3;
            _code = c & 0x07;
            _minimum = 0x10000;
        } else {
            // A continuation byte without a lead, 0x80 to 0xBF, or a byte from 0xF8 upwards cannot
            // start a sequence.
            _broken = true;
        }
    }
}

} // namespace flirtdex::zipfile
