// The import of contacts from a vCard file: a preview that names the
// duplicates, then the persons the user keeps.
#include "data/app_database.h"
#include "data/backup/person_import.h"
#include "data/backup/vcard.h"
#include "data/rewards/rewards.h"
#include "data/store/sqlite_wrap.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// Cards stored per transaction: a failure costs at most one batch, and the
// pages see the persons arrive batch by batch.
constexpr qsizetype contactsPerTransaction = 100;

} // namespace

// Returns one row per card, in the order of the cards: importContacts looks the rows up by the
// card's index, so a card must never be left out here. A duplicate is either a person in the
// database that is not deleted or an earlier card of the same list.
QList<AppDatabase::ContactPreview> AppDatabase::previewContacts(const QList<vcard::Contact>& contacts)
{
    sqlite3* const handle = db();
    sql::Statement sameName(handle, "SELECT count(*) FROM persons WHERE deleted_at IS NULL AND lower(name)=lower(?)");
    sql::Statement samePlace(handle, "SELECT count(*) FROM persons WHERE deleted_at IS NULL AND lower(name)=lower(?) "
                                     "AND lower(coalesce(location,''))=lower(?)");
    QSet<QString> names;   // of earlier cards
    QSet<QString> places;  // name and place of earlier cards
    QList<ContactPreview> rows;
    for (const vcard::Contact& contact : contacts) {
        ContactPreview row{contact.line, contact.name, contact.place, {}};
        // A card without a name still gets its row, which keeps the indexes in step, but it is not
        // remembered as an earlier card.
        if (contact.name.isEmpty()) {
            row.duplicate = u"Ohne Namen: wird übersprungen"_s;
            rows << row;
            continue;
        }
        const QString name = sql::lower(contact.name);
        // The line break keeps the two parts apart: without it, "ab" with "c" and "a" with "bc"
        // would give the same key.
        const QString both = name + u'\n' + sql::lower(contact.place);
        sameName.reset();
        sameName.bind(1, contact.name);
        bool named = sameName.step() && sameName.int64(0) > 0;
        bool placed = false;
        // The same place only counts together with the same name, so the second query can wait for
        // a hit of the first. A card without a place can only match by name.
        if (named && !contact.place.isEmpty()) {
            samePlace.reset();
            samePlace.bind(1, contact.name).bind(2, contact.place);
            placed = samePlace.step() && samePlace.int64(0) > 0;
        }
        named = named || names.contains(name);
        // With "Anna, Berlin", "anna, Berlin" and "Anna, Bonn" in one file and no such person
        // stored, the second card matches by name and place, the third by name alone.
        placed = placed || (!contact.place.isEmpty() && places.contains(both));
        if (placed)
            row.duplicate = u"Gleicher Name und Ort"_s;
        else if (named)
            row.duplicate = u"Gleicher Name"_s;
        names.insert(name);
        places.insert(both);
        rows << row;
    }
    return rows;
}

