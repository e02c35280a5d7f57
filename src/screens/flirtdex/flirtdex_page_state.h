#pragma once

#include "states/background_page_state.h"
#include "screens/flirtdex/goal_list_model.h"

#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// The goals page (the Flirtdex): every goal entry, open ones first, reached
// ones below their heading. The rows are read again on every change of goals,
// persons (linked names) and catalogues (category and tag names), on a worker.
// GUI thread only. Store failures become a short message (message).
class FlirtdexPageState : public flirtdex::BackgroundPageState {
    Q_OBJECT
    QML_ELEMENT
    // Read, and there is no goal: the empty view.
    Q_PROPERTY(bool empty READ empty NOTIFY listChanged)
    Q_PROPERTY(flirtdex::GoalListModel* goals READ goals CONSTANT)

public:
    explicit FlirtdexPageState(QObject* parent = nullptr);
    explicit FlirtdexPageState(AppDatabase& database, QObject* parent = nullptr);

    [[nodiscard]] bool empty() const { return !busy() && _goals->count() == 0; }
    [[nodiscard]] GoalListModel* goals() const { return _goals; }

    // The goal row at a list position, for the edit dialog.
    Q_INVOKABLE QVariantMap goalAt(int position) const;
    // The question before deleting: "„", the title and "“ wird dauerhaft
    // entfernt.", translated one by one.
    Q_INVOKABLE QStringList deleteQuestion(int position) const;
    Q_INVOKABLE void deleteGoal(const QString& id);
    // Opens the goal of that id for editing (goalOpenRequested) as soon as
    // the list that holds it is read: now, when the list shown is current,
    // else after the read that runs. An empty id, or a goal that is no longer
    // there, opens nothing.
    Q_INVOKABLE void focusOn(const QString& goalId);

signals:
    void listChanged();
    // The goal at that list position is to be opened in the edit dialog.
    void goalOpenRequested(int position);

protected:
    void startRead() override;
    void readFailed(const StoreError& failure) override;

private:
    void openFocused();

    GoalListModel* _goals;
    QString _focus;  // asked for by focusOn, waiting for its list
};

} // namespace flirtdex
