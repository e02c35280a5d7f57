#pragma once

#include "states/row_list_model.h"

#include <QSet>

namespace flirtdex {

// The questions of the interview page as one flat list: a head row per
// category (in the order each category first occurs among the questions),
// followed by its questions unless the category is folded.
//
// Roles besides the slim columns (key, kind, category, question, answer,
// rating, count, collapsed):
// - heading; questionId;
// - answered: trimmed answer text or a rating;
// - hasText: the trimmed answer text is not empty (the icon turns green and
//   the second line may take three lines);
// - secondLine: the stars ("★" × rating), " · " and the text, or the hint
//   "Noch nicht beantwortet – zum Ausfüllen antippen.";
// - answerText: the trimmed answer; stars: the rating, 0 for none.
class InterviewListModel : public RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The interview page owns its list.")

public:
    explicit InterviewListModel(QObject* parent = nullptr);

    [[nodiscard]] QVariant rowData(const QModelIndex& index, int role) const override;

    // questions: the active questions in order; answers: one row per question
    // (question_id, answer, rating), or none while they are read.
    void setQuestions(const Rows& questions, const Rows& answers, const QSet<QString>& folded);

    [[nodiscard]] static QString secondLine(const QVariant& answer, const QVariant& rating);

private:
    int _ownRole = -1;
};

} // namespace flirtdex
