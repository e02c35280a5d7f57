#pragma once

#include "states/row_list_model.h"

#include <QDate>
#include <QSet>

namespace flirtdex {

// The timeline as one flat list: a header row per year group, followed by
// the group's events unless the group is closed. A closed group has only its
// header, so a list view builds rows for what it shows and never for the
// events of closed years.
//
// Besides the slim row columns it answers roles composed for the delegates:
// - header: a year's header row;
// - eventId, year, collapsed, countParts (count and " Einträge", translated
//   one by one);
// - dayText and monthText of the date badge (today when the date cannot be
//   read), personLabel ("⛔ " before an ended contact's name), ended,
//   typeLabel ("Ereignis" without a type), ratingLabel (empty when unrated),
//   shortText (the description cut at 160 characters), tags (the pieces of
//   tag_names), accessibleName (German: the delegate translates its pieces).
class TimelineListModel : public RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The timeline page owns its list.")

public:
    explicit TimelineListModel(QObject* parent = nullptr);

    [[nodiscard]] QVariant rowData(const QModelIndex& index, int role) const override;

    // Groups the arranged events by year, in the order each year first
    // occurs, keeping their order inside a group; a closed year keeps only
    // its header. Pure, so a worker can run it.
    // yearCounts, when given, are the counts the year heads show: the
    // arranged events may be only the newest of them.
    [[nodiscard]] static Rows grouped(const Rows& arranged, const QSet<QString>& collapsed,
                                      const QHash<QString, qsizetype>* yearCounts = nullptr);

    // Shows grouped rows: setEvents changes the list in place, resetEvents
    // replaces it in one step. today: the badge's day for an unreadable date.
    void setEvents(Prepared grouped, QDate today);
    void resetEvents(Prepared grouped, QDate today);

    // The years of the groups shown, in order.
    [[nodiscard]] QStringList years() const;

private:
    int _ownRole = -1;
    QDate _today;
};

} // namespace flirtdex
