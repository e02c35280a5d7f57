#pragma once

#include "controls/privacy.h"
#include "controls/background_page_state.h"
#include "controls/row_list_model.h"
#include "screens/rankings/rank_trend.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// The ranking profile: a read-only dossier of one person, opened from a row
// of the rankings page, with the person's place over the chosen period drawn
// from the stored daily snapshots.
//
// Everything is read together on a worker on every change of any topic, so
// the page is current while it is open; a person that is gone (deleted or in
// the trash) leaves available false.
class RankingProfileState : public flirtdex::BackgroundPageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString personId READ personId WRITE setPersonId NOTIFY personIdChanged)
    // Days of the trend chart, ending today.
    Q_PROPERTY(int days READ days WRITE setDays NOTIFY personIdChanged)
    Q_PROPERTY(bool available READ available NOTIFY profileChanged)

    // Header card.
    Q_PROPERTY(QString label READ label NOTIFY profileChanged)
    Q_PROPERTY(QString initial READ initial NOTIFY profileChanged)
    Q_PROPERTY(QString pictureSource READ pictureSource NOTIFY profileChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY profileChanged)
    Q_PROPERTY(bool favorite READ favorite NOTIFY profileChanged)
    Q_PROPERTY(QString rankText READ rankText NOTIFY profileChanged)
    Q_PROPERTY(QString scoreText READ scoreText NOTIFY profileChanged)
    Q_PROPERTY(QString encounterCount READ encounterCount NOTIFY profileChanged)

    // "Profilinformationen".
    Q_PROPERTY(QString location READ location NOTIFY profileChanged)
    Q_PROPERTY(QString listedSince READ listedSince NOTIFY profileChanged)
    Q_PROPERTY(QString lastEncounter READ lastEncounter NOTIFY profileChanged)

    // "Kontakt beendet & negative Ereignisse": shown when the contact ended
    // or negative events are listed. Roles of the lists below: key, title, detail.
    Q_PROPERTY(bool showsEnded READ showsEnded NOTIFY profileChanged)
    Q_PROPERTY(bool contactEnded READ contactEnded NOTIFY profileChanged)
    Q_PROPERTY(flirtdex::RowListModel* negativeEvents READ negativeEvents CONSTANT)
    // Roles: key, name.
    Q_PROPERTY(flirtdex::RowListModel* tags READ tags CONSTANT)
    Q_PROPERTY(QString notes READ notes NOTIFY profileChanged)
    Q_PROPERTY(bool showsInsiders READ showsInsiders NOTIFY profileChanged)
    Q_PROPERTY(flirtdex::RowListModel* insiders READ insiders CONSTANT)
    // Roles: key, name, fill (0..1), valueText.
    Q_PROPERTY(flirtdex::RowListModel* ratings READ ratings CONSTANT)
    // Roles: key, title, detail (name and value of a custom field).
    Q_PROPERTY(flirtdex::RowListModel* customFields READ customFields CONSTANT)
    Q_PROPERTY(flirtdex::RowListModel* goals READ goals CONSTANT)
    // Roles: key, day, title, detail.
    Q_PROPERTY(flirtdex::RowListModel* timeline READ timeline CONSTANT)
    // Roles: key, title (question), detail (answer).
    Q_PROPERTY(flirtdex::RowListModel* interview READ interview CONSTANT)

    // The trend chart: point lists (fractions of the plot, place 1 at the
    // top), axis labels and the text read aloud.
    Q_PROPERTY(bool hasTrend READ hasTrend NOTIFY profileChanged)
    Q_PROPERTY(QVariantList trendSegments READ trendSegments NOTIFY profileChanged)
    Q_PROPERTY(QVariantList trendPoints READ trendPoints NOTIFY profileChanged)
    Q_PROPERTY(QString trendFirstDate READ trendFirstDate NOTIFY profileChanged)
    Q_PROPERTY(QString trendLastDate READ trendLastDate NOTIFY profileChanged)
    Q_PROPERTY(QString trendTopLabel READ trendTopLabel NOTIFY profileChanged)
    Q_PROPERTY(QString trendBottomLabel READ trendBottomLabel NOTIFY profileChanged)
    Q_PROPERTY(QString trendSummary READ trendSummary NOTIFY profileChanged)
    Q_PROPERTY(QString trendHeading READ trendHeading NOTIFY personIdChanged)

