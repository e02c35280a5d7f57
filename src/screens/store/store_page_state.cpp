/*
 * Runs the store page on one reward summary and the current accent, from which rebuild() derives
 * both card lists. A click goes through change(), which writes to the database and then applies
 * the same effect to the summary in memory, so the cards react before the background read delivers
 * the stored state. A successful purchase also starts a short settling time in which that card
 * takes no clicks. Errors reach the view as message parts.
 */
#include "screens/store/store_page_state.h"

#include "l10n/sentence.h"

#include "data/app_database.h"
#include "controls/flirtdex_app.h"

#include <QDir>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTimer>
#include <QUrl>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// Removed from an emblem's path because the assets folder is already the base: "assets/a/b.png" is
// looked up as "a/b.png" inside it.
constexpr QStringView assetsPrefix = u"assets/";

// What a purchase does to the summary: the item is owned, its price spent.
auto bought(const QString& itemId, int price)
{
    // Id and price are captured by value, so the effect does not depend on the caller's variables.
    // The id list is sorted again after the append.
    return [itemId, price](RewardSummary& summary) {
        summary.ownedIds.append(itemId);
        summary.ownedIds.sort();
        summary.spent += price;
    };
}

} // namespace

StorePageState::StorePageState(QObject* parent)
    : StorePageState(AppDatabase::instance(), parent)
{
}

StorePageState::StorePageState(AppDatabase& database, QObject* parent)
    : BackgroundPageState(ChangeTopics(ChangeTopic::Rewards) | ChangeTopic::Settings | ChangeTopic::World, parent,
                          &database)
    , _emblems(new StoreItemModel(false, this))
    , _designs(new StoreItemModel(true, this))
    , _settleTimer(new QTimer(this))
{
    // One timeout ends the settling; the rebuild after clearing the id is what gives the card its
    // normal button state back.
    _settleTimer->setSingleShot(true);
    connect(_settleTimer, &QTimer::timeout, this, [this] {
        _settling.clear();
        rebuild();
    });
}

// The cards are rebuilt because the active design is recognised by the accent. Setting the same
// colour again does nothing, so a view that passes back the accent moveAccent has just set causes
// no second round.
void StorePageState::setAccent(QColor accent)
{
    if (_accent == accent)
        return;
    _accent = accent;
    emit accentChanged();
    rebuild();
}

QString StorePageState::balanceText() const
{
    return QString::number(_summary.balance()) + u" ✦"_s;
}

QVariantList StorePageState::spendingParts() const
{
    return {sentence(u"%1 verdient · %2 im Store ausgegeben"_s,
                     {QString::number(_summary.earned), QString::number(_summary.spent)})};
}

// "Dafür fehlen noch 25 Belohnungspunkte." becomes the fixed sentence with %1 and the argument
// "25", so one dictionary entry serves every number.
QVariantList StorePageState::messagePartsOf(const QString& text)
{
    // The store's refusal names the missing points inside its sentence.
    static const QString head = u"Dafür fehlen noch "_s;
    static const QString tail = u" Belohnungspunkte."_s;
    // The length test demands at least one character between head and tail. Both contain the space
    // at the seam, so "Dafür fehlen noch Belohnungspunkte." passes the first two tests, but its 35
    // characters are not more than 18 + 18 and it stays one piece.
    if (text.startsWith(head) && text.endsWith(tail) && text.size() > head.size() + tail.size())
        return {sentence(u"Dafür fehlen noch %1 Belohnungspunkte."_s,
                         {text.mid(head.size(), text.size() - head.size() - tail.size())})};
    return {text};
}

// Depends on its arguments alone. An owned emblem keeps the card's default of enabled, since
// taking on or off costs nothing.
QList<StoreCard> StorePageState::emblemCards(const RewardSummary& summary, const QString& assetsFolder)
{
    QList<StoreCard> cards;
    for (const rewards::Emblem& emblem : rewards::emblems()) {
        StoreCard card;
        card.itemId = emblem.id;
        card.name = emblem.name;
        QString relative = emblem.asset;
        if (relative.startsWith(assetsPrefix))
            relative.remove(0, assetsPrefix.size());
        // Without a known assets folder the picture stays empty instead of pointing to a path
        // relative to the working directory.
        card.picture = assetsFolder.isEmpty() ? QString()
                                              : QUrl::fromLocalFile(QDir(assetsFolder).absoluteFilePath(relative))
                                                    .toString();
        card.price = emblem.price;
        card.color = QColor::fromRgba(emblem.color);
        if (!summary.owns(emblem.id)) {
            card.action = StoreCard::Action::Buy;
            // A balance equal to the price is enough: 50 points buy an emblem for 50.
            card.enabled = summary.balance() >= emblem.price;
        } else {
            card.action = summary.equippedEmblemId == emblem.id ? StoreCard::Action::Unequip : StoreCard::Action::Equip;
        }
        cards << card;
    }
    return cards;
}

QList<StoreCard> StorePageState::designCards(const RewardSummary& summary, QColor accent)
{
    QList<StoreCard> cards;
    for (const rewards::AppDesign& design : rewards::designs()) {
        StoreCard card;
        card.itemId = design.id;
        card.name = design.name;
        card.price = design.price;
        card.color = QColor::fromRgba(design.color);
        // Ownership is tested before colour, so a design that is not owned offers Buy even when
        // its colour equals the accent.
        if (!summary.owns(design.id)) {
            card.action = StoreCard::Action::Buy;
            card.enabled = summary.balance() >= design.price;
        } else {
            // Colours, not ids, tell the active design.
            card.action = card.color.rgba() == accent.rgba() ? StoreCard::Action::Unequip : StoreCard::Action::Equip;
        }
        cards << card;
    }
    return cards;
}

