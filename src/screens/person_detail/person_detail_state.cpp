/*
 * Keeps one in-memory copy of a person's row and derives from it what the person page shows.
 * setPersonId reads the copy and drops the old rank; load refreshes the feature switches and the
 * tags and starts the rank read, whose result arrives later from a worker. toggleFavorite,
 * saveProfile and setPicture write to the store first, then patch the copy and emit the signals of
 * the properties that read it. Privacy mode is applied in the getters, so the copy itself keeps
 * the real values.
 */
#include "screens/person_detail/person_detail_state.h"

#include "screens/person_detail/profile_pdf.h"

#include "controls/formats.h"
#include "controls/picture_images.h"
#include "states/privacy.h"
#include "states/when_done.h"
#include "data/analyses/ranking_history.h"
#include "data/app_database.h"
#include "screens/people/last_contact.h"
#include "data/records/records.h"
#include "data/store/settings_keys.h"
#include "platform/file_dialogs.h"

#include <QFileInfo>
#include <QImageReader>
#include <QUrl>
#include <QUrlQuery>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// fromRgba reads the number as 0xAARRGGBB, so the leading FF makes the colour opaque.
const QColor goodColor = QColor::fromRgba(0xFF4CAF50u);
const QColor badColor = QColor::fromRgba(0xFFEF5350u);
const QColor favoriteColor = QColor::fromRgba(0xFFFFC107u);
// A value still being read: neither known nor missing.
const QColor pendingColor = QColor::fromRgba(0xFF9E9E9Eu);

// True for a missing value, a null and text of only spaces. The number 0 is not blank, since its
// text is "0".
bool blank(const QVariant& value)
{
    return !value.isValid() || value.isNull() || value.toString().trimmed().isEmpty();
}

// filler fills the placeholder "%1" of a value that is one translatable text.
QVariantMap infoRow(const char* key, const QString& label, const QStringList& value, bool good, bool pending = false,
                    const QString& filler = {})
{
    // pending outranks good for the colour: good false with pending true gives grey, not red, so a
    // value still being read does not look like a missing one.
    return {{u"key"_s, QString::fromLatin1(key)},
            {u"label"_s, label},
            {u"value"_s, value},
            {u"filler"_s, filler},
            {u"good"_s, good},
            {u"color"_s, pending ? pendingColor : good ? goodColor : badColor}};
}

// Turns blank text into an invalid value and passes other text on as it is, untrimmed.
QVariant optionalText(const QVariant& value)
{
    return blank(value) ? QVariant() : value;
}

} // namespace

PersonDetailState::PersonDetailState(QObject* parent)
    : PersonDetailState(AppDatabase::instance(), parent)
{
}

// The connection is needed because pictureSource asks the Privacy singleton, whose state changes
// without passing through a setter of this object.
PersonDetailState::PersonDetailState(AppDatabase& database, QObject* parent)
    // Events: the last contact is the newest timeline entry.
    : PageState(ChangeTopic::Persons | ChangeTopic::Details | ChangeTopic::Ratings | ChangeTopic::Catalogue
                    | ChangeTopic::Settings | ChangeTopic::Events | ChangeTopic::World,
                parent,
                &database)
{
    // A locked window withholds the picture (Privacy::locked).
    connect(Privacy::instance(), &Privacy::changed, this, &PersonDetailState::pictureChanged);
}

// The old row and rank are dropped before the new row is read, so an id without a row leaves
// available false instead of showing the previous person.
void PersonDetailState::setPersonId(const QString& id)
{
    if (id == _personId)
        return;
    _personId = id;
    _person.reset();
    _rank.reset();
    _rankRead = false;
    // Marks a rank read still running for the previous person as outdated, so that its place is
    // not taken for this one.
    _rankReads.invalidate();
    if (const std::optional<Row> row = database().personById(id))
        _person = row->toMap();
    // The signals go out only after every field above is set, so a handler that reads several
    // properties sees one person, with "…" as the rank.
    emit personChanged();
    emit titleChanged();
    emit pictureChanged();
    emit infoChanged();
    // Tags, rank and switches come from load; an inactive page does not ask for them here.
    if (active())
        reload();
}

