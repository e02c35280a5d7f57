/*
 * Holds one question's answer while it is edited and writes it to the store. loadQuestion comes
 * first, as it sets the person and question ids that save passes on. pressStar changes just the
 * rating held here; the edited text arrives with save and is not kept in _answer.
 */
#include "screens/interview/interview_answer_state.h"

#include "data/analyses/analysis_text.h"
#include "data/app_database.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

InterviewAnswerState::InterviewAnswerState(QObject* parent)
    : InterviewAnswerState(AppDatabase::instance(), parent)
{
}

InterviewAnswerState::InterviewAnswerState(AppDatabase& database, QObject* parent)
    : QObject(parent)
    , _database(database)
{
}

void InterviewAnswerState::loadQuestion(const QString& personId, const QVariantMap& question)
{
    _personId = personId;
    _questionId = question.value(u"key"_s).toString();
    _question = question.value(u"question"_s).toString();
    const QVariant answer = question.value(u"answer"_s);
    _answer = isNullValue(answer) ? QString() : answer.toString().trimmed();
    const QVariant rating = question.value(u"rating"_s);
    _rating = isNullValue(rating) ? 0 : rating.toInt();
    emit loaded();
    // Rating and stars have their own signal, so loaded alone would leave the previous question's
    // stars showing.
    emit ratingChanged();
}

void InterviewAnswerState::pressStar(int n)
{
    if (n < 1 || n > 5)
        return;
    // With a rating of 3, pressing 3 gives 0 and pressing 5 gives 5.
    _rating = n == _rating ? 0 : n;
    emit ratingChanged();
}

QVariantList InterviewAnswerState::filled() const
{
    QVariantList stars;
    for (int n = 1; n <= 5; ++n)
        stars << (n <= _rating);
    return stars;
}

bool InterviewAnswerState::save(const QString& text)
{
    try {
        // 0 means no stars here, so the store is given no rating instead of a zero.
        _database.saveInterviewAnswer(_personId, _questionId, text,
                                      _rating > 0 ? std::optional<int>(_rating) : std::nullopt);
    } catch (const StoreError& failure) {
        emit message(failure.message());
        return false;
    }
    return true;
}

} // namespace flirtdex
