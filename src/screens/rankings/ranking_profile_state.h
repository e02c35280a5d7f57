#pragma once

#include "states/privacy.h"
#include "states/background_page_state.h"
#include "states/row_list_model.h"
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
    Q_PROPERTY(QString personId READ personId WRITE setPersonId NOTIFY personIdChanged FINAL)
    // Days of the trend chart, ending today.
    Q_PROPERTY(int days READ days WRITE setDays NOTIFY personIdChanged FINAL)
    Q_PROPERTY(bool available READ available NOTIFY profileChanged FINAL)

    // Header card.
    Q_PROPERTY(QString label READ label NOTIFY profileChanged FINAL)
    Q_PROPERTY(QString initial READ initial NOTIFY profileChanged FINAL)
    Q_PROPERTY(QString pictureSource READ pictureSource NOTIFY profileChanged FINAL)
    Q_PROPERTY(QString statusText READ statusText NOTIFY profileChanged FINAL)
    Q_PROPERTY(bool favorite READ favorite NOTIFY profileChanged FINAL)
    // "🏆 Platz %1" as a sentence (l10n/sentence.h), or "–" without a place.
    Q_PROPERTY(QVariant rankText READ rankText NOTIFY profileChanged FINAL)
    Q_PROPERTY(QString scoreText READ scoreText NOTIFY profileChanged FINAL)
    Q_PROPERTY(QString encounterCount READ encounterCount NOTIFY profileChanged FINAL)

    // "Profilinformationen".
    Q_PROPERTY(QString location READ location NOTIFY profileChanged FINAL)
    Q_PROPERTY(QString listedSince READ listedSince NOTIFY profileChanged FINAL)
    Q_PROPERTY(QString lastEncounter READ lastEncounter NOTIFY profileChanged FINAL)

    // "Kontakt beendet & negative Ereignisse": shown when the contact ended
    // or negative events are listed. Roles of the lists below: key, title, detail.
    Q_PROPERTY(bool showsEnded READ showsEnded NOTIFY profileChanged FINAL)
    Q_PROPERTY(bool contactEnded READ contactEnded NOTIFY profileChanged FINAL)
    Q_PROPERTY(flirtdex::RowListModel* negativeEvents READ negativeEvents CONSTANT FINAL)
    // Roles: key, name.
    Q_PROPERTY(flirtdex::RowListModel* tags READ tags CONSTANT FINAL)
    Q_PROPERTY(QString notes READ notes NOTIFY profileChanged FINAL)
    Q_PROPERTY(bool showsInsiders READ showsInsiders NOTIFY profileChanged FINAL)
    Q_PROPERTY(flirtdex::RowListModel* insiders READ insiders CONSTANT FINAL)
    // Roles: key, name, fill (0..1), valueText.
    Q_PROPERTY(flirtdex::RowListModel* ratings READ ratings CONSTANT FINAL)
    // Roles: key, title, detail (name and value of a custom field).
    Q_PROPERTY(flirtdex::RowListModel* customFields READ customFields CONSTANT FINAL)
    Q_PROPERTY(flirtdex::RowListModel* goals READ goals CONSTANT FINAL)
    // Roles: key, day, title, detail.
    Q_PROPERTY(flirtdex::RowListModel* timeline READ timeline CONSTANT FINAL)
    // Roles: key, title (question), detail (answer).
    Q_PROPERTY(flirtdex::RowListModel* interview READ interview CONSTANT FINAL)

    // The trend chart: point lists (fractions of the plot, place 1 at the
    // top), axis labels and the text read aloud.
    Q_PROPERTY(bool hasTrend READ hasTrend NOTIFY profileChanged FINAL)
    Q_PROPERTY(QVariantList trendSegments READ trendSegments NOTIFY profileChanged FINAL)
    Q_PROPERTY(QVariantList trendPoints READ trendPoints NOTIFY profileChanged FINAL)
    Q_PROPERTY(QString trendFirstDate READ trendFirstDate NOTIFY profileChanged FINAL)
    Q_PROPERTY(QString trendLastDate READ trendLastDate NOTIFY profileChanged FINAL)
    Q_PROPERTY(QVariant trendTopLabel READ trendTopLabel NOTIFY profileChanged FINAL)
    Q_PROPERTY(QVariant trendBottomLabel READ trendBottomLabel NOTIFY profileChanged FINAL)
    Q_PROPERTY(QVariantList trendSummary READ trendSummary NOTIFY profileChanged FINAL)
    // "Platzverlauf · letzte %1 Tage" as a sentence.
    Q_PROPERTY(QVariant trendHeading READ trendHeading NOTIFY personIdChanged FINAL)

public:
    explicit RankingProfileState(QObject* parent = nullptr);
    explicit RankingProfileState(AppDatabase& database, QObject* parent = nullptr);

    [[nodiscard]] const QString& personId() const { return _personId; }
    void setPersonId(const QString& id);
    [[nodiscard]] int days() const { return _days; }
    void setDays(int days);
    [[nodiscard]] bool available() const { return _available; }

    [[nodiscard]] QString label() const { return privateText(Privacy::Content::Name, u"label"); }
    [[nodiscard]] QString initial() const { return privateText(Privacy::Content::Initial, u"initial"); }
    [[nodiscard]] QString pictureSource() const { return privateText(Privacy::Content::Picture, u"picture"); }
    [[nodiscard]] QString statusText() const { return _texts.value(QStringLiteral("status")); }
    [[nodiscard]] bool favorite() const { return _favorite; }
    [[nodiscard]] const QVariant& rankText() const { return _rank; }
    [[nodiscard]] QString scoreText() const { return _texts.value(QStringLiteral("score")); }
    [[nodiscard]] QString encounterCount() const { return _texts.value(QStringLiteral("encounters")); }
    [[nodiscard]] QString location() const { return _texts.value(QStringLiteral("location")); }
    [[nodiscard]] QString listedSince() const { return _texts.value(QStringLiteral("listed")); }
    [[nodiscard]] QString lastEncounter() const { return _texts.value(QStringLiteral("lastEncounter")); }
    [[nodiscard]] bool showsEnded() const { return _contactEnded || _negativeEvents->count() > 0; }
    [[nodiscard]] bool contactEnded() const { return _contactEnded; }
    [[nodiscard]] RowListModel* negativeEvents() const { return _negativeEvents; }
    [[nodiscard]] RowListModel* tags() const { return _tags; }
    [[nodiscard]] QString notes() const { return privateText(Privacy::Content::Text, u"notes"); }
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
    [[nodiscard]] QString trendFirstDate() const { return _texts.value(QStringLiteral("trendFirst")); }
    [[nodiscard]] QString trendLastDate() const { return _texts.value(QStringLiteral("trendLast")); }
    [[nodiscard]] const QVariant& trendTopLabel() const { return _trend.topLabel; }
    [[nodiscard]] const QVariant& trendBottomLabel() const { return _trend.bottomLabel; }
    [[nodiscard]] const QVariantList& trendSummary() const { return _trend.summary; }
    [[nodiscard]] QVariant trendHeading() const;

signals:
    void personIdChanged();
    void profileChanged();

protected:
    void startRead() override;

private:
    [[nodiscard]] QString privateText(Privacy::Content content, QStringView key) const
    {
        return Privacy::instance()->shownText(content, _texts.value(key.toString()));
    }
    struct Read;
    void show(const Read& result);

    QString _personId;
    int _days = 30;
    bool _available = false;
    bool _favorite = false;
    bool _contactEnded = false;
    bool _showsInsiders = false;
    QHash<QString, QString> _texts;
    QVariant _rank;
    RankTrend _trend;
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
