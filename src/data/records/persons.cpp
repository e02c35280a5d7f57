// The persons repository: person rows with their computed columns and the
// profile's tags and picture.
#include "data/app_database.h"
#include "data/crypto/file_cipher.h"
#include "data/records/records.h"
#include "data/rewards/rewards.h"
#include "data/store/data_folder.h"
#include "data/records/record_queries.h"
#include "data/store/schema_catalog.h"
#include "data/store/settings_keys.h"
#include "data/store/sqlite_wrap.h"
#include "l10n/name_order.h"
#include "platform/platform.h"

#include <filesystem>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

const QString personNotFound = u"Dieses Profil wurde nicht gefunden oder ist gelöscht."_s;

// Both sides of the comparison are folded, so LIKE, which ignores the case
// of A to Z only, matches every letter without its case and accents.
QString likePattern(const QString& text)
{
    // The input "  Änne " becomes "%anne%", which matches anywhere inside a text that fold() has
    // treated the same way.
    return u'%' + l10n::foldedForSearch(text.trimmed()) + u'%';
}

// The id inside the alias keeps two persons without one apart: id "42" gives "_anonymous_42".
QString anonymousAlias(const QString& id)
{
    return u"_anonymous_"_s + id;
}

// The trimmed alias, or the anonymous form when there is none.
QString aliasFor(const QVariant& alias, const QString& id)
{
    // A missing key arrives as an invalid value. An alias of blanks only trims to nothing and gets
    // the anonymous form as well.
    const QString trimmed = (alias.isValid() && !alias.isNull()) ? alias.toString().trimmed() : QString();
    return trimmed.isEmpty() ? anonymousAlias(id) : trimmed;
}

// True for a key that is absent and for one present without a value. An empty string counts as a
// value, so savePerson treats only a missing or null id as a new person.
bool isNull(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

// The extension of the picture's file name from its last point on, or ".jpg".
// Only the file name counts, so a point in a folder name changes nothing.
QString pictureExtension(const QString& path)
{
    const QString name = platform::fileName(path);
    const qsizetype point = name.lastIndexOf(u'.');
    // "a.b.png" gives ".png" with its point, and "picture" gives ".jpg".
    return point < 0 ? u".jpg"_s : name.mid(point);
}

} // namespace

Rows AppDatabase::persons(const QString& query, bool rankingOrder)
{
    sqlite3* handle = db();
    const bool enabled = valueOf(config::negativeEvents);
    // A blank query drops the LIKE condition altogether and lists all active persons.
    sql::Statement statement(handle, queries::persons(rankingOrder, true, !query.trimmed().isEmpty()));
    // Without the LIKE condition the text has no ?1, but ?2 still makes SQLite count two
    // parameters, so binding the first one stays valid.
    statement.bind(1, likePattern(query)).bind(2, enabled ? 1 : 0);
    return statement.rows();
}

std::optional<Row> AppDatabase::personById(const QString& id)
{
    sqlite3* handle = db();
    const bool enabled = valueOf(config::negativeEvents);
    sql::Statement statement(handle, queries::personById());
    // The order is the reverse of persons(): here the flag comes first and the id second.
    statement.bind(1, enabled ? 1 : 0).bind(2, id);
    // No row means an unknown id or a person in the trash; the caller cannot tell the two apart.
    if (!statement.step())
        return std::nullopt;
    return statement.row();
}

