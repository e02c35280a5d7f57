#pragma once

#include "core/app_updater.h"
#include "l10n/sentence.h"

#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace flirtdex {

// The user's side of updating: the check at start and on demand, the offer
// with its four answers, the download with its progress and countdown, and the
// confirmation that says what happens to the database.
//
// Texts are handed to QML as the parts of a line (l10n/sentence.h): texts and
// whole sentences around their values.
class UpdateFlowState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The offer's title, one sentence with the version in "%1" (offerVersion).
    Q_PROPERTY(QString offerTitle READ offerTitle NOTIFY offerChanged)
    Q_PROPERTY(QString offerVersion READ offerVersion NOTIFY offerChanged)
    Q_PROPERTY(QVariantList offerParts READ offerParts NOTIFY offerChanged)
    Q_PROPERTY(bool automatic READ automatic NOTIFY offerChanged)
    Q_PROPERTY(QString status READ status NOTIFY downloadChanged)
    Q_PROPERTY(QString error READ error NOTIFY downloadChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY downloadChanged)
    Q_PROPERTY(QVariantList statusParts READ statusParts NOTIFY downloadChanged)
    Q_PROPERTY(double progress READ progress NOTIFY downloadChanged)
    Q_PROPERTY(QString sizesLine READ sizesLine NOTIFY downloadChanged)
    Q_PROPERTY(QString schemaSentence READ schemaSentence NOTIFY confirmationChanged)
    Q_PROPERTY(bool schemaRises READ schemaRises NOTIFY confirmationChanged)
    Q_PROPERTY(bool desktopCopy READ desktopCopy WRITE setDesktopCopy NOTIFY confirmationChanged)

public:
    explicit UpdateFlowState(QObject* parent = nullptr);
    UpdateFlowState(AppDatabase& database, AppUpdater::Settings settings, QObject* parent = nullptr);

    // At start: nothing when update_popups_disabled is "true"; otherwise checks
    // and offers a package unless it is the skipped one. Silent on failure.
    Q_INVOKABLE void checkAtStart();
    // From the settings screen: always offers an available package; otherwise
    // reports the check's message.
    Q_INVOKABLE void checkNow();
    // "disable", "skip", "later" or "install".
    Q_INVOKABLE void answerOffer(const QString& answer);
    // Starts the download once per offer.
    Q_INVOKABLE void startDownload();
    Q_INVOKABLE void answerConfirmation(bool install);

    // Another server, key, program folder or process start for the checks and
    // downloads that follow; the view's state is created with the program's.
    void setUpdaterSettings(AppUpdater::Settings settings);
    // Shows a check as the offer (also used by tests).
    void offer(const UpdateCheck& check, bool automatic);
    // Takes one progress report of the download.
    void reportProgress(const UpdateDownloadProgress& report);
    void reportFailure(const QString& description);
    void setInstallInfo(const UpdateInstallInfo& info);

    [[nodiscard]] QString offerTitle() const;
    [[nodiscard]] QString offerVersion() const;
    [[nodiscard]] QVariantList offerParts() const;
    [[nodiscard]] bool automatic() const { return _automatic; }
    [[nodiscard]] QString status() const { return _status.german(); }
    [[nodiscard]] const QString& error() const { return _error; }
    [[nodiscard]] bool failed() const { return !_error.isEmpty(); }
    // The download dialog's status line in pieces: the status, or
    // "Update fehlgeschlagen: " and the error's description.
    [[nodiscard]] QVariantList statusParts() const;
    // 0 after an error; received/expected limited to 0..1; -1 for a running bar.
    [[nodiscard]] double progress() const;
    [[nodiscard]] QString sizesLine() const;
    [[nodiscard]] QString schemaSentence() const;
    [[nodiscard]] bool schemaRises() const;
    [[nodiscard]] bool desktopCopy() const { return _desktopCopy; }
    void setDesktopCopy(bool on);

signals:
    void offerChanged();
    void downloadChanged();
    void confirmationChanged();
    void offerRequested();
    void downloadRequested();
    void confirmationRequested();
    void downloadClosed();
    void message(const QString& text);

private:
    void countdownThen(int seconds, std::shared_ptr<QPromise<void>> promise);

    AppDatabase& _database;
    std::unique_ptr<AppUpdater> _updater;
    std::optional<UpdateCheck> _check;
    bool _automatic = false;
    bool _started = false;
    Sentence _status;
    QString _error;
    qint64 _received = 0;
    std::optional<qint64> _expected;
    UpdateInstallInfo _info;
    bool _desktopCopy = true;
    std::shared_ptr<QPromise<void>> _confirmation;
};

} // namespace flirtdex
