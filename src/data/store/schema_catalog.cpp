/*
 * Holds the table and column names of the current schema as a constant list and answers lookups on
 * it. Code that has a name as text finds its entry with findTable, then passes that entry on to
 * hasColumn or topicOf, so an unknown table is noticed before its columns or topic are asked for.
 * The list and the topic map are built on first use and never change afterwards, so the calls need
 * no order and share no changing state.
 */
#include "data/store/schema_catalog.h"

#include <QHash>

#include <array>

namespace flirtdex::schema {

using namespace Qt::StringLiterals;

std::span<const Table> tables()
{
    // The size is written out, so a 25th entry does not compile until it is raised, while a size
    // larger than the list would leave entries with an empty name at the end. As a function static
    // the array lives until the program ends, which keeps the returned span and the pointers from
    // findTable valid.
    static const std::array<Table, 24> all = {{
        {u"settings"_s, {u"key"_s, u"value"_s}},
        {u"statuses"_s, {u"id"_s, u"name"_s, u"color"_s, u"position"_s}},
        {u"tags"_s, {u"id"_s, u"name"_s, u"color"_s, u"description"_s}},
        {u"persons"_s,
         {u"id"_s, u"alias"_s, u"name"_s, u"profile_image"_s, u"met_at"_s, u"location"_s, u"status_id"_s,
          u"favorite"_s, u"notes"_s, u"created_at"_s, u"updated_at"_s, u"deleted_at"_s, u"contact_ended"_s}},
        {u"person_tags"_s, {u"person_id"_s, u"tag_id"_s}},
        {u"rating_categories"_s,
         {u"id"_s, u"name"_s, u"description"_s, u"min_value"_s, u"max_value"_s, u"weight"_s, u"active"_s,
          u"position"_s}},
        {u"ratings"_s,
         {u"id"_s, u"person_id"_s, u"category_id"_s, u"value"_s, u"note"_s, u"created_at"_s, u"updated_at"_s}},
        {u"event_types"_s, {u"id"_s, u"name"_s, u"position"_s}},
        {u"events"_s,
         {u"id"_s, u"person_id"_s, u"type_id"_s, u"happened_at"_s, u"title"_s, u"description"_s, u"rating"_s,
          u"created_at"_s}},
        {u"flirtdex_categories"_s, {u"id"_s, u"name"_s, u"position"_s}},
        {u"flirtdex_entries"_s,
         {u"id"_s, u"title"_s, u"description"_s, u"category_id"_s, u"status"_s, u"priority"_s, u"progress"_s,
          u"person_id"_s, u"created_at"_s, u"completed_at"_s, u"notes"_s}},
        {u"achievements"_s, {u"id"_s, u"title"_s, u"description"_s, u"threshold"_s, u"metric"_s}},
        {u"custom_fields"_s,
         {u"id"_s, u"scope"_s, u"name"_s, u"field_type"_s, u"options_json"_s, u"position"_s, u"active"_s}},
        {u"custom_field_values"_s, {u"id"_s, u"field_id"_s, u"entity_id"_s, u"value"_s}},
        {u"saved_filters"_s, {u"id"_s, u"name"_s, u"config_json"_s, u"created_at"_s}},
        {u"event_tags"_s, {u"event_id"_s, u"tag_id"_s}},
        {u"flirtdex_tags"_s, {u"flirtdex_id"_s, u"tag_id"_s}},
        {u"interview_questions"_s, {u"id"_s, u"category"_s, u"question"_s, u"position"_s, u"active"_s}},
        {u"interview_answers"_s,
         {u"id"_s, u"person_id"_s, u"question_id"_s, u"answer"_s, u"rating"_s, u"updated_at"_s}},
        {u"activity_log"_s, {u"id"_s, u"action"_s, u"points"_s, u"created_at"_s}},
        {u"store_purchases"_s, {u"item_id"_s, u"purchased_at"_s}},
        {u"ranking_snapshots"_s, {u"snapshot_date"_s, u"person_id"_s, u"rank"_s, u"score"_s}},
        {u"personal_insiders"_s,
         {u"id"_s, u"person_id"_s, u"title"_s, u"content"_s, u"created_at"_s, u"updated_at"_s}},
        {u"negative_events"_s,
         {u"id"_s, u"person_id"_s, u"title"_s, u"content"_s, u"created_at"_s, u"updated_at"_s}},
    }};
    return all;
}

// Compares exactly, case included: "persons" is found, "Persons" gives nullptr, although SQLite
// itself would accept both. Callers must check for nullptr before they use the result.
const Table* findTable(const QString& name)
{
    for (const Table& table : tables()) {
        if (table.name == name)
            return &table;
    }
    return nullptr;
}

bool hasColumn(const Table& table, const QString& column)
{
    return table.columns.contains(column);
}

ChangeTopics topicOf(const Table& table)
{
    // A join table reports the topic of the rows it belongs to: person_tags counts as Persons,
    // event_tags as Events.
    static const QHash<QString, ChangeTopics> topics{
        {u"settings"_s, ChangeTopic::Settings},
        {u"persons"_s, ChangeTopic::Persons},
        {u"person_tags"_s, ChangeTopic::Persons},
        {u"events"_s, ChangeTopic::Events},
        {u"event_tags"_s, ChangeTopic::Events},
        {u"flirtdex_entries"_s, ChangeTopic::Goals},
        {u"flirtdex_tags"_s, ChangeTopic::Goals},
        {u"interview_questions"_s, ChangeTopic::Interview},
        {u"interview_answers"_s, ChangeTopic::Interview},
        {u"activity_log"_s, ChangeTopic::Rewards},
        {u"store_purchases"_s, ChangeTopic::Rewards},
        {u"ratings"_s, ChangeTopic::Ratings},
        {u"statuses"_s, ChangeTopic::Catalogue},
        {u"tags"_s, ChangeTopic::Catalogue},
        {u"event_types"_s, ChangeTopic::Catalogue},
        {u"flirtdex_categories"_s, ChangeTopic::Catalogue},
        {u"rating_categories"_s, ChangeTopic::Catalogue},
    };
    // Tables without an entry above, such as custom_fields or saved_filters, fall back to Details,
    // so a new table needs an entry only when it has a topic of its own.
    return topics.value(table.name, ChangeTopic::Details);
}

} // namespace flirtdex::schema