void PersonDetailState::setPrivacy(bool on)
{
    if (on == _privacy)
        return;
    // One signal for each group of getters that test _privacy. infoRows does not test it, so
    // infoChanged is not among them.
    _privacy = on;
    emit privacyChanged();
    emit titleChanged();
    emit pictureChanged();
    emit personChanged();  // the notes
}

void PersonDetailState::load()
{
    const bool insiders = database().valueOf(config::personalInsiders);
    const bool negative = database().valueOf(config::negativeEvents);
    // _settingsRead lets the first load through even when both switches equal the false the
    // members start with. After that the tabs are announced only when a switch has really changed,
    // so a reload for another topic leaves them alone.
    if (!_settingsRead || insiders != _insidersEnabled || negative != _negativeEventsEnabled) {
        _settingsRead = true;
        _insidersEnabled = insiders;
        _negativeEventsEnabled = negative;
        emit tabsChanged();
        // The flags must be stored by now, since tabKeys reads them. With both switches on,
        // "negativeEvents" has index 4; switching the insiders off moves it to 3, and switching
        // the negative events off sends the page back to the overview.
        if (!tabKeys().contains(_currentTab))
            _currentTab = QString::fromLatin1(overviewTab);
        // The shown tab's place may have moved, or the tab is gone.
        emit currentTabChanged();
    }
    _tags.clear();
    if (_person) {
        for (const Row& tag : database().tagsForPerson(_personId))
            _tags << tag.value(u"name").toString();
        readRank();
    } else {
        // With no person there is nothing to look up. Counting the rank as read makes the row say
        // that there is no rating instead of staying at "…".
        _rank.reset();
        _rankRead = true;
    }
    // Tags and info rows share this signal. It goes out now with the new tags and the rank held so
    // far, and readRank emits it again when the new rank is in.
    emit infoChanged();
}

// The place needs the whole ranking, more than a frame's work with thousands
// of persons: read on a worker. The row keeps the place it shows until the
// new one is in.
void PersonDetailState::readRank()
{
    // One read runs at a time. A call during a read marks that read as outdated and leaves; the
    // last callback below then starts over with the id current at that moment, so several quick
    // changes need not each start a read.
    _rankReads.invalidate();
    if (_rankReads.running())
        return;  // taken up when the running read ends
    // The id is captured by value because the read runs on a worker while setPersonId may change
    // _personId.
    _rankReads.start(
        database(), this, [id = _personId](StoreReader store) { return store.rankForPerson(id); },
        [this](const QFuture<std::optional<int>>& done) {
            // A failure leaves _rank and _rankRead untouched: a known place stays, and a failed
            // first read stays at "…" until a later one succeeds.
            try {
                _rank = takeResult(done);
            } catch (const StoreError&) {
                return;  // the row keeps what it shows
            }
            // An empty result counts as read too; the row then changes from "…" to the text for no
            // rating.
            _rankRead = true;
            emit infoChanged();
        },
        [this] { readRank(); });
}

QVariantMap PersonDetailState::person() const
{
    return _person.value_or(QVariantMap());
}

// No person, an unknown column and a null all come out as an empty string, so callers cannot tell
// them apart.
QString PersonDetailState::text(QStringView column) const
{
    if (!_person)
        return {};
    const QVariant value = _person->value(column.toString());
    return value.isValid() && !value.isNull() ? value.toString() : QString();
}

// Emits nothing: the caller sends the signals after its last change, so that bindings do not see a
// half-updated copy. Without a person there is no map to insert into and the call does nothing.
void PersonDetailState::setCopy(const QString& column, const QVariant& value)
{
    if (_person)
        _person->insert(column, value);
}

