#pragma once

#include "states/row_list_model.h"
#include "screens/person_detail/person_tab_state.h"

#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// The person's timeline tab: the person's events, newest first, each with
// the pieces of its second line.
class PersonTimelineState : public flirtdex::PersonTabState {
    Q_OBJECT
    QML_ELEMENT
    // The event rows' columns, eventId (the id, under a name a delegate can
    // take) and summary: the pieces of the second line (each translated alone).
    Q_PROPERTY(flirtdex::RowListModel* events READ events CONSTANT)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY loaded)

public:
    explicit PersonTimelineState(QObject* parent = nullptr);
    explicit PersonTimelineState(AppDatabase& database, QObject* parent = nullptr);

    // Type name or "Ereignis", " · ", the date, then the stars when rated and
    // the tag names when there are any, each after " · ".
    [[nodiscard]] static QStringList summary(const Row& event);

    [[nodiscard]] RowListModel* events() { return &_events; }
    [[nodiscard]] bool isLoaded() const { return _loaded; }

    Q_INVOKABLE void deleteEvent(const QString& id);

protected:
    void load() override;

private:
    RowListModel _events;
    bool _loaded = false;
};

} // namespace flirtdex
