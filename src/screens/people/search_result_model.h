#pragma once

#include "states/row_list_model.h"

namespace flirtdex {

// The hits of the full-text search (AppDatabase::searchAll), plus what a
// result row shows:
// - iconName: person_outline for "Person", timeline for "Timeline", lock for
//   "Insider", report for "Negatives Ereignis", forum for "Interview",
//   flag_outlined for the goals ("Flirtdex");
// - detailParts: kind, " · ", where it was found ("Titel", "Notizen", …): the
//   second line in pieces that are translated one by one;
// - marked: the part of the text around the words, the words in bold (rich text);
// - opensPerson: true for a hit of a person who is not in the trash;
// - personId: the id of that person, else empty;
// - goalId: for a goal that opens no person (it has none, or its person is in
//   the trash), the goal's id, else empty: the hit opens the goal itself;
// - opens: the row reacts to a tap (it opens a person or a goal).
class SearchResultModel : public RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The people page owns its results.")

public:
    explicit SearchResultModel(QObject* parent = nullptr);

    [[nodiscard]] QVariant rowData(const QModelIndex& index, int role) const override;

    void setResults(Rows hits);

    [[nodiscard]] static QString iconOf(const QString& kind);

private:
    int _iconRole = -1;
};

} // namespace flirtdex
