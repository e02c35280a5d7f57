// flirtdex-cli add-person: a new person as the person dialog saves it, so it
// earns the same points.
#include "cli/cli.h"

namespace flirtdex::cli {
namespace {

using namespace Qt::StringLiterals;

// Trimmed text; an optional text left blank is stored as nothing.
QVariant optionalText(const std::optional<QString>& value)
{
    // An option that was not given takes the same path as a blank one: both end as an invalid
    // QVariant. " Köln " becomes "Köln".
    const QString trimmed = value.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? QVariant() : QVariant(trimmed);
}

// Without the option the person gets no status. A given name must match a stored one exactly,
// including case, once its outer spaces are trimmed; a blank name is looked up too and not treated
// as absent. An unknown name throws, so a typo does not quietly save a person without a status.
QVariant statusIdByName(AppDatabase& database, const std::optional<QString>& name)
{
    if (!name)
        return {};
    const QString wanted = name->trimmed();
    for (const Row& status : database.table(u"statuses"_s)) {
        if (status.value(u"name"_s).toString() == wanted)
            return status.value(u"id"_s);
    }
    throw StoreError(u"Diesen Status gibt es nicht: "_s + wanted);
}

int runAddPerson(Context& context)
{
    Arguments& arguments = context.arguments;
    const std::optional<QString> name = arguments.takeOption(u"--name"_s);
    const std::optional<QString> status = arguments.takeOption(u"--status"_s);
    const std::optional<QString> location = arguments.takeOption(u"--location"_s);
    const std::optional<QString> notes = arguments.takeOption(u"--notes"_s);
    // Comes after all four options are taken and before anything is saved, so a stray word leaves
    // the journal unchanged.
    arguments.expectEnd();
    if (!name)
        throw UsageError(u"add-person braucht --name."_s);
    const QString trimmedName = name->trimmed();
    if (trimmedName.isEmpty())
        throw StoreError(u"Bitte gib einen Namen ein."_s);

    // The status is looked up while the map is built, so an unknown one throws before savePerson
    // runs.
    QVariantMap values{{u"name"_s, trimmedName},
                       {u"status_id"_s, statusIdByName(context.database, status)},
                       {u"location"_s, optionalText(location)},
                       {u"notes"_s, optionalText(notes)}};
    context.database.savePerson(values);
    return 0;
}

const Registrar addPerson({u"add-person"_s, u"--name NAME [--status STATUS] [--location TEXT] [--notes TEXT]"_s,
                           runAddPerson});

} // namespace
} // namespace flirtdex::cli
