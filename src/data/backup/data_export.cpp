// The export of the journal in open formats: CSV files per record kind and
// the persons as vCards, in a folder or a ZIP archive.
#include "data/app_database.h"
#include "data/backup/open_formats.h"
#include "data/backup/zip_archive.h"
#include "data/store/sqlite_wrap.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <ctime>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// Pictures up to this size go into the vCards; a larger one would make the
// file too large for the address books that read it.
constexpr qint64 maxPhotoBytes = 2 * 1024 * 1024;

// Runs a query without parameters and returns each column as text, NULL as an empty string. The
// cells keep the order of the SELECT, and the callers rely on it by position.
QList<QStringList> textRows(sqlite3* handle, const char* query)
{
    sql::Statement statement(handle, query);
    QList<QStringList> rows;
    while (statement.step()) {
        QStringList row;
        for (int column = 0; column < statement.columnCount(); ++column)
            row << (statement.isNull(column) ? QString() : statement.text(column));
        rows << row;
    }
    return rows;
}

// Goes by the suffix in any case, so "a.PNG" gives image/png; every suffix but png and webp counts
// as JPEG.
QString mimeTypeOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"png"_s)
        return u"image/png"_s;
    if (suffix == u"webp"_s)
        return u"image/webp"_s;
    return u"image/jpeg"_s;
}

// Looks at the first bytes instead of the name. RIFF alone also begins other formats such as WAV,
// so bytes 8 to 11 must say WEBP as well.
bool isPicture(const QByteArray& bytes)
{
    return bytes.startsWith("\xFF\xD8\xFF") || bytes.startsWith("\x89PNG\r\n\x1A\n")
           || (bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP");
}

// One finished file of the export, held in memory until all of them are built; a query that fails
// thus leaves nothing half written at the target.
struct ExportFile {
    QString name;
    QByteArray bytes;
};

// Creates the folder if needed and stops at the first file that fails; the files before it stay
// written.
void writeFolder(const QString& folder, const QList<ExportFile>& files)
{
    if (!QDir().mkpath(folder))
        throw FileSystemError(u"Der Ordner „"_s + folder + u"“ konnte nicht angelegt werden."_s);
    for (const ExportFile& file : files) {
        const QString path = QDir(folder).filePath(file.name);
        QSaveFile out(path);
        // QSaveFile replaces the target only in commit, so a failed or short write leaves an older
        // export's file of that name as it was.
        if (!out.open(QIODevice::WriteOnly) || out.write(file.bytes) != file.bytes.size() || !out.commit())
            throw FileSystemError(u"Die Datei „"_s + path + u"“ konnte nicht geschrieben werden."_s);
    }
}

} // namespace

