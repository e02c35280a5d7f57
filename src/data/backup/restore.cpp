// Inspecting and restoring backup files. A restore changes nothing until the
// whole file is verified and its media are unpacked beside the media folder;
// the tables are replaced in one transaction, and only after its commit are the
// media folders swapped by renaming.
#include "data/app_database.h"
#include "data/backup/backup_format.h"
#include "data/store/data_folder.h"
#include "data/store/schema_catalog.h"
#include "data/store/sqlite_wrap.h"
#include "platform/platform.h"

#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>

#include <filesystem>

namespace flirtdex {

using namespace Qt::StringLiterals;
using Json = nlohmann::json;
namespace fs = std::filesystem;

struct AppDatabase::PreparedRestore {
    backup::ReadBackup backup;
    QString dataFolder;
    std::unique_ptr<QTemporaryDir> media;  // the new media folder until it is swapped in; removed otherwise
};

namespace {

QString mediaFolderOf(const QString& dataFolder)
{
    return platform::joinPath(dataFolder, QString::fromUtf16(datafolder::mediaFolder));
}

QVariant toVariant(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::string: {
        const auto& text = value.get_ref<const std::string&>();
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    case Json::value_t::number_integer: return QVariant(qint64(value.get<std::int64_t>()));
    case Json::value_t::number_unsigned: {
        const auto number = value.get<std::uint64_t>();
        return number <= std::uint64_t(std::numeric_limits<qint64>::max()) ? QVariant(qint64(number))
                                                                            : QVariant(double(number));
    }
    case Json::value_t::number_float: return QVariant(value.get<double>());
    case Json::value_t::boolean: return QVariant(qint64(value.get<bool>() ? 1 : 0));
    default: return {};
    }
}

// A picture path of any computer, pointed at this data folder's media folder
// when the backup holds that file directly under "media/"; otherwise no picture.
QVariant repointedPicture(const QVariant& stored, const QSet<QString>& mediaNames, const QString& mediaFolder)
{
    if (stored.typeId() != QMetaType::QString)
        return stored;
    static const QRegularExpression separators(u"[\\\\/]"_s);
    const QString name = stored.toString().split(separators).last();
    if (!mediaNames.contains(QString::fromUtf16(backup::mediaPrefix) + name))
        return {};
    return platform::joinPath(mediaFolder, name);
}

// Inserts every row of one table, one prepared statement per set of keys.
// Column names come from the schema list; the check of the file made sure
// every key is one of them.
void insertRows(sqlite3* db, const schema::Table& table, const Json& rows, const QSet<QString>& mediaNames,
                const QString& mediaFolder)
{
    QHash<QString, std::shared_ptr<sql::Statement>> statements;
    const bool persons = table.name == u"persons"_s;
    for (const Json& row : rows) {
        QStringList columns;
        QVariantList values;
        for (auto it = row.begin(); it != row.end(); ++it) {
            const QString key = QString::fromStdString(it.key());
            const QString& column = table.columns.at(table.columns.indexOf(key));
            columns.append(column);
            QVariant value = toVariant(it.value());
            if (persons && column == u"profile_image"_s)
                value = repointedPicture(value, mediaNames, mediaFolder);
            values.append(value);
        }
        const QString signature = columns.join(u',');
        auto& statement = statements[signature];
        if (!statement) {
            QString text = u"INSERT INTO "_s + sql::quoted(table.name);
            if (columns.isEmpty()) {
                text += u" DEFAULT VALUES"_s;
            } else {
                QStringList quoted;
                for (const QString& column : columns)
                    quoted.append(sql::quoted(column));
                text += u" ("_s + quoted.join(u',') + u") VALUES ("_s
                        + QStringList(columns.size(), u"?"_s).join(u',') + u')';
            }
            statement = std::make_shared<sql::Statement>(db, text);
        }
        statement->reset();
        statement->bindAll(values).run();
    }
}

// Puts the prepared folder in place of the media folder. The old folder is
// moved aside first and removed only when the new one is in place; when the
// second rename fails the old folder is moved back.
void swapMediaFolders(QTemporaryDir& prepared, const QString& dataFolder)
{
    const fs::path media = platform::fsPath(mediaFolderOf(dataFolder));
    const fs::path aside = platform::fsPath(platform::joinPath(dataFolder, u".media-old-"_s + newId()));
    std::error_code error;
    const bool hadMedia = fs::exists(fs::symlink_status(media, error));
    if (hadMedia) {
        fs::rename(media, aside, error);
        if (error)
            throw StoreError(u"Die Daten wurden wiederhergestellt, aber der Medienordner konnte nicht ersetzt werden: "_s
                             + QString::fromLocal8Bit(error.message()));
    }
    fs::rename(platform::fsPath(prepared.path()), media, error);
    if (error) {
        std::error_code ignored;
        if (hadMedia)
            fs::rename(aside, media, ignored);
        throw StoreError(u"Die Daten wurden wiederhergestellt, aber der Medienordner konnte nicht ersetzt werden: "_s
                         + QString::fromLocal8Bit(error.message()));
    }
    prepared.setAutoRemove(false);
    if (hadMedia)
        fs::remove_all(aside, error);  // a leftover is harmless: nothing reads it
}

} // namespace

AppDatabase::BackupInfo AppDatabase::inspectBackup(const QString& path) const
{
    return backup::summarize(backup::readBackup(path));
}

QFuture<AppDatabase::BackupInfo> AppDatabase::inspectBackupAsync(const QString& path) const
{
    return QtConcurrent::run([path] { return backup::summarize(backup::readBackup(path)); });
}

std::shared_ptr<AppDatabase::PreparedRestore> AppDatabase::prepareRestore(const QString& path,
                                                                          const QString& dataFolder)
{
    auto prepared = std::make_shared<PreparedRestore>();
    prepared->dataFolder = dataFolder;
    prepared->media = std::make_unique<QTemporaryDir>(platform::joinPath(dataFolder, u".media-restore-XXXXXX"_s));
    if (!prepared->media->isValid())
        throw StoreError(u"Der Ordner für die Mediendateien konnte nicht angelegt werden: "_s
                         + prepared->media->errorString());
    prepared->backup = backup::readBackup(path, prepared->media->path());
    return prepared;
}

void AppDatabase::commitRestore(PreparedRestore& prepared)
{
    sqlite3* handle = db();
    const QString mediaFolder = mediaFolderOf(prepared.dataFolder);
    const QSet<QString> mediaNames(prepared.backup.mediaEntries.cbegin(), prepared.backup.mediaEntries.cend());
    const Json& data = prepared.backup.content.at("data");
    const QStringList& tables = backup::tableOrder();
    {
        sql::Transaction transaction(handle, sql::Transaction::Kind::Immediate);
        // Children first; deleting the persons also empties the ranking history.
        for (auto table = tables.crbegin(); table != tables.crend(); ++table)
            sql::exec(handle, u"DELETE FROM "_s + sql::quoted(*table));
        for (const QString& table : tables)
            insertRows(handle, *schema::findTable(table), data.at(table.toStdString()), mediaNames, mediaFolder);
        transaction.commit();
    }
    try {
        seedInterviewQuestions(handle);
        swapMediaFolders(*prepared.media, prepared.dataFolder);
    } catch (...) {
        notifyChanged(allTopics);  // the tables were replaced all the same
        throw;
    }
    notifyChanged(allTopics);
}

void AppDatabase::restoreBackup(const QString& path)
{
    (void)db();
    const QString dataFolder = storageRoot();
    const std::shared_ptr<PreparedRestore> prepared = prepareRestore(path, dataFolder);
    (void)exportBackup();  // the safety backup; without it nothing is replaced
    commitRestore(*prepared);
}

QFuture<void> AppDatabase::restoreBackupAsync(const QString& path)
{
    try {
        (void)db();
        const QString dataFolder = storageRoot();
        const TimePoint at = now();
        const QByteArray safetyJson = backupJson(at);
        const QString safetyPath = backup::targetPath(BackupTarget{}, dataFolder, at);
        return QtConcurrent::run([path, dataFolder, safetyJson, safetyPath, at] {
                   auto prepared = prepareRestore(path, dataFolder);
                   backup::writeBackupFile(safetyJson, dataFolder, safetyPath, at);
                   return prepared;
               })
            .then(this, [this](const std::shared_ptr<PreparedRestore>& prepared) { commitRestore(*prepared); });
    } catch (const StoreError& error) {
        return QtFuture::makeExceptionalFuture(error);
    }
}

} // namespace flirtdex
