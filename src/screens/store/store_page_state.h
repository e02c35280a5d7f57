#pragma once

#include "states/background_page_state.h"
#include "data/rewards/rewards.h"
#include "screens/store/store_item_model.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QTimer;

namespace flirtdex {

// The emblem and design store: the balance, and one card per emblem and per
// design with the action its button offers. Buying, wearing and activating go
// through the store; a design's activation also moves the program's accent
// (FlirtdexApp, animated). A design counts as active when its colour is the
// accent, so "Neon Violett" (the default colour) shows as active whenever no
// other design is. A card just bought does nothing for a double click's
// interval: the second click of a double click on "Kaufen" would land on
// "Ausrüsten" or "Aktivieren", and buying never wears or activates the item.
// GUI thread only; store failures become short messages.
class StorePageState : public flirtdex::BackgroundPageState {
    Q_OBJECT
    QML_ELEMENT
    // The accent the program shows, bound by the view.
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY accentChanged)
    // balance + " ✦".
    Q_PROPERTY(QString balanceText READ balanceText NOTIFY summaryChanged)
    // earned + " verdient · " + spent + " im Store ausgegeben", in pieces
    // translated one by one.
    Q_PROPERTY(QVariantList spendingParts READ spendingParts NOTIFY summaryChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY summaryChanged)
    Q_PROPERTY(flirtdex::StoreItemModel* emblems READ emblems CONSTANT)
    Q_PROPERTY(flirtdex::StoreItemModel* designs READ designs CONSTANT)

public:
    explicit StorePageState(QObject* parent = nullptr);
    explicit StorePageState(AppDatabase& database, QObject* parent = nullptr);

    [[nodiscard]] QColor accent() const { return _accent; }
    void setAccent(QColor accent);
    [[nodiscard]] QString balanceText() const;
    [[nodiscard]] QVariantList spendingParts() const;
    // A store message in pieces the dictionaries know: the missing-points
    // sentence is split around its number; any other text is one piece.
    [[nodiscard]] static QVariantList messagePartsOf(const QString& text);
    // The first summary is in.
    [[nodiscard]] bool loaded() const { return !busy(); }
    [[nodiscard]] StoreItemModel* emblems() const { return _emblems; }
    [[nodiscard]] StoreItemModel* designs() const { return _designs; }
    [[nodiscard]] const RewardSummary& summary() const { return _summary; }

    // The button of an emblem card: buys, wears or takes off the emblem.
    // Nothing while the card is settling after its purchase.
    Q_INVOKABLE void actOnEmblem(const QString& itemId);
    // The button of a design card: buys, activates or takes off the design.
    // Nothing while the card is settling after its purchase.
    Q_INVOKABLE void actOnDesign(const QString& itemId);

    // The cards for a summary and accent, for the view and the tests.
    [[nodiscard]] static QList<StoreCard> emblemCards(const RewardSummary& summary, const QString& assetsFolder);
    [[nodiscard]] static QList<StoreCard> designCards(const RewardSummary& summary, QColor accent);

signals:
    void accentChanged();
    void summaryChanged();
    // A short message in pieces, each translated on its own.
    void messageParts(const QVariantList& parts);

protected:
    void startRead() override;
    void readFailed(const StoreError& failure) override;

private:
    void rebuild();
    // Runs a store change; on success shows effect(summary) at once and
    // returns true, else shows a message. Either way the summary is read
    // again on a worker.
    template <typename Change, typename Effect>
    bool change(Change run, Effect effect);
    void moveAccent(QColor accent);
    // The purchase of the item succeeded: its card settles.
    void settle(const QString& itemId);

    QColor _accent = QColor::fromRgba(rewards::defaultAccent);
    RewardSummary _summary;
    StoreItemModel* _emblems;
    StoreItemModel* _designs;
    QString _settling;  // the item just bought: its card is off until the timer ends
    QTimer* _settleTimer;
};

} // namespace flirtdex
