#pragma once

#include "states/background_page_state.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

class AppDatabase;
struct RewardSummary;

// The reward display of the title bar: the balance and the worn emblem. The
// sum over the activity log runs on a worker, so a large journal costs the
// GUI thread no frame; it is read again on a change of rewards (activity
// points, purchases, the items worn) or of the world, while the header is
// active. changed follows with the newest answer only.
class RewardHeaderState : public flirtdex::BackgroundPageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(QString emblemSource READ emblemSource NOTIFY changed)

public:
    explicit RewardHeaderState(QObject* parent = nullptr);
    explicit RewardHeaderState(AppDatabase& database, QObject* parent = nullptr);

    // balance + " ✦"; 0 while loading.
    [[nodiscard]] QString label() const;
    // The worn emblem's picture as a URL, empty when none is worn or the id is
    // not in the catalogue (the header then shows the stars icon).
    [[nodiscard]] const QString& emblemSource() const { return _emblemSource; }

signals:
    void changed();

protected:
    // A read that fails leaves the display as it was; the next change tries
    // again.
    void startRead() override;

private:
    void apply(const RewardSummary& summary);

    qint64 _balance = 0;
    QString _emblemSource;
};

} // namespace flirtdex
