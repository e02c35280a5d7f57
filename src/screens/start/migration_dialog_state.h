#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// The one-time goal migration dialog: the goals still kept by percentage, the
// line each shows under its title, and the ids the user ticked.
class MigrationDialogState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList goals READ goals NOTIFY goalsChanged)
    Q_PROPERTY(QStringList selectedIds READ selectedIds NOTIFY selectionChanged)

public:
    explicit MigrationDialogState(QObject* parent = nullptr);

    // New goal rows (id, title, progress); nothing is ticked. While privacy
    // mode is on the titles show its placeholder, and they follow when it is
    // switched.
    Q_INVOKABLE void reset(const QVariantList& goals);
    Q_INVOKABLE void setSelected(const QString& id, bool selected);

    [[nodiscard]] QVariantList goals() const;
    // The ticked ids in the order of the goals.
    [[nodiscard]] QStringList selectedIds() const;

signals:
    void goalsChanged();
    void selectionChanged();

private:
    QVariantList _goals;
    QSet<QString> _selected;
};

} // namespace flirtdex
