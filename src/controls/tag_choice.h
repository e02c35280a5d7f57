#pragma once

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace flirtdex {

class AppDatabase;

// The tags a form offers, in the catalogue's order, and the ones chosen: the
// choice behind TagChips.qml. A chosen id that is not offered is kept but
// never saved.
class TagChoice {
public:
    // Offers the stored tags, none chosen. Throws StoreError; the choice is
    // then empty.
    void read(AppDatabase& database);
    // Offers no tag and chooses none.
    void clear();

    // Chooses a tag, as a stored link names it.
    void choose(const QString& tagId) { _chosen.insert(tagId); }
    // Chooses or unchooses a tag; true when that changed anything.
    bool setSelected(const QString& tagId, bool selected);

    // {id, name, selected} for every tag offered, in their order.
    [[nodiscard]] QVariantList choices() const;
    // The ids of the chosen tags that are offered, in their order.
    [[nodiscard]] QStringList chosenIds() const;

private:
    QList<QPair<QString, QString>> _tags;  // id, name
    QSet<QString> _chosen;
};

} // namespace flirtdex
