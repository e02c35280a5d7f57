/*
 * Serves a tab that lists a person's free-text entries in one of two kinds. The current kind
 * selects a fixed table of texts, which the getters read, and the store calls that load, save and
 * remove use. load fills the row model; save and remove change only the store, so the list follows
 * with the next load. Store failures end in attempt, which tells save and remove whether the call
 * went through.
 */
#include "screens/person_detail/person_notes_state.h"

#include "data/app_database.h"
#include "data/records/records.h"

#include <QColor>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// What the tab and its dialogs say, one table per kind of entry. Where the
// negative events have no text of their own, the view leaves the element out.
struct KindTexts {
    // The getters hand these out one by one; a new field needs a value in both tables below and,
    // if the view is to see it, a getter and a property.
    QString title;
    QString subtitle;
    QString info;
    QString addLabel;
    QString emptyIcon;
    QString emptyText;
    QString entryIcon;
    // The only field that is not text, so "nothing set" shows as an invalid colour instead of an
    // empty string.
    QColor entryIconColor;  // invalid: the theme's primary colour
    QString editTip;
    QString deleteTip;
    // The dialog serves new and existing entries alike, hence two headings next to one set of
    // field labels.
    QString newHeading;
    QString editHeading;
    QString intro;
    QString titleIcon;
    // The "*" in both tables marks a required field; save refuses blank content.
    QString contentLabel;
    QString contentHint;
    QString contentIcon;
    QString deleteHeading;
    QString deleteText;
    // Has no getter: remove passes it straight to offerUndo.
    QString deletedMessage;
};

// The static is built on the first call and lives until the program ends, so the returned
// reference stays valid. Designated initializers must follow the order in which KindTexts declares
// its fields, so a new field goes to the same place in both tables.
const KindTexts& insiderTexts()
{
    static const KindTexts texts{
        .title = u"Persönliche Insider"_s,
        .subtitle = u"Private Merkpunkte, gemeinsame Insider und kleine Details."_s,
        .info = u"Hier sammelst du frei formulierte Insider, Erinnerungen oder persönliche Hinweise. "
                "Diese Inhalte bleiben lokal auf diesem Gerät."_s,
        .addLabel = u"Insider hinzufügen"_s,
        .emptyIcon = u"lightbulb_outline"_s,
        .emptyText = u"Noch keine persönlichen Insider hinterlegt."_s,
        .entryIcon = u"lightbulb_outline"_s,
        .entryIconColor = QColor(),
        .editTip = u"Insider bearbeiten"_s,
        .deleteTip = u"Insider löschen"_s,
        .newHeading = u"Persönlichen Insider hinzufügen"_s,
        .editHeading = u"Insider bearbeiten"_s,
        .intro = u"Gib dem Eintrag eine kurze Überschrift und halte darunter alle Details fest."_s,
        .titleIcon = u"title"_s,
        .contentLabel = u"Insider / persönliche Information *"_s,
        .contentHint = u"Zum Beispiel ein gemeinsamer Insider, eine Erinnerung oder ein persönlicher Hinweis …"_s,
        .contentIcon = u"notes_outlined"_s,
        .deleteHeading = u"Insider löschen?"_s,
        .deleteText = u"Dieser persönliche Eintrag wird dauerhaft entfernt."_s,
        .deletedMessage = u"Insider gelöscht."_s,
    };
    return texts;
}

// Same form as insiderTexts, but with an opaque colour of its own for the entry icon.
const KindTexts& negativeEventTexts()
{
    static const KindTexts texts{
        .title = u"Negative Ereignisse"_s,
        .subtitle = u"Private Dokumentation; sie fließt als Warnsignal in die Analyse ein."_s,
        .info = QString(),
        .addLabel = u"Eintrag hinzufügen"_s,
        .emptyIcon = u"gpp_maybe_outlined"_s,
        .emptyText = u"Noch keine negativen Ereignisse hinterlegt."_s,
        .entryIcon = u"warning_amber_rounded"_s,
        .entryIconColor = QColor::fromRgba(0xFFFF9800u),
        .editTip = QString(),
        .deleteTip = QString(),
        .newHeading = u"Negatives Ereignis hinzufügen"_s,
        .editHeading = u"Negatives Ereignis bearbeiten"_s,
        .intro = QString(),
        .titleIcon = QString(),
        .contentLabel = u"Was ist vorgefallen? *"_s,
        .contentHint = QString(),
        .contentIcon = QString(),
        .deleteHeading = u"Eintrag löschen?"_s,
        .deleteText = u"Dieser Eintrag wird dauerhaft entfernt."_s,
        .deletedMessage = u"Negatives Ereignis gelöscht."_s,
    };
    return texts;
}

// Whatever is not Insiders gets the texts of the negative events. A third kind would need its own
// branch here and in load, save and remove.
const KindTexts& textsOf(PersonNotesState::Kind kind)
{
    return kind == PersonNotesState::Kind::Insiders ? insiderTexts() : negativeEventTexts();
}

} // namespace

PersonNotesState::PersonNotesState(QObject* parent)
    : PersonNotesState(AppDatabase::instance(), parent)
{
}

