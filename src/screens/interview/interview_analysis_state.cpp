/*
 * Reads the interview ratings on a worker, sums them up and offers the result to the page as a
 * leader, a ranked list and category averages. startRead hands the work to read: its first
 * function computes everything away from the GUI thread, its second stores the outcome and emits
 * analysisChanged. The getters keep no text of their own; they build it from _analysis on each
 * call, so they depend on that signal to be asked again. The ranking travels separately, through
 * its own list model.
 */
#include "screens/interview/interview_analysis_state.h"

#include "l10n/sentence.h"

#include "data/analyses/analysis_text.h"
#include "data/app_database.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

constexpr ChangeTopics pageTopics = ChangeTopic::Interview | ChangeTopic::Persons | ChangeTopic::Settings;

QString marked(const InterviewPersonSummary& person)
{
    return person.contactEnded ? u"⛔ "_s + person.name : person.name;
}

const QStringList rankingRoles{u"id"_s, u"place"_s, u"title"_s, u"subtitleParts"_s, u"trailing"_s};

// The ranking's rows, best first.
Rows rankingRows(const InterviewAnalysis& analysis)
{
    Rows rows;
    rows.reserve(analysis.persons.size());
    // Places follow the order of analysis.persons and start at 1, so equal averages still get
    // different numbers. An ended contact keeps its place and stars; only its subtitle changes.
    int place = 0;
    for (const InterviewPersonSummary& person : analysis.persons) {
        const QVariantList subtitle{person.contactEnded
                                        ? QVariant(u"Kontakt beendet · aus dem Rennen"_s)
                                        : sentence(u"%1 bewertete Fragen"_s, {QString::number(person.count)})};
        rows << Row{{u"id"_s, person.personId},
                    {u"place"_s, ++place},
                    {u"title"_s, marked(person)},
                    {u"subtitleParts"_s, subtitle},
                    {u"trailing"_s, QString(oneDecimal(person.average) + u" ★"_s)}};
    }
    return rows;
}

// The analysis and its ranking rows, both made on the worker.
struct AnalysisRead {
    InterviewAnalysis analysis;
    RowListModel::Prepared ranking;
};

} // namespace

InterviewAnalysisState::InterviewAnalysisState(QObject* parent)
    : InterviewAnalysisState(AppDatabase::instance(), parent)
{
}

InterviewAnalysisState::InterviewAnalysisState(AppDatabase& database, QObject* parent)
    : BackgroundPageState(pageTopics, parent, &database)
    , _ranking(new RowListModel(rankingRoles, u"id"_s, this))
{
    // The rows carry the real name in title; naming the role here leaves the masking to the model,
    // while topName masks its text itself.
    _ranking->setPrivateRoles({{u"title"_s, Privacy::Content::Name}});
    // topName depends on the privacy setting as well as on the analysis, so a switch has to
    // announce it again without a new read.
    connect(Privacy::instance(), &Privacy::changed, this, &InterviewAnalysisState::analysisChanged);
}

QString InterviewAnalysisState::topName() const
{
    return _analysis.persons.isEmpty()
               ? QString()
               : Privacy::instance()->shownText(Privacy::Content::Name, marked(_analysis.persons.first()));
}

QVariantList InterviewAnalysisState::topParts() const
{
    if (_analysis.persons.isEmpty())
        return {};
    const InterviewPersonSummary& top = _analysis.persons.first();
    return {sentence(u"%1 / 5 ★ · %2 bewertete Fragen · Match-Index %3%"_s,
                     {oneDecimal(top.average), QString::number(top.count), QString::number(top.matchIndex)})};
}

QVariantList InterviewAnalysisState::categories() const
{
    QVariantList list;
    for (const InterviewCategorySummary& category : _analysis.categories) {
        list << QVariantMap{{u"name"_s, category.name},
                            {u"trailing"_s, QString(oneDecimal(category.average) + u" ★"_s)}};
    }
    return list;
}

QVariantList InterviewAnalysisState::reflectionParts() const
{
    // With a single person, first and last would be the same entry, and the leader would also be
    // named as the weakest.
    if (_analysis.persons.size() < 2)
        return {};
    const InterviewPersonSummary& last = _analysis.persons.last();
    return {sentence(u"%1 liegt aktuell bei %2 ★. Wenige Bewertungen sind nur ein Hinweis – ergänze weitere Fragen "
                     u"für ein faireres Bild."_s,
                     {last.name, oneDecimal(last.average)})};
}

void InterviewAnalysisState::startRead()
{
    // The key column is copied into the function so that the worker never touches _ranking, which
    // belongs to the GUI thread.
    read(
        [key = _ranking->keyColumn()](StoreReader store) {
            InterviewAnalysis analysis = summarizeInterviewRatings(store.interviewRatingsAnalysis());
            // Has to come before the return, which moves analysis away.
            RowListModel::Prepared ranking = RowListModel::prepare(rankingRows(analysis), key);
            return AnalysisRead{std::move(analysis), std::move(ranking)};
        },
        [this](AnalysisRead result) {
            // Both parts are replaced before the signal, so its listeners find the summary and the
            // ranking from the same read.
            _analysis = std::move(result.analysis);
            _ranking->setRows(std::move(result.ranking));
            emit analysisChanged();
        });
}

} // namespace flirtdex
