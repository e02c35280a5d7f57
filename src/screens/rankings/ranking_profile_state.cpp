/*
 * Gathers one person's dossier from the store and turns it into card texts, list rows and chart
 * points. A new person or period calls invalidate; startRead then collects everything into one
 * Read on a worker, and show replaces the whole displayed state from it. The lists keep their
 * models and only get new rows. Privacy is applied on display, so switching it needs a signal but
 * no new read.
 */
#include "screens/rankings/ranking_profile_state.h"

#include "controls/formats.h"
#include "controls/picture_images.h"
#include "l10n/sentence.h"
#include "data/analyses/analysis_text.h"
#include "data/analyses/dashboard_figures.h"
#include "data/analyses/ranking_history.h"
#include "data/store/settings_keys.h"
#include "screens/rankings/rank_trend.h"

#include <QDateTime>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// The dossier shows persons, ratings, timeline, goals, custom fields,
// interview answers, notes and settings: every topic but the rewards.
constexpr ChangeTopics profileTopics = ChangeTopic::Persons | ChangeTopic::Events | ChangeTopic::Goals
                                       | ChangeTopic::Details | ChangeTopic::Ratings | ChangeTopic::Catalogue
                                       | ChangeTopic::Interview | ChangeTopic::Settings | ChangeTopic::World;

const QStringList lineRoles{u"key"_s, u"title"_s, u"detail"_s};

// A null value becomes an empty text, so callers only have to test for empty.
QString textOf(const Row& row, QStringView key)
{
    const QVariant value = row.value(key);
    return isNullValue(value) ? QString() : value.toString();
}

// Notes of a person (negative events, insiders): title and content, newest change first.
Rows noteRows(const Rows& notes)
{
    // Rows keep the order the store gave; nothing is sorted here.
    Rows rows;
    for (const Row& note : notes)
        rows.append(Row{{u"key"_s, note.value(u"id"_s)}, {u"title"_s, textOf(note, u"title")},
                        {u"detail"_s, textOf(note, u"content")}});
    return rows;
}

} // namespace

// What one read hands from the worker to show. When the person is gone, only first and last are
// filled and the rest keeps its defaults, which show turns into empty lists.
struct RankingProfileState::Read {
    std::optional<Row> person;
    std::optional<int> rank;
    Rows tags, ratings, events, goals, fields, answers, insiders, negatives;
    QMap<QString, QString> values;
    bool insidersEnabled = false;
    QList<RankSnapshot> history;
    QDate first, last;
};

RankingProfileState::RankingProfileState(QObject* parent)
    : RankingProfileState(AppDatabase::instance(), parent)
{
}

// The models are created once with this object as parent and live as long as it does. Their
// properties are CONSTANT, so show must change their rows and not replace the models.
RankingProfileState::RankingProfileState(AppDatabase& database, QObject* parent)
    : BackgroundPageState(profileTopics, parent, &database)
    , _negativeEvents(new RowListModel(lineRoles, u"key"_s, this))
    , _tags(new RowListModel({u"key"_s, u"name"_s}, u"key"_s, this))
    , _insiders(new RowListModel(lineRoles, u"key"_s, this))
    , _ratings(new RowListModel({u"key"_s, u"name"_s, u"fill"_s, u"valueText"_s}, u"key"_s, this))
    , _customFields(new RowListModel(lineRoles, u"key"_s, this))
    , _goals(new RowListModel(lineRoles, u"key"_s, this))
    , _timeline(new RowListModel({u"key"_s, u"day"_s, u"title"_s, u"detail"_s}, u"key"_s, this))
    , _interview(new RowListModel(lineRoles, u"key"_s, this))
{
    using enum Privacy::Content;
    // In these lists the title can itself give something away, so it is covered as well as the
    // detail.
    for (RowListModel* lines : {_negativeEvents, _insiders, _goals, _timeline})
        lines->setPrivateRoles({{u"title"_s, Name}, {u"detail"_s, Text}});
    // Field names and questions stay readable; only the person's own values and answers are
    // private.
    for (RowListModel* answers : {_customFields, _interview})
        answers->setPrivateRoles({{u"detail"_s, Text}});
    _tags->setPrivateRoles({{u"name"_s, Text}});
    // The card's texts pass through Privacy when they are read, so bindings must be told to read
    // them again when it changes.
    connect(Privacy::instance(), &Privacy::changed, this, &RankingProfileState::profileChanged);
}

void RankingProfileState::setPersonId(const QString& id)
{
    if (id == _personId)
        return;
    // Nothing of the previous person is cleared here; show replaces it once the new read is done.
    _personId = id;
    emit personIdChanged();
    invalidate();
}

