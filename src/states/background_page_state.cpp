/*
 * A load during a running read only marks its result stale; LatestRead then calls startRead()
 * again.
 */
#include "states/background_page_state.h"

namespace flirtdex {

void BackgroundPageState::load()
{
    _latest.invalidate();
    if (!_reading)
        startRead();
}

void BackgroundPageState::setReading(bool reading)
{
    if (reading == _reading)
        return;
    _reading = reading;
    emit loadingChanged();
}

} // namespace flirtdex
