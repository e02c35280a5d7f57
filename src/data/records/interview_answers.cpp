// The questionnaire per person: the active questions and the answers to them.
#include "data/app_database.h"
#include "data/rewards/rewards.h"
#include "data/store/sqlite_wrap.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

Rows AppDatabase::interviewQuestions()
{
    sql::Statement statement(db(), "SELECT * FROM interview_questions WHERE active=1 ORDER BY position");
    return statement.rows();
}

// Starts from the questions, so an unanswered one still gives a row, with NULL as answer, rating
// and updated_at. Answers to a question that is no longer active stay stored but are not listed.
Rows AppDatabase::interviewAnswersForPerson(const QString& personId)
{
    sql::Statement statement(db(), "SELECT q.id AS question_id,q.category AS category,q.question AS question,"
                                   "q.position AS position,a.answer AS answer,a.rating AS rating,"
                                   "a.updated_at AS updated_at FROM interview_questions q "
                                   "LEFT JOIN interview_answers a ON a.question_id=q.id AND a.person_id=? "
                                   "WHERE q.active=1 ORDER BY q.position");
    statement.bind(1, personId);
    return statement.rows();
}

// Stores or removes the answer to one question; both ways run under the same reward action and
// topic.
void AppDatabase::saveInterviewAnswer(const QString& personId, const QString& questionId, const QString& answer,
                                      std::optional<int> rating)
{
    const QString trimmed = answer.trimmed();
    writeEarning(rewards::actions::interviewSaved, ChangeTopic::Interview, [&](sqlite3* handle) {
        // Tests whether a rating was given, not its value, so a rating of 0 would still be stored.
        // Stars alone are enough to keep a row, and so is text alone; text of spaces only counts
        // as blank.
        if (!trimmed.isEmpty() || rating) {
            // The id is new on each save, so replacing the earlier answer depends on a unique key
            // over person and question.
            sql::Statement statement(handle, "INSERT OR REPLACE INTO interview_answers(id,person_id,question_id,"
                                             "answer,rating,updated_at) VALUES(?,?,?,?,?,?)");
            // A missing rating is bound as an invalid QVariant and so stored as NULL, which keeps
            // it apart from a number.
            statement
                .bindAll({newId(), personId, questionId, QVariant(trimmed),
                          rating ? QVariant(*rating) : QVariant(), nowText()})
                .run();
        } else {
            // A blank answer without stars is no answer: the stored one goes.
            sql::Statement statement(handle, "DELETE FROM interview_answers WHERE person_id=? AND question_id=?");
            statement.bind(1, personId).bind(2, questionId).run();
        }
    });
}

} // namespace flirtdex
