// The one-time move of goals from the old percentage model (0 to 100 %) to the
// present one, in which a goal is either active or reached.
#include "data/app_database.h"
#include "data/store/settings_keys.h"
#include "data/store/sqlite_wrap.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {
const char* const undecidedGoals = "SELECT * FROM flirtdex_entries WHERE progress>0 AND progress<100";
}

Rows AppDatabase::legacyFlirtdexProgress()
{
    sqlite3* handle = db();
    // Goals at 100 % were reached, goals at or below 0 % never started: neither
    // needs the user. The pages were built before this step ran and show the
    // goals (a reached one counts on the dashboard, the statistics and the
    // achievements), so the counter is raised when a goal was touched.
    sql::Statement reached(handle, "UPDATE flirtdex_entries SET status='erreicht',completed_at=? "
                                   "WHERE progress>=100 AND status<>'erreicht'");
    reached.bind(1, nowText()).run();
    bool settled = sql::changedRows(handle) > 0;
    // Goals at 0 % already are left as they are, so that only a real change counts.
    sql::exec(handle, "UPDATE flirtdex_entries SET progress=0 WHERE progress<0");
    settled = settled || sql::changedRows(handle) > 0;
    sql::Statement undecided(handle, undecidedGoals);
    Rows goals = undecided.rows();
    if (settled)
        notifyChanged(ChangeTopic::Goals);
    return goals;
}

void AppDatabase::migrateLegacyFlirtdexProgress(const QSet<QString>& reachedIds)
{
    sqlite3* handle = db();
    const QString now = nowText();
    // One transaction: the flag is set exactly when every goal was moved.
    sql::Transaction transaction(handle);
    QStringList ids;
    {
        sql::Statement undecided(handle, "SELECT id FROM flirtdex_entries WHERE progress>0 AND progress<100");
        while (undecided.step())
            ids << undecided.text(0);
    }
    sql::Statement reached(handle, "UPDATE flirtdex_entries SET status='erreicht',progress=100,completed_at=? "
                                   "WHERE id=?");
    sql::Statement active(handle, "UPDATE flirtdex_entries SET status='aktiv',progress=0,completed_at=NULL "
                                  "WHERE id=?");
    for (const QString& id : std::as_const(ids)) {
        if (reachedIds.contains(id)) {
            reached.reset();
            reached.bind(1, now).bind(2, id).run();
        } else {
            active.reset();
            active.bind(1, id).run();
        }
    }
    sql::Statement flag(handle, "INSERT OR REPLACE INTO settings(key,value) VALUES(?,?)");
    flag.bind(1, keys::flirtdexProgressMigrationDone).bind(2, keys::flagTrue).run();
    transaction.commit();
    notifyChanged(ChangeTopic::Goals);
}

} // namespace flirtdex
