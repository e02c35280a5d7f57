#pragma once

#include "states/background_page_state.h"
#include "states/row_list_model.h"

#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace flirtdex {

struct ChartCommentary;

// The rankings page: the scored persons in ranking order, with medals for the
// first three and, while a comparison period is chosen, each row's movement
// over that period and the chart commentary under the list.
//
// The period lasts as long as the page; it is never stored. The ranking and
// its comparison are read on a worker; with a period, today's snapshot is then
// written from the same rows on a worker's connection of its own, one write
// at a time. Reloads on changes of persons,
// ratings and categories, and settings.
class RankingsPageState : public flirtdex::BackgroundPageState {
    Q_OBJECT
    QML_ELEMENT
    // Days of the comparison period; 0 when none is chosen (changes hidden).
    Q_PROPERTY(int period READ period WRITE setPeriod NOTIFY periodChanged FINAL)
    // {days, label} of the preset chips, 7 to 720 days.
    Q_PROPERTY(QVariantList periodChoices READ periodChoices CONSTANT FINAL)
    // The custom period dialog's first text: the period, or "30" without one.
    Q_PROPERTY(QString customPeriodText READ customPeriodText NOTIFY periodChanged FINAL)
    // Roles: personId, label, place, medal, placeText, subtitle, scoreText, favorite,
    // contactEnded, completed.
    Q_PROPERTY(flirtdex::RowListModel* rows READ rows CONSTANT FINAL)
    Q_PROPERTY(bool empty READ empty NOTIFY rowsChanged FINAL)
    Q_PROPERTY(bool showsCommentary READ showsCommentary NOTIFY rowsChanged FINAL)
    Q_PROPERTY(bool commentaryHasComparison READ commentaryHasComparison NOTIFY rowsChanged FINAL)
    // The heading as a sentence, the text in German, and the text as the
    // parts of a line the view translates (l10n/sentence.h).
    Q_PROPERTY(QVariant commentaryHeading READ commentaryHeading NOTIFY rowsChanged FINAL)
    Q_PROPERTY(QString commentaryText READ commentaryText NOTIFY rowsChanged FINAL)
    Q_PROPERTY(QVariantList commentaryPieces READ commentaryPieces NOTIFY rowsChanged FINAL)

public:
    explicit RankingsPageState(QObject* parent = nullptr);
    explicit RankingsPageState(AppDatabase& database, QObject* parent = nullptr);

    [[nodiscard]] int period() const { return _period; }
    // A number below 1 clears the period.
    void setPeriod(int days);
    [[nodiscard]] static QVariantList periodChoices();
    [[nodiscard]] QString customPeriodText() const;
    [[nodiscard]] RowListModel* rows() const { return _rows; }
    [[nodiscard]] bool empty() const { return !busy() && _rows->count() == 0; }
    [[nodiscard]] bool showsCommentary() const { return _period > 0 && _rows->count() > 0; }
    [[nodiscard]] bool commentaryHasComparison() const { return _commentaryHasComparison; }
    [[nodiscard]] const QVariant& commentaryHeading() const { return _commentaryHeading; }
    [[nodiscard]] const QString& commentaryText() const { return _commentaryText; }
    [[nodiscard]] const QVariantList& commentaryPieces() const { return _commentaryPieces; }

    // The custom period dialog's answer: a whole number above 0 becomes the
    // period; anything else changes nothing. True when taken.
    Q_INVOKABLE bool pickCustomPeriod(const QString& text);
    // The id of the person at a position of the list, or empty.
    Q_INVOKABLE QString personIdAt(int position) const;

    // The rows a list of ranked persons (in ranking order) shows for a period
    // (0: none): place, medal, subtitle and score text.
    [[nodiscard]] static Rows listRows(const Rows& ranked, int period);

    // Today's snapshot of a ranking shown is still being written.
    [[nodiscard]] bool writingSnapshot() const { return _writingSnapshot; }

signals:
    void periodChanged();
    void rowsChanged();
    // The last snapshot asked for is written (or its write failed).
    void snapshotWritten();

protected:
    void startRead() override;

private:
    void show(RowListModel::Prepared list, const ChartCommentary& commentary);
    void writeSnapshot(Rows ranked);

    int _period = 0;
    RowListModel* _rows;
    bool _commentaryHasComparison = false;
    QVariant _commentaryHeading;
    QVariantList _commentaryPieces;
    QString _commentaryText;
    bool _writingSnapshot = false;
    std::optional<Rows> _nextSnapshot;  // the newest ranking shown while a write ran
};

} // namespace flirtdex
