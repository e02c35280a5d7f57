#pragma once

#include "states/page_state.h"
#include "screens/settings/category_list_model.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {


// The settings page: the stored switches, the rating categories and the
// choices of theme and language, each stored at once. Theme and language are
// also applied to the running program (FlirtdexApp) when it exists. The demo
// switch follows the store's demo flag, so it shows the other world only once
// that is open. GUI thread only; a store failure becomes a short
// message (message).
class SettingsPageState : public flirtdex::PageState {
    Q_OBJECT
    QML_ELEMENT
    // The program's language ("de" or "it"), bound by the view.
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)
    Q_PROPERTY(QString languageLine READ languageLine NOTIFY languageChanged)
    Q_PROPERTY(bool insiders READ insiders NOTIFY settingsChanged)
    Q_PROPERTY(bool negativeEvents READ negativeEvents NOTIFY settingsChanged)
    Q_PROPERTY(bool automaticBackups READ automaticBackups NOTIFY settingsChanged)
    Q_PROPERTY(bool updateNotices READ updateNotices NOTIFY settingsChanged)
    // The dashboard's reminders card is shown (reminders_hidden not "true").
    Q_PROPERTY(bool reminders READ reminders NOTIFY settingsChanged)
    // The days after which a favourite not seen is named, 0 for never: the
    // value of its choice, and its line (the choice's label, "Nach 30 Tagen"
    // or "Aus").
    Q_PROPERTY(QString reminderDays READ reminderDays NOTIFY settingsChanged)
    Q_PROPERTY(QString reminderDaysLine READ reminderDaysLine NOTIFY settingsChanged)
    Q_PROPERTY(QVariantList reminderDayChoices READ reminderDayChoices CONSTANT)
    // The automatic lock: the minutes without input as a value of
    // idleLockChoices ("0" off) and its label, and the two switches.
    Q_PROPERTY(QString idleLock READ idleLock NOTIFY settingsChanged)
    Q_PROPERTY(QString idleLockLine READ idleLockLine NOTIFY settingsChanged)
    Q_PROPERTY(bool lockOnMinimize READ lockOnMinimize NOTIFY settingsChanged)
    Q_PROPERTY(bool lockOnScreenLock READ lockOnScreenLock NOTIFY settingsChanged)
    Q_PROPERTY(bool demo READ demo NOTIFY demoChanged)
    Q_PROPERTY(QString demoLine READ demoLine NOTIFY demoChanged)
    Q_PROPERTY(flirtdex::CategoryListModel* categories READ categories CONSTANT)
    // {value, label} maps of the choice dialogs, in their order.
    Q_PROPERTY(QVariantList themeChoices READ themeChoices CONSTANT)
    Q_PROPERTY(QVariantList languageChoices READ languageChoices CONSTANT)
    Q_PROPERTY(QVariantList idleLockChoices READ idleLockChoices CONSTANT)

public:
    explicit SettingsPageState(QObject* parent = nullptr);
    explicit SettingsPageState(AppDatabase& database, QObject* parent = nullptr);

    [[nodiscard]] const QString& language() const { return _language; }
    void setLanguage(const QString& code);
    // "Italiano – Oberfläche sofort übersetzen" for "it", else the German line.
    [[nodiscard]] QString languageLine() const;
    [[nodiscard]] bool insiders() const { return _insiders; }
    [[nodiscard]] bool negativeEvents() const { return _negativeEvents; }
    [[nodiscard]] bool automaticBackups() const { return _automaticBackups; }
    [[nodiscard]] bool updateNotices() const { return _updateNotices; }
    [[nodiscard]] QString idleLock() const { return QString::number(_idleLockMinutes); }
    [[nodiscard]] QString idleLockLine() const;
    [[nodiscard]] bool lockOnMinimize() const { return _lockOnMinimize; }
    [[nodiscard]] bool lockOnScreenLock() const { return _lockOnScreenLock; }
    [[nodiscard]] bool demo() const;
    [[nodiscard]] QString demoLine() const;
    [[nodiscard]] CategoryListModel* categories() const { return _categories; }
    [[nodiscard]] static QVariantList themeChoices();
    [[nodiscard]] static QVariantList languageChoices();
    [[nodiscard]] static QVariantList idleLockChoices();

    // Stores theme_mode ("dark", "light" or "system"; anything else is
    // ignored) and applies it to the window.
    Q_INVOKABLE void chooseTheme(const QString& mode);
    // Stores app_language ("de" or "it"; anything else is ignored) and
    // switches every text.
    Q_INVOKABLE void chooseLanguage(const QString& code);
    // Stores the minutes of the idle lock (a value of idleLockChoices;
    // anything else is ignored).
    Q_INVOKABLE void chooseIdleLock(const QString& minutes);
    [[nodiscard]] bool reminders() const { return _reminders; }
    [[nodiscard]] QString reminderDays() const { return QString::number(_reminderDays); }
    [[nodiscard]] QString reminderDaysLine() const;
    [[nodiscard]] static QVariantList reminderDayChoices();
    // Stores the days of the favourites' reminder: one of the choices' values.
    Q_INVOKABLE void chooseReminderDays(const QString& days);
    // A feature switch by name: "insiders", "negativeEvents",
    // "automaticBackups", "lockOnMinimize", "lockOnScreenLock" (each stores
    // "true" or "false" under its key) or "updateNotices" (stores
    // update_popups_disabled as the opposite).
    Q_INVOKABLE void setSwitch(const QString& name, bool on);

    // Appends a rating category with the trimmed name (weight 1, active);
    // a blank name adds nothing. True when added.
    Q_INVOKABLE bool addCategory(const QString& name);
    // The category row at a position of the list, for the edit dialog.
    Q_INVOKABLE QVariantMap categoryAt(int position) const;
    // Stores name (trimmed), weight and active for the category; a blank
    // name stores nothing. True when stored.
    Q_INVOKABLE bool saveCategory(const QString& id, const QString& name, double weight, bool active);
    // Deletes the category and its ratings.
    Q_INVOKABLE void deleteCategory(const QString& id);

    // The weight slider runs over the steps 1 to 50: weight = step / 10.
    Q_INVOKABLE static double weightAt(int step);
    // The step nearest a stored weight, kept between 1 and 50.
    Q_INVOKABLE static int stepOf(double weight);
    // "Gewichtung: " + the weight with one decimal.
    Q_INVOKABLE static QString weightLine(double weight);

    // The demo switch: asks the store to switch worlds, unless work on the
    // open world runs (then says so and changes nothing); a failure to open
    // the other world becomes a message. The switch
    // shows demo, which changes only once the other world is open.
    Q_INVOKABLE void switchDemo(bool on);

signals:
    void languageChanged();
    void settingsChanged();
    void demoChanged();

protected:
    void load() override;

private:
    // Runs a store change; a failure becomes a message. True on success.
    template <typename Change>
    bool store(Change change);

    QString _language = QStringLiteral("de");
    bool _insiders = false;
    bool _negativeEvents = false;
    bool _reminders = true;
    int _reminderDays = 30;
    bool _automaticBackups = false;
    bool _updateNotices = true;
    int _idleLockMinutes = 15;
    bool _lockOnMinimize = false;
    bool _lockOnScreenLock = true;
    CategoryListModel* _categories;
};

} // namespace flirtdex
