// flirtdex-cli import-vcard PATH [--preview] [--add-anyway N,…]: contacts from
// a vCard file, duplicates skipped unless named.
#include "cli/cli.h"

#include "data/backup/vcard.h"

#include <QSet>

namespace flirtdex::cli {
namespace {

using namespace Qt::StringLiterals;

int runImportVCard(Context& context)
{
    Arguments& arguments = context.arguments;
    // The flag and the option with its value are taken out before the path, so that in
    // "--add-anyway 2,5 PATH" the list is not left over to be taken for the path.
    const bool preview = arguments.takeFlag(u"--preview"_s);
    const std::optional<QString> chosen = arguments.takeOption(u"--add-anyway"_s);
    const std::optional<QString> path = arguments.takePositional();
    if (!path)
        throw UsageError(u"Der Pfad der vCard-Datei fehlt."_s);
    arguments.expectEnd();
    QSet<qsizetype> addAnyway;
    // Without the option the set stays empty. Empty parts are dropped and spaces trimmed, so "1,,
    // 3" gives 1 and 3; a part of spaces alone is no number and is refused.
    for (const QString& number : chosen.value_or(QString()).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qsizetype card = number.trimmed().toLongLong(&ok);
        if (!ok || card < 1)
            throw UsageError(u"--add-anyway erwartet die Nummern der Karten, durch Kommas getrennt."_s);
        // Cards are counted from 1 on the command line and from 0 in the set: "3" is stored as 2.
        // A number named twice counts once.
        addAnyway.insert(card - 1);
    }
    const QList<vcard::Contact> contacts = vcard::readFile(*path);
    if (preview) {
        // Counts the rows from 1, the numbering --add-anyway takes, so a number printed here can
        // be passed back as it is. That holds only while previewContacts() gives one row per
        // contact in the order of the list. The preview returns before importContacts() is
        // reached.
        qsizetype card = 0;
        for (const AppDatabase::ContactPreview& row : context.database.previewContacts(contacts)) {
            Json object = Json::object();
            object["card"] = ++card;
            object["line"] = row.line;
            object["name"] = row.name.toStdString();
            object["place"] = row.place.toStdString();
            object["duplicate"] = row.duplicate.toStdString();
            printJson(context.out, object);
        }
        return 0;
    }
    const AppDatabase::CsvImportResult result = context.database.importContacts(contacts, addAnyway);
    Json object = Json::object();
    object["imported"] = result.imported;
    object["skipped"] = result.skipped;
    printJson(context.out, object);
    return 0;
}

const Registrar importVCard({u"import-vcard"_s, u"PFAD [--preview] [--add-anyway N,…]"_s, runImportVCard});

} // namespace
} // namespace flirtdex::cli
