// The emblem and design store: purchases, worn emblem, active design and the
// store test mode that puts every purchase back when it ends.
#include "data/app_database.h"
#include "data/rewards/rewards.h"
#include "data/store/settings_keys.h"
#include "data/store/sqlite_wrap.h"

#include <nlohmann/json.hpp>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// Sells store items for points, switches the worn emblem and the active design, and runs a test
// mode in which purchases need no points. The helpers work on the handle they are given, so their
// reads and writes belong to the transaction the calling method has opened. Entering the test mode
// saves purchases and equipped items as settings; leaving it restores them and deletes the saved
// copies. Buying and switching the mode check and write under one immediate transaction and notify
// after the commit.
std::optional<QString> settingIn(sqlite3* db, const QString& key)
{
    sql::Statement statement(db, "SELECT value FROM settings WHERE key=?");
    statement.bind(1, key);
    if (!statement.step())
        return std::nullopt;
    return statement.text(0);
}

void writeSetting(sqlite3* db, const QString& key, const QString& value)
{
    // Replacing relies on key being unique in settings; otherwise a second row would appear.
    sql::Statement statement(db, "INSERT OR REPLACE INTO settings(key,value) VALUES(?,?)");
    statement.bind(1, key).bind(2, value).run();
}

void removeSetting(sqlite3* db, const QString& key)
{
    sql::Statement statement(db, "DELETE FROM settings WHERE key=?");
    statement.bind(1, key).run();
}

// Spent points: the current price of every purchased item; an item that is no
// longer for sale costs nothing.
qint64 spentPoints(sqlite3* db)
{
    // Recomputed from the price table each time, as purchases record no price.
    qint64 spent = 0;
    sql::Statement purchases(db, "SELECT item_id FROM store_purchases");
    while (purchases.step())
        spent += rewards::priceOf(purchases.text(0)).value_or(0);
    return spent;
}

void beginStoreCheat(sqlite3* db)
{
    // Becomes a list such as [{"item_id":"neon_kiss","purchased_at":"..."}]. The time is saved
    // too, so that a restored purchase keeps its original date.
    nlohmann::ordered_json snapshot = nlohmann::ordered_json::array();
    {
        sql::Statement purchases(db, "SELECT item_id,purchased_at FROM store_purchases");
        while (purchases.step()) {
            nlohmann::ordered_json row = nlohmann::ordered_json::object();
            row["item_id"] = purchases.text(0).toStdString();
            row["purchased_at"] = purchases.text(1).toStdString();
            snapshot.push_back(std::move(row));
        }
    }
    writeSetting(db, keys::storeCheatSnapshot, QString::fromStdString(snapshot.dump()));
    // Nothing equipped is saved as empty text, which endStoreCheat turns back into a missing
    // setting.
    writeSetting(db, keys::storeCheatEmblem, settingIn(db, keys::equippedEmblemId).value_or(QString()));
    writeSetting(db, keys::storeCheatDesign, settingIn(db, keys::equippedDesignId).value_or(QString()));
    // The mode counts as on as soon as this key exists; its value is not looked at.
    writeSetting(db, keys::storeCheatEnabled, keys::flagTrue);
}

