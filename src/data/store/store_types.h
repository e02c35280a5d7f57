#pragma once

#include "data/store/row.h"

#include <QException>
#include <QFlags>
#include <QString>

namespace flirtdex {

// A failure of a store operation. The message is one German sentence that a
// screen can show behind its prefix; the detail, when there is one, is the
// technical cause in the database library's own words, for a smaller line
// beside it. Neither carries journal content or secrets.
// Derives from QException so it crosses QtConcurrent threads unchanged.
class StoreError : public QException {
public:
    explicit StoreError(QString message, QString detail = {});

    [[nodiscard]] const QString& message() const noexcept { return _message; }
    [[nodiscard]] const QString& detail() const noexcept { return _detail; }
    // The message, followed by the detail in brackets when there is one.
    [[nodiscard]] const char* what() const noexcept override { return _utf8.constData(); }

    void raise() const override { throw *this; }
    [[nodiscard]] StoreError* clone() const override { return new StoreError(*this); }

private:
    QString _message;
    QString _detail;
    QByteArray _utf8;
};

// A failure of the file system while preparing the data folder.
class FileSystemError : public StoreError {
public:
    using StoreError::StoreError;
    void raise() const override { throw *this; }
    [[nodiscard]] FileSystemError* clone() const override { return new FileSystemError(*this); }
};

// The database file is no SQLite database, or a damaged one: the opening
// cannot succeed until the file is replaced (a restore, after
// AppDatabase::setDamagedFileAside).
class DamagedDatabaseError : public StoreError {
public:
    using StoreError::StoreError;
    void raise() const override { throw *this; }
    [[nodiscard]] DamagedDatabaseError* clone() const override { return new DamagedDatabaseError(*this); }
};

// The world's database is encrypted and its key has not been given
// (AppDatabase::useDataKey): it opens after the lock's secret or the recovery
// code unlocked its key file.
class LockedWorldError : public StoreError {
public:
    using StoreError::StoreError;
    void raise() const override { throw *this; }
    [[nodiscard]] LockedWorldError* clone() const override { return new LockedWorldError(*this); }
};

// What a change of stored data touched. Every changing operation names its
// topics when it raises the change counter, so a view reloads only when
// something it shows may have changed. Activity points add Rewards by
// themselves; a world switch or a restore touches everything.
enum class ChangeTopic : unsigned {
    Persons = 1u << 0,    // persons and their own columns, tags of persons, trash
    Events = 1u << 1,     // timeline entries and their tags
    Goals = 1u << 2,      // goals (flirtdex entries) and their tags
    Details = 1u << 3,    // custom fields and values, notes, saved filters, insiders,
                          // negative events
    Interview = 1u << 4,  // interview questions and answers
    Rewards = 1u << 5,    // activity points, purchases, equipped items
    Settings = 1u << 6,   // the settings table, but for the theme and the language
    World = 1u << 7,      // the whole world was replaced (demo switch, restore)
    Ratings = 1u << 8,    // the ratings of persons
    Catalogue = 1u << 9,  // the editable lists: statuses, event types, tags, rating and
                          // goal categories
    Theme = 1u << 10,     // the theme setting
    Language = 1u << 11,  // the language setting
};
Q_DECLARE_FLAGS(ChangeTopics, ChangeTopic)
Q_DECLARE_OPERATORS_FOR_FLAGS(ChangeTopics)

// Every topic at once: what a world switch or a restore reports.
inline constexpr ChangeTopics allTopics = ChangeTopics::fromInt(0xfffu);

} // namespace flirtdex
