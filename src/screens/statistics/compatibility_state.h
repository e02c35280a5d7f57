#pragma once

#include "states/privacy.h"
#include "states/background_page_state.h"
#include "states/row_list_model.h"
#include "data/analyses/compatibility_profile.h"

#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// The colour band of a compatibility score, chosen on the unrounded score:
// "green" from 75, "yellow" from 55, else "error" (74.6 shows as 75 % but is
// yellow).
[[nodiscard]] QString scoreBand(double score);

// One card row of a compatibility profile. Roles: personId, name, ended,
// band, scoreText ("75%"), basisLine, scoreLine, factors ({label, valueText,
// fill, detail} maps), strengths and frictions (each line in pieces, each
// piece translated alone), missing.
[[nodiscard]] Row compatibilityCardRow(const CompatibilityProfile& profile);

// The compatibility page: one card per profile, best first, from
// compatibilityAnalysis, run on a worker on every change of stored data.
class CompatibilityState : public flirtdex::BackgroundPageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(flirtdex::RowListModel* profiles READ profiles CONSTANT)
    // No profile at all: the empty view.
    Q_PROPERTY(bool empty READ empty NOTIFY profilesChanged)
    // The top card: the best profile's name and its score line.
    Q_PROPERTY(QString bestName READ bestName NOTIFY profilesChanged)
    // "%1 Kompatibilitäts-Score · %2 Datengrundlage" as a sentence.
    Q_PROPERTY(QVariant bestLine READ bestLine NOTIFY profilesChanged)

public:
    explicit CompatibilityState(QObject* parent = nullptr);
    explicit CompatibilityState(AppDatabase& database, QObject* parent = nullptr);

    [[nodiscard]] RowListModel* profiles() const { return _profiles; }
    [[nodiscard]] bool empty() const { return !busy() && _profiles->count() == 0; }
    [[nodiscard]] QString bestName() const
    {
        return _bestName.isEmpty() ? _bestName : Privacy::instance()->shownText(Privacy::Content::Name, _bestName);
    }
    [[nodiscard]] const QVariant& bestLine() const { return _bestLine; }

signals:
    void profilesChanged();

protected:
    void startRead() override;

private:
    struct CardsRead;
    void show(CardsRead result);

    RowListModel* _profiles;
    QString _bestName;
    QVariant _bestLine;
};

} // namespace flirtdex