// Inserts a person when the id is missing or null and otherwise updates just the columns given,
// leaving the others as stored. The statement is built completely before writeEarning is called.
void AppDatabase::savePerson(const QVariantMap& values)
{
    const schema::Table& table = *schema::findTable(u"persons"_s);
    // Column names cannot be bound as parameters and become part of the SQL text, so each key has
    // to be a known column before anything is built.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!schema::hasColumn(table, it.key()))
            throw StoreError(u"Unbekannte Spalte "_s + it.key() + u" in der Tabelle persons."_s);
    }
    const QVariant givenId = values.value(u"id"_s);
    const bool isNew = isNull(givenId);
    const QString id = isNew ? newId() : givenId.toString();
    const QString now = nowText();

    // The copy takes the columns set here, which override whatever the caller passed for id and
    // updated_at.
    QVariantMap row = values;
    row.insert(u"id"_s, id);
    row.insert(u"updated_at"_s, now);
    // An edit without the alias key keeps the stored alias, while one with a blank alias resets it
    // to the anonymous form.
    if (isNew || values.contains(u"alias"_s))
        row.insert(u"alias"_s, aliasFor(values.value(u"alias"_s), id));

    QStringList columns;
    QVariantList bound;
    QString statementText;
    if (isNew) {
        row.insert(u"created_at"_s, now);
        QStringList marks;
        // Names, marks and values are filled in the same pass, so the third mark belongs to the
        // third column.
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            columns << sql::quoted(it.key());
            marks << u"?"_s;
            bound << it.value();
        }
        statementText = u"INSERT INTO persons("_s + columns.join(u',') + u") VALUES("_s + marks.join(u',') + u')';
    } else {
        // An edit must not change the creation time, and the id belongs in the WHERE clause
        // instead of the SET list.
        row.remove(u"created_at"_s);
        row.remove(u"id"_s);
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            columns << sql::quoted(it.key()) + u"=?"_s;
            bound << it.value();
        }
        // The id goes last because its mark follows all those of the SET list.
        bound << id;
        statementText = u"UPDATE persons SET "_s + columns.join(u',') + u" WHERE id=?"_s;
    }
    writeEarning(isNew ? rewards::actions::personAdded : rewards::actions::personEdited, ChangeTopic::Persons,
                 [&](sqlite3* handle) {
        sql::Statement statement(handle, statementText);
        statement.bindAll(bound).run();
    });
}

// Writes all five profile fields at once, so a caller changing one must fill in the others from
// the current row or they are overwritten.
void AppDatabase::updatePersonProfile(const QString& id, const PersonProfile& profile)
{
    const auto text = [](const std::optional<QString>& value) { return value ? QVariant(*value) : QVariant(); };
    writeEarning(rewards::actions::personEdited, ChangeTopic::Persons, [&](sqlite3* handle) {
        sql::Statement statement(handle, "UPDATE persons SET name=?,location=?,notes=?,status_id=?,contact_ended=?,"
                                         "updated_at=? WHERE id=? AND deleted_at IS NULL");
        // The seven values follow the order of the question marks; the id is last.
        statement
            .bindAll({text(profile.name), text(profile.location), text(profile.notes), text(profile.statusId),
                      profile.contactEnded ? 1 : 0, nowText(), id})
            .run();
        // Zero changed rows means that the id is unknown or the person is in the trash. The
        // exception leaves the callback, so this does not pass as a successful edit.
        if (sql::changedRows(handle) != 1)
            throw StoreError(personNotFound);
    });
}

// The row stays and only gets a deletion time, which hides it from persons() and personById() and
// lists it in trash(). updated_at is left alone.
void AppDatabase::softDeletePerson(const QString& id)
{
    sql::Statement statement(db(), "UPDATE persons SET deleted_at=? WHERE id=?");
    statement.bind(1, nowText()).bind(2, id).run();
    notifyChanged(ChangeTopic::Persons | ChangeTopic::Events | ChangeTopic::Goals | ChangeTopic::Details | ChangeTopic::Ratings
                  | ChangeTopic::Interview);
}

void AppDatabase::restorePerson(const QString& id)
{
    // As updated_at does not change, the person returns to its former place in the list sorted by
    // that time.
    sql::Statement statement(db(), "UPDATE persons SET deleted_at=NULL WHERE id=?");
    statement.bind(1, id).run();
    notifyChanged(ChangeTopic::Persons | ChangeTopic::Events | ChangeTopic::Goals | ChangeTopic::Details | ChangeTopic::Ratings
                  | ChangeTopic::Interview);
}

void AppDatabase::purgePerson(const QString& id)
{
    // Unlike softDeletePerson this removes the row itself, so restorePerson cannot bring it back.
    // The statement does not ask whether the person was in the trash.
    sql::Statement statement(db(), "DELETE FROM persons WHERE id=?");
    statement.bind(1, id).run();
    notifyChanged(ChangeTopic::Persons | ChangeTopic::Events | ChangeTopic::Goals | ChangeTopic::Details | ChangeTopic::Ratings
                  | ChangeTopic::Interview);
}

Rows AppDatabase::trash()
{
    // The LEFT JOIN keeps persons without a status. These are plain rows: contact_ended is the
    // stored value, whatever the setting says, and there is no score.
    sql::Statement statement(db(), "SELECT p.*,s.name AS status_name FROM persons p "
                                   "LEFT JOIN statuses s ON s.id=p.status_id "
                                   "WHERE p.deleted_at IS NOT NULL ORDER BY p.deleted_at DESC");
    return statement.rows();
}

