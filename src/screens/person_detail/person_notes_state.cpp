#include "screens/person_detail/person_notes_state.h"

#include "data/app_database.h"
#include "data/records/records.h"

#include <QColor>

namespace flirtdex {

using namespace Qt::StringLiterals;

PersonNotesState::PersonNotesState(QObject* parent)
    : PersonNotesState(AppDatabase::instance(), parent)
{
}

PersonNotesState::PersonNotesState(AppDatabase& database, QObject* parent)
    // Settings: the negative events read as none while their switch is off.
    : PersonTabState(ChangeTopic::Details | ChangeTopic::Settings | ChangeTopic::World, parent, &database)
    , _entries({u"entryId"_s, u"title"_s, u"content"_s, u"updated_at"_s, u"id"_s})
{
    _entries.setPrivateRoles({{u"title"_s, Privacy::Content::Name}, {u"content"_s, Privacy::Content::Text}});
}

void PersonNotesState::setKind(Kind kind)
{
    if (kind == _kind)
        return;
    _kind = kind;
    emit kindChanged();
    if (active())
        reload();
}

void PersonNotesState::load()
{
    Rows rows;
    if (!personId().isEmpty())
        rows = insiders() ? database().personalInsidersForPerson(personId())
                          : database().negativeEventsForPerson(personId());
    for (Row& row : rows)
        row.insert(u"entryId"_s, row.value(u"id"));
    _entries.setRows(std::move(rows));
    _loaded = true;
}

bool PersonNotesState::save(const QString& id, const QString& title, const QString& content)
{
    const QString trimmedTitle = title.trimmed();
    const QString trimmedContent = content.trimmed();
    if (trimmedTitle.isEmpty() || trimmedContent.isEmpty()) {
        emit message(u"Bitte Überschrift und Inhalt ausfüllen."_s);
        return false;
    }
    const std::optional<QString> entry = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
    return attempt([&] {
        if (insiders())
            database().savePersonalInsider(trimmedContent, entry, personId(), trimmedTitle);
        else
            database().saveNegativeEvent(trimmedContent, entry, personId(), trimmedTitle);
    });
}

void PersonNotesState::remove(const QString& id)
{
    DeletedRecord deleted;
    const bool insider = insiders();
    if (attempt([&] { deleted = insider ? database().deletePersonalInsider(id) : database().deleteNegativeEvent(id); }))
        offerUndo(std::move(deleted), insider ? u"Insider gelöscht."_s : u"Negatives Ereignis gelöscht."_s);
}

QString PersonNotesState::title() const
{
    return insiders() ? u"Persönliche Insider"_s : u"Negative Ereignisse"_s;
}

QString PersonNotesState::subtitle() const
{
    return insiders() ? u"Private Merkpunkte, gemeinsame Insider und kleine Details."_s
                      : u"Private Dokumentation; sie fließt als Warnsignal in die Analyse ein."_s;
}

QString PersonNotesState::info() const
{
    return insiders() ? u"Hier sammelst du frei formulierte Insider, Erinnerungen oder persönliche Hinweise. "
                        "Diese Inhalte bleiben lokal auf diesem Gerät."_s
                      : QString();
}

QString PersonNotesState::addLabel() const
{
    return insiders() ? u"Insider hinzufügen"_s : u"Eintrag hinzufügen"_s;
}

QString PersonNotesState::emptyIcon() const
{
    return insiders() ? u"lightbulb_outline"_s : u"gpp_maybe_outlined"_s;
}

QString PersonNotesState::emptyText() const
{
    return insiders() ? u"Noch keine persönlichen Insider hinterlegt."_s
                      : u"Noch keine negativen Ereignisse hinterlegt."_s;
}

QString PersonNotesState::entryIcon() const
{
    return insiders() ? u"lightbulb_outline"_s : u"warning_amber_rounded"_s;
}

QColor PersonNotesState::entryIconColor() const
{
    // Insiders take the theme's primary colour (an invalid colour here).
    return insiders() ? QColor() : QColor::fromRgba(0xFFFF9800u);
}

QString PersonNotesState::editTip() const
{
    return insiders() ? u"Insider bearbeiten"_s : QString();
}

QString PersonNotesState::deleteTip() const
{
    return insiders() ? u"Insider löschen"_s : QString();
}

QString PersonNotesState::newHeading() const
{
    return insiders() ? u"Persönlichen Insider hinzufügen"_s : u"Negatives Ereignis hinzufügen"_s;
}

QString PersonNotesState::editHeading() const
{
    return insiders() ? u"Insider bearbeiten"_s : u"Negatives Ereignis bearbeiten"_s;
}

QString PersonNotesState::intro() const
{
    return insiders() ? u"Gib dem Eintrag eine kurze Überschrift und halte darunter alle Details fest."_s : QString();
}

QString PersonNotesState::titleIcon() const
{
    return insiders() ? u"title"_s : QString();
}

QString PersonNotesState::contentLabel() const
{
    return insiders() ? u"Insider / persönliche Information *"_s : u"Was ist vorgefallen? *"_s;
}

QString PersonNotesState::contentHint() const
{
    return insiders() ? u"Zum Beispiel ein gemeinsamer Insider, eine Erinnerung oder ein persönlicher Hinweis …"_s
                      : QString();
}

QString PersonNotesState::contentIcon() const
{
    return insiders() ? u"notes_outlined"_s : QString();
}

QString PersonNotesState::blankTitleHint()
{
    return u"Bitte gib eine Überschrift ein."_s;
}

QString PersonNotesState::blankContentHint()
{
    return u"Bitte gib einen Inhalt ein."_s;
}

QString PersonNotesState::deleteHeading() const
{
    return insiders() ? u"Insider löschen?"_s : u"Eintrag löschen?"_s;
}

QString PersonNotesState::deleteText() const
{
    return insiders() ? u"Dieser persönliche Eintrag wird dauerhaft entfernt."_s
                      : u"Dieser Eintrag wird dauerhaft entfernt."_s;
}

} // namespace flirtdex
