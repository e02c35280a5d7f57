#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

class AppDatabase;

// The person editor dialog's working state: the fields of a new or an existing
// person, the statuses to choose from and whether the contact-ended box shows.
// It writes nothing; confirm hands back the values for the caller to save.
class PersonEditorState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isNew READ isNew NOTIFY loaded)
    Q_PROPERTY(QString name READ name NOTIFY loaded)
    Q_PROPERTY(QString location READ location NOTIFY loaded)
    Q_PROPERTY(QString notes READ notes NOTIFY loaded)
    // The name field's text as it is now; "Speichern" waits for a name, with
    // the hint under the field while it is blank.
    Q_PROPERTY(QString typedName READ typedName WRITE setTypedName NOTIFY typedNameChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY typedNameChanged)
    Q_PROPERTY(QString nameHint READ nameHint NOTIFY typedNameChanged)
    Q_PROPERTY(QString statusId READ statusId WRITE setStatusId NOTIFY statusIdChanged)
    Q_PROPERTY(int statusIndex READ statusIndex NOTIFY statusIdChanged)
    Q_PROPERTY(bool contactEnded READ contactEnded WRITE setContactEnded NOTIFY contactEndedChanged)
    Q_PROPERTY(bool negativeEventsEnabled READ negativeEventsEnabled NOTIFY loaded)
    Q_PROPERTY(QVariantList statusChoices READ statusChoices NOTIFY loaded)
    Q_PROPERTY(QString heading READ heading NOTIFY loaded)
    Q_PROPERTY(QString intro READ intro NOTIFY loaded)
    Q_PROPERTY(QString headingIcon READ headingIcon NOTIFY loaded)

public:
    explicit PersonEditorState(QObject* parent = nullptr);
    explicit PersonEditorState(AppDatabase& database, QObject* parent = nullptr);

    // Prepares the fields from a person row, or empty ones for a new person
    // (an empty map). Reads the statuses and the negative-events switch.
    Q_INVOKABLE void load(const QVariantMap& person = {});

    // "Speichern": emits confirmed with the dialog's result for the typed
    // texts, a map with name, status_id, location, notes (invalid for none)
    // and contact_ended (1 or 0). A blank name is reported with message
    // instead, and the dialog stays open.
    Q_INVOKABLE void confirm(const QString& name, const QString& location, const QString& notes);

    [[nodiscard]] bool isNew() const { return _isNew; }
    [[nodiscard]] const QString& name() const { return _name; }
    [[nodiscard]] const QString& location() const { return _location; }
    [[nodiscard]] const QString& notes() const { return _notes; }
    [[nodiscard]] const QString& typedName() const { return _typedName; }
    void setTypedName(const QString& name);
    // The name typed is not blank.
    [[nodiscard]] bool canSave() const;
    // "Bitte gib einen Namen ein." while the name typed is blank, else "".
    [[nodiscard]] QString nameHint() const;
    [[nodiscard]] const QString& statusId() const { return _statusId; }
    void setStatusId(const QString& id);
    [[nodiscard]] int statusIndex() const;
    [[nodiscard]] bool contactEnded() const { return _contactEnded; }
    void setContactEnded(bool ended);
    [[nodiscard]] bool negativeEventsEnabled() const { return _negativeEventsEnabled; }
    // "Ohne Status" (empty id) first, then every status in stored order.
    [[nodiscard]] QVariantList statusChoices() const;
    [[nodiscard]] QString heading() const;
    [[nodiscard]] QString intro() const;
    [[nodiscard]] QString headingIcon() const;

signals:
    void loaded();
    void typedNameChanged();
    void statusIdChanged();
    void contactEndedChanged();
    void message(const QString& text);
    void confirmed(const QVariantMap& values);

private:
    AppDatabase& _database;
    bool _isNew = true;
    QString _name, _location, _notes, _statusId;
    QString _typedName;
    bool _contactEnded = false;
    bool _negativeEventsEnabled = false;
    QList<QPair<QString, QString>> _statuses;  // id, name
};

} // namespace flirtdex