// Stores the given state instead of flipping the present one, so repeating a call keeps the mark.
// It also renews updated_at, which moves the person up in the list sorted by it.
void AppDatabase::toggleFavorite(const QString& id, bool favorite)
{
    sql::Statement statement(db(), "UPDATE persons SET favorite=?,updated_at=? WHERE id=?");
    statement.bindAll({favorite ? 1 : 0, nowText(), id}).run();
    notifyChanged(ChangeTopic::Persons);
}

void AppDatabase::togglePersonTag(const QString& personId, const QString& tagId, bool selected)
{
    // Both statements take person and tag in the same order, so one bind serves either. Removing a
    // link that does not exist changes nothing.
    sql::Statement statement(db(), selected ? "INSERT OR IGNORE INTO person_tags(person_id,tag_id) VALUES(?,?)"
                                            : "DELETE FROM person_tags WHERE person_id=? AND tag_id=?");
    statement.bind(1, personId).bind(2, tagId).run();
    notifyChanged(ChangeTopic::Persons);
}

Rows AppDatabase::tagsForPerson(const QString& personId)
{
    sql::Statement statement(db(), "SELECT t.* FROM tags t JOIN person_tags pt ON pt.tag_id=t.id "
                                   "WHERE pt.person_id=? ORDER BY t.name");
    statement.bind(1, personId);
    return statement.rows();
}

// The notification comes after the file and the row are written; an exception from placeAvatar
// skips it.
QString AppDatabase::copyAvatar(const QString& pictureFile, const QString& personId)
{
    QString target = placeAvatar(pictureFile, personId);
    notifyChanged(ChangeTopic::Persons);
    return target;
}

// Stores the picture and its path without notifying, so a caller other than copyAvatar has to
// announce the change itself.
QString AppDatabase::placeAvatar(const QString& pictureFile, const QString& personId)
{
    sqlite3* handle = db();
    const QString media = platform::joinPath(storageRoot(), QString::fromUtf16(datafolder::mediaFolder));
    namespace fs = std::filesystem;
    std::error_code error;
    // A folder that already exists is no error here.
    fs::create_directories(platform::fsPath(media), error);
    if (error)
        throw FileSystemError(u"Der Ordner „"_s + media + u"“ konnte nicht angelegt werden."_s);

    // Person "7" with "me.png" gets "7.png", so a new picture with the same extension takes the
    // place of the old one.
    const QString target = platform::joinPath(media, personId + pictureExtension(pictureFile));
    // Copy beside the target first and then replace it in one step, so a failed
    // copy never destroys the picture that the row still points to.
    const fs::path targetPath = platform::fsPath(target);
    fs::path partial = targetPath;
    // This appends to the name, giving "7.png.partial" in the same folder, so the rename need not
    // cross volumes.
    partial += ".partial";
    if (_worldKey->isEncrypted()) {
        // Encrypted as it is copied: the picture never lies in the media
        // folder in the clear, not even for a moment.
        const std::shared_ptr<const crypto::SecretKey> key = _worldKey->key();
        // Without a key the copy stops here instead of falling back to an unencrypted one.
        if (!key)
            throw StoreError(u"Das Journal ist gesperrt."_s);
        crypto::filecipher::encryptFile(*key, pictureFile, target);
    } else {
        // Overwriting clears a partial file left by an interrupted copy. The rename runs only
        // after a complete copy.
        fs::copy_file(platform::fsPath(pictureFile), partial, fs::copy_options::overwrite_existing, error);
        if (!error)
            fs::rename(partial, targetPath, error);
    }
    if (error) {
        // A separate error code keeps the removal from replacing the message of the real failure.
        std::error_code ignored;
        fs::remove(partial, ignored);
        throw FileSystemError(u"Das Bild konnte nicht kopiert werden: "_s + QString::fromStdString(error.message()));
    }

    // The row is updated last, so it does not point to a picture that could not be written.
    sql::Statement statement(handle, "UPDATE persons SET profile_image=?,updated_at=? WHERE id=?");
    statement.bindAll({target, nowText(), personId}).run();
    return target;
}

} // namespace flirtdex
