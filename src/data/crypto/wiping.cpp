/*
 * Zeroes a file's old bytes in place before the file is replaced or deleted. replace() first gives
 * the replacement its sealed name, then wipes the target and renames over it, so that finish() can
 * repeat the last two steps after an interruption. A failed overwrite or folder sync does not stop
 * the work, while a failed rename or removal throws.
 */
#include "data/crypto/wiping.h"

#include "data/store/store_types.h"
#include "platform/platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace flirtdex::crypto::wiping {

using namespace Qt::StringLiterals;

namespace {

void renameOver(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(platform::fsPath(from), platform::fsPath(to), error);
    if (error)
        throw FileSystemError(u"Die Datei „"_s + QFileInfo(to).fileName() + u"“ konnte nicht ersetzt werden."_s,
                              QString::fromStdString(error.message()));
}

} // namespace

bool overwrite(const QString& path)
{
    QFile file(path);
    // No truncation: the zeros go over the old bytes, not into new blocks.
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const qint64 size = file.size();
    const QByteArray zeros(qsizetype(1) << 20, '\0');
    // Zeros go out in pieces of at most 1 MiB: a file of 2.5 MiB takes 1, 1 and 0.5. An empty file
    // skips the loop and is only synced.
    for (qint64 done = 0; done < size;) {
        const qint64 part = std::min<qint64>(zeros.size(), size - done);
        if (file.write(zeros.constData(), part) != part)
            return false;
        done += part;
    }
    return platform::syncFile(file);
}

void replace(const QString& replacement, const QString& target)
{
    const QString sealed = target + QString::fromUtf16(sealedSuffix);
    const QString folder = QFileInfo(target).absolutePath();
    // finish() passes the file that already has the sealed name, so this step is left out then.
    if (replacement != sealed) {
        renameOver(replacement, sealed);
        (void)platform::syncFolder(folder);
    }
    // From here the replacement is what counts; the target is only wiped.
    if (QFileInfo::exists(target))
        (void)overwrite(target);
    renameOver(sealed, target);
    (void)platform::syncFolder(folder);
}

void remove(const QString& path)
{
    if (!QFileInfo::exists(path))
        return;
    (void)overwrite(path);
    if (!QFile::remove(path))
        throw FileSystemError(u"Die Datei „"_s + QFileInfo(path).fileName() + u"“ konnte nicht entfernt werden."_s);
}

bool isReplacement(const QString& fileName)
{
    return fileName.endsWith(QStringView(sealedSuffix));
}

void finish(const QString& folder)
{
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& file : files) {
        // The suffix has seven characters: "a.png.sealed" is put in place of "a.png".
        if (isReplacement(file.fileName()))
            replace(file.filePath(), file.filePath().chopped(QStringView(sealedSuffix).size()));
    }
}

} // namespace flirtdex::crypto::wiping
