#pragma once

#include "screens/people/person_filter.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// The working copy of the people filter while the filter sheet is open. Its
// controls change only this copy; the page takes it over on "Filter anwenden"
// and forgets it otherwise (the next opening copies the page's values again).
class FilterSheetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The people page owns its filter sheet.")
    // {id, name} maps: "Alle Statuswerte" (empty id), then every status in
    // stored order. A status id of the page's filter that no longer exists is
    // listed second as "Status nicht mehr vorhanden", so the choice shows it.
    Q_PROPERTY(QVariantList statusChoices READ statusChoices NOTIFY statusChoicesChanged FINAL)
    Q_PROPERTY(int statusIndex READ statusIndex WRITE setStatusIndex NOTIFY changed FINAL)
    Q_PROPERTY(bool favoritesOnly READ favoritesOnly WRITE setFavoritesOnly NOTIFY changed FINAL)
    Q_PROPERTY(bool onlyWithLocation READ onlyWithLocation WRITE setOnlyWithLocation NOTIFY changed FINAL)
    // 0 to 10 in steps of 0.5.
    Q_PROPERTY(double minScore READ minScore WRITE setMinScore NOTIFY changed FINAL)
    // "Mindestrating: " + the minimum with one decimal.
    Q_PROPERTY(QString minScoreText READ minScoreText NOTIFY changed FINAL)

public:
    using QObject::QObject;

    // Copies the page's filter and takes the statuses ({id, name} rows in
    // stored order) to choose from.
    void begin(const PersonFilter& filter, const Rows& statuses);
    [[nodiscard]] const PersonFilter& filter() const { return _filter; }

    [[nodiscard]] const QVariantList& statusChoices() const { return _choices; }
    [[nodiscard]] int statusIndex() const;
    // Chooses an entry of statusChoices; 0 is no status filter.
    void setStatusIndex(int index);
    [[nodiscard]] bool favoritesOnly() const { return _filter.favoritesOnly; }
    void setFavoritesOnly(bool on);
    [[nodiscard]] bool onlyWithLocation() const { return _filter.onlyWithLocation; }
    void setOnlyWithLocation(bool on);
    [[nodiscard]] double minScore() const { return _filter.minScore; }
    // Held to 0 to 10 and rounded to the nearest half.
    void setMinScore(double value);
    [[nodiscard]] QString minScoreText() const;

signals:
    void changed();
    void statusChoicesChanged();

private:
    PersonFilter _filter;
    QVariantList _choices;
};

} // namespace flirtdex