public:
    explicit RankingProfileState(QObject* parent = nullptr);
    explicit RankingProfileState(AppDatabase& database, QObject* parent = nullptr);

    [[nodiscard]] const QString& personId() const { return _personId; }
    void setPersonId(const QString& id);
    [[nodiscard]] int days() const { return _days; }
    void setDays(int days);
    [[nodiscard]] bool available() const { return _available; }

    [[nodiscard]] QString label() const { return privateText(Privacy::Content::Name, _card.label); }
    [[nodiscard]] QString initial() const { return privateText(Privacy::Content::Initial, _card.initial); }
    [[nodiscard]] QString pictureSource() const { return privateText(Privacy::Content::Picture, _card.picture); }
    [[nodiscard]] const QString& statusText() const { return _card.status; }
    [[nodiscard]] bool favorite() const { return _favorite; }
    [[nodiscard]] const QString& rankText() const { return _card.rank; }
    [[nodiscard]] const QString& scoreText() const { return _card.score; }
    [[nodiscard]] const QString& encounterCount() const { return _card.encounters; }
    [[nodiscard]] const QString& location() const { return _card.location; }
    [[nodiscard]] const QString& listedSince() const { return _card.listed; }
    [[nodiscard]] const QString& lastEncounter() const { return _card.lastEncounter; }
    [[nodiscard]] bool showsEnded() const { return _contactEnded || _negativeEvents->count() > 0; }
    [[nodiscard]] bool contactEnded() const { return _contactEnded; }
    [[nodiscard]] RowListModel* negativeEvents() const { return _negativeEvents; }
    [[nodiscard]] RowListModel* tags() const { return _tags; }
    [[nodiscard]] QString notes() const { return privateText(Privacy::Content::Text, _card.notes); }
    [[nodiscard]] bool showsInsiders() const { return _showsInsiders; }
    [[nodiscard]] RowListModel* insiders() const { return _insiders; }
    [[nodiscard]] RowListModel* ratings() const { return _ratings; }
    [[nodiscard]] RowListModel* customFields() const { return _customFields; }
    [[nodiscard]] RowListModel* goals() const { return _goals; }
    [[nodiscard]] RowListModel* timeline() const { return _timeline; }
    [[nodiscard]] RowListModel* interview() const { return _interview; }
    [[nodiscard]] bool hasTrend() const { return !_trendPoints.isEmpty(); }
    [[nodiscard]] const QVariantList& trendSegments() const { return _trendSegments; }
    [[nodiscard]] const QVariantList& trendPoints() const { return _trendPoints; }
    [[nodiscard]] const QString& trendFirstDate() const { return _trend.firstDate; }
    [[nodiscard]] const QString& trendLastDate() const { return _trend.lastDate; }
    [[nodiscard]] const QString& trendTopLabel() const { return _trend.topLabel; }
    [[nodiscard]] const QString& trendBottomLabel() const { return _trend.bottomLabel; }
    [[nodiscard]] const QString& trendSummary() const { return _trend.summary; }
    [[nodiscard]] QString trendHeading() const;

signals:
    void personIdChanged();
    void profileChanged();

protected:
    void startRead() override;

private:
    // The texts of the card at the top, as read (empty when the person is gone).
    struct Card {
        QString label, picture, initial, status, rank, score, encounters, location, listed, lastEncounter, notes;
    };

    [[nodiscard]] static QString privateText(Privacy::Content content, const QString& text)
    {
        return Privacy::instance()->shownText(content, text);
    }
    struct Read;
    void show(const Read& result);
    [[nodiscard]] Card cardOf(const Read& result) const;
    void showTrend(const RankTrend& trend);

    QString _personId;
    int _days = 30;
    bool _available = false;
    bool _favorite = false;
    bool _contactEnded = false;
    bool _showsInsiders = false;
    Card _card;
    RankTrend _trend;  // its texts; the points as the chart reads them below
    QVariantList _trendSegments;
    QVariantList _trendPoints;
    RowListModel* _negativeEvents;
    RowListModel* _tags;
    RowListModel* _insiders;
    RowListModel* _ratings;
    RowListModel* _customFields;
    RowListModel* _goals;
    RowListModel* _timeline;
    RowListModel* _interview;
};

} // namespace flirtdex