// Stores the cards batch by batch; addAnyway holds indexes into contacts, the duplicates to store
// all the same. After each batch, stored gets the number of cards dealt with, skipped ones
// included. An empty list gives an empty result and no call.
AppDatabase::CsvImportResult AppDatabase::importContacts(const QList<vcard::Contact>& contacts,
                                                         const QSet<qsizetype>& addAnyway,
                                                         const std::function<void(qsizetype)>& stored)
{
    // Taken once, before the first batch: taken again later, it would find the persons this import
    // has just stored and call their own cards duplicates.
    const QList<ContactPreview> preview = previewContacts(contacts);
    QTemporaryDir pictures;
    CsvImportResult result;
    sqlite3* const handle = db();
    constexpr ChangeTopics topics = ChangeTopic::Persons | ChangeTopic::Details;
    for (qsizetype begin = 0; begin < contacts.size(); begin += contactsPerTransaction) {
        // 250 cards make the batches 0 to 99, 100 to 199 and 200 to 249.
        const qsizetype end = std::min(contacts.size(), begin + contactsPerTransaction);
        QList<std::pair<qsizetype, QString>> added;  // card and person id
        try {
            // The persons, their tags and their points in one transaction, as
            // the person dialog saves a new person.
            sql::Transaction transaction(handle, sql::Transaction::Kind::Immediate);
            sql::Statement insert(handle, "INSERT INTO persons(id,alias,name,location,notes,created_at,updated_at) "
                                          "VALUES(?,?,?,?,?,?,?)");
            sql::Statement findTag(handle, "SELECT id FROM tags WHERE name=?");
            sql::Statement addTag(handle, "INSERT INTO tags(id,name) VALUES(?,?)");
            sql::Statement link(handle, "INSERT OR IGNORE INTO person_tags(person_id,tag_id) VALUES(?,?)");
            for (qsizetype index = begin; index < end; ++index) {
                const vcard::Contact& contact = contacts.at(index);
                // addAnyway overrules a duplicate but not a missing name. The loop that lists the
                // skipped cards tests the exact opposite; the two conditions must change together.
                if (contact.name.isEmpty() || (!preview.at(index).duplicate.isEmpty() && !addAnyway.contains(index)))
                    continue;
                const QString id = newId();
                const QString now = nowText();
                insert.reset();
                // The alias is built from the new id, so persons of the same name still get
                // different ones. An empty place or note is stored as NULL.
                insert.bindAll({id, QString(u"_anonymous_"_s + id), contact.name,
                                contact.place.isEmpty() ? QVariant() : QVariant(contact.place),
                                contact.note.isEmpty() ? QVariant() : QVariant(contact.note), now, now})
                    .run();
                for (const QString& category : contact.categories) {
                    findTag.reset();
                    findTag.bind(1, category);
                    QString tag;
                    // A tag added for an earlier card of the batch is found here too, as the same
                    // connection reads its own uncommitted rows.
                    if (findTag.step()) {
                        tag = findTag.text(0);
                    } else {
                        tag = newId();
                        addTag.reset();
                        addTag.bindAll({tag, category}).run();
                    }
                    link.reset();
                    link.bindAll({id, tag}).run();
                }
                (void)reward(handle, rewards::actions::personAdded);
                // Remembered for the pictures, which are placed only after the commit.
                added.append({index, id});
            }
            transaction.commit();
        } catch (const StoreError& failure) {
            _rewarded = 0;  // the batch's points were rolled back
            // Counts the earlier batches only, since a batch is added to the result after its
            // commit: a failure in the third full batch, with no card skipped, reports 200.
            throw importedSoFar(failure, result.imported);
        }
        result.imported += int(added.size());
        for (qsizetype index = begin; index < end; ++index) {
            const vcard::Contact& contact = contacts.at(index);
            if (!contact.name.isEmpty() && (preview.at(index).duplicate.isEmpty() || addAnyway.contains(index)))
                continue;
            ++result.skipped;
            result.issues.append({contact.line,
                                  contact.name.isEmpty() ? u"Die Karte hat keinen Namen."_s
                                                         : u"Ein Profil mit diesem Namen gibt es schon."_s,
                                  true});
        }
        // The persons are committed by now, so a failing picture cannot take them back; the
        // handler therefore still announces them before it throws.
        try {
            for (const auto& [index, id] : std::as_const(added)) {
                const vcard::Contact& contact = contacts.at(index);
                if (contact.photo.isEmpty() || !pictures.isValid())
                    continue;
                const QString file = QDir(pictures.path()).filePath(id + contact.photoSuffix);
                QFile out(file);
                if (out.open(QIODevice::WriteOnly) && out.write(contact.photo) == contact.photo.size()) {
                    // Closing writes out what QFile still buffers; placeAvatar opens the file by
                    // its path and could otherwise find it cut short.
                    out.close();
                    (void)placeAvatar(file, id);
                }
                QFile::remove(file);
            }
        } catch (const StoreError& failure) {
            notifyChanged(topics);
            throw importedSoFar(failure, result.imported);
        }
        // A batch of skipped cards alone changes nothing and announces nothing, yet its progress
        // is still reported below.
        if (!added.isEmpty())
            notifyChanged(topics);
        if (stored)
            stored(end);
    }
    return result;
}

QFuture<AppDatabase::CsvImportResult> AppDatabase::importContactsAsync(QList<vcard::Contact> contacts,
                                                                       QSet<qsizetype> addAnyway)
{
    beginBackgroundRead();
    // The task owns its card list and choices, so the caller's may go away; the database object
    // itself is only pointed to and must outlive the task. The progress counts cards and moves
    // once per batch.
    return QtConcurrent::run([this, contacts = std::move(contacts),
                              addAnyway = std::move(addAnyway)](QPromise<CsvImportResult>& promise) {
        const BackgroundRead writing(*this, BackgroundRead::Access::Write);
        promise.setProgressRange(0, int(contacts.size()));
        promise.setProgressValue(0);
        promise.addResult(importContacts(contacts, addAnyway,
                                         [&promise](qsizetype done) { promise.setProgressValue(int(done)); }));
    });
}

} // namespace flirtdex
