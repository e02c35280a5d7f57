#pragma once

#include "controls/tag_choice.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

class AppDatabase;

// The goal dialog in its two forms: a new goal ("Neues Flirtdex-Ziel",
// "Erstellen") and the edit of a goal ("Flirtdex-Ziel bearbeiten", with the
// done switch, "Speichern"). Holds the chosen values while the dialog is open.
class GoalDialogState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool editing READ editing NOTIFY loaded)
    Q_PROPERTY(QString heading READ heading NOTIFY loaded)
    Q_PROPERTY(QString confirmLabel READ confirmLabel NOTIFY loaded)
    // The title field's label: "Titel *" when new, "Titel" when editing.
    Q_PROPERTY(QString titleLabel READ titleLabel NOTIFY loaded)
    Q_PROPERTY(QString title READ title NOTIFY loaded)
    // The title field's text as it is now; "Erstellen" and "Speichern" wait
    // for it, with the hint under the field while it is blank.
    Q_PROPERTY(QString typedTitle READ typedTitle WRITE setTypedTitle NOTIFY typedTitleChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY typedTitleChanged)
    Q_PROPERTY(QString titleHint READ titleHint NOTIFY typedTitleChanged)
    Q_PROPERTY(QString description READ description NOTIFY loaded)
    // Maps with value (1 to 4) and name ("Niedrig · Grün" …).
    Q_PROPERTY(QVariantList priorityChoices READ priorityChoices CONSTANT)
    Q_PROPERTY(int priorityIndex READ priorityIndex NOTIFY changed)
    // Maps with id and name; -1 as the index when there is no category.
    Q_PROPERTY(QVariantList categoryChoices READ categoryChoices NOTIFY loaded)
    Q_PROPERTY(int categoryIndex READ categoryIndex NOTIFY changed)
    // "Keine Person verknüpfen" (empty id), then each active person, last
    // changed first, with "⛔ " before an ended contact's label.
    Q_PROPERTY(QVariantList personChoices READ personChoices NOTIFY loaded)
    Q_PROPERTY(int personIndex READ personIndex NOTIFY changed)
    // Maps with id, name and selected.
    Q_PROPERTY(QVariantList tagChoices READ tagChoices NOTIFY changed)
    Q_PROPERTY(bool done READ done WRITE setDone NOTIFY changed)

public:
    explicit GoalDialogState(QObject* parent = nullptr);
    explicit GoalDialogState(AppDatabase& database, QObject* parent = nullptr);

    // A new goal: no texts, priority 2, the first category, no person, no tags.
    Q_INVOKABLE void loadNew();
    // The edit of a goal row (as flirtdex() returns it) with its tag links.
    Q_INVOKABLE void loadGoal(const QVariantMap& goal);

    Q_INVOKABLE void choosePriority(int index);
    Q_INVOKABLE void chooseCategory(int index);
    Q_INVOKABLE void choosePerson(int index);
    Q_INVOKABLE void setTagSelected(const QString& tagId, bool selected);
    void setDone(bool done);
    void setTypedTitle(const QString& title);

    // The confirm button: saves when the trimmed title is not empty and says
    // whether it saved; the dialog closes either way. A store failure is
    // reported through message.
    Q_INVOKABLE bool save(const QString& title, const QString& description);

    [[nodiscard]] bool editing() const { return !_goalId.isEmpty(); }
    [[nodiscard]] QString heading() const;
    [[nodiscard]] QString confirmLabel() const;
    [[nodiscard]] QString titleLabel() const;
    [[nodiscard]] const QString& title() const { return _title; }
    [[nodiscard]] const QString& description() const { return _description; }
    [[nodiscard]] const QString& typedTitle() const { return _typedTitle; }
    // The title typed is not blank.
    [[nodiscard]] bool canSave() const;
    // "Bitte gib einen Titel ein." while the title typed is blank, else "".
    [[nodiscard]] QString titleHint() const;
    [[nodiscard]] static QVariantList priorityChoices();
    [[nodiscard]] int priorityIndex() const { return _priority - 1; }
    [[nodiscard]] QVariantList categoryChoices() const;
    [[nodiscard]] int categoryIndex() const;
    [[nodiscard]] QVariantList personChoices() const;
    [[nodiscard]] int personIndex() const;
    [[nodiscard]] QVariantList tagChoices() const;
    [[nodiscard]] bool done() const { return _done; }

signals:
    void loaded();
    void changed();
    void typedTitleChanged();
    void message(const QString& text);

private:
    void readCatalogues();

    AppDatabase& _database;
    QString _goalId;
    QString _title;
    QString _description;
    QString _typedTitle;
    int _priority = 2;
    QString _categoryId;
    QString _personId;
    bool _done = false;
    QList<QPair<QString, QString>> _categories;  // id, name
    QList<QPair<QString, QString>> _persons;     // id, label
    TagChoice _tags;
};

} // namespace flirtdex