void RankingProfileState::setDays(int days)
{
    // Limited before the comparison, so 0 or -5 counts as 1 and causes no new read when the period
    // is 1 day already.
    days = std::max(days, 1);
    if (days == _days)
        return;
    _days = days;
    // The days property and the trend heading share this signal with personId.
    emit personIdChanged();
    invalidate();
}

QVariant RankingProfileState::trendHeading() const
{
    // Depends on the chosen days alone, so it changes at once, without waiting for the read.
    return sentence(u"Platzverlauf · letzte %1 Tage"_s, {QString::number(_days)});
}

void RankingProfileState::startRead()
{
    // The worker gets copies of the id and the dates, since the members may change while it reads.
    const QString id = _personId;
    const QDate last = localDate(database().now());
    // Both ends belong to the period: 30 days ending on 31 March start on 1 March, which covers 31
    // calendar dates.
    const QDate first = last.addDays(-_days);
    read(
        [id, first, last](StoreReader store) {
            Read result;
            result.first = first;
            result.last = last;
            result.person = store.personById(id);
            // The dates are set before this return because show passes them to rankTrend even
            // without a person.
            if (!result.person)
                return result;
            result.rank = store.rankForPerson(id);
            result.tags = store.tagsForPerson(id);
            result.ratings = store.ratingsFor(id);
            result.events = store.events(id);
            result.goals = store.flirtdexForPerson(id);
            result.fields = store.customFields();
            result.values = store.customValues(id);
            result.answers = store.interviewAnswersForPerson(id);
            result.insidersEnabled = store.valueOf(config::personalInsiders);
            // With the setting off the insiders are not even read.
            if (result.insidersEnabled)
                result.insiders = store.personalInsidersForPerson(id);
            result.negatives = store.negativeEventsForPerson(id);
            result.history = rankHistory(store, id, first, last);
            return result;
        },
        [this](const Read& done) { show(done); });
}

