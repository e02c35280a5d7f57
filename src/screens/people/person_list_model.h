#pragma once

#include "states/row_list_model.h"

#include <QDate>

namespace flirtdex {

// The rows of the people list: the store's person rows plus what a row shows,
// composed here so the delegate only binds:
// - personId: the id (a role named "id" cannot be a delegate's property);
// - title: "Privater Eintrag" in privacy mode, else the person label, with
//   "⛔ " in front for an ended contact;
// - initial: "•" in privacy mode, else the person's initial;
// - picture: the file URL of the profile picture when it exists and privacy
//   mode is off, else empty;
// - detailParts: the second line in pieces that are translated one by one
//   ("⛔ ", "Kontakt beendet", " · " for an ended contact, then the status
//   name or "Ohne Status", " · ", the score with one decimal or "Noch keine
//   Bewertung"); the second line shows in privacy mode too;
// - contactText, contactValue: the last contact ("Zuletzt: vor %1 Tagen"
//   and "12"), empty without a timeline entry; shown in privacy mode too;
// - accessibleName: title, second line and last contact for screen readers
//   (German; the delegate translates its pieces).
class PersonListModel : public RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The people page owns its list.")
    Q_PROPERTY(bool privacy READ privacy NOTIFY privacyChanged)

public:
    explicit PersonListModel(QObject* parent = nullptr);

    [[nodiscard]] QVariant rowData(const QModelIndex& index, int role) const override;

    [[nodiscard]] bool privacy() const { return _privacy; }
    // Changes what every row shows, without reading anything.
    void setPrivacy(bool on);
    // The day the last contacts are counted back from; set before the rows.
    void setToday(QDate today) { _today = today; }

    // The composed values of one row, for the tests and the page state.
    [[nodiscard]] static QString titleOf(const Row& person, bool privacy);
    [[nodiscard]] static QString initialOf(const Row& person, bool privacy);
    [[nodiscard]] static QString pictureOf(const Row& person, bool privacy);
    [[nodiscard]] static QStringList detailPartsOf(const Row& person);

signals:
    void privacyChanged();

private:
    bool _privacy = false;
    QDate _today;
    int _ownRole = -1;  // the first role after the columns
};

} // namespace flirtdex
