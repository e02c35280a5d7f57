#pragma once

#include "states/page_state.h"
#include "states/row_list_model.h"
#include "screens/settings/category_list_model.h"
#include "screens/settings/settings_rows.h"

#include <QHash>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// The settings page: the rows of its sections, built from the described
// settings (settings_rows.h), the rating categories, and the choices of theme
// and language, each stored at once. Theme and language are also applied to
// the running program (FlirtdexApp) when it exists. The demo switch
// follows the store's demo flag, so it shows the other world only once that
// is open. GUI thread only; a store failure becomes a short message
// (message).
class SettingsPageState : public flirtdex::PageState {
    Q_OBJECT
    QML_ELEMENT
    // The program's language ("de" or "it"), bound by the view.
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)
    Q_PROPERTY(flirtdex::CategoryListModel* categories READ categories CONSTANT)

public:
    explicit SettingsPageState(QObject* parent = nullptr);
    explicit SettingsPageState(AppDatabase& database, QObject* parent = nullptr);

    [[nodiscard]] const QString& language() const { return _language; }
    void setLanguage(const QString& code);
    [[nodiscard]] bool demo() const;
    [[nodiscard]] CategoryListModel* categories() const { return _categories; }

    // The rows of a section (settingsSections()), with the roles name, kind
    // ("switch", "choice", "demo", "list", "overlay", "dialog", "update",
    // "info"), symbol (the icon), label, detailText and detailValue (the
    // second line, with its placeholder's value), checked (a switch's
    // state), current (a choice's value), target and argument. Updated in place, so the rows survive a
    // change. nullptr for an unknown section.
    Q_INVOKABLE flirtdex::RowListModel* rows(const QString& section) const;
    // The shown row of that name, for tests and dialogs; empty when unknown.
    [[nodiscard]] Row shownRow(const QString& name) const;
    // The {value, label} maps a choice row offers, in order.
    Q_INVOKABLE QVariantList choicesOf(const QString& name) const;

    // Switches the row of that name: stores its flag ("true" or "false", the
    // opposite for an inverted row) or switches the demo world. Unknown
    // names change nothing.
    Q_INVOKABLE void setSwitch(const QString& name, bool on);
    // Stores the value a choice row offers; theme and language also apply to
    // the window at once. A value not offered is ignored.
    Q_INVOKABLE void choose(const QString& name, const QString& value);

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

    // The demo switch: asks the store to switch worlds, unless work on
    // the open world runs (then says so and changes nothing). The switch
    // shows demo, which changes only once the other world is open.
    Q_INVOKABLE void switchDemo(bool on);

signals:
    void languageChanged();

protected:
    void load() override;

private:
    // Runs a store change; a failure becomes a message. True on success.
    template <typename Change>
    bool store(Change change);

    // The rows of every section from the stored values.
    void showRows();
    // The value a row shows ("true"/"false" for a switch, the stored value of a choice).
    [[nodiscard]] QString shownValue(const SettingsRowEntry& row) const;

    QString _language = QStringLiteral("de");
    QHash<QString, QString> _stored;  // row name -> shown value, as last read
    QHash<QString, RowListModel*> _sections;
    CategoryListModel* _categories;
};

} // namespace flirtdex