void RankingProfileState::show(const Read& result)
{
    _available = result.person.has_value();
    const Row person = result.person.value_or(Row());
    // Picture and initial exclude each other and only one is inserted below; without clearing, the
    // previous person's picture could stay beside the new initial.
    _texts.clear();
    _favorite = person.value(u"favorite"_s).toLongLong() == 1;
    _contactEnded = person.value(u"contact_ended"_s).toLongLong() == 1;
    _showsInsiders = _available && result.insidersEnabled;

    if (_available) {
        _texts.insert(u"label"_s, personLabel(person));
        const QString image = textOf(person, u"profile_image").trimmed();
        // A path whose file no longer exists falls back to the initial. In an encrypted world the
        // picture is addressed through PictureImages, otherwise by a plain file URL.
        if (!image.isEmpty() && QFileInfo::exists(image))
            _texts.insert(u"picture"_s, database().worldKey()->isEncrypted() ? PictureImages::urlOf(image)
                                                                              : QUrl::fromLocalFile(image).toString());
        else
            _texts.insert(u"initial"_s, Formats::personInitial(QVariantMap{{u"name"_s, person.value(u"name"_s)}}));
        const QString status = textOf(person, u"status_name").trimmed();
        _texts.insert(u"status"_s, status.isEmpty() ? u"Ohne Status"_s : status);
        _rank = result.rank ? sentence(u"🏆 Platz %1"_s, {QString::number(*result.rank)}) : QVariant(u"–"_s);
        const QVariant score = person.value(u"score"_s);
        // A missing score shows a dash, which keeps it apart from a real score of 0.
        _texts.insert(u"score"_s, isNullValue(score) ? u"–"_s : oneDecimal(score.toDouble()));
        _texts.insert(u"encounters"_s, QString::number(result.events.size()));
        const QString location = textOf(person, u"location").trimmed();
        _texts.insert(u"location"_s, location.isEmpty() ? u"Nicht hinterlegt"_s : location);
        const QString created = textOf(person, u"created_at");
        _texts.insert(u"listed"_s, created.isEmpty() ? u"Unbekannt"_s : datePart(created));
        // Takes the first event as the latest, so it relies on the store listing events newest
        // first.
        _texts.insert(u"lastEncounter"_s, result.events.isEmpty()
                                              ? u"Noch kein Eintrag"_s
                                              : datePart(textOf(result.events.first(), u"happened_at")));
        const QString notes = textOf(person, u"notes").trimmed();
        _texts.insert(u"notes"_s, notes.isEmpty() ? u"Keine privaten Notizen hinterlegt."_s : notes);
    }

    _negativeEvents->setRows(noteRows(result.negatives));
    _insiders->setRows(_showsInsiders ? noteRows(result.insiders) : Rows());

    Rows tags;
    for (const Row& tag : result.tags)
        tags.append(Row{{u"key"_s, tag.value(u"id"_s)}, {u"name"_s, textOf(tag, u"name")}});
    _tags->setRows(tags);

    Rows ratings;
    for (const Row& category : result.ratings) {
        const QVariant value = category.value(u"value"_s);
        // A category without a rating is left out instead of showing an empty bar.
        if (isNullValue(value))
            continue;
        const double min = category.value(u"min_value"_s).toDouble();
        const double max = category.value(u"max_value"_s).toDouble();
        // The share of the category's range: 7 on a scale from 1 to 10 gives 6/9, about 0.67.
        // Values outside the range are held at 0 or 1, and a range of zero width gives 0 to avoid
        // dividing by zero.
        const double fill = max == min ? 0.0 : std::clamp((value.toDouble() - min) / (max - min), 0.0, 1.0);
        ratings.append(Row{{u"key"_s, category.value(u"id"_s)}, {u"name"_s, textOf(category, u"name")},
                           {u"fill"_s, fill}, {u"valueText"_s, oneDecimal(value.toDouble())}});
    }
    _ratings->setRows(ratings);

    Rows fields;
    for (const Row& field : result.fields) {
        const QString id = textOf(field, u"id");
        const QString value = result.values.value(id);
        // Blank values are skipped, but a value that is shown keeps its spaces as stored.
        if (!value.trimmed().isEmpty())
            fields.append(Row{{u"key"_s, id}, {u"title"_s, textOf(field, u"name")}, {u"detail"_s, value}});
    }
    _customFields->setRows(fields);

    Rows goals;
    for (const Row& goal : result.goals) {
        const QString category = textOf(goal, u"category_name");
        // The detail is the status, followed by " · " and the category if there is one.
        goals.append(Row{{u"key"_s, goal.value(u"id"_s)},
                         {u"title"_s, textOf(goal, u"title")},
                         {u"detail"_s, QString(flirtdexStatusText(goal)
                                               + (category.isEmpty() ? QString() : QString(u" · "_s + category)))}});
    }
    _goals->setRows(goals);

    Rows timeline;
    for (const Row& event : result.events) {
        // The day stands alone beside the entry; a date that cannot be read gives a dash, and the
        // entry is still listed.
        const auto date = readableDate(event.value(u"happened_at"_s));
        const QString type = textOf(event, u"type_name");
        // The detail joins type, date and stars: a rating of 4 ends in "★ 4/5", while an event
        // without a rating has no star part.
        const QVariant stars = event.value(u"rating"_s);
        timeline.append(Row{{u"key"_s, event.value(u"id"_s)},
                            {u"day"_s, date ? QString::number(date->day()) : u"–"_s},
                            {u"title"_s, textOf(event, u"title")},
                            {u"detail"_s, QString((type.isEmpty() ? u"Ereignis"_s : type) + u" · "_s
                                                  + datePart(textOf(event, u"happened_at"))
                                                  + (isNullValue(stars) ? QString()
                                                                        : QString(u" · ★ "_s + QString::number(stars.toLongLong())
                                                                                  + u"/5"_s)))}});
    }
    _timeline->setRows(timeline);

    Rows answers;
    for (const Row& answer : result.answers) {
        // Trimmed for the test and for display, so an answer of spaces alone is not listed.
        const QString text = textOf(answer, u"answer").trimmed();
        if (!text.isEmpty())
            answers.append(Row{{u"key"_s, answer.value(u"question_id"_s)},
                               {u"title"_s, textOf(answer, u"question")},
                               {u"detail"_s, text}});
    }
    _interview->setRows(answers);

    // The rank is held outside _texts, so clearing those did not reset it; without this the
    // previous person's place would remain.
    if (!_available)
        _rank = QVariant(u"–"_s);
    // Also runs without any history: the result then has no points, but still the period's dates
    // and a summary saying that no places are stored.
    _trend = rankTrend(result.history, result.first, result.last);
    const RankTrend& trend = _trend;
    _trendSegments.clear();
    for (const QList<QPointF>& segment : trend.segments) {
        QVariantList points;
        for (const QPointF& point : segment)
            points << point;
        // Wrapped in a QVariant so the line is added as one element; appending the list itself
        // would merge its points into the outer list and lose the division into lines.
        _trendSegments << QVariant(points);
    }
    _trendPoints.clear();
    for (const QPointF& point : trend.points)
        _trendPoints << point;
    _texts.insert(u"trendFirst"_s, trend.firstDate);
    _texts.insert(u"trendLast"_s, trend.lastDate);
    // Sent last, when texts, lists and trend all come from the same read, so bindings do not see a
    // mixture of two persons.
    emit profileChanged();
}

} // namespace flirtdex
