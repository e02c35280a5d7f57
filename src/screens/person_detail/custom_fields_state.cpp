/*
 * Lists a person's custom fields with their values and writes single edits back. load joins the
 * field definitions with the person's values by field id and replaces all rows. save compares the
 * edit with the store and writes only a difference; saveSwitch turns a switch into text and takes
 * the same path.
 */
#include "screens/person_detail/custom_fields_state.h"

#include "states/privacy.h"
#include "data/app_database.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

const QString yesNoType = u"Ja/Nein"_s;

} // namespace

CustomFieldsState::CustomFieldsState(QObject* parent)
    : CustomFieldsState(AppDatabase::instance(), parent)
{
}

CustomFieldsState::CustomFieldsState(AppDatabase& database, QObject* parent)
    : PersonTabState(ChangeTopic::Details | ChangeTopic::World, parent, &database)
    , _fields({u"fieldId"_s, u"name"_s, u"field_type"_s, u"value"_s, u"editor"_s, u"checked"_s, u"inputHints"_s}, u"fieldId"_s)
{
    _fields.setPrivateRoles({{u"value"_s, Privacy::Content::Text}});
}

int CustomFieldsState::inputHints(const QString& fieldType)
{
    if (fieldType == u"Zahl"_s)
        return Qt::ImhFormattedNumbersOnly;
    if (fieldType == u"Datum"_s)
        return Qt::ImhDate | Qt::ImhTime;
    return Qt::ImhNone;
}

void CustomFieldsState::load()
{
    // Without a person the rows stay empty and still reach the model, so the fields of the person
    // shown before disappear.
    Rows rows;
    if (!personId().isEmpty()) {
        const Rows fields = database().customFields();
        const QMap<QString, QString> values = fields.isEmpty() ? QMap<QString, QString>()
                                                               : database().customValues(personId());
        for (const Row& field : fields) {
            const QString id = field.value(u"id").toString();
            const QString type = field.value(u"field_type").toString();
            // A field without a stored value keeps its row, with an empty text and the switch off.
            // The switch is on for exactly "true", the text saveSwitch writes.
            const QString value = values.value(id);
            rows.append(Row{{u"fieldId"_s, id},
                            {u"name"_s, field.value(u"name")},
                            {u"field_type"_s, type},
                            {u"value"_s, value},
                            {u"editor"_s, type == yesNoType ? u"switch"_s : u"text"_s},
                            {u"checked"_s, value == u"true"_s},
                            {u"inputHints"_s, inputHints(type)}});
        }
    }
    _fields.setRows(std::move(rows));
}

void CustomFieldsState::save(const QString& fieldId, const QString& value)
{
    // In privacy mode the editors show placeholders, not the values: what
    // they hand back is never the person's.
    if (Privacy::instance()->on())
        return;
    attempt([&] {
        // Read from the store, not from the rows shown: those wait for the next
        // load while the card is hidden.
        const QMap<QString, QString> stored = database().customValues(personId());
        // A missing value reads as an empty text here too. Leaving an unfilled text field empty
        // therefore writes nothing, while switching an unfilled yes/no field off writes "false",
        // which differs from "".
        if (stored.value(fieldId) != value)
            database().saveCustomValue(fieldId, personId(), value);
    });
}

void CustomFieldsState::saveSwitch(const QString& fieldId, bool on)
{
    save(fieldId, on ? u"true"_s : u"false"_s);
}

} // namespace flirtdex
