// Generic row access and settings.
#include "data/app_database.h"
#include "data/store/schema_catalog.h"
#include "data/store/setting.h"
#include "data/store/settings_keys.h"
#include "data/store/sqlite_wrap.h"

#include <algorithm>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// Shared by the single and the batch write. OR REPLACE puts the new row in place of one that a
// uniqueness rule would make it clash with.
constexpr const char* writeSetting = "INSERT OR REPLACE INTO settings(key,value) VALUES(?,?)";

// Callers build their SQL from the returned entry's name, so a name the schema doesn't know ends
// here and never becomes SQL text.
const schema::Table& requireTable(const QString& name)
{
    const schema::Table* table = schema::findTable(name);
    if (!table)
        throw StoreError(u"Unbekannte Tabelle: "_s + name);
    return *table;
}

// Writes or deletions of these keys by name announce no change.
bool isOwnMark(const QString& key)
{
    return key == keys::onboardingComplete || key == keys::bodyCountLevelSeen
           || key == keys::flirtdexProgressMigrationDone;
}

// The theme and the language have topics of their own: a view that shows
// neither stays as it is when they change.
ChangeTopics topicOfSetting(const QString& key)
{
    // The theme and the language move topics of their own (their descriptions
    // say which), apart from the switches.
    for (const ChoiceSetting* described : {&config::themeMode, &config::appLanguage}) {
        if (key == described->key)
            return described->topic;
    }
    return ChangeTopic::Settings;
}

} // namespace

Rows AppDatabase::table(const QString& name)
{
    const schema::Table& table = requireTable(name);
    sql::Statement statement(db(), u"SELECT * FROM "_s + sql::quoted(table.name));
    return statement.rows();
}

void AppDatabase::update(const QString& tableName, const QString& id, const QVariantMap& values)
{
    const schema::Table& table = requireTable(tableName);
    if (!schema::hasColumn(table, u"id"_s))
        throw StoreError(u"Die Tabelle "_s + tableName + u" hat keine Spalte id."_s);
    // Without columns the text would read SET WHERE, which SQLite rejects. The topic is still
    // announced, though no row is touched.
    if (values.isEmpty()) {
        notifyChanged(schema::topicOf(table));
        return;
    }
    // Both lists grow in the same order, so placeholder and value match by position: the columns a
    // and b give "a"=?,"b"=? with the values of a, b and finally id.
    QStringList assignments;
    QVariantList bound;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // A column name can't be bound as a value, so it must be known to the schema before it
        // enters the text. One unknown name stops the whole update before anything is written.
        if (!schema::hasColumn(table, it.key()))
            throw StoreError(u"Unbekannte Spalte "_s + it.key() + u" in der Tabelle "_s + tableName + u'.');
        assignments << sql::quoted(it.key()) + u"=?"_s;
        bound << it.value();
    }
    bound << id;
    sql::Statement statement(db(), u"UPDATE "_s + sql::quoted(table.name) + u" SET "_s + assignments.join(u',')
                                       + u" WHERE id=?"_s);
    // An id without a row is no error: nothing changes, and the topic is announced all the same.
    statement.bindAll(bound).run();
    notifyChanged(schema::topicOf(table));
}

std::optional<QString> AppDatabase::setting(const QString& key)
{
    sql::Statement statement(db(), "SELECT value FROM settings WHERE key=?");
    statement.bind(1, key);
    // A missing row stays distinct from a stored empty text, so the parsers can tell that nothing
    // was stored.
    if (!statement.step())
        return std::nullopt;
    return statement.text(0);
}

bool AppDatabase::flag(const QString& key)
{
    // A missing row compares unequal to any text and therefore counts as off.
    return setting(key) == keys::flagTrue;
}

void AppDatabase::setSetting(const QString& key, const QString& value)
{
    putSetting(key, value);
    if (!isOwnMark(key))
        notifyChanged(topicOfSetting(key));
}

bool AppDatabase::valueOf(const FlagSetting& setting)
{
    // The parameter hides the method of the same name, hence this->.
    return setting.parse(this->setting(setting.key));
}

int AppDatabase::valueOf(const NumberSetting& setting)
{
    return setting.parse(this->setting(setting.key));
}

QString AppDatabase::valueOf(const ChoiceSetting& setting)
{
    return setting.parse(this->setting(setting.key));
}

void AppDatabase::store(const FlagSetting& setting, bool on)
{
    writeDescribed(setting.key, FlagSetting::text(on), setting.topic);
}

void AppDatabase::store(const NumberSetting& setting, int value)
{
    // Refused here, because parse would later read the value back as the fallback: 10 for
    // lockIdleMinutes would turn into 15.
    if (!setting.allows(value))
        throw StoreError(u"Der Wert "_s + QString::number(value) + u" ist für "_s + setting.key
                         + u" nicht erlaubt."_s);
    writeDescribed(setting.key, QString::number(value), setting.topic);
}

void AppDatabase::store(const ChoiceSetting& setting, const QString& value)
{
    if (!setting.choices.contains(value))
        throw StoreError(u"Der Wert ist für "_s + setting.key + u" nicht erlaubt."_s);
    writeDescribed(setting.key, value, setting.topic);
}

void AppDatabase::writeDescribed(const QString& key, const QString& value, ChangeTopic topic)
{
    // The write comes first, so a failure throws before any change is announced.
    putSetting(key, value);
    notifyChanged(topic);
}

void AppDatabase::putSetting(const QString& key, const QString& value)
{
    sql::Statement statement(db(), writeSetting);
    statement.bind(1, key).bind(2, value).run();
}

void AppDatabase::setSettings(const QList<QPair<QString, QString>>& values)
{
    sqlite3* handle = db();
    // Either all values are stored or none: an exception before the commit rolls back. The
    // statement is declared later and so is finalised before that rollback.
    sql::Transaction transaction(handle);
    sql::Statement statement(handle, writeSetting);
    for (const auto& [key, value] : values) {
        // SQLite refuses to bind to a statement that has been stepped and not reset, so each round
        // starts with a reset.
        statement.reset();
        statement.bind(1, key).bind(2, value).run();
    }
    transaction.commit();
    // The topics are gathered after the commit and announced once for the whole batch. An empty
    // list, or one of own marks alone, announces nothing.
    ChangeTopics topics;
    for (const auto& [key, value] : values) {
        if (!isOwnMark(key))
            topics |= topicOfSetting(key);
    }
    if (topics)
        notifyChanged(topics);
}

void AppDatabase::deleteSetting(const QString& key)
{
    sql::Statement statement(db(), "DELETE FROM settings WHERE key=?");
    statement.bind(1, key).run();
    if (!isOwnMark(key))
        notifyChanged(topicOfSetting(key));
}

QList<QPair<QString, qint64>> AppDatabase::tableCounts()
{
    QList<QPair<QString, qint64>> counts;
    sqlite3* handle = db();
    for (const schema::Table& table : schema::tables()) {
        sql::Statement statement(handle, u"SELECT count(*) FROM "_s + sql::quoted(table.name));
        counts.append({table.name, statement.step() ? statement.int64(0) : 0});
    }
    return counts;
}

} // namespace flirtdex
