#pragma once

#include "states/latest_read.h"
#include "states/page_state.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace flirtdex {

// The person page: its own copy of the person row (read once when the page
// opens, then changed only by the favourite star, the profile edit and the
// picture), the tabs the feature switches allow, and the overview's picture,
// info rows, tags and notes.
//
// The copy is never read again from the store, so the app bar and the
// overview keep what the page itself saved; tags, the rank and the tab set
// reload on every change of their topics.
class PersonDetailState : public flirtdex::PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString personId READ personId WRITE setPersonId NOTIFY personChanged FINAL)
    Q_PROPERTY(bool privacy READ privacy WRITE setPrivacy NOTIFY privacyChanged FINAL)
    Q_PROPERTY(bool available READ available NOTIFY personChanged FINAL)
    Q_PROPERTY(QVariantMap person READ person NOTIFY personChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged FINAL)
    Q_PROPERTY(bool favorite READ favorite NOTIFY personChanged FINAL)
    Q_PROPERTY(QColor starColor READ starColor NOTIFY personChanged FINAL)
    // Tabs in order: maps with key, title and source (the tab's QML file).
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY tabsChanged FINAL)
    // The shown tab's key; the overview when a switch removed the shown tab.
    Q_PROPERTY(QString currentTab READ currentTab WRITE setCurrentTab NOTIFY currentTabChanged FINAL)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentTabChanged FINAL)
    Q_PROPERTY(QString currentSource READ currentSource NOTIFY currentTabChanged FINAL)
    Q_PROPERTY(QString pictureSource READ pictureSource NOTIFY pictureChanged FINAL)
    Q_PROPERTY(QString pictureText READ pictureText NOTIFY pictureChanged FINAL)
    // Status, location and rank: maps with key, label, value (pieces, each
    // translated alone), good and color.
    Q_PROPERTY(QVariantList infoRows READ infoRows NOTIFY infoChanged FINAL)
    Q_PROPERTY(QStringList tags READ tags NOTIFY infoChanged FINAL)
    Q_PROPERTY(QString notes READ notes NOTIFY personChanged FINAL)
    Q_PROPERTY(bool hasNotes READ hasNotes NOTIFY personChanged FINAL)
    Q_PROPERTY(QStringList pictureFilters READ pictureFilters CONSTANT FINAL)

public:
    // Tab keys in their fixed order.
    static constexpr const char* overviewTab = "overview";
    static constexpr const char* ratingsTab = "ratings";
    static constexpr const char* timelineTab = "timeline";
    static constexpr const char* insidersTab = "insiders";
    static constexpr const char* negativeEventsTab = "negativeEvents";

    explicit PersonDetailState(QObject* parent = nullptr);
    explicit PersonDetailState(AppDatabase& database, QObject* parent = nullptr);

    [[nodiscard]] const QString& personId() const { return _personId; }
    // Reads the person's row once: the page's copy.
    void setPersonId(const QString& id);
    [[nodiscard]] bool privacy() const { return _privacy; }
    void setPrivacy(bool on);
    // False when no active person has the id (trashed meanwhile).
    [[nodiscard]] bool available() const { return _person.has_value(); }
    [[nodiscard]] QVariantMap person() const;
    // personLabel of the copy; "Privater Eintrag" in privacy mode.
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool favorite() const;
    // Amber while a favourite, else white.
    [[nodiscard]] QColor starColor() const;
    [[nodiscard]] QVariantList tabs() const;
    [[nodiscard]] QStringList tabKeys() const;
    [[nodiscard]] const QString& currentTab() const { return _currentTab; }
    void setCurrentTab(const QString& key);
    [[nodiscard]] int currentIndex() const { return static_cast<int>(tabKeys().indexOf(_currentTab)); }
    [[nodiscard]] QString currentSource() const;
    // A file URL of the picture when a recorded file exists (none in privacy mode).
    [[nodiscard]] QString pictureSource() const;
    // "•" in privacy mode; the initial when no picture is recorded; empty for
    // a recorded picture (shown, or an empty circle when its file is gone).
    [[nodiscard]] QString pictureText() const;
    [[nodiscard]] QVariantList infoRows() const;
    [[nodiscard]] const QStringList& tags() const { return _tags; }
    // The trimmed notes, or "Noch keine privaten Notizen."; in privacy mode
    // the sentence that says they are hidden.
    [[nodiscard]] QString notes() const;
    [[nodiscard]] bool hasNotes() const;
    // The picture types the program's image reader opens, as one dialog filter
    // of name patterns ("*.png *.jpg …").
    [[nodiscard]] static QStringList pictureFilters();

    // The star: flips the favourite mark in the store and in the copy.
    Q_INVOKABLE void toggleFavorite();
    // Saves the values of the person editor (name, status_id, location, notes,
    // contact_ended) and writes them into the copy. While negative events are
    // switched off the editor does not show the contact-ended mark, so the
    // stored mark is kept rather than overwritten. Reports "Profil gespeichert."
    // or the failure through message.
    // Passes a tab state's undo message on to the page (undoRelayed).
    Q_INVOKABLE void relayUndo(flirtdex::PageState* source, const QString& text, const QString& actionLabel)
    {
        emit undoRelayed(source, text, actionLabel);
    }
    Q_INVOKABLE void saveProfile(const QVariantMap& values);
    // Asks for a picture with the native dialog, then takes it (setPicture).
    Q_INVOKABLE void pickPicture();
    // "Profil als PDF speichern": the save dialog, then the printable profile
    // (writeProfilePdf); says where it was written.
    Q_INVOKABLE void savePdf();
    // Copies a picture file into the media folder as the person's picture.
    // A file the image reader cannot read is refused with a message and
    // nothing is copied. True when the picture was taken.
    bool setPicture(const QString& file);

signals:
    void personChanged();
    void privacyChanged();
    void titleChanged();
    void tabsChanged();
    void currentTabChanged();
    void pictureChanged();
    void infoChanged();
    // A tab's deletion offers its undo, through the page's message (tabs
    // call it by emitting relayUndo).
    void undoRelayed(flirtdex::PageState* source, const QString& text, const QString& actionLabel);
    // A tab's undo is gone, and so must be its message.
    void undoWithdrawn(flirtdex::PageState* source);

protected:
    void load() override;

private:
    [[nodiscard]] QString text(QStringView column) const;
    void setCopy(const QString& column, const QVariant& value);
    void readRank();

    QString _personId;
    std::optional<QVariantMap> _person;
    bool _privacy = false;
    bool _insidersEnabled = false;
    bool _negativeEventsEnabled = false;
    bool _settingsRead = false;
    QString _currentTab = QString::fromLatin1(overviewTab);
    std::optional<int> _rank;
    bool _rankRead = false;  // false until the person's first rank read is in
    LatestRead _rankReads;  // the place, read on a worker
    QStringList _tags;
    int _pictureRevision = 0;
};

} // namespace flirtdex