void endStoreCheat(sqlite3* db)
{
    // Without a snapshot the list is taken as empty, and the purchases below are cleared with
    // nothing put back.
    const QString text = settingIn(db, keys::storeCheatSnapshot).value_or(u"[]"_s);
    // With exceptions switched off, broken JSON gives a discarded value, which fails the array
    // test and ends in a StoreError.
    const auto snapshot = nlohmann::json::parse(text.toStdString(), nullptr, false);
    if (!snapshot.is_array())
        throw StoreError(u"Der gespeicherte Store-Besitz ist beschädigt."_s);
    // Removes what was bought during the test mode along with the older purchases, which the loop
    // then writes back. A throw from here on undoes the delete, because setStoreCheat has not
    // committed yet.
    sql::exec(db, "DELETE FROM store_purchases");
    sql::Statement insert(db, "INSERT INTO store_purchases(item_id,purchased_at) VALUES(?,?)");
    for (const auto& row : snapshot) {
        const auto item = row.find("item_id");
        const auto at = row.find("purchased_at");
        // On a row that is no object, find returns end(), so the two lookups above may run before
        // this test.
        if (!row.is_object() || item == row.end() || at == row.end() || !item->is_string() || !at->is_string())
            throw StoreError(u"Der gespeicherte Store-Besitz ist beschädigt."_s);
        insert.reset();
        insert.bind(1, QString::fromStdString(item->get<std::string>()))
            .bind(2, QString::fromStdString(at->get<std::string>()))
            .run();
    }
    // Each pair is the live setting and the key under which its earlier value was saved.
    const std::array<std::pair<QString, QString>, 2> restored = {
        {{keys::equippedEmblemId, keys::storeCheatEmblem}, {keys::equippedDesignId, keys::storeCheatDesign}}};
    for (const auto& [key, savedKey] : restored) {
        const std::optional<QString> saved = settingIn(db, savedKey);
        if (saved && !saved->isEmpty())
            writeSetting(db, key, *saved);
        else
            removeSetting(db, key);
    }
    // The saved values have been read by now. With the enabled key gone, buyEmblem checks the
    // balance again.
    for (const QString& key :
         {keys::storeCheatEnabled, keys::storeCheatSnapshot, keys::storeCheatEmblem, keys::storeCheatDesign})
        removeSetting(db, key);
}

} // namespace

void AppDatabase::buyEmblem(const QString& itemId)
{
    // Looks in both catalogues, so designs are bought through this method as well.
    const std::optional<int> price = rewards::priceOf(itemId);
    if (!price)
        throw StoreError(rewards::messages::notAvailable.toString());
    sqlite3* handle = db();
    // The balance is checked inside the transaction that writes the purchase.
    sql::Transaction transaction(handle, sql::Transaction::Kind::Immediate);
    // The immediate transaction holds the write lock from its start, so no other connection can
    // add a purchase between these checks and the insert.
    if (sql::scalarInt(handle, "SELECT count(*) FROM store_purchases WHERE item_id=?", {itemId}) > 0)
        throw StoreError(rewards::messages::alreadyOwned.toString());
    const qint64 earned = sql::scalarInt(handle, "SELECT coalesce(sum(points),0) FROM activity_log");
    const qint64 spent = spentPoints(handle);
    // With 100 earned, 40 spent and a price of 90, the balance of 60 is too low and the message
    // names 90 + 40 - 100 = 30 missing points. The test mode skips this check but not the one for
    // ownership.
    if (!settingIn(handle, keys::storeCheatEnabled) && earned - spent < *price)
        throw StoreError(rewards::messages::missingPoints(*price + spent - earned));
    sql::Statement insert(handle, "INSERT INTO store_purchases(item_id,purchased_at) VALUES(?,?)");
    insert.bind(1, itemId).bind(2, nowText()).run();
    transaction.commit();
    notifyChanged(ChangeTopic::Rewards);
}

void AppDatabase::equipEmblem(const std::optional<QString>& emblemId)
{
    equipItem(keys::equippedEmblemId, emblemId, rewards::messages::emblemNotBought);
}

void AppDatabase::equipDesign(const std::optional<QString>& designId)
{
    equipItem(keys::equippedDesignId, designId, rewards::messages::designNotBought);
}

void AppDatabase::equipItem(const QString& key, const std::optional<QString>& itemId, QStringView notBought)
{
    // No id means taking the item off, which needs no ownership check.
    if (!itemId) {
        deleteSetting(key);
        return;
    }
    // Ownership is read from the purchases, so an item bought in the test mode can be equipped
    // while the mode lasts.
    if (!rewardSummary().owns(*itemId))
        throw StoreError(notBought.toString());
    setSetting(key, *itemId);
}

void AppDatabase::setStoreCheat(bool enabled)
{
    sqlite3* handle = db();
    sql::Transaction transaction(handle, sql::Transaction::Kind::Immediate);
    const bool active = settingIn(handle, keys::storeCheatEnabled).has_value();
    // Only a real switch does anything. Starting twice would otherwise overwrite the snapshot with
    // purchases made during the test.
    if (enabled && !active)
        beginStoreCheat(handle);
    else if (!enabled && active)
        endStoreCheat(handle);
    transaction.commit();
    notifyChanged(ChangeTopic::Rewards);
}

} // namespace flirtdex
