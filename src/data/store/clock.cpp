/*
 * Supplies the current time, converts time points to and from local ISO text, and makes random
 * identifiers. Time points carry microseconds and no zone; local time enters only in the text
 * conversions. The written fraction has three or six digits, while the parser takes one to six, or
 * none at all.
 */
#include "data/store/clock.h"

#include <QDateTime>
#include <QUuid>

namespace flirtdex {

using namespace Qt::StringLiterals;

TimePoint SystemClock::now() const
{
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

std::shared_ptr<const Clock> systemClock()
{
    static const auto clock = std::make_shared<const SystemClock>();
    return clock;
}

QString timestamp(TimePoint at)
{
    const qint64 micros = at.time_since_epoch().count();
    // Floor division keeps times before 1970 correct as well.
    qint64 millis = micros / 1000;
    qint64 rest = micros % 1000;
    // C++ division rounds toward zero, so -1 microsecond gives millis 0 and rest -1; the
    // correction turns that into millis -1 and rest 999.
    if (rest < 0) {
        rest += 1000;
        millis -= 1;
    }
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(millis, Qt::LocalTime);
    QString text = local.toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s);
    if (rest != 0)
        text += QString::number(rest).rightJustified(3, u'0');
    return text;
}

QString dateKey(TimePoint at)
{
    return timestamp(at).left(10);
}

bool parseTimestamp(const QString& text, TimePoint& out)
{
    const QString base = text.left(19);
    QDateTime local = QDateTime::fromString(base, u"yyyy-MM-ddTHH:mm:ss"_s);
    if (!local.isValid())
        return false;
    qint64 micros = 0;
    if (text.size() > 19) {
        if (text.at(19) != u'.')
            return false;
        const QString fraction = text.mid(20);
        if (fraction.isEmpty() || fraction.size() > 6)
            return false;
        bool ok = false;
        // Padding on the right keeps the place value: the fraction "25" becomes 250000
        // microseconds, not 25.
        micros = fraction.leftJustified(6, u'0').toLongLong(&ok);
        if (!ok)
            return false;
    }
    out = TimePoint(std::chrono::microseconds(local.toMSecsSinceEpoch() * 1000 + micros));
    return true;
}

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace flirtdex
