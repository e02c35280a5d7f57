/*
 * Flattens questions and answers into head rows and question rows, and derives the display roles
 * from them on demand. setQuestions rebuilds the whole list on each call, including after a mere
 * fold, and passes it to setRows. The rows store only eight plain columns under one shared header;
 * rowData computes heading, second line, stars and the like from those columns when a view asks.
 */
#include "screens/interview/interview_list_model.h"

#include "data/analyses/analysis_text.h"

#include <QHash>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// Ascending, as a shared header wants them.
const QStringList columns{u"answer"_s, u"category"_s, u"collapsed"_s, u"count"_s,
                          u"key"_s,    u"kind"_s,     u"question"_s,  u"rating"_s};
// Positions within columns: both lists must change together, or values land under the wrong name.
enum Column { Answer, Category, Collapsed, Count, Key, Kind, Question, Rating, ColumnCount };
const QStringList ownRoles{u"heading"_s, u"questionId"_s, u"answered"_s, u"hasText"_s,
                           u"secondLine"_s, u"answerText"_s, u"stars"_s};
// Same order as ownRoles, because rowData turns a role into one of these by subtracting the role
// of heading. This needs the roles numbered in list order.
enum OwnRole { Heading, QuestionId, Answered, HasText, SecondLine, AnswerText, Stars };

const Row::HeaderPointer& sharedHeader()
{
    static const Row::HeaderPointer header(new Row::Header(columns));
    return header;
}

QString trimmedText(const QVariant& answer)
{
    return isNullValue(answer) ? QString() : answer.toString().trimmed();
}

int starsOf(const QVariant& rating)
{
    return isNullValue(rating) ? 0 : rating.toInt();
}

} // namespace

InterviewListModel::InterviewListModel(QObject* parent)
    : RowListModel(columns + ownRoles, u"key"_s, parent)
    , _ownRole(role(u"heading"))
{
}

// Rating 3 with the text " Ja " gives "★★★ · Ja"; without text it gives "★★★". The hint needs both
// an empty trimmed text and a null rating, so a stored 0 does not bring it up.
QString InterviewListModel::secondLine(const QVariant& answer, const QVariant& rating)
{
    const QString text = trimmedText(answer);
    const int stars = starsOf(rating);
    if (text.isEmpty() && isNullValue(rating))
        return u"Noch nicht beantwortet – zum Ausfüllen antippen."_s;
    const QString starText = stars > 0 ? QString(stars, QChar(0x2605)) : QString();
    if (!starText.isEmpty() && !text.isEmpty())
        return starText + u" · "_s + text;
    return starText.isEmpty() ? text : starText;
}

void InterviewListModel::setQuestions(const Rows& questions, const Rows& answers, const QSet<QString>& folded)
{
    // Indexed once, so each question finds its answer without a search. Should two rows share a
    // question_id, the later one wins.
    QHash<QString, Row> byQuestion;
    for (const Row& answer : answers)
        byQuestion.insert(answer.value(u"question_id").toString(), answer);
    // QHash keeps no order, so the categories' first occurrences are noted here. Categories A, B,
    // A give the order A, B and the members A: 0, 2 and B: 1, hence the rows A, 0, 2, B, 1: three
    // questions plus two heads, as reserved below.
    QStringList order;
    QHash<QString, QList<qsizetype>> members;
    for (qsizetype i = 0; i < questions.size(); ++i) {
        const QString category = questions.at(i).value(u"category").toString();
        auto it = members.find(category);
        if (it == members.end()) {
            order.append(category);
            it = members.insert(category, {});
        }
        it->append(i);
    }
    Rows rows;
    rows.reserve(questions.size() + order.size());
    for (const QString& category : std::as_const(order)) {
        const QList<qsizetype>& group = members.value(category);
        const bool closed = folded.contains(category);
        // Columns not set stay invalid variants: a head has no question, answer or rating, and a
        // question row has no count.
        QList<QVariant> head(ColumnCount);
        head[Category] = category;
        head[Collapsed] = closed;
        head[Count] = static_cast<qint64>(group.size());
        // The prefix sets head keys apart from question keys, which are the bare ids.
        head[Key] = QString(u"category:"_s + category);
        head[Kind] = u"category"_s;
        rows.append(Row(sharedHeader(), std::move(head)));
        if (closed)
            continue;
        for (const qsizetype i : group) {
            const Row& question = questions.at(i);
            const QString id = question.value(u"id").toString();
            // Without an answer this is a default Row, so unanswered questions need no branch of
            // their own.
            const Row answer = byQuestion.value(id);
            QList<QVariant> values(ColumnCount);
            values[Answer] = answer.value(u"answer");
            values[Category] = category;
            values[Collapsed] = false;
            values[Key] = id;
            values[Kind] = u"question"_s;
            values[Question] = question.value(u"question");
            values[Rating] = answer.value(u"rating");
            rows.append(Row(sharedHeader(), std::move(values)));
        }
    }
    setRows(std::move(rows));
}

QVariant InterviewListModel::rowData(const QModelIndex& index, int role) const
{
    // The plain columns and invalid indexes go to the base class; past this point index.row() is a
    // valid position in rows().
    if (role < _ownRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return RowListModel::rowData(index, role);
    const Row& row = rows().at(index.row());
    const bool heading = row.value(u"kind").toString() == u"category";
    const QVariant answer = row.value(u"answer");
    const QVariant rating = row.value(u"rating");
    switch (role - _ownRole) {
    case Heading:
        return heading;
    case QuestionId:
        return heading ? QString() : row.value(u"key").toString();
    case Answered:
        return !heading && (!trimmedText(answer).isEmpty() || !isNullValue(rating));
    case HasText:
        return !heading && !trimmedText(answer).isEmpty();
    case SecondLine:
        return heading ? QString() : secondLine(answer, rating);
    case AnswerText:
        return trimmedText(answer);
    case Stars:
        return starsOf(rating);
    default:
        return {};
    }
}

} // namespace flirtdex