QString PersonDetailState::title() const
{
    if (_privacy)
        return u"Privater Eintrag"_s;
    return Formats::personLabel(person());
}

bool PersonDetailState::favorite() const
{
    return _person && _person->value(u"favorite"_s).toInt() == 1;
}

QColor PersonDetailState::starColor() const
{
    return favorite() ? favoriteColor : QColor(Qt::white);
}

// This order is the order of the tab bar and the base of currentIndex, and setCurrentTab accepts
// only these keys. A new key also needs its entry in tabViews.
QStringList PersonDetailState::tabKeys() const
{
    QStringList keys{QString::fromLatin1(overviewTab), QString::fromLatin1(ratingsTab),
                     QString::fromLatin1(timelineTab)};
    if (_insidersEnabled)
        keys << QString::fromLatin1(insidersTab);
    if (_negativeEventsEnabled)
        keys << QString::fromLatin1(negativeEventsTab);
    return keys;
}

namespace {

struct TabView {
    QString title;
    QString source;
};

const QHash<QString, TabView>& tabViews()
{
    static const QHash<QString, TabView> views{
        {QString::fromLatin1(PersonDetailState::overviewTab), {u"Übersicht"_s, u"PersonOverviewTab.qml"_s}},
        {QString::fromLatin1(PersonDetailState::ratingsTab), {u"Bewertungen"_s, u"PersonRatingsTab.qml"_s}},
        {QString::fromLatin1(PersonDetailState::timelineTab), {u"Timeline"_s, u"PersonTimelineTab.qml"_s}},
        {QString::fromLatin1(PersonDetailState::insidersTab),
         {u"Persönliche Insider"_s, u"PersonalInsidersTab.qml"_s}},
        {QString::fromLatin1(PersonDetailState::negativeEventsTab),
         {u"Negative Ereignisse"_s, u"NegativeEventsTab.qml"_s}},
    };
    return views;
}

} // namespace

QVariantList PersonDetailState::tabs() const
{
    QVariantList tabs;
    for (const QString& key : tabKeys()) {
        // On a const hash operator[] returns a copy and inserts nothing; the const reference keeps
        // that copy alive for the loop body. A key without an entry would give an empty title and
        // source.
        const TabView& view = tabViews()[key];
        tabs.append(QVariantMap{{u"key"_s, key}, {u"title"_s, view.title}, {u"source"_s, view.source}});
    }
    return tabs;
}

void PersonDetailState::setCurrentTab(const QString& key)
{
    // Refusing a key outside tabKeys keeps currentIndex from becoming -1.
    if (key == _currentTab || !tabKeys().contains(key))
        return;
    _currentTab = key;
    emit currentTabChanged();
}

QString PersonDetailState::currentSource() const
{
    return tabViews()[_currentTab].source;
}

QString PersonDetailState::pictureSource() const
{
    const QString path = text(u"profile_image");
    if (_privacy || Privacy::instance()->hides(Privacy::Content::Picture) || path.isEmpty() || !QFileInfo::exists(path))
        return {};
    // An encrypted world's picture goes through the provider that decrypts
    // it in memory.
    if (database().worldKey()->isEncrypted())
        return PictureImages::urlOf(path, _pictureRevision);
    // The revision makes the view read a replaced file of the same name again.
    QUrl url = QUrl::fromLocalFile(path);
    // The path stays the same and only the fragment differs: after the first new picture the URL
    // ends in #1 instead of #0.
    url.setFragment(QString::number(_pictureRevision));
    return url.toString();
}

QString PersonDetailState::pictureText() const
{
    if (_privacy)
        return u"•"_s;
    if (!text(u"profile_image").isEmpty())
        return {};
    return Formats::personInitial(person());
}

