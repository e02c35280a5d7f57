#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// What a dialog's form decides beyond its own state class: whether the user
// changed anything since it opened (a click outside then leaves it open), and,
// for a dialog without a state class, which required texts are blank (its
// main button waits for them, with a hint under each).
//
// The view binds values to every input's current value and required to the
// texts that must not be blank, and calls start() once the form is filled.
class FormState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList values READ values WRITE setValues NOTIFY valuesChanged)
    Q_PROPERTY(QStringList required READ required WRITE setRequired NOTIFY requiredChanged)
    // One hint per required text, in the same order.
    Q_PROPERTY(QStringList blankHints READ blankHints WRITE setBlankHints NOTIFY requiredChanged)
    // Per required text: its hint while it is blank, else "".
    Q_PROPERTY(QStringList hints READ hints NOTIFY requiredChanged)
    // No required text is blank (empty after trimming).
    Q_PROPERTY(bool canSave READ canSave NOTIFY requiredChanged)
    // A value differs from the one it had at start().
    Q_PROPERTY(bool edited READ edited NOTIFY valuesChanged)

public:
    using QObject::QObject;

    [[nodiscard]] const QVariantList& values() const { return _values; }
    void setValues(const QVariantList& values);
    [[nodiscard]] const QStringList& required() const { return _required; }
    void setRequired(const QStringList& texts);
    [[nodiscard]] const QStringList& blankHints() const { return _blankHints; }
    void setBlankHints(const QStringList& hints);
    [[nodiscard]] QStringList hints() const;
    [[nodiscard]] bool canSave() const;
    [[nodiscard]] bool edited() const { return _values != _start; }

    // The current values are the unchanged ones.
    Q_INVOKABLE void start();

signals:
    void valuesChanged();
    void requiredChanged();

private:
    QVariantList _values;
    QVariantList _start;
    QStringList _required;
    QStringList _blankHints;
};

} // namespace flirtdex
