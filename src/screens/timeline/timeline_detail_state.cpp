/*
 * Turns one stored event row into the texts of a detail page. setEvent keeps the row and each
 * getter works its value out afresh from it, so nothing derived is cached. A new row and a privacy
 * switch are both announced by eventChanged, the one signal behind every property.
 */
#include "screens/timeline/timeline_detail_state.h"

#include "states/privacy.h"
#include "data/analyses/analysis_text.h"
#include "screens/timeline/timeline_rules.h"

#include <QDateTime>

namespace flirtdex {

using namespace Qt::StringLiterals;

TimelineDetailState::TimelineDetailState(QObject* parent)
    : QObject(parent)
{
    // Every text it shows passes privacy mode: a switch redraws them all.
    connect(Privacy::instance(), &Privacy::changed, this, &TimelineDetailState::eventChanged);
}

void TimelineDetailState::setEvent(const QVariantMap& event)
{
    _event = Row(event);
    // Sent even when the new map equals the old one.
    emit eventChanged();
}

QString TimelineDetailState::title() const
{
    return Privacy::instance()->shownText(Privacy::Content::Name, _event.value(u"title").toString());
}

QString TimelineDetailState::personLabel() const
{
    // personText has already put in the mark of an ended contact, so the whole label is passed on
    // as a name.
    return Privacy::instance()->shownText(Privacy::Content::Name, timeline::personText(_event));
}

bool TimelineDetailState::ended() const
{
    return timeline::contactEnded(_event);
}

QString TimelineDetailState::dateText() const
{
    const std::optional<QDateTime> moment = timeline::readMoment(_event.value(u"happened_at"));
    return moment ? moment->date().toString(u"yyyy-MM-dd"_s) : QString();
}

QString TimelineDetailState::typeLabel() const
{
    return timeline::typeText(_event);
}

QString TimelineDetailState::ratingLabel() const
{
    return timeline::ratingText(_event);
}

QString TimelineDetailState::description() const
{
    const QVariant text = _event.value(u"description");
    // Blankness is tested on the stored value, before privacy mode has a say, so a blank
    // description stays empty with privacy on or off.
    return isBlank(text) ? QString() : Privacy::instance()->shownText(Privacy::Content::Text, text.toString());
}

QStringList TimelineDetailState::tags() const
{
    return Privacy::shown(Privacy::Content::Text, timeline::tagPieces(_event.value(u"tag_names")),
                          Privacy::instance()->on())
        .toStringList();
}

} // namespace flirtdex
