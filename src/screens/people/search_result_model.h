#pragma once

#include "controls/row_list_model.h"

#include <QSet>

namespace flirtdex {

// The hits of the search over persons, timeline and goals (kind, id, title,
// detail), plus what a result row shows:
// - iconName: person_outline for "Person", timeline for "Timeline", flag_outlined
//   for any other kind (the goals, "Flirtdex");
// - detailParts: kind, " · ", detail: the second line in pieces that are
//   translated one by one;
// - opensPerson: true for a person that the person list of the same search
//   holds; only such rows react to a tap;
// - personId: the id of such a person, else empty.
class SearchResultModel : public RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The people page owns its results.")

public:
    explicit SearchResultModel(QObject* parent = nullptr);

    [[nodiscard]] QVariant rowData(const QModelIndex& index, int role) const override;

    // Replaces the hits; personIds are the persons a tap may open.
    void setResults(Rows hits, QSet<QString> personIds);

    [[nodiscard]] static QString iconOf(const QString& kind);

private:
    [[nodiscard]] bool opens(const Row& hit) const;

    QSet<QString> _personIds;
    int _iconRole = -1;
};

} // namespace flirtdex
