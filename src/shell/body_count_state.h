#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

class AppDatabase;

// The body count card of the title bar: the level of the current count, the
// progress to the next level, the texts of its two dialogs, and the level-up
// check that announces each rise once (silently on a first start and on drops).
//
// While the count is loading and in privacy mode the card shows the count 0
// and runs no check.
class BodyCountState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool privacy READ privacy WRITE setPrivacy NOTIFY privacyChanged)
    Q_PROPERTY(int count READ shownCount NOTIFY shownChanged)
    Q_PROPERTY(int level READ level NOTIFY shownChanged)
    // "LVL 2 · Kuss-Kadett", and the same in pieces, each translated alone.
    Q_PROPERTY(QString label READ label NOTIFY shownChanged)
    Q_PROPERTY(QVariantList labelParts READ labelParts NOTIFY shownChanged)
    Q_PROPERTY(QColor color READ color NOTIFY shownChanged)
    Q_PROPERTY(double progress READ progress NOTIFY shownChanged)
    Q_PROPERTY(QString emoji READ emoji NOTIFY shownChanged)
    Q_PROPERTY(QVariantList detailTitleParts READ detailTitleParts NOTIFY shownChanged)
    Q_PROPERTY(QVariantList detailParts READ detailParts NOTIFY shownChanged)

public:
    explicit BodyCountState(QObject* parent = nullptr);
    explicit BodyCountState(AppDatabase& database, QObject* parent = nullptr);

    // Loads the count again (the title bar does so on every change of the
    // change counter) and schedules a level-up check when the count changed.
    Q_INVOKABLE void reload();

    [[nodiscard]] bool privacy() const { return _privacy; }
    void setPrivacy(bool on);
    // The count the card shows: 0 while loading and in privacy mode.
    [[nodiscard]] int shownCount() const { return _privacy || _count < 0 ? 0 : _count; }
    [[nodiscard]] int level() const { return levelIndexFor(shownCount()) + 1; }
    [[nodiscard]] QString label() const;
    [[nodiscard]] QVariantList labelParts() const;
    [[nodiscard]] QColor color() const;
    [[nodiscard]] double progress() const { return progressFor(shownCount()); }
    [[nodiscard]] QString emoji() const;
    // "Level 2: Kuss-Kadett" in pieces.
    [[nodiscard]] QVariantList detailTitleParts() const { return titlePartsFor(shownCount()); }
    [[nodiscard]] QVariantList detailParts() const { return detailPartsFor(shownCount()); }

    // Index into the level table of the last level whose threshold is at most count.
    [[nodiscard]] static int levelIndexFor(int count);
    // Share of the way from this level's threshold to the next, 0..1; 1 at the top.
    [[nodiscard]] static double progressFor(int count);
    // The level dialog's content, piece by piece (each piece is translated alone).
    [[nodiscard]] static QVariantList detailPartsFor(int count);
    // The level's dialog title ("Level 2: Kuss-Kadett"), the level-up
    // dialog's title (the same with "!") and its content, in pieces.
    [[nodiscard]] static QVariantList titlePartsFor(int count);
    [[nodiscard]] static QVariantList levelUpTitlePartsFor(int count);
    [[nodiscard]] static QVariantList levelUpPartsFor(int count);

    // The level-up check as run after a frame; public for tests.
    void runLevelCheck();

signals:
    void privacyChanged();
    void shownChanged();
    // A higher level was reached: show the level-up dialog.
    void levelUp(const QString& emoji, const QVariantList& titleParts, const QVariantList& parts);

private:
    void scheduleCheck();

    AppDatabase& _database;
    bool _privacy = false;
    int _count = -1;          // -1 while loading
    int _scheduledFor = -1;   // the count of the last scheduled check
    bool _checking = false;
};

} // namespace flirtdex