QVariantList PersonDetailState::infoRows() const
{
    // An id alone is not enough: without a name the row can show only its fallback text, so it is
    // coloured as missing.
    const bool statusGood = !blank(text(u"status_id")) && !blank(text(u"status_name"));
    const QString statusName = text(u"status_name");
    const QString location = text(u"location");
    const bool rankKnown = _rankRead && _rank.has_value();
    QStringList rank{u"Noch keine Gesamtbewertung"_s};
    QString rankFiller;
    // Tells "not known yet" from "no rank". Unread gives "…" in grey, a read rank of 3 gives
    // "Platz %1" with the filler "3" in green, and a read without a rank keeps the starting text
    // in red.
    if (!_rankRead) {
        rank = QStringList{u"…"_s};  // the first read is still running
    } else if (rankKnown) {
        rank = QStringList{u"Platz %1"_s};
        rankFiller = QString::number(*_rank);
    }
    const LastContactText contact =
        lastContactShort(_person ? _person->value(u"last_contact"_s) : QVariant(), localDate(database().now()));
    return {
        infoRow("status", u"Status"_s, {statusName.isEmpty() ? u"Noch nicht gesetzt"_s : statusName}, statusGood),
        infoRow("location", u"Ort"_s, {location.isEmpty() ? u"Noch nicht erfasst"_s : location},
                !location.trimmed().isEmpty()),
        infoRow("rank", u"Ranking-Platzierung"_s, rank, rankKnown, !_rankRead, rankFiller),
        infoRow("contact", u"Letzter Kontakt"_s,
                {contact.text.isEmpty() ? u"Noch kein Timeline-Eintrag"_s : contact.text}, !contact.text.isEmpty(),
                false, contact.value),
    };
}

QString PersonDetailState::notes() const
{
    // The notes are the most private text of the page: privacy mode hides
    // them as it hides the name.
    if (_privacy)
        return u"Privacy Mode ist aktiv. Persönliche Inhalte sind ausgeblendet."_s;
    // Notes of only spaces count as none, here and in hasNotes.
    const QString trimmed = text(u"notes").trimmed();
    return trimmed.isEmpty() ? u"Noch keine privaten Notizen."_s : trimmed;
}

bool PersonDetailState::hasNotes() const
{
    // notes() returns a sentence even when there is nothing to show, so this is what tells real
    // notes from a placeholder.
    return !_privacy && !text(u"notes").trimmed().isEmpty();
}

QStringList PersonDetailState::pictureFilters()
{
    QStringList patterns;
    // The formats depend on the image plugins Qt finds at run time. The patterns only match names;
    // setPicture tests the content.
    for (const QByteArray& suffix : QImageReader::supportedImageFormats())
        patterns << u"*."_s + QString::fromLatin1(suffix);
    return {patterns.join(u' ')};
}

void PersonDetailState::toggleFavorite()
{
    if (!_person)
        return;
    // this-> is needed because the local variable hides the method. The store gets the wanted
    // value, and the copy takes the same one only after the store call succeeded.
    const bool favorite = !this->favorite();
    if (!attempt([&] { database().toggleFavorite(_personId, favorite); }))
        return;
    setCopy(u"favorite"_s, favorite ? 1 : 0);
    emit personChanged();
}

