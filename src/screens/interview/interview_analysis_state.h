#pragma once

#include "states/background_page_state.h"
#include "states/row_list_model.h"
#include "data/analyses/interview_analysis.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// The interview analysis page: the match ranking of persons by their average
// stars and the categories that work best. It stays current while open: every
// change of interview answers, persons or settings reads and sums up again,
// on a worker. GUI thread only.
class InterviewAnalysisState : public flirtdex::BackgroundPageState {
    Q_OBJECT
    QML_ELEMENT
    // Read, and no starred answer counts: the empty view.
    Q_PROPERTY(bool empty READ empty NOTIFY analysisChanged)
    // The strongest match's name ("⛔ " before an ended contact) and its line:
    // average + " / 5 ★ · " + count + " bewertete Fragen · Match-Index " + index + "%".
    Q_PROPERTY(QString topName READ topName NOTIFY analysisChanged)
    Q_PROPERTY(QVariantList topParts READ topParts NOTIFY analysisChanged)
    // One row per person, best first: id, place, title ("⛔ " before an ended
    // contact's name), subtitleParts and trailing (average + " ★"). A list
    // model, as every person with a starred answer has a row; made on the
    // worker with the analysis.
    Q_PROPERTY(flirtdex::RowListModel* ranking READ ranking CONSTANT)
    // {name, trailing} per category, best first.
    Q_PROPERTY(QVariantList categories READ categories NOTIFY analysisChanged)
    // Empty unless there are at least two persons.
    Q_PROPERTY(QVariantList reflectionParts READ reflectionParts NOTIFY analysisChanged)

public:
    explicit InterviewAnalysisState(QObject* parent = nullptr);
    explicit InterviewAnalysisState(AppDatabase& database, QObject* parent = nullptr);

    [[nodiscard]] bool empty() const { return !busy() && _analysis.persons.isEmpty(); }
    [[nodiscard]] QString topName() const;
    [[nodiscard]] QVariantList topParts() const;
    [[nodiscard]] RowListModel* ranking() const { return _ranking; }
    [[nodiscard]] QVariantList categories() const;
    [[nodiscard]] QVariantList reflectionParts() const;
    [[nodiscard]] const InterviewAnalysis& analysis() const { return _analysis; }

signals:
    void analysisChanged();

protected:
    // Failures of the analysis are not shown: the page keeps what it had.
    void startRead() override;

private:
    InterviewAnalysis _analysis;
    RowListModel* _ranking;
};

} // namespace flirtdex