// The summary sums the whole activity log: read on a worker.
void StorePageState::startRead()
{
    // The fresh summary replaces the one in memory completely, including effects that change() has
    // applied to it in the meantime.
    read([](StoreReader store) { return store.rewardSummary(); },
         [this](RewardSummary summary) {
             _summary = std::move(summary);
             emit summaryChanged();
             rebuild();
         });
}

// The last summary and its cards stay as they are; the view gets the message as a single piece.
void StorePageState::readFailed(const StoreError& failure)
{
    emit messageParts({failure.message()});
}

// Must run after each change of the summary, the accent or the settling item, as the cards are
// computed from all three.
void StorePageState::rebuild()
{
    const FlirtdexApp* app = FlirtdexApp::instance();
    QList<StoreCard> emblems = emblemCards(_summary, app ? app->assetsFolder() : QString());
    QList<StoreCard> designs = designCards(_summary, _accent);
    // Settling overrides the state computed above. The two act methods test the same id
    // themselves, so a click that still arrives is dropped there.
    for (QList<StoreCard>* cards : {&emblems, &designs}) {
        for (StoreCard& card : *cards) {
            if (card.itemId == _settling)
                card.enabled = false;
        }
    }
    _emblems->setCards(std::move(emblems));
    _designs->setCards(std::move(designs));
}

void StorePageState::settle(const QString& itemId)
{
    _settling = itemId;
    // The double click's own interval, so that its second click still falls
    // inside it wherever the user has set it.
    _settleTimer->start(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    // change() has already rebuilt the cards, but before the id was set; this second pass switches
    // the bought card off.
    rebuild();
}

// The write runs synchronously, so callers may pass lambdas that capture their locals by
// reference. The effect is applied after the write has succeeded; when a StoreError is thrown, the
// summary in memory is left alone.
template <typename Change, typename Effect>
bool StorePageState::change(Change run, Effect effect)
{
    try {
        run(database());
    } catch (const StoreError& failure) {
        emit messageParts(messagePartsOf(failure.message()));
        // A refusal can mean that the cards were showing an outdated summary, so it is read again
        // here.
        reload();
        return false;
    }
    // The store's notice of the change reads the summary again; until then
    // the cards show what the change did, and a second click acts on it.
    effect(_summary);
    emit summaryChanged();
    rebuild();
    return true;
}

// The accent is also set here directly, so the cards switch at once and do so even when there is
// no app object to animate.
void StorePageState::moveAccent(QColor accent)
{
    if (FlirtdexApp* app = FlirtdexApp::instance())
        app->animateAccent(accent);
    setAccent(accent);
}

// The action is chosen from the current summary, not from what the card showed, in the same order
// as in emblemCards: not owned, worn, owned but not worn. Unknown ids are ignored.
void StorePageState::actOnEmblem(const QString& itemId)
{
    const rewards::Emblem* emblem = rewards::emblemById(itemId);
    if (!emblem || itemId == _settling)
        return;
    if (!_summary.owns(itemId)) {
        if (change([&](AppDatabase& db) { db.buyEmblem(itemId); }, bought(itemId, emblem->price))) {
            // Follows the successful purchase, because from then on the card would offer
            // "Ausrüsten" to the next click.
            settle(itemId);
            emit messageParts({sentence(u"%1 gehört jetzt dir."_s, {emblem->name})});
        }
    } else if (_summary.equippedEmblemId == itemId) {
        change([](AppDatabase& db) { db.equipEmblem(std::nullopt); },
               [](RewardSummary& summary) { summary.equippedEmblemId.reset(); });
    } else {
        change([&](AppDatabase& db) { db.equipEmblem(itemId); },
               [&](RewardSummary& summary) { summary.equippedEmblemId = itemId; });
    }
}

void StorePageState::actOnDesign(const QString& itemId)
{
    const rewards::AppDesign* design = rewards::designById(itemId);
    if (!design || itemId == _settling)
        return;
    const QColor color = QColor::fromRgba(design->color);
    // The active design is told by the accent, which moveAccent sets.
    const auto nothing = [](RewardSummary&) {};
    // Designs are bought through the same database call as emblems, and their ids land in the same
    // list of owned items.
    if (!_summary.owns(itemId)) {
        if (change([&](AppDatabase& db) { db.buyEmblem(itemId); }, bought(itemId, design->price))) {
            settle(itemId);
            emit messageParts({sentence(u"%1 freigeschaltet."_s, {design->name})});
        }
    } else if (color.rgba() == _accent.rgba()) {
        // The accent moves after the database has accepted the change, so a failed write leaves
        // the colour as it was. Taking a design off leads back to the default accent.
        if (change([](AppDatabase& db) { db.equipDesign(std::nullopt); }, nothing))
            moveAccent(QColor::fromRgba(rewards::defaultAccent));
    } else {
        if (change([&](AppDatabase& db) { db.equipDesign(itemId); }, nothing))
            moveAccent(color);
    }
}

} // namespace flirtdex
