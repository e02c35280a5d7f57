/*
 * Turns a setting's stored text into a value of its type, giving the setting's fallback when the
 * text is missing or not accepted.
 */
#include "data/store/setting.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

bool FlagSetting::parse(const std::optional<QString>& stored) const
{
    if (stored == u"true"_s)
        return true;
    if (stored == u"false"_s)
        return false;
    return fallback;
}

QString FlagSetting::text(bool on)
{
    return on ? u"true"_s : u"false"_s;
}

bool NumberSetting::allows(int value) const
{
    return choices.isEmpty() ? value >= lowest && value <= highest : choices.contains(value);
}

int NumberSetting::parse(const std::optional<QString>& stored) const
{
    if (!stored)
        return fallback;
    bool number = false;
    const int value = stored->trimmed().toInt(&number);
    // Text that is no number leaves value at 0, which lockIdleMinutes allows as off, so number
    // must be checked as well.
    return number && allows(value) ? value : fallback;
}

QString ChoiceSetting::parse(const std::optional<QString>& stored) const
{
    return stored && choices.contains(*stored) ? *stored : fallback;
}

} // namespace flirtdex
