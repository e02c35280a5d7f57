#include "platform/file_dialogs.h"

#include <QDir>
#include <QJSEngine>
#include <QMetaMethod>
#include <QPointer>

namespace flirtdex {

namespace {

QPointer<FileDialogs> installed;

} // namespace

FileDialogs::FileDialogs(QObject* parent)
    : QObject(parent)
{
}

FileDialogs::~FileDialogs()
{
    finish({});
}

FileDialogs& FileDialogs::instance()
{
    if (installed)
        return *installed;
    static FileDialogs* const program = new FileDialogs;  // lives as long as the program
    return *program;
}

void FileDialogs::setInstance(FileDialogs* dialogs)
{
    installed = dialogs;
}

FileDialogs* FileDialogs::create(QQmlEngine*, QJSEngine*)
{
    FileDialogs* dialogs = &instance();
    QJSEngine::setObjectOwnership(dialogs, QJSEngine::CppOwnership);
    return dialogs;
}

QFuture<QString> FileDialogs::begin()
{
    finish({});
    _pending = std::make_shared<QPromise<QString>>();
    _pending->start();
    return _pending->future();
}

bool FileDialogs::windowListens() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&FileDialogs::openRequested))
        && isSignalConnected(QMetaMethod::fromSignal(&FileDialogs::saveRequested));
}

QStringList FileDialogs::backupFilters()
{
    return {QStringLiteral("Kavalor Flirtdex Backup (*.kfxbackup)")};
}

QFuture<QString> FileDialogs::openFile(const QString& title, const QStringList& nameFilters)
{
    QFuture<QString> future = begin();
    if (windowListens())
        emit openRequested(title, nameFilters);
    else
        finish({});
    return future;
}

QFuture<QString> FileDialogs::saveFile(const QString& title, const QStringList& nameFilters,
                                       const QString& suggestedName)
{
    QFuture<QString> future = begin();
    if (windowListens())
        emit saveRequested(title, nameFilters, suggestedName);
    else
        finish({});
    return future;
}

void FileDialogs::answerOpen(const QUrl& file)
{
    // Qt's own Quick dialog answers with a bare path where its folder was
    // given as one; a path is a local file too.
    // The path is handed on with the system's separators (backslashes on
    // Windows), as the program writes its own paths.
    if (file.isLocalFile())
        finish(QDir::toNativeSeparators(file.toLocalFile()));
    else if (file.scheme().isEmpty() && QDir::isAbsolutePath(file.path()))
        finish(QDir::toNativeSeparators(QDir::cleanPath(file.path())));
    else
        finish({});
}

void FileDialogs::cancelOpen()
{
    finish({});
}

void FileDialogs::finish(const QString& path)
{
    if (!_pending)
        return;
    const std::shared_ptr<QPromise<QString>> pending = std::exchange(_pending, nullptr);
    pending->addResult(path);
    pending->finish();
}

} // namespace flirtdex