PersonNotesState::PersonNotesState(AppDatabase& database, QObject* parent)
    // Settings: the negative events read as none while their switch is off.
    : PersonTabState(ChangeTopic::Details | ChangeTopic::Settings | ChangeTopic::World, parent, &database)
    , _entries({u"entryId"_s, u"title"_s, u"content"_s, u"updated_at"_s, u"id"_s})
{
    // Ties the title to the Name content of Privacy and the content to its Text content; entryId,
    // updated_at and id are not in this mapping.
    _entries.setPrivateRoles({{u"title"_s, Privacy::Content::Name}, {u"content"_s, Privacy::Content::Text}});
}

void PersonNotesState::setKind(Kind kind)
{
    if (kind == _kind)
        return;
    // The texts follow _kind at once, while the entries stay those of the former kind until load
    // has run.
    _kind = kind;
    emit kindChanged();
    if (active())
        reload();
}

void PersonNotesState::load()
{
    Rows rows;
    // Without a person id rows stays empty, and setRows below then clears the list.
    if (!personId().isEmpty())
        rows = insiders() ? database().personalInsidersForPerson(personId())
                          : database().negativeEventsForPerson(personId());
    // A QML delegate cannot declare a property called id, because QML reserves that word, so the
    // same value is added under a second name.
    for (Row& row : rows)
        row.insert(u"entryId"_s, row.value(u"id"));
    _entries.setRows(std::move(rows));
    // Set for an empty result too, so the view can tell "no entries" from "not read yet". It stays
    // set when the kind changes.
    _loaded = true;
}

bool PersonNotesState::save(const QString& id, const QString& title, const QString& content)
{
    const QString trimmedTitle = title.trimmed();
    const QString trimmedContent = content.trimmed();
    // The trimmed texts are tested, so a title of three spaces is refused just like an empty one,
    // before the store is asked.
    if (trimmedTitle.isEmpty() || trimmedContent.isEmpty()) {
        emit message(u"Bitte Überschrift und Inhalt ausfüllen."_s);
        return false;
    }
    // nullopt stands for a new entry, so an empty string is not passed to the store as an id.
    const std::optional<QString> entry = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
    return attempt([&] {
        // The store calls take the content first and the title last, the reverse of save's own
        // parameters. Both are strings, so the compiler would not notice a swap.
        if (insiders())
            database().savePersonalInsider(trimmedContent, entry, personId(), trimmedTitle);
        else
            database().saveNegativeEvent(trimmedContent, entry, personId(), trimmedTitle);
    });
}

void PersonNotesState::remove(const QString& id)
{
    // Declared outside the lambda because it must outlive attempt: offerUndo takes over the record
    // that the delete returned. After a failed delete no undo is offered.
    DeletedRecord deleted;
    const bool insider = insiders();
    if (attempt([&] { deleted = insider ? database().deletePersonalInsider(id) : database().deleteNegativeEvent(id); }))
        offerUndo(std::move(deleted), textsOf(_kind).deletedMessage);
}

// Like the getters below, looks up the table of the current kind on each call. No text is kept in
// the object, so kindChanged is enough to refresh them all.
QString PersonNotesState::title() const
{
    return textsOf(_kind).title;
}

QString PersonNotesState::subtitle() const
{
    return textsOf(_kind).subtitle;
}

QString PersonNotesState::info() const
{
    return textsOf(_kind).info;
}

QString PersonNotesState::addLabel() const
{
    return textsOf(_kind).addLabel;
}

QString PersonNotesState::emptyIcon() const
{
    return textsOf(_kind).emptyIcon;
}

QString PersonNotesState::emptyText() const
{
    return textsOf(_kind).emptyText;
}

QString PersonNotesState::entryIcon() const
{
    return textsOf(_kind).entryIcon;
}

QString PersonNotesState::editTip() const
{
    return textsOf(_kind).editTip;
}

QString PersonNotesState::deleteTip() const
{
    return textsOf(_kind).deleteTip;
}

QString PersonNotesState::newHeading() const
{
    return textsOf(_kind).newHeading;
}

QString PersonNotesState::editHeading() const
{
    return textsOf(_kind).editHeading;
}

QString PersonNotesState::intro() const
{
    return textsOf(_kind).intro;
}

QString PersonNotesState::titleIcon() const
{
    return textsOf(_kind).titleIcon;
}

QString PersonNotesState::contentLabel() const
{
    return textsOf(_kind).contentLabel;
}

QString PersonNotesState::contentHint() const
{
    return textsOf(_kind).contentHint;
}

QString PersonNotesState::contentIcon() const
{
    return textsOf(_kind).contentIcon;
}

QString PersonNotesState::deleteHeading() const
{
    return textsOf(_kind).deleteHeading;
}

QString PersonNotesState::deleteText() const
{
    return textsOf(_kind).deleteText;
}

// Invalid for the insiders, so the view has to test the colour before it paints with it.
QColor PersonNotesState::entryIconColor() const
{
    return textsOf(_kind).entryIconColor;
}

// This hint and the next do not depend on the kind, so they can be static and their properties
// constant.
QString PersonNotesState::blankTitleHint()
{
    return u"Bitte gib eine Überschrift ein."_s;
}

QString PersonNotesState::blankContentHint()
{
    return u"Bitte gib einen Inhalt ein."_s;
}

} // namespace flirtdex