void PersonDetailState::saveProfile(const QVariantMap& values)
{
    if (!_person)
        return;
    try {
        PersonProfile profile;
        // Keeps "absent" apart from "empty": a missing or null value becomes nullopt, while an
        // empty string stays an empty string.
        const auto optional = [&](const char* key) -> std::optional<QString> {
            const QVariant value = values.value(QString::fromLatin1(key));
            if (!value.isValid() || value.isNull())
                return std::nullopt;
            return value.toString();
        };
        profile.name = optional("name");
        profile.location = optional("location");
        profile.notes = optional("notes");
        profile.statusId = optional("status_id");
        // A missing contact_ended converts to 0 and so reads as false.
        profile.contactEnded = values.value(u"contact_ended"_s).toInt() == 1;
        if (!database().valueOf(config::negativeEvents)) {
            // The copy reads 0 while the feature is off: keep what is stored.
            for (const Row& row : database().table(u"persons"_s)) {
                if (row.value(u"id").toString() == _personId) {
                    profile.contactEnded = row.value(u"contact_ended").toInt() == 1;
                    break;
                }
            }
        }
        // The store is written before the copy: when this throws, none of the setCopy calls below
        // runs.
        database().updatePersonProfile(_personId, profile);

        // The profile holds only the status id, but the copy also carries the name that infoRows
        // shows. With no status chosen the name stays invalid and the row falls back to its text
        // for an unset status.
        QVariant statusName;
        for (const Row& status : database().table(u"statuses"_s)) {
            if (profile.statusId && status.value(u"id").toString() == *profile.statusId)
                statusName = status.value(u"name");
        }
        setCopy(u"name"_s, profile.name ? QVariant(*profile.name) : QVariant());
        setCopy(u"location"_s, optionalText(profile.location ? QVariant(*profile.location) : QVariant()));
        setCopy(u"notes"_s, profile.notes ? QVariant(*profile.notes) : QVariant());
        setCopy(u"status_id"_s, profile.statusId ? QVariant(*profile.statusId) : QVariant());
        setCopy(u"status_name"_s, statusName);
        // While the switch is off the copy keeps its 0, even when the store holds 1.
        if (database().valueOf(config::negativeEvents))
            setCopy(u"contact_ended"_s, profile.contactEnded ? 1 : 0);
        emit personChanged();
        emit titleChanged();
        // The file is the same, but the initial that pictureText shows comes from the person's
        // label data.
        emit pictureChanged();
        emit infoChanged();
        emit message(u"Profil gespeichert."_s);
    } catch (const StoreError& error) {
        emit message(u"Profil konnte nicht gespeichert werden: "_s + error.message());
    }
}

void PersonDetailState::pickPicture()
{
    whenDone(FileDialogs::instance().openFile(u"Profilbild auswählen"_s, pictureFilters()), this,
             [this](const QFuture<QString>& chosen) {
        // The dialog answers through a future, long after pickPicture has returned. No result and
        // an empty name both count as a cancelled dialog.
        const QString file = chosen.resultCount() > 0 ? chosen.result() : QString();
        if (!file.isEmpty())
            setPicture(file);
    });
}

void PersonDetailState::savePdf()
{
    if (!_person)
        return;
    const QString suggested = profilePdfName(_person->value(u"name"_s).toString());
    whenDone(FileDialogs::instance().saveFile(u"Profil als PDF speichern"_s, profilePdfFilters(), suggested), this,
             [this](const QFuture<QString>& chosen) {
        QString file = chosen.resultCount() > 0 ? chosen.result() : QString();
        if (file.isEmpty())
            return;
        // The test ignores case: "Anna.PDF" stays as it is, "Anna" becomes "Anna.pdf" and
        // "Anna.txt" becomes "Anna.txt.pdf".
        if (!file.toLower().endsWith(u".pdf"_s))
            file += u".pdf"_s;
        if (attempt([&] { writeProfilePdf(database(), _personId, file); }))
            emit message(u"PDF gespeichert: "_s + file);
    });
}

bool PersonDetailState::setPicture(const QString& file)
{
    if (!_person)
        return false;
    // The content decides, not the name: a renamed text file is no picture.
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    // The read is only a test and its image is thrown away. The tiny target size spares formats
    // that can scale while decoding from building the full picture.
    reader.setScaledSize(QSize(8, 8));
    if (reader.read().isNull()) {
        emit message(u"Diese Datei kann nicht als Bild gelesen werden."_s);
        return false;
    }
    // The copy must hold the path that copyAvatar returns, not that of the chosen file.
    QString stored;
    if (!attempt([&] { stored = database().copyAvatar(file, _personId); }))
        return false;
    setCopy(u"profile_image"_s, stored);
    // Must be raised before pictureChanged, because views read pictureSource again on that signal.
    ++_pictureRevision;
    emit personChanged();
    emit pictureChanged();
    return true;
}

} // namespace flirtdex
