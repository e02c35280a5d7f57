/*
 * Compares a form's current values with those kept by start() and checks its required texts for
 * blanks.
 */
#include "states/form_state.h"

#include <algorithm>

namespace flirtdex {

void FormState::setValues(const QVariantList& values)
{
    if (values == _values)
        return;
    _values = values;
    emit valuesChanged();
}

void FormState::setRequired(const QStringList& texts)
{
    if (texts == _required)
        return;
    _required = texts;
    emit requiredChanged();
}

void FormState::setBlankHints(const QStringList& hints)
{
    if (hints == _blankHints)
        return;
    _blankHints = hints;
    emit requiredChanged();
}

QStringList FormState::hints() const
{
    QStringList shown;
    // Hints pair with texts by index; value(i) gives an empty string where the hint list is
    // shorter.
    for (qsizetype i = 0; i < _required.size(); ++i)
        shown << (_required[i].trimmed().isEmpty() ? _blankHints.value(i) : QString());
    return shown;
}

bool FormState::canSave() const
{
    // With no required texts this is true.
    return std::none_of(_required.begin(), _required.end(),
                        [](const QString& text) { return text.trimmed().isEmpty(); });
}

void FormState::start()
{
    if (_start == _values)
        return;
    // edited() compares against _start too, so moving it must notify.
    _start = _values;
    emit valuesChanged();
}

} // namespace flirtdex
