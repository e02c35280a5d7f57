/*
 * Feeds a list model with the custom person fields and writes new fields and yearly marks to the
 * store. load() replaces the rows as a whole; add() and setYearly() write first and then ask for a
 * reload, so the view shows what the store holds and not what was typed.
 */
#include "screens/settings/custom_fields_page_state.h"

#include "controls/formats.h"
#include "data/analyses/analysis_text.h"
#include "data/app_database.h"
#include "data/records/catalogue_rows.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

CustomFieldsPageState::CustomFieldsPageState(QObject* parent)
    : CustomFieldsPageState(AppDatabase::instance(), parent)
{
}

CustomFieldsPageState::CustomFieldsPageState(AppDatabase& database, QObject* parent)
    // Settings: the yearly marks.
    : PageState(ChangeTopic::Details | ChangeTopic::Settings | ChangeTopic::World, parent, &database)
    , _fields(new RowListModel({u"id"_s, u"name"_s, u"field_type"_s, u"fieldId"_s, u"yearly"_s}, u"id"_s, this))
{
}

QStringList CustomFieldsPageState::types()
{
    return {u"Text"_s, u"Zahl"_s, u"Datum"_s, u"Ja/Nein"_s};
}

void CustomFieldsPageState::load()
{
    try {
        Rows fields = database().customFields();
        for (Row& field : fields) {
            // A role named "id" cannot be a delegate's property.
            field.insert(u"fieldId"_s, field.value(u"id"));
            field.insert(u"yearly"_s, database().isYearlyField(field.value(u"id").toString()));
        }
        // Reached only once every field and its yearly mark were read; a StoreError before this
        // leaves the model with its former rows.
        _fields->setRows(std::move(fields));
    } catch (const StoreError& failure) {
        emit message(failure.message());
    }
}

bool CustomFieldsPageState::add(const QString& name, const QString& type, bool yearly)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || !types().contains(type))
        return false;
    bool added = false;
    try {
        database().addCustomField(trimmed, type);
        // Set between the two writes: if marking the field as yearly then fails, the message goes
        // out but the result is still true, because the field exists.
        added = true;
        // A yearly wish for another type, such as "Zahl", is dropped while the field itself stays
        // added.
        if (yearly && type == yearlyType()) {
            // The new field is the last of the list.
            const Rows fields = database().customFields();
            if (!fields.isEmpty())
                database().setYearlyField(fields.last().value(u"id").toString(), true);
        }
    } catch (const StoreError& failure) {
        emit message(failure.message());
    }
    reload();
    return added;
}

void CustomFieldsPageState::setYearly(const QString& fieldId, bool yearly)
{
    attempt([&] { database().setYearlyField(fieldId, yearly); });
    reload();
}

} // namespace flirtdex
