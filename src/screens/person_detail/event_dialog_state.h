#pragma once

#include "controls/tag_choice.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

class AppDatabase;
class DatePickerState;

// The event dialog in its two forms: a new event of a person ("Neues
// Ereignis": an event type is required, tags can be chosen) and the edit of an
// existing event ("Ereignis bearbeiten": "Ohne Typ" can be chosen; person and
// tags stay as they are).
class EventDialogState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool editing READ editing NOTIFY loaded)
    Q_PROPERTY(QString heading READ heading NOTIFY loaded)
    Q_PROPERTY(QString title READ title NOTIFY loaded)
    Q_PROPERTY(QString description READ description NOTIFY loaded)
    // The title field's text as it is now. "Speichern" waits for a title and,
    // for a new event, an event type; a hint under each says what is missing.
    Q_PROPERTY(QString typedTitle READ typedTitle WRITE setTypedTitle NOTIFY typedTitleChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY canSaveChanged)
    Q_PROPERTY(QString titleHint READ titleHint NOTIFY typedTitleChanged)
    Q_PROPERTY(QString typeHint READ typeHint NOTIFY typeChanged)
    // Maps with id and name; the edit form starts with "Ohne Typ" (empty id).
    Q_PROPERTY(QVariantList typeChoices READ typeChoices NOTIFY loaded)
    Q_PROPERTY(int typeIndex READ typeIndex NOTIFY typeChanged)
    // Maps with id, name and selected; empty in the edit form.
    Q_PROPERTY(QVariantList tagChoices READ tagChoices NOTIFY tagsChanged)
    // Maps with stars (0 for none) and name.
    Q_PROPERTY(QVariantList ratingChoices READ ratingChoices CONSTANT)
    Q_PROPERTY(int ratingIndex READ ratingIndex NOTIFY ratingChanged)
    Q_PROPERTY(QDate date READ date NOTIFY dateChanged)
    Q_PROPERTY(QString dateLabel READ dateLabel NOTIFY dateChanged)
    Q_PROPERTY(QDate firstDate READ firstDate CONSTANT)
    Q_PROPERTY(QDate lastDate READ lastDate NOTIFY loaded)

public:
    explicit EventDialogState(QObject* parent = nullptr);
    explicit EventDialogState(AppDatabase& database, QObject* parent = nullptr);

    // Prepares a new event of the person: no texts, the first event type,
    // no tags, no rating, now as the date.
    Q_INVOKABLE void loadNew(const QString& personId);
    // Prepares the edit of an event row (as events() returns it). A type that
    // no longer exists reads as "Ohne Typ"; an unreadable date as now.
    Q_INVOKABLE void loadEvent(const QVariantMap& event);

    Q_INVOKABLE void chooseType(int index);
    void setTypedTitle(const QString& title);
    Q_INVOKABLE void chooseRating(int index);
    Q_INVOKABLE void setTagSelected(const QString& tagId, bool selected);
    // Sets the date picker's range and preselects the dialog's date.
    Q_INVOKABLE void preparePicker(flirtdex::DatePickerState* picker) const;
    // The day chosen in the date picker becomes the date, at 00:00; a day
    // outside the picker's range changes nothing.
    Q_INVOKABLE void pickDate(const flirtdex::DatePickerState* picker);
    void pickDate(QDate day);

    // "Speichern": saves when the trimmed title is not empty and, for a new
    // event, a type is chosen. Returns whether it saved; either way the
    // dialog closes.
    Q_INVOKABLE bool save(const QString& title, const QString& description);

    [[nodiscard]] bool editing() const { return _editing; }
    [[nodiscard]] QString heading() const;
    [[nodiscard]] const QString& title() const { return _title; }
    [[nodiscard]] const QString& description() const { return _description; }
    [[nodiscard]] const QString& typedTitle() const { return _typedTitle; }
    // The title typed is not blank and, for a new event, a type is chosen.
    [[nodiscard]] bool canSave() const;
    // "Bitte gib einen Titel ein." while the title typed is blank, else "".
    [[nodiscard]] QString titleHint() const;
    // For a new event without any event type to choose: where to create one.
    [[nodiscard]] QString typeHint() const;
    [[nodiscard]] QVariantList typeChoices() const;
    [[nodiscard]] int typeIndex() const { return _typeIndex; }
    [[nodiscard]] QVariantList tagChoices() const;
    [[nodiscard]] static QVariantList ratingChoices();
    [[nodiscard]] int ratingIndex() const { return _rating; }
    [[nodiscard]] QDate date() const { return _date.date(); }
    [[nodiscard]] const QDateTime& dateTime() const { return _date; }
    // "Datum: " and the day as yyyy-MM-dd.
    [[nodiscard]] QString dateLabel() const;
    // The date picker's range: 1 January 2000 to 365 × 24 hours from now.
    [[nodiscard]] static QDate firstDate() { return {2000, 1, 1}; }
    [[nodiscard]] QDate lastDate() const;

signals:
    void loaded();
    void typeChanged();
    void tagsChanged();
    void ratingChanged();
    void dateChanged();
    void typedTitleChanged();
    void canSaveChanged();
    // A short message for the window: a store failure's text.
    void message(const QString& text);

private:
    void readCatalogues();
    [[nodiscard]] QDateTime now() const;
    // The chosen type's id, or empty for none.
    [[nodiscard]] QString typeId() const;

    AppDatabase& _database;
    bool _editing = false;
    QString _personId;
    QString _eventId;
    QString _title;
    QString _description;
    QString _typedTitle;
    QList<QPair<QString, QString>> _types;  // id, name
    TagChoice _tags;
    int _typeIndex = -1;  // into typeChoices; -1 when there is nothing to choose
    int _rating = 0;      // 0 for none, else 1 to 5
    QDateTime _date;
};

} // namespace flirtdex
