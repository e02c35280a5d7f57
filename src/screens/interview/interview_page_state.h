#pragma once

#include "states/background_page_state.h"
#include "screens/interview/interview_list_model.h"

#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// The interview page: one person's answers to the active questions, grouped
// by category, with the count of answered questions. The chosen person lives
// as long as the page; when none is chosen or the chosen one has left the
// person list, the first person (last changed) is shown. Privacy mode hides
// every content. Persons, questions and the shown person's answers are read
// on a worker on every change of persons, interview and settings. GUI thread
// only. Store failures become a short message (message).
class InterviewPageState : public flirtdex::BackgroundPageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool privacy READ privacy WRITE setPrivacy NOTIFY privacyChanged FINAL)
    // Read, and there is no person: the empty view (also in privacy mode).
    Q_PROPERTY(bool noPersons READ noPersons NOTIFY listChanged FINAL)
    // The questions and the person choice show.
    Q_PROPERTY(bool contentShown READ contentShown NOTIFY listChanged FINAL)
    // Privacy mode hides the content (persons exist).
    Q_PROPERTY(bool hidden READ hidden NOTIFY listChanged FINAL)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY listChanged FINAL)
    // {id, name}: "⛔ " + the person label for an ended contact, else the label.
    // Announced only when the persons change: a new list resets the choice.
    Q_PROPERTY(QVariantList personChoices READ personChoices NOTIFY personsChanged FINAL)
    Q_PROPERTY(int personIndex READ personIndex NOTIFY listChanged FINAL)
    Q_PROPERTY(QString personId READ personId NOTIFY listChanged FINAL)
    // The shown person's contact has ended: the red notice shows.
    Q_PROPERTY(bool ended READ ended NOTIFY listChanged FINAL)
    // answered / questions, 0 without questions.
    Q_PROPERTY(double progress READ progress NOTIFY listChanged FINAL)
    // answered, " von ", questions, " Fragen beantwortet": translated one by one.
    Q_PROPERTY(QVariantList progressParts READ progressParts NOTIFY listChanged FINAL)
    Q_PROPERTY(flirtdex::InterviewListModel* questions READ questions CONSTANT FINAL)

public:
    explicit InterviewPageState(QObject* parent = nullptr);
    explicit InterviewPageState(AppDatabase& database, QObject* parent = nullptr);

    [[nodiscard]] bool privacy() const { return _privacy; }
    void setPrivacy(bool on);
    [[nodiscard]] bool noPersons() const { return !busy() && _persons.isEmpty(); }
    [[nodiscard]] bool hidden() const { return !busy() && !_persons.isEmpty() && _privacy; }
    [[nodiscard]] bool contentShown() const { return !busy() && !_persons.isEmpty() && !_privacy; }
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] const QVariantList& personChoices() const { return _choices; }
    [[nodiscard]] int personIndex() const;
    [[nodiscard]] const QString& personId() const { return _shownId; }
    [[nodiscard]] bool ended() const;
    [[nodiscard]] double progress() const;
    [[nodiscard]] QVariantList progressParts() const;
    [[nodiscard]] int answeredCount() const { return _answered; }
    [[nodiscard]] InterviewListModel* questions() const { return _questions; }

    // Chooses the person at that index of the choices and shows their answers.
    Q_INVOKABLE void choosePerson(int index);
    // Folds or unfolds a category.
    Q_INVOKABLE void toggleCategory(const QString& category);
    // The question row of a list position, for the answer dialog.
    Q_INVOKABLE QVariantMap questionAt(int position) const;

signals:
    void privacyChanged();
    void listChanged();
    void personsChanged();

protected:
    void startRead() override;
    void readFailed(const StoreError& failure) override;

private:
    struct Read;
    void show();

    bool _privacy = false;
    QString _chosenId;  // the user's choice; empty until one is made
    QString _shownId;   // the person shown
    Rows _persons;
    QVariantList _choices;  // made from _persons on the worker
    Rows _questionRows;
    Rows _answers;
    QSet<QString> _folded;
    int _answered = 0;
    InterviewListModel* _questions;
};

} // namespace flirtdex
