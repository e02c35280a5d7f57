#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

class AppDatabase;

// The answer dialog ("Interview-Antwort") of one question for one person:
// the stars, which a second press of the same star clears, and saving.
class InterviewAnswerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString question READ question NOTIFY loaded)
    Q_PROPERTY(QString answer READ answer NOTIFY loaded)
    // 0 for no stars, else 1 to 5.
    Q_PROPERTY(int rating READ rating NOTIFY ratingChanged)
    // Five booleans: star n is filled when n is at most the rating.
    Q_PROPERTY(QVariantList filled READ filled NOTIFY ratingChanged)

public:
    explicit InterviewAnswerState(QObject* parent = nullptr);
    explicit InterviewAnswerState(AppDatabase& database, QObject* parent = nullptr);

    // The person and a question row of the interview list (key, question,
    // answer, rating).
    Q_INVOKABLE void loadQuestion(const QString& personId, const QVariantMap& question);
    // Star n (1 to 5) sets the rating to n, or clears it when it is n already.
    Q_INVOKABLE void pressStar(int n);
    // "Speichern": the text as typed and the rating; the store trims the text
    // and removes the answer when neither is left. False after a failure,
    // which message reports.
    Q_INVOKABLE bool save(const QString& text);

    [[nodiscard]] const QString& question() const { return _question; }
    [[nodiscard]] const QString& answer() const { return _answer; }
    [[nodiscard]] int rating() const { return _rating; }
    [[nodiscard]] QVariantList filled() const;

signals:
    void loaded();
    void ratingChanged();
    void message(const QString& text);

private:
    AppDatabase& _database;
    QString _personId;
    QString _questionId;
    QString _question;
    QString _answer;
    int _rating = 0;
};

} // namespace flirtdex