// Builds all files first, then writes them as an archive or into a folder, depending on the
// target's name. Returns the paths written: one for an archive, one per file for a folder.
QStringList AppDatabase::exportOpenFormats(const QString& target)
{
    sqlite3* const handle = db();
    QList<ExportFile> files;

    // The cards below read these columns by number: 0 id, 1 name, 3 place, 4 notes, 9 picture
    // path. The left join keeps persons without a status.
    const QList<QStringList> persons = textRows(
        handle, "SELECT p.id,coalesce(p.name,''),coalesce(s.name,''),coalesce(p.location,''),coalesce(p.notes,''),"
                "p.favorite,p.contact_ended,p.created_at,p.updated_at,coalesce(p.profile_image,'') FROM persons p "
                "LEFT JOIN statuses s ON s.id=p.status_id WHERE p.deleted_at IS NULL ORDER BY p.created_at,p.id");
    QList<QStringList> personCells;
    // Drops column 9, the picture's path, which only the cards need; the nine cells left match the
    // nine headings.
    for (const QStringList& person : persons)
        personCells << person.mid(0, 9);
    files.append({u"personen.csv"_s,
                  formats::csvFile({u"id"_s, u"name"_s, u"status"_s, u"ort"_s, u"notizen"_s, u"favorit"_s,
                                    u"kontakt_beendet"_s, u"erstellt"_s, u"geaendert"_s},
                                   personCells)});
    files.append({u"bewertungen.csv"_s,
                  formats::csvFile({u"person_id"_s, u"person"_s, u"kategorie"_s, u"wert"_s, u"notiz"_s, u"geaendert"_s},
                                   textRows(handle, "SELECT r.person_id,coalesce(p.name,''),c.name,r.value,"
                                                    "coalesce(r.note,''),r.updated_at FROM ratings r "
                                                    "JOIN persons p ON p.id=r.person_id "
                                                    "JOIN rating_categories c ON c.id=r.category_id "
                                                    "WHERE p.deleted_at IS NULL ORDER BY p.created_at,p.id,c.position"))});
    // The join with persons drops values whose entity is not a person.
    files.append({u"eigene_felder.csv"_s,
                  formats::csvFile({u"person_id"_s, u"person"_s, u"feld"_s, u"typ"_s, u"wert"_s},
                                   textRows(handle, "SELECT v.entity_id,coalesce(p.name,''),f.name,f.field_type,"
                                                    "coalesce(v.value,'') FROM custom_field_values v "
                                                    "JOIN custom_fields f ON f.id=v.field_id "
                                                    "JOIN persons p ON p.id=v.entity_id "
                                                    "WHERE p.deleted_at IS NULL ORDER BY p.created_at,p.id,f.position"))});
    // Sorted by time across all persons, unlike the two files before it; the id settles equal
    // times, so the order stays the same from export to export.
    files.append({u"timeline.csv"_s,
                  formats::csvFile({u"id"_s, u"person_id"_s, u"person"_s, u"datum"_s, u"typ"_s, u"titel"_s,
                                    u"beschreibung"_s, u"bewertung"_s},
                                   textRows(handle, "SELECT e.id,e.person_id,coalesce(p.name,''),e.happened_at,"
                                                    "coalesce(t.name,''),e.title,coalesce(e.description,''),"
                                                    "coalesce(e.rating,'') FROM events e "
                                                    "JOIN persons p ON p.id=e.person_id "
                                                    "LEFT JOIN event_types t ON t.id=e.type_id "
                                                    "WHERE p.deleted_at IS NULL ORDER BY e.happened_at,e.id"))});
    // Left joins, as a goal may have no category or no person; those cells are then empty.
    files.append({u"ziele.csv"_s,
                  formats::csvFile({u"id"_s, u"titel"_s, u"beschreibung"_s, u"kategorie"_s, u"status"_s,
                                    u"prioritaet"_s, u"person"_s, u"erstellt"_s, u"erreicht"_s},
                                   textRows(handle, "SELECT g.id,g.title,coalesce(g.description,''),"
                                                    "coalesce(c.name,''),g.status,g.priority,coalesce(p.name,''),"
                                                    "g.created_at,coalesce(g.completed_at,'') FROM flirtdex_entries g "
                                                    "LEFT JOIN flirtdex_categories c ON c.id=g.category_id "
                                                    "LEFT JOIN persons p ON p.id=g.person_id "
                                                    "ORDER BY g.created_at,g.id"))});

    // Tag names by person id. The query sorts by name, so each person's list is in that order too.
    QHash<QString, QStringList> tags;
    for (const QStringList& tag :
         textRows(handle, "SELECT pt.person_id,t.name FROM person_tags pt JOIN tags t ON t.id=pt.tag_id ORDER BY t.name"))
        tags[tag.at(0)] << tag.at(1);
    QList<formats::Card> cards;
    for (const QStringList& person : persons) {
        // The last two fields, the photo and its type, stay empty unless a usable picture is found
        // below.
        formats::Card card{person.at(0), person.at(1), person.at(3), person.at(4), tags.value(person.at(0)), {}, {}};
        const QFileInfo picture(person.at(9));
        // The size is checked before anything is read. A picture of exactly 2 MiB still goes in;
        // with a larger or missing one the card is exported without a photo.
        if (!person.at(9).isEmpty() && picture.isFile() && picture.size() <= maxPhotoBytes) {
            QFile photo(picture.filePath());
            // Only a picture as it is: the pictures of an encrypted world are
            // stored encrypted and stay out of the unencrypted export.
            const QByteArray bytes = photo.open(QIODevice::ReadOnly) ? photo.readAll() : QByteArray();
            // A file that could not be opened gives no bytes and fails this test too, so it costs
            // the photo and not the export.
            if (isPicture(bytes)) {
                card.photo = bytes;
                card.photoMimeType = mimeTypeOf(picture.filePath());
            }
        }
        cards << card;
    }
    files.append({u"personen.vcf"_s, formats::vcardFile(cards)});

    QStringList written;
    // The ending decides, in any case: "Journal.ZIP" becomes an archive, "Journal" a folder.
    if (target.toLower().endsWith(u".zip"_s)) {
        zipfile::ZipWriter zip(target, std::time(nullptr));
        for (const ExportFile& file : files)
            zip.addBytes(file.name, file.bytes);
        // Closed before the path is listed, so an archive that fails here is not reported as
        // written.
        zip.close();
        written << target;
    } else {
        writeFolder(target, files);
        for (const ExportFile& file : files)
            written << QDir(target).filePath(file.name);
    }
    return written;
}

} // namespace flirtdex
