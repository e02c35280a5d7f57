#pragma once

#include "states/row_list_model.h"
#include "screens/person_detail/person_tab_state.h"

#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// The two optional tabs of the person page that list free-text entries with a
// title, newest change first: the personal insiders and the negative events.
// The kind decides every text, icon and store operation; the views are alike.
class PersonNotesState : public flirtdex::PersonTabState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged FINAL)
    // Roles: entryId (the id, under a name a delegate can take), title,
    // content, updated_at, id.
    Q_PROPERTY(flirtdex::RowListModel* entries READ entries CONSTANT FINAL)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY loaded FINAL)
    Q_PROPERTY(QString title READ title NOTIFY kindChanged FINAL)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY kindChanged FINAL)
    Q_PROPERTY(QString info READ info NOTIFY kindChanged FINAL)
    Q_PROPERTY(QString addLabel READ addLabel NOTIFY kindChanged FINAL)
    Q_PROPERTY(QString emptyIcon READ emptyIcon NOTIFY kindChanged FINAL)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY kindChanged FINAL)
    Q_PROPERTY(QString entryIcon READ entryIcon NOTIFY kindChanged FINAL)
    Q_PROPERTY(QColor entryIconColor READ entryIconColor NOTIFY kindChanged FINAL)
    Q_PROPERTY(QString editTip READ editTip NOTIFY kindChanged FINAL)
    Q_PROPERTY(QString deleteTip READ deleteTip NOTIFY kindChanged FINAL)
    Q_PROPERTY(QString newHeading READ newHeading NOTIFY kindChanged FINAL)
    Q_PROPERTY(QString editHeading READ editHeading NOTIFY kindChanged FINAL)
    Q_PROPERTY(QString intro READ intro NOTIFY kindChanged FINAL)
    Q_PROPERTY(QString titleIcon READ titleIcon NOTIFY kindChanged FINAL)
    Q_PROPERTY(QString contentLabel READ contentLabel NOTIFY kindChanged FINAL)
    Q_PROPERTY(QString contentHint READ contentHint NOTIFY kindChanged FINAL)
    Q_PROPERTY(QString contentIcon READ contentIcon NOTIFY kindChanged FINAL)
    // The hints under the dialog's two required fields while they are blank.
    Q_PROPERTY(QString blankTitleHint READ blankTitleHint CONSTANT FINAL)
    Q_PROPERTY(QString blankContentHint READ blankContentHint CONSTANT FINAL)
    Q_PROPERTY(QString deleteHeading READ deleteHeading NOTIFY kindChanged FINAL)
    Q_PROPERTY(QString deleteText READ deleteText NOTIFY kindChanged FINAL)

public:
    enum class Kind { Insiders, NegativeEvents };
    Q_ENUM(Kind)

    explicit PersonNotesState(QObject* parent = nullptr);
    explicit PersonNotesState(AppDatabase& database, QObject* parent = nullptr);

    [[nodiscard]] Kind kind() const { return _kind; }
    void setKind(Kind kind);
    [[nodiscard]] RowListModel* entries() { return &_entries; }
    [[nodiscard]] bool isLoaded() const { return _loaded; }

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subtitle() const;
    // The information card above the list; empty when there is none.
    [[nodiscard]] QString info() const;
    [[nodiscard]] QString addLabel() const;
    [[nodiscard]] QString emptyIcon() const;
    [[nodiscard]] QString emptyText() const;
    [[nodiscard]] QString entryIcon() const;
    [[nodiscard]] QColor entryIconColor() const;
    // Tooltips of the row buttons; empty when they have none.
    [[nodiscard]] QString editTip() const;
    [[nodiscard]] QString deleteTip() const;
    [[nodiscard]] QString newHeading() const;
    [[nodiscard]] QString editHeading() const;
    [[nodiscard]] QString intro() const;
    [[nodiscard]] QString titleIcon() const;
    [[nodiscard]] QString contentLabel() const;
    [[nodiscard]] QString contentHint() const;
    [[nodiscard]] QString contentIcon() const;
    [[nodiscard]] static QString blankTitleHint();
    [[nodiscard]] static QString blankContentHint();
    [[nodiscard]] QString deleteHeading() const;
    [[nodiscard]] QString deleteText() const;

    // "Speichern" of the dialog: stores the trimmed texts as a new entry (empty
    // id) or over the entry. An entry without title or content is refused with
    // a hint through message, and a store failure with its text; the dialog
    // stays open. Returns whether it saved.
    Q_INVOKABLE bool save(const QString& id, const QString& title, const QString& content);
    Q_INVOKABLE void remove(const QString& id);

signals:
    void kindChanged();

protected:
    void load() override;

private:
    [[nodiscard]] bool insiders() const { return _kind == Kind::Insiders; }

    Kind _kind = Kind::Insiders;
    RowListModel _entries;
    bool _loaded = false;
};

} // namespace flirtdex
