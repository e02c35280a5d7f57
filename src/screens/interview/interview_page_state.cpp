#include "screens/interview/interview_page_state.h"

#include "l10n/sentence.h"

#include "data/analyses/analysis_text.h"
#include "data/app_database.h"
#include "l10n/name_order.h"
#include "controls/flirtdex_app.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// Persons (names, trash, ended mark), the answers and questions, and the
// contact-ended switch among the settings.
// Language: the person choice is in its order of names.
constexpr ChangeTopics pageTopics =
    ChangeTopic::Persons | ChangeTopic::Interview | ChangeTopic::Settings | ChangeTopic::Language;

// The chosen person when still listed, else the first one, else none.
QString shownPerson(const Rows& persons, const QString& chosen)
{
    for (const Row& person : persons) {
        if (!chosen.isEmpty() && person.value(u"id").toString() == chosen)
            return chosen;
    }
    return persons.isEmpty() ? QString() : persons.first().value(u"id").toString();
}

// The person choice's entries, in the order of the persons.
QVariantList choicesOf(const Rows& persons)
{
    QVariantList choices;
    choices.reserve(persons.size());
    const QStringList labels = distinctPersonLabels(persons);
    for (qsizetype i = 0; i < persons.size(); ++i) {
        const Row& person = persons[i];
        const QString& label = labels[i];
        choices << QVariantMap{{u"id"_s, person.value(u"id").toString()},
                               {u"name"_s, person.value(u"contact_ended").toInt() == 1 ? u"⛔ "_s + label : label}};
    }
    return choices;
}

} // namespace

InterviewPageState::InterviewPageState(QObject* parent)
    : InterviewPageState(AppDatabase::instance(), parent)
{
}

InterviewPageState::InterviewPageState(AppDatabase& database, QObject* parent)
    : BackgroundPageState(pageTopics, parent, &database)
    , _questions(new InterviewListModel(this))
{
}

void InterviewPageState::setPrivacy(bool on)
{
    if (on == _privacy)
        return;
    _privacy = on;
    emit privacyChanged();
    emit listChanged();
}

QString InterviewPageState::subtitle() const
{
    return noPersons() ? u"Private Reflexion für erwachsene, einvernehmliche Begegnungen."_s
                       : u"Private Fragen für erwachsene, freiwillige Begegnungen – nur lokal gespeichert."_s;
}

int InterviewPageState::personIndex() const
{
    for (qsizetype i = 0; i < _persons.size(); ++i) {
        if (_persons.at(i).value(u"id").toString() == _shownId)
            return static_cast<int>(i);
    }
    // No person is shown, or the shown one is not in the list; ended relies on this value being
    // negative.
    return -1;
}

bool InterviewPageState::ended() const
{
    const int index = personIndex();
    return index >= 0 && _persons.at(index).value(u"contact_ended").toInt() == 1;
}

double InterviewPageState::progress() const
{
    // Without questions the division would be by zero. 3 answers to 12 questions give 0.25.
    return _questionRows.isEmpty() ? 0.0 : double(_answered) / double(_questionRows.size());
}

QVariantList InterviewPageState::progressParts() const
{
    return {sentence(u"%1 von %2 Fragen beantwortet"_s,
                     {QString::number(_answered), QString::number(_questionRows.size())})};
}

void InterviewPageState::choosePerson(int index)
{
    if (index < 0 || index >= _persons.size())
        return;
    const QString id = _persons.at(index).value(u"id").toString();
    // Both ids are compared, because the first person may be shown without having been picked.
    // Picking that person must still be stored, or a later read could switch to somebody else once
    // the order changes.
    if (id == _shownId && id == _chosenId)
        return;
    // Set before invalidate, as startRead copies this id for the worker.
    _chosenId = id;
    // Until the new answers arrive, every question shows unanswered.
    _shownId = id;
    _answers.clear();
    show();
    invalidate();
}

void InterviewPageState::toggleCategory(const QString& category)
{
    // remove says whether the category was in the set, so a folded one is opened here and an open
    // one is added below.
    if (!_folded.remove(category))
        _folded.insert(category);
    show();
}

QVariantMap InterviewPageState::questionAt(int position) const
{
    return _questions->get(position);
}

struct InterviewPageState::Read {
    Rows persons;
    std::optional<QVariantList> choices;  // none when they are the ones shown
    Rows questions;
    Rows answers;
    QString shown;
};

void InterviewPageState::startRead()
{
    const QString chosen = _chosenId;
    // The choices are made, and compared with those shown, on the worker:
    // thousands of persons are more than a frame's work, and an unchanged
    // list leaves the choice as it is.
    read(
        [chosen, shownChoices = _choices, language = FlirtdexApp::currentLanguage()](StoreReader store) {
            Read result;
            result.persons = store.persons();
            // The choice lists the persons in the language's order of names.
            l10n::sortByName(result.persons, language, [](const Row& person) { return personLabel(person); });
            if (QVariantList choices = choicesOf(result.persons); choices != shownChoices)
                result.choices = std::move(choices);
            result.questions = store.interviewQuestions();
            result.shown = shownPerson(result.persons, chosen);
            if (!result.shown.isEmpty())
                result.answers = store.interviewAnswersForPerson(result.shown);
            return result;
        },
        [this](Read result) {
            _persons = std::move(result.persons);
            _questionRows = std::move(result.questions);
            _answers = std::move(result.answers);
            _shownId = result.shown;
            if (result.choices) {
                freeElsewhere(std::exchange(_choices, std::move(*result.choices)));
                emit personsChanged();
            }
            show();
        });
}

void InterviewPageState::readFailed(const StoreError& failure)
{
    // The members are not touched, so the page keeps the rows of the last successful read.
    emit message(failure.message());
}

void InterviewPageState::show()
{
    // Counted anew on each call, since the answers may have been replaced or cleared. A row with
    // both a text and a rating counts once, and a row with neither does not count.
    _answered = 0;
    for (const Row& answer : std::as_const(_answers)) {
        if (!isNullValue(answer.value(u"answer")) || !isNullValue(answer.value(u"rating")))
            ++_answered;
    }
    _questions->setQuestions(_questionRows, _answers, _folded);
    // Comes after the count and the rows are updated, so a listener reads progress and list from
    // the same state.
    emit listChanged();
}

} // namespace flirtdex
